#pragma once
// The generic part of the Oracle dialect: rewrites one statement as the
// module sends it into what SQLite runs, token by token, so that literals,
// quoted names and comments are never touched.
//
//  - SYSDATE, SYSTIMESTAMP, CURRENT_DATE -> ORA_SYSDATE(); USER -> ORA_USER()
//  - seq.NEXTVAL / schema.seq.CURRVAL -> ORA_NEXTVAL('SCHEMA.SEQ') / ORA_CURRVAL(...)
//  - package routines with or without parentheses -> their SQL functions
//  - '' -> NULL (Oracle keeps no empty texts); a || b -> ORA_CONCAT(a, b)
//  - DELETE t -> DELETE FROM t; aliases of UPDATE/DELETE get AS; MINUS -> EXCEPT
//  - DATE 'yyyy-mm-dd', TRIM(LEADING c FROM s), EXTRACT(YEAR FROM d); FOR UPDATE dropped
//  - unquoted select-list aliases in upper case, as Oracle names its columns
//  - BEGIN stmt; stmt; END; made of routine calls, DML, NULL and COMMIT ->
//    one statement each (a COMMIT ends the transaction)
//  - CREATE/DROP SEQUENCE, ALTER SESSION SET NLS_..., SET ROLE
//
// Anything only Oracle runs ((+) joins, PL/SQL with loops or variables,
// CONNECT BY, ROWNUM, ...) is refused with a db::Error quoting the statement;
// the dialect's translation table holds those.
#include "platform/db/Dialect.h"

#include <QString>

namespace vexor::hostdb {

class SqlRewriter {
public:
    // Throws db::Error when the statement cannot be rewritten.
    static db::Dialect::Translation rewrite(const QString &sql);

    // The statement with its blanks and line breaks collapsed to single blanks.
    static QString oneLine(const QString &sql);
    // The error for a statement only Oracle can run.
    [[noreturn]] static void refuse(const QString &sql);
};

} // namespace vexor::hostdb
