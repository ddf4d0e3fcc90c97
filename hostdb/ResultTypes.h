#pragma once
// What kind of value each result column of an SQLite SELECT holds, for the
// columns SQLite cannot type itself: SQLite reports a declared type only for
// a plain column reference, while the module must see SYSDATE, TO_DATE(...),
// NVL(date, SYSDATE), TRUNC(date) or date + 1 as dates and COUNT(*) as a
// number. The select list is read from the text; the column references inside
// expressions are typed by preparing (never running) a probe statement.
#include <QString>

#include <vector>

struct sqlite3;

namespace vexor::hostdb {

enum class ValueKind { Unknown, Date, Number, Text, Bytes };

// The kind a declared column type stands for (DATE, NUMBER(10,2), VARCHAR2(60), BLOB ...).
ValueKind kindOfDeclaredType(const char *declaredType);

// Kinds of the result columns of `sql`, in order; empty when the select list
// cannot be read (a * over several tables, not a SELECT).
std::vector<ValueKind> inferResultKinds(sqlite3 *db, const QString &sql);

// `sql` with each one-argument TRUNC or ROUND of a date in the outer SELECT
// given the unit 'DD': a date read from a table no longer carries its mark,
// and TRUNC of a date floors where TRUNC of a number cuts toward zero.
QString markDateRounding(sqlite3 *db, const QString &sql);

} // namespace vexor::hostdb
