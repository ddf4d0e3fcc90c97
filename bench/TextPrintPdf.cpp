// Text-printer pages to PDF (ImpF into a job, layout, PdfRenderer) beside the
// same cells drawn with QPdfWriter directly, in one run; prints the ratio.
// Target: the text printer within 1.5x of the direct drawing.
#include "bench/RatioRun.h"
#include "platform/textprint/PageModel.h"
#include "platform/textprint/PagePainter.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

using namespace vexor::textprint;

// A page holds 24 item rows of four cells plus four footer cells, 24 * 4 + 4 = 100, so one
// iteration of either benchmark draws 20 * 100 = 2000 cells.
constexpr int kPages = 20;
constexpr int kLines = 44;
constexpr int kColumns = 136;
constexpr double kCpi = 17.0;
constexpr double kLpi = 6.0;

// One certificate-like page: item rows of four cells and a footer in the
// date font set.
struct Cell {
    int line, column;
    QString text;
    FontSet set;
};

std::vector<Cell> pageCells(int page)
{
    std::vector<Cell> cells;
    for (int line = 12; line <= 35; ++line) {
        cells.push_back({line, 8, QStringLiteral("CARNE BOVINA DESOSSADA CONGELADA %1/%2").arg(page).arg(line), 0x40});
        cells.push_back({line, 60, QStringLiteral("     12.345,678"), 0x40});
        cells.push_back({line, 80, QStringLiteral("  1.234,00"), 0x40});
        cells.push_back({line, 95, QStringLiteral("CAIXAS"), 0x40});
    }
    cells.push_back({38, 20, QStringLiteral("ROD: ABC-1234 / DEF-5678"), 0x40});
    cells.push_back({40, 67, QStringLiteral("              CIDADE"), 0x10});
    cells.push_back({40, 115, QStringLiteral("17"), 0x10});
    cells.push_back({40, 124, QStringLiteral("DEZEMBRO"), 0x10});
    return cells;
}

// Built once, on the first call, and handed out by const reference, so both benchmarks draw the
// very same cells and later iterations do not pay for making the strings again.
const std::vector<std::vector<Cell>> &document()
{
    static const std::vector<std::vector<Cell>> pages = [] {
        std::vector<std::vector<Cell>> p;
        for (int i = 1; i <= kPages; ++i)
            p.push_back(pageCells(i));
        return p;
    }();
    return pages;
}

void BM_TextPrinterToPdf(benchmark::State &state)
{
    // Declared before the printer, which is given its address, so the job is destroyed after it.
    PrintJob job;
    TRDprint printer(QStringLiteral("RDprint1"), &job);
    printer.TamanhoQteLinhas = kLines;
    printer.TamanhoQteColunas = kColumns;
    printer.FonteTamanhoPadrao = CharSize::S17cpp;
    printer.removeAccents = true;
    qint64 bytes = 0;
    for (auto _ : state) {
        job.open();
        bool first = true;
        for (const auto &page : document()) {
            // The break comes before each page but the first: 19 breaks for 20 pages, with no
            // blank page at either end.
            if (!first)
                printer.NovaPagina();
            first = false;
            for (const Cell &c : page)
                printer.ImpF(c.line, c.column, c.text, c.set, kColorNone);
        }
        job.close();
        QBuffer buffer;
        PdfRenderer::write(PageModel::layout(job), &buffer);
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_TextPrinterToPdf)->Unit(benchmark::kMillisecond);

// The same cells with the same fonts, cell widths and page size, drawn by
// hand: what any exact-cell PDF of these pages costs.
void BM_DirectQPdfWriter(benchmark::State &state)
{
    const int dpi = PdfRenderer::kResolution;
    // 136 / 17 = 8 inches wide and 44 / 6 = 7.33 inches high. ExactMatch keeps Qt from snapping
    // this to a standard paper size close to it.
    const QPageLayout page(QPageSize(QSizeF(kColumns / kCpi, kLines / kLpi), QPageSize::Inch, QString(),
                                     QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(page);
        QPainter painter(&writer);
        struct Font {
            QFont font;
            double scale, ascent, height;
        };
        // The cache lives inside the iteration, so font setup is timed once per document and font
        // set, here twice: for 0x40 and for 0x10.
        std::map<FontSet, Font> fonts;
        const double lineHeight = dpi / kLpi;
        bool first = true;
        for (const auto &cells : document()) {
            if (!first)
                writer.newPage();
            first = false;
            for (const Cell &c : cells) {
                auto it = fonts.find(c.set);
                if (it == fonts.end()) {
                    QFont f(PagePainter::fontFamily());
                    // Three quarters of the line height, rounded to the nearest pixel. At 600 dpi,
                    // for example, a line is 100 units and the font 75 pixels.
                    f.setPixelSize(int(lineHeight * 0.75 + 0.5));
                    // Kerning and hinting would both shift glyph advances, and the one scale
                    // factor below relies on even advances.
                    f.setKerning(false);
                    f.setHintingPreference(QFont::PreferNoHinting);
                    const QFontMetricsF m(f, &writer);
                    const double pitch = fontSetPitch(c.set);
                    // The factor squeezes or widens an M to exactly one cell of the set's pitch.
                    // At 600 dpi and pitch 10 a cell is 60 units, so an M 45 units wide gets 1.33.
                    it = fonts.emplace(c.set, Font{f, (dpi / pitch) / m.horizontalAdvance(QLatin1Char('M')), m.ascent(),
                                                   m.ascent() + m.descent()})
                             .first;
                }
                const Font &f = it->second;
                painter.setFont(f.font);
                painter.setPen(Qt::black);
                // Columns count from 1 and stay on the 17-per-inch grid whatever the font set; the
                // set's pitch changes the glyph width alone.
                const double x = (c.column - 1) * dpi / kCpi;
                // Centres the font's height in the line, then goes down by the ascent, because
                // drawText takes the baseline.
                const double y = (c.line - 1) * lineHeight + (lineHeight - f.height) / 2 + f.ascent;
                // Replaces the previous transform instead of adding to it, so each cell is placed
                // from the page origin.
                painter.setTransform(QTransform(f.scale, 0, 0, 1, x, y));
                painter.drawText(QPointF(0, 0), c.text);
            }
        }
        // Ending the painter completes the PDF; a size read earlier would leave out what is
        // written at the end.
        painter.end();
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_DirectQPdfWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both names must match the registered benchmark functions, since the pair is given as text.
    vexor::bench::RatioRun run({{"BM_TextPrinterToPdf", "BM_DirectQPdfWriter", 1.5,
                                 "text-printer pages to PDF vs the same cells drawn with QPdfWriter"}});
    run.run(argc, argv);
    benchmark::Shutdown();
    return 0;
}
