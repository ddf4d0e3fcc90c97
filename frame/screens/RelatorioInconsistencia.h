#pragma once
// The printed report of the accounting-inconsistency screen: A4 portrait,
// margins 6.35 mm (19.05 mm at the foot), positions in millimetres from the
// left margin, Arial. The header carries the title, the company and period
// lines (pplbEmpresa, pplbPeriodo, filled by the screen before each print)
// and the column captions; the detail prints one inconsistency, its whole
// DESCRICAO_ERRO as a memo that grows downwards; the footer carries
// "Vexor - Sistemas Corporativos - RB", the printing date and the page.
#include "platform/report/TppReport.h"

namespace vexor::db {
class DataSource;
}

namespace vexor::frame {

struct RelatorioInconsistencia {
    report::TppReport *Relatorio = nullptr;
    report::TppDBPipeline *Q_Relatorio = nullptr;
    report::ReportElement *pplbEmpresa = nullptr;
    report::ReportElement *pplbPeriodo = nullptr;
};

// Makes the report and its pipeline over source, both children of owner.
RelatorioInconsistencia criaRelatorioInconsistencia(QObject *owner, db::DataSource *source);

} // namespace vexor::frame
