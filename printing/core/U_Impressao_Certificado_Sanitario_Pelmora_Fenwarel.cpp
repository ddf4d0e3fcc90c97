#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Fenwarel.h"

namespace vexor::printing {

namespace {

using E = FooterElement;

// Line numbers index F1..F8 of the layout.
constexpr FooterCell kComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    85},
    {E::PageQuantity,      1,   106},
    {E::Temperature,       1,   132},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   106},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   106},
    {E::Vehicle,           5,    34},
    {E::Destination,       5,   106},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   106},
    {E::Copies,            7,    85},
    {E::City,              8,    64},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150},
};

// Repeats the edible table except for the city, at 62 instead of 64; a change to another cell
// normally belongs in both tables.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column
    {E::InvoiceNumbers,    1,    30},
    {E::InvoiceSeries,     1,    60},
    {E::PageWeight,        1,    85},
    {E::PageQuantity,      1,   106},
    {E::Temperature,       1,   132},
    {E::EmbarkationPoint,  2,    37},
    {E::Sender,            2,   106},
    {E::Brand,             3,    37},
    {E::Consignee,         3,   106},
    {E::Origin,            4,    40},
    {E::Shipper,           4,   106},
    {E::Vehicle,           5,    34},
    {E::Destination,       5,   106},
    {E::SealTime,          6,    49},
    {E::SealNumber,        6,   106},
    {E::Copies,            7,    85},
    {E::City,              8,    62},
    {E::Day,               8,   101},
    {E::MonthName,         8,   117},
    {E::Year,              8,   150},
};

} // namespace

constexpr FullLayoutMember kCertificadoSanitarioPelmoraFenwarel{
    .edible = {.firstItemLine = 17, .itemRows = 12, .shift = 0, .obsWidth = 120,
               .items = {8, 85, 106, 130}, .obsColumn = 8,
               .footerLines = {29, 33, 35, 37, 39, 41, 43, 47}, .footer = kComestivel,
               .vehicleColumn = "PLACA_VEICULO"},
    .inedible = {.firstItemLine = 17, .itemRows = 12, .shift = 0, .obsWidth = 120,
                 .items = {8, 85, 106, 130}, .obsColumn = 8,
                 .footerLines = {29, 33, 35, 37, 39, 41, 43, 47}, .footer = kNaoComestivel,
                 .vehicleColumn = "PLACA_VEICULO"},
    .markers = {.stampSelect = "/*PRG# 6111*/"},
};

// Requires a live form behind the pointer, which is dereferenced here and not reassigned.
void ImprimeCertificadoSanitarioPelmoraFenwarel(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioPelmoraFenwarel);
}

} // namespace vexor::printing
