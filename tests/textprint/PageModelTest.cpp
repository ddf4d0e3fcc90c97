/*
 * Checks how PageModel::layout turns the texts recorded in a PrintJob into pages of boxes measured
 * in inches. A typical test opens the job of a HostPrinters fixture, writes through one or both of
 * its printers, lays the job out and compares boxes, page sizes or text. The job has to be open
 * before the first write, because texts sent to a job that is not open are refused. Expected sizes
 * are written as quotients, columns over characters per inch and lines over lines per inch.
 */
#include "HostPrinters.h"

#include "platform/textprint/PageModel.h"

#include <gtest/gtest.h>

namespace vexor::textprint {
namespace {

using test::HostPrinters;

// Tolerance in inches. It absorbs the rounding of divisions by 17 or 6, yet is far below one
// column (1/17 in), so a text shifted by a single cell still fails.
constexpr double kEps = 1e-9;

TEST(PageModel, PlacesTextsInTheirPrintersGrid)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(7, 18, QStringLiteral("ABCDEFGHIJ"), 0x40, kColorNone);   // 17 cpi grid, 17 cpi glyphs
    h.RDprint1.ImpF(7, 35, QStringLiteral("12345"), 0x10, kColorNone);        // 17 cpi grid, 10 cpi glyphs
    h.RDprint2.ImpF(4, 11, QStringLiteral("xy"), 0, kColorNone);              // 10 cpi grid and glyphs
    const PageModel model = PageModel::layout(h.job);
    ASSERT_EQ(model.pages.size(), 1u);
    const auto &items = model.pages[0].items;
    ASSERT_EQ(items.size(), 3u);

    // The origin follows the printer's grid and the width follows the text's own pitch. The second
    // text starts at (35 - 1) / 17 = 2 in, but its five glyphs take 5 / 10 = 0.5 in. Line and
    // column count from 1, hence y = (7 - 1) / 6 = 1 in.
    const struct {
        double x, y, w, h, pitch;
    } expected[] = {
        {17.0 / 17, 6.0 / 6, 10.0 / 17, 1.0 / 6, 17},
        {34.0 / 17, 6.0 / 6, 5.0 / 10, 1.0 / 6, 10},
        {10.0 / 10, 3.0 / 6, 2.0 / 10, 1.0 / 6, 10},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(items[i].box.x(), expected[i].x, kEps);
        EXPECT_NEAR(items[i].box.y(), expected[i].y, kEps);
        EXPECT_NEAR(items[i].box.width(), expected[i].w, kEps);
        EXPECT_NEAR(items[i].box.height(), expected[i].h, kEps);
        EXPECT_EQ(items[i].pitch, expected[i].pitch);
    }
    // The union of both forms: RDprint2's 92/10 in is wider than RDprint1's
    // 136/17 in, and its 50/6 in longer than 44/6 in.
    EXPECT_NEAR(model.pages[0].size.width(), 92.0 / 10, kEps);
    EXPECT_NEAR(model.pages[0].size.height(), 50.0 / 6, kEps);
    EXPECT_EQ(model.pages[0].lineCount, 50);
}

TEST(PageModel, StyleBitsReadBack)
{
    HostPrinters h;
    h.job.open();
    // 0x4F is the 17 cpi bit 0x40 plus the four low bits that carry the styles, so 0x40 alone has
    // to read back as plain.
    h.RDprint1.ImpF(1, 1, QStringLiteral("s"), 0x4F, kColorNone);
    h.RDprint1.ImpF(2, 1, QStringLiteral("p"), 0x40, kColorNone);
    const PageModel model = PageModel::layout(h.job);
    const PageItem &styled = model.pages[0].items[0];
    const PageItem &plain = model.pages[0].items[1];
    EXPECT_TRUE(styled.bold() && styled.italic() && styled.underline() && styled.strikeOut());
    EXPECT_FALSE(plain.bold() || plain.italic() || plain.underline() || plain.strikeOut());
}

TEST(PageModel, PageGrowsForALineBeyondTheForm)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(60, 1, QStringLiteral("below"), 0x40, kColorNone);
    h.RDprint1.NovaPagina();
    h.RDprint1.ImpF(44, 1, QStringLiteral("last line"), 0x40, kColorNone);
    const PageModel model = PageModel::layout(h.job);
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(model.pages[0].lineCount, 60);
    EXPECT_NEAR(model.pages[0].size.height(), 60.0 / 6, kEps);
    EXPECT_EQ(model.pages[1].lineCount, 44);
    EXPECT_NEAR(model.pages[1].size.height(), 44.0 / 6, kEps);
}

TEST(PageModel, PageGrowsForTextRunningPastTheLastColumn)
{
    HostPrinters h;
    h.job.open();
    // Column 130 is within the 136 allowed, so the text is accepted. Its 20 characters fill
    // columns 130 to 149, which puts the right edge at (129 + 20) / 17 in, past the form's 136 /
    // 17.
    h.RDprint1.ImpF(1, 130, QString(20, QLatin1Char('x')), 0x40, kColorNone);
    const PageModel model = PageModel::layout(h.job);
    EXPECT_NEAR(model.pages[0].size.width(), 149.0 / 17, kEps);
}

TEST(PageModel, PageSizeComesFromItsWritersOrItsStarter)
{
    HostPrinters h;
    h.job.open();   // page 1 started with RDprint1's declared form
    // A procedure rewrites the geometry before its first text.
    h.RDprint1.TamanhoQteLinhas = 57;
    h.RDprint1.TamanhoQteColunas = 155;
    h.RDprint1.TamanhoQteLPP = LinesPerInch::Oito;
    h.RDprint1.FonteTamanhoPadrao = CharSize::S20cpp;
    // This text carries the new geometry, and it outweighs the form the page was started with: 155
    // / 20 = 7.75 in wide and 57 / 8 = 7.125 in high.
    h.RDprint1.ImpF(1, 1, QStringLiteral("a"), 0x40, kColorNone);
    h.RDprint1.NovaPagina();                      // page 2: nothing written
    h.RDprint2.NovaPagina();                      // page 3: nothing written, started by RDprint2
    const PageModel model = PageModel::layout(h.job);
    ASSERT_EQ(model.pages.size(), 3u);
    const QSizeF wistaro(155.0 / 20, 57.0 / 8);
    EXPECT_NEAR(model.pages[0].size.width(), wistaro.width(), kEps);
    EXPECT_NEAR(model.pages[0].size.height(), wistaro.height(), kEps);
    EXPECT_NEAR(model.pages[1].size.width(), wistaro.width(), kEps);
    EXPECT_NEAR(model.pages[1].size.height(), wistaro.height(), kEps);
    // A page without texts is still a page of the model and takes the form of the printer that
    // started it.
    EXPECT_TRUE(model.pages[1].items.empty());
    EXPECT_NEAR(model.pages[2].size.width(), 92.0 / 10, kEps);
    EXPECT_NEAR(model.pages[2].size.height(), 50.0 / 6, kEps);
    EXPECT_EQ(model.pages[2].number, 3);
}

TEST(PageModel, AccentsFoldedWhereThePrinterSaysSo)
{
    HostPrinters h;   // RDprint1 removes accents, RDprint2 does not
    h.job.open();
    const QString text = QStringLiteral("INSPEÇÃO Sanitária º ñ Ü");
    h.RDprint1.ImpF(1, 1, text, 0x40, kColorNone);
    h.RDprint2.ImpF(2, 1, text, 0x40, kColorNone);
    const PageModel model = PageModel::layout(h.job);
    // Folding happens during layout. The ordinal sign becomes a plain "o" as well, one character
    // for one.
    EXPECT_EQ(model.pages[0].items[0].text, QStringLiteral("INSPECAO Sanitaria o n U"));
    EXPECT_EQ(model.pages[0].items[1].text, text);
    EXPECT_EQ(h.job.items()[0].text, text);   // the job keeps what was written
}

TEST(PageModel, FoldAccentsKeepsEveryColumn)
{
    // Text is placed by character position, so folding has to map one character to one character.
    // Letters that have no single base letter by decomposition, such as ß and Ø, pass through
    // unchanged.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"ação", "acao"}, {"ÁÉÍÓÚ áéíóú", "AEIOU aeiou"}, {"âêô àç ãõ", "aeo ac ao"},
        {"plain ASCII 123", "plain ASCII 123"}, {"1ª 2º", "1a 2o"}, {"€ ß Ø", "€ ß Ø"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromUtf8(c.in);
        const QString out = foldAccents(in);
        EXPECT_EQ(out, QString::fromUtf8(c.out));
        // Sizes are compared after decoding from UTF-8: "ação" is 6 bytes in the table but 4
        // characters here.
        EXPECT_EQ(out.size(), in.size());
    }
}

TEST(PageModel, ControlCharactersPrintAsBlanks)
{
    HostPrinters h;
    h.job.open();
    // Each control character becomes its own blank, so \r\n gives two and "d" stays the eighth
    // character. Dropping or merging them would shift the columns after them.
    h.RDprint2.ImpF(1, 1, QStringLiteral("a\r\nb\tc\fd"), 0x40, kColorNone);
    const PageModel model = PageModel::layout(h.job);
    EXPECT_EQ(model.pages[0].items[0].text, QStringLiteral("a  b c d"));
}

TEST(PageModel, UnopenedJobHasNoPages)
{
    PrintJob job;
    // A job that was never opened yields no page at all, not one blank page.
    EXPECT_TRUE(PageModel::layout(job).pages.empty());
}

} // namespace
} // namespace vexor::textprint
