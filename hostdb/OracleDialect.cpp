#include "hostdb/OracleDialect.h"

#include "hostdb/OracleFormat.h"
#include "hostdb/OracleFunctions.h"
#include "hostdb/Packages.h"
#include "hostdb/ResultTypes.h"
#include "hostdb/Session.h"
#include "hostdb/SqlLexer.h"
#include "hostdb/SqlRewriter.h"
#include "hostdb/SqliteCall_p.h"
#include "hostdb/TranslationTable.h"
#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace vexor::hostdb {

namespace {

// The state of each prepared connection; ready once every function is there.
struct Registered {
    SessionState *state;
    bool ready;
};
QMutex g_registryMutex;
QHash<sqlite3 *, Registered> g_sessions;

void destroySession(void *p)
{
    auto *state = static_cast<SessionState *>(p);
    {
        QMutexLocker lock(&g_registryMutex);
        const auto it = g_sessions.constFind(state->db);
        if (it != g_sessions.cend() && it->state == state)
            g_sessions.erase(it);
    }
    delete state;
}

// Owns the session state: SQLite calls destroySession when the connection closes.
void sessionMarker(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

thread_local QString t_fileFailure;
// Whether it names a file and the system's call: SQLite's other notes (a
// line of its source that could not open a file) give way to such a one.
thread_local bool t_fileFailureNamed = false;

void keepFailure(const QString &text, bool named)
{
    if (t_fileFailure.isEmpty() || (named && !t_fileFailureNamed)) {
        t_fileFailure = text;
        t_fileFailureNamed = named;
    }
}

// Files opened only for reading because their read-write open failed, and
// why: SQLite refuses a write into one without a word on the file.
QMutex g_readOnlyMutex;
QHash<const void *, QString> g_readOnlyFiles;

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString readOnlyFiles()
{
    QMutexLocker lock(&g_readOnlyMutex);
    QStringList files;
    for (const QString &file : std::as_const(g_readOnlyFiles))
        if (!files.contains(file))
            files << file;
    files.sort();
    return files.join(QStringLiteral("; "));
}

// SQLite's log of an operating-system failure: "os_unix.c:123: (5)
// fsync(/path/VEXOR_PCP.db) - Input/output error". The first one is kept.
void logError(void *, int code, const char *message)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY) {
        if (const QString files = readOnlyFiles(); !files.isEmpty())
            keepFailure(files, true);
        return;
    }
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN)
        return;
    static const QRegularExpression kSystem(QStringLiteral("\\((\\d+)\\) (\\w+)\\((.*)\\) - (.*)$"));
    const QString text = QString::fromUtf8(message);
    const QRegularExpressionMatch m = kSystem.match(text);
    if (!m.hasMatch()) {
        keepFailure(text, false);
        return;
    }
    // The removal of a super-journal syncs its folder: it is the folder that failed.
    QString file = m.captured(3);
    if (code == SQLITE_IOERR_DIR_FSYNC)
        file = QFileInfo(file).path();
    // This SQLite's own wording of the reason may be empty; the number is not.
    QString reason = m.captured(4).trimmed();
    if (reason.isEmpty() && m.captured(1).toInt() > 0)
        reason = systemReason(m.captured(1).toInt());
    keepFailure(reason.isEmpty() ? QStringLiteral("%1: %2").arg(file, m.captured(2))
                                 : QStringLiteral("%1: %2: %3").arg(file, m.captured(2), reason),
                true);
}

// The database's text of a failure with the file that failed and the
// system's reason, as a statement's failure gives them, kept since the last
// clear.
QString withFileFailure(const QString &server)
{
    QString where;
    std::swap(where, t_fileFailure);
    return where.isEmpty() ? server : QStringLiteral("%1 (%2)").arg(server, where);
}

// SQLite logs a failed sync, open or removal, but not a failed write or
// truncation (a full disk, a file-size limit): a thin layer over the
// system's file layer keeps those too, in the log's form, the first one
// kept.
struct NamedFile {
    sqlite3_file base;
    const char *name; // SQLite keeps it while the file is open
    sqlite3_file *real; // right after this struct
};

sqlite3_vfs *g_systemVfs = nullptr;
sqlite3_io_methods g_namedMethods[4]; // one per io-methods version

NamedFile *named(sqlite3_file *f) { return reinterpret_cast<NamedFile *>(f); }

int noteFailure(int rc, const char *name, const char *what, int error)
{
    if (rc != SQLITE_OK)
        keepFailure(QStringLiteral("%1: %2: %3")
                        .arg(QString::fromUtf8(name ? name : "(temporary file)"), QLatin1String(what),
                             error ? systemReason(error) : QString::fromUtf8(sqlite3_errstr(rc))),
                    true);
    return rc;
}

int noteFailure(int rc, const NamedFile *f, const char *what) { return noteFailure(rc, f->name, what, errno); }

int namedClose(sqlite3_file *f)
{
    {
        QMutexLocker lock(&g_readOnlyMutex);
        g_readOnlyFiles.remove(f);
    }
    return named(f)->real->pMethods->xClose(named(f)->real);
}
int namedRead(sqlite3_file *f, void *p, int n, sqlite3_int64 at)
{
    return named(f)->real->pMethods->xRead(named(f)->real, p, n, at);
}
int namedWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 at)
{
    errno = 0;
    return noteFailure(named(f)->real->pMethods->xWrite(named(f)->real, p, n, at), named(f), "write");
}
int namedTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    errno = 0;
    return noteFailure(named(f)->real->pMethods->xTruncate(named(f)->real, size), named(f), "truncate");
}
int namedSync(sqlite3_file *f, int flags)
{
    errno = 0;
    return noteFailure(named(f)->real->pMethods->xSync(named(f)->real, flags), named(f), "sync");
}
int namedFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return named(f)->real->pMethods->xFileSize(named(f)->real, size);
}
int namedLock(sqlite3_file *f, int level) { return named(f)->real->pMethods->xLock(named(f)->real, level); }
int namedUnlock(sqlite3_file *f, int level) { return named(f)->real->pMethods->xUnlock(named(f)->real, level); }
int namedCheckReservedLock(sqlite3_file *f, int *out)
{
    return named(f)->real->pMethods->xCheckReservedLock(named(f)->real, out);
}
int namedFileControl(sqlite3_file *f, int op, void *arg)
{
    return named(f)->real->pMethods->xFileControl(named(f)->real, op, arg);
}
int namedSectorSize(sqlite3_file *f) { return named(f)->real->pMethods->xSectorSize(named(f)->real); }
int namedDeviceCharacteristics(sqlite3_file *f)
{
    return named(f)->real->pMethods->xDeviceCharacteristics(named(f)->real);
}
int namedShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    errno = 0;
    return noteFailure(named(f)->real->pMethods->xShmMap(named(f)->real, region, size, extend, out), named(f),
                       "shared-memory map");
}
int namedShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return named(f)->real->pMethods->xShmLock(named(f)->real, offset, n, flags);
}
void namedShmBarrier(sqlite3_file *f) { named(f)->real->pMethods->xShmBarrier(named(f)->real); }
int namedShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return named(f)->real->pMethods->xShmUnmap(named(f)->real, deleteFlag);
}
int namedFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **out)
{
    return named(f)->real->pMethods->xFetch(named(f)->real, at, n, out);
}
int namedUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p)
{
    return named(f)->real->pMethods->xUnfetch(named(f)->real, at, p);
}

// The system's reason of the first failed open of this thread since
// namedOpen began: SQLite says nothing of it when it opens a file for
// reading instead, nor when it may not create a journal in the folder, and
// when it cannot create one its log gives the reason of its retry for
// reading (the file does not exist).
using OpenCall = int (*)(const char *, int, int);
OpenCall g_systemOpen = nullptr;
thread_local int t_openError = 0;

int openNotingFailure(const char *path, int flags, int mode)
{
    const int fd = g_systemOpen(path, flags, mode);
    if (fd < 0 && t_openError == 0)
        t_openError = errno;
    return fd;
}

int namedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    NamedFile *file = named(f);
    file->name = name;
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->base.pMethods = nullptr;
    t_openError = 0;
    const QString failedBefore = t_fileFailure;
    const bool namedBefore = t_fileFailureNamed;
    int granted = 0;
    const int rc = g_systemVfs->xOpen(g_systemVfs, name, file->real, flags, &granted);
    if (outFlags)
        *outFlags = granted;
    const int error = t_openError;
    if (file->real->pMethods) {
        const int version = std::clamp(file->real->pMethods->iVersion, 1, 3);
        file->base.pMethods = &g_namedMethods[version];
    }
    if (rc != SQLITE_OK) {
        t_fileFailure = failedBefore;
        t_fileFailureNamed = namedBefore;
        noteFailure(rc, name, "open", error);
    }
    else if ((flags & SQLITE_OPEN_READWRITE) && (granted & SQLITE_OPEN_READONLY) && name) {
        QMutexLocker lock(&g_readOnlyMutex);
        g_readOnlyFiles.insert(f, QStringLiteral("%1: open for writing: %2")
                                      .arg(QString::fromUtf8(name),
                                           error ? systemReason(error) : QStringLiteral("refused")));
    }
    return rc;
}

void installNamedFiles()
{
    g_systemVfs = sqlite3_vfs_find(nullptr);
    if (!g_systemVfs)
        return;
    for (int version = 1; version <= 3; ++version) {
        sqlite3_io_methods &m = g_namedMethods[version];
        m = sqlite3_io_methods{version,        namedClose,     namedRead,
                               namedWrite,     namedTruncate,  namedSync,
                               namedFileSize,  namedLock,      namedUnlock,
                               namedCheckReservedLock, namedFileControl, namedSectorSize,
                               namedDeviceCharacteristics,
                               version >= 2 ? namedShmMap : nullptr,
                               version >= 2 ? namedShmLock : nullptr,
                               version >= 2 ? namedShmBarrier : nullptr,
                               version >= 2 ? namedShmUnmap : nullptr,
                               version >= 3 ? namedFetch : nullptr,
                               version >= 3 ? namedUnfetch : nullptr};
    }
    if (g_systemVfs->iVersion >= 3 && g_systemVfs->xGetSystemCall && g_systemVfs->xSetSystemCall) {
        g_systemOpen = reinterpret_cast<OpenCall>(g_systemVfs->xGetSystemCall(g_systemVfs, "open"));
        if (g_systemOpen)
            g_systemVfs->xSetSystemCall(g_systemVfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(openNotingFailure));
    }
    static sqlite3_vfs vfs = *g_systemVfs;
    vfs.zName = "vexor-named";
    vfs.szOsFile = int(sizeof(NamedFile)) + g_systemVfs->szOsFile;
    vfs.pAppData = nullptr;
    vfs.xOpen = namedOpen;
    sqlite3_vfs_register(&vfs, 1);
}

// The wait for another connection's lock. Only the start of a transaction
// (a save, a print) waits VEXOR_DB_BUSY_TIMEOUT_MS for another writer. A
// read that takes its locks (in a transaction that writes nothing) waits
// only for a commit in progress; a commit waits only for reads, which end
// when their rows are read; a statement outside a transaction holds the
// lock for that statement alone; opening a connection only reads: each
// waits at least a minute, so that reading, a commit and a list's own short
// writes do not fail because another host writes.
int busyWait(void *p, int count)
{
    constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto *db = static_cast<sqlite3 *>(p);
    int limit = 60000;
    try {
        limit = OracleDialect::busyTimeoutMs();
    } catch (const db::Error &) {
    }
    const bool reading = !sqlite3_get_autocommit(db) && sqlite3_txn_state(db, nullptr) != SQLITE_TXN_WRITE;
    const bool committing = sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE;
    const SessionState *state = OracleDialect::session(db);
    // No state yet: the connection is being set up (ATTACH reads each file).
    if (!state || reading || committing || state->statementLock)
        limit = std::max(limit, OracleDialect::kShortWriteWaitMs);
    const int n = static_cast<int>(std::size(kDelays));
    const int delay = kDelays[std::min(count, n - 1)];
    int prior = 0;
    for (int i = 0; i < std::min(count, n); ++i)
        prior += kDelays[i];
    if (count >= n)
        prior += (count - n) * kDelays[n - 1];
    if (prior >= limit)
        return 0;
    sqlite3_sleep(std::min(delay, limit - prior));
    return 1;
}

// VEXOR.VEXOR_SESSION, as the tokens of a statement name it: the indexes of
// the schema words.
std::vector<size_t> sessionTableAt(const SqlTokens &tokens)
{
    std::vector<size_t> at;
    for (size_t i = 0; i + 2 < tokens.size(); ++i)
        if (tokens[i].is("VEXOR") && tokens[i + 1].isSymbol(".") && tokens[i + 2].is("VEXOR_SESSION"))
            at.push_back(i);
    return at;
}

// The statement with every VEXOR.VEXOR_SESSION turned into the connection's own table.
QString privateSessionTable(const QString &sql)
{
    if (!sql.contains(QLatin1String("VEXOR_SESSION"), Qt::CaseInsensitive))
        return sql;
    SqlTokens tokens = tokenizeSql(sql);
    const auto at = sessionTableAt(tokens);
    // The schema script's CREATE makes the shared table, which stays unused.
    if (at.empty() || tokens.front().is("CREATE"))
        return sql;
    for (size_t i : at)
        tokens[i].text = QStringLiteral("temp");
    return joinTokens(tokens, 0, tokens.size());
}

QStringList attachedSchemas(sqlite3 *db)
{
    QStringList names;
    for (const auto &row : execSql(db, QStringLiteral("PRAGMA database_list")))
        names << row.at(1).toString().toUpper();
    return names;
}

} // namespace

struct OracleDialect::Private {
    Settings settings;
    std::shared_ptr<ServerState> server = std::make_shared<ServerState>();
    mutable QMutex cacheMutex;
    mutable QHash<QString, std::vector<ValueKind>> kinds;
};

OracleDialect::OracleDialect(Settings settings) : d(std::make_unique<Private>())
{
    d->settings = std::move(settings);
    d->server->sequences = std::make_unique<SequenceStore>(schemaLocation(QStringLiteral("SEQUENCES")));
}

OracleDialect::~OracleDialect() = default;

const QStringList &OracleDialect::schemas()
{
    static const QStringList kSchemas = {
        QStringLiteral("VEXOR"),     QStringLiteral("VEXOR_VEN"), QStringLiteral("VEXOR_FIS"),
        QStringLiteral("VEXOR_PCP"), QStringLiteral("VEXOR_MAT"), QStringLiteral("VEXOR_FIN"),
        QStringLiteral("VEXOR_GER"), QStringLiteral("VEXOR_RH"),  QStringLiteral("VEXOR_FRO"),
    };
    return kSchemas;
}

const OracleDialect::Settings &OracleDialect::settings() const { return d->settings; }

QString OracleDialect::schemaLocation(const QString &schema) const
{
    if (!d->settings.folder.isEmpty())
        return QDir(d->settings.folder).filePath(schema + QStringLiteral(".db"));
    // A named in-memory database shared by every connection of this process
    // that attaches it, alive while one of them stays open.
    return QStringLiteral("file:/%1-%2?vfs=memdb").arg(d->settings.memoryName, schema);
}

QString OracleDialect::mainLocation() const
{
    if (d->settings.folder.isEmpty())
        return QStringLiteral(":memory:");
    return QDir(d->settings.folder).filePath(QStringLiteral("HOST.db"));
}

sqlite3 *OracleDialect::handle(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

void OracleDialect::prepareConnection(QSqlDatabase &db)
{
    sqlite3 *h = handle(db);
    if (!h)
        throw db::Error(QStringLiteral("The Oracle dialect of the embedded database needs an open SQLite connection"));
    prepareHandle(h);
}

void OracleDialect::prepareHandle(sqlite3 *db)
{
    if (session(db))
        return;
    // "Name" is a name, never a text, as in Oracle: a misspelt column fails.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    (void)busyTimeoutMs(); // a bad setting fails the open
    sqlite3_busy_handler(db, busyWait, db);
    execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    execSql(db, QStringLiteral("PRAGMA recursive_triggers = OFF"));
    const bool onDisk = !d->settings.folder.isEmpty();
    if (onDisk) {
        // Without a main file SQLite commits each attached file on its own.
        const char *main = sqlite3_db_filename(db, "main");
        const QString expected = QFileInfo(mainLocation()).absoluteFilePath();
        if (!main || QFileInfo(QString::fromUtf8(main)).absoluteFilePath() != expected)
            throw db::Error(QStringLiteral("A connection to the host database in %1 must open %2 as its main database")
                                .arg(d->settings.folder, expected));
        // A transaction keeps its changes in memory until it commits: a page
        // spilled early would take the file's exclusive lock (blocking readers)
        // for the rest of the transaction.
        execSql(db, QStringLiteral("PRAGMA cache_spill = OFF"));
    }
    const QStringList attached = attachedSchemas(db);
    for (const QString &schema : schemas()) {
        if (!attached.contains(schema)) {
            t_fileFailure.clear();
            try {
                execSql(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {schemaLocation(schema)});
            } catch (const db::Error &e) {
                throw db::Error(QStringLiteral("Cannot open %1").arg(schemaLocation(schema)),
                                withFileFailure(e.serverMessage()), e.nativeCode());
            }
        }
        if (onDisk)
            useRollbackJournal(db, schema);
    }
    execSql(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))"));
    execSql(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS VEXOR_SESSION (NAME VARCHAR2(100) NOT NULL, "
                              "C_VALUE VARCHAR2(4000), N_VALUE NUMBER)"));
    execSql(db, QStringLiteral("INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL)"));

    // A preparation that failed below left its state with the connection:
    // the functions it registered still point to it, so it is used again.
    SessionState *state = nullptr;
    {
        QMutexLocker lock(&g_registryMutex);
        state = g_sessions.value(db, Registered{nullptr, false}).state;
    }
    if (!state) {
        state = new SessionState;
        state->server = d->server;
        state->db = db;
        state->user = d->settings.user.toUpper();
        state->company = d->settings.company;
        {
            QMutexLocker lock(&g_registryMutex);
            g_sessions.insert(db, Registered{state, false});
        }
        // The connection owns the state from here: SQLite runs destroySession
        // when it closes, or at once if this registration fails.
        createFunction(db, "ORA_SESSION", 0, SQLITE_UTF8, state, sessionMarker, nullptr, nullptr, destroySession);
    }
    registerOracleFunctions(db, state);
    registerRoutines(db, state);
    QMutexLocker lock(&g_registryMutex);
    g_sessions[db].ready = true;
}

int OracleDialect::busyTimeoutMs()
{
    constexpr int kDefault = 60000;
    const QByteArray value = qgetenv("VEXOR_DB_BUSY_TIMEOUT_MS").trimmed();
    if (value.isEmpty())
        return kDefault;
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (!ok || ms < 0)
        throw db::Error(QStringLiteral("VEXOR_DB_BUSY_TIMEOUT_MS: '%1' is not a whole number of milliseconds (0 to %2)")
                            .arg(QString::fromLocal8Bit(value))
                            .arg(std::numeric_limits<int>::max()));
    return ms;
}

void OracleDialect::useWriteAheadLog(sqlite3 *db, const QString &schema)
{
    const auto mode = [&](const QString &sql) {
        t_fileFailure.clear();
        const SqliteRun run = runStatement(db, sql.toUtf8());
        if (run.code != SQLITE_OK || run.rows.empty())
            throw db::Error(QStringLiteral("Cannot read the journal mode of %1").arg(schema),
                            withFileFailure(run.message), QString::number(run.code), sql);
        return run.rows.front().front().toString().toLower();
    };
    if (mode(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) == QLatin1String("wal"))
        return;
    const QString now = mode(QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(schema));
    if (now != QLatin1String("wal"))
        throw db::Error(QStringLiteral("Cannot put %1 in write-ahead-log mode (it stays in mode %2)").arg(schema, now));
}

void OracleDialect::useRollbackJournal(sqlite3 *db, const QString &schema)
{
    const auto run = [&](const QString &sql) {
        t_fileFailure.clear();
        const SqliteRun r = runStatement(db, sql.toUtf8());
        if (r.code != SQLITE_OK)
            throw db::Error(QStringLiteral("Cannot set the journal of %1")
                                .arg(QString::fromUtf8(sqlite3_db_filename(db, schema.toUtf8().constData()))),
                            withFileFailure(r.message), QString::number(r.code), sql);
        return r.rows.empty() || r.rows.front().empty() ? QString() : r.rows.front().front().toString().toLower();
    };
    if (run(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) != QLatin1String("delete")) {
        // Leaving the write-ahead log needs the file to itself: another
        // program that has it open in that mode makes this fail.
        const QString now = run(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
        if (now != QLatin1String("delete"))
            throw db::Error(QStringLiteral("Cannot take %1 out of write-ahead-log mode (it stays in mode %2; another "
                                           "program may have it open)")
                                .arg(QString::fromUtf8(sqlite3_db_filename(db, schema.toUtf8().constData())), now));
    }
    run(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(schema));
}

db::Dialect::Translation OracleDialect::rewrite(const QString &sql) const
{
    Translation t;
    if (auto translated = TranslationTable::find(sql))
        t = *translated;
    else
        t = SqlRewriter::rewrite(sql);
    for (QString &statement : t.statements)
        statement = privateSessionTable(statement);
    return t;
}

bool OracleDialect::sessionPrivate(const QString &sql) const
{
    if (!sql.contains(QLatin1String("VEXOR_SESSION"), Qt::CaseInsensitive))
        return false;
    const SqlTokens tokens = tokenizeSql(sql);
    const auto at = sessionTableAt(tokens);
    if (at.empty())
        return false;
    // Nothing else that is shared: no other schema's name, no routine.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].isSymbol(".") && i > 0 && tokens[i - 1].isWord()
            && schemas().contains(tokens[i - 1].text, Qt::CaseInsensitive)
            && std::find(at.begin(), at.end(), i - 1) == at.end())
            return false;
        if (tokens[i].is("BEGIN") || tokens[i].is("DECLARE") || tokens[i].is("SEQUENCE"))
            return false;
    }
    return true;
}

db::Dialect::Translation OracleDialect::rewriteFor(const QSqlDatabase &db, const QString &sql) const
{
    Translation t = rewrite(sql);
    if (sqlite3 *h = handle(db))
        for (QString &s : t.statements)
            s = markDateExpressions(h, s);
    return t;
}

QMetaType::Type OracleDialect::columnType(const QSqlQuery &query, int column, QMetaType::Type driverType) const
{
    const QSqlResult *result = query.result();
    const QVariant h = result ? result->handle() : QVariant();
    ValueKind kind = ValueKind::Unknown;
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
        if (stmt) {
            kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, column));
            if (kind == ValueKind::Unknown) {
                const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
                std::vector<ValueKind> kinds;
                {
                    QMutexLocker lock(&d->cacheMutex);
                    const auto it = d->kinds.constFind(sql);
                    if (it != d->kinds.constEnd())
                        kinds = *it;
                }
                if (kinds.empty()) {
                    kinds = inferResultKinds(sqlite3_db_handle(stmt), sql);
                    QMutexLocker lock(&d->cacheMutex);
                    if (d->kinds.size() > 512)
                        d->kinds.clear();
                    d->kinds.insert(sql, kinds);
                }
                if (column >= 0 && column < static_cast<int>(kinds.size()))
                    kind = kinds[column];
            }
        }
    }
    switch (kind) {
    case ValueKind::Date: return QMetaType::QDateTime;
    case ValueKind::Number: return QMetaType::Double;
    case ValueKind::Text: return QMetaType::QString;
    case ValueKind::Bytes: return QMetaType::QByteArray;
    case ValueKind::Unknown: break;
    }
    if (driverType == QMetaType::LongLong || driverType == QMetaType::Int || driverType == QMetaType::ULongLong
        || driverType == QMetaType::UInt)
        return QMetaType::Double;
    return driverType;
}

QVariant OracleDialect::fromDriver(const QVariant &raw, QMetaType::Type type) const
{
    if (!raw.isValid() || raw.isNull())
        return QVariant(QMetaType(type));
    const int id = raw.typeId();
    const bool numeric = id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int
                         || id == QMetaType::ULongLong || id == QMetaType::UInt;
    if (type == QMetaType::QDateTime) {
        // The field takes the serial as it is: no local-time QDateTime per value.
        if (numeric)
            return db::dayCountToSerial(raw.toDouble());
        if (id == QMetaType::QString) {
            try {
                return ora::fromSerial(ora::implicitDate(raw.toString(), Nls{}));
            } catch (const OracleError &) {
                return raw;
            }
        }
        return raw;
    }
    if (type == QMetaType::Double && numeric && id != QMetaType::Double)
        return raw.toDouble();
    return raw;
}

// Only dates (serials before 1899, texts) change: an integer for a float
// column becomes a float in the field without the call.
bool OracleDialect::convertsFromDriver(QMetaType::Type type) const
{
    return type == QMetaType::QDateTime;
}

namespace {

// A date bound to a statement: one the database cannot hold fails the statement.
double boundDate(double dayCount)
{
    try {
        return ora::checkDateRange(dayCount);
    } catch (const OracleError &e) {
        throw db::Error(e.message, e.message);
    }
}

} // namespace

QVariant OracleDialect::toDriver(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(boundDate(ora::toSerial(value.toDateTime())));
    case QMetaType::QDate:
        return value.isNull() ? QVariant() : QVariant(boundDate(ora::toSerial(value.toDate())));
    case QMetaType::QTime:
        return value.isNull() ? QVariant() : QVariant(value.toTime().msecsSinceStartOfDay() / 86400000.0);
    case QMetaType::QString:
        // Oracle stores an empty text as NULL.
        return value.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : value;
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

void OracleDialect::installErrorLog()
{
    // Accepted only before SQLite starts in this process; later it stays without.
    static const bool installed = [] {
        const bool logged = sqlite3_config(SQLITE_CONFIG_LOG, logError, nullptr) == SQLITE_OK;
        installNamedFiles();
        return logged;
    }();
    (void)installed;
}

void OracleDialect::takingStatementLock(QSqlDatabase &db, bool taking) const
{
    if (SessionState *state = session(db))
        state->statementLock = taking;
}

QString OracleDialect::takeFileFailure() const
{
    QString failure;
    std::swap(failure, t_fileFailure);
    return failure;
}

QString OracleDialect::readLockStatement() const
{
    if (d->settings.folder.isEmpty())
        return {};
    // The schemas never change: the statement is made once.
    static const QString statement = [] {
        QStringList reads{QStringLiteral("(SELECT 1 FROM main.sqlite_master LIMIT 1)")};
        for (const QString &schema : schemas())
            reads << QStringLiteral("(SELECT 1 FROM %1.sqlite_master LIMIT 1)").arg(schema);
        return QStringLiteral("SELECT ") + reads.join(QLatin1String(", "));
    }();
    return statement;
}

void OracleDialect::setClockOffset(qint64 msecs) { d->server->clockOffsetMSecs = msecs; }

qint64 OracleDialect::clockOffset() const { return d->server->clockOffsetMSecs.load(); }

void OracleDialect::setRolePassword(const QString &password)
{
    QMutexLocker lock(&d->server->mutex);
    d->server->rolePassword = password;
}

SessionState *OracleDialect::session(sqlite3 *db)
{
    QMutexLocker lock(&g_registryMutex);
    const Registered r = g_sessions.value(db, Registered{nullptr, false});
    return r.ready ? r.state : nullptr;
}

SessionState *OracleDialect::session(const QSqlDatabase &db) { return session(handle(db)); }

} // namespace vexor::hostdb
