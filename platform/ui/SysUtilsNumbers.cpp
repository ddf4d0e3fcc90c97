// Whole numbers and floats: reading them from texts and formatting them.
#include "platform/ui/SysUtils.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vexor::ui {

// Reads integers and floats by scanning characters, and turns floats into text through Decimal, a
// string of decimal digits with an exponent. toDecimal fills one from a long double, roundAt and
// roundToDecimals round it on those digits, and integerDigits and fractionDigits cut it into the
// parts that the formatters join with separators. FormatFloat adds a parser on top: splitSections
// and parseSection turn the format into tokens and counts, and formatSection fills in the digits.
// The Try readers set their output on success alone; the StrTo forms throw on failure, and the Def
// forms return the default.
bool TryStrToInt(const QString &s, int &value)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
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
    // A sign or a prefix without digits, such as - or $, is no number.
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
        // Leaving as soon as v passes 2147483648 keeps it from overflowing on long texts. That one
        // value above INT_MAX has to get through, since with a minus it is INT_MIN; without one
        // the check below refuses it.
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
    bool negative = false;
    std::string digits;
    // Where the decimal point stands, counted from the front of digits: 123.45 is 12345 with
    // exponent 3, and 0.05 is 5 with exponent -1.
    int exponent = 0;
    bool nan = false;
    bool inf = false;
};

// Trailing zeros carry no value, and dropping them gives zero a single form, no digits and
// exponent 0, which isZero relies on.
void stripTrailingZeros(Decimal &d)
{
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
        d.negative = false;
        return d;
    }
    if (precision < 1)
        precision = 1;
    if (precision > 20)
        precision = 20;
    char buf[96];
    // Scientific notation gives exactly precision digits. The loop below picks out digits alone,
    // so it does not matter which decimal point the C locale writes. 123 comes out as 1.23...e+02,
    // and the exponent grows by one to 3 because in a Decimal all the digits stand behind the
    // point.
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, std::fabs(v));
    const std::string s(buf);
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps `keep` digits, rounding half away from zero.
void roundAt(Decimal &d, int keep)
{
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    if (int(d.digits.size()) <= keep)
        return;
    // The first dropped digit decides, and with the sign held apart this rounds half away from
    // zero: 0.125 to two decimals keeps 2 digits, sees the 5 and becomes 0.13.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        // The carry ran through all the kept digits, so the number gains one in front: 9.996 to
        // two decimals turns 999 into 1000 and exponent 1 into 2, which is 10. With keep at 0 the
        // same branch makes 0.7 into 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    stripTrailingZeros(d);
}

// The exponent is the number of digits before the point, so adding decimals gives the number to
// keep: 12.345 to two decimals keeps 2 + 2 = 4.
void roundToDecimals(Decimal &d, int decimals) { roundAt(d, d.exponent + decimals); }

bool isZero(const Decimal &d) { return d.digits.empty() && !d.nan && !d.inf; }

// Integer digits of d ("" for a value below one).
std::string integerDigits(const Decimal &d)
{
    if (d.exponent <= 0)
        return {};
    // Digits 1234 with exponent 2 give 12; digits 12 with exponent 4 are filled up to 1200, as
    // stripped zeros have to come back.
    std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), std::size_t(d.exponent)));
    s.append(std::size_t(d.exponent) - s.size(), '0');
    return s;
}

// The first `count` fraction digits of d, zero padded.
std::string fractionDigits(const Decimal &d, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k) {
        // Positions in front of or behind the stored digits read as 0: for 0.05, exponent -1,
        // three places look at -1, 0 and 1 and give 050.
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
        // A separator goes in when the digits still to come are a whole number of threes, so
        // 1234567 breaks after the 1 and the 4.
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
    // Scientific form is used when the integer part needs more digits than precision, or when the
    // value is below 0.00001: that value itself has exponent -4 and prints in full, while 0.000001
    // gives 1E-6.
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
    // Zero has no digits and other values lost their trailing zeros, so the mantissa is padded
    // back to precision before mant[0] is read. 12345.678 with precision 5 and two exponent digits
    // gives 1.2346E+04.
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
    Decimal d = toDecimal(value, std::min(precision, 20));
    if (d.nan || d.inf)
        return special(d);
    // A number with more integer digits than precision cannot be shown in full, so it goes to the
    // general form: 123456 with precision 3 gives 1.23E5.
    if (d.exponent > precision)
        return generalText(value, precision, 0, fs);
    roundToDecimals(d, digits);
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
    QList<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intPlaces = 0;      // digit placeholders before the point
    int minInt = 0;         // from the first '0' before the point
    int fracPlaces = 0;     // digit placeholders after the point
    int minFrac = 0;        // up to the last '0' after the point
    bool empty = true;
};

QList<QString> splitSections(const QString &format)
{
    QList<QString> out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        // Quotes stay in the text for parseSection to interpret; here they just keep a ; inside
        // them from splitting. The list holds at least one entry, even for an empty format, so
        // texts[0] exists.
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
    Section s;
    s.empty = fmt.isEmpty();
    bool afterPoint = false;
    int firstZeroInt = -1;
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = fmt.indexOf(c, i + 1);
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
        if (c == QLatin1Char('.') && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.tokens.append({Token::Point, c, {}});
            continue;
        }
        if (c == QLatin1Char(',') && !afterPoint) {
            s.thousands = true;
            continue;
        }
        // An e without a sign behind it is text. The zeros after the sign give the least number of
        // exponent digits, up to four, and --i then makes up for the step of the for loop.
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
            --i;
            s.scientific = true;
            s.tokens.append(t);
            continue;
        }
        s.tokens.append({Token::Literal, {}, QString(c)});
    }
    // Once a 0 has been seen, the # places behind it count as 0 too: #0# has three places, the
    // first 0 at index 1, and so a minimum of 2.
    s.minInt = firstZeroInt < 0 ? 0 : s.intPlaces - firstZeroInt;
    return s;
}

// absValue comes without a sign, and minus says whether to write one, in front of everything,
// literals included. The digits are rounded and laid out as two strings first, and the tokens are
// then walked to place them: 1234.5 under #,##0.00 gives 1234 and 50, printed as 1,234.50.
QString formatSection(const Section &s, long double absValue, bool minus, const TFormatSettings &fs)
{
    Decimal d = toDecimal(absValue, 18);
    int exponent = 0;
    if (s.scientific) {
        const int intDigits = std::max(s.intPlaces, 1);
        if (!isZero(d)) {
            // Keep the significant digits the placeholders show.
            roundAt(d, intDigits + s.fracPlaces);
            // After rounding, the point is moved so that the integer places are filled: 12345
            // under 0.00E+00 rounds to 123 with exponent 5, leaves exponent 4 and prints 1.23E+04.
            // Rounding first matters for a carry: 9.999 becomes 1.00E+01.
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
    // 1.5 under 0.0## has 500 to begin with and is cut to 5, since just the first place is a 0.
    while (int(fracStr.size()) > s.minFrac && !fracStr.empty() && fracStr.back() == '0')
        fracStr.pop_back();

    QString out = minus ? QStringLiteral("-") : QString();
    const int intLen = int(intStr.size());
    int intSeen = 0;   // integer placeholders passed
    int fracSeen = 0;  // fraction placeholders passed
    bool afterPoint = false;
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
                // 1234567 under #,##0 has 7 digits for 4 places, so idx starts at 3 and the first
                // three digits go out ahead. 5 under the same format starts at -3, and the places
                // write nothing until idx reaches 0.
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
            // A format such as .00 has no integer place to write the digits, so they go out in
            // front of the point and 12.5 gives 12.50.
            if (s.intPlaces == 0 && intLen > 0)
                for (int j = 0; j < intLen; ++j)
                    putIntDigit(j);
            afterPoint = true;
            // The separator is dropped with the fraction: 2 under 0.## prints as 2.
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
    return generalText(value, 15, 0, fs);
}

QString FloatToStr(long double value)
{
    return FloatToStr(value, FormatSettings());
}

QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs)
{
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
    // Rounds a copy as formatSection will, to learn whether a digit survives. -0.001 under 0.00
    // has none left and prints 0.00 without a minus.
    if (chosen->scientific)
        roundAt(probe, std::max(chosen->intPlaces, 1) + chosen->fracPlaces);
    else
        roundToDecimals(probe, chosen->fracPlaces);
    if (isZero(probe)) {
        minus = false;
        if (!zeroSection.empty)
            return formatSection(zeroSection, 0, false, fs);
        // A negative value that rounds to zero must not show the negative section's sign or
        // brackets, so it goes back to the positive one.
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
    std::string c;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        c += char(s[i++].unicode());
    int digits = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
        c += char(s[i++].unicode());
        ++digits;
    }
    // The C text gets a point whatever the setting is. Thousands separators are not skipped: they
    // stop the scan, and the length check below refuses the text.
    if (i < n && s[i] == fs.DecimalSeparator) {
        c += '.';
        ++i;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            c += char(s[i++].unicode());
            ++digits;
        }
    }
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
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    errno = 0;
    const long double v = std::strtold(c.c_str(), nullptr);
    // Too large a number comes back as infinity and is refused; one too small for the type is
    // taken as strtold returns it, zero or close to it.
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

} // namespace vexor::ui
