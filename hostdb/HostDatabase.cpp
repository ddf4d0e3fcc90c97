/*
 * Sets up the embedded host database, on disk or in memory, and opens connections to it. Every
 * object shares one Private: a dialect, plus a keeper connection prepared by it, through which the
 * schema and demo scripts run inside savepoints. Other connections reach the same data because
 * they use the same dialect, which attaches the same schema databases to each. A folder's new set
 * is built in a FolderSwap's build folder, closed, moved in, and then opened again through
 * openFolder, which first finishes any swap cut short and checks that the files are there.
 */
#include "hostdb/HostDatabase.h"

#include "hostdb/FolderSwap.h"
#include "hostdb/ResultTypes.h"
#include "hostdb/SqlLexer.h"
#include "hostdb/SqliteCall_p.h"
#include "hostdb/SuperJournals.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>

#include <sqlite3.h>

#include <atomic>

namespace vexor::hostdb {

// The embedded scripts (generated from schema.sql and demo.sql).
extern const char *const kSchemaSql;
extern const char *const kDemoSql;

namespace {

std::atomic<int> g_memoryCounter{0};

// The statements of a script: split at every ";" outside literals and comments.
QStringList splitScript(const QString &script)
{
    // The End token closes the last statement, so "A; B" gives "A" and "B" without a final ";".
    // The ";" itself is left out, and empty pieces, as between ";;", are dropped.
    QStringList out;
    const SqlTokens tokens = tokenizeSql(script);
    size_t start = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol(";") || tokens[i].kind == SqlToken::End) {
            const QString statement = joinTokens(tokens, start, i).trimmed();
            if (!statement.isEmpty()) {
                if (tokens[start].is("BEGIN") || tokens[start].is("DECLARE"))
                    throw db::Error(QStringLiteral("A script of the embedded database holds no PL/SQL block"), {}, {}, statement);
                out << statement;
            }
            start = i + 1;
        }
    }
    return out;
}

// Oracle converts a text written into a DATE or NUMBER column under the
// session's NLS settings ("05/01/2025", "12,5"); SQLite would keep the text.
// A trigger per table converts such texts right after they are written.
void createConversionTriggers(sqlite3 *db)
{
    for (const QString &schema : OracleDialect::schemas()) {
        const auto tables = execSql(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(schema));
        for (const auto &table : tables) {
            const QString name = table[0].toString();
            // These are SQLite's internal tables, which accept no triggers.
            if (name.startsWith(QLatin1String("sqlite_")))
                continue;
            QStringList columns, assignments, tests;
            for (const auto &col : execSql(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, name))) {
                const QByteArray type = col[2].toString().toUtf8();
                const ValueKind kind = kindOfDeclaredType(type.constData());
                if (kind != ValueKind::Date && kind != ValueKind::Number)
                    continue;
                const QString c = col[1].toString();
                columns << c;
                assignments << QStringLiteral("%1 = %2(%1)").arg(c, kind == ValueKind::Date ? QLatin1String("ORA_IMPLICIT_DATE")
                                                                                             : QLatin1String("ORA_IMPLICIT_NUMBER"));
                // DATE and NUMBER columns have NUMERIC affinity, so SQLite has already turned
                // '12.5' into a number by now; only a text it could not convert, such as '12,5',
                // is still of type text here.
                tests << QStringLiteral("typeof(NEW.%1) = 'text'").arg(c);
            }
            if (columns.isEmpty())
                continue;
            // For a table T with a DATE column D and a NUMBER column N this gives: WHEN
            // typeof(NEW.D) = 'text' OR typeof(NEW.N) = 'text' BEGIN UPDATE T SET D =
            // ORA_IMPLICIT_DATE(D), N = ORA_IMPLICIT_NUMBER(N) WHERE rowid = NEW.rowid; END. The
            // table name stays unqualified because SQLite allows no schema name there, and the
            // table must have a rowid.
            const QString body = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                                     .arg(tests.join(QLatin1String(" OR ")), name, assignments.join(QLatin1String(", ")));
            execSql(db, QStringLiteral("CREATE TRIGGER %1.%2_ORA_TEXT_INS AFTER INSERT ON %2").arg(schema, name) + body);
            // The trigger's own UPDATE writes these same columns; prepareHandle turns
            // recursive_triggers off, so it does not fire itself again.
            execSql(db, QStringLiteral("CREATE TRIGGER %1.%2_ORA_TEXT_UPD AFTER UPDATE OF %3 ON %2")
                             .arg(schema, name, columns.join(QLatin1String(", ")))
                         + body);
        }
    }
}

// The files of a host database: one per schema and the sequence store.
QStringList databaseFiles()
{
    // HOST.db is not listed: makePrivate opens it with SQLITE_OPEN_CREATE, so it need not exist
    // beforehand.
    QStringList names = OracleDialect::schemas();
    names << QStringLiteral("SEQUENCES");
    return names;
}

} // namespace

struct HostDatabase::Private {
    std::shared_ptr<OracleDialect> dialect;
    sqlite3 *keeper = nullptr; // holds an in-memory database alive; runs the scripts
    // Runs before the members are destroyed, so the dialect is still there while its functions are
    // unregistered from the closing keeper.
    ~Private()
    {
        if (keeper)
            sqlite3_close(keeper);
    }
};

std::shared_ptr<HostDatabase::Private> HostDatabase::makePrivate(const QString &folder, const Options &options)
{
    OracleDialect::Settings settings;
    settings.folder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    settings.user = options.user;
    settings.company = options.company;
    // The process id and counter keep databases apart: the first in process 4711 is
    // vexor-hostdb-4711-1, the next vexor-hostdb-4711-2. SQLite shares a memdb by name, so a
    // repeated name would mix two databases' data.
    if (folder.isEmpty())
        settings.memoryName =
            QStringLiteral("vexor-hostdb-%1-%2").arg(QCoreApplication::applicationPid()).arg(++g_memoryCounter);
    // Must come before the first use of SQLite in the process, which accepts a log callback only
    // until it is initialized.
    OracleDialect::installErrorLog();
    auto d = std::make_shared<Private>();
    d->dialect = std::make_shared<OracleDialect>(std::move(settings));
    // A failed open usually still yields a handle, which holds the error text; Private's
    // destructor closes it when the exception leaves.
    if (sqlite3_open_v2(d->dialect->mainLocation().toUtf8().constData(), &d->keeper, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK)
        throw db::Error(QStringLiteral("Could not open the embedded database"), QString::fromUtf8(sqlite3_errmsg(d->keeper)));
    d->dialect->prepareHandle(d->keeper);
    return d;
}

HostDatabase::HostDatabase(std::shared_ptr<Private> d) : d(std::move(d)) {}

void HostDatabase::sweepSuperJournals(const QSqlDatabase &db) const
{
    if (!d->dialect->settings().folder.isEmpty())
        if (sqlite3 *h = OracleDialect::handle(db))
            removeUnnamedSuperJournalsAtCommit(h);
}

HostDatabase HostDatabase::createInMemory(Content content, Options options)
{
    HostDatabase host(makePrivate({}, options));
    host.create(content);
    return host;
}

// One schema file is enough, so a partial set also stops createInFolder without replace, and
// openFolder then names the file it lacks.
bool HostDatabase::existsInFolder(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &schema : OracleDialect::schemas())
        if (QFile::exists(dir.filePath(schema + QStringLiteral(".db"))))
            return true;
    // A new set that a kill left half moved in: opening the folder finishes the move.
    return FolderSwap::pending(folder);
}

HostDatabase HostDatabase::createInFolder(const QString &folder, Content content, bool replace, Options options)
{
    if (existsInFolder(folder) && !replace)
        throw db::Error(QStringLiteral("A host database already exists in %1").arg(folder));
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Could not create the folder %1").arg(folder));
    // Built beside the old one first, so that a failure leaves the old one as it was.
    {
        FolderSwap swap(folder);
        // The temporary ends with this statement and closes its keeper, so no connection has the
        // new files open when swapIn syncs and moves them. If create throws, the swap's destructor
        // removes the build folder.
        HostDatabase(makePrivate(swap.buildFolder(), options)).create(content);
        swap.swapIn();
    }
    // A fresh object is needed, since the one used for building has a dialect that points into the
    // build folder.
    return openFolder(folder, options);
}

HostDatabase HostDatabase::openFolder(const QString &folder, Options options)
{
    // Must precede the checks below: after a kill during the moves, some files may still be in the
    // swap folder and would be reported as lacking.
    FolderSwap::finishCutShort(folder);
    if (!existsInFolder(folder))
        throw db::Error(QStringLiteral("No host database in %1").arg(folder));
    const QDir dir(folder);
    for (const QString &schema : databaseFiles())
        if (!QFile::exists(dir.filePath(schema + QStringLiteral(".db"))))
            throw db::Error(QStringLiteral("The host database in %1 lacks %2.db").arg(folder, schema));
    settleMovedJournals(folder);
    return HostDatabase(makePrivate(folder, options));
}

const std::shared_ptr<OracleDialect> &HostDatabase::dialect() const { return d->dialect; }

db::Connection &HostDatabase::open() const
{
    db::ConnectionOptions options;
    options.driver = QStringLiteral("QSQLITE");
    options.databaseName = d->dialect->mainLocation();
    // Also governs ATTACH: without it SQLite would take an in-memory schema's
    // "file:/...?vfs=memdb" for a plain file name.
    options.connectOptions = QStringLiteral("QSQLITE_OPEN_URI");
    options.dialect = d->dialect;
    db::Connection &connection = db::Session::instance().open(options);
    sweepSuperJournals(connection.database());
    return connection;
}

QSqlDatabase HostDatabase::openQtConnection(const QString &name) const
{
    {
        // Qt replaces a connection already registered under this name. The inner scopes make each
        // QSqlDatabase copy go away before removeDatabase, which otherwise warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(d->dialect->mainLocation());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (db.open()) {
            try {
                d->dialect->prepareConnection(db);
                sweepSuperJournals(db);
                return db;
            } catch (...) {
                db.close();
            }
        }
    }
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        error = db.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    throw db::Error(QStringLiteral("Could not open a connection to the embedded host database"), error);
}

void HostDatabase::runScript(const QString &script) const
{
    const QStringList statements = splitScript(script);
    // A savepoint, unlike BEGIN, also works inside the one that create holds; outside a
    // transaction it starts one, and its RELEASE commits. The script is split before this, so a
    // refused block changes nothing.
    execSql(d->keeper, QStringLiteral("SAVEPOINT vexor_script"));
    try {
        for (const QString &statement : statements)
            for (const QString &s : d->dialect->rewrite(statement).statements)
                execSql(d->keeper, s);
    } catch (...) {
        // ROLLBACK TO undoes the changes but keeps the savepoint open; the RELEASE after it is
        // what ends it.
        execSql(d->keeper, QStringLiteral("ROLLBACK TO vexor_script"));
        execSql(d->keeper, QStringLiteral("RELEASE vexor_script"));
        throw;
    }
    execSql(d->keeper, QStringLiteral("RELEASE vexor_script"));
}

void HostDatabase::create(Content content) const
{
    execSql(d->keeper, QStringLiteral("SAVEPOINT vexor_create"));
    try {
        runScript(schemaScript());
        // Needs the schema's tables, which it reads from sqlite_master, and comes before the demo
        // data so that texts in those rows are converted too.
        createConversionTriggers(d->keeper);
        if (content == Content::DemoData)
            runScript(demoScript());
    } catch (...) {
        execSql(d->keeper, QStringLiteral("ROLLBACK TO vexor_create"));
        execSql(d->keeper, QStringLiteral("RELEASE vexor_create"));
        throw;
    }
    execSql(d->keeper, QStringLiteral("RELEASE vexor_create"));
}

QString HostDatabase::schemaScript() { return QString::fromUtf8(kSchemaSql); }

QString HostDatabase::demoScript() { return QString::fromUtf8(kDemoSql); }

} // namespace vexor::hostdb
