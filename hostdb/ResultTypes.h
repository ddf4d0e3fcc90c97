#pragma once
// What kind of value each result column of an SQLite SELECT holds, for the
// columns SQLite cannot type itself: SQLite reports a declared type only for
// a plain column reference, while the module must see SYSDATE, TO_DATE(...),
// NVL(date, SYSDATE), TRUNC(date) or date + 1 as dates and COUNT(*) as a
// number. The select list is read from the text; the column references inside
// expressions are typed by preparing (never running) a probe statement over
// the FROM clause of their own query (or an enclosing one, for a correlated
// reference); a column of an inline view takes the kind of its expression there.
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

// `sql` with its date expressions typed in every part of the statement (the
// select lists, conditions and SET values of the statement, its subqueries
// and inline views): a one-argument TRUNC or ROUND of a date gets the unit
// 'DD' (a date read from a table no longer carries its mark, and TRUNC of a
// date floors where TRUNC of a number cuts toward zero), and date +/- number
// goes through ORA_DATE, which marks the result as a date and refuses one
// outside 01/01/0001-31/12/9999. A select item changed without an alias keeps
// the name its text gives it.
QString markDateExpressions(sqlite3 *db, const QString &sql);

} // namespace vexor::hostdb
