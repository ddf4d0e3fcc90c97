/*
 * Draws a laid-out document page by page through ReportPainter, giving it a scale in dots per
 * millimetre for a PDF or a printer. The file form of writePdf() picks the target, a registered
 * store or a plain file, and leaves the drawing to the device form. print() wraps printPages() so
 * that a failure under redirection is also kept for printerJobError(). The store, the redirection
 * path and that error text are process-wide statics, so a setting affects every later job.
 * Failures come back as false with a text.
 */
#include "platform/report/ReportRenderers.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vexor::report {
namespace {

// QPageSize takes the sheet upright and the orientation turns it: a 297 x 210 page becomes size
// 210 x 297 plus Landscape. Margins are zero so that page coordinates count from the paper's edge.
QPageLayout layoutOf(const ReportPage &page)
{
    const double w = std::min(page.size.width(), page.size.height());
    const double h = std::max(page.size.width(), page.size.height());
    const auto orientation = page.size.width() > page.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

ReportRenderers::FileStore &fileStore()
{
    static ReportRenderers::FileStore store;
    return store;
}

QString &redirect()
{
    static QString path;
    return path;
}

QString &jobError()
{
    static QString text;
    return text;
}

// Lets callers pass a null error when they need just the result.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool ReportRenderers::writePdf(const ReportDocument &doc, QIODevice *device, QString *error)
{
    if (doc.pages.empty()) {
        setError(error, QStringLiteral("The report has no pages"));
        return false;
    }
    // A closed device is opened here; one already open is written from its current position.
    // Closing it is left to the caller.
    if (!device->isOpen() && !device->open(QIODevice::WriteOnly)) {
        setError(error, device->errorString());
        return false;
    }
    QPdfWriter writer(device);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Vexor"));
    writer.setTitle(doc.title);
    writer.setPageLayout(layoutOf(doc.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error, QStringLiteral("Cannot start the PDF drawing"));
        return false;
    }
    ReportPainter pages;
    // 1200 dots per inch give about 47.24 dots per millimetre.
    const double dotsPerMm = kPdfResolution / 25.4;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            // The layout must be set before newPage(), since it takes effect on the page that
            // starts next. The first page got its layout before the painter began.
            writer.setPageLayout(layoutOf(doc.pages[i]));
            writer.newPage();
        }
        pages.paint(painter, doc.pages[i], dotsPerMm);
    }
    if (!painter.end()) {
        setError(error, QStringLiteral("Cannot finish the PDF drawing"));
        return false;
    }
    return true;
}

bool ReportRenderers::writePdf(const ReportDocument &doc, const QString &fileName, QString *error)
{
    // Checked before the file is opened: Truncate would otherwise empty an existing file for a
    // report that has nothing to write.
    if (doc.pages.empty()) {
        setError(error, QStringLiteral("The report has no pages"));
        return false;
    }
    if (fileStore()) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        // The store runs after the drawing has succeeded, so it never receives a partial PDF.
        return writePdf(doc, &buffer, error) && fileStore()(fileName, pdf, error);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, file.errorString()));
        return false;
    }
    const bool ok = writePdf(doc, &file, error);
    file.close();
    // close() flushes what is still buffered, so a full disk may show up here although the drawing
    // succeeded.
    if (ok && file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    return ok;
}

bool ReportRenderers::print(const ReportDocument &doc, QPrinter &printer, QString *error)
{
    // A local text keeps the reason available for jobError() even when the caller passed no error.
    QString why;
    const bool ok = printPages(doc, printer, &why);
    if (!ok) {
        setError(error, why);
        if (!redirect().isEmpty())
            jobError() = why;
    }
    return ok;
}

bool ReportRenderers::printPages(const ReportDocument &doc, QPrinter &printer, QString *error)
{
    if (doc.pages.empty()) {
        setError(error, QStringLiteral("The report has no pages"));
        return false;
    }
    prepare(printer);
    int from = 1, to = int(doc.pages.size());
    // The range is cut to the document: with 5 pages, 3 to 9 prints 3 to 5, while 7 to 9 leaves
    // from = 7 above to = 5 and fails below. An end page of 0 means up to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to) {
        setError(error, QStringLiteral("No page in the range"));
        return false;
    }
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.pages[from - 1]));
    QPainter painter;
    if (!painter.begin(&printer)) {
        setError(error, QStringLiteral("Cannot start the printer"));
        return false;
    }
    ReportPainter pages;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            printer.setPageLayout(layoutOf(doc.pages[i - 1]));
            printer.newPage();
        }
        pages.paint(painter, doc.pages[i - 1], dotsPerMm);
    }
    if (!painter.end()) {
        setError(error, QStringLiteral("Cannot finish the printer job"));
        return false;
    }
    return true;
}

void ReportRenderers::setFileStore(FileStore store) { fileStore() = std::move(store); }

// Also forgets the previous job's error, so read printerJobError() before changing or ending the
// redirection.
void ReportRenderers::setPrinterRedirect(const QString &pdfFileName)
{
    redirect() = pdfFileName;
    jobError().clear();
}

QString ReportRenderers::printerJobError() { return jobError(); }
QString ReportRenderers::printerRedirect() { return redirect(); }

void ReportRenderers::prepare(QPrinter &printer)
{
    if (!redirect().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(redirect());
    }
}

} // namespace vexor::report
