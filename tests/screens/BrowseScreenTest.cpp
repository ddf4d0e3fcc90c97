// The browse screen base over a host table: buttons by rights and rows, the
// kept filter criteria, both title-click sorts, the listing's title.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_EntryGrid5.h"
#include "frame/screens/TF_FiltroGlobal2.h"
#include "frame/screens/TF_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace vexor::frame {
namespace {

using moduletest::ModuleFixture;

// Kept as one entry of the statement list, apart from the markers, so the tests can compare the
// list entry by entry and find a condition at a fixed index.
const QString kBase = QStringLiteral("SELECT ID, NOME FROM VEXOR.TESTE_LISTA");

// The smallest usable descendant of the browse base. The base owns the table, its data source and
// its update statements, and this class gives them a statement and a grid, which is what a screen
// has to supply before it is shown.
class Browse : public TF_EntryGrid5 {
public:
    Browse()
    {
        // The caption is more than decoration: the listing builds its title from it, as in
        // "Listagem Lista".
        setObjectName(QStringLiteral("F_Lista"));
        setCaption(QStringLiteral("Lista"));
        // Both markers are in place from the start. An applied filter then puts "WHERE " at index
        // 2 and its first condition at index 3, ahead of the ORDER BY marker.
        MainTable->SQL.setItems({kBase, kWhereMarker, kOrderByMarker});
        // Posting a new row and deleting one need these statements. :OLD_ID stands for the key as
        // it was read, so a delete finds its row by the stored value. No test here posts a change
        // to an existing row, so there is no statement for that.
        UPD_MainTable->InsertSQL.Add(QStringLiteral("INSERT INTO VEXOR.TESTE_LISTA (ID, NOME) VALUES (:ID, :NOME)"));
        UPD_MainTable->DeleteSQL.Add(QStringLiteral("DELETE FROM VEXOR.TESTE_LISTA WHERE ID = :OLD_ID"));
        DBGrid1 = new ui::TDBGrid(this);
        DBGrid1->setDataSource(DS_MainTable);
        // The grid only reports the click; the sort itself is done by the base.
        DBGrid1->OnTitleClick = [this](ui::TColumn *c) { CliqueTitulo(c); };
        clientLayout()->addWidget(DBGrid1);
        // The base takes the columns of the listing from this grid. When it is null, printing does
        // nothing.
        Grid = DBGrid1;
    }
    ui::TDBGrid *DBGrid1;
};

// Every test works on one screen object, created but not yet shown, so it can still change rights,
// statement or visibility before Show() reads the rights and opens the table. Exceptions caught by
// the application's guard end up in errors, where a test can count them.
class BrowseScreen : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host->exec(QStringLiteral("CREATE TABLE VEXOR.TESTE_LISTA (ID NUMBER(8) NOT NULL PRIMARY KEY, NOME VARCHAR2(40))"));
        // The two rows sort in opposite ways by ID and by NOME: 1 is 'B' and 2 is 'A'. The first
        // row's ID therefore tells which order is in force.
        host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_LISTA (ID, NOME) VALUES (1, 'B')"));
        host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_LISTA (ID, NOME) VALUES (2, 'A')"));
        // The three right columns are left unset, which counts as allowed.
        host->exec(QStringLiteral("INSERT INTO VEXOR.USUARIO_DIREITO (USUARIO) VALUES ('DEMO')"));
        // The handler captures the fixture, so the earlier one is kept and has to be put back
        // before the fixture is gone.
        saved = std::exchange(ui::Application::instance().OnException, [this](QObject *, const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        });
        f = ui::Create<Browse>();
    }
    void TearDown() override
    {
        // The form goes first, while the database its table uses is still there and errors can
        // still be collected.
        ui::Free(f);
        ui::Application::instance().OnException = saved;
        ModuleFixture::TearDown();
    }
    // The values are pasted into the statement as text, so "NULL" arrives as a real SQL NULL and
    // not as a string. There is no WHERE: every rights row is changed. A screen already shown has
    // to be shown again to see it.
    void rights(const char *insert, const char *upd, const char *del)
    {
        host->exec(QStringLiteral("UPDATE VEXOR.USUARIO_DIREITO SET NO_INSERT = %1, NO_UPDATE = %2, NO_DELETE = %3")
                       .arg(QLatin1String(insert), QLatin1String(upd), QLatin1String(del)));
    }
    // "Novo Altera Exclui Print" as 1/0, buttons then menu items.
    QString states() const
    {
        // For example "1101 1101" means that only deleting is off, both as a button and as a menu
        // item. Having both halves in one string catches a button and its menu item that no longer
        // agree.
        QString s;
        for (QWidget *b : {f->B_Novo, f->B_Altera, f->B_Exclui, f->B_Print})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        s += QLatin1Char(' ');
        for (QAction *m : {f->Novo1, f->Altera1, f->Exclui1, f->Imprime1})
            s += m->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // One use of the filter: criteria typed as the dialog opens, then OK or Cancel.
    struct Use {
        QStringList offered; // "CONECTOR|CAMPO|OPERADOR|VALOR1" of the criteria the dialog opened with
        bool ok = false;
    };
    // Queues what to do in the dialog and only then clicks B_Filtro. The click returns after the
    // dialog has closed, so the result is complete when it is handed back and the captured
    // references are still valid. Had the dialog not opened, offered would simply be empty.
    Use filter(ui::ScriptedDialogs &dialogs, const QString &campo, const QString &valor, bool okay = true)
    {
        Use use;
        dialogs.answerModal([&](ui::Form &form) {
            // The cast is unchecked: the next modal form must be the filter dialog.
            auto &d = static_cast<TF_FiltroGlobal2 &>(form);
            auto *q = d.Q_Criterio;
            // The criteria are read before anything is typed, since the edit below overwrites the
            // first of them.
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList cells;
                // The first four columns are enough here, because IGUAL has no second value.
                // Trimming makes the comparison independent of padding.
                for (int i = 0; i < 4; ++i)
                    cells << q->Fields[i]->AsString().trimmed();
                use.offered << cells.join(QLatin1Char('|'));
            }
            q->First();
            // An existing first criterion is reused and not added to, so these tests never have
            // more than one. The connector is not set, and the E seen in later expectations is the
            // value it has by itself.
            if (q->IsEmpty())
                q->Append();
            else
                q->Edit();
            q->FieldByName(QStringLiteral("CAMPO"))->setAsString(campo);
            q->FieldByName(QStringLiteral("OPERADOR"))->setAsString(QStringLiteral("IGUAL"));
            q->FieldByName(QStringLiteral("VALOR1"))->setAsString(valor);
            (okay ? d.B_OK : d.B_Cancela)->Click();
        });
        // The guard stands in for the real event loop: an exception from the click goes to errors
        // and does not end the test.
        ui::Application::instance().Guard(f->B_Filtro, [&] { f->B_Filtro->Click(); });
        return use;
    }

    Browse *f = nullptr;
    QStringList errors;
    std::function<void(QObject *, const std::exception &)> saved;
};

TEST_F(BrowseScreen, ButtonsFollowRightsAndRows)
{
    // Only the value 1 denies; 0, 2 and NULL allow. Rows matter as well: with rights "0", "0", "1"
    // a filled table gives 1101, while an empty one gives 1000, as there is nothing to open,
    // delete or print. If inserting is denied too, nothing is left.
    struct Case {
        const char *insert, *upd, *del;
        bool empty;
        const char *expected;
    } cases[] = {
        {"NULL", "NULL", "NULL", false, "1111 1111"},
        {"1", "0", "0", false, "0111 0111"},
        {"0", "1", "0", false, "1111 1111"}, // without the update right the row still opens, read-only
        {"0", "0", "1", false, "1101 1101"},
        {"2", "2", "2", false, "1111 1111"},
        {"0", "0", "1", true, "1000 1000"},
        {"1", "0", "0", true, "0000 0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        rights(c.insert, c.upd, c.del);
        // The IDs are 1 and 2, so this condition leaves the table empty without deleting anything.
        if (c.empty)
            f->MainTable->SQL.setItems({kBase, kWhereMarker, QStringLiteral("WHERE ID > 100"), kOrderByMarker});
        // The rights were changed just before, and showing the form is what makes it read them.
        f->Show();
        EXPECT_EQ(states(), QLatin1String(c.expected));
        f->Close();
        // The table is closed and its statement put back, so the next Show() opens it afresh for
        // the next case.
        f->MainTable->Close();
        f->MainTable->SQL.setItems({kBase, kWhereMarker, kOrderByMarker});
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BrowseScreen, PostAndDeleteReevaluateAndHiddenButtonsKeepTheirState)
{
    f->MainTable->SQL.setItems({kBase, kWhereMarker, QStringLiteral("WHERE ID > 100"), kOrderByMarker});
    // Hidden before the first Show(), so the very first evaluation already has to leave it out.
    f->B_Print->setVisible(false);
    f->Show();
    EXPECT_EQ(states(), QStringLiteral("1001 1001")); // B_Print hidden: still enabled
    f->MainTable->Append();
    // 101 meets the condition ID > 100, so the new row belongs to the result the screen shows.
    f->MainTable->FieldByName(QStringLiteral("ID"))->setAsInteger(101);
    f->MainTable->Post();
    // Nothing is shown again between the post and this check: the screen has to notice by itself
    // that it now has a row.
    EXPECT_EQ(states(), QStringLiteral("1111 1111"));
    f->MainTable->Delete();
    // Deleting the only row brings back the state of the empty table, with printing untouched
    // because of the hidden button.
    EXPECT_EQ(states(), QStringLiteral("1001 1001"));
    f->Close();
}

TEST_F(BrowseScreen, ARefusedRightsQueryLeavesTheButtonsAsDesigned)
{
    // With the table gone the query for the rights fails, which is not the same as finding no
    // restriction.
    host->exec(QStringLiteral("DROP TABLE VEXOR.USUARIO_DIREITO"));
    ui::Application::instance().Guard(f, [this] { f->Show(); }); // as the caller that shows it
    // Fatal, since the checks below only mean something if the rights query really failed.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(states(), QStringLiteral("1111 1111"));
    // The rights are read before the data is opened, so a failure there leaves the table closed.
    EXPECT_FALSE(f->MainTable->Active());
    f->Close();
}

TEST_F(BrowseScreen, FilterCriteriaAreKeptOnlyWhenApplied)
{
    ui::ScriptedDialogs dialogs;
    f->Show();
    Use first = filter(dialogs, QStringLiteral("NOME"), QStringLiteral("A"));
    EXPECT_TRUE(first.offered.isEmpty());
    // Only row 2 has the name 'A'.
    EXPECT_EQ(f->MainTable->RecordCount(), 1);
    // Index 3 follows from the statement: 0 is the SELECT, 1 the WHERE marker, 2 the "WHERE " line
    // and 3 the first condition.
    EXPECT_EQ(f->MainTable->SQL.items().at(3), QStringLiteral("  \"NOME\" = 'A'"));

    // Cancelled, then failed: each time the dialog opens with the applied criterion.
    Use cancelled = filter(dialogs, QStringLiteral("NOME"), QStringLiteral("B"), false);
    EXPECT_EQ(cancelled.offered, QStringList{QStringLiteral("E|NOME|IGUAL|A")});
    // ID is a number, so 'x' makes the criterion fail after OK was pressed. The user gets a
    // message, and the failed text must not replace the criterion last applied.
    Use failed = filter(dialogs, QStringLiteral("ID"), QStringLiteral("x"));
    EXPECT_EQ(failed.offered, QStringList{QStringLiteral("E|NOME|IGUAL|A")});
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Erro no Critério de Seleção!"));
    Use again = filter(dialogs, QStringLiteral("NOME"), QStringLiteral("B"));
    EXPECT_EQ(again.offered, QStringList{QStringLiteral("E|NOME|IGUAL|A")});
    // Row 1 is the one named 'B', so the new criterion took the place of the old one and was not
    // added to it.
    EXPECT_EQ(f->MainTable->FieldByName(QStringLiteral("ID"))->AsInteger(), 1);

    // An empty match disables the row buttons; closing the screen forgets the criteria.
    filter(dialogs, QStringLiteral("NOME"), QStringLiteral("Z"));
    // Only adding is left, the same result as for a table that was empty when the screen was
    // shown.
    EXPECT_EQ(states(), QStringLiteral("1000 1000"));
    f->Close();
    f->MainTable->Close();
    f->Show();
    // Cancelled at once: this use is only there to see what the dialog offers.
    Use fresh = filter(dialogs, QStringLiteral("NOME"), QStringLiteral("A"), false);
    EXPECT_TRUE(fresh.offered.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    f->Close();
}

TEST_F(BrowseScreen, PlainGridSortAppendsTheWhereMarkerOnlyWhenMissing)
{
    // Starts without either marker, so the sort has to add both before it can append its own line.
    f->MainTable->SQL.setItems({kBase});
    f->Show();
    ASSERT_TRUE(f->DBGrid1->clickTitle(QStringLiteral("NOME")));
    EXPECT_EQ(f->MainTable->SQL.items(),
              QStringList({kBase, kWhereMarker, kOrderByMarker, QStringLiteral("ORDER BY \"NOME\"")}));
    // Row 2 is 'A' and comes first by name, so the query was reopened with the new order.
    EXPECT_EQ(f->MainTable->FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    f->Close();
    f->MainTable->Close();
    // Now only the WHERE marker is there. It must not be added a second time, so the result again
    // has four entries.
    f->MainTable->SQL.setItems({kBase, kWhereMarker});
    f->Show();
    f->DBGrid1->clickTitle(QStringLiteral("ID"));
    EXPECT_EQ(f->MainTable->SQL.items(),
              QStringList({kBase, kWhereMarker, kOrderByMarker, QStringLiteral("ORDER BY \"ID\"")}));
    // The wait cursor set for the reopening has to be gone again afterwards.
    EXPECT_FALSE(ui::hourGlassShown());
    f->Close();
}

TEST_F(BrowseScreen, GridViewSortTakesTheFocusedColumnAndTheOppositeDirection)
{
    auto *view = new ui::TcxGridDBTableView(f);
    // The handler recognises its view by this object name; a view with another name is ignored, as
    // the end of this test shows.
    view->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    view->DataController.setDataSource(f->DS_MainTable);
    auto *id = view->CreateColumn(QStringLiteral("cxColID"));
    id->DataBinding.FieldName = QStringLiteral("ID");
    auto *nome = view->CreateColumn(QStringLiteral("cxColNome"));
    nome->DataBinding.FieldName = QStringLiteral("NOME");
    // The handler gets both the view and the clicked column, but the sort follows the view's
    // focused column.
    view->OnColumnHeaderClick = [this](ui::TcxGridDBTableView *v, ui::TcxGridDBColumn *c) { f->CliqueTituloCxGrid(v, c); };
    f->clientLayout()->addWidget(view);
    f->Show();
    // Called after Show(), when the table is open, and before the focus is set on a column.
    view->LayoutChanged();
    view->setFocusedColumn(nome);
    view->clickHeader(id); // the focused column decides
    EXPECT_EQ(f->MainTable->SQL.items().mid(1),
              QStringList({kWhereMarker, kOrderByMarker, QStringLiteral("ORDER BY \"NOME\" ASC")}));
    // The reopen keeps the focused column: a second click on its title turns it round.
    EXPECT_EQ(view->FocusedColumn(), nome);
    // The first click on the focused column's own title still gives ASC, although the statement
    // already sorts that way. Only the next one gives DESC.
    view->clickHeader(nome);
    EXPECT_EQ(f->MainTable->SQL.items().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    view->clickHeader(nome);
    EXPECT_EQ(f->MainTable->SQL.items().last(), QStringLiteral("ORDER BY \"NOME\" DESC"));
    EXPECT_EQ(view->FocusedColumn(), nome);
    // By descending name 'B' comes first, and that is row 1.
    EXPECT_EQ(f->MainTable->FieldByName(QStringLiteral("ID"))->AsInteger(), 1);

    // A view the screen does not know by that name: nothing happens.
    ui::TcxGridDBTableView stranger;
    // This view has a data source, a column and a focus like the first one, so its name is the
    // only reason for it to be ignored.
    stranger.setObjectName(QStringLiteral("outra"));
    stranger.DataController.setDataSource(f->DS_MainTable);
    auto *c = stranger.CreateColumn();
    c->DataBinding.FieldName = QStringLiteral("ID");
    stranger.LayoutChanged();
    stranger.setFocusedColumn(c);
    const QStringList before = f->MainTable->SQL.items();
    f->CliqueTituloCxGrid(&stranger, c);
    // Null for both arguments must be harmless too and leave the statement alone.
    f->CliqueTituloCxGrid(nullptr, nullptr);
    EXPECT_EQ(f->MainTable->SQL.items(), before);
    EXPECT_FALSE(ui::hourGlassShown());
    f->Close();
}

TEST_F(BrowseScreen, ListingTitleInTheActiveLanguage)
{
    ui::ScriptedDialogs dialogs;
    f->Show();
    // Only the title of language 1 has a space between the word and the caption; the other two are
    // joined directly.
    struct Case {
        int language;
        const char *title;
    } cases[] = {{1, "Listagem Lista"}, {2, "ListadoLista"}, {3, "ReportLista"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
        QString title;
        QStringList columns;
        // The title has to be copied while the dialog is open, because F_Listagem5 is null again
        // once it has closed. The cancel ends the dialog without printing.
        dialogs.answerModal([&](ui::Form &form) {
            title = F_Listagem5->QRLabel1->Caption;
            columns = F_Listagem5->columnFields();
            form.setModalResult(ui::mrCancel);
        });
        ui::Application::instance().Guard(f->Imprime1, [&] { f->Imprime1->Click(); });
        EXPECT_EQ(title, QLatin1String(c.title));
        // The listing takes the columns from the grid, in the grid's order.
        EXPECT_EQ(columns, QStringList({"ID", "NOME"}));
        EXPECT_EQ(F_Listagem5, nullptr);
        EXPECT_EQ(f->Caption(), QStringLiteral("Lista")); // the caption row names the base form
    }
    // The loop ended with language 3, so these two texts are the ones of that language.
    EXPECT_EQ(f->B_Localiza->text(), QStringLiteral("&Find"));
    EXPECT_EQ(ui::DialogTexts().Yes, QStringLiteral("&Yes"));
    // The dialog texts follow the active language at once, without the form being shown again.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    EXPECT_EQ(ui::DialogTexts().Information, QStringLiteral("Informacíon"));
    EXPECT_EQ(ui::DialogTexts().Warning, QStringLiteral("Advertência")); // empty Spanish keeps the Portuguese
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    EXPECT_EQ(ui::DialogTexts().Yes, QStringLiteral("&Sim"));

    // No grid set: no listing and no error.
    f->Grid = nullptr;
    // The number of modal forms before the click: if it does not grow, no listing was opened.
    const auto modals = dialogs.callsOf(ui::DialogCall::Modal).size();
    f->B_Print->Click();
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), modals);
    EXPECT_TRUE(errors.isEmpty());
    f->Close();
}

TEST_F(BrowseScreen, EnterReachesTheFocusedControl)
{
    auto *e1 = new QLineEdit(f);
    auto *e2 = new QLineEdit(f);
    f->clientLayout()->addWidget(e1);
    f->clientLayout()->addWidget(e2);
    int returns = 0;
    QObject::connect(e1, &QLineEdit::returnPressed, [&] { ++returns; });
    f->Show();
    QApplication::setActiveWindow(f);
    // Keyboard focus depends on an active window, so without one the rest of the test would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    e1->setFocus();
    QTest::keyClick(e1, Qt::Key_Return);
    EXPECT_EQ(returns, 1); // no key preview: the edit gets the key
    EXPECT_EQ(QApplication::focusWidget(), e1);
    f->Close();
}

TEST_F(BrowseScreen, TheBaseFormItselfTakesItsTranslatedCaption)
{
    // Creates the base class directly. The other tests use a descendant, whose caption the base
    // must leave alone; here the form gets its own translated one.
    auto *base = ui::Create<TF_EntryGrid5>();
    EXPECT_EQ(base->Caption(), QStringLiteral("EntryGrid5"));
    EXPECT_FALSE(base->KeyPreview);
    // The form is never shown, so isVisible() would be false for any child. isVisibleTo() asks
    // whether the button would appear if the form did.
    EXPECT_FALSE(base->B_Pesquisa_Principal->isVisibleTo(base));
    ui::Free(base);
}

} // namespace
} // namespace vexor::frame
