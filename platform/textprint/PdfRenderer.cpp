/*
 * Writes a page model as a PDF document, to a device or to a named file. The file version opens
 * and truncates the file, then hands it to the device version, which sets the first layout, starts
 * one painter and paints the pages in order through one PagePainter. A failure at a checked step
 * returns false, with the reason in error when the caller passed one.
 */
#include "platform/textprint/PdfRenderer.h"

#include "platform/textprint/PageModel.h"
#include "platform/textprint/PagePainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace vexor::textprint {

bool PdfRenderer::write(const PageModel &model, QIODevice *device, QString *error)
{
    // Comes before the device is opened, and front() below needs at least one page.
    if (model.pages.empty()) {
        if (error)
            *error = QStringLiteral("The print job has no pages");
        return false;
    }
    if (!device->isOpen() && !device->open(QIODevice::WriteOnly)) {
        if (error)
            *error = device->errorString();
        return false;
    }

    QPdfWriter writer(device);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Vexor"));
    writer.setTitle(model.title);
    writer.setPageLayout(PagePainter::pageLayout(model.pages.front(), QPageSize::ExactMatch));

    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Cannot start the PDF drawing");
        return false;
    }
    PagePainter pages;
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            // The layout applies to the page that newPage() starts, so it must be set first.
            writer.setPageLayout(PagePainter::pageLayout(model.pages[i], QPageSize::ExactMatch));
            writer.newPage();
        }
        pages.paint(painter, model.pages[i], kResolution, kResolution);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Cannot finish the PDF drawing");
        return false;
    }
    return true;
}

bool PdfRenderer::write(const PageModel &model, const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const bool ok = write(model, &file, error);
    file.close();
    // Closing flushes what QFile still buffers, so a write error may show only here.
    if (ok && file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return ok;
}

} // namespace vexor::textprint
