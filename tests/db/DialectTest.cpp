// A connection's dialect is consulted at every step: after the open, before
// every statement, for every column type and every value in and out.
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/db/TestConnection.h"
#include "tests/common/ErrorOf.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using vexor::test::errorOf;

namespace vexor::db::test {
namespace {

// Keeps dates as ISO text (as the embedded database does), turns "TWICE <stmt>"
// into two statements, and reports columns named D_* as dates.
class RecordingDialect : public Dialect {
public:
    // Both other tests that touch MADE_BY_DIALECT rely on this hook having run, since neither
    // creates the table. D_WHEN is TEXT, so without columnType and fromDriver the column would
    // read as plain text.
    void prepareConnection(QSqlDatabase &db) override
    {
        ++prepared;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE MADE_BY_DIALECT (N INTEGER, D_WHEN TEXT)"));
    }
    Translation rewrite(const QString &sql) const override
    {
        rewritten << sql;
        // The first six characters, "TWICE ", are dropped from both copies, and the second copy
        // has :N replaced by :N + 100. With N = 1 the statement inserts rows 1 and 101. The
        // replacement is plain text, so a TWICE statement should have no other parameter whose
        // name starts with N.
        if (sql.startsWith(QLatin1String("TWICE ")))
            return {{sql.mid(6), sql.mid(6).replace(QLatin1String(":N"), QLatin1String(":N + 100"))}, false};
        return {{sql}, false};
    }
    QMetaType::Type columnType(const QSqlQuery &q, int column, QMetaType::Type driverType) const override
    {
        ++typed;
        return q.record().fieldName(column).startsWith(QLatin1String("D_")) ? QMetaType::QDateTime : driverType;
    }
    QVariant fromDriver(const QVariant &raw, QMetaType::Type type) const override
    {
        ++read;
        // A null date is passed on as it came, so it stays null instead of becoming an invalid
        // date.
        if (type == QMetaType::QDateTime && !raw.isNull())
            return QDateTime::fromString(raw.toString(), Qt::ISODate);
        return raw;
    }
    QVariant toDriver(const QVariant &value) const override
    {
        ++written;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(Qt::ISODate);
        return value;
    }
    int prepared = 0;
    // The hooks that record into these are const, hence mutable; prepared needs no such mark
    // because prepareConnection is not const.
    mutable QStringList rewritten;
    mutable int typed = 0, read = 0, written = 0;
};

// The insert and the select run through real Query objects, and the counters show how often each
// hook was reached. The test keeps its own shared pointer to the dialect so that it can read them.
TEST(Dialect, EveryHookIsCalled)
{
    auto dialect = std::make_shared<RecordingDialect>();
    Connection &c = openFreshConnection(dialect);
    EXPECT_EQ(dialect->prepared, 1);
    Query ins;
    ins.setConnection(&c);
    ins.SQL.Add(QStringLiteral("TWICE INSERT INTO MADE_BY_DIALECT (N, D_WHEN) VALUES (:N, :WHEN)"));
    ins.ParamByName(QStringLiteral("N"))->setAsInteger(1);
    // The time has no milliseconds because Qt::ISODate writes none; with them, the comparison
    // after the round trip would fail.
    const QDateTime when(QDate(2024, 3, 9), QTime(10, 30));
    ins.ParamByName(QStringLiteral("WHEN"))->setAsDateTime(when);
    ins.ExecSQL();
    EXPECT_EQ(dialect->written, 4);   // two statements, both parameters bound in each
    Query q;
    q.setConnection(&c);
    q.SQL.Add(QStringLiteral("SELECT N, D_WHEN FROM MADE_BY_DIALECT ORDER BY N"));
    q.Open();
    // Two columns give two calls although the result has two rows: the type is asked for per
    // column, not per row.
    EXPECT_EQ(dialect->typed, 2);
    Field *d = q.FieldByName(QStringLiteral("D_WHEN"));
    EXPECT_EQ(d->DataType(), ftDateTime);
    EXPECT_EQ(d->AsDateTime(), when);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N"))->AsInteger(), 101);
    // Two rows of two columns make four. Only two values have been asked for by now, so conversion
    // goes with fetching a row, not with reading a field.
    EXPECT_EQ(dialect->read, 4);
    // The dialect receives the text of the SQL list, in which the line ends with CR LF.
    EXPECT_TRUE(dialect->rewritten.contains(QStringLiteral("SELECT N, D_WHEN FROM MADE_BY_DIALECT ORDER BY N\r\n")));
    q.Close();
    Session::instance().close(c);
}

TEST(Dialect, AStatementItCannotTranslateFailsQuotingIt)
{
    // Opens normally but rejects every statement, so the failure can only come from the
    // translation step.
    class Refusing : public Dialect {
    public:
        void prepareConnection(QSqlDatabase &) override {}
        Translation rewrite(const QString &sql) const override
        {
            throw Error(QStringLiteral("No translation for this statement"), {}, {}, sql);
        }
    };
    Connection &c = openFreshConnection(std::make_shared<Refusing>());
    Query q;
    q.setConnection(&c);
    q.SQL.Add(QStringLiteral("SELECT a FROM t, u WHERE t.x = u.x (+)"));
    const Error e = errorOf([&] { q.Open(); });
    // The message passed to Error holds no SQL; the quoted text comes from the fourth argument,
    // which what() includes.
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("u.x (+)")));
    EXPECT_FALSE(q.Active());
    Session::instance().close(c);
}

// "TWICE" runs its insert again with N + 100: a unique N makes the second
// piece fail when that row exists, and the first piece must not stay.
TEST(Dialect, ATranslatedBlockFailingPartWayLeavesNothingBehind)
{
    Connection &c = openFreshConnection(std::make_shared<RecordingDialect>());
    // A negative n means the statement has no parameter, as with the CREATE INDEX below.
    auto exec = [&c](const QString &sql, int n) {
        Query q;
        q.setConnection(&c);
        q.SQL.Add(sql);
        if (n >= 0)
            q.ParamByName(QStringLiteral("N"))->setAsInteger(n);
        q.ExecSQL();
    };
    auto count = [&c] {
        Query q;
        q.setConnection(&c);
        q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS C FROM MADE_BY_DIALECT"));
        q.Open();
        return q.FieldByName(QStringLiteral("C"))->AsInteger();
    };
    exec(QStringLiteral("CREATE UNIQUE INDEX MADE_N ON MADE_BY_DIALECT (N)"), -1);
    // Row 105 is the trap: the failing call uses N = 5, so its first piece inserts 5 and its
    // second collides on 5 + 100.
    exec(QStringLiteral("INSERT INTO MADE_BY_DIALECT (N) VALUES (:N)"), 105);
    // Outside, the count goes 1, still 1 after the failure, then 3 with rows 6 and 106. Inside,
    // row 1 makes it 4, the failure leaves 4, rows 7 and 107 make it 6, and the rollback returns
    // it to 3.
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        if (inTransaction) {
            c.StartTransaction();
            exec(QStringLiteral("INSERT INTO MADE_BY_DIALECT (N) VALUES (:N)"), 1);
        }
        const int before = count();
        EXPECT_THROW(exec(QStringLiteral("TWICE INSERT INTO MADE_BY_DIALECT (N) VALUES (:N)"), 5), Error);
        EXPECT_EQ(count(), before);
        // The failure must neither end the caller's transaction nor leave one open that the caller
        // did not start.
        EXPECT_EQ(c.InTransaction(), inTransaction);
        // The second pass needs a new number, because rows 6 and 106 from the first pass are still
        // there.
        exec(QStringLiteral("TWICE INSERT INTO MADE_BY_DIALECT (N) VALUES (:N)"), inTransaction ? 7 : 6);
        EXPECT_EQ(count(), before + 2);
        if (inTransaction) {
            c.Rollback();
            EXPECT_EQ(count(), before - 1);   // the transaction's own row went with it
        }
    }
    Session::instance().close(c);
}

} // namespace
} // namespace vexor::db::test
