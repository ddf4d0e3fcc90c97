/*
 * Describes one page as constant data and lets runCompactBand print it for the given form. A band
 * of item and observation rows comes first, then footer cells at fixed lines and columns. The
 * band's start line and height are chosen so that it ends exactly where the footer begins, and the
 * two must be changed together.
 */
#include "printing/families/U_ImpressaoCertificadoSanitarioZelbrant.h"

#include "printing/families/LotesPorCarga.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;

constexpr FooterCell kRodape[] = {
//   source                 modes    line col  font
    {F::InvoiceNumbers,     kAlways, 24,  20},
    {F::Series,             kAlways, 24,  54},
    {F::Weight,             kAlways, 24,  78},
    {F::Quantity3In9,       kAlways, 24,  95},
    {F::Temperature,        kAlways, 24, 111},
    {F::EmbarkTyped,        kAlways, 26,  25},
    {F::SenderWorking,      kAlways, 26,  93},
    {F::MarkTyped,          kAlways, 27,  24},
    {F::Consignee,          kAlways, 27,  94},
    {F::OriginOrMarkSif,    kAlways, 28,  28},
    {F::ShipperWorking,     kAlways, 28,  93},
    {F::Vehicle,            kAlways, 29,  25},
    {F::Destination,        kAlways, 29,  92},
    {F::SealTime,           kAlways, 30,  29},
    {F::SealNumber,         kAlways, 30,  93},
    {F::CopiesPositive,     kAlways, 31,  61},
    {F::Day,                kAlways, 33,  95, k10},
    {F::MonthName,          kAlways, 33, 105, k10},
    {F::Year2,              kAlways, 33, 134, k10},
};

// The form's routine moves the current line one down after its first line.
constexpr CompactFooter kImprimeRodapeCertificado{.cells = kRodape, .lineAdvanceAfter = 1};

} // namespace

constexpr CompactBand kCertificadoSanitarioZelbrant{
    .edibilityMarker = carga::kMarcadorZelbrant,
    .firstLine = 14, .itemFull = {PageFull::Equal, 10}, .bandFull = {PageFull::Equal, 10},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {5, 78, 95, 111, 9},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kObsGeral | obs::kMemo | obs::kDBMemo,
                    .joiner = " ", .width = 132, .column = 5},
    .fillerWidth = 132, .fillerColumn = 5,
    .footer = kImprimeRodapeCertificado,
    .continuaItems = {ContinuaAt::CurrentLine, 125}, .continuaObservation = {ContinuaAt::CurrentLine, 125},
};

void ImprimeCertificadoSanitarioZelbrant(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kCertificadoSanitarioZelbrant);
}

} // namespace vexor::printing
