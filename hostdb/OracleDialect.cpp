#include "hostdb/OracleDialect.h"

#include "hostdb/OracleFormat.h"
#include "hostdb/OracleFunctions.h"
#include "hostdb/Packages.h"
#include "hostdb/ResultTypes.h"
#include "hostdb/Session.h"
#include "hostdb/SqlRewriter.h"
#include "hostdb/TranslationTable.h"
#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace vexor::hostdb {

namespace {

QMutex g_registryMutex;
QHash<sqlite3 *, SessionState *> g_sessions;

void destroySession(void *p)
{
    auto *state = static_cast<SessionState *>(p);
    {
        QMutexLocker lock(&g_registryMutex);
        g_sessions.remove(state->db);
    }
    delete state;
}

// Owns the session state: SQLite calls destroySession when the connection closes.
void sessionMarker(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

void execOn(sqlite3 *db, const QString &sql, const QVariant &param = {})
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc == SQLITE_OK && param.isValid()) {
        const QByteArray p = param.toString().toUtf8();
        sqlite3_bind_text(stmt, 1, p.constData(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        throw db::Error(message, message, QString::number(rc), sql);
    }
    sqlite3_finalize(stmt);
}

QStringList attachedSchemas(sqlite3 *db)
{
    QStringList names;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))).toUpper();
    }
    sqlite3_finalize(stmt);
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
    sqlite3_busy_timeout(db, busyTimeoutMs());
    execOn(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    execOn(db, QStringLiteral("PRAGMA recursive_triggers = OFF"));
    const QStringList attached = attachedSchemas(db);
    for (const QString &schema : schemas()) {
        if (!attached.contains(schema))
            execOn(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), schemaLocation(schema));
        if (!d->settings.folder.isEmpty())
            useWriteAheadLog(db, schema);
    }
    execOn(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))"));
    execOn(db, QStringLiteral("INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL)"));

    auto *state = new SessionState;
    state->server = d->server;
    state->db = db;
    state->user = d->settings.user.toUpper();
    state->company = d->settings.company;
    registerOracleFunctions(db, state);
    registerRoutines(db, state);
    sqlite3_create_function_v2(db, "ORA_SESSION", 0, SQLITE_UTF8, state, sessionMarker, nullptr, nullptr, destroySession);
    QMutexLocker lock(&g_registryMutex);
    g_sessions.insert(db, state);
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
        QString result;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).toLower();
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            throw db::Error(QStringLiteral("Cannot read the journal mode of %1").arg(schema), message,
                            QString::number(rc), sql);
        return result;
    };
    if (mode(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) == QLatin1String("wal"))
        return;
    const QString now = mode(QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(schema));
    if (now != QLatin1String("wal"))
        throw db::Error(QStringLiteral("Cannot put %1 in write-ahead-log mode (it stays in mode %2)").arg(schema, now));
}

db::Dialect::Translation OracleDialect::rewrite(const QString &sql) const
{
    if (auto translated = TranslationTable::find(sql))
        return *translated;
    return SqlRewriter::rewrite(sql);
}

db::Dialect::Translation OracleDialect::rewriteFor(const QSqlDatabase &db, const QString &sql) const
{
    Translation t = rewrite(sql);
    if (sqlite3 *h = handle(db))
        for (QString &s : t.statements)
            s = markDateRounding(h, s);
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

QVariant OracleDialect::toDriver(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(ora::toSerial(value.toDateTime()));
    case QMetaType::QDate:
        return value.isNull() ? QVariant() : QVariant(ora::toSerial(value.toDate()));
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
    return g_sessions.value(db, nullptr);
}

SessionState *OracleDialect::session(const QSqlDatabase &db) { return session(handle(db)); }

} // namespace vexor::hostdb
