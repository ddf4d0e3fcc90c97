/*
 * Converts between QDateTime and a serial number whose whole part counts days from 30/12/1899 and
 * whose fraction is the time of day. Below zero the fraction is subtracted, so serials do not run
 * evenly through time; the day count form does and suits arithmetic. Date-times carry wall-clock
 * digits labelled UTC, which keeps daylight saving gaps out of them.
 */
#include "platform/db/DateSerial.h"

#include <cmath>

namespace vexor::db {

namespace {
const QDate kSerialEpoch(1899, 12, 30);
constexpr double kMSecsPerDayF = double(kMSecsPerDay);
} // namespace

void splitSerial(double serial, qint64 &days, qint64 &msOfDay)
{
    double whole = std::trunc(serial);
    msOfDay = std::llround(std::fabs(serial - whole) * kMSecsPerDayF);
    // The time counts forward from the day's midnight on both sides of the
    // epoch, so rounding up to 24:00 is the next day (-1.99999 is 30/12/1899).
    if (msOfDay >= kMSecsPerDay) {
        msOfDay = 0;
        whole += 1;
    }
    days = qint64(whole);
}

// The inverse of splitSerial: -1.25 splits into day -1 and 06:00, and joins back as -1 - 0.25.
double joinSerial(qint64 days, qint64 msOfDay)
{
    const double frac = double(msOfDay) / kMSecsPerDayF;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

// -1.25 becomes -1 + 0.25 = -0.75; dayCountToSerial floors that to -1 with 0.25 left over, giving
// -1.25 again.
double serialToDayCount(double serial)
{
    qint64 days, ms;
    splitSerial(serial, days, ms);
    return double(days) + double(ms) / kMSecsPerDayF;
}

double dayCountToSerial(double dayCount)
{
    double days = std::floor(dayCount);
    qint64 ms = std::llround((dayCount - days) * kMSecsPerDayF);
    if (ms >= kMSecsPerDay) {
        days += 1;
        ms = 0;
    }
    return joinSerial(qint64(days), ms);
}

double DateTimeToSerial(const QDateTime &dt)
{
    // Without a valid date the result is 0, the same value as midnight on 30/12/1899.
    if (!hasWallClock(dt))
        return 0;
    return joinSerial(kSerialEpoch.daysTo(dt.date()), dt.time().msecsSinceStartOfDay());
}

QDateTime SerialToDateTime(double serial)
{
    qint64 days, ms;
    splitSerial(serial, days, ms);
    return wallClock(kSerialEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime wallClock(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime wallClock(const QDateTime &dt)
{
    return hasWallClock(dt) ? wallClock(dt.date(), dt.time()) : QDateTime();
}

QDateTime wallClockFromString(const QString &text, const QString &format)
{
    // Read as UTC: a local-time reading refuses a time the zone skips.
    return QDateTime::fromString(text + QLatin1String(" Z"), format + QLatin1String(" t"));
}

bool hasWallClock(const QDateTime &dt)
{
    return dt.date().isValid();
}

QDateTime wallClockNow()
{
    // Local digits are relabelled, not converted: 14:30 local becomes 14:30 UTC.
    const QDateTime local = QDateTime::currentDateTime();
    return wallClock(local.date(), local.time());
}

} // namespace vexor::db
