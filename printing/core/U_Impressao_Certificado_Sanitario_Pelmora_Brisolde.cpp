/*
 * Describes a sanitary certificate whose footer columns depend on the copy being printed and on
 * whether a text was typed. The two tables list alternatives for the same element, told apart by
 * their copies mask and When condition, and the record joins them to page measures that are equal
 * in both layouts. The entry passes the record to runFullLayout. Alternatives must not overlap:
 * for a given copy and condition one cell of an element should apply, otherwise the element prints
 * twice or not at all.
 */
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Brisolde.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;
// The copies are bit flags, so this mask selects the page-break and observation-break copies
// together and leaves the last page to cells marked kLastPage.
constexpr std::uint8_t kBeforeLast = kPageBreak | kObservationBreak;

// Line numbers index F1..F8 of the layout. A typed consignee or destination
// keeps column 112 in every copy; the ones read from the rows (or
// "DIVERSOS") move to 115 in one last-page copy.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies                    when
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    77},
    {E::PageQuantity,      1,   100},
    {E::Temperature,       1,   132},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   110},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   112},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   112},
    {E::Vehicle,           5,    34},
    {E::Destination,       5,   112,  kEvery,                   When::Typed},
    {E::Destination,       5,   112,  kBeforeLast,              When::NotTyped},
    {E::Destination,       5,   115,  kLastPage,                When::NotTyped},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   112,  kBeforeLast},
    {E::SealNumber,        6,   115,  kLastPage},
    {E::Copies,            7,    90},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150},
};

// Here the consignee moves on the last page while the destination stays at 112, the reverse of the
// edible table. The seal number moves too, but in the page-break copy: 115 there, 112 in the
// observation-break and last-page copies.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column  copies                    when
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    77},
    {E::PageQuantity,      1,   100},
    {E::Temperature,       1,   130},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   110},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   112,  kEvery,                   When::Typed},
    {E::Consignee,         3,   112,  kBeforeLast,              When::NotTyped},
    {E::Consignee,         3,   115,  kLastPage,                When::NotTyped},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   112},
    {E::Vehicle,           5,    34},
    {E::Destination,       5,   112},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   115,  kPageBreak},
    {E::SealNumber,        6,   112,  kObservationBreak | kLastPage},
    {E::Copies,            7,    90},
    {E::City,              8,    62},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kCertificadoSanitarioPelmoraBrisolde{
    .edible = {.firstItemLine = 20, .itemRows = 16, .shift = 0, .obsWidth = 120,
               .items = {8, 77, 100, 130}, .obsColumn = 8,
               .footerLines = {38, 40, 42, 44, 46, 48, 50, 53}, .footer = kComestivel,
               .yearFormat = "YY", .consigneeWidth = 36, .sealTimeMissing = "XXXXXX"},
    .inedible = {.firstItemLine = 20, .itemRows = 16, .shift = 0, .obsWidth = 120,
                 .items = {8, 77, 100, 130}, .obsColumn = 8,
                 .footerLines = {38, 40, 42, 44, 46, 48, 50, 53}, .footer = kNaoComestivel,
                 .yearFormat = "YY", .consigneeWidth = 36, .sealTimeMissing = "XXXXXX"},
    .markers = {.stampSelect = "/*PRG# 6111*/"},
};

// Form is dereferenced without a test and must point to a live form.
void ImprimeCertificadoSanitarioPelmoraBrisolde(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioPelmoraBrisolde);
}

} // namespace vexor::printing
