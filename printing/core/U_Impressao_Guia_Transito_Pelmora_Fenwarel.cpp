/*
 * Describes a transit guide whose footer varies by copy: the year in the edible table and the
 * vehicle in the inedible one. Both tables join equal page measures in a constant record, and the
 * entry passes it to runFullLayout. Where an element has several cells, their masks and conditions
 * divide the cases between them; a new cell must take its cases away from an existing one, or the
 * element prints twice.
 */
#include "printing/core/U_Impressao_Guia_Transito_Pelmora_Fenwarel.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;
// Groups the two break copies, leaving the last page to the pair of year cells that the flag
// chooses between.
constexpr std::uint8_t kBeforeLast = kPageBreak | kObservationBreak;

// Line numbers index F1..F8 of the layout.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies       when
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    85},
    {E::PageQuantity,      1,   106},
    {E::Temperature,       1,   132},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   107},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   107},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   107},
    {E::Vehicle,           5,    34},
    {E::Destination,       5,   107},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   107},
    {E::Copies,            7,    85},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150, kBeforeLast},
    {E::Year,              8,   150, kLastPage,  When::FlagNotSet},
    {E::Year,              8,   148, kLastPage,  When::FlagSet},
};

// The two vehicle cells split the copies without overlap: 34 in the observation-break copy, 37 in
// the page-break and last-page copies. Besides these and the single year cell, the table matches
// the edible one.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column  copies
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    85},
    {E::PageQuantity,      1,   106},
    {E::Temperature,       1,   132},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   107},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   107},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   107},
    {E::Vehicle,           5,    34, kObservationBreak},
    {E::Vehicle,           5,    37, kPageBreak | kLastPage},
    {E::Destination,       5,   107},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   107},
    {E::Copies,            7,    85},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kGuiaTransitoPelmoraFenwarel{
    .edible = {.firstItemLine = 17, .itemRows = 12, .shift = 0, .obsWidth = 120,
               .items = {8, 85, 106, 130}, .obsColumn = 8,
               .footerLines = {29, 33, 35, 37, 39, 41, 43, 47}, .footer = kComestivel,
               .vehicleColumn = "PLACA_VEICULO"},
    .inedible = {.firstItemLine = 17, .itemRows = 12, .shift = 0, .obsWidth = 120,
                 .items = {8, 85, 106, 130}, .obsColumn = 8,
                 .footerLines = {29, 33, 35, 37, 39, 41, 43, 47}, .footer = kNaoComestivel,
                 .vehicleColumn = "PLACA_VEICULO"},
};

// The pointer is dereferenced straight away, so it must refer to a live form.
void ImprimeGuiaTransitoPelmoraFenwarel(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kGuiaTransitoPelmoraFenwarel);
}

} // namespace vexor::printing
