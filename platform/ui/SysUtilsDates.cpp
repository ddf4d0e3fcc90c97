// Date-times: serial numbers, the module's clock, formatting and reading dates and times.
#include "platform/ui/SysUtils.h"

#include "platform/db/DateSerial.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vexor::ui {

namespace {

// Formats a serial by splitting it with DecodeDateTime and walking the format string in
// appendFormatted, which calls itself for specifiers that stand for a whole settings format.
// Reading goes the other way: a Scanner keeps the position in the text, scanDate and scanTime take
// their part from it, and the public routines then check that nothing is left over. Both
// directions use the TFormatSettings given, or FormatSettings() when none is. The one piece of
// state kept here is the clock offset, which Now() and Date() add to the wall clock.
constexpr long long kMsPerDay = 86400000LL;

QDate epoch() { return QDate(1899, 12, 30); }

} // namespace

TDateTime DateTimeToSerial(const QDateTime &dt) { return db::DateTimeToSerial(dt); }

// All seven parts come from one QDateTime, so the date and the time agree about the day a rounded
// time belongs to.
void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute, int &second,
                    int &msec)
{
    const QDateTime dt = db::SerialToDateTime(value);
    year = dt.date().year();
    month = dt.date().month();
    day = dt.date().day();
    hour = dt.time().hour();
    minute = dt.time().minute();
    second = dt.time().second();
    msec = dt.time().msec();
}

QDateTime SerialToDateTime(TDateTime serial) { return db::SerialToDateTime(serial); }

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate refuses days such as 31/02; the extra bounds are needed because its own year range is
    // wider.
    if (!date.isValid() || year < 1 || year > 9999)
        throw ConvertError(QStringLiteral("Invalid argument to date encode"));
    return double(epoch().daysTo(date));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw ConvertError(QStringLiteral("Invalid argument to time encode"));
    // Whole milliseconds are summed first and divided once, so 18:00 is 64800000 / 86400000 =
    // 0.75; the largest accepted time, 23:59:59.999, stays below 1.
    return double(((hour * 60LL + minute) * 60LL + second) * 1000LL + msec) / double(kMsPerDay);
}

namespace {
std::atomic<qint64> g_clockOffset{0};
// The offset moves the wall clock, not the moment: a day chosen with --today
// keeps the time of day even where the local zone skips it on that day.
QDateTime clockNow() { return db::wallClockNow().addMSecs(g_clockOffset.load()); }
} // namespace

TDateTime Now()
{
    return DateTimeToSerial(clockNow());
}

TDateTime Date()
{
    return DateTimeToSerial(db::wallClock(clockNow().date()));
}

void SetClockOffset(qint64 msecs) { g_clockOffset = msecs; }

qint64 ClockOffset() { return g_clockOffset.load(); }

// Counts whole days from the system date, not from the shifted clock, so calling it again with an
// offset in force does not add up. With a system date of 10 March, 1 March gives -9 * 86400000 =
// -777600000. The distance is fixed: when the system passes midnight, Date() moves on a day too.
qint64 ClockOffsetForDay(const QDate &day)
{
    return QDate::currentDate().daysTo(day) * qint64(kMsPerDay);
}

namespace {

QString pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// True when an am/pm specifier follows position i (the hour then counts to 12).
bool ampmFollows(const QString &f, qsizetype i)
{
    // The search starts right behind the hour, outside quotes, and skips quoted text, so an
    // 'am/pm' literal does not count. The marker may stand anywhere after the hour; one in front
    // of it leaves the hour on 24.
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

// Appends value to out, one run of equal characters at a time. level counts the nesting of
// settings formats: a ShortDateFormat that itself held ddddd would call this function without end,
// so beyond level 2 nothing is written. The serial must give a real date, because month and
// weekday index the name arrays.
void appendFormatted(QString &out, const QString &f, TDateTime value, const TFormatSettings &fs, int level)
{
    if (level > 2)
        return;
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    // Qt numbers Monday 1 to Sunday 7; the remainder turns 7 into 0 to match the Sunday-first name
    // arrays.
    const int weekday = QDate(y, mo, d).dayOfWeek() % 7; // 0 = Sunday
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
            // Letters alone change lastToken, so the colon in hh:mm does not come between and mm
            // gives minutes; in hh dd mm the day does, and mm gives the month.
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y':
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
            // The marker may come much later in the format, hence the search ahead. With one, 0
            // becomes 12, 12 stays 12 and 13 becomes 1.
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
            if (h != 0 || mi != 0 || s != 0 || ms != 0) {
                out += QLatin1Char(' ');
                appendFormatted(out, fs.LongTimeFormat, value, fs, level + 1);
            }
            break;
        // The markers mix letters, so count does not cover them: each branch moves i by the
        // marker's own length and skips the common step at the end of the loop. am/pm and a/p copy
        // the case of their first letter, while ampm writes the settings' texts.
        case 'A': {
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
    appendFormatted(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings());
}

QString FormatDateTime(const QString &format, const QDateTime &value)
{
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

// A reading position over a text that it refers to but does not own, so the text has to outlive
// it. A failed call may still have moved pos past blanks.
struct Scanner {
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
        // Nine digits at most are taken, so the value fits an int; a tenth is left in the text for
        // whatever is read next.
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

// The first d, m or y in the format decides, so dd/mm/yyyy reads day first; a format with none of
// them does too.
DateOrder orderOf(const QString &format)
{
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
    // ch skips blanks even when it finds no separator, so the position is put back to just behind
    // the second number.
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
    // Two numbers are a day and a month of the system's current year: 15/3 is 15 March under DMY,
    // and the other orders expect the month first. yl = 4 keeps that year out of the century rule
    // below.
    if (!three) {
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
    // Years written with one or two digits fall in the hundred years that start
    // TwoDigitYearCenturyWindow years ago. With a current year of 2024 and a window of 50,
    // centuryBase is 1974: 80 becomes 1980 and stays, 30 becomes 1930 and moves on to 2030. A
    // window of 0 means the current century, and 0030, written with four digits, stays year 30.
    if (yl <= 2 && y <= 99) {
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
    // AM and PM are tried before the settings' own texts, so they are read under any settings.
    // Text behind the marker stays in the scanner for the caller's atEnd.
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
        // With a marker the hour has to be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM
        // becomes 13.
        if (h == 0 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h < 12)
            h += 12;
    }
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
    // Anything but blanks after the date makes the reading fail, and value then keeps its old
    // content.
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
    if (!sc.atEnd() && !scanTime(sc, time, fs))
        return false;
    if (!sc.atEnd())
        return false;
    // In a negative serial the fraction still counts forward through the day, so it is taken off:
    // 29/12/1899 06:00 is -1 - 0.25 = -1.25.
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

} // namespace vexor::ui
