// DBSync: the host's connection handed to Database1, the session parameter
// rows taken over and deleted, the language, and the failures that reach the host.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "module/ModuleApi.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/LangDispatcher.h"

#include <QSqlQuery>

#include <optional>

using namespace vexor;

namespace {

// One row for the session table. An empty optional becomes a database Null, which is not the same
// input as an empty text, and order goes into N_VALUE, by which the module sorts the rows.
struct SessionRow {
    const char *name;
    std::optional<const char *> value;
    double order;
};

// Each test gets a freshly loaded module and a host database of its own. GoogleTest runs TearDown
// before it destroys the fixture's members, so the module is released while the host connection it
// was given still exists.
class DBSyncTest : public ::testing::Test {
protected:
    void SetUp() override { frame::ensureModuleLoaded(); }
    void TearDown() override { frame::releaseModule(); }

    // Both getters go through the global data module, so they are valid only between SetUp and
    // TearDown.
    db::Database &banco() const { return *frame::DataModule_Library->Database1; }
    int idioma() const { return frame::DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    void addRows(const std::vector<SessionRow> &rows) const
    {
        for (const SessionRow &r : rows)
            host.addSessionRow(QString::fromUtf8(r.name),
                               r.value ? std::optional<QString>(QString::fromUtf8(*r.value)) : std::nullopt, r.order);
    }

    moduletest::HostDb host;
};

TEST_F(DBSyncTest, TakesOverTheSessionRowsAndTheirLanguage)
{
    struct Case {
        const char *what;
        std::vector<SessionRow> rows;
        QStringList params;
        // The expected language is 1 whenever the rows give no whole number: for "abc", Null,
        // "2.5" and a missing LANGUAGE row alike.
        int language;
        // Rows whose name does not start with exactly "*BDE*" have to survive, so this is 1 in the
        // two cases that hold such a row.
        int rowsLeft;
    };
    // The expected lines show how a name is cut: every "*BDE*" in it goes, not just the leading
    // one, so "*BDE*A*BDE*B" with value "v" gives "AB=v". Sorting comes before the language is
    // chosen: of "3" at N_VALUE 5 and "2" at N_VALUE 2, the second comes first and language 2
    // wins, although its name is in small letters.
    const Case cases[] = {
        {"language and user",
         {{"*BDE*LANGUAGE", "2", 1}, {"*BDE*USER NAME", "OPERADOR", 2}},
         {"LANGUAGE=2", "USER NAME=OPERADOR"}, 2, 0},
        {"N_VALUE orders the lines, not the insertion",
         {{"*BDE*USER NAME", "X", 9}, {"*BDE*LANGUAGE", "3", 4}},
         {"LANGUAGE=3", "USER NAME=X"}, 3, 0},
        {"letters as language", {{"*BDE*LANGUAGE", "abc", 1}}, {"LANGUAGE=abc"}, 1, 0},
        {"empty language (Null)", {{"*BDE*LANGUAGE", std::nullopt, 1}}, {"LANGUAGE="}, 1, 0},
        {"decimal language", {{"*BDE*LANGUAGE", "2.5", 1}}, {"LANGUAGE=2.5"}, 1, 0},
        {"two LANGUAGE rows: the smaller N_VALUE decides",
         {{"*BDE*LANGUAGE", "3", 5}, {"*BDE*language", "2", 2}},
         {"language=2", "LANGUAGE=3"}, 2, 0},
        {"prefix inside the name: neither read nor deleted",
         {{"X*BDE*LANGUAGE", "3", 1}, {"*BDE*OTHER", "1", 2}}, {"OTHER=1"}, 1, 1},
        {"prefix in other letter case is not the prefix", {{"*bde*LANGUAGE", "2", 1}}, {}, 1, 1},
        {"prefix twice", {{"*BDE*A*BDE*B", "v", 1}}, {"AB=v"}, 1, 0},
        {"no rows", {}, {}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The database is shared by all passes, and some cases leave a row behind on purpose;
        // without this it would count in the next case.
        host.exec(QStringLiteral("DELETE FROM VEXOR.VEXOR_SESSION"));
        addRows(c.rows);

        ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
        EXPECT_EQ(banco().Params.items(), c.params);
        EXPECT_EQ(idioma(), c.language);
        EXPECT_EQ(host.sessionRowCount(), c.rowsLeft);
        EXPECT_EQ(banco().Handle(), host.handle());
    }
}

TEST_F(DBSyncTest, ParametrosSessaoBDEJoinsLinesWithCrLf)
{
    // The handle is attached directly because DBSync would already have taken and deleted the
    // rows, leaving nothing for the calls below.
    frame::DataModule_Library->Database1->setHandle(host.handle());
    addRows({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*SERVER NAME", std::nullopt, 2}});
    // A Null value still yields a line, with nothing after the equals sign, and the last line ends
    // in CR LF too.
    EXPECT_EQ(frame::ParametrosSessaoBDE(), QStringLiteral("LANGUAGE=2\r\nSERVER NAME=\r\n"));
    EXPECT_EQ(frame::ParametrosSessaoBDE(), QString()) << "the rows were deleted";
}

TEST_F(DBSyncTest, ASecondCallWithoutNewRowsEmptiesTheParametersAndResetsTheLanguage)
{
    addRows({{"*BDE*LANGUAGE", "3", 1}});
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    ASSERT_EQ(idioma(), 3);

    // The rows went with the first call, so this one finds an empty table. Parameters are
    // replaced, not merged, and the language falls from 3 back to 1.
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    EXPECT_EQ(banco().Params.Count(), 0);
    EXPECT_EQ(idioma(), 1);
    EXPECT_EQ(banco().Handle(), host.handle());
}

TEST_F(DBSyncTest, ClosesTheModulesDatasetsFirst)
{
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    db::Query q;
    // The query is bound by the alias name, not by a connection, so it belongs to the datasets
    // that Database1 closes.
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT 1 X FROM DUAL"));
    q.Open();
    ASSERT_TRUE(q.Active());

    // The handle is the same as before, yet the open query must still be closed.
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    EXPECT_FALSE(q.Active());
}

TEST_F(DBSyncTest, ARefusedHandleReachesTheHostAndTheStepsBeforeItStayDone)
{
    // A good call comes first, so that the refusal below has an attached handle and an open query
    // to undo.
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT 1 X FROM DUAL"));
    q.Open();

    int notAConnection = 0;
    // One pointer is non-null but points to a plain int, the other is null; both must give the
    // same error text.
    for (void *bad : {static_cast<void *>(&notAConnection), static_cast<void *>(nullptr)}) {
        SCOPED_TRACE(bad ? "foreign pointer" : "null handle");
        // This row is the probe: it is still there afterwards only if the call stopped before the
        // session rows were taken over.
        addRows({{"*BDE*LANGUAGE", "2", 1}});
        EXPECT_EQ(DBSync(nullptr, bad, nullptr), VEXOR_FAILED);
        EXPECT_NE(QString::fromUtf8(VexorLastError()).indexOf(QStringLiteral("Invalid database handle")), -1)
            << VexorLastError();
        EXPECT_TRUE(ui::Application::instance().HandleAllocated());
        EXPECT_FALSE(q.Active()) << "datasets were closed before the refusal";
        // The earlier good handle is not kept as a fallback: after a refusal the alias has none.
        EXPECT_EQ(banco().Handle(), nullptr);
        EXPECT_EQ(banco().connectionIfAny(), nullptr) << "no connection of its own was opened";
        EXPECT_EQ(host.sessionRowCount(), 1) << "the rows were not read";
        // Otherwise the second pass would count two rows.
        host.exec(QStringLiteral("DELETE FROM VEXOR.VEXOR_SESSION"));
    }
}

TEST_F(DBSyncTest, ASessionQueryErrorKeepsTheParametersAndTheLanguage)
{
    // Values other than the defaults are taken over first, so that keeping them can be told from
    // resetting them.
    addRows({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*USER NAME", "U", 2}});
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();

    // The table (the connection's own) disappears under the module (SQLite's
    // own statement, past the dialect).
    QSqlQuery drop(host.connection().database());
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE temp.VEXOR_SESSION")));

    EXPECT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_FAILED);
    EXPECT_NE(QString::fromUtf8(VexorLastError()).indexOf(QStringLiteral("vexor_session"), 0, Qt::CaseInsensitive),
              -1)
        << VexorLastError();
    // The handle is attached before the rows are queried, so it stays although the call fails.
    // Parameters and language change only after a successful query: an empty table clears them, a
    // failing one does not.
    EXPECT_EQ(banco().Handle(), host.handle());
    EXPECT_EQ(banco().Params.items(), QStringList({QStringLiteral("LANGUAGE=2"), QStringLiteral("USER NAME=U")}));
    EXPECT_EQ(idioma(), 2);
}

TEST_F(DBSyncTest, TheDeletionJoinsTheHostsTransaction)
{
    addRows({{"*BDE*LANGUAGE", "2", 1}});
    // The host opens the transaction, so the rollback below can bring the row back only if the
    // module deleted it inside that transaction and left it open.
    host.connection().StartTransaction();
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    EXPECT_EQ(host.sessionRowCount(), 0);
    ASSERT_TRUE(host.connection().InTransaction()) << "the module does not commit";
    host.connection().Rollback();
    EXPECT_EQ(host.sessionRowCount(), 1);
}

TEST_F(DBSyncTest, TheModulesStatementsRunOnTheHostsConnection)
{
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    host.connection().StartTransaction();
    // The row is never committed, so a count of 1 shows that the module's query runs on this very
    // connection.
    host.exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 1)"));
    db::Query q;
    // Written in small letters here, "Data_Base" elsewhere: the alias is found regardless of
    // letter case.
    q.setDatabaseName(QStringLiteral("data_base"));
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 7"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 1) << "the module sees the host's uncommitted row";
    // Closed first, so that no read is pending on the connection when it rolls back.
    q.Close();
    host.connection().Rollback();
}

} // namespace
