/*
 * Runs a modal window that inserts, edits or shows one record of a query the caller passes in, and
 * deletes records without showing itself. Each operation first points MainTable at that query, and
 * the other methods work on it, so the query must outlive the operation. Saving and deleting send
 * the cached changes inside a transaction and clear the cache only after the commit. Closing asks
 * about changes not yet saved. When updates are barred, the first activation disables the controls
 * and records their former states, which the next insert restores.
 */
#include "frame/screens/TF_DetailGrid5.h"

#include "frame/DataModule_Library.h"
#include "frame/U_Vexor.h"
#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"

#include <algorithm>

namespace vexor::frame {

namespace {

//   item          what             Portuguese                                      Spanish                       English
constexpr ui::LangText kDetailGrid5Texts[] = {
    {"B_Novo",     ui::Caption,    {"&Novo",                                       "&Nuevo",                     "&New"}},
    {"Novo1",      ui::Caption,    {"&Novo",                                       "&Nuevo",                     "&New"}},
    {"B_Grava",    ui::Caption,    {"&Grava"}},
    {"Grava1",     ui::Caption,    {"&Grava"}},
    {"B_Sair",     ui::Caption,    {"&Sair",                                       "&Salir",                     "E&xit"}},
    {"Sair1",      ui::Caption,    {"&Sair",                                       "&Salir",                     "E&xit"}},
    {"Adiciona1",  ui::Caption,    {"&Adiciona",                                   "&Añade",                     "&Adds"}},
    {"Modifica1",  ui::Caption,    {"&Modifica"}},
    {"Exclui1",    ui::Caption,    {"&Exclui",                                     "&Borra",                     "&Delete"}},
    {"B_Novo",     ui::Hint,       {"Gravar e inserir um registro"}},
    {"B_Grava",    ui::Hint,       {"Gravar e fechar a tela"}},
    {"B_Sair",     ui::Hint,       {"Fechar a janela"}},
    {"IDS_0",      ui::String,     {"Deseja excluir registro?",                    "Desea borrar el registro?",  "Do you delete record?"}},
    {"IDS_1",      ui::String,     {"Dados alterados. Deseja gravar o registro?",  "Desea gravar el registro?",  "Do you save record?"}},
    // The standard dialogs keep the platform's words in every language.
    {"Warning",      ui::DialogText, {"Warning"}},
    {"Error",        ui::DialogText, {"Error"}},
    {"Information",  ui::DialogText, {"Information"}},
    {"Confirmation", ui::DialogText, {"Confirm"}},
    {"Yes",          ui::DialogText, {"&Yes"}},
    {"No",           ui::DialogText, {"&No"}},
    {"OK",           ui::DialogText, {"OK"}},
    {"Cancel",       ui::DialogText, {"Cancel"}},
    {"Abort",        ui::DialogText, {"&Abort"}},
    {"Retry",        ui::DialogText, {"&Retry"}},
    {"Ignore",       ui::DialogText, {"&Ignore"}},
    {"All",          ui::DialogText, {"&All"}},
    {"NoToAll",      ui::DialogText, {"N&o to All"}},
    {"YesToAll",     ui::DialogText, {"Yes to &All"}},
};

// Each flag is a prohibition. NVL turns a null into 0, so a flag that was not set bars nothing.
const QString kRightsQuery = QStringLiteral(
    "SELECT NVL(vexor.pkg_vexor.get_NO_INSERT,0) NO_INSERT, NVL(vexor.pkg_vexor.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(vexor.pkg_vexor.get_NO_DELETE,0) NO_DELETE from DUAL");

// Both states hold a row that is not yet posted and so must be either posted or cancelled.
bool editing(const db::DataSet &ds)
{
    return ds.State() == db::dsEdit || ds.State() == db::dsInsert;
}

void setReadOnly(QObject *obj, bool readOnly)
{
    if (auto *grid = qobject_cast<ui::TDBGrid *>(obj))
        grid->ReadOnly = readOnly;
}

// Answers false for an object that is not a grid; restoreSavedObjects uses this value for grids
// alone.
bool readOnlyOf(QObject *obj)
{
    auto *grid = qobject_cast<ui::TDBGrid *>(obj);
    return grid && grid->ReadOnly;
}

// Tool buttons are widgets and menu items are actions; Qt gives the two no common base with
// setEnabled, hence the two casts. Other objects are left alone.
void setEnabledOf(QObject *obj, bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(obj))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(obj))
        a->setEnabled(enabled);
}

bool enabledOf(QObject *obj)
{
    if (auto *w = qobject_cast<QWidget *>(obj))
        return w->isEnabled();
    if (auto *a = qobject_cast<QAction *>(obj))
        return a->isEnabled();
    return false;
}

// Null as long as the data module does not exist; the language component is then created without a
// dispatcher.
ui::LangDispatcher *mainDispatcher()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
}

} // namespace

UserRights readUserRights(QObject *owner)
{
    // A local query, destroyed on return or when Open throws; an error in reading the rights goes
    // on to the caller.
    db::Query query(owner);
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.SQL.Add(kRightsQuery);
    query.Open();
    UserRights rights;
    // Only the value 1 bars the operation.
    rights.NO_Insert = query.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    rights.NO_Update = query.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    rights.NO_Delete = query.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
    return rights;
}

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner)
    : TF_Global_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_DetailGrid5", "TForm");
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    KeyPreview = true;

    Template_Separator1 = new ui::TPanel(ToolBar1);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator1->setFixedWidth(5);
    ToolBar1->addControl(Template_Separator1);
    B_Novo = makeToolButton(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                            QStringLiteral("Gravar e inserir um registro"));
    ToolBar1->addControl(B_Novo);
    B_Grava = makeToolButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                             QStringLiteral("Gravar e fechar a tela"));
    ToolBar1->addControl(B_Grava);
    Template_Separator2 = new ui::TToolSeparator(ToolBar1);
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    ToolBar1->addControl(Template_Separator2);
    B_Sair = makeToolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolBar1->addControl(B_Sair);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addItem(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    // This constructor gives the entries of this second menu no click handlers, unlike those of
    // PopupMenu1.
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete));

    siLang_F_DetailGrid5 = new ui::LangComponent(this, kDetailGrid5Texts, mainDispatcher(),
                                                 QStringLiteral("siLang_F_DetailGrid5"));

    // The events are plain assignable members. Read-only mode relies on this: it takes OnShow away
    // and keeps it in SavedObjects to put back later.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, ui::TCloseAction &a) { FormClose(s, a); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject *s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject *s) { Novo1Click(s); };
    Grava1->OnClick = [this](QObject *s) { Grava1Click(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// --- rights and read-only mode ---------------------------------------------------------------

void TF_DetailGrid5::readRights()
{
    // Rights are read again for each insert and edit. ConsultaRegistro and ExcluiRegistro do not
    // call this and leave the flags as the last call set them.
    const UserRights rights = readUserRights(this);
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// Undoes enterReadOnly. Slot 0 carries only the form's OnShow and the later slots one control
// each; without a record the loop does not run, so calling this is harmless when the form was
// never read-only.
void TF_DetailGrid5::restoreSavedObjects()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == QLatin1String("TSpeedButton") || s.SavedClass == QLatin1String("TMenuItem"))
            setEnabledOf(s.SavedObject, s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            setReadOnly(s.SavedObject, s.ReadOnly);
    }
    SavedObjects.clear();
    // A count of zero makes the next read-only use take a fresh record, and clearing the flag
    // keeps the coming activation from disabling the controls again.
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::enterReadOnly()
{
    raise();
    // A second read-only use keeps the first record: it alone holds the
    // states from before any read-only use, which NovoRegistro restores.
    if (SavedObjectsCount == 0) {
        SavedObjects.assign(1, TSavedObject{});
        SavedObjects[0].OnShow = OnShow;
        SavedObjectsCount = 1;
    } else if (OnShow) {
        // AlteraRegistro has put a handler back by now, so the slot is refreshed with it; an empty
        // OnShow would have erased the stored one.
        SavedObjects[0].OnShow = OnShow;
    }
    // OnShow stays empty until restoreSavedObjects or AlteraRegistro puts it back; B_NovoClick
    // tests for that.
    OnShow = nullptr;

    for (QObject *obj : findChildren<QObject *>()) {
        const QString cls = ui::originalClassName(obj);
        // B_Sair, and Sair1 below, are left out so that the window can still be closed.
        const bool button = cls == QLatin1String("TSpeedButton") && obj->objectName() != QLatin1String("B_Sair");
        const bool item = cls == QLatin1String("TMenuItem") && obj->objectName() != QLatin1String("Sair1");
        const bool grid = cls == QLatin1String("TDBGrid");
        if (!button && !item && !grid)
            continue;
        const auto end = SavedObjects.begin() + SavedObjectsCount;
        // The search starts behind slot 0, which holds no control. A control already recorded is
        // not added again, since its present state would be the disabled one.
        if (std::none_of(SavedObjects.begin() + 1, end, [&](const TSavedObject &s) { return s.SavedObject == obj; })) {
            TSavedObject s;
            s.SavedObject = obj;
            s.SavedClass = cls;
            s.Enabled = enabledOf(obj);
            s.ReadOnly = readOnlyOf(obj);
            SavedObjects.push_back(std::move(s));
            ++SavedObjectsCount;
        }
        if (grid)
            setReadOnly(obj, true);
        else
            setEnabledOf(obj, false);
    }
    // One request is served once, although the window may be activated many times while it is
    // open.
    SaveObjectsNow = false;
}

// --- operations --------------------------------------------------------------------------------

void TF_DetailGrid5::NovoRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    readRights();
    // This comes before ShowModal, so an earlier read-only use does not carry over into an insert.
    // Novo follows, so the query is already in insert state when OnShow runs.
    restoreSavedObjects();
    Novo();
    ShowModal();
    // A row still unposted after the window closes is dropped here, so the caller's query does not
    // stay in insert state.
    if (MainTable && editing(*MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    readRights();
    // An earlier read-only use may have emptied OnShow while its record is still held; slot 0 has
    // the handler.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    // Only the request is noted here. The controls are disabled in FormActivate, once ShowModal
    // has brought the window up.
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    if (MainTable && editing(*MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    // The states found here are put back afterwards instead of plain true, so buttons that were
    // disabled before the call stay disabled.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Restoring in a destructor covers the case where ShowModal throws. Unlike the insert and edit
    // operations, this one leaves the query in the state the caller gave it.
    struct Restore {
        TF_DetailGrid5 *f;
        bool grava, novo, grava1, novo1;
        ~Restore()
        {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } restore{this, grava, novo, grava1, novo1};
    ShowModal();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query &MTable, bool Pergunta, int Retorno)
{
    // With Pergunta the user's answer replaces Retorno. Without it Retorno counts as the answer
    // already given: false with mrYes deletes without asking, and another value does nothing.
    if (Pergunta)
        Retorno = ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), ui::mtConfirmation, ui::mbYes | ui::mbNo);
    if (Retorno != ui::mrYes)
        return;
    MainTable = &MTable;
    db::Connection &connection = MainTable->connection();
    // A transaction the caller has already opened is joined, but it is still committed or rolled
    // back below, so it ends with this call.
    if (!connection.InTransaction())
        connection.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // The hook runs before the commit, so an exception from it undoes the deletion too. It
        // gets 1 for a deletion, while Grava passes 0.
        if (OnCommit)
            OnCommit(1);
        // Tested again because the hook may have ended the transaction itself.
        if (connection.InTransaction())
            connection.Commit();
    } catch (...) {
        if (connection.InTransaction())
            connection.Rollback();
        // Dropping the cached deletion brings the row back in the query, in line with the
        // rolled-back database; the error then goes on to the caller.
        Cancela();
        throw;
    }
    // Reached only after success, since the cached changes must survive until the database has
    // accepted them.
    MainTable->CommitUpdates();
}

// Needs MainTable set by one of the operations. Post moves the edited row into the cache,
// ApplyUpdates sends it to the database, and the transaction follows the same pattern as in
// ExcluiRegistro.
void TF_DetailGrid5::Grava()
{
    db::Connection &connection = MainTable->connection();
    if (!connection.InTransaction())
        connection.StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(0);
        if (connection.InTransaction())
            connection.Commit();
    } catch (...) {
        if (connection.InTransaction())
            connection.Rollback();
        // Puts the record back into edit state after a failed save, so the user can correct it and
        // save again; rethrowing keeps the callers from inserting or closing.
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Cancela()
{
    // Discards the cached changes as a whole, whereas the Cancel call after ShowModal drops only
    // the row being edited.
    MainTable->CancelUpdates();
}

// Finishes the field being typed in before a save that came from a shortcut or a tool button,
// which need not move the focus. Leaving the control lets it write its text, and then its exit
// handler runs as a direct call, so an exception from the handler reaches the caller and stops the
// save.
void TF_DetailGrid5::ExecutaOnExit()
{
    // Guarded pointers, because the exit handler may destroy the control before the focus goes
    // back to it.
    QPointer<QWidget> focused = ActiveControl();
    QPointer<ui::TDBEdit> edit = qobject_cast<ui::TDBEdit *>(focused.data());
    ui::TNotifyEvent handler;
    if (edit) {
        handler = edit->OnExit;
        // Detached so that the focus change below does not run the handler a first time.
        edit->OnExit = nullptr;
    }
    // Puts the handler and the focus back on every way out, including an exception from the
    // handler.
    struct Reattach {
        TF_DetailGrid5 *f;
        QPointer<QWidget> &focused;
        QPointer<ui::TDBEdit> &edit;
        ui::TNotifyEvent &handler;
        ~Reattach()
        {
            if (edit)
                edit->OnExit = handler;
            // Going back from the form itself leaves no control, so no check
            // can refuse it; a destructor lets nothing out all the same.
            if (focused && focused->isVisible() && focused->isEnabled() && focused->focusPolicy() != Qt::NoFocus) {
                try {
                    f->setActiveControl(focused);
                } catch (const Abort &) {
                }
            }
        }
    } reattach{this, focused, edit, handler};
    setActiveControl(nullptr);
    if (handler)
        handler(edit);
}

void TF_DetailGrid5::CliqueTitulo(ui::TColumn *Column)
{
    sortByTitle(Column, SortRewrite::Consult);
}

// An empty default that FormCreate installs as the commit hook; the argument tells a save (0) from
// a deletion (1).
void TF_DetailGrid5::OnCommitPadrao(int) {}

// --- handlers ---------------------------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick(QObject *Sender)
{
    // The order matters: a failed field check stops the save, and a failed save stops the insert,
    // so the user stays on the record that needs correcting.
    ExecutaOnExit();
    Grava();
    Novo();
    // Treats the new record like a fresh opening; with the standard handler the cursor returns to
    // the first field.
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(QObject *)
{
    ExecutaOnExit();
    // If this throws, Close is not reached and the window stays open with the record in edit
    // state.
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject *)
{
    // Unsaved changes are handled in FormClose, so leaving by this button asks the same question
    // as closing the window.
    Close();
}

// The menu entries press the buttons instead of calling the methods, so a handler that a
// descendant puts on a button serves the menu too.
void TF_DetailGrid5::Novo1Click(QObject *) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(QObject *) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(QObject *) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(QObject *)
{
    OnCommit = [this](int operacao) { OnCommitPadrao(operacao); };
    // Whatever control is active at creation becomes the one FormShow returns to; it may be null.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject *)
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        setActiveControl(FirstTabField);
}

void TF_DetailGrid5::FormActivate(QObject *)
{
    if (SaveObjectsNow)
        enterReadOnly();
}

void TF_DetailGrid5::FormClose(QObject *, ui::TCloseAction &Action)
{
    // Without a query, or with updates barred, there is nothing the user could save, so the window
    // closes without asking.
    if (!MainTable || NO_Update)
        return;
    // Text still in the focused field has to reach the record first, or the test below would miss
    // it.
    if (editing(*MainTable))
        ExecutaOnExit();
    // When no question is asked, a row still being edited is cancelled by the insert or edit
    // operation after ShowModal returns.
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    // Yes saves, No discards the cached changes, and any other answer keeps the window open
    // through caNone.
    const int answer = ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_1"), ui::mtConfirmation,
                                      ui::mbYes | ui::mbNo | ui::mbCancel);
    if (answer == ui::mrYes)
        Grava();
    else if (answer == ui::mrNo)
        Cancela();
    else
        Action = ui::caNone;
}

// Depends on KeyPreview, set in the constructor, which lets the form see keys while one of its
// controls has the focus.
void TF_DetailGrid5::FormKeyPress(QObject *, QChar &Key)
{
    ui::applyEnterRule(*this, Key, true);
}

} // namespace vexor::frame
