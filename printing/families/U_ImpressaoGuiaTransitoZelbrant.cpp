/*
 * Holds two complete page layouts for the same guide, one per form model, and picks between them
 * by the form's ModeloGuia before calling runCompactBand. Each layout pairs a band of rows with a
 * footer table drawn for a different preprinted height, while both use the same observation
 * setting. In each pair the band's first line, its row count and the footer's first line have to
 * add up, because the footer positions are fixed.
 */
#include "printing/families/U_ImpressaoGuiaTransitoZelbrant.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;
// Needed because the fixed text is the member after the font: a cell that gives a text must also
// give a font.
constexpr textprint::FontSet k40 = fontset::kText;

constexpr FooterCell kRodapeModelo1[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 25,  25},
    {F::Series,             kAlways, 25,  57},
    {F::Weight,             kAlways, 25,  70},
    {F::Quantity3In9,       kAlways, 25,  90},
    {F::Temperature,        kAlways, 25, 110},
    {F::EmbarkTyped,        kAlways, 27,  32},
    {F::SenderWorking,      kAlways, 27,  92},
    {F::MarkTyped,          kAlways, 28,  30},
    {F::Consignee,          kAlways, 28,  97},
    {F::OriginOrMarkSif,    kAlways, 29,  37},
    {F::ShipperTyped,       kAlways, 29,  95},
    {F::Text,               kAlways, 30,  30, k40, "RODOVIARIO"},
    {F::ShipperValue,       kAlways, 30,  55},
    {F::Destination,        kAlways, 30,  90},
    {F::SealTime,           kAlways, 31,  39},
    {F::SealNumber,         kAlways, 31,  92},
    {F::CopiesPositive,     kAlways, 33,  78},
    {F::CityReportComma,    kAlways, 35,  50, k10},
    {F::Day,                kAlways, 35,  95, k10},
    {F::MonthName,          kAlways, 35, 108, k10},
    {F::Year2,              kAlways, 35, 134, k10},
};

constexpr FooterCell kRodapeModelo2[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 29,  32},
    {F::Series,             kAlways, 29,  63},
    {F::Weight,             kAlways, 29,  70},
    {F::Quantity3In9,       kAlways, 29,  90},
    {F::Temperature,        kAlways, 29, 114},
    {F::EmbarkTyped,        kAlways, 31,  27},
    {F::SenderWorking,      kAlways, 31,  98},
    {F::MarkTyped,          kAlways, 33,  26},
    {F::Consignee,          kAlways, 33, 103},
    {F::OriginOrMarkSif,    kAlways, 35,  35},
    {F::ShipperWorking,     kAlways, 35, 102},
    {F::Vehicle,            kAlways, 37,  28},
    {F::Destination,        kAlways, 37,  97},
    {F::SealTime,           kAlways, 39,  36},
    {F::SealNumber,         kAlways, 39, 100},
    {F::CopiesPositive,     kAlways, 41,  75},
    {F::CityReportComma,    kAlways, 49,  50, k10},
    {F::Day,                kAlways, 49,  92, k10},
    {F::MonthName,          kAlways, 49, 103, k10},
    {F::Year2,              kAlways, 49, 134, k10},
};

// Both routines move the current line one down before their first line and
// one more after it: "CONTINUA..." lands two below the band.
constexpr CompactFooter kImprimeRodapeGuiaModelo1{.cells = kRodapeModelo1, .lineAdvanceBefore = 1, .lineAdvanceAfter = 1};
constexpr CompactFooter kImprimeRodapeGuiaModelo2{.cells = kRodapeModelo2, .lineAdvanceBefore = 1, .lineAdvanceAfter = 1};

// Used by both models. Width 128 from column 8 reaches column 135 and must stay equal to the
// filler width and column in each band.
constexpr Observation kObservacao{.kind = ObservationKind::Chunks,
                                  .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                                  .joiner = "", .width = 128, .column = 8};

} // namespace

constexpr CompactBand kGuiaTransitoZelbrantModelo1{
    .firstLine = 15, .itemFull = {PageFull::Equal, 9}, .bandFull = {PageFull::Equal, 9},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {8, 70, 90, 110, 9}, .observation = kObservacao, .fillerWidth = 128, .fillerColumn = 8,
    .footer = kImprimeRodapeGuiaModelo1,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};

constexpr CompactBand kGuiaTransitoZelbrantModelo2{
    .firstLine = 16, .itemFull = {PageFull::Equal, 12}, .bandFull = {PageFull::Equal, 12},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {8, 70, 90, 114, 9}, .observation = kObservacao, .fillerWidth = 128, .fillerColumn = 8,
    .footer = kImprimeRodapeGuiaModelo2,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};

void ImprimeGuiaTransitoZelbrant(TF_CertificadoInspecao *&Form)
{
    // Only 0 selects the first model; every other value prints the second. Form is read here
    // before the call, so it must already point to a live form.
    runCompactBand(*Form, Form->ModeloGuia == 0 ? kGuiaTransitoZelbrantModelo1 : kGuiaTransitoZelbrantModelo2);
}

} // namespace vexor::printing
