/*
 * Describes one page as constant data, a band of item and observation rows plus a footer table,
 * and has runCompactBand print it for the form. A single band serves both guide models, so the
 * form's model is not looked at here. Footer lines are fixed, and the band has to end where they
 * start.
 */
#include "printing/families/U_ImpressaoGuiaTransitoPlovarAlimentos.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

// ImprimeRodapeGuiaModelo1 and ImprimeRodapeGuiaModelo2 of this guide print
// this same block and leave the current line where it was.
constexpr FooterCell kRodape[] = {
//   source                 modes     line col  font
    {F::InvoiceNumbers,     kAlways,  24,  33},
    {F::Series,             kAlways,  24,  64},
    {F::Weight,             kAlways,  24,  75},
    {F::Quantity3In9,       kAlways,  24,  95},
    {F::Temperature,        kAlways,  24, 119},
    {F::EmbarkTyped,        kAlways,  25,  36},
    {F::SenderWorking,      kAlways,  25, 100},
    {F::MarkEdit,           kSplit,   26,  30},
    {F::MarkColumn,         kNoSplit, 26,  34},
    {F::Consignee34,        kAlways,  26, 104},
    {F::OriginOrMarkSif,    kAlways,  27,  44},
    {F::ShipperWorking,     kAlways,  27, 102},
    {F::Vehicle,            kAlways,  28,  36},
    {F::Destination,        kAlways,  28,  97},
    {F::SealTime,           kAlways,  29,  45},
    {F::SealNumber,         kAlways,  29, 101},
    {F::CopiesPositive,     kAlways,  30,  87},
    {F::CityReportComma,    kAlways,  33,  38, k10},
    {F::Day,                kAlways,  33,  84, k10},
    {F::MonthName,          kAlways,  33,  95, k10},
    {F::Year2,              kAlways,  33, 132, k10},
};

// With no advance before or after, the current line is still 24 once the footer is done, and the
// continuation mark shares that line with the invoice numbers, at column 125, to the right of the
// temperature at 119.
constexpr CompactFooter kImprimeRodapeGuiaModelo{.cells = kRodape};

} // namespace

constexpr CompactBand kGuiaTransitoPlovarAlimentos{
    .firstLine = 12, .itemFull = {PageFull::Equal, 12}, .bandFull = {PageFull::Equal, 12},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {13, 75, 95, 119, 9},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                    .joiner = "", .width = 125, .column = 13},
    .fillerWidth = 125, .fillerColumn = 13,
    .footer = kImprimeRodapeGuiaModelo,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};

void ImprimeGuiaTransitoPlovarAlimentos(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoPlovarAlimentos);
}

} // namespace vexor::printing
