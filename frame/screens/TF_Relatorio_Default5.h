#pragma once
// The quick report base: an A4 portrait page with 10 mm margins, the page
// header (company logo, title, a line at its foot) and the page footer
// (" VEXOR - Sistemas Corporativos", the printing date and time, the page
// number, a line at its top). Screen units, 96 to the inch. The page header
// prints on the first page too, the footer on the last too, and the report
// prints with no rows.
//
// The logo is read once per report instance (CarregaLogotipo), at the first
// before-print event of the report or of its page header; errors leave it empty.
#include "platform/report/TQuickRep.h"

#include <QImage>

#include <functional>
#include <optional>

namespace vexor::frame {

class TF_Relatorio_Default5 : public report::TQuickRep {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *owner = nullptr);
    ~TF_Relatorio_Default5() override;

    report::TQRBand *QRBand2;       // page header
    report::TQRImage *QRImage1;
    report::TQRLabel *QRLabel1;
    report::TQRShape *QRShape2;
    report::TQRBand *QRBand4;       // page footer
    report::TQRLabel *QRLabel4;
    report::TQRLabel *QRLabel5;
    report::TQRSysData *QRSysData1;
    report::TQRLabel *QRLabel6;
    report::TQRSysData *QRSysData2;
    report::TQRShape *ShapeRodape;

    // Where the logo comes from (LogotipoEmpresa unless replaced).
    std::function<std::optional<QImage>()> LogoSource;

    void QuickRepBeforePrint(report::Report &Sender, bool &PrintReport);
    void QRBand2BeforePrint(report::ReportBand &Sender, bool &PrintBand);

private:
    void CarregaLogotipo();
};

} // namespace vexor::frame
