#pragma once
// Runs the module's statements on a connection: dialect translation, binding
// of named parameters at every occurrence (as positional values), execution,
// and the end of a transaction that a statement commits by itself.
#include "platform/db/Dialect.h"
#include "platform/db/Params.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace vexor::db {

class Connection;

struct StatementResult {
    // The cursor of the last statement when rows were asked for and it has
    // rows; positioned before its first row, forward-only.
    std::unique_ptr<QSqlQuery> cursor;
    int rowsAffected = -1;
};

// Throws db::Error with the database's message and the statement.
StatementResult runStatement(Connection &connection, const QString &sql, const Params *params, bool wantCursor);

// The database's own text of an error. With the dialect, a file that is
// read-only, full, failing or that cannot be opened is named, with the
// system's reason, where the dialect knows them.
QString serverText(const QSqlError &e, const Dialect *dialect);

// The error of a failed QSqlQuery as a db::Error.
// The file that failed named as serverText does.
[[noreturn]] void throwQueryError(const QSqlQuery &query, const QString &sql, const QString &context = {},
                                  const Dialect *dialect = nullptr);

} // namespace vexor::db
