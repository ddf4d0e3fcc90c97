#pragma once
// Splits Oracle SQL or PL/SQL text into tokens for the embedded database's
// rewriter. Every character of the input belongs to exactly one token's
// `lead` (blanks and comments before it) or `text`, so joining the tokens
// gives the input back unchanged: a rewrite touches only the tokens it
// replaces and never the inside of a literal, a quoted name or a comment.
#include <QString>
#include <vector>

namespace vexor::hostdb {

struct SqlToken {
    enum Kind {
        Word,       // identifier or keyword: letters, digits, _ $ #
        QuotedName, // "Name" (quotes included in text)
        String,     // 'text', N'text', q'[text]' (quotes included)
        Number,     // 12, 1.5, .5, 1e3
        Parameter,  // :NAME, :1, ?
        Symbol,     // ( ) , ; . || <= >= <> != := => and single characters
        End,        // after the last token; its lead holds the trailing blanks
    };
    Kind kind = End;
    QString text;
    QString lead;

    bool isWord() const { return kind == Word; }
    // Case-insensitive test of a word (keywords are ASCII).
    bool is(const char *word) const;
    bool isSymbol(const char *symbol) const { return kind == Symbol && text == QLatin1String(symbol); }
    // Whether the blanks before the token hold a comment.
    bool leadHasComment() const;
    // Text of a plain string literal without its quotes, '' undoubled.
    QString stringValue() const;
};

using SqlTokens = std::vector<SqlToken>;

// The tokens of `sql`; the last one is always End.
SqlTokens tokenizeSql(const QString &sql);

// lead + text of tokens [from, to).
QString joinTokens(const SqlTokens &tokens, size_t from, size_t to);

// Index of the token that closes the bracket opened at `open` ("(" or CASE),
// or tokens.size() - 1 (the End token) when it is never closed.
size_t matchingClose(const SqlTokens &tokens, size_t open);

// One item of a select list: tokens [from, to), `alias` the index of its
// alias token or npos.
struct SelectItem {
    size_t from = 0;
    size_t to = 0;
    size_t alias = static_cast<size_t>(-1);
};

// The items of the select list that follows the SELECT at `select` (after
// DISTINCT/UNIQUE/ALL); `*from` receives the index of the token that ends the
// list (FROM, INTO, or the end of the enclosing bracket).
std::vector<SelectItem> selectList(const SqlTokens &tokens, size_t select, size_t *from = nullptr);

} // namespace vexor::hostdb
