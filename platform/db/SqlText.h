#pragma once
// Token-aware reading of SQL text, shared by the data layer and the dialects:
// parameters, blank statements and statements that end a transaction. Text
// inside '...' literals, "..." quoted names, -- line comments and /* */
// comments is skipped, so ":x" or "COMMIT" there counts for nothing.
#include <QString>
#include <QStringList>

#include <vector>

namespace vexor::db {

struct SqlParamRef {
    QString name;   // as written, without the colon
    int start;      // index of the colon
    int length;     // colon included
};

// Every parameter occurrence, in text order. A parameter is ':' followed by a
// letter, digit or '_' run ("NAME", "OLD_X", "1"); "::" and ":=" are not.
std::vector<SqlParamRef> scanParams(const QString &sql);
// Distinct parameter names in order of first occurrence (case-insensitive).
QStringList paramNames(const QString &sql);
// The text with each parameter replaced by '?'; `order` gets the name of each
// '?' in turn (a repeated name appears once per occurrence).
QString toPositional(const QString &sql, QStringList *order);
// True when the text holds only blanks, comments and ';'.
bool isBlankStatement(const QString &sql);
// True when the text holds the keyword COMMIT or ROLLBACK as a token.
bool endsTransaction(const QString &sql);
// Upper-cased keyword tokens of the text (words outside literals, quoted
// names and comments), for quick tests such as "is this a SELECT".
QStringList keywordTokens(const QString &sql, int max = -1);

} // namespace vexor::db
