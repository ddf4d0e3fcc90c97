// The laid-out pages of a 2,000-row listing written to PDF by the report
// renderer, beside the same primitives drawn with QPdfWriter directly, in one
// run; prints the ratio. Target: the renderer within 1.5x of the direct drawing.
// Both sides start from the same laid-out pages, so the ratio leaves the
// layout out; the layout is timed apart and the ratio with it included is
// printed for information.
#include "bench/RatioRun.h"
#include "platform/db/MemoryDataset.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/TQuickRep.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace vexor;
using namespace vexor::report;

// Builds one listing report from rows in memory and times three jobs on it: laying it out, writing
// its pages through the renderer, and drawing those pages by hand. The single Listing behind
// listing() is shared by all three; the two PDF jobs only read its stored doc and write to a new
// memory buffer in each iteration, so no disk time enters. RatioRun samples the layout in the same
// rounds, which lets main() add it to the renderer's time afterwards.
constexpr int kRows = 2000;

// The report is given the address of rows, so rows is declared first and outlives it, and a
// Listing must stay where it was built.
struct Listing {
    db::MemoryDataset rows;
    TQuickRep report;
    ReportDocument doc;

    Listing()
    {
        rows.FieldDefs = {{QStringLiteral("CODIGO"), db::ftInteger, 0},
                          {QStringLiteral("DESCRICAO"), db::ftString, 60},
                          {QStringLiteral("DATA"), db::ftDateTime, 0},
                          {QStringLiteral("PESO"), db::ftFloat, 0},
                          {QStringLiteral("VALOR"), db::ftFloat, 0}};
        rows.CreateDataSet();
        // The texts repeat every 97 rows and the dates every 365. The last row, i = 1999, gets
        // code 2000, text number 59, 24 June 2025, weight 2999.25 and value 104947.5.
        for (int i = 0; i < kRows; ++i) {
            rows.Append();
            rows.Fields[0]->setAsInteger(i + 1);
            rows.Fields[1]->setAsString(QStringLiteral("PRODUTO CONGELADO %1 KG").arg(i % 97));
            rows.Fields[2]->setAsDateTime(QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime(0, 0)));
            rows.Fields[3]->setAsFloat(1000.25 + i);
            rows.Fields[4]->setAsFloat(52.5 * i);
            rows.Post();
        }
        report.setDataSet(&rows);
        ReportBand *header = report.band(BandKind::PageHeader);
        header->Height = 66;
        auto *title = AddPrintable<TQRLabel>(header);
        title->Caption = QStringLiteral("Listagem de produtos");
        title->Top = 40;
        title->Width = 300;
        title->Font.pointSize = 14;
        ReportBand *columns = report.band(BandKind::ColumnHeader);
        columns->Height = 20;
        columns->Color = Qt::lightGray;
        ReportBand *detail = report.band(BandKind::Detail);
        detail->Height = 17;
        const int widths[] = {60, 250, 90, 100, 110};
        for (int c = 0; c < 5; ++c) {
            auto *l = AddPrintable<TQRLabel>(columns);
            l->Caption = rows.Fields[c]->FieldName();
            l->Width = widths[c];
            l->Font.bold = true;
            auto *t = AddPrintable<TQRDBText>(detail);
            t->DataField = rows.Fields[c]->FieldName();
            t->Left = l->Left;
            t->Width = l->Width;
            t->Alignment = c == 1 ? Qt::AlignLeft : Qt::AlignRight;
        }
        ReportBand *footer = report.band(BandKind::PageFooter);
        footer->Height = 33;
        footer->FrameTop = true;
        auto *date = AddPrintable<TQRSysData>(footer);
        date->SysVar = SysVarKind::PrintDateTime;
        date->Width = 150;
        auto *page = AddPrintable<TQRSysData>(footer);
        page->Left = 672;
        page->Width = 40;
        // Comes last because it needs the rows and the finished bands; a band changed after this
        // would not show in the stored pages.
        doc = report.layout();
    }
};

Listing &listing()
{
    // Built on the first call, which comes from a benchmark and so after main() has made the
    // QGuiApplication. The benchmarks call it ahead of their timing loops, which keeps the
    // building out of the samples.
    static Listing l;
    return l;
}

void BM_ReportLayout(benchmark::State &state)
{
    Listing &l = listing();
    for (auto _ : state) {
        ReportDocument d = l.report.layout();
        benchmark::DoNotOptimize(d.pages.size());
    }
    state.counters["pages"] = double(l.doc.pages.size());
}
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);

void BM_ReportToPdf(benchmark::State &state)
{
    const ReportDocument &doc = listing().doc;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ReportRenderers::writePdf(doc, &buffer);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

// The same primitives with no engine: one writer, fonts made per style, texts
// and lines drawn straight from the page lists.
void BM_DirectQPdfWriter(benchmark::State &state)
{
    const ReportDocument &doc = listing().doc;
    const int dpi = ReportRenderers::kPdfResolution;
    // Dots per millimetre: the page lists are in millimetres, so a width of 25.4 becomes exactly
    // dpi units.
    const double dpm = dpi / 25.4;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        // Set before the painter begins so that it applies to the first page. With zero margins
        // the origin is the corner of the paper.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        std::vector<std::pair<TextStyle, QFont>> fonts;
        bool first = true;
        for (const ReportPage &page : doc.pages) {
            // The painter starts on a page of its own, so n pages need n - 1 calls; one before the
            // first would leave a blank sheet.
            if (!first)
                writer.newPage();
            first = false;
            for (const Primitive &p : page.items) {
                const QRectF r(p.rect.left() * dpm, p.rect.top() * dpm, p.rect.width() * dpm, p.rect.height() * dpm);
                if (p.kind == PrimitiveKind::Text) {
                    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto &f) { return f.first == p.style; });
                    if (it == fonts.end()) {
                        QFont f(p.style.family);
                        // Points to millimetres to dots, rounded to the nearest whole pixel. If
                        // dpi were 300, the 14-point title would give 58.33 and so 58.
                        f.setPixelSize(int(p.style.pointSize * 25.4 / 72.0 * dpm + 0.5));
                        f.setBold(p.style.bold);
                        fonts.emplace_back(p.style, f);
                        // emplace_back() may move the vector's storage, so the iterator is taken
                        // again.
                        it = fonts.end() - 1;
                    }
                    painter.setFont(it->second);
                    painter.drawText(r, int(p.alignment), p.text);
                } else if (p.kind == PrimitiveKind::Line) {
                    // A line is stored as a rectangle and drawn along its diagonal; with zero
                    // height that is a horizontal line.
                    painter.drawLine(r.topLeft(), r.bottomRight());
                } else if (p.kind == PrimitiveKind::Box) {
                    painter.fillRect(r, p.fill);
                }
            }
        }
        // Finishes the document, so the closing part of the PDF is in the buffer before its size
        // is read.
        painter.end();
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_DirectQPdfWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when the application object is constructed, so the variable
    // must be set before that; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vexor::bench::RatioRun run({{"BM_ReportToPdf", "BM_DirectQPdfWriter", 1.5,
                                 "a 2,000-row listing's laid-out pages to PDF by the report renderer vs drawn with "
                                 "QPdfWriter (layout time left out)"}},
                               {"BM_ReportLayout"});
    run.run(argc, argv);
    // Adds layout and PDF time within each round, divides by that round's direct time and takes
    // the median: 10 ms + 30 ms against 25 ms gives 1.60. A failed side makes it 0 and nothing is
    // printed. The line has no "result:" prefix, so it does not count as a target.
    if (const double r = run.ratio({"BM_ReportLayout", "BM_ReportToPdf"}, "BM_DirectQPdfWriter"); r > 0)
        std::printf("with the layout included (layout + PDF vs QPdfWriter), for information: %.2f\n", r);
    benchmark::Shutdown();
    return 0;
}
