/*
 * Describes a sanitary certificate printed on a page size of its own. Two footer tables, the page
 * measures, the fixed sender and the geometry are gathered in a constant record, which the entry
 * hands to runFullLayout. The edible table chooses between today's date and the issue date by copy
 * and flag, while the inedible one has a single cell for each date part.
 */
#include "printing/core/U_Impressao_Certificado_Sanitario_Wistaro.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;
// Joins the two break copies in one mask, so that the flag governs the date there while the
// kLastPage cells print the issue date whatever the flag says.
constexpr std::uint8_t kBeforeLast = kPageBreak | kObservationBreak;

// Line numbers index F1..F8 of the layout. The seal time shares F5 with the
// vehicle; in the inedible layout the temperature stands on F2.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies       when              date
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    80},
    {E::PageQuantity,      1,   103},
    {E::Temperature,       1,   122},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   110},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   110},
    {E::Vehicle,           5,    36},
    {E::Destination,       5,   106},
    {E::SealTime,          5,    49},
    {E::SealNumber,        6,   106},
    {E::Copies,            7,    88},
    {E::City,              8,    64},
    {E::Day,               8,   101, kBeforeLast, When::FlagNotSet,  DateOf::Today},
    {E::Day,               8,   101, kBeforeLast, When::FlagSet},
    {E::Day,               8,   101, kLastPage},
    {E::MonthName,         8,   115, kBeforeLast, When::FlagNotSet,  DateOf::Today},
    {E::MonthName,         8,   115, kBeforeLast, When::FlagSet},
    {E::MonthName,         8,   115, kLastPage},
    {E::Year,              8,   150, kBeforeLast, When::FlagNotSet,  DateOf::Today},
    {E::Year,              8,   150, kBeforeLast, When::FlagSet},
    {E::Year,              8,   150, kLastPage},
};

// The date parts carry no condition and so print the issue date in all copies. Vehicle and seal
// time share line index 5: starting at 36 and 49, they leave the plate thirteen columns before the
// time begins.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    78},
    {E::PageQuantity,      1,   100},
    {E::Temperature,       2,   120},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   106},
    {E::Origin,            4,    49},
    {E::Shipper,           4,   106},
    {E::Vehicle,           5,    36},
    {E::Destination,       5,   106},
    {E::SealTime,          5,    49},
    {E::SealNumber,        6,   110},
    {E::Copies,            7,    88},
    {E::City,              8,    52},
    {E::Day,               8,    86},
    {E::MonthName,         8,   105},
    {E::Year,              8,   140},
};

} // namespace

constexpr FullLayoutMember kCertificadoSanitarioWistaro{
    .edible = {.firstItemLine = 20, .itemRows = 16, .shift = 0, .obsWidth = 120,
               .items = {8, 80, 103, 122}, .obsColumn = 8,
               .footerLines = {37, 40, 41, 43, 44, 45, 47, 53}, .footer = kComestivel,
               .vehicleColumn = "PLACA_VEICULO", .senderLiteral = "FRIGORIFICO WISTARO LTDA",
               .originReadsEdtSIF = false},
    .inedible = {.firstItemLine = 24, .itemRows = 11, .shift = 0, .obsWidth = 120,
                 .items = {8, 78, 100, 119}, .obsColumn = 8,
                 .footerLines = {36, 39, 41, 43, 45, 47, 50, 53}, .footer = kNaoComestivel,
                 .vehicleColumn = "PLACA_VEICULO", .senderLiteral = "FRIGORIFICO WISTARO LTDA",
                 .originReadsEdtSIF = false},
    .markers = {.stampSelect = "/*PRG# 8165*/"},
    .issueDate = IssueDateFallback::FirstRowInvoiceDate,
    .trimMemo = false,
    .geometryStep = GeometryStep::AfterEdibility,
    .geometry = {57, 155, textprint::LinesPerInch::Oito, textprint::CharSize::S20cpp},
};

// The pointer must refer to a live form; it is dereferenced here without a test.
void ImprimeCertificadoSanitarioWistaro(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioWistaro);
}

} // namespace vexor::printing
