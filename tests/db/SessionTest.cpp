// The session, its handles, and the database alias: attaching and letting go
// of the host's connection, opening by itself, tracking datasets.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/db/TestConnection.h"
#include "tests/common/ErrorOf.h"

#include <gtest/gtest.h>

using vexor::test::errorOf;

namespace vexor::db::test {
namespace {

// Gives each test a host connection whose table T holds 1 and 2, and an alias named Data_Base that
// is not yet attached to it. Each test chooses how the alias gets its connection.
class AliasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = &openFreshConnection();
        host->ExecSQL(QStringLiteral("CREATE TABLE T (X INTEGER)"));
        host->ExecSQL(QStringLiteral("INSERT INTO T VALUES (1)"));
        host->ExecSQL(QStringLiteral("INSERT INTO T VALUES (2)"));
        alias.setDatabaseName(QStringLiteral("Data_Base"));
        alias.AfterConnect = [this](Database &) { ++connectHandlerRuns; };
    }
    void TearDown() override
    {
        // The alias lets go before the host connection is closed. Some tests have already
        // disconnected the alias by now, so Close also runs on one that is not connected.
        alias.Close();
        Session::instance().close(host->Handle());
    }
    // Returns the query unopened. The default name differs in case from Data_Base, so even tests
    // that are not about case depend on the lookup ignoring it.
    std::unique_ptr<Query> query(const char *alias = "data_base")
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QString::fromUtf8(alias));
        q->SQL.Add(QStringLiteral("SELECT X FROM T ORDER BY X"));
        return q;
    }

    // Not owned here; TearDown closes it through the session.
    Connection *host = nullptr;
    Database alias;
    int connectHandlerRuns = 0;
};

TEST_F(AliasTest, AttachingAHandleNeitherConnectsNorRunsTheConnectHandler)
{
    // An equal count afterwards shows that attaching reused the host's connection and opened no
    // second one.
    const auto before = Session::instance().connections().size();
    alias.setHandle(host->Handle());
    EXPECT_TRUE(alias.Connected());
    EXPECT_EQ(alias.Handle(), host->Handle());
    EXPECT_EQ(&alias.connection(), host);
    EXPECT_EQ(Session::instance().connections().size(), before);
    EXPECT_EQ(connectHandlerRuns, 0);
    auto q = query("DATA_BASE");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(connectHandlerRuns, 0);
}

TEST_F(AliasTest, LettingGoClosesTheDatasetsButNeverTheHostConnection)
{
    alias.setHandle(host->Handle());
    auto a = query();
    auto b = query();
    a->Open();
    b->Open();
    // Only open datasets are counted: closing b lowers the count to 1 although the query still
    // exists and names the alias.
    EXPECT_EQ(alias.DataSetCount(), 2);
    b->Close();
    EXPECT_EQ(alias.DataSetCount(), 1);
    b->Open();
    // Both ways of letting go must have the same effect. Each pass ends by attaching and opening
    // again, so the second starts from the same state as the first.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Handle = nullptr" : "Close");
        if (way == 0)
            alias.setHandle(nullptr);
        else
            alias.Close();
        EXPECT_FALSE(alias.Connected());
        EXPECT_FALSE(a->Active());
        EXPECT_FALSE(b->Active());
        EXPECT_EQ(alias.DataSetCount(), 0);
        EXPECT_TRUE(host->isOpen());
        // The handle still resolves, so the host connection is not only open but also still
        // registered in the session.
        EXPECT_EQ(&Session::instance().resolve(host->Handle()), host);
        alias.setHandle(host->Handle());
        a->Open();
        b->Open();
    }
}

TEST_F(AliasTest, AForeignHandleIsRefusedAndChangesNothing)
{
    alias.setHandle(host->Handle());
    auto q = query();
    q->Open();
    int notAConnection = 0;
    Connection &other = openFreshConnection();
    // This handle was valid until its connection closed, while the address of notAConnection never
    // was one. Both must be refused alike.
    void *closed = other.Handle();
    Session::instance().close(other);
    for (void *bad : {static_cast<void *>(&notAConnection), closed}) {
        const Error e = errorOf([&] { alias.setHandle(bad); }, "a foreign handle was attached");
        EXPECT_EQ(e.message(), QStringLiteral("Invalid database handle"));
        // The new handle is checked before the old one is let go, so a refusal leaves the alias
        // attached and its query open.
        EXPECT_EQ(alias.Handle(), host->Handle());
        EXPECT_TRUE(q->Active());
        EXPECT_THROW(Session::instance().resolve(bad), Error);
    }
}

TEST_F(AliasTest, WithoutAHandleTheAliasOpensByItselfAndRunsTheConnectHandler)
{
    auto q = query();
    EXPECT_THROW(q->Open(), Error);   // no handle and no way to open
    Connection *own = nullptr;
    // Called when a query needs the alias and no handle is attached. The parameter added as USER
    // NAME is found as "user name", so parameter names ignore case.
    alias.OnOpenConnection = [&](Database &db) -> Connection & {
        EXPECT_EQ(db.Params.Values(QStringLiteral("user name")), QStringLiteral("vexor"));
        own = &openFreshConnection();
        // This T has no rows while the host's has two, so IsEmpty below shows which connection the
        // query used.
        own->ExecSQL(QStringLiteral("CREATE TABLE T (X INTEGER)"));
        return *own;
    };
    alias.Params.Add(QStringLiteral("USER NAME=vexor"));
    q->Open();
    EXPECT_EQ(connectHandlerRuns, 1);
    EXPECT_TRUE(q->IsEmpty());
    // Taken before Close, because the connection that own points to does not outlast it. For an
    // unknown handle find returns null, where resolve throws.
    void *ownHandle = own->Handle();
    alias.Close();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(Session::instance().find(ownHandle), nullptr);   // its own connection is closed
}

TEST_F(AliasTest, ClosingAConnectionClosesTheDatasetsOfItsAliases)
{
    Connection &c = openFreshConnection();
    c.ExecSQL(QStringLiteral("CREATE TABLE T (X INTEGER)"));
    alias.setHandle(c.Handle());
    auto q = query();
    q->Open();
    Session::instance().close(c);
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(alias.Connected());
    // The alias now has neither a handle nor an OnOpenConnection handler, so the query cannot be
    // opened again.
    EXPECT_THROW(q->Open(), Error);
}

TEST_F(AliasTest, QueriesFindTheirAliasWithoutRegardToCase)
{
    alias.setHandle(host->Handle());
    for (const char *name : {"Data_Base", "data_base", "DATA_BASE", "Data_base"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Session::instance().findDatabase(QString::fromUtf8(name)), &alias);
        auto q = query(name);
        q->Open();
        // Field names ignore case too: "x" finds column X.
        EXPECT_EQ(q->FieldByName(QStringLiteral("x"))->AsInteger(), 1);
    }
    auto q = query("Other_Base");
    const Error e = errorOf([&] { q->Open(); });
    EXPECT_TRUE(e.message().contains(QLatin1String("Other_Base")));
}

// Global because a Qt message handler is a plain function and cannot capture a local list.
QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

TEST(ConnectionClose, ACursorThatFailsToReadOnIsReportedAndKeepsItsRows)
{
    Connection &c = openFreshConnection();
    Query q;
    q.setConnection(&c);
    // Rows 1 and 2 read; the third fails (ABS of the smallest integer).
    q.SQL.Add(QStringLiteral("WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 5) "
                             "SELECT CASE WHEN X < 3 THEN X ELSE ABS(-9223372036854775807 - 1) END X FROM N"));
    q.Open();
    // The first row is readable, so the error has not been met yet; it must come up while the
    // connection is closing.
    ASSERT_EQ(q.FieldByName(QStringLiteral("X"))->AsInteger(), 1);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    Session::instance().close(c); // reads the cursor to its end first
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings.front().contains(QLatin1String("integer overflow"))) << g_warnings.front().toStdString();
    // A query set directly on the connection stays active with the rows it has read, whereas one
    // that goes through an alias is closed along with the connection.
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("X"))->AsInteger(), 2);
}

} // namespace
} // namespace vexor::db::test
