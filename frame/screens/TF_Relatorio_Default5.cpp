/*
 * Lays out the page header and footer that descendant reports share and fills in the company logo
 * when printing starts. The constructor makes the bands and their elements through one helper,
 * then binds the before-print events of the report and of the page header. Both events lead to
 * CarregaLogotipo, and the image's Tag lets only the first of them read LogoSource.
 */
#include "frame/screens/TF_Relatorio_Default5.h"

#include "frame/U_Vexor.h"

namespace vexor::frame {

using namespace vexor::report;

namespace {

// Makes one element, hands it to its band and sets the place, size and font. The font is a
// default: a caller that wants another changes it afterwards, as QRLabel1 does with its 14 points.
template <class T>
T *element(ReportBand *band, const char *name, double left, double top, double width, double height)
{
    auto *e = new T(band);
    band->adopt(e);
    e->Name = QString::fromLatin1(name);
    e->Left = left;
    e->Top = top;
    e->Width = width;
    e->Height = height;
    e->Font = TextStyle{QStringLiteral("Arial"), 10};
    return e;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *owner) : TQuickRep(owner)
{
    setObjectName(QStringLiteral("TF_Relatorio_Default5"));
    Title = QStringLiteral("Visualização");
    PaperSize = QSizeF(210, 297);
    // Between the margins 210 - 10 - 10 = 190 mm are left, which at 96 units to the inch is 190 /
    // 25.4 * 96, about 718: the width of the lines and of the title below. Changing a margin or
    // the paper means changing those widths too.
    MarginTop = MarginBottom = MarginLeft = MarginRight = 10;
    // Held as a function and called only at print time, so it can be replaced after construction,
    // up to the first before-print event.
    LogoSource = [] { return LogotipoEmpresa(); };

    QRBand2 = band(BandKind::PageHeader);
    QRBand2->Name = QStringLiteral("QRBand2");
    QRBand2->Height = 56;
    QRBand2->PrintOnFirstPage = true;
    QRImage1 = element<TQRImage>(QRBand2, "QRImage1", 4, 2, 145, 47);
    QRImage1->StretchPicture = true;
    QRLabel1 = element<TQRLabel>(QRBand2, "QRLabel1", 0, 15, 718, 22);
    QRLabel1->Caption = QStringLiteral("Título do Relatório");
    QRLabel1->Font.pointSize = 14;
    QRLabel1->Alignment = Qt::AlignRight;
    QRLabel1->AlignToBand = true;
    // Top 52 plus height 4 ends at 56, exactly the height of the band.
    QRShape2 = element<TQRShape>(QRBand2, "QRShape2", 0, 52, 718, 4);
    QRShape2->Shape = ShapeKind::BottomLine;

    QRBand4 = band(BandKind::PageFooter);
    QRBand4->Name = QStringLiteral("QRBand4");
    QRBand4->Height = 33;
    QRBand4->PrintOnLastPage = true;
    ShapeRodape = element<TQRShape>(QRBand4, "ShapeRodape", 0, 0, 718, 4);
    ShapeRodape->Shape = ShapeKind::TopLine;
    QRLabel4 = element<TQRLabel>(QRBand4, "QRLabel4", 0, 8, 200, 17);
    // The leading blank is the original's.
    QRLabel4->Caption = QStringLiteral(" VEXOR - Sistemas Corporativos");
    QRLabel4->AutoSize = true;
    QRLabel5 = element<TQRLabel>(QRBand4, "QRLabel5", 388, 8, 56, 17);
    QRLabel5->Caption = QStringLiteral("Emissão:");
    QRSysData1 = element<TQRSysData>(QRBand4, "QRSysData1", 446, 8, 150, 17);
    QRSysData1->SysVar = SysVarKind::PrintDateTime;
    QRLabel6 = element<TQRLabel>(QRBand4, "QRLabel6", 624, 8, 46, 17);
    QRLabel6->Caption = QStringLiteral("Página:");
    // Left 672 plus width 46 ends at 718, the right edge of the printable width.
    QRSysData2 = element<TQRSysData>(QRBand4, "QRSysData2", 672, 8, 46, 17);
    QRSysData2->SysVar = SysVarKind::PageNumber;
    QRSysData2->Alignment = Qt::AlignRight;
    QRSysData2->AlignToBand = true;

    BeforePrint = [this](Report &s, bool &p) { QuickRepBeforePrint(s, p); };
    QRBand2->BeforePrint = [this](ReportBand &s, bool &p) { QRBand2BeforePrint(s, p); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(Report &, bool &) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(ReportBand &, bool &) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // A hidden image is skipped without being marked, so one made visible later can still load its
    // logo. A Tag other than 0 set beforehand keeps the picture already there.
    if (!QRImage1->Visible || QRImage1->Tag != 0)
        return;
    // Marked before the read, so a source that fails or has no logo is not asked again on every
    // page.
    QRImage1->Tag = 1;
    try {
        if (LogoSource)
            if (std::optional<QImage> logo = LogoSource())
                QRImage1->Picture = *logo;
    } catch (...) {
        // A report prints without its logo rather than not at all.
    }
}

} // namespace vexor::frame
