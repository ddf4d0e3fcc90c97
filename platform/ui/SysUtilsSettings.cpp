// The module's format settings, and their hand-over to the data layer.
#include "platform/ui/SysUtils.h"

#include "platform/db/TextFormats.h"

#include <QLocale>

namespace vexor::ui {

namespace {

// A Qt date/time format in the original's letters.
QString fromQtFormat(const QString &qt)
{
    // The text is read in one pass as quoted literals and runs of one repeated character, and each
    // round moves i past what it used. Run lengths carry over, so "d MMMM yyyy" becomes "d mmmm
    // yyyy" and "HH:mm" becomes "hh:nn".
    QString out;
    const qsizetype n = qt.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qt[i];
        if (c == QLatin1Char('\'')) { // quoted text, '' is a quote
            qsizetype j = i + 1;
            QString lit;
            // Stops on the closing quote or at the end of the text, so a literal that is never
            // closed takes all the rest. A doubled quote inside adds one quote and goes on:
            // 'o''clock' comes out as "o'clock" in double quotes.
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
        // Qt tells month from minute by case alone, while the result uses m for months and n for
        // minutes. Both are translated straight from the input, so an m already written for a
        // month is never taken for a minute.
        case 'M':
            out += QString(run, QLatin1Char('m'));
            break;
        case 'm':
            out += QString(run, QLatin1Char('n'));
            break;
        case 'H': case 'h':
            out += QString(run, QLatin1Char('h'));
            break;
        // The mark AP is two different letters, so run counts only the A. The P is added to run
        // here, or the next round would put it out as a quoted letter.
        case 'A':
            out += QStringLiteral("AMPM");
            if (i + 1 < n && qt[i + 1] == QLatin1Char('P'))
                ++run;
            break;
        case 'a':
            out += QStringLiteral("ampm");
            if (i + 1 < n && qt[i + 1] == QLatin1Char('p'))
                ++run;
            break;
        // The blank before the zone was already copied and goes too: "HH:mm:ss t" ends as
        // "hh:nn:ss".
        case 't': // time zone: the original has none
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            break;
        default:
            // A letter with no meaning here is quoted so that it stays plain text; separators and
            // blanks pass as they are.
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
    // Finds the first non-letter right after an hour letter: in "HH:mm" the first H is followed by
    // a letter, the second by the colon. A format without such a place, or an empty one, gives a
    // colon.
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
    // Qt gives the separators as strings, but the settings hold one character, so the first is
    // taken. An empty string leaves the member as it was constructed.
    const QString dp = locale.decimalPoint();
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
    // Qt numbers days from Monday as 1 to Sunday as 7. Index 0 therefore asks for day 7, and
    // indexes 1 to 6 ask for the same number, Monday to Saturday.
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // the original counts from Sunday
        fs.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // The module's dates are "dd/mm/yyyy" whatever the locale says.
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.DateSeparator = QLatin1Char('/');
    return fs;
}

TFormatSettings &FormatSettings()
{
    // Built on the first call and kept until the program ends, so a later change of the system
    // locale is not picked up. Callers get a reference, and what they change holds for everyone.
    static TFormatSettings fs = TFormatSettings::fromLocale(QLocale::system());
    return fs;
}

// =====================================================================================
// the data layer's texts

void installDbTextFormats()
{
    db::TextFormats f;
    f.floatToStr = [](double v) { return FloatToStr(v); };
    f.strToFloat = [](const QString &s) { return double(StrToFloat(s)); };
    // A date without a wall clock becomes an empty text and never reaches the formatter;
    // formatDateTime below keeps the same rule.
    f.dateTimeToStr = [](const QDateTime &dt) { return db::hasWallClock(dt) ? DateTimeToStr(dt) : QString(); };
    f.strToDateTime = [](const QString &s) { return SerialToDateTime(StrToDateTime(s)); };
    f.formatFloat = [](const QString &format, double v) { return FormatFloat(format, v); };
    f.formatDateTime = [](const QString &format, const QDateTime &dt) {
        return db::hasWallClock(dt) ? FormatDateTime(format, dt) : QString();
    };
    db::setTextFormats(f);
}

} // namespace vexor::ui
