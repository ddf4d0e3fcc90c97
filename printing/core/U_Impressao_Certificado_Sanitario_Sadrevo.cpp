/*
 * Describes a sanitary certificate whose columns are written before a common shift and whose city
 * line can carry either of two dates. The footer tables hold paired day, month and year cells, one
 * for the flag set and one for it not set, and the record adds the page measures and the shipper
 * names by company for the inedible layout. The entry passes the record to runFullLayout. To read
 * a printed column, add the shift: the edible city at 53 starts at 57.
 */
#include "printing/core/U_Impressao_Certificado_Sanitario_Sadrevo.h"

namespace vexor::printing {

namespace {

using E = FooterElement;
using namespace footer;

// Line numbers index F1..F8 of the layout; columns before the shift of 4.
// The day, month and year are the issue date's under the print flag and
// today's without it.
constexpr FooterCell kComestivel[] = {
//   element               line column  copies  when              date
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
    {E::City,              8,    53},
    {E::Day,               8,    92,  kEvery, When::FlagSet},
    {E::Day,               8,    92,  kEvery, When::FlagNotSet,  DateOf::Today},
    {E::MonthName,         8,   108,  kEvery, When::FlagSet},
    {E::MonthName,         8,   108,  kEvery, When::FlagNotSet,  DateOf::Today},
    {E::Year,              8,   142,  kEvery, When::FlagSet},
    {E::Year,              8,   142,  kEvery, When::FlagNotSet,  DateOf::Today},
};

// Each date pair shares its line and column and differs in condition and date source, so one of
// the two prints whatever the flag says. kEvery is written out because these initialisers are
// positional: a later member cannot be given without the ones before it. The date cells stand
// further right than the edible ones, at 101, 115 and 150 against 92, 108 and 142.
constexpr FooterCell kNaoComestivel[] = {
//   element               line column  copies  when              date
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
    {E::Day,               8,   101,  kEvery, When::FlagSet},
    {E::Day,               8,   101,  kEvery, When::FlagNotSet,  DateOf::Today},
    {E::MonthName,         8,   115,  kEvery, When::FlagSet},
    {E::MonthName,         8,   115,  kEvery, When::FlagNotSet,  DateOf::Today},
    {E::Year,              8,   150,  kEvery, When::FlagSet},
    {E::Year,              8,   150,  kEvery, When::FlagNotSet,  DateOf::Today},
};

// The inedible goods of these companies leave under the name of their
// shipper, whatever was typed (a transfer split still prints its own).
constexpr CompanyName kEmbarcadores[] = {
    {2, "FRIGORIFICO ZANTREVOLA S/A"},
    {6, "IND. COM. ALIM. QUERANTELA LTDA"},
};

} // namespace

constexpr FullLayoutMember kCertificadoSanitarioSadrevo{
    .edible = {.firstItemLine = 18, .itemRows = 16, .shift = 4, .obsWidth = 120,
               .items = {8, 80, 103, 122}, .obsColumn = 8,
               .footerLines = {35, 37, 39, 41, 43, 45, 47, 49}, .footer = kComestivel},
    .inedible = {.firstItemLine = 18, .itemRows = 14, .shift = 4, .obsWidth = 120,
                 .items = {8, 78, 100, 119}, .obsColumn = 8,
                 .footerLines = {34, 36, 38, 40, 42, 45, 47, 49}, .footer = kNaoComestivel,
                 .shipperByCompany = kEmbarcadores},
    .markers = {.stampSelect = "/*PRG# 8159*/"},
    .issueDate = IssueDateFallback::FirstRowInvoiceDate,
    .trimMemo = false,
};

// Form must point to a live form, since it is dereferenced before the call.
void ImprimeCertificadoSanitarioSadrevo(TF_CertificadoInspecao *&Form)
{
    runFullLayout(*Form, kCertificadoSanitarioSadrevo);
}

} // namespace vexor::printing
