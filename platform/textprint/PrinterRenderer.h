#pragma once
// The printer renderer: the model's pages on a QPrinter, and a print preview
// (QPrintPreviewDialog) that prints from the same painter path as the PDF
// renderer. Pages are drawn at their physical size from the paper's corner
// (full-page mode); each page asks the printer for its own page size.
#include <QString>

class QPrinter;
class QWidget;

namespace vexor::textprint {

struct PageModel;

class PrinterRenderer {
public:
    // Paints every page on printer. False when the model has no page or the
    // printer cannot start.
    static bool print(const PageModel &model, QPrinter &printer);

    // Shows the preview, modal; printing from it prints the model. Returns
    // the dialog's result (QDialog::Accepted when the user printed).
    static int preview(const PageModel &model, QWidget *parent = nullptr);
};

} // namespace vexor::textprint
