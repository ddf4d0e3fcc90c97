/*
 * Turns numbers, dates and times into text and back under one set of format settings. Floats are
 * first expanded into a string of decimal digits (Decimal), so rounding and placeholder layout
 * work on digits and not on binary fractions. Dates are day counts from 30 December 1899 with the
 * time of day as a fraction, and the formatting and reading code meets in that form. Overloads
 * without a settings argument use the shared FormatSettings(), which is filled from the system
 * locale on first use. The Try functions report failure and leave their output untouched, while
 * the StrTo functions built on them throw ConvertError or return a default.
 */
#include "platform/ui/SysUtils.h"

#include "platform/db/TextFormats.h"

#include <QLocale>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vexor::ui {

// =====================================================================================
// settings

namespace {

// A Qt date/time format in the original's letters.
QString fromQtFormat(const QString &qt)
{
    // Walks the format in runs of one repeated character and translates each run, so "HH:mm:ss t"
    // becomes "hh:nn:ss".
    QString out;
    const qsizetype n = qt.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qt[i];
        // A Qt literal such as 'de' comes out in double quotes. An unclosed quote takes the rest
        // of the text, and i then ends past n, which stops the loop.
        if (c == QLatin1Char('\'')) { // quoted text, '' is a quote
            qsizetype j = i + 1;
            QString lit;
            while (j < n) {
                if (qt[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && qt[j + 1] == QLatin1Char('\'')) {
                        lit += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                lit += qt[j++];
            }
            out += QLatin1Char('"') + lit + QLatin1Char('"');
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && qt[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case 'd': case 'y': case 's': case 'z':
            out += QString(run, c);
            break;
        case 'M':
            out += QString(run, QLatin1Char('m'));
            break;
        case 'm':
            // Minutes become 'n' because appendFormatted reads 'm' as the month unless an hour
            // specifier came before it.
            out += QString(run, QLatin1Char('n'));
            break;
        case 'H': case 'h':
            out += QString(run, QLatin1Char('h'));
            break;
        case 'A':
            out += QStringLiteral("AMPM");
            // "AP" is one marker made of two different letters, so the run count misses the P;
            // without the extra step it would be written out as a quoted literal.
            if (i + 1 < n && qt[i + 1] == QLatin1Char('P'))
                ++run;
            break;
        case 'a':
            out += QStringLiteral("ampm");
            if (i + 1 < n && qt[i + 1] == QLatin1Char('p'))
                ++run;
            break;
        case 't': // time zone: the original has none
            // The blank that set the zone apart goes with it, otherwise the formatted time would
            // carry a stray space.
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            break;
        default:
            // Letters without a counterpart are quoted so that appendFormatted copies them instead
            // of taking them for specifiers.
            if (c.isLetter())
                out += QLatin1Char('"') + QString(run, c) + QLatin1Char('"');
            else
                out += QString(run, c);
        }
        i += run;
    }
    return out.trimmed();
}

QChar timeSeparatorOf(const QString &qtTimeFormat)
{
    // Takes the first non-letter that directly follows an hour letter: in "HH:mm" the first H is
    // followed by a letter and is passed over, the second yields ':'. With no such place the
    // result is ':'.
    for (qsizetype i = 0; i + 1 < qtTimeFormat.size(); ++i) {
        const QChar c = qtTimeFormat[i];
        if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && !qtTimeFormat[i + 1].isLetter())
            return qtTimeFormat[i + 1];
    }
    return QLatin1Char(':');
}

} // namespace

TFormatSettings TFormatSettings::fromLocale(const QLocale &locale)
{
    TFormatSettings fs;
    const QString dp = locale.decimalPoint();
    // When the locale has no such character, the default member value stays in force; front() on
    // an empty string would be invalid.
    if (!dp.isEmpty())
        fs.DecimalSeparator = dp.front();
    const QString gs = locale.groupSeparator();
    if (!gs.isEmpty())
        fs.ThousandSeparator = gs.front();
    fs.TimeSeparator = timeSeparatorOf(locale.timeFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = fromQtFormat(locale.timeFormat(QLocale::LongFormat));
    fs.ShortTimeFormat = fromQtFormat(locale.timeFormat(QLocale::ShortFormat));
    fs.LongDateFormat = fromQtFormat(locale.dateFormat(QLocale::LongFormat));
    fs.TimeAMString = locale.amText();
    fs.TimePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        fs.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
        fs.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
    }
    // Slot 0 has to be Sunday because appendFormatted indexes these arrays with a weekday where 0
    // is Sunday. Qt numbers Monday 1 to Sunday 7, so just slot 0 needs translating.
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // the original counts from Sunday
        fs.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // The module's dates are "dd/mm/yyyy" whatever the locale says.
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    // Goes together with the fixed short date: a '/' in a format prints this character, and
    // scanDate expects it between the numbers.
    fs.DateSeparator = QLatin1Char('/');
    return fs;
}

TFormatSettings &FormatSettings()
{
    // Built once, on the first call; a later change of the system locale is not picked up. The
    // reference is writable, so a caller that changes a field changes the result of every overload
    // that takes no settings.
    static TFormatSettings fs = TFormatSettings::fromLocale(QLocale::system());
    return fs;
}

// =====================================================================================
// texts

QString Trim(const QString &s)
{
    // Cuts all characters up to U+0020, tabs and control characters included, but leaves wider
    // Unicode blanks such as the no-break space. For an all-blank text b reaches e, the second
    // loop does not run and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b].unicode() <= 0x20)
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= 0x20)
        --e;
    return s.left(e);
}

QString UpperCase(const QString &s)
{
    // Changes ASCII letters alone, by the fixed distance of 32 between the cases; accented letters
    // stay as they are, so "ação" becomes "AçãO".
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString LowerCase(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// =====================================================================================
// whole numbers

bool TryStrToInt(const QString &s, int &value)
{
    // Blanks are skipped in front but not behind: a trailing blank reaches the digit loop and
    // makes the text invalid.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    // The sign comes before the base prefix, so "-$10" is -16. The prefixes "$", "0x" and "x" all
    // select base 16.
    int base = 10;
    if (i < n && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    } else if (i < n && (s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    // Refuses a text with no digits after its sign and prefix, such as "", "+" or "0x".
    if (i >= n)
        return false;
    long long v = 0;
    for (; i < n; ++i) {
        const ushort c = s[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        // Checked after each digit, so v cannot overflow however long the text is. The limit is
        // one above INT_MAX to let 2147483648 through for the negative case; without a minus sign
        // the range check below refuses it.
        if (v > (long long)INT_MAX + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = int(v);
    return true;
}

int StrToInt(const QString &s)
{
    int v = 0;
    if (!TryStrToInt(s, v))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

int StrToIntDef(const QString &s, int def)
{
    int v = 0;
    // Any refused text gives def, whether it is empty, malformed or out of range.
    return TryStrToInt(s, v) ? v : def;
}

QString IntToStr(long long value)
{
    return QString::number(value);
}

// =====================================================================================
// floats

namespace {

// value = 0.digits × 10^exponent; no leading zero in digits; no digits = zero.
struct Decimal {
    // 123.45 is held as digits "12345" with exponent 3, and 0.05 as "5" with exponent -1. The
    // negative flag can outlive the digits when rounding leaves nothing, so writers of a sign test
    // isZero() first.
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool nan = false;
    bool inf = false;
};

void stripTrailingZeros(Decimal &d)
{
    // Trailing zeros carry no value here, and removing them makes an empty digit string the single
    // form of a finite zero. The exponent is reset with it so that a zero has no magnitude left
    // over.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

// The first `precision` significant digits (at most 20) of `v`.
Decimal toDecimal(long double v, int precision)
{
    Decimal d;
    if (std::isnan(v)) {
        d.nan = true;
        return d;
    }
    d.negative = std::signbit(v);
    if (std::isinf(v)) {
        d.inf = true;
        return d;
    }
    if (v == 0) {
        // Negative zero loses its sign here, so it is later written like plain zero.
        d.negative = false;
        return d;
    }
    if (precision < 1)
        precision = 1;
    if (precision > 20)
        precision = 20;
    char buf[96];
    // Scientific notation puts one digit before the point, hence precision - 1 decimals. The loop
    // below picks digits alone and so does not care which decimal point character was printed.
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, std::fabs(v));
    const std::string s(buf);
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.digits += s[i];
    // The printed form is d.ddd and Decimal is 0.dddd, which moves the point by one: 123.45 prints
    // with e+02 and gets exponent 3.
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps `keep` digits, rounding half away from zero.
void roundAt(Decimal &d, int keep)
{
    // The value lies below a tenth of the last kept place, so nothing can round up. With one
    // decimal, 0.004 has digits "4" and exponent -2, giving keep = -1 and a zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    if (int(d.digits.size()) <= keep)
        return;
    // The first dropped digit alone decides. With keep = 0 it may still create a digit: 0.06 to
    // one decimal drops the '6', finds nothing left to increase and becomes 0.1.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        // Nines turn to zeros and carry to the left. When the carry runs off the front, a '1' is
        // put there and the exponent grows: 9.99 to one decimal goes from "99" to "100" with
        // exponent 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    stripTrailingZeros(d);
}

// The digit string starts exponent places before the point, so exponent + decimals is the number
// of digits to keep: 123.45 to one decimal keeps 4 and gives 123.5.
void roundToDecimals(Decimal &d, int decimals) { roundAt(d, d.exponent + decimals); }

bool isZero(const Decimal &d) { return d.digits.empty() && !d.nan && !d.inf; }

// Integer digits of d ("" for a value below one).
std::string integerDigits(const Decimal &d)
{
    if (d.exponent <= 0)
        return {};
    // Digits stripped as trailing zeros are put back up to the point: "12" with exponent 5 gives
    // "12000".
    std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), std::size_t(d.exponent)));
    s.append(std::size_t(d.exponent) - s.size(), '0');
    return s;
}

// The first `count` fraction digits of d, zero padded.
std::string fractionDigits(const Decimal &d, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k) {
        // A negative position is a zero between the point and the first stored digit, one past the
        // end a stripped zero: 0.05 has exponent -1, so two places give '0' and then '5'.
        const int pos = d.exponent + k; // index into digits
        s += (pos >= 0 && pos < int(d.digits.size())) ? d.digits[std::size_t(pos)] : '0';
    }
    return s;
}

QString group(const std::string &intDigits, QChar sep)
{
    QString out;
    const int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
        out += QLatin1Char(intDigits[std::size_t(i)]);
        // A separator follows a digit when the number of digits still to come is a multiple of
        // three other than zero; 1234567 gets one after the 1 and one after the 4.
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += sep;
    }
    return out;
}

QString special(const Decimal &d)
{
    if (d.nan)
        return QStringLiteral("NAN");
    return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString exponentText(int exponent, bool forceSign, int minDigits)
{
    // The sign is kept out of the padding, so an exponent of -5 with three digits gives "-005" and
    // not "0-5".
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < minDigits)
        digits.prepend(QLatin1Char('0'));
    QString sign = exponent < 0 ? QStringLiteral("-") : (forceSign ? QStringLiteral("+") : QString());
    return sign + digits;
}

QString generalText(long double value, int precision, int digits, const TFormatSettings &fs)
{
    Decimal d = toDecimal(value, std::min(precision, 18));
    if (d.nan || d.inf)
        return special(d);
    roundAt(d, std::min(precision, 18));
    if (isZero(d))
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Plain notation is used while the integer digits fit in the precision and the value is not
    // too small. At precision 15, 1E14 has exponent 15 and is written out, while 1E15 has 16 and
    // becomes "1E15"; 0.00001 is still plain, 0.000001 becomes "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += QString::fromLatin1(d.digits.substr(1).c_str());
        }
        out += QLatin1Char('E') + exponentText(d.exponent - 1, false, digits);
        return out;
    }
    const std::string intPart = integerDigits(d);
    out += intPart.empty() ? QStringLiteral("0") : QString::fromLatin1(intPart.c_str());
    // Counts the stored digits right of the point, plus the zeros after it for small values: 0.05
    // gives 1 - (-1) = 2. For a whole number it is zero or negative and no separator is written.
    const int fracCount = int(d.digits.size()) - d.exponent;
    if (fracCount > 0) {
        out += fs.DecimalSeparator;
        out += QString::fromLatin1(fractionDigits(d, fracCount).c_str());
    }
    return out;
}

QString exponentFormatText(long double value, int precision, int digits, const TFormatSettings &fs)
{
    precision = std::clamp(precision, 1, 18);
    Decimal d = toDecimal(value, precision);
    if (d.nan || d.inf)
        return special(d);
    roundAt(d, precision);
    QString out = d.negative && !isZero(d) ? QStringLiteral("-") : QString();
    std::string mant = d.digits;
    // Restores the stripped zeros so that the mantissa has exactly precision digits: 1234 with
    // precision 6 and three exponent digits gives "1.23400E+003". For zero this also supplies the
    // digit that mant[0] reads.
    mant.append(std::size_t(precision) - std::min<std::size_t>(mant.size(), std::size_t(precision)), '0');
    out += QLatin1Char(mant[0]);
    if (precision > 1) {
        out += fs.DecimalSeparator;
        out += QString::fromLatin1(mant.substr(1, std::size_t(precision - 1)).c_str());
    }
    out += QLatin1Char('E') + exponentText(isZero(d) ? 0 : d.exponent - 1, true, std::clamp(digits, 0, 4));
    return out;
}

QString fixedText(long double value, int precision, int digits, bool thousands, const TFormatSettings &fs)
{
    precision = std::clamp(precision, 1, 20);
    digits = std::clamp(digits, 0, 18);
    // Rounding to the precision happens before rounding to the decimals, and that decides
    // near-ties: the double nearest 1.005 is slightly smaller, but at precision 15 it reads 1.005
    // and then rounds to 1.01 with two decimals.
    Decimal d = toDecimal(value, std::min(precision, 20));
    if (d.nan || d.inf)
        return special(d);
    // More integer digits than the precision covers would have to be invented as zeros, so general
    // notation takes over: 123456 at precision 4 gives "1.235E5".
    if (d.exponent > precision)
        return generalText(value, precision, 0, fs);
    roundToDecimals(d, digits);
    // The sign is chosen after rounding, so -0.004 with two decimals reads "0.00" and not "-0.00".
    QString out = d.negative && !isZero(d) ? QStringLiteral("-") : QString();
    std::string intPart = integerDigits(d);
    if (intPart.empty())
        intPart.push_back('0');
    out += thousands ? group(intPart, fs.ThousandSeparator) : QString::fromLatin1(intPart.c_str());
    if (digits > 0) {
        out += fs.DecimalSeparator;
        out += QString::fromLatin1(fractionDigits(d, digits).c_str());
    }
    return out;
}

// ---- FormatFloat -------------------------------------------------------------------------

struct Token {
    enum Kind { Digit, Point, Exponent, Literal } kind;
    QChar ch;       // '0' or '#' for digits
    QString text;   // literal text
    bool expSign = false; // E+ : always a sign
    int expDigits = 0;
};

struct Section {
    // The tokens keep the order of the format, so literals can stand between digits. The counters
    // below are totals that formatSection needs before it can place the first digit.
    QList<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intPlaces = 0;      // digit placeholders before the point
    int minInt = 0;         // from the first '0' before the point
    int fracPlaces = 0;     // digit placeholders after the point
    int minFrac = 0;        // up to the last '0' after the point
    // Starts as true so that a section the format does not have looks the same as one left blank.
    bool empty = true;
};

QList<QString> splitSections(const QString &format)
{
    // A ';' inside quotes does not split. The quotes stay in the pieces because parseSection still
    // has to tell literals from placeholders. At least one piece is returned, even for an empty
    // format.
    QList<QString> out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parseSection(const QString &fmt)
{
    // Records tokens and counts placeholders in one pass: "#,##0.00" gives intPlaces 4, minInt 1,
    // fracPlaces 2, minFrac 2 and thousands set.
    Section s;
    s.empty = fmt.isEmpty();
    bool afterPoint = false;
    int firstZeroInt = -1;
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = fmt.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the section literal; the loop's own increment
            // then steps past the closing quote or the end.
            const qsizetype stop = end < 0 ? n : end;
            s.tokens.append({Token::Literal, {}, fmt.mid(i + 1, stop - i - 1)});
            i = stop;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.tokens.append({Token::Digit, c, {}});
            if (afterPoint) {
                ++s.fracPlaces;
                if (c == QLatin1Char('0'))
                    s.minFrac = s.fracPlaces;
            } else {
                if (c == QLatin1Char('0') && firstZeroInt < 0)
                    firstZeroInt = s.intPlaces;
                ++s.intPlaces;
            }
            continue;
        }
        // A second point, or one after the exponent, falls through to the end of the loop and is
        // printed as a literal.
        if (c == QLatin1Char('.') && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.tokens.append({Token::Point, c, {}});
            continue;
        }
        if (c == QLatin1Char(',') && !afterPoint) {
            s.thousands = true;
            continue;
        }
        // The letter counts as an exponent only with a sign after it; otherwise it is a literal.
        // "E+00" sets expSign and two digits, "E-0" writes a sign for negative exponents alone.
        if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n &&
            (fmt[i + 1] == QLatin1Char('+') || fmt[i + 1] == QLatin1Char('-')) && !s.scientific) {
            Token t{Token::Exponent, c, {}};
            t.expSign = fmt[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < n && fmt[i] == QLatin1Char('0') && t.expDigits < 4) {
                ++t.expDigits;
                ++i;
            }
            while (i < n && fmt[i] == QLatin1Char('0')) // more than four zeros: ignored
                ++i;
            // The loops stop on the first character after the zeros, and the for statement adds
            // one again; without the step back that character would be lost.
            --i;
            s.scientific = true;
            s.tokens.append(t);
            continue;
        }
        s.tokens.append({Token::Literal, {}, QString(c)});
    }
    // Places from the first '0' to the point must be filled, even where '#' follows: "0##" gives
    // 3, "##0" gives 1.
    s.minInt = firstZeroInt < 0 ? 0 : s.intPlaces - firstZeroInt;
    return s;
}

QString formatSection(const Section &s, long double absValue, bool minus, const TFormatSettings &fs)
{
    Decimal d = toDecimal(absValue, 18);
    int exponent = 0;
    if (s.scientific) {
        const int intDigits = std::max(s.intPlaces, 1);
        if (!isZero(d)) {
            // Keep the significant digits the placeholders show.
            roundAt(d, intDigits + s.fracPlaces);
            // Taken after rounding, which may have raised d.exponent. In "0.00E+00", 12345 is cut
            // to "123" and shows exponent 5 - 1 = 4, thus "1.23E+04"; 9999 rounds up to "1" with
            // exponent 5 and gives "1.00E+04".
            exponent = d.exponent - intDigits;
            d.exponent = intDigits;
        }
    } else {
        roundToDecimals(d, s.fracPlaces);
    }
    // integer digits, padded to the '0' placeholders
    std::string intStr = integerDigits(d);
    while (int(intStr.size()) < s.minInt)
        intStr.insert(intStr.begin(), '0');
    // fraction, cut back to the last '0' placeholder
    std::string fracStr = fractionDigits(d, s.fracPlaces);
    while (int(fracStr.size()) > s.minFrac && !fracStr.empty() && fracStr.back() == '0')
        fracStr.pop_back();

    // The minus goes ahead of all tokens, literals included, so "$0" shows -5 as "-$5".
    QString out = minus ? QStringLiteral("-") : QString();
    const int intLen = int(intStr.size());
    int intSeen = 0;   // integer placeholders passed
    int fracSeen = 0;  // fraction placeholders passed
    bool afterPoint = false;
    // Writes one integer digit and, by its distance from the point, the separator after it, so
    // grouping does not depend on where the comma stood in the format.
    auto putIntDigit = [&](int idx) {
        out += QLatin1Char(intStr[std::size_t(idx)]);
        const int left = intLen - 1 - idx;
        if (s.thousands && left > 0 && left % 3 == 0)
            out += fs.ThousandSeparator;
    };
    for (const Token &t : s.tokens) {
        switch (t.kind) {
        case Token::Digit:
            if (!afterPoint) {
                // placeholder k stands for digit (intLen - intPlaces + k); the first one
                // also writes the digits that have no placeholder of their own
                const int idx = intLen - s.intPlaces + intSeen;
                // With 1234567 in "#,##0", seven digits meet four placeholders: the first has idx
                // 3, writes digits 0 to 2 and then its own. With 7 the first three have a negative
                // idx and write nothing.
                if (intSeen == 0)
                    for (int j = 0; j < idx; ++j)
                        putIntDigit(j);
                if (idx >= 0)
                    putIntDigit(idx);
                ++intSeen;
            } else {
                if (fracSeen < int(fracStr.size()))
                    out += QLatin1Char(fracStr[std::size_t(fracSeen)]);
                ++fracSeen;
            }
            break;
        case Token::Point:
            // A format such as ".00" has no integer placeholder to write the whole part, so it is
            // written at the point: 12.5 gives "12.50".
            if (s.intPlaces == 0 && intLen > 0)
                for (int j = 0; j < intLen; ++j)
                    putIntDigit(j);
            afterPoint = true;
            // Optional places that came out empty take the separator with them: 3 in "0.##" reads
            // "3" and not "3.".
            if (!fracStr.empty())
                out += fs.DecimalSeparator;
            break;
        case Token::Exponent:
            out += t.ch + exponentText(exponent, t.expSign, t.expDigits);
            break;
        case Token::Literal:
            out += t.text;
            break;
        }
    }
    return out;
}

} // namespace

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
    switch (format) {
    case ffGeneral:
        return generalText(value, std::clamp(precision, 1, 18), std::clamp(digits, 0, 4), fs);
    case ffExponent:
        return exponentFormatText(value, precision, digits, fs);
    case ffFixed:
        return fixedText(value, precision, digits, false, fs);
    case ffNumber:
        return fixedText(value, precision, digits, true, fs);
    }
    return {};
}

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(long double value, const TFormatSettings &fs)
{
    // Fifteen significant digits hide the noise of binary fractions: the double sum of 0.1 and 0.2
    // reads 0.3.
    return generalText(value, 15, 0, fs);
}

QString FloatToStr(long double value)
{
    return FloatToStr(value, FormatSettings());
}

QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs)
{
    // Handled before the format is looked at, since NaN and infinity have no digits to put into
    // placeholders.
    if (std::isnan(value) || std::isinf(value))
        return special(toDecimal(value, 1));
    const QList<QString> texts = splitSections(format);
    if (format.isEmpty())
        return FloatToStr(value, fs);
    const Section positive = parseSection(texts[0]);
    // Beyond 18 integer digits the placeholders cannot hold the number.
    if (!positive.scientific && std::fabs(value) >= 1e18L)
        return generalText(value, 15, 0, fs);
    const bool negative = value < 0;
    const long double absValue = std::fabs(value);
    // The second section serves negative values and the third zero. When the second is missing or
    // blank, the first is used with a minus in front.
    const Section negSection = texts.size() > 1 ? parseSection(texts[1]) : Section{};
    const Section zeroSection = texts.size() > 2 ? parseSection(texts[2]) : Section{};

    const Section *chosen = &positive;
    bool minus = negative;
    if (negative && !negSection.empty) {
        chosen = &negSection;
        minus = false; // the negative section writes its own sign
    }
    // A value that rounds to zero under the chosen section is zero: its own
    // section when there is one, and never "-0".
    Decimal probe = toDecimal(absValue, 18);
    // Rounds as formatSection will, so the choice of section agrees with the digits shown. In
    // "0.00;(0.00)", -0.004 rounds to zero and goes back to the first section, giving "0.00"
    // without brackets.
    if (chosen->scientific)
        roundAt(probe, std::max(chosen->intPlaces, 1) + chosen->fracPlaces);
    else
        roundToDecimals(probe, chosen->fracPlaces);
    if (isZero(probe)) {
        minus = false;
        if (!zeroSection.empty)
            return formatSection(zeroSection, 0, false, fs);
        if (chosen == &negSection)
            chosen = &positive;
    }
    return formatSection(*chosen, absValue, minus, fs);
}

QString FormatFloat(const QString &format, long double value)
{
    return FormatFloat(format, value, FormatSettings());
}

bool TryStrToFloat(const QString &s, long double &value, const TFormatSettings &fs)
{
    qsizetype i = 0, n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    while (n > i && s[n - 1] == QLatin1Char(' '))
        --n;
    // Collects the number again with '.' for the configured separator. Group separators are not
    // accepted: with ',' as decimal separator, "1.234,5" stops at the '.' and is refused.
    std::string c;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        c += char(s[i++].unicode());
    int digits = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
        c += char(s[i++].unicode());
        ++digits;
    }
    if (i < n && s[i] == fs.DecimalSeparator) {
        c += '.';
        ++i;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            c += char(s[i++].unicode());
            ++digits;
        }
    }
    // One digit on either side of the separator is enough: with ',' both ",5" and "5," pass, a
    // lone "," does not.
    if (digits == 0)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            c += char(s[i++].unicode());
        int expDigits = 0;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            c += char(s[i++].unicode());
            ++expDigits;
        }
        // An exponent letter needs at least one digit after it, so "1E" and "1E+" are refused as a
        // whole instead of being read as 1.
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    errno = 0;
    const long double v = std::strtold(c.c_str(), nullptr);
    if (std::isinf(v))
        return false; // beyond the floating-point range
    value = v;
    return true;
}

bool TryStrToFloat(const QString &s, long double &value)
{
    return TryStrToFloat(s, value, FormatSettings());
}

long double StrToFloat(const QString &s, const TFormatSettings &fs)
{
    long double v = 0;
    if (!TryStrToFloat(s, v, fs))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

long double StrToFloat(const QString &s)
{
    return StrToFloat(s, FormatSettings());
}

long double StrToFloatDef(const QString &s, long double def)
{
    long double v = 0;
    return TryStrToFloat(s, v) ? v : def;
}

// =====================================================================================
// dates

namespace {

constexpr long long kMsPerDay = 86400000LL;

// Day 0 of the serial dates; 1 January 1900 is therefore day 2.
QDate epoch() { return QDate(1899, 12, 30); }

} // namespace

TDateTime DateTimeToSerial(const QDateTime &dt)
{
    // The 0 returned here is also the serial of the epoch's midnight, so a caller that must tell
    // an invalid date apart has to check it beforehand.
    if (!dt.isValid())
        return 0;
    const long long days = epoch().daysTo(dt.date());
    // The fraction is added away from zero on both sides: 06:00 on 29 December 1899 is day -1 and
    // becomes -1.25.
    const double frac = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the epoch the day counts down while the time still counts up.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute, int &second,
                    int &msec)
{
    // Rounding to whole milliseconds comes before the split, so a fraction just short of a full
    // second is not cut down to the one before, and a value a hair under midnight moves on to the
    // next day.
    const long long ms = (long long)std::nearbyint((long double)value * (long double)kMsPerDay);
    // Division truncates toward zero, which matches the way negative serials are built: -1.25
    // gives day -1, and the absolute remainder gives 06:00.
    const long long days = ms / kMsPerDay;
    long long time = (ms < 0 ? -ms : ms) % kMsPerDay;
    const QDate date = epoch().addDays(days);
    year = date.year();
    month = date.month();
    day = date.day();
    hour = int(time / 3600000);
    time %= 3600000;
    minute = int(time / 60000);
    time %= 60000;
    second = int(time / 1000);
    msec = int(time % 1000);
}

QDateTime SerialToDateTime(TDateTime serial)
{
    int y, m, d, h, n, s, z;
    DecodeDateTime(serial, y, m, d, h, n, s, z);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, z));
}

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate refuses days such as 30 February but accepts years outside 1 to 9999, hence the
    // separate test.
    if (!date.isValid() || year < 1 || year > 9999)
        throw ConvertError(QStringLiteral("Invalid argument to date encode"));
    return double(epoch().daysTo(date));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    // 24:00 is refused, so the result stays at or above 0 and below 1; 18:00 gives 0.75.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw ConvertError(QStringLiteral("Invalid argument to time encode"));
    return double(((hour * 60LL + minute) * 60LL + second) * 1000LL + msec) / double(kMsPerDay);
}

namespace {
// Milliseconds added to the system time by Now() and Date(). It is atomic, so one thread may set
// it while others read the clock.
std::atomic<qint64> g_clockOffset{0};
QDateTime clockNow() { return QDateTime::currentDateTime().addMSecs(g_clockOffset.load()); }
} // namespace

TDateTime Now()
{
    return DateTimeToSerial(clockNow());
}

TDateTime Date()
{
    // Cut to midnight after the offset is applied, so an offset that crosses midnight changes the
    // date and the serial has no time part.
    return DateTimeToSerial(QDateTime(clockNow().date(), QTime(0, 0)));
}

void SetClockOffset(qint64 msecs) { g_clockOffset = msecs; }

qint64 ClockOffset() { return g_clockOffset.load(); }

qint64 ClockOffsetForDay(const QDate &day)
{
    // Counts whole days from the real current date, not the shifted one, so the time of day is
    // kept: tomorrow gives 86400000. Nothing is changed until the result goes to SetClockOffset().
    return QDate::currentDate().daysTo(day) * qint64(kMsPerDay);
}

namespace {

QString pad(int v, int width)
{
    // The width is a minimum: a longer number is written in full.
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// True when an am/pm specifier follows position i (the hour then counts to 12).
bool ampmFollows(const QString &f, qsizetype i)
{
    // Looks through the rest of the format, skipping quoted text so that a marker inside a literal
    // does not switch the hour to the 12-hour clock.
    QChar quote;
    for (qsizetype k = i; k < f.size(); ++k) {
        const QChar c = f[k];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            const QString rest = f.mid(k, 5).toUpper();
            if (rest.startsWith(QLatin1String("AM/PM")) || rest.startsWith(QLatin1String("A/P")) ||
                rest.startsWith(QLatin1String("AMPM")))
                return true;
        }
    }
    return false;
}

void appendFormatted(QString &out, const QString &f, TDateTime value, const TFormatSettings &fs, int level)
{
    // "ddddd", "t" and "c" expand into formats taken from the settings. If such a format names
    // itself, the nesting would not end; past the second level nothing more is written.
    if (level > 2)
        return;
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    // Qt's 7 for Sunday becomes 0, the slot Sunday has in the day name arrays.
    const int weekday = epoch().addDays((long long)std::floor(value)).dayOfWeek() % 7; // 0 = Sunday
    QChar lastToken;
    const qsizetype n = f.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = f[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = f.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype count = 1;
        while (i + count < n && f[i + count] == c)
            ++count;
        QChar token = c.toUpper();
        if (token.unicode() >= 'A' && token.unicode() <= 'Z') {
            // In "hh:mm" the second part means minutes, in "dd/mm" the month. Separators and
            // quoted text do not touch lastToken, so the ':' between does not break the link to
            // the hour.
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y':
            // One or two letters give the last two digits of the year, three or more the full
            // four: 2024 reads "24" or "2024".
            out += count <= 2 ? pad(y % 100, 2) : pad(y, 4);
            break;
        case 'M':
            if (count <= 2)
                out += pad(mo, int(count));
            else if (count == 3)
                out += fs.ShortMonthNames[std::size_t(mo - 1)];
            else
                out += fs.LongMonthNames[std::size_t(mo - 1)];
            break;
        case 'D':
            // The run length selects the form: one or two letters the day number, three or four a
            // weekday name, five the whole short date, more the long date.
            if (count <= 2)
                out += pad(d, int(count));
            else if (count == 3)
                out += fs.ShortDayNames[std::size_t(weekday)];
            else if (count == 4)
                out += fs.LongDayNames[std::size_t(weekday)];
            else if (count == 5)
                appendFormatted(out, fs.ShortDateFormat, value, fs, level + 1);
            else
                appendFormatted(out, fs.LongDateFormat, value, fs, level + 1);
            break;
        case 'H': {
            int hour = h;
            // On the 12-hour clock 0 and 12 both show as 12, and 15 shows as 3.
            if (ampmFollows(f, i + count)) {
                hour = h % 12;
                if (hour == 0)
                    hour = 12;
            }
            out += pad(hour, count <= 1 ? 1 : 2);
            break;
        }
        case 'N':
            out += pad(mi, count <= 1 ? 1 : 2);
            break;
        case 'S':
            out += pad(s, count <= 1 ? 1 : 2);
            break;
        case 'Z':
            out += pad(ms, int(std::min<qsizetype>(count, 3)));
            break;
        case 'T':
            appendFormatted(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, level + 1);
            break;
        case 'C':
            appendFormatted(out, fs.ShortDateFormat, value, fs, level + 1);
            // At exact midnight "c" writes the date alone, without a blank or a time.
            if (h != 0 || mi != 0 || s != 0 || ms != 0) {
                out += QLatin1Char(' ');
                appendFormatted(out, fs.LongTimeFormat, value, fs, level + 1);
            }
            break;
        case 'A': {
            // The marker is matched as a whole because its letters differ and the run count cannot
            // measure it. Each match moves i itself and continues, skipping the general advance
            // below. "AM/PM" and "A/P" follow the case of their first letter; "AMPM" takes the
            // texts of the settings.
            const QString rest = f.mid(i, 5);
            const QString up = rest.toUpper();
            if (up.startsWith(QLatin1String("AM/PM"))) {
                const bool lower = rest[0].isLower();
                out += QLatin1String(h < 12 ? (lower ? "am" : "AM") : (lower ? "pm" : "PM"));
                i += 5;
                continue;
            }
            if (up.startsWith(QLatin1String("A/P"))) {
                const bool lower = rest[0].isLower();
                out += QLatin1String(h < 12 ? (lower ? "a" : "A") : (lower ? "p" : "P"));
                i += 3;
                continue;
            }
            if (up.startsWith(QLatin1String("AMPM"))) {
                out += h < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
                continue;
            }
            out += QString(count, c);
            break;
        }
        // '/' and ':' stand for the configured separators; a format that needs the plain character
        // has to quote it.
        case '/':
            for (qsizetype k = 0; k < count; ++k)
                out += fs.DateSeparator;
            break;
        case ':':
            for (qsizetype k = 0; k < count; ++k)
                out += fs.TimeSeparator;
            break;
        default:
            out += QString(count, c);
        }
        i += count;
    }
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs)
{
    QString out;
    // An empty format means "c", the short date with the time when there is one.
    appendFormatted(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings());
}

QString FormatDateTime(const QString &format, const QDateTime &value)
{
    // An invalid value turns into serial 0 and prints as the epoch date, so callers that want an
    // empty text must check first.
    return FormatDateTime(format, DateTimeToSerial(value));
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("ddddd"), value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("tt"), value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

QString DateTimeToStr(const QDateTime &value)
{
    return DateTimeToStr(DateTimeToSerial(value));
}

// ---- reading dates --------------------------------------------------------------------------

namespace {

struct Scanner {
    // Holds a reference, so the scanned text must outlive the scanner. Blanks are skipped before
    // each item, and pos stays past them even when the item itself does not match.
    const QString &s;
    qsizetype pos = 0;

    void skipBlanks()
    {
        while (pos < s.size() && s[pos] == QLatin1Char(' '))
            ++pos;
    }
    bool number(int &value, int &length)
    {
        skipBlanks();
        const qsizetype start = pos;
        long long v = 0;
        // Stops after nine digits so that the value fits an int. A tenth digit is left in place
        // and makes the next expected separator or end fail. The length is reported so that a year
        // written with two digits can be told from a longer one.
        while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9' && pos - start < 9)
            v = v * 10 + (s[pos++].unicode() - '0');
        length = int(pos - start);
        value = int(v);
        return length > 0;
    }
    bool ch(QChar c)
    {
        skipBlanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos >= s.size();
    }
};

enum class DateOrder { DMY, MDY, YMD };

DateOrder orderOf(const QString &format)
{
    // The first d, m or y in the format settles the order of the numbers: "dd/mm/yyyy" gives day,
    // month, year.
    for (QChar c : format) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('D'))
            return DateOrder::DMY;
        if (u == QLatin1Char('M'))
            return DateOrder::MDY;
        if (u == QLatin1Char('Y'))
            return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

bool scanDate(Scanner &sc, TDateTime &value, const TFormatSettings &fs)
{
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!sc.number(n1, l1) || !sc.ch(fs.DateSeparator) || !sc.number(n2, l2))
        return false;
    const qsizetype save = sc.pos;
    bool three = false;
    if (sc.ch(fs.DateSeparator)) {
        if (!sc.number(n3, l3))
            return false;
        three = true;
    } else {
        sc.pos = save;
    }
    int y, m, d, yl;
    const DateOrder order = orderOf(fs.ShortDateFormat);
    if (!three) {
        // Two numbers mean the current year; with the day first, "5/3" is 5 March, in the other
        // orders 3 May. yl = 4 keeps the century step below from touching this year.
        y = QDate::currentDate().year();
        yl = 4;
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    } else {
        switch (order) {
        case DateOrder::DMY: d = n1; m = n2; y = n3; yl = l3; break;
        case DateOrder::MDY: m = n1; d = n2; y = n3; yl = l3; break;
        default: y = n1; yl = l1; m = n2; d = n3; break;
        }
    }
    if (yl <= 2 && y <= 99) {
        // The window places a short year in the hundred years that start at centuryBase. With a
        // window of 50 in 2024 the base is 1974: 80 becomes 1980, while 30 first becomes 1930,
        // falls below the base and moves to 2030. A window of 0 keeps the current century.
        const int centuryBase = QDate::currentDate().year() - fs.TwoDigitYearCenturyWindow;
        y += centuryBase / 100 * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < centuryBase)
            y += 100;
    }
    const QDate date(y, m, d);
    if (!date.isValid() || y < 1 || y > 9999)
        return false;
    value = double(epoch().daysTo(date));
    return true;
}

bool scanTime(Scanner &sc, TDateTime &value, const TFormatSettings &fs)
{
    int h, mi, s = 0, ms = 0, l;
    if (!sc.number(h, l) || !sc.ch(fs.TimeSeparator) || !sc.number(mi, l))
        return false;
    // Seconds are optional, and milliseconds can follow only them. The number after the decimal
    // separator is taken as a count of milliseconds, so "10:00:00,250" with ',' is 250 ms.
    if (sc.ch(fs.TimeSeparator)) {
        if (!sc.number(s, l))
            return false;
        if (sc.ch(fs.DecimalSeparator)) {
            if (!sc.number(ms, l))
                return false;
        }
    }
    sc.skipBlanks();
    const QString rest = sc.s.mid(sc.pos).toUpper();
    int ampm = 0;
    const QString am = fs.TimeAMString.toUpper();
    const QString pm = fs.TimePMString.toUpper();
    // The fixed markers are tried before the texts of the settings. Those may be empty, and
    // startsWith() is true for an empty text, hence the isEmpty() tests.
    if (rest.startsWith(QLatin1String("AM"))) {
        ampm = 1;
        sc.pos += 2;
    } else if (rest.startsWith(QLatin1String("PM"))) {
        ampm = 2;
        sc.pos += 2;
    } else if (!am.isEmpty() && rest.startsWith(am)) {
        ampm = 1;
        sc.pos += am.size();
    } else if (!pm.isEmpty() && rest.startsWith(pm)) {
        ampm = 2;
        sc.pos += pm.size();
    }
    if (ampm) {
        // With a marker the hour must lie in 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM
        // becomes 15.
        if (h == 0 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h < 12)
            h += 12;
    }
    // Upper limits suffice, since the scanner reads no minus sign.
    if (h > 23 || mi > 59 || s > 59 || ms > 999)
        return false;
    value = double(((h * 60LL + mi) * 60LL + s) * 1000LL + ms) / double(kMsPerDay);
    return true;
}

} // namespace

bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime v = 0;
    // The whole text must be used up; trailing blanks are allowed, anything else after the date is
    // an error.
    if (!scanDate(sc, v, fs) || !sc.atEnd())
        return false;
    value = v;
    return true;
}

bool TryStrToDate(const QString &s, TDateTime &value)
{
    return TryStrToDate(s, value, FormatSettings());
}

TDateTime StrToDate(const QString &s)
{
    TDateTime v = 0;
    if (!TryStrToDate(s, v))
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return v;
}

bool TryStrToTime(const QString &s, TDateTime &value)
{
    Scanner sc{s};
    TDateTime v = 0;
    if (!scanTime(sc, v, FormatSettings()) || !sc.atEnd())
        return false;
    value = v;
    return true;
}

TDateTime StrToTime(const QString &s)
{
    TDateTime v = 0;
    if (!TryStrToTime(s, v))
        throw ConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
    return v;
}

bool TryStrToDateTime(const QString &s, TDateTime &value)
{
    const TFormatSettings &fs = FormatSettings();
    Scanner sc{s};
    TDateTime date = 0, time = 0;
    if (!scanDate(sc, date, fs))
        return false;
    // The time may be left out, and the date then stands for its midnight. What follows the date
    // must otherwise be a full time.
    if (!sc.atEnd() && !scanTime(sc, time, fs))
        return false;
    if (!sc.atEnd())
        return false;
    // Before the epoch the time is subtracted, as in DateTimeToSerial: day -1 with 06:00 gives
    // -1.25, which DecodeDateTime splits back correctly.
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDateTime(const QString &s)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(s, v))
        throw ConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return v;
}

// =====================================================================================
// the data layer's texts

void installDbTextFormats()
{
    db::TextFormats f;
    // These functions look up FormatSettings() on each call, so a later change of the settings
    // reaches the data layer too. The two reading functions throw ConvertError on a text they
    // cannot read.
    f.floatToStr = [](double v) { return FloatToStr(v); };
    f.strToFloat = [](const QString &s) { return double(StrToFloat(s)); };
    // An invalid date has to become an empty text here, because its serial 0 would print as
    // 30/12/1899 under the default short date.
    f.dateTimeToStr = [](const QDateTime &dt) { return dt.isValid() ? DateTimeToStr(dt) : QString(); };
    f.strToDateTime = [](const QString &s) { return SerialToDateTime(StrToDateTime(s)); };
    f.formatFloat = [](const QString &format, double v) { return FormatFloat(format, v); };
    f.formatDateTime = [](const QString &format, const QDateTime &dt) {
        return dt.isValid() ? FormatDateTime(format, dt) : QString();
    };
    db::setTextFormats(f);
}

} // namespace vexor::ui
