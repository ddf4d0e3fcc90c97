// The XML value classes a record owns: exact decimals and dateTimes with offset.
#include "platform/db/Error.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace vexor::soap {
namespace {

TEST(TXSDecimal, KeepsTheExactValueInCanonicalForm)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // The canonical form drops a plus sign, outer blanks, needless zeros and the sign of zero, and
    // puts a zero before a bare point. The long values have more digits than a double can hold, so
    // they must survive as digits.
    const Case cases[] = {
        {"12.50", "12.5"}, {"+007", "7"}, {"-0.0", "0"}, {".5", "0.5"}, {"5.", "5"},
        {" 3.25 ", "3.25"}, {"-1234567890.123456789012", "-1234567890.123456789012"},
        {"0.000000000000000000001", "0.000000000000000000001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TXSDecimal(QString::fromLatin1(c.in)).text(), QString::fromLatin1(c.out));
    }
    EXPECT_EQ(TXSDecimal().text(), QStringLiteral("0"));
}

TEST(TXSDecimal, RefusesTextThatIsNoDecimal)
{
    // Empty text is refused although a default-built value is 0. Exponents, decimal commas and hex
    // are refused too.
    for (const char *bad : {"", "-", ".", "abc", "1.2.3", "1e5", "12,5", "--1", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TXSDecimal(QString::fromLatin1(bad)), db::Error);
    }
}

TEST(TXSDecimal, BuildsFromScaledUnits)
{
    struct Case {
        qint64 units;
        int scale;
        const char *out;
    };
    // The value is units divided by ten to the scale: 1250 at 2 is 12.5, and a negative scale
    // appends zeros, so 12 at -2 is 1200. The smallest qint64 has no positive counterpart, so
    // negating it would overflow.
    const Case cases[] = {
        {1250, 2, "12.5"}, {-5, 3, "-0.005"}, {0, 2, "0"}, {12, -2, "1200"}, {7, 0, "7"},
        {std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(TXSDecimal(c.units, c.scale).text(), QString::fromLatin1(c.out));
    }
}

TEST(TXSDateTime, KeepsItsOffsetFromUtc)
{
    const QDateTime v(QDate(2024, 3, 1), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
    const TXSDateTime t(v);
    EXPECT_EQ(t.offsetSeconds(), -3 * 3600);
    EXPECT_EQ(t.xsText(), QStringLiteral("2024-03-01T08:30:00-03:00"));

    // The time stays 08:30 at its own offset and is not moved to UTC. Milliseconds are written
    // when present and left out above, where they are zero.
    const TXSDateTime back = TXSDateTime::fromXSText(QStringLiteral("2024-03-01T08:30:00.250+02:00"));
    EXPECT_EQ(back.offsetSeconds(), 2 * 3600);
    EXPECT_EQ(back.value().time(), QTime(8, 30, 0, 250));
    EXPECT_EQ(back.xsText(), QStringLiteral("2024-03-01T08:30:00.250+02:00"));
    EXPECT_THROW(TXSDateTime::fromXSText(QStringLiteral("not a date")), db::Error);
}

} // namespace
} // namespace vexor::soap
