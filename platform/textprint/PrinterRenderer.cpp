/*
 * Paints a page model on a QPrinter and offers a modal preview fed by the same routine. preview()
 * has print() run each time the dialog asks for its pages; print() sets the first layout, starts
 * the painter and then moves on page by page.
 */
#include "platform/textprint/PrinterRenderer.h"

#include "platform/textprint/PageModel.h"
#include "platform/textprint/PagePainter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vexor::textprint {

bool PrinterRenderer::print(const PageModel &model, QPrinter &printer)
{
    if (model.pages.empty())
        return false;
    printer.setFullPage(true);
    if (!model.title.isEmpty())
        printer.setDocName(model.title);
    // A printer may not take the size; it then prints on its own paper.
    printer.setPageLayout(PagePainter::pageLayout(model.pages.front(), QPageSize::FuzzyMatch));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PagePainter pages;
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            // The layout counts for the page that newPage() starts, so it goes first.
            printer.setPageLayout(PagePainter::pageLayout(model.pages[i], QPageSize::FuzzyMatch));
            printer.newPage();
        }
        pages.paint(painter, model.pages[i], dpiX, dpiY);
    }
    return painter.end();
}

int PrinterRenderer::preview(const PageModel &model, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!model.title.isEmpty())
        dialog.setWindowTitle(model.title);
    // The lambda holds model by reference; exec() blocks until the dialog closes, so model
    // outlives each request.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model](QPrinter *target) { print(model, *target); });
    return dialog.exec();
}

} // namespace vexor::textprint
