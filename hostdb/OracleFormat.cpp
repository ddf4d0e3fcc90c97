/*
 * Converts between Oracle-style text and plain values: dates held as a double day count with the
 * time as fraction, and numbers held as double. Date formats are first cut into elements by
 * parseFormat; formatDate walks them to build text and parseDate walks them to consume it, so both
 * understand the same codes. Date arithmetic takes a day count apart into calendar fields, changes
 * those and joins them again. Session settings such as language, default date format and
 * separators come in with each call through Nls, and bad input leaves as an OracleError carrying
 * an ORA- message. No call depends on an earlier one.
 */
#include "hostdb/OracleFormat.h"

#include "platform/db/DateSerial.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace vexor::hostdb::ora {

namespace {

// Day zero of the day counts: 1900-01-01 is day 2. checkDateRange measures its limits from here,
// so this date has to agree with the one behind toSerial and fromSerial.
const QDate kEpoch(1899, 12, 30);
constexpr double kMSecsPerDay = 86400000.0;

// Position is month number minus one in the four month tables, so an index found in either
// language means the same month. The text is UTF-8 and must go through QString::fromUtf8 before it
// is measured or compared, because the Ç of MARÇO takes two bytes but one character.
const std::array<const char *, 12> kMonthsPt = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const std::array<const char *, 12> kMonAbbrPt = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                 "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const std::array<const char *, 12> kMonthsEn = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const std::array<const char *, 12> kMonAbbrEn = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Sunday first, as Oracle numbers the days in the Brazilian and American territories.
const std::array<const char *, 7> kDaysPt = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                             "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const std::array<const char *, 7> kDayAbbrPt = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
const std::array<const char *, 7> kDaysEn = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const std::array<const char *, 7> kDayAbbrEn = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Marked noreturn so that functions which end in a refusal, such as truncDate, need no return
// value after it.
[[noreturn]] void fail(const char *message) { throw OracleError{QString::fromUtf8(message)}; }

// Calendar fields of one moment. The defaults are those of a date text that leaves fields out: the
// first of the month at midnight. parseDate puts the current year and month over the first two, so
// year 0 does not remain from here.
struct Parts {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
};

Parts split(double serial)
{
    const QDateTime dt = fromSerial(serial);
    Parts p;
    p.year = dt.date().year();
    p.month = dt.date().month();
    p.day = dt.date().day();
    p.hour = dt.time().hour();
    p.minute = dt.time().minute();
    p.second = dt.time().second();
    p.msec = dt.time().msec();
    return p;
}

// Reverse of split. It does no checking of its own, so the fields must already form a real date
// and time; parseDate tests their ranges before it calls this.
double join(const Parts &p)
{
    return toSerial(db::wallClock(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec)));
}

// The elements a date format is made of, longest first so that "MONTH" wins over "MON" and "MM".
const char *const kDateElements[] = {
    "SYYYY", "Y,YYY", "MONTH", "SSSSS", "A.M.", "P.M.", "YYYY", "RRRR", "IYYY", "HH24", "HH12", "SYEAR", "YEAR",
    "YYY",   "DDD",   "DAY",   "MON",   "IYY",  "SCC",  "YY",   "RR",   "IY",   "MM",   "RM",   "DD",   "DY",
    "HH",    "MI",    "SS",    "AM",    "PM",   "WW",   "IW",   "CC",   "FM",   "FX",   "FF",   "Y",    "D",
    "Q",     "W",     "J",
};

struct Element {
    QString code;    // upper-case element ("MONTH"), empty for a literal
    QString written; // as written in the format (its letter case sets the case of names)
    QString literal; // text of a literal
};

// These characters may stand unquoted in a date format, and parseDate treats them as
// interchangeable in the text. Other literal text has to be quoted in the format.
bool isFormatPunctuation(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(',')
           || c == QLatin1Char('.') || c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char('_');
}

// Cuts a format into codes and literals, trying the codes at each position in table order. The
// order matters: if HH were tried before HH24, the remaining "24" would match nothing and the
// format would be refused. "DD/MM/YYYY" gives DD, a literal slash, MM, a literal slash and YYYY.
std::vector<Element> parseFormat(const QString &format)
{
    std::vector<Element> out;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        // Quotes are handled before the codes, so letters inside them are not read as elements: in
        // "DD \"de\" MONTH" the D of "de" stays text. An opening quote without its partner is an
        // error.
        if (c == QLatin1Char('"')) {
            const qsizetype e = format.indexOf(QLatin1Char('"'), i + 1);
            if (e < 0)
                fail("ORA-01861: literal does not match format string");
            out.push_back({{}, {}, format.mid(i + 1, e - i - 1)});
            i = e + 1;
            continue;
        }
        bool matched = false;
        for (const char *el : kDateElements) {
            const QLatin1String code(el);
            if (format.mid(i, code.size()).compare(code, Qt::CaseInsensitive) == 0) {
                // The code is stored in the table's upper case for the comparisons later on, while
                // the user's own spelling is kept beside it because caseLike needs it.
                out.push_back({QString(code), format.mid(i, code.size()), {}});
                i += code.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (isFormatPunctuation(c)) {
            out.push_back({{}, {}, QString(c)});
            ++i;
            continue;
        }
        fail("ORA-01821: date format not recognized");
    }
    return out;
}

// Names follow the letter case of the element: MONTH, Month or month.
QString caseLike(const QString &name, const QString &written)
{
    // Capitalised style is recognised by an upper-case first and a lower-case second letter. The
    // start flag is set again after a character that is not a letter, so "SEGUNDA-FEIRA" written
    // as Day becomes "Segunda-Feira". Names come from the tables in upper case, which is why the
    // last return can hand them back untouched.
    if (written.size() > 1 && written[0].isUpper() && written[1].isLower()) {
        QString s = name.toLower();
        bool start = true;
        for (QChar &ch : s) {
            if (start && ch.isLetter())
                ch = ch.toUpper();
            start = !ch.isLetter();
        }
        return s;
    }
    if (!written.isEmpty() && written[0].isLower())
        return name.toLower();
    return name;
}

// Here fill set means no padding, following the FM switch in formatDate: month 3 at width 2 gives
// "03" normally and "3" under FM. A value longer than the width is not cut.
QString padNumber(qint64 v, int width, bool fill)
{
    return fill ? QString::number(v) : QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// Longest name in characters, used to pad full names to one column width. Both month tables give 9
// (FEVEREIRO, SEPTEMBER), while the day tables give 13 for SEGUNDA-FEIRA and 9 for WEDNESDAY.
int maxWidth(const std::array<const char *, 12> &names)
{
    int w = 0;
    for (const char *n : names)
        w = std::max<int>(w, QString::fromUtf8(n).size());
    return w;
}

int maxWidth(const std::array<const char *, 7> &names)
{
    int w = 0;
    for (const char *n : names)
        w = std::max<int>(w, QString::fromUtf8(n).size());
    return w;
}

// Day of the week, 1 = Sunday.
int weekDay(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

qint64 oracleJulian(const QDate &d) { return d.toJulianDay(); }

} // namespace

// The platform serial is turned into a day count in which the fraction runs forward from midnight
// on both sides of day zero. roundDate and monthsBetween rely on this when they use floor to find
// the day. fromSerial makes the two conversions in reverse.
double toSerial(const QDateTime &dt) { return db::serialToDayCount(db::DateTimeToSerial(dt)); }

double toSerial(const QDate &d) { return toSerial(db::wallClock(d)); }

QDateTime fromSerial(double serial) { return db::SerialToDateTime(db::dayCountToSerial(serial)); }

// Returns its argument unchanged if it lies in the years 1 to 9999, so it can wrap an expression.
// Day counts outside that range, infinities and NaN throw.
double checkDateRange(double dayCount)
{
    // The first and last day the database holds, as day counts.
    static const double kFirst = double(kEpoch.daysTo(QDate(1, 1, 1)));
    // The upper limit is the midnight after the last day and is itself excluded, which lets in the
    // whole of 9999-12-31. The days run from -693593 to 2958465, so this limit is 2958466.
    static const double kEnd = double(kEpoch.daysTo(QDate(9999, 12, 31)) + 1);
    // Rounded to the millisecond as it is shown: 23:59:59.9996 of the last day is the next year.
    const double ms = std::round(dayCount * kMSecsPerDay);
    // NaN needs the separate finite test, since both range comparisons are false for it and would
    // let it through.
    if (!std::isfinite(dayCount) || ms < kFirst * kMSecsPerDay || ms >= kEnd * kMSecsPerDay)
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return dayCount;
}

double nowSerial(qint64 offsetMSecs)
{
    // The offset is added before the milliseconds are dropped. The other way round, an offset that
    // is not a whole number of seconds would put a fraction back into the result.
    QDateTime now = db::wallClockNow().addMSecs(offsetMSecs);
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return toSerial(now);
}

// Builds the text element by element, taking language from the session and letter case from the
// way each name element is spelled. Names are padded to the widest of their table so that columns
// line up, and FM switches that padding off.
QString formatDate(double serial, const QString &format, const Nls &nls)
{
    const std::vector<Element> elements = parseFormat(format);
    const QDateTime dt = fromSerial(serial);
    const QDate d = dt.date();
    const QTime t = dt.time();
    const auto &months = nls.portuguese ? kMonthsPt : kMonthsEn;
    const auto &monAbbr = nls.portuguese ? kMonAbbrPt : kMonAbbrEn;
    const auto &days = nls.portuguese ? kDaysPt : kDaysEn;
    const auto &dayAbbr = nls.portuguese ? kDayAbbrPt : kDayAbbrEn;
    bool fill = false; // FM: no padding
    QString out;
    for (const Element &e : elements) {
        if (e.code.isEmpty()) {
            out += e.literal;
            continue;
        }
        const QString &c = e.code;
        // A 12-hour clock has no zero: hour 0 and hour 12 both show as 12, and hour 13 shows as 1.
        const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        // FM is a toggle that acts from its place onwards, so a second FM brings padding back.
        // "FMDD/FMMM" on 5 March gives "5/03".
        if (c == QLatin1String("FM"))
            fill = !fill;
        else if (c == QLatin1String("FX"))
            continue;
        else if (c == QLatin1String("YYYY") || c == QLatin1String("RRRR") || c == QLatin1String("IYYY"))
            out += padNumber(d.year(), 4, fill);
        else if (c == QLatin1String("SYYYY"))
            out += (d.year() < 0 ? QLatin1String("-") : QLatin1String(" ")) + padNumber(std::abs(d.year()), 4, fill);
        else if (c == QLatin1String("Y,YYY"))
            out += QString::number(d.year() / 1000) + QLatin1Char(',') + padNumber(d.year() % 1000, 3, false);
        else if (c == QLatin1String("YYY") || c == QLatin1String("IYY"))
            out += padNumber(d.year() % 1000, 3, fill);
        else if (c == QLatin1String("YY") || c == QLatin1String("RR") || c == QLatin1String("IY"))
            out += padNumber(d.year() % 100, 2, fill);
        else if (c == QLatin1String("Y"))
            out += QString::number(d.year() % 10);
        else if (c == QLatin1String("YEAR") || c == QLatin1String("SYEAR"))
            out += caseLike(QString::number(d.year()), e.written);
        else if (c == QLatin1String("CC") || c == QLatin1String("SCC"))
            out += padNumber((d.year() + 99) / 100, 2, fill);
        else if (c == QLatin1String("MM"))
            out += padNumber(d.month(), 2, fill);
        else if (c == QLatin1String("RM")) {
            static const char *const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
            // Four columns hold the longest numeral, VIII, so shorter ones are padded to that
            // width unless FM is on.
            QString r = QLatin1String(kRoman[d.month() - 1]);
            out += caseLike(fill ? r : r.leftJustified(4), e.written);
        } else if (c == QLatin1String("MONTH")) {
            // Padding is done after the UTF-8 conversion, so accented names are measured in
            // characters and not in bytes.
            QString name = QString::fromUtf8(months[d.month() - 1]);
            out += caseLike(fill ? name : name.leftJustified(maxWidth(months)), e.written);
        } else if (c == QLatin1String("MON"))
            out += caseLike(QString::fromUtf8(monAbbr[d.month() - 1]), e.written);
        else if (c == QLatin1String("DD"))
            out += padNumber(d.day(), 2, fill);
        else if (c == QLatin1String("DDD"))
            out += padNumber(d.dayOfYear(), 3, fill);
        else if (c == QLatin1String("D"))
            out += QString::number(weekDay(d));
        else if (c == QLatin1String("DAY")) {
            QString name = QString::fromUtf8(days[weekDay(d) - 1]);
            out += caseLike(fill ? name : name.leftJustified(maxWidth(days)), e.written);
        } else if (c == QLatin1String("DY"))
            out += caseLike(QString::fromUtf8(dayAbbr[weekDay(d) - 1]), e.written);
        else if (c == QLatin1String("HH24"))
            out += padNumber(t.hour(), 2, fill);
        else if (c == QLatin1String("HH") || c == QLatin1String("HH12"))
            out += padNumber(hour12, 2, fill);
        else if (c == QLatin1String("MI"))
            out += padNumber(t.minute(), 2, fill);
        else if (c == QLatin1String("SS"))
            out += padNumber(t.second(), 2, fill);
        else if (c == QLatin1String("SSSSS"))
            out += padNumber(t.msecsSinceStartOfDay() / 1000, 5, fill);
        else if (c == QLatin1String("FF"))
            out += padNumber(t.msec(), 3, false);
        else if (c == QLatin1String("AM") || c == QLatin1String("PM"))
            out += caseLike(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.written);
        else if (c == QLatin1String("A.M.") || c == QLatin1String("P.M."))
            out += caseLike(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.written);
        else if (c == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (c == QLatin1String("WW"))
            out += padNumber((d.dayOfYear() - 1) / 7 + 1, 2, fill);
        else if (c == QLatin1String("IW"))
            out += padNumber(d.weekNumber(), 2, fill);
        else if (c == QLatin1String("W"))
            out += QString::number((d.day() - 1) / 7 + 1);
        else if (c == QLatin1String("J"))
            out += QString::number(oracleJulian(d));
    }
    return out;
}

// Consumes the text from left to right under the control of the format, collecting fields in p and
// checking them at the end. Checking waits because fields may come in any order: the length of
// February depends on a year that can follow the day. Fields the format does not name keep their
// starting values.
double parseDate(const QString &text, const QString &format, const Nls &nls)
{
    const std::vector<Element> elements = parseFormat(format);
    const QDate today = QDate::currentDate();
    Parts p;
    p.year = today.year();
    p.month = today.month();
    int dayOfYear = 0;
    qint64 julian = -1;
    bool pm = false, hasMeridian = false, twelveHour = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    // Reads at most maxDigits digits and stops sooner at another character. That makes both
    // "5/3/2024" and the unseparated "20240315" work, the latter splitting into 4, 2 and 2 digits
    // under YYYYMMDD. No digit at all gives nullopt, which leaves the choice of error to the
    // caller.
    auto readNumber = [&](int maxDigits, bool allowSign = false) -> std::optional<qint64> {
        skipBlanks();
        bool neg = false;
        if (allowSign && i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            neg = text[i] == QLatin1Char('-');
            ++i;
        }
        qsizetype start = i;
        while (i < n && i - start < maxDigits && text[i].isDigit())
            ++i;
        if (i == start)
            return std::nullopt;
        const qint64 v = text.mid(start, i - start).toLongLong();
        return neg ? -v : v;
    };
    // A month or day name of either language, the longest match first.
    auto readName = [&](std::initializer_list<const char *const *> lists, int count) -> int {
        skipBlanks();
        int best = -1;
        qsizetype bestLen = 0;
        for (const char *const *list : lists) {
            for (int k = 0; k < count; ++k) {
                const QString name = QString::fromUtf8(list[k]);
                if (name.size() > bestLen && text.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    best = k;
                    bestLen = name.size();
                }
            }
        }
        if (best >= 0)
            i += bestLen;
        return best;
    };
    bool ended = false;
    for (const Element &e : elements) {
        if (ended)
            break;
        if (e.code.isEmpty()) {
            // Any punctuation of the text stands for any punctuation of the format.
            if (text.mid(i, e.literal.size()).compare(e.literal, Qt::CaseInsensitive) == 0 && !e.literal.isEmpty()
                && !isFormatPunctuation(e.literal[0])) {
                i += e.literal.size();
                continue;
            }
            while (i < n && (isFormatPunctuation(text[i]) || text[i].isSpace()))
                ++i;
            continue;
        }
        const QString &c = e.code;
        if (c == QLatin1String("FM") || c == QLatin1String("FX"))
            continue;
        // Stray separators before a value are forgiven, but a minus sign is left standing so that
        // it reaches the value's reader and is refused there. A minus that serves as a separator
        // has to be matched by a literal in the format.
        while (i < n && (isFormatPunctuation(text[i]) || text[i].isSpace()) && text[i] != QLatin1Char('-'))
            ++i;
        // Text that runs out early is accepted and the remaining elements keep their defaults:
        // "2024-03" under YYYY-MM-DD gives 1 March 2024 at midnight. implicitDate needs this for
        // dates without a time.
        if (i >= n) {
            ended = true;
            break;
        }
        auto number = [&](int digits) {
            auto v = readNumber(digits);
            if (!v)
                fail("ORA-01858: a non-numeric character was found where a numeric was expected");
            return *v;
        };
        if (c == QLatin1String("YYYY") || c == QLatin1String("SYYYY") || c == QLatin1String("IYYY")
            || c == QLatin1String("YEAR")) {
            p.year = static_cast<int>(number(4));
        } else if (c == QLatin1String("RRRR") || c == QLatin1String("RR")) {
            const qsizetype start = i;
            const qint64 v = number(4);
            // One or two digits are completed to the year nearest in half-centuries; three or four
            // are taken as written. When the current year is 2024, 49 becomes 2049 and 50 becomes
            // 1950. In 2060, 49 would become 2149 and 50 would stay in 2050.
            if (i - start <= 2) {
                const int current = today.year() % 100, century = today.year() - current;
                int y = static_cast<int>(v);
                if (current < 50)
                    y += v < 50 ? century : century - 100;
                else
                    y += v < 50 ? century + 100 : century;
                p.year = y;
            } else {
                p.year = static_cast<int>(v);
            }
        } else if (c == QLatin1String("YYY") || c == QLatin1String("IYY")) {
            p.year = today.year() / 1000 * 1000 + static_cast<int>(number(3));
        } else if (c == QLatin1String("YY") || c == QLatin1String("IY")) {
            // Stays in the current century whatever the digits, unlike RR: when the current year
            // is 2024, 99 gives 2099 here but 1999 there.
            p.year = today.year() / 100 * 100 + static_cast<int>(number(2));
        } else if (c == QLatin1String("Y")) {
            p.year = today.year() / 10 * 10 + static_cast<int>(number(1));
        } else if (c == QLatin1String("MM") || c == QLatin1String("MON") || c == QLatin1String("MONTH")
                   || c == QLatin1String("RM")) {
            // The first character decides and not the element, so a number is accepted for MONTH
            // and a name for MM. Names of both languages are tried regardless of the session's
            // language.
            if (text[i].isDigit()) {
                p.month = static_cast<int>(number(2));
            } else {
                int m = readName({kMonthsPt.data(), kMonthsEn.data(), kMonAbbrPt.data(), kMonAbbrEn.data()}, 12);
                if (m < 0)
                    fail("ORA-01843: not a valid month");
                p.month = m + 1;
            }
        } else if (c == QLatin1String("DD")) {
            p.day = static_cast<int>(number(2));
        } else if (c == QLatin1String("DDD")) {
            dayOfYear = static_cast<int>(number(3));
        } else if (c == QLatin1String("D")) {
            // The weekday number is range-checked and then dropped, as are the day names below. It
            // does not influence the date, nor is it compared with it.
            const qint64 v = number(1);
            if (v < 1 || v > 7)
                fail("ORA-01846: not a valid day of the week");
        } else if (c == QLatin1String("DAY") || c == QLatin1String("DY")) {
            if (readName({kDaysPt.data(), kDaysEn.data(), kDayAbbrPt.data(), kDayAbbrEn.data()}, 7) < 0)
                fail("ORA-01846: not a valid day of the week");
        } else if (c == QLatin1String("HH24")) {
            p.hour = static_cast<int>(number(2));
        } else if (c == QLatin1String("HH") || c == QLatin1String("HH12")) {
            p.hour = static_cast<int>(number(2));
            twelveHour = true;
        } else if (c == QLatin1String("MI")) {
            p.minute = static_cast<int>(number(2));
        } else if (c == QLatin1String("SS")) {
            p.second = static_cast<int>(number(2));
        } else if (c == QLatin1String("SSSSS")) {
            // Splits seconds since midnight into three fields: 45296 gives hour 12, minute 34,
            // second 56. The fields are overwritten, so with a mix of SSSSS and HH24 the later
            // element wins.
            const qint64 v = number(5);
            if (v > 86399)
                fail("ORA-01853: seconds in day must be between 0 and 86399");
            p.hour = static_cast<int>(v / 3600);
            p.minute = static_cast<int>(v / 60 % 60);
            p.second = static_cast<int>(v % 60);
        } else if (c == QLatin1String("FF")) {
            const qsizetype start = i;
            const qint64 v = number(9);
            // The digits are a decimal fraction, so their count sets the scale: "5" means 500 ms,
            // and "123456" means 123 ms with the rest cut off.
            p.msec = static_cast<int>(v * std::pow(10.0, 3 - (i - start)));
        } else if (c == QLatin1String("AM") || c == QLatin1String("PM") || c == QLatin1String("A.M.")
                   || c == QLatin1String("P.M.")) {
            hasMeridian = true;
            static const char *const kMeridian[] = {"A.M.", "P.M.", "AM", "PM"};
            const int k = readName({kMeridian}, 4);
            if (k < 0)
                fail("ORA-01855: AM/A.M. or PM/P.M. required");
            // Depends on the order of the table above, where the afternoon forms hold the odd
            // positions. Either form in the text is accepted for either form in the format.
            pm = k % 2 == 1;
        } else if (c == QLatin1String("J")) {
            julian = number(7);
        } else if (c == QLatin1String("Q") || c == QLatin1String("W") || c == QLatin1String("WW")
                   || c == QLatin1String("IW") || c == QLatin1String("CC") || c == QLatin1String("SCC")) {
            fail("ORA-01820: format code cannot appear in date input format");
        }
    }
    skipBlanks();
    // The format is used up but text remains. Trailing blanks were skipped just before so that
    // they do not count as such a rest.
    if (!ended && i < n)
        fail("ORA-01830: date format picture ends before converting entire input string");
    if (twelveHour || hasMeridian) {
        if (twelveHour && (p.hour < 1 || p.hour > 12))
            fail("ORA-01849: hour must be between 1 and 12");
        // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12 AM gives 0,
        // 12 PM gives 12 and 3 PM gives 15. This waits until after the loop because the AM or PM
        // mark may stand before the hour.
        if (hasMeridian)
            p.hour = p.hour % 12 + (pm ? 12 : 0);
    }
    // A Julian day fixes the whole date and replaces year, month and day read elsewhere. Its
    // digits are read without a sign, so -1 is free to mean that none was given.
    if (julian >= 0) {
        const QDate d = QDate::fromJulianDay(julian);
        p.year = d.year();
        p.month = d.month();
        p.day = d.day();
    }
    if (p.year == 0 || p.year < -4713 || p.year > 9999)
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (dayOfYear > 0) {
        // Resolved after the year is known, since the same number falls on different dates: day 60
        // is 29 February in 2024 and 1 March in 2023. Day 366 of 2023 would land in 2024, which
        // the year comparison catches.
        const QDate d = QDate(p.year, 1, 1).addDays(dayOfYear - 1);
        if (d.year() != p.year)
            fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        p.month = d.month();
        p.day = d.day();
    }
    // The month has to be tested before the day. An invalid month has no length, so the day test
    // would fail first and report the wrong error.
    if (p.month < 1 || p.month > 12)
        fail("ORA-01843: not a valid month");
    if (p.day < 1 || p.day > QDate(p.year, p.month, 1).daysInMonth())
        fail("ORA-01847: day of month must be between 1 and last day of month");
    if (p.hour < 0 || p.hour > 23)
        fail("ORA-01850: hour must be between 0 and 23");
    if (p.minute < 0 || p.minute > 59)
        fail("ORA-01851: minutes must be between 0 and 59");
    if (p.second < 0 || p.second > 59)
        fail("ORA-01852: seconds must be between 0 and 59");
    return join(p);
}

// Reads a date given without a format. A year-first text in ISO style is recognised whatever the
// session's format is; other text goes by the session's format.
double implicitDate(const QString &text, const Nls &nls)
{
    static const QRegularExpression kIso(QStringLiteral("^\\s*\\d{4}-\\d{1,2}-\\d{1,2}([ T]\\d{1,2}:\\d{1,2}(:\\d{1,2}(\\.\\d+)?)?)?\\s*$"));
    if (kIso.match(text).hasMatch()) {
        QString t = text.trimmed();
        // T is not punctuation to parseDate and would be refused where HH24 expects digits.
        t.replace(QLatin1Char('T'), QLatin1Char(' '));
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        // The fraction is cut off because the format below ends at SS, and leftover text such as
        // ".123" would raise ORA-01830. The result has whole seconds.
        if (dot > 0)
            t.truncate(dot);
        return parseDate(t, QStringLiteral("YYYY-MM-DD HH24:MI:SS"), nls);
    }
    return parseDate(text, nls.dateFormat, nls);
}

// Sets a date back to the start of the given unit. Units of a day or longer return midnight; hour
// and minute units keep the date and clear the smaller time fields. The unit's letter case and
// outer blanks do not matter, and an unknown unit throws.
double truncDate(double serial, const QString &unitText)
{
    const QString unit = unitText.trimmed().toUpper();
    Parts p = split(serial);
    const QDate d = QDate(p.year, p.month, p.day);
    auto dayOnly = [&](const QDate &x) { return toSerial(x); };
    // Centuries begin in years ending in 01, hence the subtraction before dividing: 2000 goes back
    // to 1901, while 2001 stays.
    if (unit == QLatin1String("CC") || unit == QLatin1String("SCC"))
        return dayOnly(QDate((p.year - 1) / 100 * 100 + 1, 1, 1));
    if (unit == QLatin1String("SYYYY") || unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR")
        || unit == QLatin1String("SYEAR") || unit == QLatin1String("YYY") || unit == QLatin1String("YY")
        || unit == QLatin1String("Y"))
        return dayOnly(QDate(p.year, 1, 1));
    if (unit == QLatin1String("IYYY") || unit == QLatin1String("IYY") || unit == QLatin1String("IY")
        || unit == QLatin1String("I")) {
        int isoYear = 0;
        d.weekNumber(&isoYear);
        // 4 January lies in week 1 of its ISO year by definition, so the Monday of its week starts
        // that year. For 2 January 2021 the ISO year is 2020, whose 4 January is a Saturday, and
        // five days back gives 30 December 2019.
        QDate jan4(isoYear, 1, 4);
        return dayOnly(jan4.addDays(1 - jan4.dayOfWeek()));
    }
    // Integer division groups the months by three: August gives 7 / 3 * 3 + 1 = 7, so 1 July.
    if (unit == QLatin1String("Q"))
        return dayOnly(QDate(p.year, (p.month - 1) / 3 * 3 + 1, 1));
    if (unit == QLatin1String("MONTH") || unit == QLatin1String("MON") || unit == QLatin1String("MM")
        || unit == QLatin1String("RM"))
        return dayOnly(QDate(p.year, p.month, 1));
    // Three kinds of week follow. WW counts in sevens from 1 January, so day 10 of the year goes
    // back to day 8. IW goes back to Monday. W counts in sevens from the first of the month, so
    // the 17th goes back to the 15th.
    if (unit == QLatin1String("WW")) {
        const int offset = (d.dayOfYear() - 1) % 7;
        return dayOnly(d.addDays(-offset));
    }
    if (unit == QLatin1String("IW"))
        return dayOnly(d.addDays(1 - d.dayOfWeek()));
    if (unit == QLatin1String("W"))
        return dayOnly(d.addDays(-((p.day - 1) % 7)));
    if (unit == QLatin1String("DDD") || unit == QLatin1String("DD") || unit == QLatin1String("J"))
        return dayOnly(d);
    // Goes back to Sunday, the first day in weekDay's numbering; a Sunday stays where it is.
    if (unit == QLatin1String("DAY") || unit == QLatin1String("DY") || unit == QLatin1String("D"))
        return dayOnly(d.addDays(-(weekDay(d) - 1)));
    if (unit == QLatin1String("HH") || unit == QLatin1String("HH12") || unit == QLatin1String("HH24")) {
        p.minute = p.second = p.msec = 0;
        return join(p);
    }
    if (unit == QLatin1String("MI")) {
        p.second = p.msec = 0;
        return join(p);
    }
    fail("ORA-01899: bad precision specifier");
}

double roundDate(double serial, const QString &unitText)
{
    const QString unit = unitText.trimmed().toUpper();
    const Parts p = split(serial);
    // Noon and later go to the next day. Using floor instead of a cast keeps this right before day
    // zero: -1.75 is 06:00 on day -2 and gives -2, where a cast would give -1.
    if (unit == QLatin1String("DDD") || unit == QLatin1String("DD") || unit == QLatin1String("J"))
        return std::floor(serial + 0.5);
    // Half a unit is added and the result truncated: 1/48 of a day is 30 minutes, and 1/2880 for
    // the minute unit below is 30 seconds.
    if (unit == QLatin1String("HH") || unit == QLatin1String("HH12") || unit == QLatin1String("HH24"))
        return truncDate(serial + 1.0 / 48, unit);
    if (unit == QLatin1String("MI"))
        return truncDate(serial + 1.0 / 2880, unit);
    if (unit == QLatin1String("MONTH") || unit == QLatin1String("MON") || unit == QLatin1String("MM")
        || unit == QLatin1String("RM"))
        return p.day >= 16 ? toSerial(QDate(p.year, p.month, 1).addMonths(1)) : toSerial(QDate(p.year, p.month, 1));
    if (unit == QLatin1String("SYYYY") || unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR")
        || unit == QLatin1String("YYY") || unit == QLatin1String("YY") || unit == QLatin1String("Y"))
        return p.month >= 7 ? toSerial(QDate(p.year + 1, 1, 1)) : toSerial(QDate(p.year, 1, 1));
    if (unit == QLatin1String("Q")) {
        const int first = (p.month - 1) / 3 * 3 + 1;
        // The turning point is the 16th of the quarter's second month. 15 May goes back to 1
        // April, while 16 May goes on to 1 July.
        const bool up = p.month > first + 1 || (p.month == first + 1 && p.day >= 16);
        return toSerial(QDate(p.year, first, 1).addMonths(up ? 3 : 0));
    }
    return truncDate(serial, unit);
}

// Adds calendar months and keeps the time of day; a negative count goes back. The last day of a
// month stays the last day, so 28 February 2023 plus one month is 31 March, not 28 March.
double addMonths(double serial, int months)
{
    const QDateTime dt = fromSerial(serial);
    const QDate d = dt.date();
    // Moving from the first of the month keeps the month step apart from the choice of day. The
    // day is then limited to the target's length, so 30 January 2024 plus one month is 29
    // February.
    QDate target = QDate(d.year(), d.month(), 1).addMonths(months);
    const bool lastOfMonth = d.day() == d.daysInMonth();
    const int day = lastOfMonth ? target.daysInMonth() : std::min(d.day(), target.daysInMonth());
    target = QDate(target.year(), target.month(), day);
    return toSerial(db::wallClock(target, dt.time()));
}

double lastDay(double serial)
{
    const QDateTime dt = fromSerial(serial);
    const QDate d = dt.date();
    return toSerial(db::wallClock(QDate(d.year(), d.month(), d.daysInMonth()), dt.time()));
}

// Positive when a is the later date. Equal days of the month, or two month ends, give a whole
// number and the time of day is ignored, so 31 January to 29 February 2024 counts as exactly one
// month.
double monthsBetween(double a, double b)
{
    const Parts x = split(a), y = split(b);
    const double whole = (x.year - y.year) * 12.0 + (x.month - y.month);
    const bool lastX = x.day == QDate(x.year, x.month, 1).daysInMonth();
    const bool lastY = y.day == QDate(y.year, y.month, 1).daysInMonth();
    if (x.day == y.day || (lastX && lastY))
        return whole;
    const double fracX = a - std::floor(a), fracY = b - std::floor(b);
    // The remainder is measured in months of 31 days whatever the real lengths. From 1 February at
    // midnight to 15 March at noon this gives 1 + 14.5 / 31, about 1.468.
    return whole + ((x.day - y.day) + (fracX - fracY)) / 31.0;
}

QString numberText(qint64 value) { return QString::number(value); }

QString numberText(double value, const Nls &nls)
{
    if (std::isnan(value) || std::isinf(value))
        return value > 0 ? QStringLiteral("~") : QStringLiteral("-~");
    // Whole numbers below 1e15 are written through an integer, which avoids an exponent and prints
    // a negative zero as "0". The limit keeps the cast well inside the range of qint64.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as .3 and not
    // with a tail of digits.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // An exponent is replaced by plain digits with 20 decimals, then the padding zeros go:
        // 1e-7 ends as .0000001. Zeros are removed only when there is a decimal point, and the
        // loop stops at it, so those of a large whole number stay.
        s = QString::number(value, 'f', 20);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    // The zero before the decimal point is dropped, so 0.5 reads .5 and -0.5 reads -.5. This looks
    // for a dot and so must come before the session's decimal character is put in.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    s.replace(QLatin1Char('.'), nls.decimal);
    return s;
}

// Tells number formats from other texts, which matters because D and MI are date elements too. The
// lookahead asks for at least one 0, 9 or X, so "DD" and "MI" alone are not taken for number
// formats.
bool isNumberFormat(const QString &format)
{
    static const QRegularExpression kNumber(
        QStringLiteral("^(FM)?[S$L]?(?=[09X,.GDV$B]*[09X])[09X,.GDV$B]*(EEEE)?(S|MI|PR)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return kNumber.match(format.trimmed()).hasMatch();
}

// Takes the modifiers off the format, lays the digits into what is left, then adds sign, currency
// and brackets around them. The format has a fixed width, which a number too large for it fills
// with # characters; FM trims the blanks of a normal result.
QString formatNumber(double value, const QString &formatText, const Nls &nls)
{
    QString f = formatText.trimmed().toUpper();
    bool fill = false, leadSign = false, trailSign = false, minus = false, brackets = false, dollar = false, blankZero = false;
    if (f.startsWith(QLatin1String("FM"))) {
        fill = true;
        f.remove(0, 2);
    }
    if (f.startsWith(QLatin1Char('S'))) {
        leadSign = true;
        f.remove(0, 1);
    }
    if (f.endsWith(QLatin1String("MI"))) {
        minus = true;
        f.chop(2);
    } else if (f.endsWith(QLatin1String("PR"))) {
        brackets = true;
        f.chop(2);
    } else if (f.endsWith(QLatin1Char('S'))) {
        trailSign = true;
        f.chop(1);
    }
    if (f.contains(QLatin1Char('$')) || f.contains(QLatin1Char('L'))) {
        dollar = true;
        f.remove(QLatin1Char('$'));
        f.remove(QLatin1Char('L'));
    }
    if (f.contains(QLatin1Char('B'))) {
        blankZero = true;
        f.remove(QLatin1Char('B'));
    }
    // With the modifiers gone, just digit positions, group marks and at most one decimal mark may
    // remain. Modifiers in an unexpected place are still there and are refused here.
    static const QRegularExpression kBody(QStringLiteral("^[09,G]*([.D][09]*)?$"));
    if (f.isEmpty() || !kBody.match(f).hasMatch())
        throw OracleError{QStringLiteral("ORA-01481: invalid number format model")};
    qsizetype point = f.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = f.indexOf(QLatin1Char('D'));
    const QString intFormat = point < 0 ? f : f.left(point);
    const QString fracFormat = point < 0 ? QString() : f.mid(point + 1);
    const int fracDigits = static_cast<int>(fracFormat.size());
    int intPositions = 0;
    for (QChar ch : intFormat)
        if (ch == QLatin1Char('9') || ch == QLatin1Char('0'))
            ++intPositions;

    const bool negative = value < 0;
    const double scale = std::pow(10.0, fracDigits);
    // Rounds the absolute value half up, so -2.5 and 2.5 round alike and the sign is added later.
    // The tiny extra makes up for binary storage: 1.005 * 100 comes out just under 100.5 and would
    // otherwise round to 1.00 instead of 1.01.
    const double rounded = std::floor(std::fabs(value) * scale + 0.5 + 1e-9) / scale;
    QString digits = QString::number(rounded, 'f', fracDigits);
    QString intDigits = digits.section(QLatin1Char('.'), 0, 0);
    QString fracText = fracDigits > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    const bool zeroValue = rounded == 0;
    // A lone zero before the point is dropped so that the format decides whether it shows: 0.5
    // gives ".50" with 999.99 but "0.50" with 990.99. With the plain format 999 it is kept, or the
    // number 0 would print as nothing. It must also go when there are no integer positions, or the
    // size test below would report an overflow.
    if (intDigits == QLatin1String("0") && (fracDigits > 0 || intPositions == 0 || !intFormat.contains(QLatin1Char('9'))))
        intDigits.clear();
    if (intDigits == QLatin1String("0") && intFormat.contains(QLatin1Char('0')))
        intDigits.clear();
    // One character per format position plus one for the sign; the currency sign and the second
    // bracket take one more each. For 999 that is 4, so 1234 gives "####".
    const int width = static_cast<int>(intFormat.size() + (point < 0 ? 0 : 1) + fracFormat.size()) + 1
                      + (dollar ? 1 : 0) + (brackets ? 1 : 0);
    if (intDigits.size() > intPositions)
        return QString(width, QLatin1Char('#'));
    if (blankZero && zeroValue)
        return QString(width, QLatin1Char(' '));

    // Integer part, from the right: a digit, a forced zero from the first 0 on, or a blank.
    const qsizetype firstZero = intFormat.indexOf(QLatin1Char('0'));
    QString intOut(intFormat.size(), QLatin1Char(' '));
    qsizetype di = intDigits.size() - 1;
    qsizetype leftmostPrinted = intFormat.size();
    // Digits are placed from the right and separators stepped over. For 1234 in 99,999 the 4, 3
    // and 2 fill the last three places, the 1 goes before the comma, and the first place stays
    // blank.
    for (qsizetype k = intFormat.size() - 1; k >= 0; --k) {
        const QChar ch = intFormat[k];
        if (ch == QLatin1Char('9') || ch == QLatin1Char('0')) {
            if (di >= 0) {
                intOut[k] = intDigits[di--];
                leftmostPrinted = k;
            } else if (firstZero >= 0 && k >= firstZero) {
                intOut[k] = QLatin1Char('0');
                leftmostPrinted = k;
            }
        }
    }
    for (qsizetype k = 0; k < intFormat.size(); ++k) {
        const QChar ch = intFormat[k];
        // A separator appears only to the right of the first printed digit: 1234 shows its comma,
        // but for 12 in 99,999 the place stays blank. A comma is printed as it is, while G takes
        // the session's group character.
        if ((ch == QLatin1Char(',') || ch == QLatin1Char('G')) && k > leftmostPrinted)
            intOut[k] = ch == QLatin1Char(',') ? QLatin1Char(',') : nls.group;
    }
    QString fracOut;
    if (point >= 0) {
        // A dot in the format is printed literally, while D takes the session's decimal character.
        fracOut = f[point] == QLatin1Char('.') ? QStringLiteral(".") : QString(nls.decimal);
        QString frac = fracText;
        if (fill) {
            // FM drops the trailing zeros that stand on 9 positions.
            qsizetype keep = frac.size();
            // With FM, 1.5 gives "1.5" under 999.99 but "1.50" under 999.90, because a 0 position
            // holds its zero. The point itself stays, so 1 under FM999.99 gives "1.".
            while (keep > 0 && frac[keep - 1] == QLatin1Char('0') && fracFormat[keep - 1] == QLatin1Char('9'))
                --keep;
            frac.truncate(keep);
        }
        fracOut += frac;
    }
    QString number = intOut.trimmed() + fracOut;
    // The leading blanks are counted here and put back after the sign is attached, so the sign
    // stands next to the number: -12 in 999 gives " -12".
    const qsizetype blanks = intOut.size() - intOut.trimmed().size();
    QString sign;
    QString out;
    if (leadSign)
        number = (negative ? QLatin1String("-") : QLatin1String("+")) + number;
    else if (!trailSign && !minus && !brackets)
        number = (negative ? QLatin1String("-") : QLatin1String(" ")) + number;
    if (dollar)
        number = QLatin1Char('$') + number;
    if (trailSign)
        number += negative ? QLatin1Char('-') : QLatin1Char('+');
    if (minus)
        number += negative ? QLatin1Char('-') : QLatin1Char(' ');
    // A positive number gets blanks where the brackets would be, which keeps both signs at the
    // same width.
    if (brackets)
        number = negative ? QLatin1Char('<') + number + QLatin1Char('>') : QLatin1Char(' ') + number + QLatin1Char(' ');
    out = QString(blanks, QLatin1Char(' ')) + number;
    if (fill)
        out = out.trimmed();
    return out;
}

namespace {

// Digits checked by the caller; beyond a double's range ("1e999") is no number.
double finiteNumber(const QString &digits)
{
    const double v = digits.toDouble();
    if (!std::isfinite(v))
        throw OracleError{QStringLiteral("ORA-01426: numeric overflow")};
    return v;
}

} // namespace

// Reads a number without a format. This pattern comes first and takes a single dot or comma as the
// decimal point whatever the session says, so "1,234" is 1.234 and not 1234.
double parseNumber(const QString &textIn, const Nls &nls)
{
    QString text = textIn.trimmed();
    static const QRegularExpression kPlain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression kGrouped(QStringLiteral("^[+-]?\\d{1,3}([.,]\\d{3})+([.,]\\d*)?$"));
    if (kPlain.match(text).hasMatch()) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return finiteNumber(text);
    }
    if (kGrouped.match(text).hasMatch()) {
        // Both separators: the session's decimal character decides, the other groups.
        const QChar other = nls.decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        // Both separators have to be present with the decimal one last. If the decimal character
        // is a comma, "1.234,56" gives 1234.56, while "1,234.56" is refused as ambiguous input
        // rather than read the other way.
        if (text.contains(nls.decimal) && text.contains(other) && text.lastIndexOf(nls.decimal) > text.lastIndexOf(other)) {
            text.remove(other);
            text.replace(nls.decimal, QLatin1Char('.'));
            return finiteNumber(text);
        }
    }
    throw OracleError{QStringLiteral("ORA-01722: invalid number")};
}

// Reads a number with the help of a format, which is consulted for its separators and for MI.
// Unlike the version without a format, this one does not accept exponents.
double parseNumber(const QString &textIn, const QString &formatText, const Nls &nls)
{
    const QString f = formatText.toUpper();
    QChar decimal = nls.decimal, group = nls.group;
    // A literal dot or comma in the format fixes both roles, dot as decimal and comma as group. A
    // format with D and G, or with no separator, leaves them to the session.
    if (f.contains(QLatin1Char('.')) || f.contains(QLatin1Char(','))) {
        decimal = QLatin1Char('.');
        group = QLatin1Char(',');
    }
    QString text = textIn.trimmed();
    text.remove(QLatin1Char('$'));
    // A trailing minus is moved to the front, where the number pattern expects it: "123-" becomes
    // "-123". Angle brackets below mean a negative number as well, so "<123>" gives the same.
    if (f.contains(QLatin1String("MI")) && text.endsWith(QLatin1Char('-'))) {
        text.chop(1);
        text.prepend(QLatin1Char('-'));
    }
    if (text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
        text = QLatin1Char('-') + text.mid(1, text.size() - 2);
    // Group marks have to go before the decimal mark becomes a dot. Where the dot is the group
    // mark, "1.234,56" would otherwise turn into "1.234.56", and removing dots would then lose the
    // decimal point.
    text.remove(group);
    text.replace(decimal, QLatin1Char('.'));
    static const QRegularExpression kPlain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!kPlain.match(text.trimmed()).hasMatch())
        throw OracleError{QStringLiteral("ORA-01722: invalid number")};
    return finiteNumber(text.trimmed());
}

} // namespace vexor::hostdb::ora
