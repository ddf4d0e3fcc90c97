/*
 * Checks where printed texts land on a page. ImpF takes line and column, both counted from 1, and
 * both printers write into one job; PageModel::layout turns that job into pages, and PageGrid
 * gives their lines or a whole transcript. SmallForm sets small page sizes before it opens the
 * job.
 */
#include "HostPrinters.h"

#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"

#include <gtest/gtest.h>

namespace vexor::textprint {
namespace {

using test::HostPrinters;

// A small form so whole transcripts can be spelled out.
struct SmallForm : HostPrinters {
    // The base constructor has already set the full sizes, which are replaced here. Pages come out
    // four lines high, as RDprint1 declares, though RDprint2 declares three.
    SmallForm()
    {
        RDprint1.TamanhoQteLinhas = 4;
        RDprint1.TamanhoQteColunas = 20;
        RDprint2.TamanhoQteLinhas = 3;
        RDprint2.TamanhoQteColunas = 20;
        job.open();
    }
    QString transcript(GridOptions options = {}) { return PageGrid::transcript(PageModel::layout(job), options); }
};

TEST(PageGrid, TranscriptHasOneLinePerPrinterLineAndFormFeedsBetweenPages)
{
    SmallForm f;
    f.RDprint1.ImpF(2, 3, QStringLiteral("Certificado"), 0x40, kColorNone);
    f.RDprint2.ImpF(3, 1, QStringLiteral("rodapé"), 0x10, kColorNone);
    f.RDprint1.NovaPagina();
    f.RDprint1.ImpF(1, 5, QStringLiteral("CONTINUAÇÃO"), 0x40, kColorNone);   // RDprint1 folds accents
    f.RDprint1.NovaPagina();                                                    // an empty last page
    EXPECT_EQ(f.transcript(), QStringLiteral("\n"
                                             "  Certificado\n"
                                             "rodapé\n"
                                             "\n"
                                             "\f"
                                             "    CONTINUACAO\n"
                                             "\n"
                                             "\n"
                                             "\n"
                                             "\f"
                                             "\n\n\n\n"));
}

TEST(PageGrid, TrimmedTranscriptDropsEmptyLinesAtThePageEnd)
{
    SmallForm f;
    f.RDprint1.ImpF(2, 1, QStringLiteral("a"), 0x40, kColorNone);
    f.RDprint1.NovaPagina();
    f.RDprint1.NovaPagina();
    f.RDprint1.ImpF(1, 2, QStringLiteral("b"), 0x40, kColorNone);
    // Only empty lines below the last text go; the one above "a" stays. The empty second page
    // keeps its form feed, hence two in a row.
    EXPECT_EQ(f.transcript({.trimTrailingEmptyLines = true}), QStringLiteral("\na\n\f\f b\n"));
}

TEST(PageGrid, LinesBeyondTheFormStillPrint)
{
    SmallForm f;
    f.RDprint1.ImpF(7, 1, QStringLiteral("seven"), 0x40, kColorNone);
    const PageGrid grid(PageModel::layout(f.job).pages.at(0));
    // The grid grows to the last line used, beyond the form's four. Asking for a line past that
    // gives empty text.
    EXPECT_EQ(grid.lines().size(), 7);
    EXPECT_EQ(grid.line(7), QStringLiteral("seven"));
    EXPECT_EQ(grid.line(8), QString());
}

TEST(PageGrid, TextsMeetingOnALine)
{
    // A blank never erases: "b  b" from column 2 over six A's changes columns 2 and 5 only. A
    // longer text extends the row, and blanks at its end are cut.
    const struct {
        const char *name;
        int firstColumn;
        const char *first;
        int secondColumn;
        const char *second;
        const char *line;
    } cases[] = {
        {"later overwrites", 1, "AAAAAA", 3, "bb", "AAbbAA"},
        {"blank keeps ink", 1, "AAAAAA", 2, "b  b", "AbAAbA"},
        {"blank on empty cells", 1, "A", 5, "  b", "A     b"},
        {"past the row end", 3, "xyz", 1, "1234567", "1234567"},
        {"trailing blanks go", 1, "A", 2, "    ", "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallForm f;
        f.RDprint1.ImpF(1, c.firstColumn, QString::fromLatin1(c.first), 0x40, kColorNone);
        f.RDprint1.ImpF(1, c.secondColumn, QString::fromLatin1(c.second), 0x40, kColorNone);
        EXPECT_EQ(PageGrid(PageModel::layout(f.job).pages.at(0)).line(1), QString::fromLatin1(c.line));
    }
}

TEST(PageGrid, RefusedTextsLeaveNoTrace)
{
    SmallForm f;
    // Only the starting column is tested against the 20 columns. 21 refuses the whole text, while
    // a text starting at 18 prints in full, past the edge.
    f.RDprint1.ImpF(1, 21, QStringLiteral("out"), 0x40, kColorNone);
    f.RDprint1.ImpF(1, 18, QStringLiteral("in and past"), 0x40, kColorNone);
    EXPECT_EQ(f.transcript({.trimTrailingEmptyLines = true}), QStringLiteral("                 in and past\n"));
}

} // namespace
} // namespace vexor::textprint
