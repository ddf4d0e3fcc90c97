#pragma once
// Statements that no generic rewrite can bring to SQLite (PL/SQL with loops,
// (+) joins, analytic functions SQLite lacks): each as the module sends it,
// next to the SQLite statements that do the same. A statement matches an
// entry when both are equal once normalised: comments dropped, blanks and
// line breaks collapsed, names and keywords in upper case (literals and
// quoted names as written). The comments with program numbers that some
// callers put into these statements therefore change nothing.
#include "platform/db/Dialect.h"

#include <QString>

#include <optional>

namespace vexor::hostdb {

class TranslationTable {
public:
    // The translation of `sql`, or nothing when the table has no entry for it.
    static std::optional<db::Dialect::Translation> find(const QString &sql);
    // The form under which statements are compared.
    static QString normalize(const QString &sql);
    // Number of entries (for tests that walk the table).
    static int size();
    // Entry `i`: the Oracle text and its translation.
    static QString oracleText(int i);
    static db::Dialect::Translation translation(int i);
};

} // namespace vexor::hostdb
