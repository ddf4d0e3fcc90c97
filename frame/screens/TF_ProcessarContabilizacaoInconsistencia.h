#pragma once
// The pending accounting inconsistencies, listed after an online accounting
// error (made and released by TF_Erro::Translate only). Q_Inconsistencia
// opens when the screen is made; the grid shows company, date, key, kind,
// document and description, with the row count under "Empresa". FormCreate
// keeps the current company's name and the period (today's server date
// twice, "dd/mm/yyyy a dd/mm/yyyy") for the printed report. B_Imprime prints
// Relatorio (over the pipeline Q_Relatorio, which reads DS_Inconsistencia)
// on the printer, after the print dialog; RelatorioBeforePrint puts the
// company and period into its header.
#include "frame/screens/TF_Single_Form5.h"

namespace vexor::report {
class ReportElement;
class Report;
class TppDBPipeline;
class TppReport;
} // namespace vexor::report

namespace vexor::db {
class DataSource;
class Query;
} // namespace vexor::db

namespace vexor::ui {
class TcxGrid;
class TcxGridDBTableView;
class TToolSeparator;
} // namespace vexor::ui

namespace vexor::frame {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::TToolSeparator *ToolButton1;
    ui::SpeedButton *B_Imprime;
    db::Query *Q_Inconsistencia;
    db::DataSource *DS_Inconsistencia;
    ui::TcxGrid *cxGrid1;
    ui::TcxGridDBTableView *cxGrid1DBTableView1;

    report::TppReport *Relatorio;
    report::TppDBPipeline *Q_Relatorio;
    report::ReportElement *pplbEmpresa;
    report::ReportElement *pplbPeriodo;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    virtual void RelatorioBeforePrint(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;

} // namespace vexor::frame
