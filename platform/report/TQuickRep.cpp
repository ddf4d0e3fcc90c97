/*
 * Sets the report's units to 96 per inch and sends its layout to the preview window or a printer.
 * Both routes lay the report out afresh on each call, and printing failures are thrown as
 * db::Error.
 */
#include "platform/report/TQuickRep.h"

#include "platform/db/Error.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderers.h"
#include "platform/ui/DialogService.h"

#include <QPrinter>

namespace vexor::report {

TQuickRep::TQuickRep(QObject *parent) : Report(parent)
{
    UnitsPerInch = 96;
}

TQuickRep::~TQuickRep() = default;

void TQuickRep::PreviewModal() { ReportPreview::run(layout(), Title); }

void TQuickRep::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    ReportRenderers::prepare(printer);
    if (!ui::Dialogs().PrintDialog(printer, true))
        return;
    // Laid out after the dialog, so cancelling costs no layout.
    const ReportDocument doc = layout();
    QString error;
    if (!ReportRenderers::print(doc, printer, &error))
        throw db::Error(error);
}

} // namespace vexor::report
