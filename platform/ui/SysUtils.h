#pragma once
// The module's format settings and the original's conversions that use them.
//
// FormatSettings() is process-wide. From load on its short date format is
// "dd/mm/yyyy" with "/" as the date separator, whatever the system locale
// says; the decimal and thousands separators, the time separator, the long
// and short time formats, the long date format and the month and day names
// come from the system locale (QLocale::system()). Code and tests may change
// any field; every routine below reads the settings at each call.
//
// Format strings are the original's:
//   FormatFloat: "0" digit, "#" optional digit, "." decimal point (the
//     setting's separator is written), "," anywhere in the integer part turns
//     on thousands separators, "E+"/"E-"/"e+"/"e-" scientific, '...' and
//     "..." literal text, ";" separates the positive, negative and zero
//     sections. Rounding is half away from zero on the decimal digits.
//   FormatDateTime: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right
//     after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p
//     ampm, "/" the date separator, ":" the time separator, quoted literals.
//
// Date-times: TDateTime is the original's serial number (days since
// 30/12/1899, the fraction is the time of day); QDateTime overloads are given
// where callers hold one (wall-clock values: platform/db/DateSerial.h).
// Conversions that fail throw ConvertError (a db::Error) with the original's message ("'abc' is not a valid floating
// point value", "'31/02/2023' is not a valid date").
//
// Sources: SysUtilsSettings.cpp (settings, the data layer's texts),
// SysUtilsText.cpp, SysUtilsNumbers.cpp, SysUtilsDates.cpp (serials, clock,
// formatting and reading dates).
#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>

class QLocale;

namespace vexor::ui {

class ConvertError : public db::Error {
public:
    using db::Error::Error;
};

using TDateTime = double;

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames; // Sunday first, as the original
    std::array<QString, 7> LongDayNames;
    int TwoDigitYearCenturyWindow = 50;

    // Separators, time formats, long date format and names of `locale`; the
    // short date format and date separator stay the module's.
    static TFormatSettings fromLocale(const QLocale &locale);
};

// The module's settings.
TFormatSettings &FormatSettings();

// --- texts -----------------------------------------------------------------------------------
// Removes blanks and control characters (everything up to U+0020) from both ends.
QString Trim(const QString &s);
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);
// Changes only the letters a-z / A-Z.
QString UpperCase(const QString &s);
QString LowerCase(const QString &s);

// --- whole numbers ---------------------------------------------------------------------------
// The original's reading: leading blanks, a sign, decimal digits or "$"/"0x" hex.
bool TryStrToInt(const QString &s, int &value);
int StrToInt(const QString &s); // ConvertError "'x' is not a valid integer value"
int StrToIntDef(const QString &s, int def);
QString IntToStr(long long value);

// --- floats ------------------------------------------------------------------------------------
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

QString FormatFloat(const QString &format, long double value);
QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs);
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs);
// 15 significant digits, general format.
QString FloatToStr(long double value);
QString FloatToStr(long double value, const TFormatSettings &fs);
// Blanks around, a sign, digits with the decimal separator, an exponent.
bool TryStrToFloat(const QString &s, long double &value);
bool TryStrToFloat(const QString &s, long double &value, const TFormatSettings &fs);
long double StrToFloat(const QString &s);
long double StrToFloat(const QString &s, const TFormatSettings &fs);
long double StrToFloatDef(const QString &s, long double def);

// --- dates -------------------------------------------------------------------------------------
TDateTime DateTimeToSerial(const QDateTime &dt);
QDateTime SerialToDateTime(TDateTime serial);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// Splits as the original: the time of day rounded to the millisecond.
void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute, int &second,
                    int &msec);
// Now and Date read the module's clock: the system clock moved by an offset
// in milliseconds, 0 unless set. The host's --today and the tests set it to
// fix the day a document prints; SetClockOffset(0) puts it back.
TDateTime Now();
TDateTime Date();
void SetClockOffset(qint64 msecs);
qint64 ClockOffset();
// The offset that makes Date() return `day`, keeping the time of day.
qint64 ClockOffsetForDay(const QDate &day);

QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs);
QString FormatDateTime(const QString &format, const QDateTime &value);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
// Short date, then the long time unless the time is midnight.
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(const QDateTime &value);

bool TryStrToDate(const QString &s, TDateTime &value);
bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs);
TDateTime StrToDate(const QString &s);
bool TryStrToTime(const QString &s, TDateTime &value);
TDateTime StrToTime(const QString &s);
bool TryStrToDateTime(const QString &s, TDateTime &value);
TDateTime StrToDateTime(const QString &s);

// Makes the data layer (field texts, Variant conversions, display formats)
// use these conversions and the module's settings; the module calls it once
// at load. db::setTextFormats({}) puts the data layer's defaults back.
void installDbTextFormats();

} // namespace vexor::ui
