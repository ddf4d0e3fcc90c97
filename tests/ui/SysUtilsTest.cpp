// The module's format settings and the conversions that read them.
#include "platform/ui/SysUtils.h"

#include "platform/db/TextFormats.h"
#include "platform/db/Variant.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace vexor::ui {
namespace {

// Brazilian separators, names fixed here so the tables do not depend on locale data.
class SysUtilsTest : public ::testing::Test {
protected:
    // FormatSettings() gives access to one shared object, so its value is copied before anything
    // is changed and TearDown puts the copy back. Tests may therefore overwrite the settings
    // freely.
    void SetUp() override
    {
        m_saved = FormatSettings();
        TFormatSettings &fs = FormatSettings();
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QLatin1Char('.');
        fs.DateSeparator = QLatin1Char('/');
        fs.TimeSeparator = QLatin1Char(':');
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        fs.LongDateFormat = QStringLiteral("dddd, d 'de' mmmm 'de' yyyy");
        fs.ShortTimeFormat = QStringLiteral("hh:nn");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        fs.TimeAMString = QStringLiteral("AM");
        fs.TimePMString = QStringLiteral("PM");
        const char *longMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                    "agosto", "setembro", "outubro", "novembro", "dezembro"};
        for (int i = 0; i < 12; ++i) {
            fs.LongMonthNames[i] = QString::fromUtf8(longMonths[i]);
            // Cut from the decoded string, so left(3) counts characters and not UTF-8 bytes:
            // "março" gives "mar" and "sábado" gives "sáb".
            fs.ShortMonthNames[i] = fs.LongMonthNames[i].left(3);
        }
        // Index 0 is Sunday, the order the day name arrays expect.
        const char *longDays[] = {"domingo", "segunda", "terça", "quarta", "quinta", "sexta", "sábado"};
        for (int i = 0; i < 7; ++i) {
            fs.LongDayNames[i] = QString::fromUtf8(longDays[i]);
            fs.ShortDayNames[i] = fs.LongDayNames[i].left(3);
        }
    }
    void TearDown() override { FormatSettings() = m_saved; }

    // Adds the day number and the day fraction. This holds from the epoch on; before it the
    // fraction still counts up, so noon on day -1 is -1.5, while adding would give -0.5.
    static TDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0)
    {
        return EncodeDate(y, m, d) + EncodeTime(h, n, s, z);
    }

private:
    TFormatSettings m_saved;
};

// A format has up to three sections parted by semicolons: positive, negative and zero. The section
// is chosen with rounding in mind, so 0.001 under two decimals takes the zero section. With a
// negative section the minus is no longer added, and -5 gives "(5,00)".
TEST_F(SysUtilsTest, FormatFloatFollowsTheOriginalFormatStrings)
{
    struct Case {
        const char *format;
        long double value;
        const char *expected;
    };
    // Some rows worth tracing: 999.995 rounds up through all its digits to 1000,00 and only then
    // gets its thousands separator. 12345 under "000-000" is padded to 012345 before the hyphen
    // goes in at its place, giving "012-345". The percent sign is plain text, so 12.375 is not
    // multiplied by a hundred.
    const Case cases[] = {
        {"#,##0.00", 1234567.5L, "1.234.567,50"},
        {"#,##0.00", 0.5L, "0,50"},
        {"#,##0.00", -1234.567L, "-1.234,57"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"##,###,##0.00", 12345678.9L, "12.345.678,90"},
        {",0.000", 1234.5L, "1.234,500"},
        {"0.000", 2.5L, "2,500"},
        {"0.000", 0.0005L, "0,001"},         // half away from zero
        {"0.00", 0.125L, "0,13"},
        {"0.00", -0.125L, "-0,13"},
        {"0.00", -0.001L, "0,00"},           // never "-0,00"
        {"0", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {"#.##", 0.5L, ",5"},
        {"#.##", 0, ""},
        {"0.##", 1, "1"},
        {"0.##", 1.5L, "1,5"},
        {"00000", 42, "00042"},
        {"#,##0", 1000, "1.000"},
        {"#,##0", 999, "999"},
        {"000-000", 12345, "012-345"},
        {"\"R$ \"#,##0.00", 1500, "R$ 1.500,00"},
        {"0.00%", 12.375L, "12,38%"},
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00)", 5, "5,00"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;;'nada'", 0.001L, "nada"},    // rounds to zero: the zero section
        {"0.00;;'nada'", -7, "-7,00"},       // empty negative section: the positive one
        {"0.00E+00", 1234.5L, "1,23E+03"},
        {"0.0E-0", 0.00012L, "1,2E-4"},
        {"0.00E+00", 0, "0,00E+00"},
        {"", 1.5L, "1,5"},
        {"0.00", 1e20L, "1E20"},             // beyond the placeholders: general format
        {"0.00", 1e-20L, "0,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + std::to_string(double(c.value)));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
    }
}

// The two numbers mean different things by format. For ffFixed and ffNumber, digits counts the
// decimals. For ffExponent, precision counts the significant digits and digits is the least width
// of the exponent: 1.5 with 4 and 2 gives "1,500E+00". For ffGeneral, a whole part longer than
// precision switches to an exponent: at 3, 123 stays and 12345 becomes "1,23E4".
TEST_F(SysUtilsTest, FloatToStrFAndFloatToStr)
{
    struct Case {
        long double value;
        TFloatFormat format;
        int precision, digits;
        const char *expected;
    };
    const Case cases[] = {
        {1234567.5L, ffNumber, 20, 2, "1.234.567,50"},
        {1234567.5L, ffFixed, 20, 2, "1234567,50"},
        {3, ffFixed, 20, 0, "3"},
        {3, ffFixed, 20, 2, "3,00"},
        {-12.5L, ffFixed, 20, 1, "-12,5"},
        {-0.004L, ffFixed, 15, 2, "0,00"},
        {0.5L, ffNumber, 20, 0, "1"},
        {1.5L, ffExponent, 4, 2, "1,500E+00"},
        {-0.000123L, ffExponent, 3, 1, "-1,23E-4"},
        {12345, ffGeneral, 3, 0, "1,23E4"},
        {123, ffGeneral, 3, 0, "123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), QString::fromUtf8(c.expected));
    }

    // FloatToStr keeps 15 significant digits. 1e14 has exactly 15 and is written out, 1e15 has 16
    // and turns to an exponent. On the small side 0.00001 is still written out and 0.0000015 is
    // not.
    struct General {
        long double value;
        const char *expected;
    };
    const General general[] = {
        {0, "0"},          {100, "100"},        {-2.5L, "-2,5"},    {0.1, "0,1"},
        {1.0 / 3, "0,333333333333333"},         {1e14L, "100000000000000"},
        {1e15L, "1E15"},   {0.00001L, "0,00001"}, {0.0000015L, "1,5E-6"},
    };
    for (const General &g : general) {
        SCOPED_TRACE(g.expected);
        EXPECT_EQ(FloatToStr(g.value), QString::fromUtf8(g.expected));
    }
}

TEST_F(SysUtilsTest, StrToFloatReadsTheDecimalSeparatorOnly)
{
    struct Case {
        const char *text;
        bool ok;
        long double value;
    };
    // The point is the thousands separator here, so the failure of "1.5" also shows that grouping
    // is not stripped when reading. Digits may be missing on one side of the comma but not on
    // both.
    const Case cases[] = {
        {" 1,5 ", true, 1.5L}, {"-1,5e2", true, -150}, {"+3", true, 3}, {"1,", true, 1}, {",5", true, 0.5L},
        {"1.5", false, 0},     {"1,5x", false, 0},     {"", false, 0},  {",", false, 0}, {"1e", false, 0},
        {"1 000", false, 0},   {"1e5000", false, 0},   // beyond the float range
        {"nan", false, 0},     {"inf", false, 0},      {"-INF", false, 0}, {"Infinity", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -99, so a call that reports success without writing the result is caught.
        // After a failure the value is not looked at.
        long double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_NEAR(double(v), double(c.value), 1e-12);
        }
    }
    // Caught by hand because the text of the message matters, which EXPECT_THROW cannot check.
    // FAIL covers the case where nothing is thrown.
    try {
        StrToFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
    EXPECT_EQ(double(StrToFloatDef(QStringLiteral("x"), 7)), 7.0);
}

// Blanks are accepted in front but not behind, unlike StrToFloat, which takes both. "$" and "0x"
// both start a hexadecimal number, and a sign goes before the prefix: "-$1F" is -(16 + 15) = -31.
// One past INT_MAX is refused, not wrapped.
TEST_F(SysUtilsTest, StrToIntAsTheOriginalReadsIt)
{
    struct Case {
        const char *text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},   {" 12", true, 12},     {"+7", true, 7},           {"-$1F", true, -31},
        {"0x10", true, 16}, {"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX},
        {"12 ", false, 0},  {"2.5", false, 0},     {"abc", false, 0},         {"", false, 0},
        {"2147483648", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int v = -99;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    EXPECT_EQ(StrToIntDef(QStringLiteral("letras"), 1), 1);
    EXPECT_THROW(StrToInt(QStringLiteral("x")), ConvertError);
}

TEST_F(SysUtilsTest, TrimRemovesBlanksAndControlCharactersCaseChangesOnlyAsciiLetters)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \r\n")), QStringLiteral("a b"));
    // The x after \x01 is not a hexadecimal digit and so ends the escape; a letter from a to f in
    // its place would become part of it.
    EXPECT_EQ(Trim(QString::fromUtf8("\x01x\x1f")), QStringLiteral("x"));
    EXPECT_EQ(Trim(QString::fromUtf8("\u00a0x\u00a0")), QString::fromUtf8("\u00a0x\u00a0")); // no-break space stays
    EXPECT_EQ(TrimLeft(QStringLiteral("\t x ")), QStringLiteral("x "));
    EXPECT_EQ(TrimRight(QStringLiteral(" x \n")), QStringLiteral(" x"));
    // Only a to z are mapped, so the accented letters keep their case in the middle of a changed
    // word.
    EXPECT_EQ(UpperCase(QString::fromUtf8("ação abc")), QString::fromUtf8("AçãO ABC"));
    EXPECT_EQ(LowerCase(QString::fromUtf8("AÇÃO ABC")), QString::fromUtf8("aÇÃo abc"));
}

TEST_F(SysUtilsTest, FormatDateTimeFollowsTheOriginalFormatStrings)
{
    struct Case {
        const char *format;
        TDateTime value;
        const char *expected;
    };
    // Each time field is at its highest value, so rounding the milliseconds up would carry through
    // to the year and show in nearly every row.
    const TDateTime last = at(2023, 12, 31, 23, 59, 59, 999); // a Sunday
    // "ddddd" and "dddddd" stand for the short and long date formats from the settings, "t" and
    // "tt" for the short and long time formats. "c" leaves the time out at midnight. With a
    // 12-hour marker 13:05 becomes 1:05 and 0:30 becomes 12. The marker "am/pm" keeps the case
    // written in the format, while "AMPM" gives the text from the settings.
    const Case cases[] = {
        {"dd/mm/yyyy hh:nn:ss", last, "31/12/2023 23:59:59"},
        {"d/m/yy", at(2024, 3, 5), "5/3/24"},
        {"hh:mm", last, "23:59"},            // m right after an hour is the minute
        {"mm/yyyy", last, "12/2023"},
        {"dd \"de\" mmmm \"de\" yyyy", last, "31 de dezembro de 2023"},
        {"ddd dddd mmm", last, "dom domingo dez"},
        {"ddddd", last, "31/12/2023"},
        {"dddddd", at(2024, 3, 5), "terça, 5 de março de 2024"},
        {"c", at(2023, 12, 31), "31/12/2023"},
        {"c", last, "31/12/2023 23:59:59"},
        {"t", last, "23:59"},
        {"tt", last, "23:59:59"},
        {"h:nn am/pm", at(2024, 1, 1, 13, 5), "1:05 pm"},
        {"hh AMPM", at(2024, 1, 1, 0, 30), "12 AM"},
        {"h A/P", at(2024, 1, 1, 11), "11 A"},
        {"zzz", last, "999"},
        {"z", at(2024, 1, 1, 0, 0, 0, 5), "5"},
        {"yyyy-mm-dd", last, "2023-12-31"},
        {"'hoje' dd", last, "hoje 31"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
    }
}

// Slash and colon in a format are placeholders, looked up in the settings. The letter h as
// separator also shows that the inserted text is not read again as an hour code.
TEST_F(SysUtilsTest, DateSeparatorAndTimeSeparatorReplaceSlashAndColon)
{
    FormatSettings().DateSeparator = QLatin1Char('.');
    FormatSettings().TimeSeparator = QLatin1Char('h');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), at(2024, 2, 1, 8, 7)), QStringLiteral("01.02.2024 08h07"));
}

TEST_F(SysUtilsTest, ShortDateIsTheModulesWhateverTheLocale)
{
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const TFormatSettings fs = TFormatSettings::fromLocale(locale);
        EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(fs.DateSeparator, QLatin1Char('/'));
        // Made current because DateToStr and StrToDate take no settings here. 1 February tells the
        // orders apart: read month first, as in the United States, "01/02/2024" would be 2
        // January.
        FormatSettings() = fs;
        EXPECT_EQ(DateToStr(at(2024, 2, 1)), QStringLiteral("01/02/2024"));
        EXPECT_EQ(StrToDate(QStringLiteral("01/02/2024")), at(2024, 2, 1));
    }
    // separators and long formats stay the locale's
    const TFormatSettings de = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(de.ThousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(de.LongTimeFormat, QStringLiteral("hh:nn:ss"));
    const TFormatSettings us = TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(us.ThousandSeparator, QLatin1Char(','));
    // Only the marker is looked for, in either case, since the rest of the format comes from the
    // locale data.
    EXPECT_TRUE(us.LongTimeFormat.contains(QLatin1String("ampm"), Qt::CaseInsensitive)) << us.LongTimeFormat.toStdString();
    EXPECT_EQ(us.LongMonthNames[0], QStringLiteral("January"));
    // Qt numbers the days from Monday as 1 to Sunday as 7, so fromLocale has to move Sunday to
    // index 0.
    EXPECT_EQ(us.LongDayNames[0], QStringLiteral("Sunday"));
}

TEST_F(SysUtilsTest, StrToDateReadsTheShortDateOrder)
{
    struct Case {
        const char *text;
        bool ok;
        int y, m, d;
    };
    const int year = QDate::currentDate().year();
    // Day and month may have one digit, a two-digit 23 is read as 2023, and a missing year is the
    // current one. A day the month lacks is refused and not carried into the next month. So are a
    // separator other than the set one and a time after the date.
    const Case cases[] = {
        {"31/12/2023", true, 2023, 12, 31}, {"1/2/2023", true, 2023, 2, 1}, {" 05/06/2024 ", true, 2024, 6, 5},
        {"31/12/23", true, 2023, 12, 31},   {"31/12", true, year, 12, 31},  {"29/02/2024", true, 2024, 2, 29},
        {"31/02/2023", false, 0, 0, 0},     {"31-12-2023", false, 0, 0, 0}, {"31/12/2023 10:00", false, 0, 0, 0},
        {"", false, 0, 0, 0},               {"ab/cd/efgh", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime v = -1;
        EXPECT_EQ(TryStrToDate(QString::fromUtf8(c.text), v), c.ok);
        if (c.ok) {
            // Whole days are exact in a double, so plain equality will do; the checks with times
            // further down use EXPECT_DOUBLE_EQ.
            EXPECT_EQ(v, at(c.y, c.m, c.d));
        }
    }
    try {
        StrToDate(QStringLiteral("31/02/2023"));
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31/02/2023' is not a valid date"));
    }
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("05/06/2024 10:30:15")), at(2024, 6, 5, 10, 30, 15));
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("05/06/2024 1:30 PM")), at(2024, 6, 5, 13, 30));
    // The digits after the decimal separator are a count of milliseconds, not a fraction of a
    // second: "59,5" is 59 seconds and 5 milliseconds, not 500.
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("23:59:59,5")), EncodeTime(23, 59, 59, 5));
    EXPECT_THROW(StrToTime(QStringLiteral("25:00")), ConvertError);
}

TEST_F(SysUtilsTest, DateTimesTextsRoundTrip)
{
    EXPECT_EQ(DateTimeToStr(at(2024, 6, 5)), QStringLiteral("05/06/2024"));
    EXPECT_EQ(DateTimeToStr(at(2024, 6, 5, 7, 8, 9)), QStringLiteral("05/06/2024 07:08:09"));
    EXPECT_EQ(TimeToStr(at(2024, 6, 5, 7, 8, 9)), QStringLiteral("07:08:09"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 6, 5), QTime(7, 8, 9))), QStringLiteral("05/06/2024 07:08:09"));
}

TEST_F(SysUtilsTest, TheDataLayerTakesTheModulesFormatsOnceInstalled)
{
    // Until this call the data layer writes numbers with a point, as the last check shows after
    // the formats are taken out again.
    installDbTextFormats();
    const QDateTime when(QDate(2024, 6, 5), QTime(7, 8, 9));
    EXPECT_EQ(db::Variant(1234.5).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(db::Variant(QStringLiteral("1,25")).toDouble(), 1.25);
    EXPECT_EQ(db::Variant(when).toString(), QStringLiteral("05/06/2024 07:08:09"));
    EXPECT_EQ(db::textFormats().formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(db::textFormats().formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), when), QStringLiteral("05/06/2024 07:08"));
    EXPECT_EQ(db::textFormats().strToDateTime(QStringLiteral("05/06/2024 07:08:09")), when);
    // The point is not the decimal separator here, and the failure has to arrive as db::Error or a
    // type derived from it.
    EXPECT_THROW(db::textFormats().strToFloat(QStringLiteral("1.5")), db::Error);
    // The installed formats are shared state that TearDown does not touch; left in place, they
    // would reach the tests that run later.
    db::setTextFormats({});
    EXPECT_EQ(db::Variant(1234.5).toString(), QStringLiteral("1234.5"));
}

// Needs no fixture, as nothing here depends on the format settings. The whole part of a serial is
// the day and the size of its fraction is the time, so -1.5 is day -1 at noon.
TEST(SerialDateTime, CountsDaysFromTheOriginalsEpoch)
{
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), 2.0);
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 30), QTime(6, 0))), 0.25);
    // before the epoch the day counts down and the time still counts up
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 29), QTime(12, 0))), -1.5);
    EXPECT_EQ(SerialToDateTime(-1.5), QDateTime(QDate(1899, 12, 29), QTime(12, 0)));

    // At about 45,000 days a double still resolves less than a microsecond, so rounding to the
    // nearest millisecond gives back 999 exactly.
    const QDateTime last(QDate(2023, 12, 31), QTime(23, 59, 59, 999));
    EXPECT_EQ(SerialToDateTime(DateTimeToSerial(last)), last);
    int y, m, d, h, n, s, z;
    // within half a millisecond of midnight is midnight of the next day
    DecodeDateTime(EncodeDate(2023, 12, 31) + 0.99999999999, y, m, d, h, n, s, z);
    // The fraction is 1e-11 of a day short of midnight, under one microsecond. The date has to
    // move on together with the time, or the result would be midnight at the start of the 31st.
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 1, 1));
    EXPECT_EQ(h + n + s + z, 0);
    EXPECT_THROW(EncodeDate(2023, 2, 30), ConvertError);
}

} // namespace
} // namespace vexor::ui
