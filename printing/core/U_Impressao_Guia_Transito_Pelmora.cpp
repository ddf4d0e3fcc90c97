/*
 * Describes a transit guide in which the year's column is the one footer position that varies
 * within a layout. The two tables and the page measures form a constant record that the entry
 * gives to runFullLayout; members left out of the record keep their defaults. Cells without a
 * copies mask or condition apply throughout, so the variation rests on the three year cells of the
 * edible table.
 */
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;
// Covers both break copies, where the year stays at 150; on the last page the flag picks 148 or
// 150, so one year cell applies in each case.
constexpr std::uint8_t kBeforeLast = kPageBreak | kObservationBreak;

// Line numbers index F1..F8 of the layout.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies       when
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    80},
    {E::PageQuantity,      1,   103},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   107},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   107},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   107},
    {E::Vehicle,           5,    37},
    {E::Destination,       5,   107},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   107},
    {E::Copies,            7,   104},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   115},
    {E::Year,              8,   150, kBeforeLast},
    {E::Year,              8,   150, kLastPage,  When::FlagNotSet},
    {E::Year,              8,   148, kLastPage,  When::FlagSet},
};

// Differs from the edible table in two places: the vehicle starts at 36 instead of 37, and the
// year has one unconditional cell.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    80},
    {E::PageQuantity,      1,   103},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   107},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   107},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   107},
    {E::Vehicle,           5,    36},
    {E::Destination,       5,   107},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   107},
    {E::Copies,            7,   104},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   115},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kGuiaTransitoPelmora{
    .edible = {.firstItemLine = 17, .itemRows = 18, .shift = 0, .obsWidth = 120,
               .items = {8, 80, 103, 122}, .obsColumn = 8,
               .footerLines = {36, 38, 40, 42, 44, 47, 49, 51}, .footer = kComestivel},
    .inedible = {.firstItemLine = 17, .itemRows = 17, .shift = 0, .obsWidth = 120,
                 .items = {8, 80, 103, 122}, .obsColumn = 8,
                 .footerLines = {35, 37, 39, 42, 44, 46, 48, 50}, .footer = kNaoComestivel},
};

// Form must point to a live form when this is called.
void ImprimeGuiaTransitoPelmora(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kGuiaTransitoPelmora);
}

} // namespace vexor::printing
