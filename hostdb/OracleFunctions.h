#pragma once
// Oracle's built-in SQL functions on an SQLite connection: NVL, NVL2, DECODE,
// TO_CHAR, TO_DATE, TO_NUMBER, TRUNC, ROUND, CHR, LPAD, RPAD, INSTR, SUBSTR,
// WM_CONCAT, ..., and Oracle's versions of SQLite's own LIKE, UPPER, LOWER,
// SUBSTR, INSTR, REPLACE and TRIM (case-sensitive LIKE, every letter folded,
// an empty text is NULL). Also the helpers the rewriter calls in their place:
// ORA_SYSDATE, ORA_DATE (date +/- number, checked), ORA_USER, ORA_NEXTVAL,
// ORA_CURRVAL, ORA_CREATE_SEQUENCE, ORA_DROP_SEQUENCE, ORA_CONCAT (Oracle's ||),
// ORA_TRIM, ORA_EXTRACT, ORA_SET_ROLE, ORA_ALTER_SESSION, and the implicit
// conversions ORA_IMPLICIT_DATE and ORA_IMPLICIT_NUMBER used by the triggers
// that convert texts written into DATE and NUMBER columns.
struct sqlite3;

namespace vexor::hostdb {

struct SessionState;

// `state` must outlive the connection's use of the functions (it is owned by
// the connection, see OracleDialect::prepareConnection).
void registerOracleFunctions(sqlite3 *db, SessionState *state);

} // namespace vexor::hostdb
