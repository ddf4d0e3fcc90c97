#pragma once
// A connection's SQL dialect hook. Production connections have none: the
// module's Oracle text goes to the server unchanged. The embedded host
// database (hostdb) installs one that makes SQLite speak the module's Oracle.
//
// Ownership: a Connection holds its dialect by std::shared_ptr.
#include <QString>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace vexor::db {

class Dialect {
public:
    virtual ~Dialect() = default;
    // Runs once right after the connection opened: attach schemas, register
    // functions (the QSQLITE driver's handle() gives the sqlite3*).
    virtual void prepareConnection(QSqlDatabase &db) = 0;
    struct Translation {
        // Run in order on the same connection; named parameters are bound in
        // each statement where they occur. A query with rows reads the last.
        QStringList statements;
        // The original text commits (a COMMIT inside a PL/SQL block): the
        // connection's open transaction ends with it.
        bool endsTransaction = false;
    };
    // Turns the statement as the module sends it into what the driver runs.
    // Throws db::Error quoting the statement when it cannot be translated.
    virtual Translation rewrite(const QString &sql) const = 0;
    // The same for a statement about to run on `db`, whose schema the dialect
    // may read. Default: rewrite(sql).
    virtual Translation rewriteFor(const QSqlDatabase &db, const QString &sql) const
    {
        Q_UNUSED(db);
        return rewrite(sql);
    }

    // Type of result column `column` as the module must see it; called once per
    // column after a query opened (SQLite has no DATE type, so the embedded
    // database tells its dates apart here). Default: what the driver says.
    virtual QMetaType::Type columnType(const QSqlQuery &query, int column,
                                       QMetaType::Type driverType) const
    {
        return driverType;
    }
    // A value read from the driver for a column of that type, as the field holds
    // it. A number for a date column is the original's serial number.
    virtual QVariant fromDriver(const QVariant &raw, QMetaType::Type type) const { return raw; }
    // Whether fromDriver may change a non-null value of a column of that type;
    // a dialect that answers false for a type lets the rows keep the driver's
    // values without the call (asked once per column when a query opens).
    virtual bool convertsFromDriver(QMetaType::Type type) const
    {
        Q_UNUSED(type);
        return true;
    }
    // A statement that takes, in one fixed order, the read locks of every
    // file the connection reads: an SQLite connection outside a transaction
    // runs it at the start of each read, so that a read never waits for a
    // lock while it holds another (a writer's commit could wait on it in
    // turn). Empty: each read takes its locks as it goes.
    virtual QString readLockStatement() const { return {}; }
    // Around the write lock that a statement outside a transaction takes for
    // itself (SQLite): a dialect may let that short write wait longer for
    // another writer's transaction than the start of a transaction does.
    virtual void takingStatementLock(QSqlDatabase &db, bool taking) const
    {
        Q_UNUSED(db);
        Q_UNUSED(taking);
    }
    // What the database's own log said of the first file that failed since
    // the last call ("VEXOR_PCP.db: fsync: Input/output error"), and forgets
    // it; empty when nothing failed. Added to a failed commit's message.
    virtual QString takeFileFailure() const { return {}; }
    // Whether the statement (as the module sends it) touches only data private
    // to this connection: it runs as it is, without the read or write locks
    // of the shared files.
    virtual bool sessionPrivate(const QString &sql) const
    {
        Q_UNUSED(sql);
        return false;
    }
    // A value about to be bound, as the driver must receive it (dates; Oracle
    // stores an empty text as NULL).
    virtual QVariant toDriver(const QVariant &value) const { return value; }
};

} // namespace vexor::db
