#include "printing/families/U_ImpressaoGuiaTransitoRessaly.h"

#include "printing/families/CompactBand.h"
#include "printing/families/LotesPorCarga.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

// ImprimeRodapeGuia of this unit: it moves the current line one down first
// and prints from there (the band always ends at 25, so from line 26);
// Q_SIF is closed and reopened between the consignee and the shipper.
constexpr FooterCell kRodape[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 26,  20},
    {F::Series,             kAlways, 26,  53},
    {F::Weight,             kAlways, 26,  77},
    {F::Quantity3In9,       kAlways, 26,  97},
    {F::Temperature,        kAlways, 26, 114},
    {F::EmbarkTyped,        kAlways, 28,  34},
    {F::SenderTyped,        kAlways, 28,  90},
    {F::MarkTyped,          kAlways, 29,  34},
    {F::Consignee,          kAlways, 29,  90},
    {F::ReopenSif,          kAlways,  0,   0},
    {F::OriginOrMarkSif,    kAlways, 30,  34},
    {F::ShipperTyped,       kAlways, 30,  90},
    {F::Vehicle,            kAlways, 31,  34},
    {F::Destination,        kAlways, 31,  90},
    {F::SealTime,           kAlways, 32,  34},
    {F::SealNumber,         kAlways, 32,  90},
    {F::Copies,             kAlways, 34,  70},
    {F::Day,                kAlways, 36,  95, k10},
    {F::MonthName,          kAlways, 36, 108, k10},
    {F::Year2,              kAlways, 36, 131, k10},
};

constexpr CompactFooter kImprimeRodapeGuia{.cells = kRodape, .lineAdvanceBefore = 1};

} // namespace

namespace {
constexpr CompactBand kGuiaTransitoRessaly{
    .edibilityMarker = carga::kMarcadorGuiaRessaly,
    .firstLine = 15, .itemFull = {PageFull::Equal, 10}, .bandFull = {PageFull::Equal, 10},
    .date = DocumentDate::Today,
    .items = {5, 77, 97, 114, 9},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                    .joiner = "", .width = 132, .column = 5},
    .fillerWidth = 132, .fillerColumn = 5,
    .footer = kImprimeRodapeGuia,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};
} // namespace

void ImprimeGuiaTransitoRessaly(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoRessaly);
}

} // namespace vexor::printing
