/*
 * Builds a printed report from a constant table instead of a form designer file. The factory
 * creates a pipeline over the caller's data source and a report bound to it, sets paper and
 * margins, gives the bands their heights, then passes each table row to make, which creates the
 * matching element on the row's band. Two header labels are picked out by name and returned as
 * pointers, because their captions are empty in the table and get their text later.
 */
#include "frame/screens/RelatorioInconsistencia.h"

#include "platform/db/DataSource.h"

namespace vexor::frame {

using namespace vexor::report;

namespace {

// The kind decides which element class make creates and how it reads the row's text. A new value
// needs its own case there, because the code after the switch uses the created element without a
// null test.
enum class Kind { Label, Field, Memo, Line, Date, Page };

// One element of the layout: band, kind, name, text (label caption or field),
// left, top and width in millimetres from the left margin and the band's
// top, font size, bold, italic, right-aligned, display format.
struct Item {
    BandKind band;
    Kind kind;
    const char *name;
    // Caption for Label, data field name for Field and Memo; make does not read it for Line, Date
    // and Page, so those rows leave it empty.
    const char *text;
    double left, top, width, points;
    // The defaults let a row stop at the font size. A row that needs a later field has to write
    // out the ones before it, as ppDBText1 writes false, false to reach right.
    bool bold = false, italic = false, right = false;
    const char *format = "";
};

constexpr BandKind H = BandKind::PageHeader, D = BandKind::Detail, F = BandKind::PageFooter;

// Page width between the margins: 210 - 2 x 6.35.
constexpr double kWidth = 197.3;

// The detail columns must not overlap: ppDBText3 starts at 31.0 and is 17.4 wide, so it ends at
// 48.4, just before ppDBText4 at 49.2. The last column ends at 108.0 + 85.5 = 193.5, inside
// kWidth. When a column moves, its caption in the header rows has to move with it.
constexpr Item kLayout[] = {
//   band kind         name                 text                                      left   top   width  pt  bold   italic right  format
    {H, Kind::Label, "ppLabel1",          "Relação Inconsistências Contabilização", 99.7,  11.4, 97.2,  14, true,  false, true},
    {H, Kind::Line,  "ppLine1",           "",                                       0,     19.0, kWidth, 8},
    {H, Kind::Label, "ppLabel2",          "Empresa:",                               0.8,   21.0, 14.0,  9,  false, true},
    {H, Kind::Label, "pplbEmpresa",       "",                                       15.6,  21.0, 150.0, 9},
    {H, Kind::Label, "ppLabel3",          "Período:",                               2.1,   26.0, 13.0,  9,  false, true},
    {H, Kind::Label, "pplbPeriodo",       "",                                       15.6,  26.0, 150.0, 9},
    {H, Kind::Line,  "ppLine2",           "",                                       0,     32.8, kWidth, 8},
    {H, Kind::Label, "ppLabel4",          "Empresa",                                0.8,   33.6, 12.0,  8},
    {H, Kind::Label, "ppLabel5",          "Data",                                   13.2,  33.6, 17.0,  8},
    {H, Kind::Label, "ppLabel6",          "Chave",                                  40.2,  33.6, 9.0,   8},
    {H, Kind::Label, "ppLabel7",          "Espécie",                                49.5,  33.6, 36.0,  8},
    {H, Kind::Label, "ppLabel8",          "Documento",                              86.5,  33.6, 20.6,  8},
    {H, Kind::Label, "ppLabel9",          "Descrição",                              108.0, 33.6, 85.5,  8},
    {H, Kind::Line,  "ppLine3",           "",                                       0,     37.3, kWidth, 8},
    {D, Kind::Field, "ppDBText1",         "CODIGO_EMPRESA",                         0.5,   0.5,  11.1,  8,  false, false, true},
    // The date alone: the column is as wide as one.
    {D, Kind::Field, "ppDBText2",         "DATA",                                   13.2,  0.5,  17.0,  8,  false, false, false, "dd/mm/yyyy"},
    {D, Kind::Field, "ppDBText3",         "CHAVE",                                  31.0,  0.5,  17.4,  8,  false, false, true},
    {D, Kind::Field, "ppDBText4",         "ESPECIE",                                49.2,  0.5,  36.0,  8},
    {D, Kind::Field, "ppDBText5",         "DOCUMENTO",                              86.5,  0.5,  20.6,  8},
    {D, Kind::Memo,  "ppDBMemo1",         "DESCRICAO_ERRO",                         108.0, 0.5,  85.5,  8},
    {F, Kind::Line,  "ppLine4",           "",                                       0,     0.5,  kWidth, 9},
    {F, Kind::Label, "ppLabel10",         "Vexor - Sistemas Corporativos - RB",     0,     2.0,  80.0,  9},
    {F, Kind::Label, "ppLabel11",         "Emissão:",                               138.4, 2.0,  15.0,  9},
    {F, Kind::Date,  "ppSystemVariable1", "",                                       153.7, 2.0,  24.0,  9},
    {F, Kind::Label, "ppLabel12",         "Pag.:",                                  178.9, 2.0,  8.0,   9},
    {F, Kind::Page,  "ppSystemVariable2", "",                                       186.9, 2.0,  10.0,  9,  false, false, true},
};

struct BandHeight {
    BandKind band;
    double height;
};
// Each height has to clear the band's lowest element: the last header line lies at 37.3 of 38.1,
// and an 8 pt detail text reaches 0.5 + 3.6 = 4.1 of 4.5.
constexpr BandHeight kBands[] = {{H, 38.1}, {D, 4.5}, {F, 8.0}};

ReportElement *make(ReportBand *band, const Item &it)
{
    // Element height in millimetres from the font size, somewhat more than the letters need: 8 pt
    // gives 3.6 and the 14 pt title 6.3, so the title ends at 11.4 + 6.3 = 17.7, above the line at
    // 19.0.
    const double height = it.points * 0.45;
    ReportElement *e = nullptr;
    switch (it.kind) {
    case Kind::Label:
        e = addElement<TppLabel>(band, it.left, it.top, it.width, height);
        // Captions hold accented letters, so they are read as UTF-8; the element names further
        // down are plain ASCII and Latin-1 is enough.
        e->Caption = QString::fromUtf8(it.text);
        break;
    case Kind::Field:
        e = addElement<TppDBText>(band, it.left, it.top, it.width, height);
        e->DataField = QString::fromUtf8(it.text);
        break;
    case Kind::Memo:
        e = addElement<TppDBMemo>(band, it.left, it.top, it.width, height);
        e->DataField = QString::fromUtf8(it.text);
        e->Stretch = true;
        break;
    case Kind::Line:
        // A line has a fixed height, so the font size in its row does not affect its geometry.
        e = addElement<TppLine>(band, it.left, it.top, it.width, 0.3);
        e->PenWidth = 0.2;
        break;
    case Kind::Date:
        e = addElement<TppSystemVariable>(band, it.left, it.top, it.width, height);
        e->SysVar = SysVarKind::PrintDate;
        break;
    case Kind::Page:
        e = addElement<TppSystemVariable>(band, it.left, it.top, it.width, height);
        e->SysVar = SysVarKind::PageNumber;
        break;
    }
    // The name must be set before make returns, since the factory compares it to find the two
    // labels it hands back.
    e->Name = QString::fromLatin1(it.name);
    e->Font = TextStyle{QStringLiteral("Arial"), it.points, it.bold, it.italic};
    e->Alignment = it.right ? Qt::AlignRight : Qt::AlignLeft;
    e->DisplayFormat = QString::fromLatin1(it.format);
    return e;
}

} // namespace

RelatorioInconsistencia criaRelatorioInconsistencia(QObject *owner, db::DataSource *source)
{
    RelatorioInconsistencia r;
    r.Q_Relatorio = new TppDBPipeline(owner);
    r.Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    r.Q_Relatorio->DataSource = source;
    r.Relatorio = new TppReport(owner);
    TppReport &rep = *r.Relatorio;
    rep.setObjectName(QStringLiteral("Relatorio"));
    rep.setDataPipeline(r.Q_Relatorio);
    rep.Title = QStringLiteral("Relação Inconsistências Contabilização");
    // kWidth follows from this width and the side margins below; change them together.
    rep.PaperSize = QSizeF(210, 297);
    rep.MarginTop = rep.MarginLeft = rep.MarginRight = 6.35;
    rep.MarginBottom = 19.05;
    for (const BandHeight &b : kBands)
        rep.band(b.band)->Height = b.height;
    // Matching by name lets table rows be reordered freely, but renaming either label in the table
    // alone would leave its pointer null.
    for (const Item &it : kLayout) {
        ReportElement *e = make(rep.band(it.band), it);
        if (e->Name == QLatin1String("pplbEmpresa"))
            r.pplbEmpresa = e;
        else if (e->Name == QLatin1String("pplbPeriodo"))
            r.pplbPeriodo = e;
    }
    return r;
}

} // namespace vexor::frame
