#include "platform/db/Connection.h"

#include "platform/db/SqlText.h"
#include "platform/db/Statement_p.h"

#include <QAbstractEventDispatcher>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTimer>

#include <sqlite3.h>

#include <map>

namespace vexor::db {

struct Connection::Private {
    struct Drain {
        std::function<void()> all;
        std::function<void(int)> step;
    };
    QString name;
    QString driver;
    std::shared_ptr<Dialect> dialect;
    std::map<int, Drain> drains;
    int nextDrain = 1;
    QObject idle; // receives the event loop's idle signal while the connection lives
    bool idleWatched = false;
    bool readTransaction = false; // opened by beginStatement for a read
};

namespace {

[[noreturn]] void throwDbError(const QSqlError &e, const QString &context)
{
    QString server = e.databaseText().trimmed();
    if (server.isEmpty())
        server = e.driverText().trimmed();
    throw Error(context, server, e.nativeErrorCode());
}

int connectionCounter = 0;

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData())
                                                                  : nullptr;
}

void execOrThrow(const QSqlDatabase &db, const QString &sql, const QString &context)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throwDbError(q.lastError(), context);
}

// Statements that may write; a plain query or DDL runs as it is.
bool mayWrite(const QString &sql)
{
    const QStringList first = keywordTokens(sql, 1);
    if (first.isEmpty())
        return false;
    for (const char *k : {"INSERT", "UPDATE", "DELETE", "MERGE", "BEGIN", "DECLARE"})
        if (first.front() == QLatin1String(k))
            return true;
    return false;
}

} // namespace

Connection::Connection(const ConnectionOptions &o) : d(std::make_unique<Private>())
{
    d->name = QStringLiteral("vexor-db-%1").arg(++connectionCounter);
    d->driver = o.driver;
    d->dialect = o.dialect;
    QSqlDatabase db = QSqlDatabase::addDatabase(o.driver, d->name);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        throw Error(QStringLiteral("Database driver '%1' is not available").arg(o.driver));
    }
    db.setDatabaseName(o.databaseName);
    if (!o.userName.isEmpty())
        db.setUserName(o.userName);
    if (!o.password.isEmpty())
        db.setPassword(o.password);
    if (!o.hostName.isEmpty())
        db.setHostName(o.hostName);
    if (o.port >= 0)
        db.setPort(o.port);
    if (!o.connectOptions.isEmpty())
        db.setConnectOptions(o.connectOptions);
    if (!db.open()) {
        QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        // The connection string may hold a password: it is not repeated here.
        throwDbError(e, QStringLiteral("Cannot open database (driver %1)").arg(o.driver));
    }
    if (d->dialect) {
        try {
            d->dialect->prepareConnection(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->name);
            throw;
        }
    }
}

Connection::~Connection()
{
    // Nothing may leave a destructor: a cursor that fails to read on is
    // reported, and its dataset keeps the rows it read (it closed the cursor).
    auto drains = d->drains;
    for (auto &[id, drain] : drains) {
        if (!d->drains.count(id))
            continue;
        try {
            drain.all();
        } catch (const std::exception &e) {
            qWarning("Reading an open cursor on as its connection closes: %s", e.what());
        } catch (...) {
            qWarning("Reading an open cursor on as its connection closes failed");
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::database(d->name, false);
        if (db.isOpen()) {
            if (m_inTransaction)
                db.rollback();
            db.close();
        }
    }
    if (m_token) {
        m_token->rolledBack = true;
        m_token->ended = true;
    }
    QSqlDatabase::removeDatabase(d->name);
}

const QString &Connection::driverName() const { return d->driver; }
bool Connection::isOpen() const { return QSqlDatabase::database(d->name, false).isOpen(); }
const std::shared_ptr<Dialect> &Connection::dialect() const { return d->dialect; }
QSqlDatabase Connection::database() const { return QSqlDatabase::database(d->name, false); }

void Connection::StartTransaction()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("Transaction already active"));
    QSqlDatabase db = database();
    if (isSqlite()) {
        // No old snapshot may remain, and the write lock is taken now, in
        // turn behind other writers, never half-way through the work.
        drainCursors();
        endReadTransaction();
        if (d->dialect)
            (void)d->dialect->takeFileFailure();
        QSqlQuery begin(db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            QString context = QStringLiteral("Cannot start a transaction");
            if (d->dialect)
                if (const QString where = d->dialect->takeFileFailure(); !where.isEmpty())
                    context += QStringLiteral(" (%1)").arg(where);
            throwDbError(begin.lastError(), context);
        }
    } else {
        drainCursorsForTransaction();
        if (!db.transaction())
            throwDbError(db.lastError(), QStringLiteral("Cannot start a transaction"));
    }
    m_inTransaction = true;
    m_token = std::make_shared<TransactionToken>();
}

void Connection::Commit(const std::function<bool()> &landed)
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction active"));
    drainCursorsForTransaction();
    QSqlDatabase db = database();
    if (d->dialect)
        (void)d->dialect->takeFileFailure();
    if (!db.commit()) {
        QString context = QStringLiteral("Cannot commit the transaction");
        if (d->dialect)
            if (const QString where = d->dialect->takeFileFailure(); !where.isEmpty())
                context += QStringLiteral(" (%1)").arg(where);
        const QSqlError e = db.lastError();
        // SQLite ends a transaction whose commit failed on an I/O error:
        // nothing is left to roll back. It undid it, unless the failure came
        // after the commit point (over several files: the folder's sync once
        // the super-journal is gone); only what it wrote tells.
        sqlite3 *handle = isSqlite() ? sqliteHandle(db) : nullptr;
        if (handle && sqlite3_get_autocommit(handle)) {
            m_inTransaction = false;
            const std::shared_ptr<TransactionToken> token = std::move(m_token);
            token->ended = true;
            token->rolledBack = true;
            if (landed) {
                try {
                    token->rolledBack = !landed();
                } catch (...) {
                    // Unknown: the caller hears of it as it asks again.
                }
            }
        }
        throwDbError(e, context);
    }
    m_inTransaction = false;
    m_token->ended = true;
    m_token.reset();
}

void Connection::Rollback()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction active"));
    drainCursorsForTransaction();
    QSqlDatabase db = database();
    // SQLite undoes a transaction itself when a statement in it fails on a
    // full disk or an I/O error: it is over, nothing is left to roll back.
    sqlite3 *handle = isSqlite() ? sqliteHandle(db) : nullptr;
    if (!(handle && sqlite3_get_autocommit(handle)) && !db.rollback())
        throwDbError(db.lastError(), QStringLiteral("Cannot roll back the transaction"));
    m_inTransaction = false;
    m_token->rolledBack = true;
    m_token->ended = true;
    m_token.reset();
}

void Connection::transactionEndedByStatement(bool rolledBack)
{
    QSqlDatabase db = database();
    if (isSqlite()) {
        // The embedded database knows whether a transaction is still open.
        sqlite3 *handle = sqliteHandle(db);
        if (handle && !sqlite3_get_autocommit(handle)) {
            bool ok = rolledBack ? db.rollback() : db.commit();
            if (!ok)
                throwDbError(db.lastError(), QStringLiteral("Cannot end the transaction"));
        }
    } else if (m_inTransaction) {
        drainCursorsForTransaction();
        // Ends the driver's transaction (and turns auto-commit back on).
        bool ok = rolledBack ? db.rollback() : db.commit();
        if (!ok)
            throwDbError(db.lastError(), QStringLiteral("Cannot end the transaction"));
    }
    if (m_inTransaction) {
        m_inTransaction = false;
        m_token->ended = true;
        m_token->rolledBack = rolledBack;
        m_token.reset();
    }
}

bool Connection::isSqlite() const { return d->driver == QLatin1String("QSQLITE"); }

bool Connection::beginStatement(const QString &sql)
{
    if (!isSqlite() || m_inTransaction)
        return false;
    drainCursors();
    endReadTransaction();
    const QSqlDatabase db = database();
    sqlite3 *handle = sqliteHandle(db);
    if (!handle || !sqlite3_get_autocommit(handle))
        return false;
    if (d->dialect && d->dialect->sessionPrivate(sql))
        return false;
    if (!mayWrite(sql)) {
        // A read holds the read locks of every file until its rows are read
        // (the cursor ends), taken at once, in order.
        const QString lock = d->dialect ? d->dialect->readLockStatement() : QString();
        if (lock.isEmpty())
            return false;
        execOrThrow(db, QStringLiteral("BEGIN"), QStringLiteral("Cannot start a read"));
        d->readTransaction = true;
        try {
            execOrThrow(db, lock, QStringLiteral("Cannot start a read"));
        } catch (...) {
            endReadTransaction();
            throw;
        }
        return false;
    }
    QSqlDatabase locking = db;
    if (d->dialect)
        d->dialect->takingStatementLock(locking, true);
    const auto done = qScopeGuard([&] {
        if (d->dialect)
            d->dialect->takingStatementLock(locking, false);
    });
    execOrThrow(db, QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("Cannot start a transaction"));
    return true;
}

void Connection::endReadTransaction()
{
    if (!d->readTransaction)
        return;
    d->readTransaction = false;
    const QSqlDatabase db = database();
    sqlite3 *handle = sqliteHandle(db);
    // A read-only transaction gives its locks back; nothing is written.
    if (handle && !sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::endStatement(bool opened, bool succeeded)
{
    if (!opened)
        return;
    const QSqlDatabase db = database();
    sqlite3 *handle = sqliteHandle(db);
    if (!handle || sqlite3_get_autocommit(handle))
        return; // the statement ended the transaction itself
    if (succeeded) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("COMMIT")))
            return;
        const QSqlError e = q.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throwDbError(e, QStringLiteral("Cannot commit the statement"));
    }
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

int Connection::ExecSQL(const QString &sql, const Params *params)
{
    return runStatement(*this, sql, params, false).rowsAffected;
}

int Connection::addCursorDrain(std::function<void()> drain, std::function<void(int)> step)
{
    int id = d->nextDrain++;
    d->drains.emplace(id, Private::Drain{std::move(drain), std::move(step)});
    if (isSqlite() && !d->idleWatched) {
        // The loop of the thread that reads; none yet (a tool without one): the next cursor tries again.
        if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance()) {
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, &d->idle, [this] { finishCursorsAtIdle(); });
            d->idleWatched = true;
        }
    }
    return id;
}

void Connection::finishCursorsAtIdle()
{
    constexpr int kRowsPerPass = 500;
    if (m_inTransaction || d->drains.empty())
        return;
    // A step that reaches the end removes its cursor: walk a copy.
    const auto drains = d->drains;
    try {
        for (const auto &[id, drain] : drains) {
            if (!d->drains.count(id))
                continue;
            if (drain.step)
                drain.step(kRowsPerPass);
            else
                drain.all();
        }
    } catch (const std::exception &e) {
        // Nothing may cross the event loop; the dataset has closed its cursor.
        qWarning("Reading an open cursor on: %s", e.what());
    }
    if (!d->drains.empty())
        QTimer::singleShot(0, &d->idle, [] {}); // wakes the loop, so that the next idle pass reads on
}

void Connection::removeCursorDrain(int id)
{
    d->drains.erase(id);
    if (d->drains.empty())
        endReadTransaction();
}

void Connection::drainCursorsForTransaction()
{
    // SQLite keeps pending reads open across BEGIN, COMMIT and ROLLBACK;
    // ODBC and server drivers may close cursors when a transaction starts or ends.
    if (d->driver != QLatin1String("QSQLITE"))
        drainCursors();
}

void Connection::drainCursors()
{
    // A drain may remove itself (its cursor ends): walk a copy.
    auto drains = d->drains;
    for (auto &[id, drain] : drains)
        if (d->drains.count(id))
            drain.all();
}

} // namespace vexor::db
