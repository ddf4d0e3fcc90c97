// The detail screen base on a cached-update table of the host database:
// rights, the read-only mode and its restore, saving inside the host's
// transaction, the close question, deleting, the exit handler before a save.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/screens/TF_DetailGrid5.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include "platform/ui/StdControls.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QTest>

#include <optional>

namespace vexor::frame {
namespace {

using moduletest::ModuleFixture;

// A grid of a class of its own: the read-only mode leaves it alone.
class TMyDBGrid : public ui::TDBGrid {
public:
    // Registers the class name together with that of its parent, so code that goes by the
    // registered name sees TMyDBGrid and not TDBGrid. The C++ type alone would make this grid pass
    // for an ordinary one.
    explicit TMyDBGrid(QWidget *parent) : ui::TDBGrid(parent) { ui::declareOriginalClass(this, "TMyDBGrid", "TDBGrid"); }
};

// A detail screen with one control for each case the base treats in its own way: bound edits, a
// plain grid, a grid of another class, a grid without a table and an extra toolbar button. It also
// counts how often its show and exit handlers run.
class Detail : public TF_DetailGrid5 {
public:
    Detail()
    {
        // The source has no table yet. The controls can be bound to it now, and the fixture
        // attaches the query once the form exists.
        source = new db::DataSource(this);
        edNome = new ui::TDBEdit(this);
        edNome->setObjectName(QStringLiteral("edNome"));
        edNome->setDataSource(source);
        edNome->setDataField(QStringLiteral("NOME"));
        edOutro = new ui::TDBEdit(this);
        edOutro->setDataSource(source);
        // Bound to the key, so a test can type a key that is free or one that is already taken.
        edOutro->setDataField(QStringLiteral("ID"));
        grid = new ui::TDBGrid(this);
        grid->setDataSource(source);
        myGrid = new TMyDBGrid(this);
        cxGrid = new ui::TcxGrid(this);
        // Its parent is the toolbar of the base. The read-only mode has to find such a button
        // there, as the base does not know it by name.
        extra = new ui::SpeedButton(ToolBar1);
        extra->setObjectName(QStringLiteral("B_Extra"));
        for (QWidget *w : std::initializer_list<QWidget *>{edNome, edOutro, grid, myGrid, cxGrid})
            clientLayout()->addWidget(w);
        // The focus starts in the field with the exit handler, so a save made from there has to
        // run that handler first.
        setActiveControl(edNome);
        // Counts every run, refused ones included, and throws on demand to play the part of a
        // field that rejects its value.
        edNome->OnExit = [this](QObject *) {
            ++exits;
            if (refuseExit)
                throw db::Error(QStringLiteral("Nome recusado"));
        };
        // Takes the place of the handler the base uses, so it calls FormShow itself. Without that
        // call the form would miss the base's own work on showing.
        OnShow = [this](QObject *s) {
            ++shows;
            FormShow(s);
        };
    }
    db::DataSource *source;
    ui::TDBEdit *edNome, *edOutro;
    ui::TDBGrid *grid;
    TMyDBGrid *myGrid;
    ui::TcxGrid *cxGrid;
    ui::SpeedButton *extra;
    int exits = 0, shows = 0;
    // Off by default, so the field can be left freely until a test asks for a refusal.
    bool refuseExit = false;
};

// The query lives outside the form, as it would in a real caller, and is handed to each call such
// as NovoRegistro. The tests compare three views of one row: the controls, the query's cache and,
// through rows(), the database.
class DetailScreen : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host->exec(QStringLiteral("CREATE TABLE VEXOR.TESTE_DETALHE (ID NUMBER(8) NOT NULL PRIMARY KEY, NOME VARCHAR2(40))"));
        host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (1, 'UM')"));
        host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (2, 'DOIS')"));
        host->exec(QStringLiteral("INSERT INTO VEXOR.USUARIO_DIREITO (USUARIO) VALUES ('DEMO')"));
        query = new db::Query;
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->SQL.Add(QStringLiteral("SELECT ID, NOME FROM VEXOR.TESTE_DETALHE ORDER BY ID"));
        // With cached updates a post only changes the copy in memory. The row reaches the database
        // when the updates are applied, through the three statements below, so a save can fail at
        // either of two steps.
        query->setCachedUpdates(true);
        update = new db::UpdateSQL;
        update->InsertSQL.Add(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (:ID, :NOME)"));
        // Only NOME is written, so a new ID typed into an existing row would not be stored. The
        // tests type keys only into new rows.
        update->ModifySQL.Add(QStringLiteral("UPDATE VEXOR.TESTE_DETALHE SET NOME = :NOME WHERE ID = :OLD_ID"));
        update->DeleteSQL.Add(QStringLiteral("DELETE FROM VEXOR.TESTE_DETALHE WHERE ID = :OLD_ID"));
        // Without the update object the query would have no statements for applying its changes.
        query->setUpdateObject(update);
        query->Open();
        f = ui::Create<Detail>();
        // The query is already open, so the controls show the first row from here on.
        f->source->setDataSet(query);
        saved = std::exchange(ui::Application::instance().OnException, [this](QObject *, const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        });
    }
    void TearDown() override
    {
        // The order counts: the form uses the query, and the query refers to the update object, so
        // each is freed before what it depends on. The database goes last.
        ui::Application::instance().OnException = saved;
        ui::Free(f);
        delete query;
        delete update;
        ModuleFixture::TearDown();
    }

    // The text goes into the statement unquoted, which lets a test write a real NULL. What the
    // form already read is not changed by this.
    void rights(const char *insert, const char *upd, const char *del)
    {
        host->exec(QStringLiteral("UPDATE VEXOR.USUARIO_DIREITO SET NO_INSERT = %1, NO_UPDATE = %2, NO_DELETE = %3")
                       .arg(QLatin1String(insert), QLatin1String(upd), QLatin1String(del)));
    }
    // Read from the database and not from the query, so a change that is only cached does not
    // appear. A row is written as "1|UM".
    QStringList rows() const { return host->rows(QStringLiteral("SELECT ID, NOME FROM VEXOR.TESTE_DETALHE ORDER BY ID")); }
    // The ASSERT here leaves only this helper and not the test that called it. Typing and focus
    // changes need the active window.
    void activate()
    {
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // A click as the mouse gives it: through the application's guard.
    static void click(ui::SpeedButton *b)
    {
        // Sends what the handler throws to errors, so a test can go on and look at the state after
        // a refused click.
        ui::Application::instance().Guard(b, [b] { b->Click(); });
    }
    static void click(ui::MenuItem *m)
    {
        ui::Application::instance().Guard(m, [m] { m->Click(); });
    }
    // Types key by key, so the change takes the same way as a user's. Selecting everything first
    // makes the text replace the old value. Moving the focus here also runs the exit handler of
    // the field that had it.
    void type(ui::TDBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    db::Query *query = nullptr;
    db::UpdateSQL *update = nullptr;
    Detail *f = nullptr;
    QStringList errors;
    std::function<void(QObject *, const std::exception &)> saved;
};

TEST_F(DetailScreen, RightsDenyOnlyOnOne)
{
    ui::ScriptedDialogs dialogs;
    // Only 1 denies. The values 2 and NULL are there to show that this is neither a test for
    // non-zero nor one for a missing value.
    struct Case {
        const char *value;
        bool denied;
    } cases[] = {{"1", true}, {"0", false}, {"NULL", false}, {"2", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        rights(c.value, c.value, c.value);
        // The answer must be queued first, because NovoRegistro does not return until its form has
        // closed.
        dialogs.answer(ui::mrCancel);
        f->NovoRegistro(*query);
        EXPECT_EQ(f->NO_Insert, c.denied);
        EXPECT_EQ(f->NO_Update, c.denied);
        EXPECT_EQ(f->NO_Delete, c.denied);
        EXPECT_EQ(query->State(), db::dsBrowse); // the insert is cancelled after the close
    }
    // AlteraRegistro reads them afresh; ConsultaRegistro does not.
    rights("0", "1", "0");
    dialogs.answer(ui::mrCancel);
    f->AlteraRegistro(*query);
    EXPECT_TRUE(f->NO_Update);
    // All rights are given back, yet NO_Update stays true after ConsultaRegistro, since that call
    // keeps what the last AlteraRegistro read.
    rights("0", "0", "0");
    dialogs.answer(ui::mrCancel);
    f->ConsultaRegistro(*query);
    EXPECT_TRUE(f->NO_Update);

    // A failing rights query reaches the caller before anything shows.
    query->Close();
    host->exec(QStringLiteral("DROP TABLE VEXOR.USUARIO_DIREITO"));
    // Counted before the call, so an unchanged number proves that the form never appeared.
    const auto modals = dialogs.callsOf(ui::DialogCall::Modal).size();
    // No guard here: the error must come out of the call itself, so that the caller learns of it.
    EXPECT_THROW(f->NovoRegistro(*query), db::Error);
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), modals);
}

TEST_F(DetailScreen, ReadOnlyRoundTripRestoresTheStatesBeforeTheFirstUse)
{
    ui::ScriptedDialogs dialogs;
    f->Exclui1->setEnabled(false);    // a state of the descendant's own, kept through it all
    f->grid->ReadOnly = false;
    rights("0", "1", "0");
    query->First();
    // Twice on purpose. If the second read-only use stored the states it found, it would store the
    // disabled ones, and the later restore would bring back a locked screen.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        dialogs.answerModal([&](ui::Form &) {
            activate();
            // Buttons and menu items share only QObject as a base here, so their state is read by
            // property name.
            for (QObject *o : {static_cast<QObject *>(f->B_Novo), static_cast<QObject *>(f->B_Grava),
                               static_cast<QObject *>(f->extra), static_cast<QObject *>(f->Novo1),
                               static_cast<QObject *>(f->Grava1), static_cast<QObject *>(f->Adiciona1),
                               static_cast<QObject *>(f->Modifica1)})
                EXPECT_FALSE(o->property("enabled").toBool()) << o->objectName().toStdString();
            // The two ways out have to work even when everything else is off.
            EXPECT_TRUE(f->B_Sair->isEnabled());
            EXPECT_TRUE(f->Sair1->isEnabled());
            EXPECT_TRUE(f->grid->ReadOnly);
            EXPECT_FALSE(f->myGrid->ReadOnly);
            // The edits themselves are not locked. The user can type, and the text is thrown away
            // when the form closes.
            EXPECT_FALSE(f->edNome->isReadOnly());
            EXPECT_FALSE(f->OnShow);
            type(f->edNome, QStringLiteral("MUDADO"));
            click(f->Sair1);
        });
        f->AlteraRegistro(*query);
        EXPECT_TRUE(dialogs.messages().empty()); // closing asks nothing
        EXPECT_EQ(query->State(), db::dsBrowse);
        // The typed MUDADO is gone from the query as well, not only kept out of the database.
        EXPECT_EQ(query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("UM"));
    }
    EXPECT_FALSE(f->OnShow); // parked until the next use
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS"}));

    // With the update right back, the next call to NovoRegistro has to undo the read-only mode.
    rights("0", "0", "0");
    const int shows = f->shows;
    dialogs.answerModal([&](ui::Form &) {
        EXPECT_TRUE(f->B_Novo->isEnabled());
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_TRUE(f->extra->isEnabled());
        EXPECT_TRUE(f->Novo1->isEnabled());
        EXPECT_TRUE(f->Adiciona1->isEnabled());
        // Disabled before the first read-only use, so it must come back disabled. A restore that
        // simply enabled everything would fail here.
        EXPECT_FALSE(f->Exclui1->isEnabled());
        EXPECT_FALSE(f->grid->ReadOnly);
        f->setModalResult(ui::mrCancel);
    });
    f->NovoRegistro(*query);
    // The show handler was detached during the read-only uses; this one extra run proves that it
    // is attached again.
    EXPECT_EQ(f->shows, shows + 1);
    // The stored states are used up by the restore, so a later read-only use can start from fresh
    // ones.
    EXPECT_EQ(f->savedObjectsCount(), 0);
}

TEST_F(DetailScreen, AlteraRegistroOnlyReattachesTheShowHandler)
{
    ui::ScriptedDialogs dialogs;
    // A first use without the right puts the form into read-only mode; the second, below, has the
    // right again.
    rights("0", "1", "0");
    dialogs.answer(ui::mrCancel);
    f->AlteraRegistro(*query);
    rights("0", "0", "0");
    const int shows = f->shows;
    // This is where AlteraRegistro differs from NovoRegistro, which also gives the buttons back.
    dialogs.answerModal([&](ui::Form &) {
        EXPECT_FALSE(f->B_Grava->isEnabled()); // still as the read-only use left it
        f->setModalResult(ui::mrCancel);
    });
    f->AlteraRegistro(*query);
    EXPECT_EQ(f->shows, shows + 1);
    EXPECT_TRUE(f->OnShow);
}

TEST_F(DetailScreen, SaveInsideTheHostsTransaction)
{
    ui::ScriptedDialogs dialogs;
    db::Connection &connection = host->connection();
    std::vector<int> commits;
    // Records the number passed on each commit. In these tests a save passes 0 and a delete passes
    // 1.
    f->OnCommit = [&](int op) { commits.push_back(op); };

    // Refused at post (a required field empty): rolled back, still inserting, error shown, screen open.
    query->FieldByName(QStringLiteral("ID"))->Required = true;
    connection.StartTransaction();
    // Row 9 is written by the host but not yet committed, so it shows what a failed save does to
    // work already done in the same transaction.
    host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (9, 'DO HOST')"));
    dialogs.answerModal([&](ui::Form &) {
        activate();
        type(f->edNome, QStringLiteral("NOVO"));
        click(f->B_Grava);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Field 'ID' must have a value")});
        EXPECT_FALSE(connection.InTransaction());
        // Still inserting, so the user can complete the row and save again.
        EXPECT_EQ(query->State(), db::dsInsert);
        EXPECT_TRUE(f->isVisible());
        // The row has a typed name, so leaving raises the question that the next queued answer is
        // for.
        click(f->B_Sair);
    });
    dialogs.answer(ui::mrNo);
    f->NovoRegistro(*query);
    // Row 9 is missing too: the refused save rolled back the whole transaction, the host's own
    // insert included.
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS"}));
    errors.clear();

    // Refused at apply (a key taken): rolled back, editing the user's values, applied again next time.
    connection.StartTransaction();
    host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (9, 'DO HOST')"));
    dialogs.answerModal([&](ui::Form &) {
        activate();
        // Key 2 belongs to 'DOIS'. The post succeeds in the cache and the database refuses the row
        // when it is applied.
        type(f->edOutro, QStringLiteral("2"));
        type(f->edNome, QStringLiteral("NOVO"));
        click(f->Grava1);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_FALSE(connection.InTransaction());
        // Editing and no longer inserting, because the row had already been posted to the cache
        // when the database refused it. The update is still pending, so the next save sends it
        // again.
        EXPECT_EQ(query->State(), db::dsEdit);
        EXPECT_EQ(query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("NOVO"));
        EXPECT_TRUE(query->UpdatesPending());
        EXPECT_TRUE(f->isVisible());
        // The host opens a transaction again; the next save commits it with the row.
        connection.StartTransaction();
        // Row 8 is the counterpart of row 9: this time the save succeeds, and its commit keeps the
        // host's row as well.
        host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (8, 'DO HOST')"));
        type(f->edOutro, QStringLiteral("3"));
        click(f->Grava1);
    });
    f->NovoRegistro(*query);
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_FALSE(query->UpdatesPending());
    // Row 3 is the corrected row and 8 the host's second insert. Row 9 was lost with the first
    // attempt.
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS", "3|NOVO", "8|DO HOST"}));
    // One entry for three attempts: the handler is called for a commit that succeeded and not for
    // a refused save.
    EXPECT_EQ(commits, std::vector<int>({0}));
}

TEST_F(DetailScreen, NovoSavesInsertsAndRunsTheShowHandler)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answerModal([&](ui::Form &) {
        activate();
        type(f->edOutro, QStringLiteral("5"));
        type(f->edNome, QStringLiteral("CINCO"));
        // Taken inside the form, since opening it has already run the handler once.
        const int shows = f->shows;
        // Saves the row just typed and then starts another without closing the form.
        click(f->B_Novo);
        EXPECT_EQ(f->shows, shows + 1);
        EXPECT_EQ(query->State(), db::dsInsert);
        click(f->B_Sair); // nothing typed in the new row: no question
    });
    f->NovoRegistro(*query);
    EXPECT_TRUE(dialogs.messages().empty());
    // Row 5 is stored and the second, untouched row leaves nothing behind.
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS", "5|CINCO"}));
    EXPECT_EQ(query->State(), db::dsBrowse);
}

TEST_F(DetailScreen, CloseQuestion)
{
    ui::ScriptedDialogs dialogs;
    // Cancel keeps the screen open with the change; closing the question is Cancel too.
    dialogs.answerModal([&](ui::Form &) {
        activate();
        type(f->edNome, QStringLiteral("ALTERADO"));
        click(f->B_Sair);
    });
    dialogs.answer(ui::mrCancel);
    dialogs.answerModal([&](ui::Form &) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ALTERADO"));
        click(f->B_Sair); // unscripted question: as its window's close box
    });
    dialogs.answerModal([&](ui::Form &) {
        EXPECT_TRUE(f->isVisible());
        click(f->B_Sair);
    });
    dialogs.answer(ui::mrNo);
    query->First();
    f->AlteraRegistro(*query);
    // One question for each click on B_Sair, the unanswered one included. This check is fatal,
    // because the lines below look into the list.
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages().at(0).text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(dialogs.messages().at(0).buttons, ui::mbYes | ui::mbNo | ui::mbCancel);
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS"}));
    // No discards the change in the cache as well, so a later save cannot send it after all.
    EXPECT_FALSE(query->UpdatesPending());

    // Yes saves.
    dialogs.clear();
    dialogs.answerModal([&](ui::Form &) {
        activate();
        type(f->edNome, QStringLiteral("SALVO"));
        click(f->B_Sair);
    });
    // The same click as before, but Yes runs the normal save and closes the form.
    dialogs.answer(ui::mrYes);
    f->AlteraRegistro(*query);
    EXPECT_EQ(rows(), QStringList({"1|SALVO", "2|DOIS"}));

    // An unchanged row asks nothing; a user without the update right is asked nothing.
    dialogs.clear();
    // Nothing was typed, so the form closes without an answer being queued.
    dialogs.answerModal([&](ui::Form &) { click(f->B_Sair); });
    f->AlteraRegistro(*query);
    rights("0", "1", "0");
    dialogs.answerModal([&](ui::Form &) {
        activate();
        // Key 7 is typed into a new row. Without the update right it is dropped without a
        // question, and no row 7 appears below.
        type(f->edOutro, QStringLiteral("7"));
        click(f->B_Sair);
    });
    f->NovoRegistro(*query);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_EQ(rows(), QStringList({"1|SALVO", "2|DOIS"}));
}

TEST_F(DetailScreen, DeleteAsksOrTakesTheAnswer)
{
    ui::ScriptedDialogs dialogs;
    std::vector<int> commits;
    f->OnCommit = [&](int op) { commits.push_back(op); };
    query->First();
    // The call asks, so the answer No counts and the mrYes passed as its last argument is ignored.
    dialogs.answer(ui::mrNo);
    f->ExcluiRegistro(*query, true, ui::mrYes);
    EXPECT_EQ(dialogs.messages().at(0).text, QStringLiteral("Deseja excluir registro?"));
    // With false nothing is asked and the last argument is taken as the answer.
    f->ExcluiRegistro(*query, false, ui::mrNo);
    EXPECT_EQ(rows().size(), 2);
    rights("1", "1", "1"); // not consulted
    // All three rights are denied at this point, yet the row goes: a caller has to check the right
    // to delete before calling this.
    f->ExcluiRegistro(*query, false, ui::mrYes);
    EXPECT_EQ(rows(), QStringList({"2|DOIS"}));
    dialogs.answer(ui::mrYes);
    // Row 2 has become the current row after the first delete. The 0 shows again that the last
    // argument has no effect when the user is asked.
    f->ExcluiRegistro(*query, true, 0);
    EXPECT_TRUE(rows().isEmpty());
    // Four calls but two entries, as the two refused ones commit nothing.
    EXPECT_EQ(commits, std::vector<int>({1, 1}));
    EXPECT_TRUE(dialogs.callsOf(ui::DialogCall::Modal).empty());
}

TEST_F(DetailScreen, AFailedDeleteBringsTheRowBack)
{
    update->DeleteSQL.Clear();
    // The table named here does not exist. The row is therefore first removed from the cache, and
    // the failure comes when the delete is applied.
    update->DeleteSQL.Add(QStringLiteral("DELETE FROM VEXOR.NAO_EXISTE WHERE ID = :OLD_ID"));
    host->connection().StartTransaction();
    host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_DETALHE (ID, NOME) VALUES (9, 'DO HOST')"));
    query->First();
    // The error is passed on to the caller, after the transaction has been rolled back and the
    // cache restored.
    EXPECT_THROW(f->ExcluiRegistro(*query, false, ui::mrYes), db::Error);
    EXPECT_FALSE(host->connection().InTransaction());
    EXPECT_EQ(query->RecordCount(), 2);
    // The right row has to be back, not just the right number of rows.
    EXPECT_TRUE(query->Locate(QStringLiteral("ID"), 1));
    // A delete left pending would be sent again with the next save.
    EXPECT_FALSE(query->UpdatesPending());
    // Row 9 shares the fate of the failed delete, since both were in the host's transaction.
    EXPECT_EQ(rows(), QStringList({"1|UM", "2|DOIS"}));
}

TEST_F(DetailScreen, AFailingExitHandlerStopsTheSaveAndKeepsTheFocus)
{
    ui::ScriptedDialogs dialogs;
    query->First();
    dialogs.answerModal([&](ui::Form &) {
        activate();
        // The focus stays in edNome, so the save below starts from the field whose exit handler
        // will refuse.
        type(f->edNome, QStringLiteral("RECUSADO"));
        f->refuseExit = true;
        // Reset just before the click, so that only the run caused by the save is counted.
        f->exits = 0;
        click(f->Grava1);
        EXPECT_EQ(f->exits, 1);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Nome recusado")});
        // The handler has to be still attached after a refusal, or the next save would go through
        // unchecked.
        EXPECT_TRUE(f->edNome->OnExit);
        EXPECT_EQ(f->ActiveControl(), f->edNome);
        EXPECT_TRUE(f->isVisible());
        // The typed text is kept in the row, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("RECUSADO"));
        // The refusal is lifted and the same text saved again, this time with the toolbar button
        // in place of the menu item.
        f->refuseExit = false;
        f->exits = 0;
        click(f->B_Grava);
        EXPECT_EQ(f->exits, 1); // exactly once, also on the good path
    });
    f->AlteraRegistro(*query);
    EXPECT_EQ(rows(), QStringList({"1|RECUSADO", "2|DOIS"}));
}

TEST_F(DetailScreen, ConsultaRegistroGivesEachControlItsStateBack)
{
    ui::ScriptedDialogs dialogs;
    // Disabled in advance, so a restore that enabled everything would be noticed.
    f->Novo1->setEnabled(false);
    query->First();
    dialogs.answerModal([&](ui::Form &) {
        // Nothing is denied here: the buttons are off because the record is only being viewed.
        EXPECT_FALSE(f->B_Novo->isEnabled());
        EXPECT_FALSE(f->B_Grava->isEnabled());
        EXPECT_FALSE(f->Grava1->isEnabled());
        click(f->B_Sair);
    });
    f->ConsultaRegistro(*query);
    // The states are back as soon as the call returns, unlike after a read-only AlteraRegistro,
    // which leaves them for a later call to restore.
    EXPECT_TRUE(f->B_Novo->isEnabled());
    EXPECT_TRUE(f->B_Grava->isEnabled());
    EXPECT_TRUE(f->Grava1->isEnabled());
    EXPECT_FALSE(f->Novo1->isEnabled());
    EXPECT_EQ(query->State(), db::dsBrowse);
}

TEST_F(DetailScreen, TitleClickSortsTheGridsQueryAscending)
{
    f->grid->OnTitleClick = [this](ui::TColumn *c) { f->CliqueTitulo(c); };
    ASSERT_TRUE(f->grid->clickTitle(QStringLiteral("NOME")));
    const QString base = QStringLiteral("SELECT ID, NOME FROM VEXOR.TESTE_DETALHE ORDER BY ID");
    // The sort looks for the marker lines and does not see an ORDER BY inside the statement, so it
    // appends its own and the text then has two.
    EXPECT_EQ(query->SQL.items(), QStringList({base, QStringLiteral("/* Clausula WHERE */"),
                                               QStringLiteral("/* Clausula ORDER BY */"),
                                               QStringLiteral("ORDER BY \"NOME\"")}));
    // The statement's own ORDER BY and the appended one: the database refuses it,
    // the query stays closed and the cursor is back.
    EXPECT_FALSE(query->Active());
    // The click is made without the guard, and still the error arrives here and not as an
    // exception: the sort reports it itself.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(ui::hourGlassShown());

    // Without a sort of its own the statement can take the appended one.
    query->SQL.setItems({QStringLiteral("SELECT ID, NOME FROM VEXOR.TESTE_DETALHE")});
    query->Open();
    f->grid->clickTitle(QStringLiteral("NOME"));
    f->grid->clickTitle(QStringLiteral("NOME")); // no toggle: the same statement
    // The statement, two markers and one sort line: the second click replaced its predecessor's
    // line and did not add a fifth.
    EXPECT_EQ(query->SQL.Count(), 4);
    // 'DOIS' comes before 'UM', so the order is still ascending after two clicks.
    EXPECT_EQ(query->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DOIS"));
}

TEST_F(DetailScreen, TranslatedTexts)
{
    // The form already exists, so this also shows that a change of language reaches a form that is
    // open or waiting.
    frame::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    EXPECT_EQ(f->B_Sair->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(f->Adiciona1->text(), QStringLiteral("&Añade"));
    EXPECT_EQ(f->B_Grava->text(), QStringLiteral("&Grava"));
    EXPECT_EQ(ui::DialogTexts().Yes, QStringLiteral("&Yes"));
    ui::ScriptedDialogs dialogs;
    // No keeps the row; only the wording of the question matters here.
    dialogs.answer(ui::mrNo);
    f->ExcluiRegistro(*query, true, 0);
    EXPECT_EQ(dialogs.messages().at(0).text, QStringLiteral("Desea borrar el registro?"));
    // Other tests in this group compare texts of language 1, such as "Deseja excluir registro?".
    frame::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

} // namespace
} // namespace vexor::frame
