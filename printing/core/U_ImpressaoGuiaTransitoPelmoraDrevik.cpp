/*
 * Supplies the constant layouts and markers of a transit guide and passes them with the form to
 * runFullLayout. Edible and inedible products share the page geometry but have separate footer
 * tables. The edible table splits the city and date cells by the kind of page copy, whereas the
 * inedible one gives each element a single cell.
 */
#include "printing/core/U_ImpressaoGuiaTransitoPelmoraDrevik.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;

// Line numbers index F1..F8 of the layout; the observation page-break copy
// of the edible layout has its city and date on a line of its own.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies                  when              date           atLine
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    80},
    {E::PageQuantity,      1,   103},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   106},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   106},
    {E::Vehicle,           5,    36},
    {E::Destination,       5,   106},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   106},
    {E::Copies,            7,    99},
    {E::City,              8,    64,  kPageBreak | kLastPage},
    {E::City,              8,    64,  kObservationBreak,     When::Always,     DateOf::Issue, 51},
    {E::Day,               8,   101,  kPageBreak | kLastPage},
    {E::Day,               8,   101,  kObservationBreak,     When::Always,     DateOf::Issue, 51},
    {E::MonthName,         8,   115,  kPageBreak | kLastPage},
    {E::MonthName,         8,   115,  kObservationBreak,     When::Always,     DateOf::Issue, 51},
    {E::Year,              8,   150,  kPageBreak},
    {E::Year,              8,   150,  kObservationBreak,     When::Always,     DateOf::Issue, 51},
    {E::Year,              8,   150,  kLastPage,             When::FlagNotSet},
    {E::Year,              8,   148,  kLastPage,             When::FlagSet},
};

constexpr FooterCell kNaoComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    80},
    {E::PageQuantity,      1,   103},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   106},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   106},
    {E::Vehicle,           5,    36},
    {E::Destination,       5,   106},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   106},
    {E::Copies,            7,    99},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   115},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kGuiaTransitoPelmoraDrevik{
    .edible = {.firstItemLine = 16, .itemRows = 18, .shift = 0, .obsWidth = 120,
               .items = {8, 80, 103, 122}, .obsColumn = 8,
               .footerLines = {35, 37, 39, 41, 43, 45, 47, 50}, .footer = kComestivel},
    .inedible = {.firstItemLine = 16, .itemRows = 18, .shift = 0, .obsWidth = 120,
                 .items = {8, 80, 103, 122}, .obsColumn = 8,
                 .footerLines = {35, 37, 39, 41, 43, 45, 47, 50}, .footer = kNaoComestivel},
    .markers = {.edibilitySelect = "/*PRG# 8273*/", .stampSelect = "/*PRG# 8273*/", .stampUpdate = "/*PRG# 8273*/"},
};

// Form has to hold a valid screen on entry, because the reference is followed without a null test.
void ImprimeGuiaTransitoPelmoraDrevik(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kGuiaTransitoPelmoraDrevik);
}

} // namespace vexor::printing
