// Several hosts on one database folder: every schema file in rollback-journal
// mode behind one main file, the busy wait setting, and a host whose reads are
// still pending that holds another host's commit only until its idle loop has
// read them, and never fails its own next write. Each host is a
// HostDatabase of its own, so it has its own SQLite handles, as a process has.
#include "HostDbTestSupport.h"

#include "hostdb/OracleDialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "tests/common/ErrorOf.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <optional>
#include <thread>

using vexor::test::errorOf;
using namespace vexor;
using namespace vexor::hostdb;
using namespace vexor::hostdb::test;

namespace {

// Runs one statement on the file with a connection of its own; the first value.
QString onFile(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    QString out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

class BusyTimeoutEnv {
public:
    explicit BusyTimeoutEnv(const QByteArray &value) { qputenv(kName, value); }
    ~BusyTimeoutEnv() { qunsetenv(kName); }

private:
    static constexpr const char *kName = "VEXOR_DB_BUSY_TIMEOUT_MS";
};

QString text(db::Connection &c, const QString &sql)
{
    db::Query q;
    q.setConnection(&c);
    q.SQL.setText(sql);
    q.Open();
    return q.Fields[0]->AsString();
}

} // namespace

TEST(SharedFolder, EverySchemaFileUsesTheRollbackJournalFromCreationAndAgainAfterOpen)
{
    ensureApplication();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("db"));
    QStringList files;
    for (const QString &schema : OracleDialect::schemas())
        files << QDir(folder).filePath(schema + QStringLiteral(".db"));
    (void)HostDatabase::createInFolder(folder);
    for (const QString &file : files)
        EXPECT_EQ(onFile(file, "PRAGMA journal_mode"), QStringLiteral("delete")) << file.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("HOST.db"))));

    // A folder of an earlier build (write-ahead log) is switched when a host opens it.
    for (const QString &file : files)
        ASSERT_EQ(onFile(file, "PRAGMA journal_mode = WAL"), QStringLiteral("wal"));
    QFile::remove(QDir(folder).filePath(QStringLiteral("HOST.db")));
    {
        const HostDatabase host = HostDatabase::openFolder(folder);
        db::Connection &c = host.open();
        EXPECT_EQ(text(c, QStringLiteral("SELECT VEXOR.SQ_CERTIFICADO.NEXTVAL FROM DUAL")), QStringLiteral("1"));
        c.ExecSQL(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'X' WHERE ID_PROFORMA = 1000"));
        db::Session::instance().close(c);
    }
    for (const QString &file : files) {
        EXPECT_EQ(onFile(file, "PRAGMA journal_mode"), QStringLiteral("delete")) << file.toStdString();
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal"))) << file.toStdString();
    }
    EXPECT_EQ(onFile(files[1], "SELECT EMBARQUE FROM PROFORMA WHERE ID_PROFORMA = 1000"), QStringLiteral("X"));

    // A connection that does not open the folder's main file would commit file by file: refused.
    const HostDatabase host = HostDatabase::openFolder(folder);
    EXPECT_THROW(db::Session::instance().open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"), host.dialect()),
                 db::Error);
}

TEST(SharedFolder, TheBusyWaitIsAWholeNumberOfMillisecondsOrTheOpenFails)
{
    ensureApplication();
    EXPECT_EQ(OracleDialect::busyTimeoutMs(), 60000);
    for (const char *bad : {"abc", "-1", "1.5", "99999999999"}) {
        SCOPED_TRACE(bad);
        BusyTimeoutEnv env(bad);
        const db::Error e = errorOf([&] {
            (void)HostDatabase::createInMemory(HostDatabase::Content::SchemaOnly);
        }, "opened with a bad busy wait");
        EXPECT_TRUE(e.message().contains(QStringLiteral("VEXOR_DB_BUSY_TIMEOUT_MS"))) << e.what();
    }
    BusyTimeoutEnv env(" 250 ");
    EXPECT_EQ(OracleDialect::busyTimeoutMs(), 250);
}

TEST(SharedFolder, APendingReadHoldsAnotherHostsCommitOnlyUntilTheIdleLoopReadsItAndNeverFailsTheNextWrite)
{
    ensureApplication();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("db"));
    (void)HostDatabase::createInFolder(folder);
    const HostDatabase mine = HostDatabase::openFolder(folder), other = HostDatabase::openFolder(folder);
    db::Connection &a = mine.open(), &b = other.open();

    // Each way of writing, run while a list reads lazily and another host
    // (a thread of its own, as another process) has committed since that read began.
    const struct {
        const char *what;
        QString sql;
        bool transaction;
    } writes[] = {
        {"a statement", QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'A1' WHERE ID_PROFORMA = 1000"), false},
        {"a block", QStringLiteral("BEGIN UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'A2' WHERE ID_PROFORMA = 1000; END;"), false},
        {"a routine that reads, then writes",
         QStringLiteral("BEGIN VEXOR_VEN.PKG_PROFORMA.COPIAR_PROFORMA(1000, 'A/3'); COMMIT; END;"), false},
        {"a transaction", QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'A4' WHERE ID_PROFORMA = 1000"), true},
    };
    int round = 0;
    for (const auto &w : writes) {
        SCOPED_TRACE(w.what);
        const int rows = text(b, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA")).toInt();
        db::Query list;
        list.setConnection(&a);
        list.SQL.setText(QStringLiteral("SELECT ID_PROFORMA, EMBARQUE FROM VEXOR_VEN.PROFORMA ORDER BY ID_PROFORMA"));
        list.Open();
        ASSERT_TRUE(list.canFetchMore());
        const QString mark = QStringLiteral("B%1").arg(++round);
        std::atomic<int> otherRc{-1};
        std::thread otherHost([&] {
            sqlite3 *h = nullptr;
            int rc = sqlite3_open_v2(other.dialect()->mainLocation().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            if (rc == SQLITE_OK) {
                try {
                    other.dialect()->prepareHandle(h);
                    const QByteArray sql = QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = '%1' WHERE ID_PROFORMA = 1001")
                                               .arg(mark)
                                               .toUtf8();
                    rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
                } catch (...) {
                    rc = SQLITE_ERROR;
                }
            }
            sqlite3_close(h);
            otherRc = rc;
        });
        // The other host's commit waits for the list; idle passes read the list on.
        for (int pass = 0; pass < 2000 && otherRc.load() < 0; ++pass) {
            QTimer::singleShot(5, [] {});
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        otherHost.join();
        EXPECT_EQ(otherRc.load(), SQLITE_OK);
        EXPECT_FALSE(list.canFetchMore()) << "the list was read to its end first";
        if (w.transaction)
            a.StartTransaction();
        ASSERT_NO_THROW(a.ExecSQL(w.sql));
        if (w.transaction)
            a.Commit();
        // The list kept every row it had read; a new read sees the other host's work.
        EXPECT_EQ(list.RecordCount(), rows);
        EXPECT_EQ(text(a, QStringLiteral("SELECT EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1001")), mark);
    }
    EXPECT_EQ(text(b, QStringLiteral("SELECT EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")),
              QStringLiteral("A4"));
    EXPECT_EQ(text(b, QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = 'A/3'")),
              QStringLiteral("1"));
    db::Session::instance().close(a);
    db::Session::instance().close(b);
}

TEST(SharedFolder, AnIdleEventLoopReadsOpenCursorsToTheirEndWhileOpeningStaysLazy)
{
    ensureApplication();
    const HostDatabase host = HostDatabase::createInMemory();
    db::Connection &c = host.open();
    db::Query q;
    q.setConnection(&c);
    q.SQL.setText(QStringLiteral("SELECT NUMERO_TITULO FROM VEXOR_FIN.V_PESQUISA_TITULO WHERE NUMERO_TITULO <= 3000"));
    q.Open();
    EXPECT_EQ(q.fetchedRows(), 1);
    // The connection wakes the loop for each next block itself; once all is
    // read nothing does, so the test wakes it then. The guard only ends a wait
    // that nothing else would.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &q, [&q] {
        if (!q.canFetchMore())
            QTimer::singleShot(0, [] {});
    });
    QTimer guard;
    int guardWoke = 0;
    QObject::connect(&guard, &QTimer::timeout, [&] { ++guardWoke; });
    guard.start(30000);
    for (int pass = 0; pass < 100 && q.canFetchMore(); ++pass)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(guardWoke, 0);
    EXPECT_FALSE(q.canFetchMore());
    EXPECT_EQ(q.fetchedRows(), 3000);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsInteger(), 1) << "the current row stays";
    db::Session::instance().close(c);
}
