#include "frame/screens/RelatorioInconsistencia.h"

#include "platform/db/DataSource.h"

namespace vexor::frame {

using namespace vexor::report;

namespace {

// Page width between the margins: 210 - 2 x 6.35.
constexpr double kWidth = 197.3;

template <class T>
T *put(ReportBand *band, const char *name, double left, double top, double width, double height, double points,
       bool bold = false, bool italic = false)
{
    T *e = addElement<T>(band, left, top, width, height);
    e->Name = QString::fromLatin1(name);
    e->Font = TextStyle{QStringLiteral("Arial"), points, bold, italic};
    return e;
}

ReportElement *label(ReportBand *band, const char *name, const QString &text, double left, double top, double width,
                     double points, bool bold = false, bool italic = false)
{
    auto *e = put<TppLabel>(band, name, left, top, width, points * 0.45, points, bold, italic);
    e->Caption = text;
    return e;
}

ReportElement *field(ReportBand *band, const char *name, const char *dataField, double left, double width,
                     Qt::Alignment align = Qt::AlignLeft)
{
    auto *e = put<TppDBText>(band, name, left, 0.5, width, 3.6, 8);
    e->DataField = QString::fromLatin1(dataField);
    e->Alignment = align;
    return e;
}

void line(ReportBand *band, const char *name, double top)
{
    auto *l = put<TppLine>(band, name, 0, top, kWidth, 0.3, 8);
    l->PenWidth = 0.2;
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
    rep.PaperSize = QSizeF(210, 297);
    rep.MarginTop = rep.MarginLeft = rep.MarginRight = 6.35;
    rep.MarginBottom = 19.05;

    ReportBand *header = rep.band(BandKind::PageHeader);
    header->Height = 38.1;
    auto *title = label(header, "ppLabel1", QStringLiteral("Relação Inconsistências Contabilização"), 99.7, 11.4,
                        196.9 - 99.7, 14, true);
    title->Alignment = Qt::AlignRight;
    line(header, "ppLine1", 19.0);
    label(header, "ppLabel2", QStringLiteral("Empresa:"), 0.8, 21.0, 14.0, 9, false, true);
    r.pplbEmpresa = label(header, "pplbEmpresa", QString(), 15.6, 21.0, 150.0, 9);
    label(header, "ppLabel3", QStringLiteral("Período:"), 2.1, 26.0, 13.0, 9, false, true);
    r.pplbPeriodo = label(header, "pplbPeriodo", QString(), 15.6, 26.0, 150.0, 9);
    line(header, "ppLine2", 32.8);
    label(header, "ppLabel4", QStringLiteral("Empresa"), 0.8, 33.6, 12.0, 8);
    label(header, "ppLabel5", QStringLiteral("Data"), 13.2, 33.6, 17.0, 8);
    label(header, "ppLabel6", QStringLiteral("Chave"), 40.2, 33.6, 9.0, 8);
    label(header, "ppLabel7", QStringLiteral("Espécie"), 49.5, 33.6, 36.0, 8);
    label(header, "ppLabel8", QStringLiteral("Documento"), 86.5, 33.6, 20.6, 8);
    label(header, "ppLabel9", QStringLiteral("Descrição"), 108.0, 33.6, 85.5, 8);
    line(header, "ppLine3", 37.3);

    ReportBand *detail = rep.band(BandKind::Detail);
    detail->Height = 4.5;
    field(detail, "ppDBText1", "CODIGO_EMPRESA", 0.5, 11.1, Qt::AlignRight);
    // The date alone: the column is as wide as one.
    field(detail, "ppDBText2", "DATA", 13.2, 17.0)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    field(detail, "ppDBText3", "CHAVE", 31.0, 17.4, Qt::AlignRight);
    field(detail, "ppDBText4", "ESPECIE", 49.2, 36.0);
    field(detail, "ppDBText5", "DOCUMENTO", 86.5, 20.6);
    auto *memo = put<TppDBMemo>(detail, "ppDBMemo1", 108.0, 0.5, 85.5, 3.6, 8);
    memo->DataField = QStringLiteral("DESCRICAO_ERRO");
    memo->Stretch = true;

    ReportBand *footer = rep.band(BandKind::PageFooter);
    footer->Height = 8.0;
    line(footer, "ppLine4", 0.5);
    label(footer, "ppLabel10", QStringLiteral("Vexor - Sistemas Corporativos - RB"), 0, 2.0, 80.0, 9);
    label(footer, "ppLabel11", QStringLiteral("Emissão:"), 138.4, 2.0, 15.0, 9);
    auto *date = put<TppSystemVariable>(footer, "ppSystemVariable1", 153.7, 2.0, 24.0, 4.0, 9);
    date->SysVar = SysVarKind::PrintDate;
    label(footer, "ppLabel12", QStringLiteral("Pag.:"), 178.9, 2.0, 8.0, 9);
    auto *page = put<TppSystemVariable>(footer, "ppSystemVariable2", 186.9, 2.0, 10.0, 4.0, 9);
    page->SysVar = SysVarKind::PageNumber;
    page->Alignment = Qt::AlignRight;
    return r;
}

} // namespace vexor::frame
