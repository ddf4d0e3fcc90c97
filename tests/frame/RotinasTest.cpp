// The string and date helpers of the print procedures.
#include "frame/Rotinas.h"

#include <gtest/gtest.h>

namespace vexor::frame {
namespace {

// Tables of input and expected output are run through the string and date helpers, one case at a
// time, with the case named in the trace so that a failure can be found. This type serves the two
// helpers that take a text and a width, AlinhaDireita and Justifica; the other tables declare
// their own. The tests share no state and can run in any order. Most of the cases are edges: empty
// text, zero or negative widths, months out of range and the day where date serials start.
struct TextCase {
    const char *in;
    int n;
    const char *out;
};

TEST(Rotinas, AlinhaDireitaCountsTheBlanksOnTheUntrimmedText)
{
    // The number of blanks is n less the length of the text as given; they then go before the
    // trimmed text. For " 12 " and 6 that is 6 - 4 = 2 blanks and "12", so the result can be
    // shorter than n. Two blanks with n = 2 need no padding and trim to nothing. A zero or
    // negative count adds none.
    const TextCase cases[] = {
        {"12", 5, "   12"},
        {" 12 ", 6, "  12"},     // two blanks for a four-character text, then trimmed: four in all
        {"123456", 4, "123456"}, // never cut
        {"1234", 4, "1234"},
        {"", 3, "   "},
        {"  ", 2, ""},
        {"7", 0, "7"},
        {"7", -2, "7"},
    };
    for (const TextCase &c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.in + "' " + std::to_string(c.n));
        EXPECT_EQ(AlinhaDireita(QString::fromUtf8(c.in), c.n), QString::fromUtf8(c.out));
    }
}

TEST(Rotinas, TrimsRemoveOnlyTheSpaceCharacter)
{
    struct Case {
        const char *in, *l, *r, *all;
    };
    // QString::trimmed() could not stand in for these helpers: it also removes tabs, line breaks
    // and the no-break space, which must stay here. Blanks inside the text stay as well.
    const Case cases[] = {
        {"   x", "x", "   x", "x"},
        {"x  ", "x  ", "x", "x"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"\tx  ", "\tx  ", "\tx", "\tx"},   // a tab is an ordinary character
        {" a b ", "a b ", " a b", "a b"},
        {"\n x \r", "\n x \r", "\n x \r", "\n x \r"},
        {"\u00a0x ", "\u00a0x ", "\u00a0x", "\u00a0x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LTrim(QString::fromUtf8(c.in)), QString::fromUtf8(c.l));
        EXPECT_EQ(RTrim(QString::fromUtf8(c.in)), QString::fromUtf8(c.r));
        EXPECT_EQ(AllTrim(QString::fromUtf8(c.in)), QString::fromUtf8(c.all));
    }
}

TEST(Rotinas, ReplicateAndReplicateStr)
{
    EXPECT_EQ(Replicate(QLatin1Char('*'), 3), QStringLiteral("***"));
    // QString() compares equal to an empty string, so these lines demand no characters but do not
    // tell null from empty.
    EXPECT_EQ(Replicate(QLatin1Char('*'), 0), QString());
    EXPECT_EQ(Replicate(QLatin1Char('*'), -3), QString());
    // This letter takes two bytes in UTF-8 but is one QChar, so two repetitions must give two
    // characters, not four.
    EXPECT_EQ(Replicate(QChar(0x00e7), 2), QString::fromUtf8("çç"));
    EXPECT_EQ(ReplicateStr(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(ReplicateStr(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(ReplicateStr(QStringLiteral("ab"), -1), QString());
    EXPECT_EQ(ReplicateStr(QString(), 5), QString());
}

TEST(Rotinas, NomeMesGivesThePortugueseNames)
{
    const char *names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(NomeMes(std::uint8_t(m)), QString::fromUtf8(names[m - 1]));
    }
    // The month is an unsigned byte, so 255 is its greatest value. Outside 1 to 12 the result is
    // empty, not an error.
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());
    EXPECT_EQ(NomeMes(255), QString());
}

TEST(Rotinas, DecodificaDataHoraSplitsDateAndTime)
{
    struct Case {
        QDateTime when;
        TDataHora parts;
    };
    // The last millisecond of a year, midnight on a leap day, and 30/12/1899, the day whose serial
    // number is 0.
    const Case cases[] = {
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)), {2023, 12, 31, 23, 59, 59, 999}},
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0)), {2024, 2, 29, 0, 0, 0, 0}},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 30, 1, 7)), {1899, 12, 30, 12, 30, 1, 7}},
    };
    auto same = [](const TDataHora &a, const TDataHora &b) {
        return a.Ano == b.Ano && a.Mes == b.Mes && a.Dia == b.Dia && a.Hora == b.Hora && a.Minuto == b.Minuto &&
               a.Segundo == b.Segundo && a.Milissegundo == b.Milissegundo;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_TRUE(same(DecodificaDataHora(c.when), c.parts));
        // The serial is a floating-point day count, so the 999 and the 7 milliseconds must survive
        // the conversion there and back without slipping to a neighbour.
        EXPECT_TRUE(same(DecodificaDataHora(ui::DateTimeToSerial(c.when)), c.parts)); // the serial form too
    }
    // Seven 16-bit fields with no padding between them: 14 bytes.
    static_assert(sizeof(TDataHora) == 7 * sizeof(std::uint16_t));
}

TEST(Rotinas, JustificaWidensAfterTheFirstBlanks)
{
    // The added blanks are not shared evenly. "a b c" to 9 lacks four: the first gap gets one and
    // the second three. To 6 it lacks one, and the first gap gets it.
    const TextCase cases[] = {
        {"a b c", 9, "a  b    c"},
        {"a b", 3, "a b"},
        {"abc", 5, "abc"},      // no blank: unchanged, shorter
        {"abcdef", 4, "abcd"},  // cut
        {"ab ", 6, "ab    "},   // the blanks go to the end
        {" ab", 5, "   ab"},
        {"a b c", 6, "a  b c"},
        {"um dois tres", 15, "um  dois   tres"},
        {"x", 0, ""},
        {"x y", -1, ""},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(std::string("'") + c.in + "' " + std::to_string(c.n));
        const QString out = Justifica(QString::fromUtf8(c.in), c.n);
        EXPECT_EQ(out, QString::fromUtf8(c.out));
        // Only a text with a blank can be stretched to exactly n: "abc" with 5 stays at three
        // characters. A negative n gives an empty result, whose size could not equal n.
        if (QString::fromUtf8(c.in).contains(QLatin1Char(' ')) && c.n > 0) {
            EXPECT_EQ(out.size(), c.n);
        }
    }
}

} // namespace
} // namespace vexor::frame
