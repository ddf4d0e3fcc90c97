#pragma once
// The Oracle dialect of the embedded host database: what makes an SQLite
// connection answer the module's Oracle SQL. Never used in production.
//
// prepareConnection attaches the nine schemas (VEXOR, VEXOR_VEN, ...) of one
// host database (files in a folder, or a shared in-memory database) to a
// connection whose main database is mainLocation(), creates
// DUAL, registers Oracle's functions and the host's package routines, and
// gives the connection its own session state (user, current company,
// rights, NLS settings). rewrite looks the statement up in the translation
// table and otherwise applies the generic rewrites (SqlRewriter).
//
// Dates are stored as a day count (README, "Dates"); columnType reports DATE
// columns and date expressions as QDateTime, numbers as Double (the host's
// connection maps every NUMBER to a float field); fromDriver turns a date's
// day count into the module's serial (the data layer holds dates as serials),
// toDriver turns a QDateTime into its day count and binds an empty text as
// NULL.
//
// One dialect object serves every connection of one host database and may be
// shared (std::shared_ptr) by them.
#include "platform/db/Dialect.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct sqlite3;

namespace vexor::hostdb {

struct SessionState;

class OracleDialect : public db::Dialect {
public:
    struct Settings {
        QString folder;     // one SQLite file per schema in this folder; empty: in memory
        QString memoryName; // name of the shared in-memory database (when folder is empty)
        QString user = QStringLiteral("DEMO");  // what USER gives on a new connection
        std::optional<qint64> company = 1;      // PKG_VEXOR's current company of a new connection
    };

    explicit OracleDialect(Settings settings);
    ~OracleDialect() override;

    // VEXOR, VEXOR_VEN, VEXOR_FIS, VEXOR_PCP, VEXOR_MAT, VEXOR_FIN, VEXOR_GER, VEXOR_RH, VEXOR_FRO.
    static const QStringList &schemas();

    const Settings &settings() const;
    // Where ATTACH finds `schema` (also "SEQUENCES", the sequence store).
    QString schemaLocation(const QString &schema) const;
    // What a connection opens as its main database before the schemas are
    // attached: for a folder its empty file HOST.db, beside which a commit over
    // several schema files writes its super-journal (the commit is atomic only
    // when the main database is a file); in memory, ":memory:".
    QString mainLocation() const;

    void prepareConnection(QSqlDatabase &db) override;
    // The same for a raw SQLite connection (schema creation, tools). Throws db::Error.
    void prepareHandle(sqlite3 *db);

    Translation rewrite(const QString &sql) const override;
    // rewrite, then the date expressions of every part of the statement typed
    // (ResultTypes.h, markDateExpressions).
    Translation rewriteFor(const QSqlDatabase &db, const QString &sql) const override;
    QMetaType::Type columnType(const QSqlQuery &query, int column, QMetaType::Type driverType) const override;
    QVariant fromDriver(const QVariant &raw, QMetaType::Type type) const override;
    bool convertsFromDriver(QMetaType::Type type) const override;
    QVariant toDriver(const QVariant &value) const override;
    // For a folder: reads the first row of every file's catalogue, main file
    // first, then the schemas in their attached order.
    QString readLockStatement() const override;
    // VEXOR.VEXOR_SESSION is each connection's own table (a temporary one),
    // as the session's rows are on the server: a statement on it alone
    // takes no lock, so a command that only reads writes nothing shared.
    bool sessionPrivate(const QString &sql) const override;
    // From SQLite's error log (installed when the first host database of the
    // process opens, before SQLite starts): the first file that failed on
    // this thread since the last call.
    QString takeFileFailure() const override;
    void takingStatementLock(QSqlDatabase &db, bool taking) const override;
    static void installErrorLog();

    // The database server's clock: SYSDATE is the local time plus this offset.
    void setClockOffset(qint64 msecs);
    qint64 clockOffset() const;
    // Password of the role VEXOR_USER for SET ROLE; empty accepts any.
    void setRolePassword(const QString &password);

    // How long a statement waits for another connection's write lock before
    // it fails: VEXOR_DB_BUSY_TIMEOUT_MS, else 60000. db::Error for a value
    // that is not a whole number of milliseconds.
    static int busyTimeoutMs();
    // What a read, a commit or a write of one statement (not the start of a
    // save or a print) waits at the least: they hold their locks briefly.
    static constexpr int kShortWriteWaitMs = 60000;
    // Puts the database file that `db` holds as `schema` ("main", "VEXOR", ...)
    // in write-ahead-log mode, unless it already is: readers and one writer
    // of several processes then work at once. db::Error when it cannot. Only
    // for a file that is always committed alone (the sequence store).
    static void useWriteAheadLog(sqlite3 *db, const QString &schema);
    // Puts the schema file in rollback-journal mode (a file from a build that
    // used the write-ahead log is switched back) with full syncs: a commit
    // over several schema files then goes through one super-journal and
    // lands whole or not at all, whatever fails. db::Error when it cannot.
    static void useRollbackJournal(sqlite3 *db, const QString &schema);

    // The session state of a connection this dialect prepared (null otherwise):
    // user, current company, rights, NLS settings.
    static SessionState *session(sqlite3 *db);
    static SessionState *session(const QSqlDatabase &db);
    // The sqlite3 handle of a QSQLITE connection (null for other drivers).
    static sqlite3 *handle(const QSqlDatabase &db);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::hostdb
