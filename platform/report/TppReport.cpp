/*
 * Routes a report to the screen, a printer or a PDF file according to DeviceType, laying it out
 * anew for each run. beforeLayout() hands the pipeline's current dataset to the report, so a data
 * source switched between runs is picked up. Renderer failures, returned as false with a text,
 * become db::Error here.
 */
#include "platform/report/TppReport.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderers.h"
#include "platform/ui/DialogService.h"

#include <QPrinter>

namespace vexor::report {

TppDBPipeline::TppDBPipeline(QObject *parent) : QObject(parent) {}

// Null when no data source is attached or the attached one has been destroyed.
db::DataSet *TppDBPipeline::dataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

TppReport::TppReport(QObject *parent) : Report(parent)
{
    UnitsPerInch = 25.4;
}

TppReport::~TppReport() = default;

void TppReport::beforeLayout()
{
    // Without a pipeline, a dataset set on the report directly is left alone.
    if (m_pipeline)
        setDataSet(m_pipeline->dataSet());
}

ReportDocument TppReport::PrintToDevices() { return layout(); }

void TppReport::Print()
{
    // Blanks around the name and letter case do not matter: " pdffile " selects the PDF branch.
    const QString device = DeviceType.trimmed();
    if (device.compare(QStringLiteral("Screen"), Qt::CaseInsensitive) == 0) {
        ReportPreview::run(PrintToDevices(), Title);
        return;
    }
    if (device.compare(QStringLiteral("Printer"), Qt::CaseInsensitive) == 0) {
        QPrinter printer(QPrinter::HighResolution);
        ReportRenderers::prepare(printer);
        if (ShowPrintDialog && !ui::Dialogs().PrintDialog(printer, true))
            return;
        const ReportDocument doc = PrintToDevices();
        QString error;
        if (!ReportRenderers::print(doc, printer, &error))
            throw db::Error(error);
        return;
    }
    if (device.compare(QStringLiteral("PDFFile"), Qt::CaseInsensitive) == 0
        || device.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) {
        // Checked before the layout, so a missing name fails without that work.
        if (TextFileName.isEmpty())
            throw db::Error(QStringLiteral("The report has no output file name"));
        const ReportDocument doc = PrintToDevices();
        QString error;
        if (!ReportRenderers::writePdf(doc, TextFileName, &error))
            throw db::Error(error);
        return;
    }
    throw db::Error(QStringLiteral("Unknown report device \"%1\"").arg(DeviceType));
}

} // namespace vexor::report
