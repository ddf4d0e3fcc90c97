#pragma once
// Oracle's conversions between text, numbers and dates, as the embedded
// database needs them for TO_CHAR, TO_DATE, TO_NUMBER and the implicit
// conversions.
//
// Dates are stored as serial numbers: days since 30/12/1899 00:00 with the
// time of day as the fraction (the original platform's TDateTime), so that
// Oracle's day arithmetic (date + 1, date - date, date + 1/24) is plain
// arithmetic and TRUNC of a date is its whole part.
#include <QDateTime>
#include <QString>

#include <optional>

namespace vexor::hostdb {

// Session settings that change conversions (ALTER SESSION SET NLS_...).
struct Nls {
    QString dateFormat = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
    bool portuguese = true; // NLS_DATE_LANGUAGE: BRAZILIAN PORTUGUESE, else AMERICAN
};

// Thrown by the conversions; the text is an Oracle message ("ORA-01843: not a valid month").
// A routine's own statement that failed keeps SQLite's code, so that a file
// the database cannot write stays that failure for the caller (0: none).
struct OracleError {
    QString message;
    int sqliteCode = 0;
};

namespace ora {

// The database's day count (README, "Dates") of a wall-clock date-time, and back.
double toSerial(const QDateTime &dt);
double toSerial(const QDate &d);
QDateTime fromSerial(double serial);
// The day count itself when its date (to the millisecond) lies within
// 01/01/0001-31/12/9999, what the database holds; else OracleError ORA-01841.
double checkDateRange(double dayCount);
// The current time as Oracle's DATE holds it (whole seconds).
double nowSerial(qint64 offsetMSecs = 0);

QString formatDate(double serial, const QString &format, const Nls &nls);
double parseDate(const QString &text, const QString &format, const Nls &nls);  // throws OracleError
// Implicit conversion of a text to a date: the session format, leniently
// ("05/01/2025", "05/01/2025 10:30", ISO "2025-01-05 10:30:00").
double implicitDate(const QString &text, const Nls &nls);                      // throws OracleError
// TRUNC / ROUND of a date to a format unit ("MM", "YYYY", "DD", "HH", ...).
double truncDate(double serial, const QString &unit);                           // throws OracleError
double roundDate(double serial, const QString &unit);                           // throws OracleError
double addMonths(double serial, int months);
double lastDay(double serial);
double monthsBetween(double a, double b);

// TO_CHAR of a number without a format: no trailing zeros, no leading zero (".5").
QString numberText(double value, const Nls &nls);
QString numberText(qint64 value);
QString formatNumber(double value, const QString &format, const Nls &nls);      // throws OracleError
// TO_NUMBER: blanks around allowed, either decimal separator when unambiguous.
double parseNumber(const QString &text, const Nls &nls);                        // throws OracleError
double parseNumber(const QString &text, const QString &format, const Nls &nls); // throws OracleError
// Whether a TO_CHAR format is a number format ("09", "FM999G990D00") rather than a date format.
bool isNumberFormat(const QString &format);

} // namespace ora
} // namespace vexor::hostdb
