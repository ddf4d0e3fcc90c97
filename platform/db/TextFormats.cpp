/*
 * Converts numbers and date-times to text and back through six replaceable hooks. A single static
 * set, filled with the defaults on first use, holds the hooks in force, so textFormats() never
 * hands out an empty one. setTextFormats() overwrites that set in place and without a lock:
 * references already handed out see the new hooks, and the call belongs before other threads use
 * them. For floats, defaultFormatFloat picks a section of the format by the value's sign and
 * formatSection renders it; for dates, the format is translated into Qt's own pattern letters.
 */
#include "platform/db/TextFormats.h"

#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace vexor::db {
namespace {

QString defaultFloatToStr(double v)
{
    // Negative zero compares equal to 0 as well, so it gives "0" and not "-0".
    if (v == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". From 1e15 up, 'g'
    // switches to an exponent.
    QString s = QString::number(v, 'g', 15);
    return s;
}

double defaultStrToFloat(const QString &text)
{
    QString t = text.trimmed();
    bool ok = false;
    double v = 0;
    if (!t.isEmpty() && !t.contains(QLatin1Char(' ')))
        v = QLocale::c().toDouble(t, &ok);
    // Texts such as "inf" and "nan" parse as doubles, so finiteness is checked separately.
    if (!ok || !std::isfinite(v))
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

QString defaultDateTimeToStr(const QDateTime &dt)
{
    if (!hasWallClock(dt))
        return {};
    QString s = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The comparison includes milliseconds: half a second past midnight still gets " 00:00:00".
    if (dt.time() != QTime(0, 0))
        s += dt.time().toString(QStringLiteral(" hh:mm:ss"));
    return s;
}

QDateTime defaultStrToDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // Tried in order, and the first that fits wins. Day comes before month, so "03/04/2024" is 3
    // April.
    static const char *const kFormats[] = {
        "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy", "d/M/yyyy",
        "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss.zzz",
        "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd",
    };
    for (const char *f : kFormats) {
        const QDateTime dt = wallClockFromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

// The original's float format: up to three sections (positive;negative;zero),
// '0' a digit always shown, '#' a digit shown when significant, '.' the
// decimal point, ',' thousands grouping, text in quotes copied.
QString formatSection(const QString &section, double v, bool signWanted)
{
    // firstPh and lastPh bound the span that the number replaces; text before and after it is
    // copied, text inside it is dropped.
    int firstPh = -1, lastPh = -1, point = -1;
    bool thousands = false, inQuote = false;
    QChar quote;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (inQuote) { if (c == quote) inQuote = false; continue; }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { inQuote = true; quote = c; continue; }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (firstPh < 0) firstPh = i;
            lastPh = i;
            // minFrac takes the position of the last '0' after the point, so a '#' before it is
            // always shown too: ".#0" fixes two decimals, "0.0#" shows one or two.
            if (point < 0) { if (c == QLatin1Char('0')) ++minInt; }
            else { ++maxFrac; if (c == QLatin1Char('0')) minFrac = maxFrac; }
        } else if (c == QLatin1Char('.') && point < 0 && (firstPh >= 0 || i + 1 < section.size())) {
            point = i;
            if (firstPh < 0) firstPh = i;
            lastPh = std::max(lastPh, i);
        } else if (c == QLatin1Char(',') && point < 0) {
            // A comma anywhere before the decimal point asks for grouping.
            thousands = true;
            // The comma opens the span too, so in ",0.000" it is not copied as text.
            if (firstPh < 0) firstPh = i;
            lastPh = std::max(lastPh, i);
        }
    }
    auto literal = [](const QString &s) {
        QString out; bool q = false; QChar qc;
        for (QChar c : s) {
            if (q) { if (c == qc) q = false; else out += c; continue; }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { q = true; qc = c; continue; }
            out += c;
        }
        return out;
    };
    // A section without placeholders gives its text alone, whatever the value.
    if (firstPh < 0)
        return literal(section);
    double a = std::fabs(v);
    // Rounding happens here, before zeros are trimmed. 1234.5 with "##,###,##0.00" becomes
    // "1234.50", then "1,234.50".
    QString digits = QString::number(a, 'f', maxFrac);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = maxFrac > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without a '0' before the point, a zero integer part vanishes: "#.##" turns 0.5 into ".5" and
    // 0 into empty text.
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands) {
        // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4,
        // then at 1.
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    }
    QString number = intPart;
    if (!frac.isEmpty())
        number += QLatin1Char('.') + frac;
    // A value rounded to zero loses its minus: -0.001 with "0.00" gives "0.00".
    bool negative = signWanted && v < 0 && (number.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return literal(section.left(firstPh)) + (negative ? QStringLiteral("-") : QString()) + number
        + literal(section.mid(lastPh + 1));
}

QString defaultFormatFloat(const QString &format, double v)
{
    if (format.isEmpty())
        return defaultFloatToStr(v);
    QStringList sections;
    {
        // Quotes stay in the section because formatSection still needs them; a ';' inside quotes
        // does not split.
        QString cur; bool q = false; QChar qc;
        for (QChar c : format) {
            if (q) { if (c == qc) q = false; cur += c; continue; }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { q = true; qc = c; cur += c; continue; }
            if (c == QLatin1Char(';')) { sections << cur; cur.clear(); continue; }
            cur += c;
        }
        sections << cur;
    }
    // A negative section brings its own sign: -5 with "0;(0)" gives "(5)". When it is empty, the
    // first section serves, with a minus.
    if (v < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], v, false);
    // Tests the value before rounding, so 0.001 does not use the zero section.
    if (v == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], v, false);
    return formatSection(sections[0], v, true);
}

QString defaultFormatDateTime(const QString &format, const QDateTime &dt)
{
    QString qt;
    // Tells minutes from months: one or two 'm' after an hour are minutes, otherwise a month.
    // Separators such as ':' leave the flag set.
    bool afterHour = false;
    const QString f = format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format;
    for (int i = 0; i < f.size();) {
        QChar c = f[i].toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        if (f[i] == QLatin1Char('"') || f[i] == QLatin1Char('\'')) {
            int end = f.indexOf(f[i], i + 1);
            // An unclosed quote takes the rest of the format, and i then lies past the end, which
            // stops the loop.
            if (end < 0) end = f.size();
            qt += QLatin1Char('\'') + f.mid(i + 1, end - i - 1) + QLatin1Char('\'');
            i = end + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'y': qt += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); afterHour = false; break;
        case 'm':
            if (afterHour && n <= 2) qt += n == 1 ? QStringLiteral("m") : QStringLiteral("mm");
            else qt += QString(std::min(n, 4), QLatin1Char('M'));
            afterHour = false;
            break;
        case 'd': qt += QString(std::min(n, 4), QLatin1Char('d')); afterHour = false; break;
        case 'h': qt += n == 1 ? QStringLiteral("h") : QStringLiteral("hh"); afterHour = true; break;
        case 'n': qt += n == 1 ? QStringLiteral("m") : QStringLiteral("mm"); afterHour = false; break;
        case 's': qt += n == 1 ? QStringLiteral("s") : QStringLiteral("ss"); afterHour = false; break;
        case 'z': qt += QStringLiteral("zzz"); break;
        default:
            // Quoted so that Qt does not read the letter as a pattern of its own; the 'T' in
            // "yyyy-mm-ddThh" comes out as a plain T.
            if (f[i].isLetter()) qt += QLatin1Char('\'') + f.mid(i, n) + QLatin1Char('\'');
            else qt += f.mid(i, n);
            break;
        }
        i += n;
    }
    // The C locale keeps month and day names in English on every system.
    return QLocale::c().toString(dt, qt);
}

TextFormats &current()
{
    static TextFormats formats = [] {
        TextFormats t;
        t.floatToStr = defaultFloatToStr;
        t.strToFloat = defaultStrToFloat;
        t.dateTimeToStr = defaultDateTimeToStr;
        t.strToDateTime = defaultStrToDateTime;
        t.formatFloat = defaultFormatFloat;
        t.formatDateTime = defaultFormatDateTime;
        return t;
    }();
    return formats;
}

} // namespace

void setTextFormats(const TextFormats &f)
{
    TextFormats &t = current();
    t.floatToStr = f.floatToStr ? f.floatToStr : defaultFloatToStr;
    t.strToFloat = f.strToFloat ? f.strToFloat : defaultStrToFloat;
    t.dateTimeToStr = f.dateTimeToStr ? f.dateTimeToStr : defaultDateTimeToStr;
    t.strToDateTime = f.strToDateTime ? f.strToDateTime : defaultStrToDateTime;
    t.formatFloat = f.formatFloat ? f.formatFloat : defaultFormatFloat;
    t.formatDateTime = f.formatDateTime ? f.formatDateTime : defaultFormatDateTime;
}

const TextFormats &textFormats() { return current(); }

} // namespace vexor::db
