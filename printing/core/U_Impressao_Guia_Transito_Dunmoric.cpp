/*
 * Describes a transit guide that uses one layout for both kinds of product: a single footer table
 * feeds kLayout, kLayout fills both halves of the record, and the entry passes the record to
 * runFullLayout.
 */
#include "printing/core/U_Impressao_Guia_Transito_Dunmoric.h"

namespace vexor::printing {

namespace {

using E = FooterElement;

// Line numbers index F1..F8; columns before the shift of -7.
constexpr FooterCell kRodape[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    25},
    {E::InvoiceSeries,     1,    48},
    {E::PageWeight,        1,    75},
    {E::PageQuantity,      1,    93},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    29},
    {E::Sender,            2,    90},
    {E::Brand,             3,    29},
    {E::Consignee,         3,    90},
    {E::Origin,            4,    39},
    {E::Shipper,           4,    90},
    {E::Vehicle,           5,    32},
    {E::Destination,       5,    90},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,    90},
    {E::Copies,            7,    88},
    {E::City,              8,    40},
    {E::Day,               8,    80},
    {E::MonthName,         8,    90},
    {E::Year,              8,   130},
};

// The shift turns item column 8 into 1, the leftmost, so a shift below -7 would push it off the
// form. Observation rows of 131 characters then reach column 131 of the 136 set.
constexpr FullLayout kLayout{.firstItemLine = 17, .itemRows = 14, .shift = -7, .obsWidth = 131,
                             .items = {8, 75, 93, 115}, .obsColumn = 8,
                             .footerLines = {33, 36, 38, 40, 42, 44, 46, 49}, .footer = kRodape};

} // namespace

// Using kLayout twice keeps the two halves identical; a difference between them would need a
// second layout.
constexpr FullLayoutMember kGuiaTransitoDunmoric{
    .edible = kLayout,
    .inedible = kLayout,
    .issueDate = IssueDateFallback::FirstRowInvoiceDate,
    .geometryStep = GeometryStep::BeforeEdibility,
    .geometry = {48, 136, textprint::LinesPerInch::Oito, textprint::CharSize::S17cpp},
};

// Form must point to a live form.
void ImprimeGuiaTransitoDunmoric(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kGuiaTransitoDunmoric);
}

} // namespace vexor::printing
