#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora.h"

namespace vexor::printing {

namespace {

using E = FooterElement;

// Line numbers index F1..F8 of the layout.
constexpr FooterCell kComestivel[] = {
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

// Weight, quantity, temperature, copies and city start further left than in the edible table (78,
// 100, 120, 95 and 62 against 80, 103, 122, 99 and 64); the other cells agree.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    78},
    {E::PageQuantity,      1,   100},
    {E::Temperature,       1,   120},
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
    {E::Copies,            7,    95},
    {E::City,              8,    62},
    {E::Day,               8,   101},
    {E::MonthName,         8,   115},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kCertificadoSanitarioPelmora{
    .edible = {.firstItemLine = 16, .itemRows = 18, .shift = 0, .obsWidth = 120,
               .items = {8, 80, 103, 122}, .obsColumn = 8,
               .footerLines = {35, 37, 39, 41, 43, 45, 47, 50}, .footer = kComestivel},
    .inedible = {.firstItemLine = 19, .itemRows = 14, .shift = 0, .obsWidth = 120,
                 .items = {8, 78, 100, 119}, .obsColumn = 8,
                 .footerLines = {34, 36, 38, 40, 42, 45, 47, 49}, .footer = kNaoComestivel},
    .markers = {.stampSelect = "/*PRG# 6111*/"},
    .issueDate = IssueDateFallback::FirstRowInvoiceDate,
};

// The pointer is dereferenced at once, so Form must point to a live form.
void ImprimeCertificadoSanitarioPelmora(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioPelmora);
}

} // namespace vexor::printing
