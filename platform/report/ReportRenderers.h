#pragma once
// The report's devices besides the viewer: a PDF file (QPdfWriter) and a
// printer (QPrinter). Both draw the pages of a laid-out document through
// ReportPainter, each page at its own size and orientation.
//
// A process-wide printer redirection lets the host send every printer job of
// the reports to a PDF file instead (its --print-to option).
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QPrinter;

namespace vexor::report {

struct ReportDocument;

class ReportRenderers {
public:
    static constexpr int kPdfResolution = 1200;

    // False (error set) when the document has no page or writing fails.
    static bool writePdf(const ReportDocument &doc, QIODevice *device, QString *error = nullptr);
    static bool writePdf(const ReportDocument &doc, const QString &fileName, QString *error = nullptr);
    // Prints every page (or the printer's from-to range) on printer.
    static bool print(const ReportDocument &doc, QPrinter &printer, QString *error = nullptr);

    // Stores a finished PDF under fileName; false with error set on failure.
    using FileStore = std::function<bool(const QString &fileName, const QByteArray &pdf, QString *error)>;
    // While set, writePdf(doc, fileName) lays the whole file out in memory
    // and hands it to store (the host's writes land whole or not at all).
    static void setFileStore(FileStore store);

    // Printer jobs go to this PDF file while it is not empty.
    static void setPrinterRedirect(const QString &pdfFileName);
    static QString printerRedirect();
    // Why the last redirected printer job failed; empty when none did.
    static QString printerJobError();
    // Applies the redirection to a printer about to be used.
    static void prepare(QPrinter &printer);

private:
    static bool printPages(const ReportDocument &doc, QPrinter &printer, QString *error);
};

} // namespace vexor::report
