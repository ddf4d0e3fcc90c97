/*
 * Runs two demo commands: a modal client list with a detail dialog, and a filter run that prints
 * the resulting statement and its row count. The list and the dialog's edit boxes share one data
 * source, so the button handlers pass the dialog just the dataset, and its changes act on the
 * record selected in the list. The filter command opens the given statement, fills the filter
 * dialog's criteria table and lets the dialog work on that query. Both commands check their
 * arguments before they create a form or open a query, and free their form through a local guard.
 */
#include "frame/demo/BrowseDemo.h"

#include "frame/U_Vexor.h"
#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_FiltroGlobal2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace vexor::frame {

namespace {

[[noreturn]] void bad(const QString &what)
{
    throw db::Error(QStringLiteral("demo: %1").arg(what));
}

void out(const QString &line)
{
    // The text goes out as UTF-8 whatever the locale, and the flush below makes each line appear
    // before a later exception can end the command.
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

struct ClienteColumn {
    const char *field;
    const char *caption;
    int width;
    // Index into kBands: CIDADE has 1 and so stands under "Localização". The value matters for the
    // banded view, the one that is given bands.
    int band;
};
// Both grid kinds build their columns from this table, in this order. The field names must be
// columns of the SELECT in TF_DemoClientes, and the footer count refers to the second entry by its
// position.
constexpr ClienteColumn kClienteColumns[] = {
    {"CODIGO_CLIENTE", "Código",        60,  0},
    {"RAZAO_SOCIAL",   "Razão Social",  260, 0},
    {"NOME_FANTASIA",  "Nome Fantasia", 140, 0},
    {"CNPJ_CPF",       "CNPJ/CPF",      120, 0},
    {"CIDADE",         "Cidade",        140, 1},
    {"UF",             "UF",            40,  1},
};
constexpr const char *kBands[] = {"Cliente", "Localização"};

QString qs(const char *s) { return QString::fromUtf8(s); }

} // namespace

// --- the detail dialog -------------------------------------------------------------------------

TF_DemoCliente::TF_DemoCliente(db::DataSource *source, QWidget *owner)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DemoCliente"));
    setCaption(QStringLiteral("Cliente"));
    auto *form = new QFormLayout;
    form->setContentsMargins(12, 10, 12, 12);
    form->setHorizontalSpacing(8);
    // The edit box is passed as a reference to the pointer, so that the helper fills the dialog's
    // member itself.
    auto edit = [&](ui::TDBEdit *&e, const char *name, const char *field, const char *label, int width) {
        e = new ui::TDBEdit(this);
        e->setObjectName(qs(name));
        e->setDataSource(source);
        e->setDataField(qs(field));
        e->setFixedWidth(width);
        form->addRow(qs(label), e);
    };
    edit(edCodigo, "edCodigo", "CODIGO_CLIENTE", "Código", 80);
    edit(edRazaoSocial, "edRazaoSocial", "RAZAO_SOCIAL", "Razão Social", 340);
    edit(edFantasia, "edFantasia", "NOME_FANTASIA", "Nome Fantasia", 240);
    edit(edCnpj, "edCnpj", "CNPJ_CPF", "CNPJ/CPF", 140);
    edit(edCidade, "edCidade", "CIDADE", "Cidade", 240);
    edit(edUF, "edUF", "UF", "UF", 40);
    // The key comes from the sequence and the UPDATE statement never sets it, so it is shown but
    // not edited; without focus the Tab key skips it as well.
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edUF->setMaxLength(2);
    clientLayout()->addLayout(form);
    resize(460, 250);
    setActiveControl(edRazaoSocial);
    edRazaoSocial->OnExit = [this](QObject *s) { edRazaoSocialExit(s); };
}

void TF_DemoCliente::edRazaoSocialExit(QObject *)
{
    // The check is confined to edit and insert, so leaving the box while merely browsing raises
    // nothing. A name made up of blanks counts as missing.
    if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) &&
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString().trimmed().isEmpty())
        throw db::Error(QStringLiteral("Informe a razão social do cliente!"));
}

// --- the browse screen -------------------------------------------------------------------------

TF_DemoClientes::TF_DemoClientes(const QString &gridKind, QWidget *owner)
    : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_DemoClientes"));
    setCaption(QStringLiteral("Clientes"));
    MainTable->SQL.setItems({QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ_CPF, CIDADE, UF "
                                            "FROM VEXOR_FIN.CLIENTE"),
                             kWhereMarker, kOrderByMarker, orderByLine(QStringLiteral("CODIGO_CLIENTE"))});
    UPD_MainTable->InsertSQL.Add(QStringLiteral(
        "INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ_CPF, CIDADE, UF) "
        "VALUES (:CODIGO_CLIENTE, :RAZAO_SOCIAL, :NOME_FANTASIA, :CNPJ_CPF, :CIDADE, :UF)"));
    // The OLD_ parameter takes the field's value from before the edit and so finds the stored row.
    // The key is absent from the SET list; the DELETE below finds its row the same way.
    UPD_MainTable->ModifySQL.Add(QStringLiteral(
        "UPDATE VEXOR_FIN.CLIENTE SET RAZAO_SOCIAL = :RAZAO_SOCIAL, NOME_FANTASIA = :NOME_FANTASIA, "
        "CNPJ_CPF = :CNPJ_CPF, CIDADE = :CIDADE, UF = :UF WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"));
    UPD_MainTable->DeleteSQL.Add(QStringLiteral("DELETE FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"));
    MainTable->OnNewRecord = [this](db::DataSet &ds) { MainTableNewRecord(ds); };

    // "plain" gives the TDBGrid, "banded" the banded view, and any other text the ordinary table
    // view; runBrowseDemo has already refused unknown kinds.
    if (gridKind == QLatin1String("plain")) {
        DBGrid1 = new ui::TDBGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(DS_MainTable);
        // Rows change in the detail dialog, never in the list.
        DBGrid1->ReadOnly = true;
        for (const auto &c : kClienteColumns) {
            ui::TColumn *col = DBGrid1->Columns.Add(qs(c.field));
            col->setTitleCaption(qs(c.caption));
            col->setWidth(c.width);
        }
        DBGrid1->OnTitleClick = [this](ui::TColumn *c) { CliqueTitulo(c); };
        // A double click presses the edit button, so the mouse and the button follow one path.
        DBGrid1->OnDblClick = [this](QObject *) { B_Altera->Click(); };
        clientLayout()->addWidget(DBGrid1);
        Grid = DBGrid1;
    } else {
        cxGrid1 = new ui::TcxGrid(this);
        cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
        const bool banded = gridKind == QLatin1String("banded");
        ui::TcxGridDBTableView *view = banded ? new ui::TcxGridDBBandedTableView(cxGrid1)
                                              : new ui::TcxGridDBTableView(cxGrid1);
        view->setObjectName(banded ? QStringLiteral("cxGrid1DBBandedTableView1")
                                   : QStringLiteral("cxGrid1DBTableView1"));
        view->DataController.setDataSource(DS_MainTable);
        view->OptionsData.Editing = false;
        for (const auto &c : kClienteColumns) {
            ui::TcxGridDBColumn *col = view->CreateColumn(QStringLiteral("col") + qs(c.field));
            col->Caption = qs(c.caption);
            col->DataBinding.FieldName = qs(c.field);
            col->Width = c.width;
            col->BandIndex = c.band;
        }
        if (banded) {
            // The cast holds because banded is also what decided that the view was created as this
            // class.
            auto *bv = static_cast<ui::TcxGridDBBandedTableView *>(view);
            // The bands are added in kBands order, since the columns above refer to them by
            // position.
            for (const char *b : kBands)
                bv->Bands.push_back({qs(b), 0});
            cxGridBandTV = bv;
        } else {
            cxGridTV = view;
        }
        view->OptionsView.Footer = true;
        // Columns(1) is RAZAO_SOCIAL, the second entry of kClienteColumns; a new column in front
        // of it would move the count to another column.
        view->DataController.FooterSummaryItems.push_back(
            {view->Columns(1), ui::skCount, QStringLiteral("0 clientes")});
        view->OnColumnHeaderClick = [this](ui::TcxGridDBTableView *v, ui::TcxGridDBColumn *c) {
            CliqueTituloCxGrid(v, c);
        };
        view->OnDblClick = [this](QObject *) { B_Altera->Click(); };
        cxGrid1->setView(view);
        // Called once the columns, bands and footer are all in place, so that the view takes them
        // up together.
        view->LayoutChanged();
        clientLayout()->addWidget(cxGrid1);
    }
    resize(820, 460);

    // One dialog serves inserting, editing and deleting, and works on the same dataset as the
    // list.
    F_Cliente = ui::Create<TF_DemoCliente>(DS_MainTable, this);
    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
}

// The key is drawn as soon as an insert starts, so an abandoned insert leaves a gap in the codes.
// If the sequence cannot be read, the db::Error of ProximoSequencial leaves this handler.
void TF_DemoClientes::MainTableNewRecord(db::DataSet &DataSet)
{
    DataSet.FieldByName(QStringLiteral("CODIGO_CLIENTE"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("VEXOR_FIN.SQ_CLIENTE")));
}

void TF_DemoClientes::B_NovoClick(QObject *)
{
    F_Cliente->NovoRegistro(*MainTable);
}

void TF_DemoClientes::B_AlteraClick(QObject *Sender)
{
    // The inherited handler runs first; if it throws, the dialog is not reached. B_ExcluiClick
    // keeps the same order.
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_Cliente->AlteraRegistro(*MainTable);
}

void TF_DemoClientes::B_ExcluiClick(QObject *Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    F_Cliente->ExcluiRegistro(*MainTable, true, 0);
}

// --- commands ----------------------------------------------------------------------------------

void runBrowseDemo(const QStringList &args)
{
    QString grid = QStringLiteral("plain");
    for (int i = 0; i < args.size(); ++i) {
        // A trailing "--grid" without a value fails this test and is reported as a wrong argument.
        // When the option is repeated, the last value counts.
        if (args[i] == QLatin1String("--grid") && i + 1 < args.size())
            grid = args[++i];
        else
            bad(QStringLiteral("screen browse takes --grid plain|table|banded, not '%1'").arg(args[i]));
    }
    if (grid != QLatin1String("plain") && grid != QLatin1String("table") && grid != QLatin1String("banded"))
        bad(QStringLiteral("--grid takes plain, table or banded, not '%1'").arg(grid));
    auto *f = ui::Create<TF_DemoClientes>(grid);
    // The destructor frees the form on a normal return and also when ShowModal throws.
    struct Release {
        TF_DemoClientes *f;
        ~Release() { ui::Free(f); }
    } release{f};
    f->ShowModal();
}

void runFilterDemo(const QStringList &args)
{
    QStringList criteria;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        // An argument that starts with "--" is taken as an option, so the statement itself cannot
        // begin with an SQL line comment.
        if (args[i] == QLatin1String("--criterion") && i + 1 < args.size())
            criteria << args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            bad(QStringLiteral("unknown option %1").arg(args[i]));
        else
            positional << args[i];
    }
    if (positional.size() != 1)
        bad(QStringLiteral("filter takes one statement"));
    // Empty cells are kept by split, so "AND|UF|=|SP|" has five cells, the last one empty, while
    // "UF|=|SP" has three and is refused. A value cannot contain '|' itself.
    for (const QString &c : criteria)
        if (c.split(QLatin1Char('|')).size() != 5)
            bad(QStringLiteral("malformed --criterion '%1': CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2").arg(c));

    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    // Each line of the statement becomes its own SQL entry, and the output below lists the entries
    // one by one.
    query.SQL.setItems(positional.front().split(QLatin1Char('\n')));
    query.Open();

    auto *dialog = ui::Create<TF_FiltroGlobal2>();
    struct Release {
        TF_FiltroGlobal2 *f;
        ~Release() { ui::Free(f); }
    } release{dialog};
    dialog->Q_Criterio->Open();
    for (const QString &c : criteria) {
        const QStringList cells = c.split(QLatin1Char('|'));
        dialog->Q_Criterio->Append();
        // Cells are stored by position, so the first five fields of Q_Criterio must follow the
        // order of the option: connector, field, operator and the two values.
        for (int i = 0; i < 5; ++i)
            dialog->Q_Criterio->Fields[i]->setAsString(cells[i]);
        dialog->Q_Criterio->Post();
    }
    // Appending leaves the cursor on the last criterion; Filtro is called with the first one
    // current.
    dialog->Q_Criterio->First();

    // An error from Filtro is held back so that the OK flag, the statement and the row count are
    // still printed; it is thrown again at the end and the command fails as it would have without
    // the output.
    std::exception_ptr error;
    try {
        dialog->Filtro(query);
    } catch (...) {
        error = std::current_exception();
    }
    out(QStringLiteral("OK: ") + (dialog->OK ? QStringLiteral("True") : QStringLiteral("False")));
    const QStringList entries = query.SQL.items();
    for (int i = 0; i < entries.size(); ++i)
        out(QStringLiteral("[%1] %2").arg(i).arg(entries[i]));
    // Filtro may leave the query closed, and a closed one cannot be walked, so that case gets its
    // own text. The count comes from stepping through every row.
    if (query.Active()) {
        int rows = 0;
        for (query.First(); !query.Eof(); query.Next())
            ++rows;
        out(QStringLiteral("rows: %1").arg(rows));
    } else {
        out(QStringLiteral("rows: closed"));
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace vexor::frame
