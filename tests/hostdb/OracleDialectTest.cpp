// Preparing a raw SQLite connection for the Oracle dialect when SQLite
// refuses one of its function registrations: an error naming the function,
// no session left behind, nothing leaked, and a retry that works.
#include "hostdb/OracleDialect.h"
#include "platform/db/Error.h"
#include "tests/common/ErrorOf.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using vexor::test::errorOf;
using namespace vexor;
using namespace vexor::hostdb;

namespace {

void nothing(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

// A connection with a function of the dialect's already registered and a
// statement still running on it: SQLite refuses to replace that function.
class BusyConnection {
public:
    BusyConnection(const char *function, int args)
    {
        EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_create_function_v2(m_db, function, args, SQLITE_UTF8, nullptr, nothing, nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_prepare_v2(m_db, "SELECT 1 UNION ALL SELECT 2", -1, &m_running, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(m_running), SQLITE_ROW);
    }
    ~BusyConnection()
    {
        finish();
        sqlite3_close(m_db);
    }
    void finish()
    {
        sqlite3_finalize(m_running);
        m_running = nullptr;
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_running = nullptr;
};

QString text(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    QString out = QStringLiteral("(error)");
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

TEST(OracleDialect, ARefusedFunctionRegistrationFailsNamingItAndLeavesNoSession)
{
    OracleDialect dialect(OracleDialect::Settings{.folder = {}, .memoryName = QStringLiteral("dialect-registration")});
    // ORA_SESSION owns the session state; NVL and DECODE borrow it.
    struct Case {
        const char *function;
        int args;
    };
    for (const Case c : {Case{"ORA_SESSION", 0}, Case{"NVL", 2}, Case{"DECODE", -1}}) {
        SCOPED_TRACE(c.function);
        BusyConnection busy(c.function, c.args);
        const db::Error e = errorOf([&] { dialect.prepareHandle(busy.db()); }, "prepared");
        EXPECT_TRUE(e.message().contains(QLatin1String(c.function))) << e.what();
        EXPECT_TRUE(e.serverMessage().contains(QLatin1String("active statements"))) << e.what();
        EXPECT_EQ(OracleDialect::session(busy.db()), nullptr);
        // Once the statement is done, preparing again gives a working session.
        busy.finish();
        dialect.prepareHandle(busy.db());
        ASSERT_NE(OracleDialect::session(busy.db()), nullptr);
        EXPECT_EQ(text(busy.db(), "SELECT NVL(NULL, ORA_USER()) || DECODE(1, 1, '!') FROM DUAL"), QStringLiteral("DEMO!"));
    }
}
