/*
 * Reads SQL text just far enough to tell code from literals, quoted names and comments. walk does
 * the skipping and hands words and other characters to callbacks; parameter scanning, the search
 * for transaction ends and the keyword list are built on it. paramNames and toPositional in turn
 * work from the references that scanParams returns, so they agree on what a parameter is.
 */
#include "platform/db/SqlText.h"

namespace vexor::db {
namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

// Calls `code(i)` for each index of text outside literals, quoted names and
// comments, and `word(start, length)` for each word there.
template <typename Word, typename Code>
void walk(const QString &s, Word word, Code code)
{
    // `code` returns the index to go on from, which must be greater than the one it was given or
    // the loop would not end. It can return a later one to consume text that would otherwise be
    // reported as a word.
    const int n = s.size();
    int i = 0;
    while (i < n) {
        QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    // In 'it''s' the pair in the middle belongs to the literal, so both quotes are
                    // passed and the search for the end goes on.
                    if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }   // doubled quote
                    break;
                }
                ++j;
            }
            // Without a closing quote j is n, so i becomes n + 1 and the rest of the text counts
            // as literal.
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            int j = s.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            word(i, j - i);
            i = j;
            continue;
        }
        i = code(i);
    }
}

} // namespace

std::vector<SqlParamRef> scanParams(const QString &s)
{
    std::vector<SqlParamRef> out;
    const int n = s.size();
    walk(s, [](int, int) {}, [&](int i) {
        if (s[i] != QLatin1Char(':'))
            return i + 1;
        // Passing both characters keeps the second colon of "::" from starting a parameter.
        if (i + 1 < n && (s[i + 1] == QLatin1Char(':') || s[i + 1] == QLatin1Char('=')))
            return i + 2;
        if (i > 0 && s[i - 1] == QLatin1Char(':'))
            return i + 1;
        int j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
            ++j;
        // A colon with no name after it is ordinary text.
        if (j == i + 1)
            return i + 1;
        // In "a=:X" this gives name "X", start 2 and length 2. Returning j keeps walk from
        // reporting the name as a word.
        out.push_back({s.mid(i + 1, j - i - 1), i, j - i});
        return j;
    });
    return out;
}

QStringList paramNames(const QString &sql)
{
    QStringList names;
    // Keeps the spelling of the first occurrence: "a=:X or b=:x" gives just "X", while
    // toPositional lists both "X" and "x" in its order.
    for (const SqlParamRef &p : scanParams(sql)) {
        bool seen = false;
        for (const QString &n : names)
            if (n.compare(p.name, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (!seen)
            names << p.name;
    }
    return names;
}

QString toPositional(const QString &sql, QStringList *order)
{
    const auto refs = scanParams(sql);
    if (order)
        order->clear();
    if (refs.empty())
        return sql;
    QString out;
    out.reserve(sql.size());
    int pos = 0;
    for (const SqlParamRef &p : refs) {
        // Copies the text between the previous parameter and this one; the piece after the last
        // parameter follows the loop.
        out += QStringView(sql).mid(pos, p.start - pos);
        out += QLatin1Char('?');
        if (order)
            *order << p.name;
        pos = p.start + p.length;
    }
    out += QStringView(sql).mid(pos);
    return out;
}

bool isBlankStatement(const QString &sql)
{
    // Does not use walk, because the first character that is neither blank, ';' nor comment
    // settles the answer, an opening quote included. Empty text is blank, and an unclosed comment
    // runs to the end.
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        QChar c = sql[i];
        if (c.isSpace() || c == QLatin1Char(';')) { ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            continue;
        }
        return false;
    }
    return true;
}

bool endsTransaction(const QString &sql)
{
    bool found = false;
    walk(sql, [&](int i, int len) {
        QStringView w = QStringView(sql).mid(i, len);
        // Whole words are compared, so COMMITTED does not count, but the word may stand anywhere
        // in the text, as inside a block.
        if (w.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
            || w.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
            found = true;
    }, [](int i) { return i + 1; });
    return found;
}

QStringList keywordTokens(const QString &sql, int max)
{
    QStringList out;
    walk(sql, [&](int i, int len) {
        // A negative max takes every word. Once max is reached the walk goes on but adds nothing.
        if (max < 0 || out.size() < max)
            out << sql.mid(i, len).toUpper();
    }, [](int i) { return i + 1; });
    return out;
}

} // namespace vexor::db
