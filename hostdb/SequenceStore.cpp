#include "hostdb/SequenceStore.h"

#include "hostdb/OracleDialect.h"
#include "hostdb/OracleFormat.h"
#include "hostdb/SqliteCall_p.h"
#include "platform/db/Error.h"

#include <algorithm>

namespace vexor::hostdb {

namespace {

// While it lives, the store's connection waits for another's lock as any
// short write does, not with a save's wait: another NEXTVAL holds the store
// only for its own read, write and sync.
class ShortWriteWait {
public:
    explicit ShortWriteWait(sqlite3 *h) : m_h(h), m_wait(OracleDialect::busyTimeoutMs())
    {
        sqlite3_busy_timeout(h, std::max(m_wait, OracleDialect::kShortWriteWaitMs));
    }
    ~ShortWriteWait() { sqlite3_busy_timeout(m_h, m_wait); }
    ShortWriteWait(const ShortWriteWait &) = delete;
    ShortWriteWait &operator=(const ShortWriteWait &) = delete;

private:
    sqlite3 *m_h;
    int m_wait;
};

} // namespace

SequenceStore::SequenceStore(QString location) : m_location(std::move(location)) {}

SequenceStore::~SequenceStore()
{
    if (m_db)
        sqlite3_close(m_db);
}

sqlite3 *SequenceStore::db()
{
    if (m_db)
        return m_db;
    const QByteArray path = m_location.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        raiseOracle(message);
    }
    try {
        sqlite3_busy_timeout(m_db, OracleDialect::busyTimeoutMs());
        // A store in memory keeps its journal there and takes no log; a file
        // takes the write-ahead log, however its location is written.
        const SqliteRows mode = execSql(m_db, QStringLiteral("PRAGMA main.journal_mode"));
        if (mode.empty() || mode.front().front().toString().compare(QLatin1String("memory"), Qt::CaseInsensitive) != 0)
            OracleDialect::useWriteAheadLog(m_db, QStringLiteral("main"));
    } catch (const db::Error &e) {
        sqlite3_close(m_db);
        m_db = nullptr;
        raiseOracle(QString::fromUtf8(e.what()));
    }
    try {
        runSql(m_db,
               "CREATE TABLE IF NOT EXISTS ORA_SEQUENCES ("
               "SEQUENCE_OWNER VARCHAR2(30) NOT NULL, SEQUENCE_NAME VARCHAR2(128) NOT NULL, "
               "MIN_VALUE NUMBER, MAX_VALUE NUMBER, INCREMENT_BY NUMBER NOT NULL, CYCLE_FLAG VARCHAR2(1), "
               "NEXT_VALUE NUMBER NOT NULL, PRIMARY KEY (SEQUENCE_OWNER, SEQUENCE_NAME))");
    } catch (...) {
        // Not kept half-made: the next call opens the store again and makes the table.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    return m_db;
}

void SequenceStore::create(const QString &owner, const QString &name, qint64 start, qint64 increment,
                           std::optional<qint64> minValue, std::optional<qint64> maxValue, bool cycle)
{
    QMutexLocker lock(&m_mutex);
    if (!runSql(db(), "SELECT 1 FROM ORA_SEQUENCES WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?", {owner, name}).empty())
        raiseOracle(QStringLiteral("ORA-00955: name is already used by an existing object"));
    runSql(db(),
           "INSERT INTO ORA_SEQUENCES (SEQUENCE_OWNER, SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, NEXT_VALUE) "
           "VALUES (?, ?, ?, ?, ?, ?, ?)",
           {owner, name, minValue ? QVariant(*minValue) : QVariant(), maxValue ? QVariant(*maxValue) : QVariant(), increment,
            cycle ? QStringLiteral("Y") : QStringLiteral("N"), start});
}

void SequenceStore::drop(const QString &owner, const QString &name)
{
    QMutexLocker lock(&m_mutex);
    if (runSql(db(), "SELECT 1 FROM ORA_SEQUENCES WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?", {owner, name}).empty())
        raiseOracle(QStringLiteral("ORA-02289: sequence does not exist"));
    runSql(db(), "DELETE FROM ORA_SEQUENCES WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?", {owner, name});
}

QString SequenceStore::qualify(const QString &nameIn)
{
    const QString name = nameIn.toUpper();
    if (name.contains(QLatin1Char('.')))
        return name;
    QMutexLocker lock(&m_mutex);
    const auto rows = runSql(db(), "SELECT SEQUENCE_OWNER FROM ORA_SEQUENCES WHERE SEQUENCE_NAME = ?", {name});
    if (rows.size() != 1)
        raiseOracle(QStringLiteral("ORA-02289: sequence does not exist"));
    return rows[0][0].toString() + QLatin1Char('.') + name;
}

qint64 SequenceStore::next(const QString &qualified)
{
    const QString owner = qualified.section(QLatin1Char('.'), 0, 0);
    const QString name = qualified.section(QLatin1Char('.'), 1);
    QMutexLocker lock(&m_mutex);
    sqlite3 *h = db();
    const ShortWriteWait wait(h);
    // The write lock comes before the read: two processes (or two connections)
    // that read the same value would hand it out twice. The store's connection
    // is its own, so no transaction of the asking session is ever open here.
    runSql(h, "BEGIN IMMEDIATE");
    try {
        const auto rows = runSql(h,
                                 "SELECT NEXT_VALUE, INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG FROM ORA_SEQUENCES "
                                 "WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?",
                                 {owner, name});
        if (rows.empty())
            raiseOracle(QStringLiteral("ORA-02289: sequence does not exist"));
        // A step past the 64-bit range was stored as a real: past every limit.
        const bool beyond = rows[0][0].typeId() == QMetaType::Double;
        qint64 value = beyond ? 0 : rows[0][0].toLongLong();
        const qint64 increment = rows[0][1].toLongLong();
        const QVariant minValue = rows[0][2], maxValue = rows[0][3];
        const bool ascending = increment > 0;
        const bool past = ascending ? beyond || (!maxValue.isNull() && value > maxValue.toLongLong())
                                    : beyond || (!minValue.isNull() && value < minValue.toLongLong());
        if (past) {
            if (rows[0][4].toString() != QLatin1String("Y"))
                raiseOracle(QStringLiteral("ORA-08004: sequence %1.NEXTVAL %2 and cannot be instantiated")
                                .arg(name, ascending ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE")));
            if (ascending)
                value = minValue.isNull() ? 1 : minValue.toLongLong();
            else
                value = maxValue.isNull() ? -1 : maxValue.toLongLong();
        }
        qint64 following = 0;
        const QVariant stored = __builtin_add_overflow(value, increment, &following)
                                    ? QVariant(ascending ? 1e19 : -1e19)
                                    : QVariant(following);
        runSql(h, "UPDATE ORA_SEQUENCES SET NEXT_VALUE = ? WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?",
               {stored, owner, name});
        runSql(h, "COMMIT");
        return value;
    } catch (...) {
        if (!sqlite3_get_autocommit(h))
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace vexor::hostdb
