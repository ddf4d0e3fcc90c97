/*
 * Splits SQL text into tokens without losing a character: blanks and comments are carried in the
 * lead of the token that follows them, so joining all tokens again yields the original text.
 * tokenizeSql makes one pass from left to right and ends its result with an End token, which the
 * other functions rely on as their stop. selectList walks such a token vector and uses
 * matchingClose to jump over parentheses and CASE blocks, so that only commas and keywords at its
 * own level count. The functions share no state; positions passed between them are indexes into
 * the same vector.
 */
#include "hostdb/SqlLexer.h"

namespace vexor::hostdb {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c)
{
    // Digits, $ and # continue a word but cannot start one, so 2A lexes as the number 2 and then
    // the word A.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Closing delimiter of an Oracle q-quote: q'[...]', q'{...}', q'<...>', q'(...)' or q'X...X'.
QChar qQuoteClose(QChar open)
{
    switch (open.unicode()) {
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    case '(': return QLatin1Char(')');
    default: return open;
    }
}

// Past the quote that closes the run opened at `open` (a text literal's
// apostrophe or a quoted name's double quote; a doubled one stands for
// itself); the end of the text when none closes it.
qsizetype pastClosingQuote(const QString &sql, qsizetype open)
{
    // In 'a''b' the quote at index 2 is followed by another, so both are skipped; the one at index
    // 5 stands alone and 6 is returned.
    const QChar quote = sql[open];
    const qsizetype n = sql.size();
    for (qsizetype j = open + 1; j < n; ++j) {
        if (sql[j] != quote)
            continue;
        if (j + 1 < n && sql[j + 1] == quote)
            ++j;
        else
            return j + 1;
    }
    return n;
}

} // namespace

bool SqlToken::is(const char *word) const
{
    // Requiring kind Word keeps a quoted name "FROM" or a literal 'FROM' from passing for the
    // keyword.
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::leadHasComment() const
{
    // A plain search is enough because tokenizeSql puts nothing but blanks and comments in a lead;
    // a -- inside a literal stays in that token's text.
    return lead.contains(QLatin1String("--")) || lead.contains(QLatin1String("/*"));
}

QString SqlToken::stringValue() const
{
    // Literals with an N or q prefix start with a letter and give an empty result; only the plain
    // form is decoded, so 'it''s' becomes it's.
    if (kind != String || text.size() < 2 || !text.startsWith(QLatin1Char('\'')))
        return {};
    QString v = text.mid(1, text.size() - 2);
    v.replace(QLatin1String("''"), QLatin1String("'"));
    return v;
}

SqlTokens tokenizeSql(const QString &sql)
{
    SqlTokens out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QString lead;
    auto push = [&](SqlToken::Kind kind, qsizetype start, qsizetype end) {
        SqlToken t;
        t.kind = kind;
        t.text = sql.mid(start, end - start);
        // The gathered lead moves to this token and is cleared, so no blank or comment is attached
        // twice.
        t.lead = lead;
        lead.clear();
        out.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // Blanks and comments gather into the next token's lead.
        if (c.isSpace()) {
            lead += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The newline is left for the blank branch, so it still lands in the lead; without it,
            // rejoined text would let the comment swallow the next token.
            qsizetype e = sql.indexOf(QLatin1Char('\n'), i);
            e = e < 0 ? n : e;
            lead += sql.mid(i, e - i);
            i = e;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            lead += sql.mid(i, e - i);
            i = e;
            continue;
        }
        const qsizetype start = i;
        // String literals, with the N and q prefixes.
        qsizetype quote = -1;
        // Prefixed literals are tried before words, since n and q would otherwise be taken as the
        // start of a name.
        if (c == QLatin1Char('\''))
            quote = i;
        else if ((c == QLatin1Char('n') || c == QLatin1Char('N')) && next == QLatin1Char('\''))
            quote = i + 1;
        if (quote >= 0) {
            i = pastClosingQuote(sql, quote);
            push(SqlToken::String, start, i);
            continue;
        }
        qsizetype qpos = -1;
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\''))
            qpos = i + 1;
        else if ((c == QLatin1Char('n') || c == QLatin1Char('N')) && (next == QLatin1Char('q') || next == QLatin1Char('Q'))
                 && i + 2 < n && sql[i + 2] == QLatin1Char('\''))
            qpos = i + 2;
        if (qpos >= 0 && qpos + 1 < n) {
            const QChar close = qQuoteClose(sql[qpos + 1]);
            qsizetype j = qpos + 2;
            // The closing delimiter counts only with an apostrophe right after it, so q'[it's]' is
            // one token: the inner apostrophe does not follow a ].
            while (j < n && !(sql[j] == close && j + 1 < n && sql[j + 1] == QLatin1Char('\'')))
                ++j;
            i = j < n ? j + 2 : n;
            push(SqlToken::String, start, i);
            continue;
        }
        if (c == QLatin1Char('"')) {
            i = pastClosingQuote(sql, i);
            push(SqlToken::QuotedName, start, i);
            continue;
        }
        if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            i = j;
            push(SqlToken::Word, start, i);
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            qsizetype j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            // A point followed by another point is not part of the number: 1..10 gives 1, the
            // symbol .. and 10.
            if (j < n && sql[j] == QLatin1Char('.') && !(j + 1 < n && sql[j + 1] == QLatin1Char('.'))) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                // The exponent is taken only when a digit follows, so 2E-3 is one number while
                // 10END gives 10 and the word END.
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            i = j;
            push(SqlToken::Number, start, i);
            continue;
        }
        // A colon before = fails this test and reaches the pair table below as :=.
        if (c == QLatin1Char(':') && (isWordChar(next) || next.isDigit())) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            i = j;
            push(SqlToken::Parameter, start, i);
            continue;
        }
        if (c == QLatin1Char('?')) {
            ++i;
            push(SqlToken::Parameter, start, i);
            continue;
        }
        static const char *const kPairs[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
        bool pair = false;
        for (const char *p : kPairs) {
            if (c == QLatin1Char(p[0]) && next == QLatin1Char(p[1])) {
                i += 2;
                push(SqlToken::Symbol, start, i);
                pair = true;
                break;
            }
        }
        if (pair)
            continue;
        ++i;
        push(SqlToken::Symbol, start, i);
    }
    SqlToken end;
    end.kind = SqlToken::End;
    // Trailing blanks and comments have no token after them, so End carries them.
    end.lead = lead;
    out.push_back(std::move(end));
    return out;
}

QString joinTokens(const SqlTokens &tokens, size_t from, size_t to)
{
    QString s;
    // The range excludes `to` and is cut at the vector's size. The lead of the first token is
    // included.
    for (size_t i = from; i < to && i < tokens.size(); ++i)
        s += tokens[i].lead + tokens[i].text;
    return s;
}

size_t matchingClose(const SqlTokens &tokens, size_t open)
{
    // Anything other than an opening parenthesis at `open` is treated as CASE. A parenthesis match
    // ignores CASE and END; a CASE match counts both sorts of nesting, so CASE WHEN f(CASE a END)
    // THEN 1 END goes through depths 1, 2, 3, 2, 1, 0. When nothing closes it, the index of End
    // comes back, so callers must check the kind found there.
    const bool paren = tokens[open].isSymbol("(");
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.kind == SqlToken::End)
            return i;
        if (t.isSymbol("(") || (!paren && t.is("CASE")))
            ++depth;
        else if (t.isSymbol(")") || (!paren && t.is("END"))) {
            if (paren && t.isSymbol(")") && --depth == 0)
                return i;
            if (!paren && t.is("END") && --depth == 0)
                return i;
            if (!paren && t.isSymbol(")"))
                --depth;
        }
    }
    return tokens.size() - 1;
}

std::vector<SelectItem> selectList(const SqlTokens &tokens, size_t select, size_t *fromOut)
{
    // `select` must be the index of the SELECT keyword, which is not checked. Each item is a range
    // with an exclusive end that still includes its alias.
    std::vector<SelectItem> items;
    size_t i = select + 1;
    if (i < tokens.size() && (tokens[i].is("DISTINCT") || tokens[i].is("UNIQUE") || tokens[i].is("ALL")))
        ++i;
    size_t start = i;
    auto finishItem = [&](size_t end) {
        if (end <= start)
            return;
        SelectItem item{start, end};
        const size_t last = end - 1;
        // END is ruled out because in CASE ... ELSE 0 END it follows a number and would look like
        // an alias.
        if (end - start >= 2 && (tokens[last].kind == SqlToken::Word || tokens[last].kind == SqlToken::QuotedName)
            && !tokens[last].is("END")) {
            const SqlToken &before = tokens[last - 1];
            const bool operandEnd = (before.kind == SqlToken::Word && !before.is("DISTINCT")) || before.kind == SqlToken::QuotedName
                                    || before.kind == SqlToken::String || before.kind == SqlToken::Number
                                    || before.kind == SqlToken::Parameter || before.isSymbol(")") || before.isSymbol("*");
            if (before.is("AS") || (operandEnd && !before.isSymbol(".")))
                item.alias = last;
        }
        items.push_back(item);
    };
    while (i < tokens.size()) {
        const SqlToken &t = tokens[i];
        // These tokens end the list only at its own level; the FROM in EXTRACT(YEAR FROM d) lies
        // inside parentheses that are jumped over.
        if (t.kind == SqlToken::End || t.isSymbol(")") || t.isSymbol(";") || t.is("FROM") || t.is("INTO")
            || t.is("UNION") || t.is("MINUS") || t.is("EXCEPT") || t.is("INTERSECT")) {
            finishItem(i);
            if (fromOut)
                *fromOut = i;
            return items;
        }
        if (t.isSymbol(",")) {
            finishItem(i);
            start = i + 1;
        } else if (t.isSymbol("(") || t.is("CASE")) {
            i = matchingClose(tokens, i);
            // Staying on End lets the next pass finish the open item; stepping past it would lose
            // that item.
            if (tokens[i].kind == SqlToken::End)
                continue;
        }
        ++i;
    }
    if (fromOut)
        *fromOut = tokens.size() - 1;
    return items;
}

} // namespace vexor::hostdb
