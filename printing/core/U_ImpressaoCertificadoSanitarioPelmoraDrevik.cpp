/*
 * Describes one certificate as constant data, a footer table and a page layout, and hands it to
 * runFullLayout together with the caller's form. The printing logic is not here, so moving a
 * printed element means editing a table cell or a layout number.
 */
#include "printing/core/U_ImpressaoCertificadoSanitarioPelmoraDrevik.h"

namespace vexor::printing {

namespace {

using E = FooterElement;

// Line numbers index F1..F8.
constexpr FooterCell kRodape[] = {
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

constexpr FullLayout kLayout{.firstItemLine = 16, .itemRows = 18, .shift = 0, .obsWidth = 120,
                             .items = {8, 80, 103, 122}, .obsColumn = 8,
                             .footerLines = {35, 37, 39, 41, 43, 45, 47, 50}, .footer = kRodape};

} // namespace

// The edibility marker is left out and stays null, so that query's SELECT carries no comment.
constexpr FullLayoutMember kCertificadoSanitarioPelmoraDrevik{
    .edible = kLayout,
    .inedible = kLayout,
    .markers = {.stampSelect = "/*PRG# 8274*/", .stampUpdate = "/*PRG# 8274*/"},
};

// Form is dereferenced at once and must point to an existing screen.
void ImprimeCertificadoSanitarioPelmoraDrevik(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioPelmoraDrevik);
}

} // namespace vexor::printing
