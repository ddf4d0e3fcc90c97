/*
 * Prints a page through runCompactBand from a constant band and a footer table of this unit's own.
 * Some footer cells carry the mode kMetodoC and others kOtherMode, so one table serves two
 * variants of the form, which differ in the SIF list, the copies, the order observations and the
 * city and date line. The band resolves parties and date by its own settings before the table is
 * put to use by the footer.
 */
#include "printing/families/U_ImpressaoGuiaTransitoHalvernLumbreth.h"

#include "printing/families/CompactBand.h"

namespace vexor::printing {

using namespace compact;

namespace {

using F = FooterField;
using namespace when;
// Given to the city, day, month and year cells; the cells that name no font take FooterCell's
// default for that member.
constexpr textprint::FontSet k10 = fontset::kDate;

// ImprimeRodapeGuia of this unit. The form's columns are its own (its column
// base of -5 already taken); the SIF list walks that base 5 per number.
constexpr FooterCell kRodape[] = {
//   source                      modes       line col  font
    {F::InvoiceNumbers,          kAlways,    24,  20},
    {F::Series,                  kAlways,    24,  50},
    {F::Weight,                  kAlways,    24,  68},
    {F::Quantity2In9,            kAlways,    24,  91},
    {F::Temperature,             kAlways,    24, 107},
    {F::EmbarkTyped,             kAlways,    26,  21},
    {F::SenderWorking,           kAlways,    26,  84},
    {F::MarkTyped,               kAlways,    27,  20},
    {F::Consignee,               kAlways,    27,  85},
    {F::OriginOrMarkSifMetodoC,  kAlways,    28,  22},
    {F::ReopenSif,               kAlways,     0,   0},
    {F::SifListCommaOwnBase,     kMetodoC,   28,  47},
    {F::Text,                    kOtherMode, 28,  28, fontset::kText, "S.I.F."},
    {F::SifListBlankOwnBase,     kOtherMode, 28,  33},
    {F::ShipperWorking,          kAlways,    28,  84},
    {F::Transport,               kAlways,    29,  20},
    {F::Destination,             kAlways,    29,  79},
    {F::SealNumber,              kAlways,    30,  83},
    {F::SealTime,                kAlways,    30,  31},
    {F::CopiesPositive,          kMetodoC,   31,  55},
    {F::CopiesPositive,          kOtherMode, 31,  59},
    {F::OrderObservation1,       kMetodoC,   32,  10},
    {F::OrderObservation2,       kMetodoC,   33,  10},
    {F::CityReport,              kMetodoC,   34,  20, k10},
    {F::Day,                     kMetodoC,   34,  70, k10},
    {F::MonthName,               kMetodoC,   34,  90, k10},
    {F::Year2,                   kMetodoC,   34, 115, k10},
    {F::CityReport,              kOtherMode, 35,  40, k10},
    {F::Day,                     kOtherMode, 35,  81, k10},
    {F::MonthName,               kOtherMode, 35,  91, k10},
    {F::Year4,                   kOtherMode, 36, 120, k10},
};

constexpr CompactFooter kImprimeRodapeGuia{.cells = kRodape};

// The memo's lines at the halvern guide's column 6 moved by the base.
constexpr Observation kLinhasMemo{.kind = ObservationKind::MemoLines, .column = 6, .separatorWidth = 76,
                                  .separatorColumn = 2};

} // namespace

namespace {
constexpr CompactBand kGuiaTransitoHalvernLumbreth{
    .firstLine = 11, .itemFull = {PageFull::Equal, 12}, .bandFull = {PageFull::Equal, 12},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {2, 68, 92, 108, 9},
    .observation = kLinhasMemo,
    .footer = kImprimeRodapeGuia,
};
} // namespace

void ImprimeGuiaTransitoHalvernLumbreth(TF_CertificadoInspecao *&Form)
{
    // Form is dereferenced here, so the caller must pass a pointer to a live form; the pointer
    // itself is not changed.
    runCompactBand(*Form, kGuiaTransitoHalvernLumbreth);
}

} // namespace vexor::printing
