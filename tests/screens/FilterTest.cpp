// The criteria filter on a host table: the entries each criterion writes,
// the messages of refused values, the test run, parameters by position and
// the kept ORDER BY block; the dialog's own editing rules with real clicks.
#include "ModuleTestSupport.h"

#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_FiltroGlobal2.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBNavigator.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace vexor::frame {
namespace {

using moduletest::ModuleFixture;

// A filter dialog is driven over a five-row table, and the checks compare the SQL it leaves in the
// host query, the SQL of its trial query and the rows that come back. The fixture creates the
// table and opens the host query; run() then fills in the criteria, scripts OK or Cancel, calls
// Filtro and takes a snapshot before freeing the form. Filtro tries the new statement on QryTeste
// without the ORDER BY block, and only after that passes does it rewrite and reopen the host
// query. Tests that need an error to escape, hooks on the queries or real clicks build the form
// themselves.
struct Criterion {
    const char *conector, *campo, *operador, *valor1, *valor2;
};

// What one run of the dialog left behind, copied out because the form is freed before the checks.
// aborted means that vexor::Abort escaped from Filtro, and rows stays -1 if the host query ended
// up closed, which keeps that apart from an open query with no rows.
struct Outcome {
    bool ok = false;
    bool aborted = false;
    QStringList messages;
    QStringList statement;
    QStringList test;
    int rows = -1;
};

const QString kBase = QStringLiteral("SELECT ID, NOME, DATA, VALOR FROM VEXOR.TESTE_FILTRO");

class Filter : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host->exec(QStringLiteral("CREATE TABLE VEXOR.TESTE_FILTRO (ID NUMBER(8), NOME VARCHAR2(40), "
                                  "DATA DATE, VALOR NUMBER(10,2))"));
        // The expected row counts rest on these values. Row 4 is null in all but its ID, so
        // comparisons on NOME, DATA or VALOR never match it and only NULO finds it. Row 1 holds
        // O'BRIEN, with a single apostrophe once the SQL literal is read.
        const char *rows[] = {
            "1, 'O''BRIEN', TO_DATE('05/01/2023','DD/MM/YYYY'), 10.5",
            "2, 'X', TO_DATE('20/01/2023','DD/MM/YYYY'), 20",
            "3, 'X', TO_DATE('10/02/2023','DD/MM/YYYY'), 30",
            "4, NULL, NULL, NULL",
            "5, 'A', TO_DATE('31/01/2023','DD/MM/YYYY'), -1",
        };
        for (const char *r : rows)
            host->exec(QStringLiteral("INSERT INTO VEXOR.TESTE_FILTRO (ID, NOME, DATA, VALOR) VALUES (%1)")
                           .arg(QLatin1String(r)));
        table = std::make_unique<db::Query>();
        table->setDatabaseName(QStringLiteral("Data_Base"));
        table->SQL.setItems({kBase, kWhereMarker, kOrderByMarker});
        table->Open();
    }
    void TearDown() override
    {
        // The query is destroyed before the base fixture tears down, since it works on the
        // database that the base fixture set up.
        table.reset();
        ModuleFixture::TearDown();
    }

    // One use of the dialog over `criteria`, closed with OK.
    Outcome run(const std::vector<Criterion> &criteria, bool okay = true)
    {
        ui::ScriptedDialogs dialogs;
        auto *f = ui::Create<TF_FiltroGlobal2>();
        f->Q_Criterio->Open();
        for (const Criterion &c : criteria) {
            f->Q_Criterio->Append();
            const char *values[] = {c.conector, c.campo, c.operador, c.valor1, c.valor2};
            // Values go in by position, so the order of the Criterion members must match the field
            // order of Q_Criterio.
            for (int i = 0; i < 5; ++i)
                f->Q_Criterio->Fields[i]->setAsString(QString::fromUtf8(values[i]));
            f->Q_Criterio->Post();
        }
        // Filtro does not return until the modal form closes, so the click has to be scripted
        // beforehand.
        dialogs.answerModal([f, okay](ui::Form &) { (okay ? f->B_OK : f->B_Cancela)->Click(); });
        Outcome out;
        try {
            f->Filtro(*table);
        } catch (const vexor::Abort &) {
            out.aborted = true;
        }
        out.ok = f->OK;
        for (const auto &m : dialogs.messages())
            out.messages << m.text;
        out.statement = table->SQL.items();
        out.test = f->QryTeste->SQL.items();
        if (table->Active()) {
            out.rows = 0;
            // Starts from First, so the count does not depend on where the cursor stood, and it
            // leaves the query at its end.
            for (table->First(); !table->Eof(); table->Next())
                ++out.rows;
        }
        ui::Free(f);
        return out;
    }

    // The statement expected after a successful filter with an empty ORDER BY block: one item per
    // line, with the entries between the WHERE line and the ORDER BY marker.
    QStringList filtered(const QStringList &entries) const
    {
        return QStringList{kBase, kWhereMarker, QStringLiteral("WHERE ")} + entries + QStringList{kOrderByMarker};
    }

    std::unique_ptr<db::Query> table;
};

const QString kErro = QStringLiteral("Erro no Critério de Seleção!");
// The line break is \n followed by \r, in that order, and the tests compare the text exactly.
const QString kData = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// Each case starts again from the unfiltered statement and checks three things: the lines written,
// the rows returned and the trial statement. For "starts, ends, contains", row 1 starts with O',
// row 5 ends in A and rows 2 and 3 contain X, which makes 4. For "negative decimal", 10.5 and -1
// pass while 20 fails the strict upper bound, which makes 2.
TEST_F(Filter, CriteriaWriteTheirEntries)
{
    struct Case {
        const char *name;
        // The lines are joined without brackets, so SQL precedence decides. In the AND before OR
        // case, ID = 2 is tied to NOME = 'A', which row 2 (X) fails, leaving row 1 alone. Reading
        // from left to right would give no rows.
        std::vector<Criterion> criteria;
        QStringList entries;
        int rows;
    } cases[] = {
        {"apostrophe doubled, blanks trimmed", {{"E", " NOME ", "IGUAL", "  O'BRIEN  ", ""}},
         {QStringLiteral("  \"NOME\" = 'O''BRIEN'")}, 1},
        {"first connector never written; AND before OR",
         {{"OU", "ID", "IGUAL", "1", ""}, {"OU", "ID", "IGUAL", "2", ""}, {"E", "NOME", "IGUAL", "A", ""}},
         {QStringLiteral("  \"ID\" = 1"), QStringLiteral("OR  \"ID\" = 2"), QStringLiteral("AND  \"NOME\" = 'A'")}, 1},
        {"between dates",
         {{"E", "DATA", "ENTRE", "01/01/2023", "31/01/2023"}},
         {QStringLiteral("  \"DATA\" BETWEEN TO_DATE('01/01/2023', 'DD-MM-YYYY') AND TO_DATE('31/01/2023', 'DD-MM-YYYY')")}, 3},
        {"list of numbers as typed", {{"E", "ID", "DENTRO", " 1, 2,3 ", ""}},
         {QStringLiteral("  \"ID\" IN (1, 2,3)")}, 3},
        {"list of quoted texts", {{"E", "NOME", "DENTRO", "'A','O''BRIEN'", ""}},
         {QStringLiteral("  \"NOME\" IN ('A','O''BRIEN')")}, 2},
        {"null ignores the values", {{"E", "NOME", "NULO", "zz", "yy"}}, {QStringLiteral("  \"NOME\" IS NULL ")}, 1},
        {"starts, ends, contains", {{"E", "NOME", "INICIADO", "O'", ""}, {"OU", "NOME", "FINALIZADO", "A", ""},
                                    {"OU", "NOME", "CONTENDO", "X", ""}},
         {QStringLiteral("  \"NOME\" LIKE 'O''%'"), QStringLiteral("OR  \"NOME\" LIKE '%A'"),
          QStringLiteral("OR  \"NOME\" LIKE '%X%'")}, 4},
        {"negative decimal", {{"E", "VALOR", "MAIOR IGUAL", "-1.0", ""}, {"E", "VALOR", "MENOR", "20", ""}},
         {QStringLiteral("  \"VALOR\" >= -1.0"), QStringLiteral("AND  \"VALOR\" < 20")}, 2},
        {"different, greater, at most", {{"E", "ID", "DIFERENTE", "1", ""}, {"E", "ID", "MAIOR", "1", ""},
                                         {"E", "ID", "MENOR IGUAL", "3", ""}},
         {QStringLiteral("  \"ID\" <> 1"), QStringLiteral("AND  \"ID\" > 1"), QStringLiteral("AND  \"ID\" <= 3")}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        table->SQL.setItems({kBase, kWhereMarker, kOrderByMarker});
        table->Open();
        const Outcome out = run(c.criteria);
        EXPECT_TRUE(out.ok);
        EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(out.statement, filtered(c.entries));
        EXPECT_EQ(out.rows, c.rows);
        // The test ran the statement without its ORDER BY block.
        EXPECT_EQ(out.test, QStringList({kBase, kWhereMarker, QStringLiteral("WHERE ")}) + c.entries +
                                QStringList{QStringLiteral("AND 1 = 0")});
    }
}

// A refusal takes one of two routes. A bad date shows the date message and leaves Filtro through
// Abort, while the other refusals show the general message and return normally with OK false. In
// both, the host query keeps its text and its five rows.
TEST_F(Filter, RefusedValuesLeaveTheQueryAsItWas)
{
    struct Case {
        const char *name;
        Criterion criterion;
        QString message;
        // True for the date cases. The type of the column decides, not the operator: INICIADO on
        // ID gives the general message, but on DATA it gives the date message and an abort.
        bool aborted;
    } cases[] = {
        {"starts with on a number", {"E", "ID", "INICIADO", "1", ""}, kErro, false},
        {"starts with on a date", {"E", "DATA", "INICIADO", "01/01/2023", ""}, kData, true},
        {"no such day", {"E", "DATA", "IGUAL", "31/02/2023", ""}, kData, true},
        {"between with a bad upper date", {"E", "DATA", "ENTRE", "01/01/2023", "x"}, kData, true},
        {"not a decimal number", {"E", "VALOR", "IGUAL", "1,5", ""}, kErro, false},
        {"a number and a line break", {"E", "VALOR", "IGUAL", "1\n", ""}, kErro, false},
        {"a number list with a word", {"E", "ID", "DENTRO", "1,A", ""}, kErro, false},
        {"unquoted texts", {"E", "NOME", "DENTRO", "A,B", ""}, kErro, false},
        {"a list ending in a comma", {"E", "ID", "DENTRO", "1,", ""}, kErro, false},
        {"no such column", {"E", "NADA", "IGUAL", "1", ""}, kErro, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        table->SQL.setItems({kBase, kWhereMarker, kOrderByMarker});
        table->Open();
        table->Next();
        const Outcome out = run({c.criterion});
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.aborted, c.aborted);
        EXPECT_EQ(out.messages, QStringList{c.message});
        EXPECT_EQ(out.statement, QStringList({kBase, kWhereMarker, kOrderByMarker}));
        EXPECT_EQ(out.rows, 5);
    }
}

TEST_F(Filter, NoCriteriaRemovesTheBlockAndTheTestRunsWithWhere)
{
    table->SQL.setItems({kBase, kWhereMarker, QStringLiteral("WHERE ID = 1"), kOrderByMarker,
                         QStringLiteral("ORDER BY \"NOME\"")});
    table->Open();
    // Empty criteria count as a successful filter that clears the old one. The WHERE marker goes
    // together with its clause, so the result grows from the single row ID = 1 to all 5.
    const Outcome out = run({});
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.statement, QStringList({kBase, kOrderByMarker, QStringLiteral("ORDER BY \"NOME\"")}));
    EXPECT_EQ(out.test, QStringList({kBase, QStringLiteral("WHERE 1 = 0")}));
    EXPECT_EQ(out.rows, 5);

    // A second filter puts its block right before the kept ORDER BY block.
    const Outcome again = run({{"E", "ID", "MAIOR", "3", ""}});
    EXPECT_EQ(again.statement, QStringList({kBase, kWhereMarker, QStringLiteral("WHERE "),
                                            QStringLiteral("  \"ID\" > 3"), kOrderByMarker,
                                            QStringLiteral("ORDER BY \"NOME\"")}));
    EXPECT_EQ(again.rows, 2);
}

TEST_F(Filter, SecondFilterKeepsTheSortWrittenInBetween)
{
    run({{"E", "NOME", "IGUAL", "X", ""}});
    QStringList sorted = table->SQL.items();
    // Changes the list in place, as a sort made between two filters would, and the result is then
    // put back into the query by hand.
    rewriteOrderBy(sorted, QStringLiteral("ID"), SortRewrite::Browse);
    table->SQL.setItems(sorted);
    table->Open();
    const Outcome out = run({{"E", "VALOR", "MAIOR", "15", ""}});
    EXPECT_TRUE(out.ok);
    // Both filters select rows 2 and 3, so the row count cannot show that the first one was
    // replaced. The statement can: NOME is gone and the sort on ID is still there.
    EXPECT_EQ(out.statement, QStringList({kBase, kWhereMarker, QStringLiteral("WHERE "),
                                          QStringLiteral("  \"VALOR\" > 15"), kOrderByMarker,
                                          QStringLiteral("ORDER BY \"ID\"")}));
    EXPECT_EQ(out.rows, 2);
}

// The criterion is valid and would leave one row, so the unchanged statement and the 5 rows come
// from the cancel and not from a refusal.
TEST_F(Filter, CancelChangesNothing)
{
    const Outcome out = run({{"E", "ID", "IGUAL", "1", ""}}, false);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.messages.isEmpty());
    EXPECT_EQ(out.statement, QStringList({kBase, kWhereMarker, kOrderByMarker}));
    EXPECT_EQ(out.rows, 5);
}

TEST_F(Filter, RefusedStatementsFailTheTestOrTheReopen)
{
    // Its own WHERE clause and no markers: the new block is appended and the test fails.
    const QString own = kBase + QStringLiteral(" WHERE ID > 0");
    table->SQL.setItems({own});
    table->Open();
    // The statement would hold two WHERE clauses, which the trial run rejects before the host
    // query is touched, so its old text and rows survive.
    Outcome out = run({{"E", "ID", "IGUAL", "1", ""}});
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.messages, QStringList{kErro});
    EXPECT_EQ(out.statement, QStringList{own});
    EXPECT_EQ(out.rows, 5);

    // An ORDER BY block the database refuses passes the test and fails the reopen.
    table->SQL.setItems({kBase, kWhereMarker, kOrderByMarker, QStringLiteral("ORDER BY \"NADA\"")});
    ui::ScriptedDialogs dialogs;
    auto *f = ui::Create<TF_FiltroGlobal2>();
    f->Q_Criterio->Open();
    dialogs.answerModal([f](ui::Form &) { f->B_OK->Click(); });
    EXPECT_THROW(f->Filtro(*table), db::Error);
    EXPECT_FALSE(f->OK);
    EXPECT_FALSE(table->Active());
    // By the time the reopen fails the text has already been rewritten: the WHERE marker is gone,
    // the query is closed and OK stays false. A caller that catches the error finds the new
    // statement, not the old one.
    EXPECT_EQ(table->SQL.items(), QStringList({kBase, kOrderByMarker, QStringLiteral("ORDER BY \"NADA\"")}));
    ui::Free(f);
}

// Hooks on both queries note whether the hourglass is showing as each one opens, which gives one
// entry for the trial and one for the reopen. It must be off while the user is still in the
// dialog, and off again afterwards even when the reopen throws.
TEST_F(Filter, HourglassWhileTheStatementIsTestedAndReopenedOnly)
{
    struct Case {
        const char *name;
        QString orderBy;
        bool opens;
    } cases[] = {
        {"applied", QStringLiteral("ORDER BY \"ID\""), true},
        {"the reopen refused", QStringLiteral("ORDER BY \"NADA\""), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        table->SQL.setItems({kBase, kWhereMarker, kOrderByMarker, c.orderBy});
        ui::ScriptedDialogs dialogs;
        auto *f = ui::Create<TF_FiltroGlobal2>();
        f->Q_Criterio->Open();
        std::vector<bool> shown;
        f->QryTeste->BeforeOpen = [&](db::DataSet &) { shown.push_back(ui::hourGlassShown()); };
        table->BeforeOpen = [&](db::DataSet &) { shown.push_back(ui::hourGlassShown()); };
        dialogs.answerModal([f](ui::Form &) {
            EXPECT_FALSE(ui::hourGlassShown());
            f->B_OK->Click();
        });
        try {
            f->Filtro(*table);
        } catch (const db::Error &) {
        }
        // The hook refers to shown, which ends with this pass of the loop, while table lives on,
        // so it is removed before anything can open the query again.
        table->BeforeOpen = nullptr;
        EXPECT_EQ(shown, std::vector<bool>({true, true}));
        EXPECT_EQ(f->OK, c.opens);
        EXPECT_FALSE(ui::hourGlassShown());
        ui::Free(f);
    }
}

TEST_F(Filter, ParametersGoBackByPosition)
{
    // The parameters sit inside a subquery, so the outer statement has no WHERE of its own and the
    // filter can add one. IDs 2 to 4 pass the inner limits, and of these 2 and 3 are named X,
    // hence 2 rows.
    table->SQL.setItems({QStringLiteral("SELECT * FROM (SELECT ID, NOME, DATA, VALOR FROM VEXOR.TESTE_FILTRO "
                                        "WHERE ID >= :MINIMO AND ID <= :MAXIMO) T"),
                         kWhereMarker, kOrderByMarker});
    table->ParamByName(QStringLiteral("MINIMO"))->setAsInteger(2);
    table->ParamByName(QStringLiteral("MAXIMO"))->setAsInteger(4);
    table->Open();
    const Outcome out = run({{"E", "NOME", "IGUAL", "X", ""}});
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.rows, 2);
    // Rewriting the text must not lose the host's values: they are read back by index, MINIMO
    // first and MAXIMO second.
    EXPECT_EQ(table->Params[0]->AsInteger(), 2);
    EXPECT_EQ(table->Params[1]->AsInteger(), 4);
}

// The dialog as a person uses it: the navigator's insert, the lists, the edits' locks.
TEST_F(Filter, EditingRulesOfTheDialog)
{
    ui::ScriptedDialogs dialogs;
    auto *f = ui::Create<TF_FiltroGlobal2>();
    f->Q_Criterio->Open();
    EXPECT_EQ(f->DBComboBox2->Items(), QStringList({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO",
                                                     "IGUAL", "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR",
                                                     "MENOR IGUAL", "NULO"}));
    EXPECT_TRUE(f->DBNavigator1->button(ui::nbInsert)->isVisibleTo(f->DBNavigator1));
    EXPECT_FALSE(f->DBNavigator1->button(ui::nbFirst)->isVisibleTo(f->DBNavigator1));
    EXPECT_EQ(f->DBEdit1->maxLength(), 40);

    dialogs.answerModal([&](ui::Form &) {
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        auto *q = f->Q_Criterio;
        // A new criterion starts out complete, with E, IGUAL and the first column of the host
        // query, so the user need only type a value.
        f->DBNavigator1->BtnClick(ui::nbInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("CONECTOR"))->AsString(), QStringLiteral("E"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("OPERADOR"))->AsString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("ID"));
        EXPECT_EQ(f->DBComboBox1->Text(), QStringLiteral("ID"));
        f->DBComboBox1->pick(f->DBComboBox1->findText(QStringLiteral("DATA")));
        f->DBComboBox2->pick(f->DBComboBox2->findText(QStringLiteral("ENTRE")));
        f->DBEdit1->setFocus();
        QTest::keyClicks(f->DBEdit1, QStringLiteral("01/01/2023"));
        QTest::mouseClick(f->DBEdit2, Qt::LeftButton);
        EXPECT_FALSE(f->DBEdit2->isReadOnly());
        QTest::keyClicks(f->DBEdit2, QStringLiteral("15/01/2023"));
        // Moving the focus away makes DBEdit2 write its text to the field, so VALOR2 can be read
        // on the next line.
        f->DBEdit1->setFocus();
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR2"))->AsString(), QStringLiteral("15/01/2023"));

        // Any word but ENTRE empties the second value; NULO both, and locks the first.
        f->DBComboBox2->pick(f->DBComboBox2->findText(QStringLiteral("MAIOR")));
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR1"))->AsString(), QStringLiteral("01/01/2023"));
        EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR2"))->IsNull());
        // The lock is checked after a mouse click on the edit, here and below; this one uses a
        // double click to show that it cannot slip past the lock.
        QTest::mouseDClick(f->DBEdit2, Qt::LeftButton);
        EXPECT_TRUE(f->DBEdit2->isReadOnly());
        EXPECT_EQ(f->DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
        f->DBComboBox2->pick(f->DBComboBox2->findText(QStringLiteral("NULO")));
        EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR1"))->IsNull());
        QTest::mouseClick(f->DBEdit1, Qt::LeftButton);
        EXPECT_TRUE(f->DBEdit1->isReadOnly());
        // Leaving NULO unlocks the first edit but does not bring back the value it emptied, so the
        // date is typed again.
        f->DBComboBox2->pick(f->DBComboBox2->findText(QStringLiteral("MAIOR")));
        QTest::mouseClick(f->DBEdit1, Qt::LeftButton);
        EXPECT_FALSE(f->DBEdit1->isReadOnly());
        QTest::keyClicks(f->DBEdit1, QStringLiteral("01/01/2023"));

        // The navigator inserts before the current criterion, which is then drawn below.
        f->DBNavigator1->BtnClick(ui::nbInsert);
        f->DBComboBox2->pick(f->DBComboBox2->findText(QStringLiteral("NULO")));
        EXPECT_EQ(f->DBComboBox1->Text(), QStringLiteral("ID")); // no column picked: the first one
        EXPECT_EQ(f->DBCtrlGrid1->PanelIndex(), 0);
        EXPECT_EQ(f->DBCtrlGrid1->panelText(1, QStringLiteral("DBComboBox1")), QStringLiteral("DATA"));
        // Makes the DATA criterion current, so the OU picked below goes to it and not to the new
        // ID criterion.
        f->DBCtrlGrid1->clickPanel(1);
        EXPECT_EQ(q->RecNo(), 2);
        EXPECT_EQ(f->DBCtrlGrid1->panelText(0, QStringLiteral("DBEdit2")), QString()); // a Null value drawn blank
        EXPECT_EQ(f->DBCtrlGrid1->panelText(0, QStringLiteral("DBComboBox2")), QStringLiteral("NULO"));
        f->DBCtrlGrid1->grab(); // draws the other panel
        f->DBComboBox3->pick(f->DBComboBox3->findText(QStringLiteral("OU")));
        f->B_OK->Click(); // the criterion being edited is posted first
    });
    f->Filtro(*table);
    EXPECT_TRUE(f->OK);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(table->SQL.items(),
              QStringList({kBase, kWhereMarker, QStringLiteral("WHERE "), QStringLiteral("  \"ID\" IS NULL "),
                           QStringLiteral("OR  \"DATA\" > TO_DATE('01/01/2023', 'DD-MM-YYYY')"), kOrderByMarker}));
    // No ID is null, so the first criterion adds nothing. The four rows with a date are all later
    // than 01/01/2023, and row 4 has none.
    EXPECT_EQ(table->RecordCount(), 4);

    // The navigator deletes without asking.
    dialogs.answerModal([&](ui::Form &) {
        f->DBCtrlGrid1->clickPanel(0);
        f->DBNavigator1->BtnClick(ui::nbDelete);
        f->B_OK->Click();
    });
    f->Filtro(*table);
    EXPECT_TRUE(dialogs.messages().empty());
    // Index 3 is the first entry, after the base, the marker and the WHERE line. The count is 4 as
    // before, so this text is what shows that the deletion took effect.
    EXPECT_EQ(table->SQL.items().at(3), QStringLiteral("  \"DATA\" > TO_DATE('01/01/2023', 'DD-MM-YYYY')"));
    EXPECT_EQ(table->RecordCount(), 4);
    ui::Free(f);
}

} // namespace
} // namespace vexor::frame
