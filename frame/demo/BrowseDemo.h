#pragma once
// The browse screen demo of the demo host (VexorDemo; the ERP never calls it):
//
//   TF_DemoClientes  TF_EntryGrid5 "Clientes" over VEXOR_FIN.CLIENTE, in a
//                    plain grid, a table view or a banded view; B_Novo,
//                    B_Altera and B_Exclui run the detail dialog's
//                    NovoRegistro, AlteraRegistro and ExcluiRegistro.
//   TF_DemoCliente   TF_DetailGrid5 "Cliente": the customer's edits; the
//                    company name's exit handler refuses an empty name; new
//                    codes come from VEXOR_FIN.SQ_CLIENTE.
//
//   screen browse [--grid plain|table|banded]
//       shows the browse screen modally.
//   filter [--criterion "CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2"]... STATEMENT
//       Filtro on a query of STATEMENT (one entry per line) with those
//       criteria kept from an earlier use; prints "OK: True|False", the
//       statement as "[i] ENTRY" lines and "rows: N" ("rows: closed" when
//       the query is closed), however Filtro ended; then its error, if any,
//       goes on.
//
// Bad arguments raise db::Error naming them.
#include "frame/screens/TF_DetailGrid5.h"
#include "frame/screens/TF_EntryGrid5.h"

#include <QStringList>

namespace vexor::ui {
class TcxGrid;
class TDBEdit;
} // namespace vexor::ui

namespace vexor::frame {

class TF_DemoCliente : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DemoCliente(db::DataSource *source, QWidget *owner = nullptr);

    ui::TDBEdit *edCodigo, *edRazaoSocial, *edFantasia, *edCnpj, *edCidade, *edUF;
    void edRazaoSocialExit(QObject *Sender);
};

class TF_DemoClientes : public TF_EntryGrid5 {
    Q_OBJECT
public:
    // gridKind: "plain", "table" or "banded".
    explicit TF_DemoClientes(const QString &gridKind, QWidget *owner = nullptr);

    ui::TDBGrid *DBGrid1 = nullptr;
    ui::TcxGrid *cxGrid1 = nullptr;
    TF_DemoCliente *F_Cliente;

    void B_NovoClick(QObject *Sender);
    void B_AlteraClick(QObject *Sender) override;
    void B_ExcluiClick(QObject *Sender) override;
    void MainTableNewRecord(db::DataSet &DataSet);
};

void runBrowseDemo(const QStringList &args);
void runFilterDemo(const QStringList &args);

} // namespace vexor::frame
