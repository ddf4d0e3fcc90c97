// The rules of a decimal number the user gives to vexor-host.
#include "host/Values.h"

#include <gtest/gtest.h>

namespace vexor::host {
namespace {

// Runs decimalNumber over texts it must accept and texts it must refuse with BadValue. An optional
// minus, digits, and a point with digits on both sides are accepted; blanks, line breaks, a plus
// sign, a comma or an exponent are not.
TEST(Values, DecimalNumberIsTheWholeText)
{
    struct Case {
        const char *text;
        double value;   // ignored where refused
        const char *refusal;   // nullptr: accepted
    };
    const Case cases[] = {
        {"5", 5, nullptr},
        {"-12.25", -12.25, nullptr},
        {"0.5", 0.5, nullptr},
        {"5\n", 0, "is not a number"},
        {"5\r\n", 0, "is not a number"},
        {"\n5", 0, "is not a number"},
        {"5\n6", 0, "is not a number"},
        {" 5", 0, "is not a number"},
        {"5 ", 0, "is not a number"},
        {"", 0, "is not a number"},
        {"5.", 0, "is not a number"},
        {".5", 0, "is not a number"},
        {"1,5", 0, "is not a number"},
        {"1e3", 0, "is not a number"},
        {"nan", 0, "is not a number"},
        {"+5", 0, "is not a number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        if (!c.refusal) {
            // Exact comparison works because 5, -12.25 and 0.5 have exact binary forms.
            EXPECT_EQ(decimalNumber(text), c.value);
            continue;
        }
        try {
            decimalNumber(text);
            ADD_FAILURE() << "accepted";
        } catch (const BadValue &e) {
            // Compares the whole message, which quotes the text unchanged, line breaks included.
            EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("'%1' %2").arg(text, QLatin1String(c.refusal)));
        }
    }
    // Well formed, but 1 followed by 400 zeros exceeds the largest double, about 1.8e308.
    EXPECT_THROW(decimalNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))), BadValue);   // out of range
}

} // namespace
} // namespace vexor::host
