/*
 * Runs a browse screen around one master query: the constructor builds the tool bar, menu and
 * queries and routes each event to a virtual handler. Showing the form opens the criteria set,
 * reads the user's rights and then opens MainTable, whose open, post and delete events lead back
 * to Ativa_Desativa_Botoes to switch buttons and menu items. The filter dialog works on a copy of
 * the stored criteria, which is copied back only when the dialog is accepted. Title clicks sort by
 * rewriting the query's ORDER BY and reopening it. Closing the form drops the criteria, while
 * MainTable stays open until the form is destroyed.
 */
#include "frame/screens/TF_EntryGrid5.h"

#include "frame/DataModule_Library.h"
#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_DetailGrid5.h"
#include "frame/screens/TF_FiltroGlobal2.h"
#include "frame/screens/TF_Listagem5.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <QVBoxLayout>

namespace vexor::frame {

namespace {

// The caption row names the base form: a descendant keeps its own caption.
//   item             what               Portuguese                            Spanish         English
constexpr ui::LangText kEntryGrid5Texts[] = {
    {"F_EntryGrid5",         ui::Caption, {"EntryGrid5",                       "EntryGrid5"}},
    {"B_Novo",               ui::Caption, {"&Novo",                            "&Nuevo",       "&New"}},
    {"Novo1",                ui::Caption, {"&Novo",                            "&Nuevo",       "&New"}},
    {"B_Altera",             ui::Caption, {"&Altera",                          "&Edita",       "&Edit"}},
    {"Altera1",              ui::Caption, {"&Altera",                          "&Edita",       "&Edit"}},
    {"B_Exclui",             ui::Caption, {"&Exclui",                          "&Borra",       "&Delete"}},
    {"Exclui1",              ui::Caption, {"&Exclui",                          "&Borra",       "&Delete"}},
    {"B_Localiza",           ui::Caption, {"&Localiza",                        "En&contra",    "&Find"}},
    {"B_Pesquisa_Principal", ui::Caption, {"&Pesquisa"}},
    {"B_Filtro",             ui::Caption, {"&Filtro",                          "&Filtro",      "&Filter"}},
    {"Filtro1",              ui::Caption, {"&Filtro",                          "&Filtro",      "&Filter"}},
    {"B_Print",              ui::Caption, {"&Imprime",                         "&Imprime",     "&Print"}},
    {"Imprime1",             ui::Caption, {"&Imprime",                         "&Imprime",     "&Print"}},
    {"B_Sair",               ui::Caption, {"&Sair",                            "&Salir",       "E&xit"}},
    {"Sair1",                ui::Caption, {"&Sair",                            "&Salir",       "E&xit"}},
    {"B_Novo",               ui::Hint,    {"Cria um novo registro"}},
    {"B_Altera",             ui::Hint,    {"Altera o registro corrente"}},
    {"B_Exclui",             ui::Hint,    {"Exclui o registro corrente"}},
    {"B_Localiza",           ui::Hint,    {"Localiza um registro"}},
    {"B_Pesquisa_Principal", ui::Hint,    {"Localiza um registro"}},
    {"B_Filtro",             ui::Hint,    {"Filtra os dados"}},
    {"B_Print",              ui::Hint,    {"Imprime relatório de conferência"}},
    {"B_Sair",               ui::Hint,    {"Fechar a janela"}},
    {"IDS_0",                ui::String,  {"Listagem ",                        "Listado",      "Report"}},
    {"Yes",                  ui::DialogText, {"&Sim",                          "&Si",          "&Yes"}},
    {"No",                   ui::DialogText, {"&Não",                          "&No",          "&No"}},
    {"Cancel",               ui::DialogText, {"Cancela",                       "Cancela",      "Cancel"}},
    {"OK",                   ui::DialogText, {"OK",                            "OK",           "OK"}},
    {"Abort",                ui::DialogText, {"&Aborta",                       "",             "&Abort"}},
    {"Confirmation",         ui::DialogText, {"Confirmação",                   "",             "Confirm"}},
    {"Error",                ui::DialogText, {"Erro",                          "Error",        "Error"}},
    {"Information",          ui::DialogText, {"Informação",                    "Informacíon",  "Information"}},
    {"Warning",              ui::DialogText, {"Advertência",                   "",             "Warning"}},
};

// One column of the criteria set: the alias it gets in the select and its width in characters.
struct CriterionColumn {
    const char *name;
    int width;
};
// The order matters: CopiaRegistros pairs fields by position, so the filter dialog's criteria set
// must list the same columns in the same order.
constexpr CriterionColumn kCriterionColumns[] = {
    {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40},
};

// Builds a select that yields no rows, only typed text columns, so the criteria need no table of
// their own. The first two entries give "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO" and so
// on; RPAD to the full width is what sets each column's size, and "WHERE 1 = 0" keeps the set
// empty on opening.
QString criteriaSelect()
{
    QStringList columns;
    for (const auto &c : kCriterionColumns)
        columns << QStringLiteral("RPAD(' ', %1) %2").arg(c.width).arg(QLatin1String(c.name));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE 1 = 0");
}

// Gives null when the data module does not exist, rather than reading through a null pointer; the
// constructor passes the result on as it is.
ui::LangDispatcher *mainDispatcher()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
}

} // namespace

// Reopening empties Target only because its select returns no rows; with a select that finds rows,
// the copies would be added after them. Source must already be open, and its cursor is left at the
// end. An empty Source leaves Target open and empty, which is how cleared criteria are carried
// over.
void CopiaRegistros(db::DataSet &Source, db::DataSet &Target)
{
    Target.Close();
    Target.Open();
    Source.First();
    while (!Source.Eof()) {
        Target.Append();
        // The shorter field list sets the limit, so a set with extra columns is copied as far as
        // both have a field.
        for (int i = 0; i < Target.FieldCount() && i < Source.FieldCount(); ++i)
            Target.Fields[i]->setValue(Source.Fields[i]->Value());
        Target.Post();
        Source.Next();
    }
}

// The order of creation counts here: controls join the tool bar from left to right, queries exist
// before their update objects and data source are linked, and handlers are bound last, when
// everything they touch has been made.
TF_EntryGrid5::TF_EntryGrid5(QWidget *owner)
    : TF_Global_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_EntryGrid5", "TForm");
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setCaption(QStringLiteral("EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    KeyPreview = false;

    // The band sits in Template_Panel1, 41 units high.
    Template_Panel1 = new ui::TPanel(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Template_Panel1->setColor(Qt::white);
    Template_Panel1->setFixedHeight(41);
    // Relies on the base form having a QVBoxLayout; the cast is unchecked, so another layout type
    // in the base would break this. The tool bar panel is taken out of that layout, put inside
    // Template_Panel1 without margins, and the panel goes back in at index 0, above whatever else
    // the form holds.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    outer->removeWidget(Panel_ToolBar);
    auto *inner = new QVBoxLayout(Template_Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(Panel_ToolBar);
    outer->insertWidget(0, Template_Panel1);

    // Takes the member pointer by reference, so one call both fills the member and places the
    // button at the end of the bar.
    auto add = [this](ui::SpeedButton *&b, const char *name, const char *caption, const char *hint) {
        b = makeToolButton(ToolBar1, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint));
        ToolBar1->addControl(b);
    };
    Template_Separator1 = new ui::TPanel(ToolBar1);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator1->setFixedWidth(5);
    ToolBar1->addControl(Template_Separator1);
    add(B_Novo, "B_Novo", "&Novo", "Cria um novo registro");
    add(B_Altera, "B_Altera", "&Altera", "Altera o registro corrente");
    add(B_Exclui, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    Template_Separator2 = new ui::TToolSeparator(ToolBar1);
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    ToolBar1->addControl(Template_Separator2);
    add(B_Localiza, "B_Localiza", "&Localiza", "Localiza um registro");
    add(B_Pesquisa_Principal, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    // Hidden at the start; a descendant that wants this search button has to show it and give it a
    // handler.
    B_Pesquisa_Principal->setVisible(false);
    add(B_Filtro, "B_Filtro", "&Filtro", "Filtra os dados");
    add(B_Print, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = new ui::TToolSeparator(ToolBar1);
    Template_Separator3->setObjectName(QStringLiteral("Template_Separator3"));
    ToolBar1->addControl(Template_Separator3);
    add(B_Sair, "B_Sair", "&Sair", "Fechar a janela");

    // The item shortcuts work through the same handlers as a mouse click on the item, and these
    // pass the click on to the matching tool button.
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = PopupMenu1->addItem(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = PopupMenu1->addItem(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    setPopupMenu(PopupMenu1);

    MainTable = new db::Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QStringLiteral("Data_Base"));
    // With cached updates, posted changes stay in the query until they are applied, using the
    // statements of UPD_MainTable. Those are left empty here because they depend on the
    // descendant's select.
    MainTable->setCachedUpdates(true);
    UPD_MainTable = new db::UpdateSQL(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->setUpdateObject(UPD_MainTable);
    DS_MainTable = new db::DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);

    // Holds the criteria in memory only: the rows are posted to the cache of a select that never
    // finds any, so closing the query loses them.
    Q_Criterio_Filtro2 = new db::Query(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setDatabaseName(QStringLiteral("Data_base"));
    Q_Criterio_Filtro2->SQL.Add(criteriaSelect());
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Upd_Criterio = new db::UpdateSQL(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    // These statements hold nothing but an SQL comment. They are there so that rows of a select on
    // DUAL can be edited, inserted and deleted, and they would change no data if run.
    Upd_Criterio->ModifySQL.Add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio->InsertSQL.Add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio->DeleteSQL.Add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio_Filtro2->setUpdateObject(Upd_Criterio);

    // The entries of kEntryGrid5Texts are keyed by object name, so renaming a control or menu item
    // above needs the same change in the table.
    siLang_F_EntryGrid5 = new ui::LangComponent(this, kEntryGrid5Texts, mainDispatcher(),
                                                QStringLiteral("siLang_F_EntryGrid5"));

    // The handlers are virtual and are called through this at event time, so a descendant's
    // override is reached without binding the event again.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, ui::TCloseAction &a) { FormClose(s, a); };
    OnDestroy = [this](QObject *s) { FormDestroy(s); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    B_Altera->OnClick = [this](QObject *s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject *s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject *s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject *s) { Novo1Click(s); };
    Altera1->OnClick = [this](QObject *s) { Altera1Click(s); };
    Exclui1->OnClick = [this](QObject *s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](QObject *s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](QObject *s) { Imprime1Click(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
    // Any reopening, be it by a filter, a sort or a descendant, passes through AfterOpen and so
    // refreshes the buttons without a further call.
    MainTable->AfterOpen = [this](db::DataSet &ds) { MainTableAfterOpen(ds); };
    MainTable->AfterPost = [this](db::DataSet &ds) { MainTableAfterPost(ds); };
    MainTable->AfterDelete = [this](db::DataSet &ds) { MainTableAfterDelete(ds); };
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

// Combines rights and rows. With rows present and NO_Delete true, change and print are on and
// delete is off; with an empty or closed MainTable all three are off, whatever the rights.
// NO_Update is left out on purpose of this rule's result: a user who may not update can still open
// a row, which the detail dialog then shows read-only.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // Active is tested first, so IsEmpty is not asked of a closed query.
    const bool rows = MainTable->Active() && !MainTable->IsEmpty();
    // A hidden button keeps its state.
    auto set = [this](ui::SpeedButton *b, bool enabled) {
        // isVisibleTo asks whether the button would show if the form did, so the test also works
        // while the form itself is not yet on screen.
        if (b->isVisibleTo(this))
            b->setEnabled(enabled);
    };
    set(B_Altera, rows);
    set(B_Print, rows);
    set(B_Exclui, rows && !NO_Delete);
    // The items copy the buttons' final state rather than work it out again, so an item cannot be
    // chosen by shortcut while its button is off. This must stay after the buttons are set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::FormCreate(QObject *) {}

// A descendant must have set MainTable's parameters by now. An error in the rights query goes to
// the caller and leaves MainTable unopened.
void TF_EntryGrid5::FormShow(QObject *)
{
    Q_Criterio_Filtro2->Open();
    // Lets waiting events, such as painting, run before the two database reads below hold up the
    // screen.
    ui::Application::instance().ProcessMessages();
    // Read before MainTable opens, because AfterOpen already switches the buttons and would
    // otherwise use the rights of the previous showing.
    const UserRights rights = readUserRights(this);
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

// The stored criteria end here; the next FormShow opens the set empty again. MainTable is left
// open, so its rows can still be read after the form closes.
void TF_EntryGrid5::FormClose(QObject *, ui::TCloseAction &)
{
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(QObject *)
{
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(QObject *, QChar &Key)
{
    // False means that Enter gets no special treatment in a memo.
    ui::applyEnterRule(*this, Key, false);
}

// Does no search of its own: it only takes the focus from the active control, and a descendant
// adds the search by overriding.
void TF_EntryGrid5::B_LocalizaClick(QObject *)
{
    setActiveControl(nullptr);
}

void TF_EntryGrid5::B_AlteraClick(QObject *) {}
void TF_EntryGrid5::B_ExcluiClick(QObject *) {}

// Lends the dialog a copy of the last criteria, lets it filter MainTable, and keeps its criteria
// if it was accepted. After a cancel, Q_Criterio_Filtro2 still holds the former rows, so the next
// use starts from them.
void TF_EntryGrid5::B_FiltroClick(QObject *)
{
    F_FiltroGlobal2 = ui::Create<TF_FiltroGlobal2>(this);
    // Frees the dialog and clears the member on every way out, including an exception from a copy
    // or from the filter. It holds a reference to the member, not a copy of the pointer, so that
    // the member itself becomes null.
    struct Release {
        TF_FiltroGlobal2 *&dialog;
        ~Release() { ui::FreeAndNil(dialog); }
    } release{F_FiltroGlobal2};
    // The set is closed before the first FormShow and after FormClose; CopiaRegistros reads from
    // it and needs it open.
    if (!Q_Criterio_Filtro2->Active())
        Q_Criterio_Filtro2->Open();
    CopiaRegistros(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaRegistros(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
}

// If a descendant sets more than one grid member, the plain grid wins, then cxGridTV, then
// cxGridBandTV.
void TF_EntryGrid5::B_PrintClick(QObject *)
{
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    // Declared before the first use of F_Listagem5 and kept to the end of the method, so it spans
    // both the building of the report and the modal preview.
    const ListagemScope listagem;
    if (Grid)
        F_Listagem5->CriaRelatorio(Grid);
    else if (cxGridTV)
        F_Listagem5->CriaRelatorio(cxGridTV);
    else
        F_Listagem5->CriaRelatorio(cxGridBandTV);
    F_Listagem5->QRLabel1->Caption = siLang_F_EntryGrid5->GetText("IDS_0") + Caption();
    F_Listagem5->PreviewModal();
}

void TF_EntryGrid5::B_SairClick(QObject *)
{
    Close();
}

// Each item clicks its button instead of calling the button's handler, so an OnClick that a
// descendant assigns to the button also serves the menu and its shortcut.
void TF_EntryGrid5::Novo1Click(QObject *) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(QObject *) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(QObject *) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(QObject *) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(QObject *) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(QObject *) { B_Sair->Click(); }

// Posting the first row or deleting the last one changes whether there are rows: after the only
// row is deleted, change, delete and print go off.
void TF_EntryGrid5::MainTableAfterOpen(db::DataSet &) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::DataSet &) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::DataSet &) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::CliqueTitulo(ui::TColumn *Column)
{
    sortByTitle(Column, SortRewrite::Browse);
}

// Sorts by the focused column, not by the column passed in, and does nothing for a null view, no
// focused column or a view whose data set is not a db::Query.
void TF_EntryGrid5::CliqueTituloCxGrid(ui::TcxGridDBTableView *pGrid, ui::TcxGridDBColumn *)
{
    ui::HourGlass hourGlass;
    ui::TcxGridDBColumn *focused = pGrid ? pGrid->FocusedColumn() : nullptr;
    if (!focused)
        return;
    // The query is the one behind the screen's view of that name.
    auto *view = findChild<ui::TcxGridDBTableView *>(pGrid->objectName());
    auto *query = view ? qobject_cast<db::Query *>(view->DataController.DataSet()) : nullptr;
    if (!query)
        return;
    // Works on a copy of the statement, so the query keeps its SQL and stays open if the rewriting
    // throws.
    QStringList statement = query->SQL.items();
    // The direction is derived from whether the focused column is now sorted ascending, so it must
    // be read before the query is reopened.
    rewriteOrderBy(statement, focused->DataBinding.FieldName, SortRewrite::BrowseGridView,
                   gridViewDirection(focused->SortOrder() == ui::soAscending));
    // The SQL is replaced while the query is closed, and reopening runs the new statement. If the
    // query is MainTable, its AfterOpen also refreshes the buttons.
    query->Close();
    query->SQL.setItems(statement);
    query->Open();
}

} // namespace vexor::frame
