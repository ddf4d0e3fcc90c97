/*
 * Runs SQL on the embedded database and turns SQLite's status codes into exceptions. Both query
 * helpers go through runStatement and differ only in what they throw: OracleError inside an SQL
 * function, db::Error with the code and statement during setup.
 */
#include "hostdb/SqliteCall_p.h"

#include "platform/db/Error.h"

namespace vexor::hostdb {

void createFunction(sqlite3 *db, const char *name, int args, int flags, void *app,
                    void (*fn)(sqlite3_context *, int, sqlite3_value **),
                    void (*step)(sqlite3_context *, int, sqlite3_value **), void (*final)(sqlite3_context *),
                    void (*destroy)(void *))
{
    const int rc = sqlite3_create_function_v2(db, name, args, flags, app, fn, step, final, destroy);
    if (rc != SQLITE_OK)
        throw db::Error(QStringLiteral("Cannot register the function %1 on the embedded database").arg(QLatin1String(name)),
                        QString::fromUtf8(sqlite3_errmsg(db)), QString::number(rc));
}

SqliteRows runSql(sqlite3 *db, const char *sql, std::initializer_list<QVariant> params)
{
    SqliteRun run = runStatement(db, QByteArray(sql), params);
    if (run.code != SQLITE_OK)
        raiseOracle(run.message);
    // The rows are a member of a local, which a plain return would copy, so the move hands the
    // whole result over without copying it.
    return std::move(run.rows);
}

SqliteRows execSql(sqlite3 *db, const QString &sql, std::initializer_list<QVariant> params)
{
    SqliteRun run = runStatement(db, sql.toUtf8(), params);
    if (run.code != SQLITE_OK)
        throw db::Error(run.message, run.message, QString::number(run.code), sql);
    return std::move(run.rows);
}

} // namespace vexor::hostdb
