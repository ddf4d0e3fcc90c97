#pragma once
// One statement run on an embedded-database handle: prepared, the parameters
// bound in order (an invalid or null QVariant as NULL, integers, doubles,
// anything else as text), stepped to its end. It gives the rows (integers as
// qint64, reals as double, NULL as an invalid QVariant, anything else as
// text), or SQLite's code and message. Every statement the embedded database
// runs for itself, and the host's own on the connection's handle, go through
// it.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace vexor::hostdb {

using SqliteRows = std::vector<std::vector<QVariant>>;
struct SqliteRun {
    int code = SQLITE_OK;
    QString message;
    SqliteRows rows;
};
SqliteRun runStatement(sqlite3 *db, const QByteArray &sql, const std::vector<QVariant> &params = {});

} // namespace vexor::hostdb
