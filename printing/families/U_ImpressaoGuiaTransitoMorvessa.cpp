#include "printing/families/U_ImpressaoGuiaTransitoMorvessa.h"

#include "printing/families/CompactBand.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

// ImprimeRodapeGuia of this unit: the certificate's positions, and Q_SIF
// closed and opened again between the origin and the shipper.
constexpr FooterCell kRodape[] = {
//   source                    modes    line col  font
    {F::InvoiceNumbers,        kAlways, 38,  20},
    {F::Series,                kAlways, 38,  78},
    {F::Weight,                kAlways, 38,  93},
    {F::Temperature,           kAlways, 38, 130},
    {F::EmbarkTyped,           kAlways, 41,  29},
    {F::SenderWorking,         kAlways, 41,  96},
    {F::MarkTyped,             kAlways, 42,  28},
    {F::Consignee,             kAlways, 42,  98},
    {F::OriginOrMarkSifMetodoC, kAlways, 43, 35},
    {F::ReopenSif,             kAlways,  0,   0},
    {F::ShipperWorking,        kAlways, 43,  95},
    {F::Transport,             kAlways, 44,  28},
    {F::Destination,           kAlways, 44,  93},
    {F::SealTime,              kAlways, 45,  43},
    {F::SealNumber,            kAlways, 46,  25},
    {F::CopiesPositive,        kAlways, 47,  94},
    {F::CityReport,            kAlways, 51,  67, k10},
    {F::Day,                   kAlways, 51, 115, k10},
    {F::MonthName,             kAlways, 51, 124, k10},
    {F::Year4,                 kAlways, 51, 152, k10},
};

// An item may take a second line (its validity): before an item the band is
// full once 21 lines are used or passed; the observation fills 22.
const CompactBand kGuiaTransitoMorvessa{
    .firstLine = 15, .itemFull = {PageFull::ReachOrPass, 21}, .bandFull = {PageFull::Equal, 22},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {7, 93, 113, 130, 9}, .validity = {150, 7},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kMemo, .width = 150, .column = 7},
    .fillerWidth = 150, .fillerColumn = 7,
    .footer = {.cells = kRodape},
    .continuaItems = {ContinuaAt::CurrentLine, 135}, .continuaObservation = {ContinuaAt::CurrentLine, 135},
};
} // namespace

void ImprimeGuiaTransitoMorvessa(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoMorvessa);
}

} // namespace vexor::printing
