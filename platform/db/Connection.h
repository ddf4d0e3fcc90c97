#pragma once
// One open database connection of the process: a QSqlDatabase (QSQLITE, QODBC,
// QOCI where a site builds it) with its transaction state, its commit mode and
// its optional SQL dialect.
//
// Connections are made and owned by the process-wide Session (Session.h):
//
//     auto &c = db::Session::instance().open({.driver = "QSQLITE",
//                                            .databaseName = ":memory:",
//                                            .dialect = std::make_shared<OracleDialect>()});
//     void *h = c.Handle();            // what the host passes to DBSync
//
// Commit mode (the original connection's default): a statement outside an
// explicit transaction commits at once; StartTransaction ... Commit/Rollback
// group statements. A statement that commits by itself ends the open
// transaction: under a dialect when its translation says so
// (Translation::endsTransaction), without one when its text holds a COMMIT
// (or ROLLBACK) keyword outside literals, quoted names and comments (a COMMIT
// inside a BEGIN ... END block). The dialect leaves that COMMIT to the
// connection: after the translated statements ran, the connection commits.
//
// Dialect hooks: prepareConnection right after the open; rewrite before every
// statement is prepared (the statements of a translation run in order,
// parameters bound in each where they occur); columnType/fromDriver/toDriver
// around every typed value.
//
// Outside SQLite (which keeps pending reads open across BEGIN, COMMIT and
// ROLLBACK), starting, committing or rolling back a transaction first reads
// every open cursor on the connection to its end, since drivers may close
// cursors when the transaction mode changes; the
// datasets keep their rows. Closing a connection does the same.
//
// Several processes on one SQLite database: a pending read keeps its
// snapshot, and a connection cannot write on an old snapshot once another
// process has committed (it fails at once, without waiting). So outside a
// transaction every statement first reads the connection's open cursors to
// their end; StartTransaction does the same and takes the write lock at once
// (BEGIN IMMEDIATE), waiting behind other writers; and a statement that may
// write (INSERT, UPDATE, DELETE, MERGE, a BEGIN ... END block) outside a
// transaction runs in a write transaction of its own that commits with it.
// Nor does a screen left open keep a snapshot: whenever the event loop goes
// idle outside a transaction, each open cursor reads a block of rows on, until
// every one has ended (opening a large result still reads only its first row).
#include "platform/db/Dialect.h"

#include <QString>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace vexor::db {

class Params;

// What Session::open needs. `connectOptions` goes to QSqlDatabase::setConnectOptions;
// for QODBC `databaseName` may be a DSN-less connection string
// ("DRIVER={SQLite3};Database=/tmp/x.db").
struct ConnectionOptions {
    QString driver;             // "QSQLITE", "QODBC", "QOCI"
    QString databaseName;
    QString userName;
    QString password;
    QString hostName;
    int port = -1;
    QString connectOptions;
    std::shared_ptr<Dialect> dialect;   // none in production
};

// Marks a transaction; datasets use it to know whether what they applied
// inside it was rolled back since.
struct TransactionToken {
    bool rolledBack = false;
    bool ended = false;
};

class Connection {
public:
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opaque handle: the host passes it to DBSync; Session::resolve turns it back.
    void *Handle() const { return const_cast<Connection *>(this); }
    const QString &driverName() const;
    bool isOpen() const;
    const std::shared_ptr<Dialect> &dialect() const;
    // The Qt connection (its name is unique to this connection).
    QSqlDatabase database() const;

    // Transactions. StartTransaction inside a transaction throws db::Error
    // ("Transaction already active"); Commit and Rollback outside one throw too.
    void StartTransaction();
    // A commit that fails throws. When the embedded database has ended the
    // transaction all the same, landed (when given) tells by what the
    // transaction wrote whether it committed after all (a failure after the
    // commit point); without it, or when it cannot tell, it counts as rolled
    // back.
    void Commit(const std::function<bool()> &landed = {});
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }
    // The open transaction's token; nullptr outside a transaction.
    const std::shared_ptr<TransactionToken> &transactionToken() const { return m_token; }

    // Runs one statement of the module (Oracle text under a dialect) with
    // named parameters; returns the rows affected by the last statement run.
    // A statement without rows; use a Query to read rows.
    int ExecSQL(const QString &sql, const Params *params = nullptr);

    // Datasets reading a cursor register a callback that reads it to its end;
    // the connection calls them before it commits or rolls back. `step` reads
    // up to n rows on, for the idle reading above (without it: the whole drain).
    int addCursorDrain(std::function<void()> drain, std::function<void(int n)> step = {});
    void removeCursorDrain(int id);

    // Rows fetched from the driver on this connection since it opened
    // (every cursor, every statement): makes lazy fetching observable.
    qint64 fetchedRows() const { return m_fetchedRows; }
    void countFetched(qint64 n = 1) { m_fetchedRows += n; }

    // Internal: a statement committed (or rolled back) by itself: the open
    // transaction ends with it.
    void transactionEndedByStatement(bool rolledBack = false);
    // Internal, around each statement of the module (SQLite only, see above):
    // true when beginStatement opened a write transaction; endStatement ends
    // it, committing when the statement succeeded.
    bool beginStatement(const QString &sql);
    void endStatement(bool opened, bool succeeded);
    // Internal: ends the read transaction that beginStatement opened for a
    // read, once no cursor of it is left open.
    void endReadTransaction();

private:
    friend class Session;
    explicit Connection(const ConnectionOptions &options);
    void drainCursors();
    bool isSqlite() const;
    void finishCursorsAtIdle();
    void drainCursorsForTransaction();

    struct Private;
    std::unique_ptr<Private> d;
    bool m_inTransaction = false;
    std::shared_ptr<TransactionToken> m_token;
    qint64 m_fetchedRows = 0;
};

} // namespace vexor::db
