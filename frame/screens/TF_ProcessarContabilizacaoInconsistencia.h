#pragma once
// The pending accounting inconsistencies, listed after an online accounting
// error (made and released by TF_Erro::Translate only). Q_Inconsistencia
// opens when the screen is made; the grid shows company, date, key, kind,
// document and description, with the row count under "Empresa". FormCreate
// keeps the current company's name and the period (today's server date
// twice, "dd/mm/yyyy a dd/mm/yyyy") for the printed report.
#include "frame/screens/TF_Single_Form5.h"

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

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;

} // namespace vexor::frame
