#include "platform/textprint/PrinterRenderer.h"

#include "platform/textprint/PageModel.h"
#include "platform/textprint/PagePainter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vexor::textprint {

namespace {

QPageLayout layoutOf(const Page &page)
{
    const QSizeF size = page.size.expandedTo(QSizeF(1.0, 1.0));
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Inch);
}

} // namespace

bool PrinterRenderer::print(const PageModel &model, QPrinter &printer)
{
    if (model.pages.empty())
        return false;
    printer.setFullPage(true);
    if (!model.title.isEmpty())
        printer.setDocName(model.title);
    // A printer may not take the size; it then prints on its own paper.
    printer.setPageLayout(layoutOf(model.pages.front()));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PagePainter pages;
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutOf(model.pages[i]));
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
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model](QPrinter *target) { print(model, *target); });
    return dialog.exec();
}

} // namespace vexor::textprint
