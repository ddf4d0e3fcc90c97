/*
 * Builds three small forms in code, each constructor creating its controls and wiring dataset,
 * data source and grid or edits together. The two customer forms only prepare their query;
 * FormShow opens it, and AfterOpen then hides the ROWID column. The filter form uses no database:
 * its edits work on a single row held in memory, which the caller reads once the form has closed.
 */
#include "frame/demo/DemoScreens.h"

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vexor::frame {

namespace {

// Shared by the simple and the consult screens. hideRowId looks up UF and ROWID by these names,
// and the detail button reads RAZAO_SOCIAL, so a change to the list must keep them.
const QString kClientes = QStringLiteral(
    "SELECT ROWID, CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF FROM VEXOR_FIN.CLIENTE");

// ROWID stays in the rows for the caller but never shows; the state's
// two letters need no more than their title.
void hideRowId(ui::TDBGrid *grid)
{
    // A grid with no dataset, or rows with no UF, simply skip this step. The width is set on the
    // field, not on the column.
    if (db::DataSet *ds = grid->dataSet())
        if (db::Field *uf = ds->FindField(QStringLiteral("UF")))
            uf->DisplayWidth = 2;
    // Compared in upper case, so the column is found however the field name is written. Without a
    // ROWID column nothing changes.
    for (int i = 0; i < grid->Columns.Count(); ++i)
        if (grid->Columns[i]->FieldName().toUpper() == QLatin1String("ROWID"))
            grid->Columns[i]->setVisible(false);
}

// The grid belongs to parent, which deletes it; the data source is only pointed to and must be
// there as long as the grid uses it.
ui::TDBGrid *customerGrid(QWidget *parent, db::DataSource *source)
{
    auto *grid = new ui::TDBGrid(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(source);
    grid->ShareFreeWidth = true;
    return grid;
}

} // namespace

TF_DemoSingle::TF_DemoSingle(QWidget *owner)
    : TF_Single_Form5(owner)
{
    declareOriginalClass(this, "TF_DemoSingle", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_DemoSingle"));
    setCaption(QStringLiteral("Demonstração: tela simples"));
    setClientSize(560, 420);
    auto *fields = new QFormLayout;
    fields->setHorizontalSpacing(8);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Memo1 = new ui::TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(60);
    fields->addRow(QStringLiteral("Nome"), Edit1);
    fields->addRow(QStringLiteral("Cidade"), Edit2);
    fields->addRow(QStringLiteral("Observação"), Memo1);
    fields->setContentsMargins(8, 8, 8, 8);
    clientLayout()->addLayout(fields);
    Q_Clientes = new db::Query(this);
    Q_Clientes->setObjectName(QStringLiteral("Q_Clientes"));
    Q_Clientes->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Clientes->SQL.Add(kClientes);
    DS_Clientes = new db::DataSource(this);
    DS_Clientes->setDataSet(Q_Clientes);
    DBGrid1 = customerGrid(this, DS_Clientes);
    // The stretch of 1 gives the grid the height that is left, while the edits above keep theirs.
    clientLayout()->addWidget(DBGrid1, 1);
    // Runs after each open, so the column is hidden again when the query is reopened. DBGrid1 is
    // read when the handler runs, so it must be assigned before the first open.
    Q_Clientes->AfterOpen = [this](db::DataSet &) { hideRowId(DBGrid1); };
}

void TF_DemoSingle::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Closing first makes every show run the statement anew, so a form shown twice does not keep
    // the rows of its first showing.
    Q_Clientes->Close();
    Q_Clientes->Open();
    Edit1->setFocus();
}

TF_DemoConsult::TF_DemoConsult(QWidget *owner)
    : TF_Consult_Form5(owner)
{
    declareOriginalClass(this, "TF_DemoConsult", "TF_Consult_Form5");
    setObjectName(QStringLiteral("F_DemoConsult"));
    setCaption(QStringLiteral("Demonstração: consulta de clientes"));
    setClientSize(640, 420);
    MainTable = new db::Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QStringLiteral("Data_Base"));
    MainTable->SQL.Add(kClientes);
    DS_MainTable = new db::DataSource(this);
    DS_MainTable->setDataSet(MainTable);
    DBGrid1 = customerGrid(this, DS_MainTable);
    clientLayout()->addWidget(DBGrid1, 1);
    MainTable->AfterOpen = [this](db::DataSet &) { hideRowId(DBGrid1); };
    // Sorting is left to the base screen's CliqueTitulo; this only passes on the clicked column.
    DBGrid1->OnTitleClick = [this](ui::TColumn *c) { CliqueTitulo(c); };
    b_detalhe->OnClick = [this](QObject *s) { b_detalheClick(s); };
}

void TF_DemoConsult::FormShow(QObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // As in TF_DemoSingle, the base handler goes first and the query is closed and reopened, so
    // the list is current at each show.
    MainTable->Close();
    MainTable->Open();
    DBGrid1->setFocus();
}

void TF_DemoConsult::b_detalheClick(QObject *)
{
    // With the query closed or without rows there is no current customer to name, so the button
    // does nothing.
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    ui::MessageDlg(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), ui::mtInformation, ui::mbOK);
}

TF_DemoFilter::TF_DemoFilter(QWidget *owner)
    : TFilter5(owner)
{
    declareOriginalClass(this, "TF_DemoFilter", "TFilter5");
    setObjectName(QStringLiteral("F_DemoFilter"));
    setCaption(QStringLiteral("Demonstração: filtro"));
    resize(360, 160);
    MTable = new db::MemoryDataset(this);
    MTable->setObjectName(QStringLiteral("MTable"));
    // The fields must be defined before CreateDataSet, which builds the table from them. NOME
    // holds up to 60 characters and CIDADE up to 40.
    MTable->FieldDefs = {{QStringLiteral("NOME"), db::ftString, 60}, {QStringLiteral("CIDADE"), db::ftString, 40}};
    MTable->CreateDataSet();
    // Leaves one blank row in the table, so that the edits have a current record to show and
    // change and the caller has one to read, even if nothing was typed.
    MTable->Append();
    MTable->Post();
    DS_MTable = new db::DataSource(this);
    DS_MTable->setDataSet(MTable);
    auto *fields = new QFormLayout;
    fields->setHorizontalSpacing(8);
    edNome = new ui::TDBEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    // An edit needs both the source and the field name to reach its value; the name must be one of
    // those in FieldDefs.
    edNome->setDataSource(DS_MTable);
    edNome->setDataField(QStringLiteral("NOME"));
    edCidade = new ui::TDBEdit(this);
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edCidade->setDataSource(DS_MTable);
    edCidade->setDataField(QStringLiteral("CIDADE"));
    fields->addRow(QStringLiteral("Nome"), edNome);
    fields->addRow(QStringLiteral("Cidade"), edCidade);
    clientLayout()->addLayout(fields);
}

TF_DemoFilter::~TF_DemoFilter() = default;

} // namespace vexor::frame
