// The host memo's display lines: hard lines word-wrapped at WrapWidth, and
// DeleteLine removing one display line as the original line list does.
#include "printing/core/HostControls.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <gtest/gtest.h>

namespace vexor::printingtest {
namespace {

using printing::TMemo;

struct WrapCase {
    const char *name;
    const char *text;
    int width;
    QStringList lines;
};

TEST(MemoLines, WrapHardLinesAtTheWidth)
{
    const WrapCase cases[] = {
        {"empty memo", "", 10, {}},
        {"no wrapping at 0", "a long line that would wrap\r\nB", 0, {"a long line that would wrap", "B"}},
        {"break after the last blank that fits", "one two three four", 10, {"one two ", "three four"}},
        {"a line exactly the width", "abcde fghij", 6, {"abcde ", "fghij"}},
        {"a longer word cut at the width", "abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
        {"LF breaks too, blank lines kept", "A\n\nB", 5, {"A", "", "B"}},
        {"the empty line after the last break is not a line", "A\r\nB\r\n", 5, {"A", "B"}},
        {"only a break", "\r\n", 5, {""}},
        {"two breaks at the end", "A\r\n\r\n", 5, {"A", ""}},
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMemo memo;
        memo.WrapWidth = c.width;
        memo.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(memo.Lines(), c.lines);
        QString joined;
        for (const QString &l : memo.Lines())
            joined += l;
        QString hard = memo.Text();
        EXPECT_EQ(joined, hard.remove(QStringLiteral("\r\n"))) << "display lines lose or add characters";
    }
}

TEST(MemoLines, DeleteLineRemovesOneDisplayLine)
{
    TMemo memo;
    memo.WrapWidth = 5;
    memo.setText(QStringLiteral("aaaa bbbb\r\ncc\r\ndd"));
    ASSERT_EQ(memo.Lines(), (QStringList{"aaaa ", "bbbb", "cc", "dd"}));
    memo.DeleteLine(0);   // a soft line: up to the next line's start
    EXPECT_EQ(memo.Text(), QStringLiteral("bbbb\r\ncc\r\ndd"));
    memo.DeleteLine(1);   // a hard line with its break
    EXPECT_EQ(memo.Text(), QStringLiteral("bbbb\r\ndd"));
    memo.DeleteLine(1);   // the last line: to the end, the break before it stays
    EXPECT_EQ(memo.Text(), QStringLiteral("bbbb\r\n"));
    EXPECT_EQ(memo.Lines(), QStringList{"bbbb"});
    memo.DeleteLine(5);   // out of range: nothing
    memo.DeleteLine(-1);
    EXPECT_EQ(memo.Text(), QStringLiteral("bbbb\r\n"));
}

TEST(MemoLines, DeletingLastFirstDownToNLinesEnds)
{
    struct Case {
        const char *text;
        int keep;
    };
    const Case cases[] = {{"one two three four five six seven eight nine ten", 2},
                          {"A\r\n\r\n\r\nB\r\n\r\n", 1},
                          {"abcdefghijklmnopqrstuvwxyz\r\nshort", 0},
                          {"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TMemo memo;
        memo.WrapWidth = 6;
        memo.setText(QString::fromUtf8(c.text));
        const QStringList before = memo.Lines();
        int rounds = 0;
        // The callers' loop: delete the last line until N are left, or
        // until a deletion removes nothing.
        while (memo.Lines().size() > c.keep && rounds < 100) {
            const QString t = memo.Text();
            memo.DeleteLine(static_cast<int>(memo.Lines().size()) - 1);
            ++rounds;
            if (memo.Text() == t)
                break;
        }
        EXPECT_LT(rounds, 100);
        EXPECT_EQ(memo.Lines(), before.mid(0, std::min<qsizetype>(before.size(), c.keep)));
    }
}

TEST(MemoLines, TheHostScreenMemoWrapsAt72)
{
    printing::TF_CertificadoInspecao screen;
    EXPECT_EQ(screen.Memo1->WrapWidth, 72);
    screen.Memo1->setText(QString(100, QLatin1Char('x')));
    EXPECT_EQ(screen.Memo1->Lines().size(), 2);
}

} // namespace
} // namespace vexor::printingtest
