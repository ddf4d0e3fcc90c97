/*
 * Implements Oracle's built-in SQL functions and registers them on a SQLite connection, so that
 * SQL using NVL, SUBSTR, TO_CHAR or sequences runs there. A call from SQLite enters through the
 * sqlTrampoline instance named in the function table, and the function reads its arguments and
 * sets its result through a SqliteCall. Number and date conversions are left to the ora::
 * functions, which work under the session's Nls settings and report bad input as OracleError. The
 * SessionState given at registration carries those settings, the enabled roles and the last
 * sequence values, and leads to the server's clock offset, role password and sequence store.
 * WM_CONCAT is the one aggregate and has its own step and final callbacks.
 */
#include "hostdb/OracleFunctions.h"

#include "hostdb/SqliteCall_p.h"

#include <QRegularExpression>

#include <cmath>

namespace vexor::hostdb {

namespace {

// --- NULL handling and choices ---------------------------------------------

void fnNvl(SqliteCall &c)
{
    // Passes the chosen argument through as it came, so its type is kept and no conversion happens
    // between the two.
    c.setValue(c.isNull(0) ? 1 : 0);
}

void fnNvl2(SqliteCall &c)
{
    // Argument 1 is the result for a value that is not NULL, argument 2 the one for NULL.
    c.setValue(c.isNull(0) ? 2 : 1);
}

// DECODE compares like Oracle: NULL matches NULL; a number against a text
// compares as numbers when the text is one.
bool decodeEquals(SqliteCall &c, int a, int b)
{
    if (c.isNull(a) || c.isNull(b))
        return c.isNull(a) && c.isNull(b);
    // Two numbers are compared by their double values, so an integer 1 equals a real 1.0.
    if (c.isNumeric(a) && c.isNumeric(b))
        return sqlite3_value_double(c.value(a)) == sqlite3_value_double(c.value(b));
    if (c.isNumeric(a) != c.isNumeric(b)) {
        // Exactly one side is a number here. The other must parse as one, so 1 matches '01', while
        // a text such as 'abc' makes number() throw and counts as no match instead of failing the
        // whole DECODE.
        try {
            return c.number(a) == c.number(b);
        } catch (const OracleError &) {
            return false;
        }
    }
    return c.rawText(a) == c.rawText(b);
}

// Arguments are the expression, then search/result pairs, then an optional default. With four
// arguments the loop tests only i = 1 and stops at i = 3, which is the default; with three it
// stops at i = 3 with nothing left, so the result is NULL.
void fnDecode(SqliteCall &c)
{
    if (c.count() < 3)
        raiseOracle(QStringLiteral("ORA-00938: not enough arguments for function"));
    int i = 1;
    // The bound i + 1 < count makes sure a search value has its result behind it, so a lone last
    // argument is never taken for a search value.
    for (; i + 1 < c.count(); i += 2) {
        // The first matching pair wins; later duplicates of the same search value are not looked
        // at.
        if (decodeEquals(c, 0, i)) {
            c.setValue(i + 1);
            return;
        }
    }
    if (i < c.count())
        c.setValue(i);
    else
        c.setNull();
}

// GREATEST and LEAST: any NULL gives NULL; compared as numbers when the first
// argument is a number, else as texts.
void extreme(SqliteCall &c, bool greatest)
{
    if (c.anyNull()) {
        c.setNull();
        return;
    }
    // Keeps the index of the best argument, not its value, so that the winner can be returned in
    // its own type. The comparisons are strict, so among equal arguments the earliest stays.
    int best = 0;
    const bool numeric = c.isNumeric(0);
    for (int i = 1; i < c.count(); ++i) {
        bool better;
        if (numeric)
            better = greatest ? c.number(i) > c.number(best) : c.number(i) < c.number(best);
        else
            better = greatest ? c.text(i) > c.text(best) : c.text(i) < c.text(best);
        if (better)
            best = i;
    }
    // In a numeric comparison a winning text is returned as the number it was compared as:
    // LEAST(10, '9') gives the number 9, not the text '9'.
    if (numeric && !c.isNumeric(best))
        c.setNumber(c.number(best));
    else
        c.setValue(best);
}
void fnGreatest(SqliteCall &c) { extreme(c, true); }
void fnLeast(SqliteCall &c) { extreme(c, false); }

// --- Texts -------------------------------------------------------------------

QString textArg(SqliteCall &c, int i) { return c.text(i); }

void fnUpper(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(textArg(c, 0).toUpper());
}

void fnLower(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(textArg(c, 0).toLower());
}

void fnInitcap(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    // Lower-casing the whole text first means that only the first character of a word needs
    // changing afterwards.
    QString s = textArg(c, 0).toLower();
    bool start = true;
    for (QChar &ch : s) {
        // A word is a run of letters and digits, and anything else ends it: "o'neil" becomes
        // "O'Neil". A leading digit uses up the word start, so "3RD FLOOR" becomes "3rd Floor".
        if (ch.isLetterOrNumber()) {
            if (start)
                ch = ch.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    c.setText(s);
}

// Lengths and positions count characters, as Oracle does, not UTF-16 units:
// a character outside the BMP (an emoji) is one.
bool secondHalf(const QString &s, qsizetype i)
{
    // True only for the low half of a complete surrogate pair. An unpaired surrogate therefore
    // still counts as a character of its own. The index must lie inside the text.
    return i > 0 && s[i].isLowSurrogate() && s[i - 1].isHighSurrogate();
}

qsizetype charCount(const QString &s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!secondHalf(s, i))
            ++n;
    return n;
}

// The unit offset where character `chars` (from 0) starts; s.size() past the end.
qsizetype unitIndex(const QString &s, qsizetype chars)
{
    // For "a", an emoji and "b" there are four units but three characters: character 2 starts at
    // unit 3, since the emoji's second unit is skipped without being counted. A negative number
    // matches nothing and also gives s.size().
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (secondHalf(s, i))
            continue;
        if (n++ == chars)
            return i;
    }
    return s.size();
}

void fnLength(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setInteger(charCount(textArg(c, 0)));
}

// SUBSTR: position 0 counts as 1, a negative position counts from the end,
// a length below 1 gives NULL.
void fnSubstr(SqliteCall &c)
{
    if (c.isNull(0) || c.isNull(1) || (c.count() > 2 && c.isNull(2)))
        return c.setNull();
    const QString s = textArg(c, 0);
    const qsizetype chars = charCount(s);
    // Positions are cut toward zero before use, so 2.9 means position 2.
    qint64 pos = static_cast<qint64>(std::trunc(c.number(1)));
    if (pos == 0)
        pos = 1;
    // Turns a position from the end into one from the start. SUBSTR('abcdef', -3, 2) gives 6 - 3 +
    // 1 = 4 and returns 'de'; -8 gives -1, which the next check turns into NULL.
    if (pos < 0)
        pos = chars + pos + 1;
    if (pos < 1 || pos > chars)
        return c.setNull();
    const qsizetype start = unitIndex(s, pos - 1);
    if (c.count() > 2) {
        const double len = std::trunc(c.number(2));
        if (len < 1)
            return c.setNull();
        // The length is limited to the text's character count while still a double, so a huge
        // length overflows neither the cast nor the sum. unitIndex then stops at the end of the
        // text when the length runs past it.
        const qsizetype end = unitIndex(s, pos - 1 + static_cast<qsizetype>(std::min<double>(len, chars)));
        return c.setText(s.mid(start, end - start));
    }
    c.setText(s.mid(start));
}

// INSTR(text, search [, position [, occurrence]]): a negative position searches backwards from the end.
void fnInstr(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = textArg(c, 0), sub = textArg(c, 1);
    // Search position and occurrence both default to 1, the first match from the start.
    const qint64 pos = c.count() > 2 ? static_cast<qint64>(std::trunc(c.number(2))) : 1;
    const qint64 occurrence = c.count() > 3 ? static_cast<qint64>(std::trunc(c.number(3))) : 1;
    if (occurrence < 1)
        raiseOracle(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    if (pos == 0)
        return c.setInteger(0);
    qsizetype found = -1;
    if (pos > 0) {
        // Character positions become unit offsets here, because indexOf and lastIndexOf work in
        // UTF-16 units.
        qsizetype from = unitIndex(s, pos - 1);
        for (qint64 k = 0; k < occurrence; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0)
                break;
            // Continues one unit after the start of the match, not after its end, so overlapping
            // matches count: INSTR('aaa', 'aa', 1, 2) finds offsets 0 and 1 and returns 2.
            from = found + 1;
        }
    } else {
        // Position -1 is the last character: in a text of five characters back is 4. A position
        // before the start of the text becomes -1 and finds nothing.
        const qsizetype back = charCount(s) + pos;
        qsizetype from = back < 0 ? -1 : unitIndex(s, back);
        for (qint64 k = 0; k < occurrence; ++k) {
            // Must come before lastIndexOf, which takes a negative offset as counted from the end.
            // Without it, a match at offset 0 would set from to -1 and the next round would start
            // again at the end of the text.
            if (from < 0) {
                found = -1;
                break;
            }
            found = s.lastIndexOf(sub, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    // Turns the unit offset back into a character position from 1 by counting the characters
    // before the match; 0 means not found.
    c.setInteger(found < 0 ? 0 : charCount(s.left(found)) + 1);
}

// Shared by LPAD and RPAD; the width is counted in characters. LPAD('7', 4, 'ab') needs 3 more,
// builds 'abab', cuts it to 'aba' and returns 'aba7'.
void pad(SqliteCall &c, bool left)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = textArg(c, 0);
    const double n = std::trunc(c.number(1));
    const QString filler = c.count() > 2 ? textArg(c, 2) : QStringLiteral(" ");
    if (n < 1)
        return c.setNull();
    const qsizetype width = static_cast<qsizetype>(n);
    const qsizetype chars = charCount(s);
    // A text already wide enough is cut to its first width characters, for LPAD as well as for
    // RPAD.
    if (chars >= width)
        return c.setText(s.left(unitIndex(s, width)));
    QString fill;
    const qsizetype fillerChars = charCount(filler);
    // Whole fillers are added until they cover the gap, so the last one may overshoot and is cut
    // below. The test on fillerChars keeps an empty filler from looping forever.
    for (qsizetype have = 0; have < width - chars && fillerChars > 0; have += fillerChars)
        fill += filler;
    // Cuts at a character boundary, so a surrogate pair in the filler is never split.
    fill.truncate(unitIndex(fill, width - chars));
    c.setText(left ? fill + s : s + fill);
}
void fnLpad(SqliteCall &c) { pad(c, true); }
void fnRpad(SqliteCall &c) { pad(c, false); }

// Whole characters are compared, so half of an emoji never matches half of another.
QString trimSet(const QString &s, const QString &set, bool leading, bool trailing)
{
    // The text kept is the range from b to e, e excluded. Both loops stop when the two meet, so a
    // text made up only of trimmed characters ends as an empty range.
    qsizetype b = 0, e = s.size();
    if (leading)
        for (qsizetype n; b < e; b += n) {
            // n is the size in units of the character at this end: 2 for a surrogate pair, else 1.
            // The check against the other end keeps the look at the neighbouring unit inside the
            // range that is left.
            n = b + 1 < e && secondHalf(s, b + 1) ? 2 : 1;
            if (!set.contains(QStringView(s).mid(b, n)))
                break;
        }
    if (trailing)
        for (qsizetype n; e > b; e -= n) {
            n = e - 1 > b && secondHalf(s, e - 1) ? 2 : 1;
            if (!set.contains(QStringView(s).mid(e - n, n)))
                break;
        }
    return s.mid(b, e - b);
}

void trimCall(SqliteCall &c, bool leading, bool trailing)
{
    if (c.anyNull())
        return c.setNull();
    const QString set = c.count() > 1 ? textArg(c, 1) : QStringLiteral(" ");
    c.setText(trimSet(textArg(c, 0), set, leading, trailing));
}
void fnTrim(SqliteCall &c) { trimCall(c, true, true); }
void fnLtrim(SqliteCall &c) { trimCall(c, true, false); }
void fnRtrim(SqliteCall &c) { trimCall(c, false, true); }

// ORA_TRIM(mode, character, text): TRIM([LEADING|TRAILING|BOTH] [c] FROM text).
void fnOraTrim(SqliteCall &c)
{
    if (c.isNull(1) || c.isNull(2))
        return c.setNull();
    const QString mode = c.rawText(0).toUpper();
    const QString ch = textArg(c, 1);
    if (charCount(ch) != 1)
        raiseOracle(QStringLiteral("ORA-30001: trim set should have only one character"));
    // Each side is trimmed unless the mode names the opposite one, so BOTH, or any other word,
    // trims both ends.
    c.setText(trimSet(textArg(c, 2), ch, mode != QLatin1String("TRAILING"), mode != QLatin1String("LEADING")));
}

void fnReplace(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    QString s = textArg(c, 0);
    // With nothing to search for, the text comes back unchanged. A missing or NULL replacement
    // removes the matches instead.
    if (c.isNull(1))
        return c.setText(s);
    const QString with = c.count() > 2 && !c.isNull(2) ? textArg(c, 2) : QString();
    c.setText(s.replace(textArg(c, 1), with));
}

void fnTranslate(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = textArg(c, 0), from = textArg(c, 1), to = textArg(c, 2);
    QString out;
    for (QChar ch : s) {
        // The first occurrence in from decides when a character is repeated there. A character
        // whose place lies beyond the end of to is dropped: with from 'abc' and to 'x', a becomes
        // x while b and c disappear.
        const qsizetype k = from.indexOf(ch);
        if (k < 0)
            out += ch;
        else if (k < to.size())
            out += to[k];
    }
    c.setText(out);
}

// Oracle's ||: NULL counts as an empty text, and an empty result is NULL.
void fnConcat(SqliteCall &c)
{
    QString s;
    for (int i = 0; i < c.count(); ++i)
        s += textArg(c, i);
    c.setText(s);
}

void fnChr(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const qint64 code = c.integer(0);
    // Checked before the cast, since the code is signed 64-bit and would otherwise be cut to a
    // 32-bit character. The upper limit is the last Unicode code point.
    if (code < 0 || code > 0x10FFFF)
        raiseOracle(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(code));
    const char32_t cp = static_cast<char32_t>(code);
    const QString s = QString::fromUcs4(&cp, 1);
    const QByteArray b = s.toUtf8();
    // CHR(0) is a character too: set it with its length so it is not cut.
    sqlite3_result_text(c.context(), b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void fnAscii(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const QString s = textArg(c, 0);
    // Gives the full Unicode code point of the first character, also for one stored as a surrogate
    // pair, so the result can exceed 65535.
    c.setInteger(s.isEmpty() ? 0 : s.toUcs4().value(0));
}

// Oracle LIKE: case-sensitive, "_" one character, "%" any run.
bool likeMatch(const QString &value, const QString &pattern, QChar escape, bool hasEscape)
{
    struct Piece {
        enum { Char, One, Any } kind;
        QChar ch;
    };
    // The pattern is first split into pieces, so that an escaped % or _ becomes an ordinary
    // character and the matching below needs no knowledge of escapes. A bad escape is thus
    // reported whatever the value is.
    std::vector<Piece> p;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (hasEscape && ch == escape) {
            // The escape character may stand only before %, _ or itself; at the end of the pattern
            // or before anything else it is an error.
            if (i + 1 >= pattern.size()
                || (pattern[i + 1] != QLatin1Char('%') && pattern[i + 1] != QLatin1Char('_') && pattern[i + 1] != escape))
                raiseOracle(QStringLiteral("ORA-01424: missing or illegal character following the escape character"));
            p.push_back({Piece::Char, pattern[++i]});
        } else if (ch == QLatin1Char('%'))
            p.push_back({Piece::Any, ch});
        else if (ch == QLatin1Char('_'))
            p.push_back({Piece::One, ch});
        else
            p.push_back({Piece::Char, ch});
    }
    // Matches without recursion, remembering only the latest %. starK is its place in the pattern
    // and starV the start of the part of the value it does not cover. For 'aab' LIKE '%ab' the
    // first try fails at the second a; k returns to just after the %, v restarts at 1, and 'ab'
    // then fits.
    qsizetype v = 0, k = 0, starK = -1, starV = 0;
    while (v < value.size()) {
        if (k < static_cast<qsizetype>(p.size())
            && (p[k].kind == Piece::One || (p[k].kind == Piece::Char && p[k].ch == value[v]))) {
            ++v;
            ++k;
        } else if (k < static_cast<qsizetype>(p.size()) && p[k].kind == Piece::Any) {
            starK = k++;
            starV = v;
        } else if (starK >= 0) {
            k = starK + 1;
            // Lets the % take one more character and tries the rest of the pattern again. starV
            // only grows, so the loop ends.
            v = ++starV;
        } else {
            return false;
        }
    }
    // The value is used up; trailing % pieces may still match an empty run, but any other piece
    // left means no match.
    while (k < static_cast<qsizetype>(p.size()) && p[k].kind == Piece::Any)
        ++k;
    return k == static_cast<qsizetype>(p.size());
}

// SQLite calls like(pattern, value [, escape]).
void fnLike(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    QChar escape;
    const bool hasEscape = c.count() > 2;
    if (hasEscape) {
        const QString e = textArg(c, 2);
        if (e.size() != 1)
            raiseOracle(QStringLiteral("ORA-01425: escape character must be character string of length 1"));
        escape = e[0];
    }
    c.setInteger(likeMatch(textArg(c, 1), textArg(c, 0), escape, hasEscape) ? 1 : 0);
}

// --- Conversions -------------------------------------------------------------

void fnToChar(SqliteCall &c)
{
    if (c.isNull(0) || (c.count() > 1 && c.isNull(1)))
        return c.setNull();
    const Nls &nls = c.session().nls;
    if (c.count() == 1)
        return c.setText(textArg(c, 0));
    const QString format = c.rawText(1);
    // A value marked as a date is always formatted as a date, even if the format could be read as
    // a number format. For texts and plain numbers the format decides.
    if (c.isDate(0))
        return c.setText(ora::formatDate(c.date(0), format, nls));
    const bool numberFormat = ora::isNumberFormat(format);
    if (c.isText(0)) {
        if (numberFormat)
            return c.setText(ora::formatNumber(c.number(0), format, nls));
        // A text with a date format is first read as a date under the session's settings and then
        // written in the requested format.
        return c.setText(ora::formatDate(ora::implicitDate(c.rawText(0), nls), format, nls));
    }
    if (numberFormat)
        return c.setText(ora::formatNumber(c.number(0), format, nls));
    // A plain number with a date format is taken as a day count.
    c.setText(ora::formatDate(c.date(0), format, nls));
}

void fnToDate(SqliteCall &c)
{
    if (c.isNull(0) || (c.count() > 1 && c.isNull(1)))
        return c.setNull();
    // A number is taken as the day count itself; any format given is ignored.
    if (c.isNumeric(0))
        return c.setDate(sqlite3_value_double(c.value(0)));
    const Nls &nls = c.session().nls;
    const QString format = c.count() > 1 ? c.rawText(1) : nls.dateFormat;
    // An explicit format goes to parseDate; without one the lenient implicit conversion applies.
    c.setDate(c.count() > 1 ? ora::parseDate(c.rawText(0), format, nls) : ora::implicitDate(c.rawText(0), nls));
}

void fnToNumber(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    if (c.isNumeric(0))
        return c.setValue(0);
    // A NULL format is treated as if none was given; only a NULL value makes the result NULL.
    const double v = c.count() > 1 && !c.isNull(1) ? ora::parseNumber(c.rawText(0), c.rawText(1), c.session().nls)
                                                   : ora::parseNumber(c.rawText(0), c.session().nls);
    c.setNumber(v);
}

void fnImplicitDate(SqliteCall &c)
{
    // Only texts are converted. Numbers, dates and NULL pass through unchanged.
    if (c.isText(0))
        return c.setDate(ora::implicitDate(c.rawText(0), c.session().nls));
    c.setValue(0);
}

void fnImplicitNumber(SqliteCall &c)
{
    if (c.isText(0))
        return c.setNumber(ora::parseNumber(c.rawText(0), c.session().nls));
    c.setValue(0);
}

// A whole number, rounded to 15 significant digits first so that 1.005 * 100 rounds as 100.5.
double clean(double v) { return QString::number(v, 'g', 15).toDouble(); }

// Tells TRUNC(date, 'MM') from TRUNC(number, '2'): a text that starts with a digit, after optional
// blanks and a sign, is a count of digits, and any other text is a date unit.
bool isDateUnit(SqliteCall &c, int i) { return c.count() > i && c.isText(i) && !QRegularExpression(QStringLiteral("^\\s*[+-]?\\d")).match(c.rawText(i)).hasMatch(); }

void fnTrunc(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    if (isDateUnit(c, 1))
        return c.setDate(ora::truncDate(c.date(0), c.rawText(1)));
    // Rounds down rather than toward zero, so a negative day count also goes to the earlier whole
    // day: -1.25 gives -2.
    if (c.isDate(0))
        return c.setDate(std::floor(c.date(0)));
    // Returning the integer untouched keeps its full 64 bits; a double would lose digits above
    // 2^53.
    if (c.type(0) == SQLITE_INTEGER && c.count() == 1)
        return c.setValue(0);
    const double v = c.number(0);
    const double digits = c.count() > 1 ? std::trunc(c.number(1)) : 0;
    const double scale = std::pow(10.0, digits);
    // 0.29 * 100 comes out as 28.999999999999996 in binary, which would be cut to 28; clean()
    // makes it 29 first, so TRUNC(0.29, 2) stays 0.29. Negative digits cut before the decimal
    // point: TRUNC(1250, -2) gives 1200.
    c.setNumber(std::trunc(clean(v * scale)) / scale);
}

void fnRound(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    if (isDateUnit(c, 1))
        return c.setDate(ora::roundDate(c.date(0), c.rawText(1)));
    // Noon or later goes to the next day: 45000.5 becomes 45001.
    if (c.isDate(0))
        return c.setDate(std::floor(c.date(0) + 0.5));
    if (c.type(0) == SQLITE_INTEGER && c.count() == 1)
        return c.setValue(0);
    const double v = c.number(0);
    const double digits = c.count() > 1 ? std::trunc(c.number(1)) : 0;
    const double scale = std::pow(10.0, digits);
    // std::round takes halves away from zero, so ROUND(-2.5) gives -3. ROUND(1.005, 2) rounds
    // 100.5 to 101 and gives 1.01.
    c.setNumber(std::round(clean(v * scale)) / scale);
}

void fnMod(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    if (c.type(0) == SQLITE_INTEGER && c.type(1) == SQLITE_INTEGER) {
        const qint64 m = c.integer(0), n = c.integer(1);
        // A zero divisor returns the dividend, as in Oracle, and also avoids an integer division
        // by zero. The result has the sign of the dividend: MOD(-7, 3) is -1, and the branch for
        // real numbers gives the same.
        return c.setInteger(n == 0 ? m : m % n);
    }
    const double m = c.number(0), n = c.number(1);
    c.setNumber(n == 0 ? m : m - n * std::trunc(m / n));
}

void fnSign(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const double v = c.number(0);
    c.setInteger(v > 0 ? 1 : v < 0 ? -1 : 0);
}

// --- Dates -------------------------------------------------------------------

// ORA_DATE(date +/- number): the sum marked as a date, refused outside the
// days the database holds.
void fnDate(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(c.date(0));
}

void fnSysdate(SqliteCall &c) { c.setDate(ora::nowSerial(c.session().server->clockOffsetMSecs.load())); }

void fnAddMonths(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    // Only whole months are added; a fraction is cut toward zero, so 1.9 adds one month.
    c.setDate(ora::addMonths(c.date(0), static_cast<int>(std::trunc(c.number(1)))));
}

void fnLastDay(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(ora::lastDay(c.date(0)));
}

void fnMonthsBetween(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    c.setNumber(ora::monthsBetween(c.date(0), c.date(1)));
}

void fnNextDay(SqliteCall &c)
{
    if (c.anyNull())
        return c.setNull();
    const double d = c.date(0);
    const QString name = c.rawText(1).trimmed().toUpper();
    // Tries the seven days after the given one, so a date already on the named weekday gives the
    // one a week later. Adding whole days keeps the time of day.
    for (int k = 1; k <= 7; ++k) {
        const double candidate = ora::checkDateRange(d + k);
        const Nls &nls = c.session().nls;
        const QString full = ora::formatDate(candidate, QStringLiteral("FMDAY"), nls);
        const QString abbr = ora::formatDate(candidate, QStringLiteral("DY"), nls);
        Nls english = nls;
        // The copy has the session's language switched, so day names are accepted in both
        // Portuguese and English, in full or abbreviated. Despite its name, it holds Portuguese
        // when the session is in English.
        english.portuguese = !nls.portuguese;
        if (full == name || abbr == name || ora::formatDate(candidate, QStringLiteral("FMDAY"), english) == name
            || ora::formatDate(candidate, QStringLiteral("DY"), english) == name)
            return c.setDate(candidate);
    }
    raiseOracle(QStringLiteral("ORA-01846: not a valid day of the week"));
}

// ORA_EXTRACT(unit, date): EXTRACT(unit FROM date).
void fnExtract(SqliteCall &c)
{
    if (c.isNull(1))
        return c.setNull();
    const QDateTime dt = ora::fromSerial(c.date(1));
    const QString unit = c.rawText(0).toUpper();
    if (unit == QLatin1String("YEAR"))
        return c.setInteger(dt.date().year());
    if (unit == QLatin1String("MONTH"))
        return c.setInteger(dt.date().month());
    if (unit == QLatin1String("DAY"))
        return c.setInteger(dt.date().day());
    if (unit == QLatin1String("HOUR"))
        return c.setInteger(dt.time().hour());
    if (unit == QLatin1String("MINUTE"))
        return c.setInteger(dt.time().minute());
    // Seconds carry their milliseconds as a fraction, so this unit alone gives a number that need
    // not be whole.
    if (unit == QLatin1String("SECOND"))
        return c.setNumber(dt.time().second() + dt.time().msec() / 1000.0);
    raiseOracle(QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

// --- Session -----------------------------------------------------------------

void fnUser(SqliteCall &c) { c.setText(c.session().user); }

void fnSetRole(SqliteCall &c)
{
    SessionState &s = c.session();
    const QString role = c.isNull(0) ? QString() : c.rawText(0).toUpper();
    // SET ROLE NONE turns off all roles and needs no password.
    if (role == QLatin1String("NONE")) {
        s.enabledRoles.clear();
        return c.setNull();
    }
    if (role != QLatin1String("VEXOR_USER"))
        raiseOracle(QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
    QString expected;
    {
        // The lock is held only while the password is copied, so the comparison and a raised error
        // happen outside it.
        QMutexLocker lock(&s.server->mutex);
        expected = s.server->rolePassword;
    }
    const QString given = c.isNull(1) ? QString() : c.rawText(1);
    if (!expected.isEmpty() && given != expected)
        raiseOracle(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
    // Enabling a role twice must not list it twice.
    if (!s.enabledRoles.contains(role))
        s.enabledRoles << role;
    c.setNull();
}

void fnAlterSession(SqliteCall &c)
{
    SessionState &s = c.session();
    const QString name = c.rawText(0).toUpper();
    const QString value = c.isNull(1) ? QString() : c.rawText(1);
    if (name == QLatin1String("NLS_DATE_FORMAT")) {
        // Runs before the assignment, so a refused format throws and leaves the previous one in
        // force.
        ora::formatDate(0, value, s.nls); // refuses a format it does not know
        s.nls.dateFormat = value;
    } else if (name == QLatin1String("NLS_NUMERIC_CHARACTERS")) {
        // Exactly two different characters are needed, decimal first: ',.' makes the comma the
        // decimal separator and the point the group separator. Were they equal, a number text
        // could not be read unambiguously.
        if (value.size() != 2 || value[0] == value[1])
            raiseOracle(QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified"));
        s.nls.decimal = value[0];
        s.nls.group = value[1];
    } else if (name == QLatin1String("NLS_DATE_LANGUAGE") || name == QLatin1String("NLS_LANGUAGE")) {
        const QString v = value.toUpper();
        // Any language without PORTUGUESE in its name selects the American names.
        s.nls.portuguese = v.contains(QLatin1String("PORTUGUESE"));
    }
    // The other session settings (NLS_TERRITORY, NLS_SORT, NLS_COMP, ...) change nothing here.
    c.setNull();
}

// --- Sequences ---------------------------------------------------------------

void fnNextval(SqliteCall &c)
{
    SequenceStore &store = *c.session().server->sequences;
    const QString qualified = store.qualify(c.rawText(0));
    const qint64 value = store.next(qualified);
    // Recorded only after next() has succeeded, and under the same qualified key that CURRVAL
    // looks up. Only this session's map changes, so CURRVAL does not see values drawn by other
    // sessions.
    c.session().currentValues[qualified] = value;
    c.setInteger(value);
}

void fnCurrval(SqliteCall &c)
{
    const QString qualified = c.session().server->sequences->qualify(c.rawText(0));
    const auto it = c.session().currentValues.constFind(qualified);
    if (it == c.session().currentValues.constEnd())
        raiseOracle(QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                        .arg(qualified.section(QLatin1Char('.'), 1)));
    // Reads the remembered value and does not advance the sequence. The error message above names
    // the sequence without the part before the first point.
    c.setInteger(*it);
}

// ORA_CREATE_SEQUENCE(owner, name, start, increment, min, max, cycle)
void fnCreateSequence(SqliteCall &c)
{
    // Keeps a NULL minimum or maximum as "not given", so that create() can tell it from a real
    // limit of 0.
    const auto optional = [&](int i) { return c.isNull(i) ? std::optional<qint64>() : std::optional<qint64>(c.integer(i)); };
    c.session().server->sequences->create(c.rawText(0), c.rawText(1), c.integer(2), c.integer(3), optional(4), optional(5),
                                          c.rawText(6) == QLatin1String("Y"));
    c.setNull();
}

void fnDropSequence(SqliteCall &c)
{
    c.session().server->sequences->drop(c.rawText(0), c.rawText(1));
    c.setNull();
}

// --- WM_CONCAT -----------------------------------------------------------------

struct ConcatAggregate {
    // A raw pointer, because SQLite supplies this struct as zeroed memory and runs no constructor
    // or destructor on it. Null means no list yet; wmConcatStep creates the list and wmConcatFinal
    // deletes it.
    QStringList *parts;
};

// Called once per row. SQLite returns the same aggregate memory for each row of a group, so the
// list grows across calls. NULL values are skipped and leave no empty place between commas.
void wmConcatStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    SqliteCall c(ctx, argc, argv);
    auto *agg = static_cast<ConcatAggregate *>(sqlite3_aggregate_context(ctx, sizeof(ConcatAggregate)));
    if (!agg)
        return sqlite3_result_error_nomem(ctx);
    if (!agg->parts)
        agg->parts = new QStringList;
    if (c.isNull(0))
        return;
    // This callback is registered directly and not through sqlTrampoline, so it must catch
    // OracleError itself: an exception must not pass through SQLite's C code.
    try {
        agg->parts->append(c.text(0));
    } catch (const OracleError &e) {
        sqlite3_result_error(ctx, e.message.toUtf8().constData(), -1);
    }
}

void wmConcatFinal(sqlite3_context *ctx)
{
    // Size 0 asks for the existing memory without allocating any, so a group without rows gives a
    // null pointer here and a NULL result.
    auto *agg = static_cast<ConcatAggregate *>(sqlite3_aggregate_context(ctx, 0));
    if (!agg || !agg->parts) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = agg->parts->join(QLatin1Char(','));
    delete agg->parts;
    // Cleared after the delete so that the aggregate memory holds no dangling pointer.
    agg->parts = nullptr;
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// --- Registration ----------------------------------------------------------------

struct FunctionDef {
    const char *name;
    int args;
    // Whether SQLite may assume the same result for the same arguments and so evaluate a call once
    // instead of for each row.
    bool deterministic;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

// Each function becomes its own instance of sqlTrampoline, which gives SQLite a plain function
// pointer in the callback form it expects.
#define VX_FN(name, args, det, f) {name, args, det, &sqlTrampoline<f>}

// SQLite picks a function by name and argument count, so optional arguments need one row per
// count; -1 accepts any number. The LIKE rows replace the function behind SQLite's own LIKE
// operator. The rows with false are the clock, user, role, session and sequence calls, which must
// run every time they are reached.
const FunctionDef kFunctions[] = {
    VX_FN("NVL", 2, true, fnNvl),
    VX_FN("NVL2", 3, true, fnNvl2),
    VX_FN("DECODE", -1, true, fnDecode),
    VX_FN("GREATEST", -1, true, fnGreatest),
    VX_FN("LEAST", -1, true, fnLeast),
    VX_FN("UPPER", 1, true, fnUpper),
    VX_FN("LOWER", 1, true, fnLower),
    VX_FN("INITCAP", 1, true, fnInitcap),
    VX_FN("LENGTH", 1, true, fnLength),
    VX_FN("SUBSTR", 2, true, fnSubstr),
    VX_FN("SUBSTR", 3, true, fnSubstr),
    VX_FN("INSTR", 2, true, fnInstr),
    VX_FN("INSTR", 3, true, fnInstr),
    VX_FN("INSTR", 4, true, fnInstr),
    VX_FN("LPAD", 2, true, fnLpad),
    VX_FN("LPAD", 3, true, fnLpad),
    VX_FN("RPAD", 2, true, fnRpad),
    VX_FN("RPAD", 3, true, fnRpad),
    VX_FN("TRIM", 1, true, fnTrim),
    VX_FN("TRIM", 2, true, fnTrim),
    VX_FN("LTRIM", 1, true, fnLtrim),
    VX_FN("LTRIM", 2, true, fnLtrim),
    VX_FN("RTRIM", 1, true, fnRtrim),
    VX_FN("RTRIM", 2, true, fnRtrim),
    VX_FN("ORA_TRIM", 3, true, fnOraTrim),
    VX_FN("REPLACE", 2, true, fnReplace),
    VX_FN("REPLACE", 3, true, fnReplace),
    VX_FN("TRANSLATE", 3, true, fnTranslate),
    VX_FN("CONCAT", 2, true, fnConcat),
    VX_FN("ORA_CONCAT", -1, true, fnConcat),
    VX_FN("CHR", 1, true, fnChr),
    VX_FN("ASCII", 1, true, fnAscii),
    VX_FN("LIKE", 2, true, fnLike),
    VX_FN("LIKE", 3, true, fnLike),
    VX_FN("TO_CHAR", 1, true, fnToChar),
    VX_FN("TO_CHAR", 2, true, fnToChar),
    VX_FN("TO_CHAR", 3, true, fnToChar),
    VX_FN("TO_DATE", 1, true, fnToDate),
    VX_FN("TO_DATE", 2, true, fnToDate),
    VX_FN("TO_DATE", 3, true, fnToDate),
    VX_FN("TO_NUMBER", 1, true, fnToNumber),
    VX_FN("TO_NUMBER", 2, true, fnToNumber),
    VX_FN("TO_NUMBER", 3, true, fnToNumber),
    VX_FN("ORA_IMPLICIT_DATE", 1, true, fnImplicitDate),
    VX_FN("ORA_IMPLICIT_NUMBER", 1, true, fnImplicitNumber),
    VX_FN("TRUNC", 1, true, fnTrunc),
    VX_FN("TRUNC", 2, true, fnTrunc),
    VX_FN("ROUND", 1, true, fnRound),
    VX_FN("ROUND", 2, true, fnRound),
    VX_FN("MOD", 2, true, fnMod),
    VX_FN("SIGN", 1, true, fnSign),
    VX_FN("ORA_SYSDATE", 0, false, fnSysdate),
    VX_FN("ORA_DATE", 1, true, fnDate),
    VX_FN("ADD_MONTHS", 2, true, fnAddMonths),
    VX_FN("LAST_DAY", 1, true, fnLastDay),
    VX_FN("MONTHS_BETWEEN", 2, true, fnMonthsBetween),
    VX_FN("NEXT_DAY", 2, true, fnNextDay),
    VX_FN("ORA_EXTRACT", 2, true, fnExtract),
    VX_FN("ORA_USER", 0, false, fnUser),
    VX_FN("ORA_SET_ROLE", 2, false, fnSetRole),
    VX_FN("ORA_ALTER_SESSION", 2, false, fnAlterSession),
    VX_FN("ORA_NEXTVAL", 1, false, fnNextval),
    VX_FN("ORA_CURRVAL", 1, false, fnCurrval),
    VX_FN("ORA_CREATE_SEQUENCE", 7, false, fnCreateSequence),
    VX_FN("ORA_DROP_SEQUENCE", 2, false, fnDropSequence),
};

#undef VX_FN

} // namespace

// The state pointer is handed over with each function, so the session state must outlive every use
// of these functions on the connection.
void registerOracleFunctions(sqlite3 *db, SessionState *state)
{
    for (const FunctionDef &f : kFunctions) {
        // SQLITE_SUBTYPE declares that the functions may read the subtype attached to an argument.
        int flags = SQLITE_UTF8 | SQLITE_SUBTYPE;
        // SQLITE_INNOCUOUS lets a function be used from views and triggers even when the schema is
        // not trusted; functions that change session or sequence state do not get it.
        if (f.deterministic)
            flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        createFunction(db, f.name, f.args, flags, state, f.fn);
    }
    createFunction(db, "WM_CONCAT", 1, SQLITE_UTF8 | SQLITE_SUBTYPE, state, nullptr, wmConcatStep, wmConcatFinal);
}

} // namespace vexor::hostdb
