// Variants and SQL text scanning: conversions that fail clearly, the serial
// date-times, parameters, blank statements and transaction-ending statements.
#include "platform/db/Params.h"
#include "platform/db/SqlText.h"
#include "platform/db/Variant.h"
#include "tests/common/ErrorOf.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <limits>
#include <type_traits>

using vexor::test::errorOf;

namespace vexor::db {
namespace {

// A pointer never becomes a Boolean; a C text is a String.
static_assert(!std::is_constructible_v<Variant, int *>);
static_assert(!std::is_constructible_v<Variant, const Variant *>);
static_assert(!std::is_constructible_v<Variant, std::nullptr_t>);
// Convertible checks the implicit path, such as passing a QObject pointer to a function that takes
// a Variant.
static_assert(!std::is_convertible_v<QObject *, Variant>);
static_assert(std::is_constructible_v<Variant, const char *>);
static_assert(std::is_constructible_v<Variant, bool>);
// Moving takes the text over: nothing is allocated, nothing can fail.
static_assert(std::is_nothrow_move_constructible_v<Variant>);
// Standard containers such as std::vector move their elements on growth only when the move cannot
// throw; otherwise they copy them.
static_assert(std::is_nothrow_move_assignable_v<Variant>);

TEST(Variant, ConversionsSucceedOrNameWhatFailed)
{
    EXPECT_EQ(Variant("12.5").toDouble(), 12.5);
    EXPECT_EQ(Variant(" 42 ").toInt(), 42);
    // A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(Variant(2.5).toInt(), 2);      // banker's rounding, as the original
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    // Empty converts quietly to 0 or to empty text. Null is a different state, and the same
    // conversions throw for it in the table below.
    EXPECT_EQ(Variant().toInt(), 0);         // Empty
    EXPECT_EQ(Variant().toString(), QString());
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_EQ(Variant(1.5).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(Variant(qint64(7)).toString(), QStringLiteral("7"));

    struct Case { const char *what; std::function<void()> convert; const char *mentions; };
    // Each conversion must throw, and the message must contain the last column. That is usually
    // the offending text, but 1e12, which is above the 32-bit limit of 2147483647, is reported by
    // its target type, Integer.
    const Case cases[] = {
        {"text to number", [] { (void)Variant("abc").toDouble(); }, "abc"},
        {"nan to number", [] { (void)Variant("nan").toDouble(); }, "nan"},
        {"inf to number", [] { (void)Variant("-inf").toDouble(); }, "-inf"},
        {"beyond a double", [] { (void)Variant("1e999").toDouble(); }, "1e999"},
        {"inf to integer", [] { (void)Variant("inf").toInt(); }, "inf"},
        {"text to integer", [] { (void)Variant("12x").toInt(); }, "12x"},
        {"Null to integer", [] { (void)Variant::null().toInt(); }, "Null"},
        {"Null to text", [] { (void)Variant::null().toString(); }, "Null"},
        {"text to boolean", [] { (void)Variant("maybe").toBool(); }, "maybe"},
        {"text to date", [] { (void)Variant("31/02/2023").toDateTime(); }, "31/02/2023"},
        {"too large", [] { (void)Variant(1e12).toInt(); }, "Integer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Error e = errorOf([&] { c.convert(); }, "converted");
        EXPECT_TRUE(e.message().contains(QLatin1String(c.mentions))) << e.what();
    }
    // VarToStr is the lenient route: it turns Null into empty text, where toString throws.
    EXPECT_EQ(VarToStr(Variant::null()), QString());
    EXPECT_TRUE(VarIsNull(Variant::null()));
    EXPECT_FALSE(VarIsNull(Variant()));
}

// The serial, the embedded database's day count and the wall clock, each
// turned into the others by one routine; a local zone that skips the time
// changes nothing.
TEST(DateSerial, SerialDayCountAndWallClockAgree)
{
    // Both numbers count days from 30/12/1899 but treat the time differently. In a serial the
    // fraction is the time of day whatever the sign, so -1.25 is day -1 at 06:00. A day count
    // simply adds it: -1 + 0.25 = -0.75. They differ only for times other than midnight before
    // 30/12/1899.
    struct Case {
        const char *what;
        QDate date;
        QTime time;
        double serial, dayCount;
    };
    const Case cases[] = {
        {"before 30/12/1899", QDate(1899, 12, 29), QTime(6, 0), -1.25, -0.75},
        {"30/12/1899", QDate(1899, 12, 30), QTime(0, 0), 0, 0},
        {"noon of 30/12/1899", QDate(1899, 12, 30), QTime(12, 0), 0.5, 0.5},
        {"last millisecond before", QDate(1899, 12, 28), QTime(23, 59, 59, 999), -2 - 86399999 / 86400000.0,
         -2 + 86399999 / 86400000.0},
        {"first day", QDate(1, 1, 1), QTime(0, 0), -693593, -693593},
        {"last day", QDate(9999, 12, 31), QTime(18, 0), 2958465.75, 2958465.75},
        {"a skipped local midnight", QDate(2026, 9, 6), QTime(0, 30), 46271 + 1 / 48.0, 46271 + 1 / 48.0},
    };
    // The zone is changed for the whole process, so the old value is kept to be put back at the
    // end. In the new zone the clock skips the time used by the 2026 case.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Santiago");
    tzset();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The QDateTime is built here, not in the table, so that it is made after the zone has
        // changed.
        EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(c.date, c.time)), c.serial);   // local, even where invalid
        const QDateTime back = SerialToDateTime(c.serial);
        // Date and time are compared separately, so the check depends only on the wall clock and
        // not on the time zone the result carries.
        EXPECT_EQ(back.date(), c.date);
        EXPECT_EQ(back.time(), c.time);
        EXPECT_DOUBLE_EQ(serialToDayCount(c.serial), c.dayCount);
        EXPECT_DOUBLE_EQ(dayCountToSerial(c.dayCount), c.serial);
    }
    // A time that rounds up to midnight is the next day, on either side of 30/12/1899.
    struct Midnight {
        double serial;
        QDate day;
        double dayCount;
    };
    // Each value is about 0.009 milliseconds from midnight and must round to it. For -1.9999999999
    // the day is -1, which is 29/12/1899, and its time rounds up to 24:00, giving 30/12/1899 and
    // day count 0. Rounding the serial as an ordinary number would give -2 instead.
    const Midnight midnights[] = {
        {1.9999999999, QDate(1900, 1, 1), 2},
        {0.9999999999, QDate(1899, 12, 31), 1},
        {-0.9999999999, QDate(1899, 12, 31), 1},
        {-1.9999999999, QDate(1899, 12, 30), 0},
        {-2.9999999999, QDate(1899, 12, 29), -1},
        {-693593.9999999999, QDate(1, 1, 2), -693592},
        {dayCountToSerial(-0.0000000001), QDate(1899, 12, 30), 0},
        {dayCountToSerial(-1.0000000001), QDate(1899, 12, 29), -1},
    };
    for (const Midnight &m : midnights) {
        SCOPED_TRACE(m.serial);
        EXPECT_EQ(SerialToDateTime(m.serial), wallClock(m.day));
        EXPECT_DOUBLE_EQ(serialToDayCount(m.serial), m.dayCount);
    }
    // Text is read day first, so this is 6 September, inside the skipped hour. The check must come
    // before the zone is restored.
    EXPECT_EQ(Variant("06/09/2026 00:30").toDateTime(), wallClock(QDate(2026, 9, 6), QTime(0, 30)));
    // A null array means TZ was not set at all, which differs from being set to nothing, so it is
    // removed again. The checks above use EXPECT, not ASSERT, so a failure cannot skip this step.
    saved.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved);
    tzset();
}

TEST(Variant, SerialDateTimesMatchTheOriginal)
{
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // 1 January 2000 is 36526 days after 30/12/1899; 18:00 adds three quarters of a day.
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), 36526.0);
    EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(SerialToDateTime(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    // A date without a time counts as its midnight, so the serial is a whole number.
    EXPECT_EQ(Variant(QDate(2000, 1, 2)).toDouble(), 36527.0);
    EXPECT_EQ(Variant(36527.5).toDateTime(), QDateTime(QDate(2000, 1, 2), QTime(12, 0)));
    // Day first again: 2 January, not 1 February.
    EXPECT_EQ(Variant("02/01/2000").toDateTime(), QDateTime(QDate(2000, 1, 2), QTime(0, 0)));
}

// A date is held as its serial, to the millisecond, with no time zone; a
// QDateTime is made when one is asked for and gives the same wall-clock time.
TEST(Variant, DatesKeepTheirWallClockTimeToTheMillisecond)
{
    struct Case {
        double serial;
        QDateTime when;
    };
    // One millisecond is 1/86400000 of a day. An extra 0.4 of that rounds away, while
    // 45658.99999999999 rounds up to the next midnight. A serial of -0.25 is still day 0, so it
    // means 06:00 on 30/12/1899, just as 0.25 does.
    const Case cases[] = {
        {45658.0, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {45658.0 + 1.0 / 86400000, QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 1))},
        {45658.0 + 0.4 / 86400000, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {45658.99999999999, QDateTime(QDate(2025, 1, 2), QTime(0, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serial);
        const Variant fromSerial = Variant::dateTime(c.serial);
        const Variant fromQt(c.when);
        EXPECT_TRUE(fromSerial.isDateTime());
        EXPECT_EQ(fromSerial.toDateTime(), c.when);
        EXPECT_EQ(fromSerial, fromQt);
        // An exact comparison: two serials for the same millisecond must give the same double, so
        // the value is rounded to one form and not kept as passed in.
        EXPECT_EQ(fromSerial.toDouble(), fromQt.toDouble());
        EXPECT_EQ(fromSerial.toString(), Variant(c.when).toString());
    }
    EXPECT_NE(Variant(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 1))), Variant(QDateTime(QDate(2025, 1, 1), QTime(0, 0))));

    // An invalid QDateTime stays invalid: it gives itself back and reads as serial 0.
    const Variant invalid{QDateTime()};
    EXPECT_TRUE(invalid.isDateTime());
    EXPECT_FALSE(invalid.toDateTime().isValid());
    EXPECT_EQ(invalid.toDouble(), 0.0);
    EXPECT_EQ(invalid, Variant(QDateTime()));
    // The invalid date reads as 0, which is also the serial of 30/12/1899, yet the two are not
    // equal. Validity therefore takes part in the comparison.
    EXPECT_NE(invalid, Variant(QDate(1899, 12, 30)));
    // An infinite serial is no error at this point; it yields an invalid date.
    EXPECT_FALSE(Variant::dateTime(std::numeric_limits<double>::infinity()).toDateTime().isValid());
}

TEST(Variant, EqualityComparesValuesAcrossNumberTypes)
{
    EXPECT_EQ(Variant(2), Variant(2.0));
    // A number and a text are compared by numeric value, while two texts are compared exactly,
    // including case.
    EXPECT_EQ(Variant(2), Variant("2"));
    EXPECT_NE(Variant("a"), Variant("A"));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_NE(Variant::null(), Variant(""));
    // Empty converts to 0 but does not equal it, just as Null does not equal an empty text.
    EXPECT_NE(Variant(0), Variant());
}

TEST(Param, ATypedParameterConvertsOrRefusesItsValue)
{
    Params ps;
    Param *p = ps.CreateParam(ftFloat, QStringLiteral("V"));
    p->setValue(Variant("12.25"));
    EXPECT_EQ(p->boundValue().toDouble(), 12.25);
    // Setting an unsuitable value does not throw. The conversion to the parameter's type happens
    // in boundValue, so the error appears only there, naming both the parameter and the value.
    p->setValue(Variant("twelve"));
    const Error e = errorOf([&] { (void)p->boundValue(); });
    EXPECT_TRUE(e.message().contains(QLatin1String("'V'")));
    EXPECT_TRUE(e.message().contains(QLatin1String("twelve")));
    EXPECT_THROW(ps.ParamByName(QStringLiteral("W")), Error);
    // The lookup ignores case and returns the existing parameter; an unknown name such as W throws
    // and is not created.
    EXPECT_EQ(ps.ParamByName(QStringLiteral("v")), p);
}

TEST(SqlText, FindsParametersOnlyWhereTheyAre)
{
    // The names expected, in order of first appearance and with that spelling. A name that differs
    // only in case counts as a repeat, so :A, :b and :a give A and b.
    struct Case { const char *sql; QStringList names; };
    // A colon starts a parameter only outside quotes and comments, and not as part of := or ::. A
    // doubled quote does not end a text, so in 'it''s :NO' the colon is still inside it.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b AND C = :a", {"A", "b"}},
        {"UPDATE T SET X = :X WHERE ID = :OLD_ID", {"X", "OLD_ID"}},
        {"SELECT ... WHERE K = :1", {"1"}},
        {"SELECT ':NO', \":NO\" FROM T /* :NO */ -- :NO", {}},
        {"SELECT 'it''s :NO' FROM T WHERE A = :YES", {"YES"}},
        {"BEGIN x := 1; y := :Z; END;", {"Z"}},
        {"SELECT a::int FROM t", {}},
        {"SELECT TO_CHAR(D, 'HH24:MI') FROM T WHERE D > :D", {"D"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(paramNames(QString::fromUtf8(c.sql)), c.names);
    }
    QStringList order;
    EXPECT_EQ(toPositional(QStringLiteral("A = :X OR B = :x OR ':X' = :Y"), &order),
              QStringLiteral("A = ? OR B = ? OR ':X' = ?"));
    // Unlike paramNames, this list keeps repeats: it has one entry per question mark, so values
    // can be bound by position. X and x refer to the same parameter but fill two places.
    EXPECT_EQ(order, (QStringList{"X", "x", "Y"}));
}

TEST(SqlText, BlankStatementsAndTransactionEnds)
{
    // Blank means nothing but spaces, comments and semicolons. Ends means that COMMIT or ROLLBACK
    // stands as a whole word outside quotes, even deep inside a block, so neither 'COMMIT' as text
    // nor the word COMMITTED counts.
    struct Case { const char *sql; bool blank; bool ends; };
    const Case cases[] = {
        {"/* inserido para permitir alterar */", true, false},
        {"  \r\n ; -- nothing\n", true, false},
        {"", true, false},
        {"SELECT 1", false, false},
        {"/* c */ DELETE FROM T", false, false},
        {" begin\r\n   pkg.copy(:a, :b);\r\n   COMMIT;\r\n end;", false, true},
        {"UPDATE T SET S = 'COMMIT'", false, false},
        {"UPDATE T SET \"COMMIT\" = 1", false, false},
        {"ROLLBACK", false, true},
        {"SELECT COMMITTED FROM T", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(isBlankStatement(QString::fromUtf8(c.sql)), c.blank);
        EXPECT_EQ(endsTransaction(QString::fromUtf8(c.sql)), c.ends);
    }
}

} // namespace
} // namespace vexor::db
