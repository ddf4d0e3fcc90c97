/*
 * Renders jobs to PDF and reads the result back with the poppler command line tools, so the checks
 * see what a PDF reader would see. Jobs are filled through HostPrinters, laid out by
 * PageModel::layout and drawn by PdfRenderer or PrinterRenderer. printSample and expectSampleText
 * form a pair: the first writes a three-page job, the second knows its texts, and both renderers
 * are held to it. The poppler tools must be found by name, and the preview test needs a running
 * QApplication.
 */
#include "HostPrinters.h"

#include "platform/textprint/PageModel.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/textprint/PrinterRenderer.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vexor::textprint {
namespace {

using test::HostPrinters;

// Runs a poppler tool and returns its standard output.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is missing, hangs for 60 seconds, crashes or exits with an error is recorded as
    // a failure without stopping the test. The caller then gets an empty string, on which its own
    // checks for content fail too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Texts of a small three-page certificate through both printers.
void printSample(HostPrinters &h)
{
    // The title travels with the job into the PDF's document information, where pdfinfo finds it.
    h.job.setTitle(QStringLiteral("Certificado 42"));
    h.job.open();
    h.RDprint1.ImpF(2, 10, QStringLiteral("CERTIFICADO SANITÁRIO"), 0x40, kColorNone);
    h.RDprint1.ImpF(12, 8, QStringLiteral("PRIMEIRO ITEM"), 0x40, kColorNone);
    h.RDprint2.ImpF(20, 30, QStringLiteral("Inspeção federal"), 0x10, kColorNone);
    h.RDprint1.NovaPagina();
    h.RDprint1.ImpF(12, 8, QStringLiteral("SEGUNDO ITEM"), 0x48, kColorNone);
    h.RDprint1.ImpF(60, 8, QStringLiteral("ALEM DO FORMULARIO"), 0x40, kColorNone);
    // RDprint2 both starts and writes page 3, so this page takes its size from RDprint2 alone.
    h.RDprint2.NovaPagina();
    h.RDprint2.ImpF(3, 5, QStringLiteral("TERCEIRA PAGINA"), 0x80, 0x000000FF);
}

QStringList pdfPages(const QString &file)
{
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty. The final "-" sends the text to standard output.
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // At most one piece is removed, so a blank last page in the PDF would still be counted.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void expectInOrder(const QString &page, const QStringList &texts)
{
    // Each search starts where the previous match ended, which is what proves the order. A text
    // that is not found leaves the start where it was, so the remaining texts are still checked.
    qsizetype from = 0;
    for (const QString &t : texts) {
        const qsizetype at = page.indexOf(t, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << t.toStdString() << "\nin:\n" << page.toStdString();
        if (at >= 0)
            from = at + t.size();
    }
}

void expectSampleText(const QString &file)
{
    // The newline in the pattern keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    const QStringList pages = pdfPages(file);
    // The pages are indexed below, so a wrong count has to end this helper here. It ends only the
    // helper; the calling test goes on.
    ASSERT_EQ(pages.size(), 3);
    // RDprint1 folds its accents; RDprint2 keeps them.
    expectInOrder(pages[0], {QStringLiteral("CERTIFICADO SANITARIO"), QStringLiteral("PRIMEIRO ITEM"),
                             QStringLiteral("Inspeção federal")});
    expectInOrder(pages[1], {QStringLiteral("SEGUNDO ITEM"), QStringLiteral("ALEM DO FORMULARIO")});
    expectInOrder(pages[2], {QStringLiteral("TERCEIRA PAGINA")});
    // A page break drawn too late would put the next page's text here, which the searches above
    // would not notice.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("SEGUNDO")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("TERCEIRA")));
    // The printer's face is Courier New, drawn and embedded as its metric twin.
    EXPECT_TRUE(run(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("LiberationMono")));
}

TEST(PdfRenderer, WritesEveryPageWithItsTextsInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HostPrinters h;
    printSample(h);
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    QString error;
    ASSERT_TRUE(PdfRenderer::write(PageModel::layout(h.job), file, &error)) << error.toStdString();
    expectSampleText(file);

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("Certificado 42")));
}

TEST(PdfRenderer, PageSizesFollowTheForms)
{
    QTemporaryDir dir;
    HostPrinters h;
    printSample(h);
    const QString file = dir.filePath(QStringLiteral("sizes.pdf"));
    ASSERT_TRUE(PdfRenderer::write(PageModel::layout(h.job), file));
    // With -f and -l pdfinfo prints one size line for each page in the range, each with its page
    // number, instead of a single size.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("3"), file});
    // Page 1: both forms, 92/10 in by 50/6 in. Page 2: RDprint1 grown to line
    // 60. Page 3: RDprint2 alone, 92/10 in by 50/6 in.
    // (PDF page sizes are whole points.)
    for (const char *size : {"1 size:\\s+662 x 600 pts", "2 size:\\s+576 x 720 pts", "3 size:\\s+662 x 600 pts"}) {
        // The leading digit in size is the page number. At 72 points per inch, 92 / 10 in gives
        // 662.4, cut to 662, 50 / 6 in gives 600 and 136 / 17 in gives 576.
        const QRegularExpression line(QStringLiteral("Page\\s+") + QLatin1String(size));
        EXPECT_TRUE(info.contains(line)) << size << "\n" << info.toStdString();
    }
}

TEST(PdfRenderer, CharactersSitInTheirCells)
{
    QTemporaryDir dir;
    HostPrinters h;
    h.job.open();
    struct Placed {
        TRDprint *printer;
        int line, column;
        const char *word;
        FontSet set;
        double pitch;
    };
    // The rows mix grid and glyph pitch: "gamma" stands on a 17 cpi grid in 10 cpi glyphs, so a
    // renderer that used one pitch for both would miss either its start or its width.
    const Placed placed[] = {
        {&h.RDprint1, 3, 1, "alpha", 0x40, 17},
        {&h.RDprint1, 3, 69, "beta", 0x40, 17},
        {&h.RDprint1, 5, 35, "gamma", 0x10, 10},
        {&h.RDprint2, 9, 41, "delta", 0x10, 10},
        {&h.RDprint2, 11, 11, "epsilon", 0x80, 20},
        {&h.RDprint2, 13, 21, "zeta", 0x100, 5},
        {&h.RDprint1, 15, 18, "eta", 0x48, 17},
    };
    for (const Placed &p : placed)
        ASSERT_TRUE(p.printer->ImpF(p.line, p.column, QString::fromLatin1(p.word), p.set, kColorNone));
    const QString file = dir.filePath(QStringLiteral("cells.pdf"));
    ASSERT_TRUE(PdfRenderer::write(PageModel::layout(h.job), file));

    // With -bbox each word comes with its box in points, measured from the top left corner of the
    // page, so it compares directly with line and column positions.
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int found = 0;
    for (const Placed &p : placed) {
        SCOPED_TRACE(p.word);
        const double cpi = p.printer->geometry().charsPerInch;
        const double lineTop = (p.line - 1) * 72.0 / 6;
        for (auto it = word.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(5) != QLatin1String(p.word))
                continue;
            ++found;
            // For "gamma" the left edge is 34 * 72 / 17 = 144 points and the width 5 * 72 / 10 =
            // 36. The tolerance of 0.2 is well below the narrowest cell, 72 / 20 = 3.6 points.
            EXPECT_NEAR(m.captured(1).toDouble(), (p.column - 1) * 72.0 / cpi, 0.2);
            EXPECT_NEAR(m.captured(3).toDouble() - m.captured(1).toDouble(), qstrlen(p.word) * 72.0 / p.pitch, 0.2);
            // The glyphs stay inside their line box.
            EXPECT_GE(m.captured(2).toDouble(), lineTop - 0.5);
            EXPECT_LE(m.captured(4).toDouble(), lineTop + 12.0 + 0.5);
        }
    }
    // The loop checks only words it finds. The count catches a word that is missing or was split
    // into pieces by uneven glyph spacing.
    EXPECT_EQ(found, int(std::size(placed)));
}

TEST(PdfRenderer, WritesToADevice)
{
    HostPrinters h;
    h.job.open();
    h.RDprint1.ImpF(1, 1, QStringLiteral("buffer"), 0x40, kColorNone);
    // The buffer is passed unopened, so opening it is left to write.
    QBuffer buffer;
    ASSERT_TRUE(PdfRenderer::write(PageModel::layout(h.job), &buffer));
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
}

TEST(PdfRenderer, RefusesAJobWithoutPages)
{
    PrintJob job;
    QBuffer buffer;
    QString error;
    // A model without pages is refused before anything reaches the device, and the reason is
    // returned in error.
    EXPECT_FALSE(PdfRenderer::write(PageModel::layout(job), &buffer, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST(PdfRenderer, ReportsAFileThatCannotBeWritten)
{
    HostPrinters h;
    printSample(h);
    QString error;
    // The parent directory does not exist, so the file cannot be created. The failure has to come
    // back as false with a message.
    EXPECT_FALSE(PdfRenderer::write(PageModel::layout(h.job), QStringLiteral("/nonexistent-dir/job.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrinterRenderer, PrintsThroughTheSamePainterPath)
{
    QTemporaryDir dir;
    HostPrinters h;
    printSample(h);
    // PDF output lets a QPrinter run without a physical printer, and the file can then go through
    // the same check as PdfRenderer's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(file);
    ASSERT_TRUE(PrinterRenderer::print(PageModel::layout(h.job), printer));
    expectSampleText(file);
}

TEST(PrinterRenderer, PreviewShowsEveryPage)
{
    HostPrinters h;
    printSample(h);
    // Stays -1 if the preview widget is never found, which tells that case apart from a preview
    // with 0 pages.
    int previewed = -1;
    // The preview is modal: look at it once it is up, then close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, &previewed] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Stopped before the dialog is closed, so no second tick can act on a dialog that is going
        // away.
        poll.stop();
        // The count is read while the dialog is up, since the widget cannot be relied on once
        // preview has returned.
        if (auto *widget = dialog->findChild<QPrintPreviewWidget *>())
            previewed = widget->pageCount();
        dialog->close();
    });
    // Started before preview, which blocks until the dialog closes; the ticks are delivered by the
    // dialog's own event loop. Closing a QDialog this way counts as rejecting it, hence the result
    // below.
    poll.start(10);
    EXPECT_EQ(PrinterRenderer::preview(PageModel::layout(h.job)), int(QDialog::Rejected));
    EXPECT_EQ(previewed, 3);
}

} // namespace
} // namespace vexor::textprint
