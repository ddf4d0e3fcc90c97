#pragma once
// The ReportBuilder face of the report engine: millimetres, a data pipeline
// over a data source, and an output device chosen by name.
//
// Print() lays the report out and sends it to DeviceType:
//   "Screen"            the engine's preview window (ReportPreview), modal
//   "Printer"           a printer; with ShowPrintDialog the dialog service's
//                       print dialog first (cancelled: nothing printed)
//   "PDFFile" / "PDF"   the file TextFileName, written as PDF
// Errors (a file that cannot be written, an unknown device) are thrown.
#include "platform/report/Report.h"

#include <QPointer>

namespace vexor::db {
class DataSource;
}

namespace vexor::report {

// The pipeline: the dataset of a data source.
class TppDBPipeline : public QObject {
    Q_OBJECT
public:
    explicit TppDBPipeline(QObject *parent = nullptr);
    QPointer<db::DataSource> DataSource;
    db::DataSet *dataSet() const;
};

class TppReport : public Report {
    Q_OBJECT
public:
    explicit TppReport(QObject *parent = nullptr);
    ~TppReport() override;

    QString DeviceType = QStringLiteral("Screen");
    QString TextFileName;
    bool ShowPrintDialog = true;
    bool AllowPrintToFile = false;

    TppDBPipeline *DataPipeline() const { return m_pipeline; }
    void setDataPipeline(TppDBPipeline *pipeline) { m_pipeline = pipeline; }

    void Print();
    // Lays the report out for a viewer (the pipeline's dataset taken now).
    ReportDocument PrintToDevices();

protected:
    void beforeLayout() override;

private:
    QPointer<TppDBPipeline> m_pipeline;
};

// ReportBuilder's names for the engine's parts.
using TppBand = ReportBand;
using TppGroup = ReportGroup;
struct TppLabel : ReportElement { explicit TppLabel(ReportBand *b) : ReportElement(ElementKind::Label, b) {} };
struct TppDBText : ReportElement { explicit TppDBText(ReportBand *b) : ReportElement(ElementKind::DBText, b) {} };
struct TppDBMemo : ReportElement { explicit TppDBMemo(ReportBand *b) : ReportElement(ElementKind::Memo, b) {} };
struct TppImage : ReportElement { explicit TppImage(ReportBand *b) : ReportElement(ElementKind::Image, b) {} };
struct TppShape : ReportElement { explicit TppShape(ReportBand *b) : ReportElement(ElementKind::Shape, b) {} };
struct TppSystemVariable : ReportElement { explicit TppSystemVariable(ReportBand *b) : ReportElement(ElementKind::SysVar, b) {} };
struct TppDBCalc : ReportElement { explicit TppDBCalc(ReportBand *b) : ReportElement(ElementKind::Calc, b) {} };
// A line: a shape drawn along one edge of its box.
struct TppLine : ReportElement {
    explicit TppLine(ReportBand *b) : ReportElement(ElementKind::Shape, b) { Shape = ShapeKind::TopLine; }
};

// Adds an element of face type T (TppLabel, ...) to band at the given box (mm).
template <class T>
T *addElement(ReportBand *band, double left, double top, double width, double height)
{
    auto *e = new T(band);
    band->adopt(e);
    e->Left = left;
    e->Top = top;
    e->Width = width;
    e->Height = height;
    return e;
}

} // namespace vexor::report
