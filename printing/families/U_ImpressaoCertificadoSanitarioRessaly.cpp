/*
 * Holds two page layouts for one document and passes the edible one to runCompactBand; the
 * inedible one travels inside it through the inedible pointer. Each layout joins a band of rows to
 * its own footer table, while both share one observation setting. Neither band sets consignee or
 * senderShipper, so those keep CompactBand's defaults, and the footers use the typed sender and
 * shipper cells. The two bands differ in start line and row count but are balanced to finish on
 * the same line.
 */
#include "printing/families/U_ImpressaoCertificadoSanitarioRessaly.h"

#include "printing/families/LotesPorCarga.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

// The footer of the edible layout; Q_SIF is closed and reopened between the
// consignee and the shipper, as the form's routine always did.
constexpr FooterCell kRodapeComestivel[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 25,  22},
    {F::Series,             kAlways, 25,  55},
    {F::Weight,             kAlways, 25,  72},
    {F::Quantity3In9,       kAlways, 25,  92},
    {F::Temperature,        kAlways, 25, 109},
    {F::EmbarkTyped,        kAlways, 27,  33},
    {F::MarkTyped,          kAlways, 28,  33},
    {F::OriginOrMarkSif,    kAlways, 29,  33},
    {F::Vehicle,            kAlways, 30,  33},
    {F::SealTime,           kAlways, 31,  33},
    {F::SealNumber,         kAlways, 31,  89},
    {F::SenderTyped,        kAlways, 27,  89},
    {F::Consignee,          kAlways, 28,  89},
    {F::ReopenSif,          kAlways,  0,   0},
    {F::ShipperTyped,       kAlways, 29,  89},
    {F::Destination,        kAlways, 30,  89},
    {F::Copies,             kAlways, 33,  71},
    {F::CityCompanyComma,   kAlways, 35,  62},
    {F::Day,                kAlways, 35,  94, k10},
    {F::MonthName,          kAlways, 35, 107, k10},
    {F::Year2,              kAlways, 35, 130, k10},
};

// Leaves out six cells of the edible table: EmbarkTyped, MarkTyped, OriginOrMarkSif, Vehicle,
// Copies and CityCompanyComma. ReopenSif has to stay between Consignee and ShipperTyped; its 0, 0
// is not a print position.
constexpr FooterCell kRodapeNaoComestivel[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 25,  22},
    {F::Series,             kAlways, 25,  55},
    {F::Weight,             kAlways, 25,  76},
    {F::Quantity3In9,       kAlways, 25,  96},
    {F::Temperature,        kAlways, 25, 113},
    {F::SealTime,           kAlways, 31,  33},
    {F::SealNumber,         kAlways, 31,  89},
    {F::SenderTyped,        kAlways, 27,  89},
    {F::Consignee,          kAlways, 28,  89},
    {F::ReopenSif,          kAlways,  0,   0},
    {F::ShipperTyped,       kAlways, 29,  89},
    {F::Destination,        kAlways, 30,  89},
    {F::Day,                kAlways, 35,  75, k10},
    {F::MonthName,          kAlways, 35, 103, k10},
    {F::Year2,              kAlways, 35, 121, k10},
};

// ImprimeRodapeCertificado of the two layouts: the inedible one moves the
// current line one down first, so both end on line 25.
constexpr CompactFooter kImprimeRodapeCertificadoComestivel{.cells = kRodapeComestivel};
constexpr CompactFooter kImprimeRodapeCertificadoNaoComestivel{.cells = kRodapeNaoComestivel, .lineAdvanceBefore = 1};

// Width and column must agree with fillerWidth and fillerColumn in both bands, so that text and
// filler rows cover the same columns, 4 to 135.
constexpr Observation kObservacao{.kind = ObservationKind::Chunks,
                                  .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                                  .joiner = "", .width = 132, .column = 4};

// Must be defined before the edible band, which takes its address. It names no marker or further
// layout of its own. The item columns 76, 96 and 113 match this layout's footer, not the edible
// one's 72, 92 and 109.
constexpr CompactBand kNaoComestivel{
    .firstLine = 12, .itemFull = {PageFull::Equal, 12}, .bandFull = {PageFull::Equal, 12},
    .date = DocumentDate::Today,
    .items = {4, 76, 96, 113, 9}, .observation = kObservacao, .fillerWidth = 132, .fillerColumn = 4,
    .footer = kImprimeRodapeCertificadoNaoComestivel,
    .continuaItems = {ContinuaAt::CurrentLine, 124}, .continuaObservation = {ContinuaAt::CurrentLine, 124},
};

} // namespace

constexpr CompactBand kCertificadoSanitarioRessaly{
    .edibilityMarker = carga::kMarcadorRessaly, .inedible = &kNaoComestivel,
    .firstLine = 15, .itemFull = {PageFull::Equal, 10}, .bandFull = {PageFull::Equal, 10},
    .date = DocumentDate::Today,
    .items = {4, 72, 92, 109, 9}, .observation = kObservacao, .fillerWidth = 132, .fillerColumn = 4,
    .footer = kImprimeRodapeCertificadoComestivel,
    .continuaItems = {ContinuaAt::CurrentLine, 124}, .continuaObservation = {ContinuaAt::CurrentLine, 124},
};

void ImprimeCertificadoSanitarioRessaly(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kCertificadoSanitarioRessaly);
}

} // namespace vexor::printing
