#pragma once
// The QuickReport face of the report engine: screen units (96 to the inch),
// an orientation, bands made by the report, elements appended to a band at
// run time and a modal preview.
//
// AddPrintable<T>(band) appends an element 10 units to the right of the
// rightmost element already on the band (10 on an empty band), at the top.
#include "platform/report/Report.h"

namespace vexor::report {

enum TPrinterOrientation { poPortrait, poLandscape };

using TQRBand = ReportBand;

struct TQRLabel : ReportElement { explicit TQRLabel(ReportBand *b) : ReportElement(ElementKind::Label, b) {} };
struct TQRDBText : ReportElement { explicit TQRDBText(ReportBand *b) : ReportElement(ElementKind::DBText, b) {} };
struct TQRImage : ReportElement { explicit TQRImage(ReportBand *b) : ReportElement(ElementKind::Image, b) {} };
struct TQRShape : ReportElement {
    explicit TQRShape(ReportBand *b) : ReportElement(ElementKind::Shape, b) { Shape = ShapeKind::HorLine; }
};
struct TQRSysData : ReportElement { explicit TQRSysData(ReportBand *b) : ReportElement(ElementKind::SysVar, b) {} };

class TQuickRep : public Report {
    Q_OBJECT
public:
    explicit TQuickRep(QObject *parent = nullptr);
    ~TQuickRep() override;

    TPrinterOrientation Orientation() const { return Landscape ? poLandscape : poPortrait; }
    void setOrientation(TPrinterOrientation o) { Landscape = o == poLandscape; }

    // Lays the report out and shows it in the engine's preview window; returns
    // when the window closes.
    void PreviewModal();
    // Prints on a printer chosen in the print dialog; cancelled: nothing.
    void Print();

    // The gap AddPrintable leaves after the rightmost element.
    static constexpr double kAppendGap = 10;
};

template <class T>
T *AddPrintable(ReportBand *band)
{
    const double left = band->rightmostEdge() + TQuickRep::kAppendGap;
    auto *e = new T(band);
    band->adopt(e);
    e->Left = left;
    return e;
}

} // namespace vexor::report
