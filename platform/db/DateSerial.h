#pragma once
// Date-times as the system holds them: wall-clock values with no time zone.
//
// Two numeric forms exist, each turned into the other here and nowhere else:
// - the serial (the original platform's date-time value): days since
//   30/12/1899; before that day the whole part counts days back while the
//   fraction is still the time of day (29/12/1899 06:00 is -1.25);
// - the day count of the embedded database: a straight line through
//   30/12/1899 (the same moment is -0.75), so that its arithmetic and TRUNC
//   (a floor) are the database's.
// A QDateTime made from either is tagged UTC only so that Qt never looks it up
// in the local zone: a day whose local midnight is skipped, or an hour that
// repeats, is still an ordinary wall-clock value. Only the clock is read in
// local time (wallClockNow).
#include <QDateTime>

namespace vexor::db {

constexpr qint64 kMSecsPerDay = 86400000;

// The calendar day and the milliseconds of the day of a serial, rounded to
// the millisecond (a time that rounds up to midnight is the next day).
void splitSerial(double serial, qint64 &days, qint64 &msOfDay);
double joinSerial(qint64 days, qint64 msOfDay);

// Serial <-> the embedded database's day count.
double serialToDayCount(double serial);
double dayCountToSerial(double dayCount);

// Serial <-> wall-clock QDateTime. A QDateTime whose date and time are set is
// taken as written even when Qt calls it invalid in the local zone (a time in
// a skipped hour); one without a date gives 0.
double DateTimeToSerial(const QDateTime &dt);
QDateTime SerialToDateTime(double serial);

// A date and time as a wall-clock QDateTime (see above); an invalid date stays invalid.
QDateTime wallClock(const QDate &date, const QTime &time = QTime(0, 0));
// The same date and time of any QDateTime, whatever its zone.
QDateTime wallClock(const QDateTime &dt);
// A text read with a QDateTime format as a wall-clock value (invalid when it does not match).
QDateTime wallClockFromString(const QString &text, const QString &format);
// True when dt names a date (and time), even one the local zone skips.
bool hasWallClock(const QDateTime &dt);

// The local clock's date and time, read once, as a wall-clock value.
QDateTime wallClockNow();

} // namespace vexor::db
