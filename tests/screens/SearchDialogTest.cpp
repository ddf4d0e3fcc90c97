// The search dialogs with real keys on the embedded host database.
#include "ModuleTestSupport.h"

#include "frame/Exports.h"
#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_PesquisaGlobal.h"
#include "frame/screens/TF_PesquisaGlobal2.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "frame/screens/TF_PesquisaGlobalXE.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/TDBGrid.h"
#include "tests/common/ErrorOf.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using vexor::test::errorOf;

namespace vexor::frame {
namespace {

// Two columns, which the numbers given to Open count from 1. The first number picks the column
// whose value Open returns (1 the code, 2 the name), the second the column chosen at first for the
// search, the third the operator.
const QString kClientes = QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE");

// Gives each test five known clients and a record of the errors that reach the application's
// handler. A test queues its answer with answerModal before it calls Open. The answer then runs
// inside the dialog's modal run, and the checks after Open see what the dialog left behind.
class SearchDialog : public moduletest::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Codes run from 40 in this order: 40 CARNES RIO LTDA, 41 CASA DE CARNES MINEIRA, 42
        // D'AVILA ALIMENTOS, 43 SABOARIA CENTRAL, 44 Frigorífico pequeno. The tests below rely on
        // these numbers.
        const char *names[] = {"CARNES RIO LTDA", "CASA DE CARNES MINEIRA", "D'AVILA ALIMENTOS", "SABOARIA CENTRAL",
                               "Frigorífico pequeno"};
        int code = 40;
        for (const char *n : names)
            host->exec(QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (:C, :N)"),
                       {{QStringLiteral("C"), db::Variant(double(code++))}, {QStringLiteral("N"), db::Variant(QString::fromUtf8(n))}});
        // The replacement handler captures this fixture, so TearDown must put the saved one back
        // before the fixture is gone.
        saved = std::exchange(ui::Application::instance().OnException, [this](QObject *, const std::exception &e) {
            handled << QString::fromUtf8(e.what());
        });
    }
    void TearDown() override
    {
        ui::Application::instance().OnException = saved;
        ModuleFixture::TearDown();
    }
    // Makes the dialog the active window so that real keys reach it.
    static void activate(ui::Form &f)
    {
        QApplication::setActiveWindow(&f);
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on
        // with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Selecting everything first makes the typed text replace what an earlier search left. The
    // text goes in as key events, so the dialog's own change and key handling runs.
    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    ui::ScriptedDialogs dialogs;
    QStringList handled;
    std::function<void(QObject *, const std::exception &)> saved;
};

// One opening goes through three searches: two rows, none and one. The first two must leave the
// dialog open, or the later steps would have no window to act on.
TEST_F(SearchDialog, EnterSearchesOneRowPressesOkSeveralStaySilentNoneLeaveItEmpty)
{
    TF_PesquisaGlobal5 &d = *F_PesquisaGlobal5;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        // The blanks around the word go and the case is raised on both sides, so "  carnes "
        // becomes '%CARNES%' against Upper of the column.
        type(d.Word_Search, QStringLiteral("  carnes "));
        QTest::keyClick(d.Word_Search, Qt::Key_Return); // two rows: first current, focus stays
        EXPECT_EQ(d.Query->SQL[4], QStringLiteral("WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%CARNES%' "));
        EXPECT_EQ(d.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 40);
        EXPECT_EQ(d.Query->fetchedRecordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);

        type(d.Word_Search, QStringLiteral("xyz"));
        d.B_Localiza->click(); // none: open and empty
        EXPECT_TRUE(d.Query->IsEmpty());
        EXPECT_EQ(f.ModalResult(), ui::mrNone);

        type(d.Word_Search, QStringLiteral("mineira"));
        // "mineira" matches client 41 alone, so the search itself presses OK and Open returns
        // column 1 of that row.
        QTest::keyClick(d.Word_Search, Qt::Key_F3); // one row: OK
    });
    EXPECT_EQ(d.Open(kClientes, 1, 2, 3, pgWordSearch, {}).toDouble(), 41);
    EXPECT_FALSE(d.Query->Active());
    EXPECT_TRUE(handled.isEmpty());
}

// F3 has to search even while the button is disabled for lack of text. The second half checks how
// the case options change both the column's side and the text's side of the condition.
TEST_F(SearchDialog, F3SearchesWithTheButtonDisabledAndTheCaseOptionsBuildTheLine)
{
    TF_PesquisaGlobal5 &d = *F_PesquisaGlobal5;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        d.Word_Search->clear();
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        QTest::keyClick(d.Word_Search, Qt::Key_F3); // "Contendo" of nothing: every row
        EXPECT_EQ(d.Query->RecordCount(), 5);
        d.ComboBox2->setCurrentIndex(3); // "=" of nothing: no row
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_TRUE(d.Query->IsEmpty());

        d.ComboBox2->setCurrentIndex(2);
        // With this option neither side changes case, so the column stands without Upper. The
        // outer blanks are still cut from " ab cd ", while the one inside stays.
        d.RadioIdentico->setChecked(true);
        type(d.Word_Search, QStringLiteral(" ab cd "));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        d.B_Localiza->click();
        EXPECT_EQ(d.Query->SQL[4], QStringLiteral("WHERE \"RAZAO_SOCIAL\" LIKE '%ab cd%' "));
        // Lower goes around the column and the text is lowered too, so "Frigorífico" finds the
        // stored name although its first letter is a capital.
        d.RadioMinuscula->setChecked(true);
        d.Word_Search->setText(QStringLiteral("Frigorífico")); // QTest types ASCII only
        d.B_Localiza->click(); // only A to Z change case: í stays, one row found
        EXPECT_EQ(d.Query->SQL[4], QStringLiteral("WHERE Lower(\"RAZAO_SOCIAL\") LIKE '%frigorífico%' "));
    });
    // The first number is 2 here, so Open returns the name and not the code.
    EXPECT_EQ(d.Open(kClientes, 2, 2, 3, pgWordSearch, {}).toString(), QStringLiteral("Frigorífico pequeno"));
    // the next look-up keeps the text (selected) and the case option, lists every row
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("Frigorífico"));
        EXPECT_EQ(d.Word_Search->selectedText(), QStringLiteral("Frigorífico"));
        EXPECT_TRUE(d.RadioMinuscula->isChecked());
        EXPECT_EQ(d.Query->RecordCount(), 5);
        // Escape leaves without a choice, which Open reports as a null value.
        QTest::keyClick(d.Word_Search, Qt::Key_Escape);
    });
    EXPECT_TRUE(d.Open(kClientes, 1, 2, 3, pgWordSearch, {}).isNull());
}

// The caller asks for ROWID as the result, yet the user must not see it in the column list or in
// the grid. The value still has to come back from Open.
TEST_F(SearchDialog, ApostrophesStayLiteralAndRowIdIsCarriedButNeverShown)
{
    TF_PesquisaGlobal5 &d = *F_PesquisaGlobal5;
    QString rowId;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        // The second number, 2, is counted in the caller's statement, where ROWID is column 1 and
        // CODIGO_CLIENTE column 2.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("CODIGO_CLIENTE")); // chosen before ROWID left
        EXPECT_EQ(d.ComboBox1->findText(QStringLiteral("ROWID")), -1);
        EXPECT_EQ(d.DBGrid1->FieldCount(), 2);
        // With ROWID gone from the list, index 0 is the code and index 1 the name.
        d.ComboBox1->setCurrentIndex(1);
        // The apostrophe must be doubled inside the SQL literal. Left single, it would end the
        // literal early and the statement would fail, which the check on the handled errors would
        // show.
        type(d.Word_Search, QStringLiteral("d'avila"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(handled.isEmpty()) << handled.join(u'\n').toStdString();
    });
    const db::Variant v = d.Open(QStringLiteral("SELECT ROWID, CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE"), 1,
                                 2, 3, pgWordSearch, {});
    EXPECT_FALSE(v.isNull());
    // Looking the row up again by the returned value proves that it is a working ROWID of the row
    // found.
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE ROWID = :R"),
                           {{QStringLiteral("R"), v}})
                  .toString(),
              QStringLiteral("D'AVILA ALIMENTOS"));
}

TEST_F(SearchDialog, OrderFieldOrdersTheFirstListingAndATitleClickReplacesIt)
{
    TF_PesquisaGlobal5 &d = *F_PesquisaGlobal5;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_EQ(d.Query->SQL[5], QStringLiteral("ORDER BY \"RAZAO_SOCIAL\""));
        EXPECT_EQ(d.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 40);
        d.ComboBox2->setCurrentIndex(0); // Iniciado
        type(d.Word_Search, QStringLiteral("c"));
        d.B_Localiza->click(); // two rows; the sort keeps the search and counts nothing
        d.DBGrid1->clickTitle(QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(d.Query->SQL.items().mid(3),
                  QStringList({kWhereMarker, QStringLiteral("WHERE Upper(\"RAZAO_SOCIAL\") LIKE 'C%' "), kOrderByMarker,
                               QStringLiteral("ORDER BY \"CODIGO_CLIENTE\"")}));
        EXPECT_EQ(d.Query->RecordCount(), 2);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        d.DBGrid1->setFocus();
        // The two rows are now ordered by code, 40 and 41, so the last one is 41 and its name is
        // what Open returns.
        d.Query->Last();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return); // OK from the grid
    });
    EXPECT_EQ(d.Open(kClientes, 2, 2, 3, pgWordSearch, QStringLiteral(" RAZAO_SOCIAL ")).toString(),
              QStringLiteral("CASA DE CARNES MINEIRA"));
}

// An error raised while Open prepares the first listing goes to Open's caller, and no dialog
// appears. Once the dialog is up, a failing search goes to the application's handler and the
// dialog stays open.
TEST_F(SearchDialog, RefusedStatementsGoToTheCallerOrToTheHandler)
{
    TF_PesquisaGlobal5 &d = *F_PesquisaGlobal5;
    EXPECT_THROW(d.Open(QStringLiteral("SELECT NADA FROM VEXOR_FIN.CLIENTE"), 1, 1, 3, pgWordSearch, {}), db::Error);
    EXPECT_TRUE(dialogs.callsOf(ui::DialogCall::Modal).empty());
    EXPECT_FALSE(d.isVisible());

    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        d.ComboBox1->setCurrentIndex(0);
        d.ComboBox2->setCurrentIndex(4); // "<" on a number against a text the database refuses here
        d.RadioIdentico->setChecked(true);
        d.Query->SQL.Clear();
        // The inner statement is swapped for one that fails, but the wrapping lines and both
        // markers stay, because the search puts its condition after the where marker.
        d.Query->SQL.setItems({QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 X FROM NADA"),
                               QStringLiteral(")"), kWhereMarker, kOrderByMarker});
        type(d.Word_Search, QStringLiteral("1"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(handled.size(), 1);
        EXPECT_TRUE(f.isVisible());
        // After the failure the query is closed, the grid shows no old rows and the wait cursor is
        // gone, so the user can search again.
        EXPECT_FALSE(d.Query->Active());
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(ui::hourGlassShown());
        f.Close();
    });
    EXPECT_TRUE(d.Open(kClientes, 1, 1, 3, pgWordSearch, {}).isNull());
}

// This dialog differs from the one above in three ways: ROWID stays visible, a single match does
// not press OK, and the operators are in another order.
TEST_F(SearchDialog, Dialog2ListsRowIdFindsWithoutClosingAndCountsOperatorsItsWay)
{
    TF_PesquisaGlobal2 &d = *F_PesquisaGlobal2;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        // Operator 3 is "Finalizado" here, while the same number gives "Contendo" in the other
        // dialog. Below, operator 1 gives "Contendo", so callers cannot carry the number from one
        // dialog to the other.
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Finalizado"));
        EXPECT_NE(d.ComboBox1->findText(QStringLiteral("ROWID")), -1);
        EXPECT_EQ(d.DBGrid1->FieldCount(), 3);
        EXPECT_TRUE(d.B_Pesquisa->isEnabled());
        d.ComboBox2->setCurrentIndex(0);
        // ROWID is still in the list at index 0, so the name is at index 2, not 1.
        d.ComboBox1->setCurrentIndex(2);
        type(d.Word_Search, QStringLiteral("mineira"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return); // one row, no OK: the focus goes to the grid
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        // The first Enter searched and moved the focus. This second one, in the grid, confirms the
        // row.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    // Result column 2 counts ROWID as column 1, so the code comes back: 41.
    const db::Variant v = d.Open(QStringLiteral("SELECT ROWID, CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE"), 2,
                                 2, 3, pgWordSearch);
    EXPECT_EQ(v.toDouble(), 41);
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        // pgSingle opens the dialog with this panel hidden.
        EXPECT_FALSE(d.Panel1->isVisible());
        f.Close();
    });
    EXPECT_TRUE(d.Open(kClientes, 1, 1, 1, pgSingle).isNull());
}

TEST_F(SearchDialog, XeRunsOnItsOwnAliasAndRefillsItsClientDataset)
{
    TF_PesquisaGlobalXE &d = *F_PesquisaGlobalXE;
    // Without a database named DBXConnection, Open must throw to its caller.
    const db::Error e = errorOf([&] { d.Open(kClientes, 1, 2, 3, pgWordSearch, {}); }, "opened without its alias");
    EXPECT_EQ(e.message(), QStringLiteral("Database 'DBXConnection' not found"));
    db::Database dbx;
    dbx.setDatabaseName(QStringLiteral("DBXConnection"));
    // dbx borrows the connection the host database goes on using, so the handle is taken off again
    // at the end, before dbx goes out of scope.
    dbx.setHandle(host->handle());
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_EQ(d.cdsMain->RecordCount(), 5);
        // The grid's source reads the client dataset, not the query. A search therefore has to run
        // the query and then fill cdsMain again, or the rows of the first listing would stay.
        EXPECT_EQ(d.DataSource1->DataSet(), d.cdsMain);
        type(d.Word_Search, QStringLiteral("saboaria"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open(kClientes, 2, 2, 3, pgWordSearch, {}).toString(), QStringLiteral("SABOARIA CENTRAL"));
    // The search text is found in the query's SQL even after Open has returned.
    EXPECT_EQ(d.query->SQL[4], QStringLiteral("WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%SABOARIA%' "));
    dbx.setHandle(nullptr);
}

// A long name in a look-up: its column takes the room the grid has to spare,
// so the name shows whole, and no column is pushed off the grid.
TEST_F(SearchDialog, TextColumnsShareTheFreeWidthSoNamesShowWhole)
{
    const QString longName = QStringLiteral("SHANGHAI GREAT WALL FOOD IMPORT AND EXPORT CO LTD");
    host->exec(QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (90, :N)"),
               {{QStringLiteral("N"), db::Variant(longName)}});
    // Needed by the XE case of the table alone, which cannot open without this alias.
    db::Database dbx;
    dbx.setDatabaseName(QStringLiteral("DBXConnection"));
    dbx.setHandle(host->handle());
    // Runs while the dialog is shown, because the column widths follow the real width of the grid.
    // Handling the events first lets the layout settle before anything is measured.
    const auto fits = [&](ui::TDBGrid *grid) {
        QApplication::processEvents();
        ASSERT_EQ(grid->FieldCount(), 2);
        const int need = grid->fontMetrics().horizontalAdvance(longName);
        // The name must fit with at least 6 pixels to spare for the cell's margins.
        EXPECT_GE(grid->columnWidth(1), need + 6);
        EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
        // narrower, the column shrinks with the window rather than leave the grid
        grid->window()->resize(grid->window()->width() - 80, grid->window()->height());
        QApplication::processEvents();
        EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
        // The listing is read-only: no cell takes typing.
        for (int column = 0; column < grid->FieldCount(); ++column) {
            // begin tries to open the cell editor on the selected column. It must refuse for both
            // columns.
            grid->setSelectedIndex(column);
            EXPECT_FALSE(grid->cellEditor()->begin()) << column;
        }
    };
    // Pairs each dialog with its way of opening and its grid, so the same check runs on all four.
    struct {
        const char *dialog;
        std::function<void()> open;
        ui::TDBGrid *grid;
    } const cases[] = {
        {"5", [&] { F_PesquisaGlobal5->Open(kClientes, 1, 2, 3, pgWordSearch, {}); }, F_PesquisaGlobal5->DBGrid1},
        {"2", [&] { F_PesquisaGlobal2->Open(kClientes, 1, 2, 3, pgWordSearch); }, F_PesquisaGlobal2->DBGrid1},
        {"XE", [&] { F_PesquisaGlobalXE->Open(kClientes, 1, 2, 3, pgWordSearch, {}); }, F_PesquisaGlobalXE->DBGrid1},
        {"1", [&] {
             // This dialog takes its statement from the caller. WordSearch is false because the
             // statement has no :WordSearch parameter to fill.
             F_PesquisaGlobal->Query->SQL.setItems({kClientes});
             F_PesquisaGlobal->WordSearch = false;
             F_PesquisaGlobal->Open();
         }, F_PesquisaGlobal->DBGrid1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        // The answer is queued before the dialog opens. Closing the dialog at the end lets Open
        // return, so the loop can go on.
        dialogs.answerModal([&](ui::Form &f) {
            fits(c.grid);
            f.Close();
        });
        c.open();
    }
    dbx.setHandle(nullptr);
}

// The text is trimmed, its apostrophes are doubled, and it is always put in quotes, even "10"
// after ">=". Case stays as given: O'B becomes 'O''B%'. The blank at the end belongs to the
// result.
TEST(Predicado, BuildsTheConditionAfterTheColumn)
{
    struct {
        const char *op, *value, *expected;
    } const cases[] = {
        {"Contendo", " ab\t", "LIKE '%ab%' "},
        {"Iniciado", "O'B", "LIKE 'O''B%' "},
        {"Finalizado", "x", "LIKE '%x' "},
        {">=", " 10 ", ">= '10' "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(PesquisaGlobalBase::Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected));
    }
}

// --- the caller-prepared dialog -----------------------------------------------------------

TEST_F(SearchDialog, Dialog1SearchesByPatternAndKeepsTheConfirmedRow)
{
    TF_PesquisaGlobal &d = *F_PesquisaGlobal;
    // Needs a dialog in which no row has been confirmed: there is no kept row to read from.
    EXPECT_THROW(d.GetResults(1), db::Error); // nothing confirmed yet
    // No marker lines here: the caller writes the condition, and the dialog just gives the
    // :WordSearch parameter its pattern.
    d.Query->SQL.setItems({QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE"),
                           QStringLiteral("WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch")});
    d.ResultField = 1;
    d.WordSearch = true;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        // An empty search text gives a pattern that matches every name, so the first listing holds
        // all five clients.
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("%%"));
        EXPECT_EQ(d.Query->RecordCount(), 5);
        d.Word_Search->setFocus();
        QTest::keyClicks(d.Word_Search, QStringLiteral(" carnes "));
        QTest::keyClick(d.Word_Search, Qt::Key_Return); // the search, then the grid
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("%CARNES%"));
        EXPECT_EQ(d.Query->RecordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        // The option changes what pattern returns but does not search again. The two rows must
        // still be listed for the last one to be 41: a search for 'CARNES%' would leave client 40
        // alone.
        d.RadioButton2->setChecked(true);
        EXPECT_EQ(d.pattern(QStringLiteral("ab")), QStringLiteral("AB%"));
        d.RadioButton3->setChecked(true);
        EXPECT_EQ(d.pattern(QStringLiteral("ab")), QStringLiteral("%AB"));
        d.Query->Last();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open().toDouble(), 41);
    // Columns count from 1 in the confirmed row, and they can be read after the dialog has closed.
    // With two columns, 0 and 3 are both out of range and throw.
    EXPECT_EQ(d.GetResults(2).toString(), QStringLiteral("CASA DE CARNES MINEIRA"));
    EXPECT_THROW(d.GetResults(3), db::Error);
    EXPECT_THROW(d.GetResults(0), db::Error);
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        EXPECT_TRUE(d.Word_Search->text().isEmpty()); // every look-up starts empty
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(d.Open().isNull());
    EXPECT_EQ(d.GetResults(1).toDouble(), 41); // the cancel kept the confirmed row
}

TEST_F(SearchDialog, OrdenaColunaTogglesDropsAnExactOrderAndRestoresAfterErroNoFiltro)
{
    TF_PesquisaGlobal &d = *F_PesquisaGlobal;
    d.Query->SQL.setItems({QStringLiteral("select CODIGO_CLIENTE, RAZAO_SOCIAL from VEXOR_FIN.CLIENTE"),
                           QStringLiteral("where UPPER(RAZAO_SOCIAL) like :WordSearch")});
    d.WordSearch = true;
    dialogs.answerModal([&](ui::Form &f) {
        activate(f);
        // The statement is in small letters and on two lines. The click rebuilds it as one text,
        // with the condition kept and the order added after it.
        d.DBGrid1->clickTitle(QStringLiteral("RAZAO_SOCIAL"));
        const QString asc = d.Query->SQL.Text();
        EXPECT_TRUE(asc.contains(QStringLiteral(" where UPPER(RAZAO_SOCIAL) like :WordSearch order by \"RAZAO_SOCIAL\" ASC /* ORDER ASC */")))
            << asc.toStdString();
        // The parameter must keep its value through the rebuilding, or the reopened query would
        // not list the same rows.
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("%%"));
        EXPECT_EQ(d.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 40);
        d.DBGrid1->clickTitle(QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_TRUE(d.Query->SQL.Text().contains(QStringLiteral("\"RAZAO_SOCIAL\" DESC /* ORDER DESC */")));
        // By name, downwards, SABOARIA (43) comes before Frigorífico (44), D'AVILA (42) and the
        // two names in C.
        EXPECT_EQ(d.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 43); // SABOARIA first
        d.DBGrid1->clickTitle(QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_TRUE(d.Query->SQL.Text().contains(QStringLiteral("\"RAZAO_SOCIAL\" ASC /* ORDER ASC */")));

        // an order list that is exactly the clicked column goes
        d.Query->Close();
        // Starts from an order the dialog did not write. Clicking the same column removes it and
        // puts no new one in its place.
        d.Query->SQL.setItems({QStringLiteral("select CODIGO_CLIENTE from VEXOR_FIN.CLIENTE order by \"CODIGO_CLIENTE\"")});
        d.Query->Open();
        d.DBGrid1->clickTitle(QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_FALSE(d.Query->SQL.Text().contains(QStringLiteral("order by")));

        // "where" inside a column name cuts there: the rebuilt text fails and is put back
        d.Query->Close();
        d.Query->SQL.setItems({QStringLiteral("select CODIGO_CLIENTE nowhere_col from VEXOR_FIN.CLIENTE")});
        d.Query->Open();
        // Kept to compare line by line, since the failed attempt must leave the statement exactly
        // as it was.
        const QStringList before = d.Query->SQL.items();
        // The name is cut into "no" and "where_col", which no longer makes a valid statement. The
        // query must also be open again afterwards, not just have its text back.
        d.DBGrid1->clickTitle(QStringLiteral("NOWHERE_COL"));
        EXPECT_EQ(d.Query->SQL.items(), before);
        EXPECT_TRUE(d.Query->Active());
        f.Close();
    });
    d.Open();
    // The check has to stop the test here, because the next lines read the first message. Just one
    // is expected: the earlier clicks must not have shown any.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(dialogs.messages()[0].type, ui::mtError);
    EXPECT_TRUE(handled.isEmpty()); // the silent abort reaches no handler
    EXPECT_FALSE(ui::hourGlassShown());
}

} // namespace
} // namespace vexor::frame
