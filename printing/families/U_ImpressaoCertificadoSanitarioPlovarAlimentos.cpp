/*
 * Describes one page as constant data and hands it, with the form, to runCompactBand, which does
 * the printing. The page is a band of item and observation rows followed by a table of footer
 * cells at fixed positions. Band height, footer lines and line advances depend on one another, so
 * a change to one has to be carried through the others.
 */
#include "printing/families/U_ImpressaoCertificadoSanitarioPlovarAlimentos.h"

#include "printing/families/LotesPorCarga.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

// Line numbers here are fixed and do not follow the band if its height changes. Weight, quantity
// and temperature stand at 75, 95 and 120, the same columns as in the band's items.
constexpr FooterCell kRodape[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 24,  25},
    {F::Series,             kAlways, 24,  55},
    {F::Weight,             kAlways, 24,  75},
    {F::Quantity3In9,       kAlways, 24,  95},
    {F::Temperature,        kAlways, 24, 120},
    {F::EmbarkTyped,        kAlways, 26,  25},
    {F::SenderWorking,      kAlways, 26,  87},
    {F::MarkTyped,          kAlways, 27,  23},
    {F::Consignee34,        kAlways, 27,  89},
    {F::OriginOrMarkSif,    kAlways, 28,  32},
    {F::ShipperWorking,     kAlways, 28,  88},
    {F::Vehicle,            kAlways, 29,  25},
    {F::Destination,        kAlways, 29,  84},
    {F::SealTime,           kAlways, 30,  32},
    {F::SealNumber,         kAlways, 30,  87},
    {F::CopiesPositive,     kAlways, 31,  64},
    {F::Day,                kAlways, 34,  87, k10},
    {F::MonthName,          kAlways, 34,  95, k10},
    {F::Year2,              kAlways, 34, 132, k10},
};

// The form's routine moves the current line one down before its first line
// and one more after it.
constexpr CompactFooter kImprimeRodapeCertificado{.cells = kRodape, .lineAdvanceBefore = 1, .lineAdvanceAfter = 1};

} // namespace

constexpr CompactBand kCertificadoSanitarioPlovarAlimentos{
    .edibilityMarker = carga::kMarcadorPlovar,
    .firstLine = 12, .itemFull = {PageFull::Equal, 11}, .bandFull = {PageFull::Equal, 11},
    .consignee = Party::TypedOrFirstRow, .consigneeWidth = 34, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {7, 75, 95, 120, 9},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                    .joiner = " ", .width = 130, .column = 7},
    .fillerWidth = 130, .fillerColumn = 7,
    .footer = kImprimeRodapeCertificado,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};

void ImprimeCertificadoSanitarioPlovarAlimentos(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kCertificadoSanitarioPlovarAlimentos);
}

} // namespace vexor::printing
