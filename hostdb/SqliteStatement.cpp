/*
 * Compiles, binds, steps and finalizes one statement, reporting failure through the returned code
 * and message, so that callers such as runSql and execSql choose which exception to throw.
 */
#include "hostdb/SqliteStatement.h"

namespace vexor::hostdb {

SqliteRun runStatement(sqlite3 *db, const QByteArray &sql, const std::vector<QVariant> &params)
{
    SqliteRun run;
    sqlite3_stmt *stmt = nullptr;
    run.code = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
    // Empty text or a lone comment prepares with SQLITE_OK but yields no statement; it counts as
    // success with no rows.
    if (run.code == SQLITE_OK && stmt) {
        int index = 1;
        for (const QVariant &p : params) {
            if (!p.isValid() || p.isNull())
                sqlite3_bind_null(stmt, index);
            else if (p.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, index, p.toDouble());
            else if (p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::Int)
                sqlite3_bind_int64(stmt, index, p.toLongLong());
            else {
                const QByteArray b = p.toString().toUtf8();
                sqlite3_bind_text(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            }
            ++index;
        }
        while ((run.code = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<qint64>(sqlite3_column_int64(stmt, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
                case SQLITE_NULL: row.emplace_back(); break;
                default:
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                                       sqlite3_column_bytes(stmt, c)));
                }
            }
            run.rows.push_back(std::move(row));
        }
        // SQLITE_DONE is how stepping ends normally, so it becomes SQLITE_OK and callers have one
        // success value to test. After a failing step, the rows read before it stay in the result.
        if (run.code == SQLITE_DONE)
            run.code = SQLITE_OK;
    }
    // The message is read before finalizing, while it still belongs to this statement's failure.
    if (run.code != SQLITE_OK)
        run.message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return run;
}

} // namespace vexor::hostdb
