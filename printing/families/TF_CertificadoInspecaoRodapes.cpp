// The footer routines of the certificate-inspection screen: tables of cells
// in print order (FooterCells.h), every column moved by DeslocamentoColuna.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/FooterCells.h"

namespace vexor::printing {

namespace {

using namespace compact;
using F = FooterField;
using namespace when;
constexpr textprint::FontSet k10 = fontset::kDate;
constexpr textprint::FontSet k40 = fontset::kText;

// Cells marked kMetodoC and kOtherMode are alternatives for the same piece of the form, so a
// change to one usually needs a look at its partner. The copies, for instance, stand at column 80
// under one mode and 75 under the other, and the date block exists twice. ReopenSif has no place
// of its own, hence 0, 0, and stands ahead of the SIF list cells; keep that order.
constexpr FooterCell kGuiaCompletoHalvern[] = {
//   source                    modes        line col  font
    {F::InvoiceNumbers,        kAlways,     23,  25},
    {F::Series,                kAlways,     23,  55},
    {F::Weight,                kAlways,     23,  71},
    {F::Quantity2In9,          kAlways,     23,  92},
    {F::Temperature,           kAlways,     23, 107},
    {F::EmbarkTyped,           kAlways,     24,  31},
    {F::SenderTyped,           kAlways,     24,  95},
    {F::MarkTyped,             kAlways,     25,  28},
    {F::Consignee,             kAlways,     25,  98},
    {F::OriginOrMarkSifMetodoC, kAlways,    26,  39},
    {F::ReopenSif,             kAlways,      0,   0},
    {F::SifListComma,          kMetodoC,    26,  52},
    {F::Text,                  kOtherMode,  26,  45, k40, "S.I.F."},
    {F::SifListBlank,          kOtherMode,  26,  50},
    {F::ShipperTyped,          kAlways,     26,  97},
    {F::Transport,             kAlways,     27,  30},
    {F::Destination,           kAlways,     27,  92},
    {F::SealNumber,            kAlways,     28,  96},
    {F::SealTime,              kAlways,     28,  40},
    {F::Copies,                kMetodoC,    29,  80},
    {F::Copies,                kOtherMode,  29,  75},
    {F::OrderObservation1,     kMetodoC,    30,  15},
    {F::OrderObservation2,     kMetodoC,    31,  15},
    {F::CityReport,            kMetodoC,    32,  25, k10},
    {F::Day,                   kMetodoC,    32,  77, k10},
    {F::MonthName,             kMetodoC,    32,  95, k10},
    {F::Year4,                 kMetodoC,    32, 126, k10},
    {F::CityReport,            kOtherMode,  33,  45, k10},
    {F::Day,                   kOtherMode,  33,  86, k10},
    {F::MonthName,             kOtherMode,  33,  96, k10},
    {F::Year4,                 kOtherMode,  34, 125, k10},
};

constexpr FooterCell kGuiaCompletoCaledrin[] = {
//   source                    modes        line col  font
    {F::InvoiceNumbers,        kAlways,     23,  25},
    {F::Series,                kAlways,     23,  49},
    {F::Weight,                kAlways,     23,  71},
    {F::Quantity2In9,          kAlways,     23,  92},
    {F::Temperature,           kAlways,     23, 107},
    {F::EmbarkTyped,           kAlways,     26,  31},
    {F::SenderTyped,           kAlways,     26,  95},
    {F::MarkTyped,             kAlways,     27,  28},
    {F::Consignee,             kAlways,     27,  98},
    {F::OriginOrMarkSifMetodoC, kAlways,    28,  39},
    {F::ReopenSif,             kAlways,      0,   0},
    {F::SifListComma,          kMetodoC,    28,  52},
    {F::Text,                  kOtherMode,  28,  52, k40, "S.I.F."},
    {F::SifListBlank,          kOtherMode,  28,  58},
    {F::ShipperTyped,          kAlways,     28,  97},
    {F::Transport,             kAlways,     29,  30},
    {F::Destination,           kAlways,     29,  92},
    {F::SealNumber,            kAlways,     30,  96},
    {F::SealTime,              kAlways,     31,  40},
    {F::Copies,                kMetodoC,    31,  80},
    {F::Copies,                kOtherMode,  32,  75},
    {F::OrderObservation1,     kMetodoC,    32,  15},
    {F::OrderObservation2,     kMetodoC,    33,  15},
    {F::CityReport,            kMetodoC,    34,  45, k10},
    {F::Day,                   kMetodoC,    34,  90, k10},
    {F::MonthName,             kMetodoC,    34, 100, k10},
    {F::Year4,                 kMetodoC,    34, 130, k10},
    {F::CityReport,            kOtherMode,  33,  45, k10},
    {F::Day,                   kOtherMode,  33,  86, k10},
    {F::MonthName,             kOtherMode,  33,  96, k10},
    {F::Year4,                 kOtherMode,  34, 125, k10},
};

// Every cell prints in every mode, so there is one date block, with a two-digit year. The literal
// given to OriginOrTextSif is that cell's text argument, not a cell of its own.
constexpr FooterCell kGuiaSimples[] = {
//   source                    modes        line col  font
    {F::InvoiceNumbers,        kAlways,     22,  25},
    {F::Series,                kAlways,     22,  49},
    {F::Weight,                kAlways,     22,  71},
    {F::Quantity2In9,          kAlways,     22,  92},
    {F::Temperature,           kAlways,     22, 107},
    {F::EmbarkColumn,          kAlways,     25,  31},
    {F::SenderColumn,          kAlways,     25,  95},
    {F::Text,                  kAlways,     26,  31, k40, "CALEDRIN"},
    {F::Consignee,             kAlways,     26,  95},
    {F::OriginOrTextSif,       kAlways,     28,  31, k40, "CALEDRIN"},
    {F::ShipperColumn,         kAlways,     28,  95},
    {F::Transport,             kAlways,     29,  30},
    {F::Destination,           kAlways,     29,  95},
    {F::SealHour,              kAlways,     30,  40},
    {F::SealTime,              kAlways,     31,  40},
    {F::SealAndSif,            kAlways,     31,  96},
    {F::Copies,                kAlways,     33,  71},
    {F::CityReport,            kAlways,     36,  48, k10},
    {F::Day,                   kAlways,     36,  92, k10},
    {F::MonthName,             kAlways,     36, 104, k10},
    {F::Year2,                 kAlways,     36, 134, k10},
};

// Follows the cell order of kGuiaSimples with MarkTyped in place of the fixed mark text. The first
// line is five lower (27 instead of 22) and the date line four lower (40 instead of 36), so the
// two tables cannot be turned into each other by one constant shift.
constexpr FooterCell kGuiaPaginaUnica[] = {
//   source                    modes        line col  font
    {F::InvoiceNumbers,        kAlways,     27,  26},
    {F::Series,                kAlways,     27,  53},
    {F::Weight,                kAlways,     27,  80},
    {F::Quantity2In9,          kAlways,     27, 101},
    {F::Temperature,           kAlways,     27, 116},
    {F::EmbarkColumn,          kAlways,     29,  40},
    {F::SenderColumn,          kAlways,     29, 104},
    {F::MarkTyped,             kAlways,     30,  40},
    {F::Consignee,             kAlways,     30, 104},
    {F::OriginOrTextSif,       kAlways,     31,  40, k40, ""},
    {F::ShipperColumn,         kAlways,     31, 104},
    {F::Transport,             kAlways,     32,  39},
    {F::Destination,           kAlways,     32, 104},
    {F::SealHour,              kAlways,     33,  49},
    {F::SealTime,              kAlways,     33,  49},
    {F::SealAndSif,            kAlways,     33, 105},
    {F::Copies,                kAlways,     34,  89},
    {F::CityReport,            kAlways,     40,  49, k10},
    {F::Day,                   kAlways,     40,  99, k10},
    {F::MonthName,             kAlways,     40, 113, k10},
    {F::Year2,                 kAlways,     40, 143, k10},
};

// Each mask joins one mode bit with one data bit, and a cell carrying it is meant to need both.
// The four date blocks of the certificate rely on this to exclude one another: exactly one of the
// four combinations fits a given print.
constexpr std::uint8_t kMetodoCComDados = kMetodoC | kDataFlag;
constexpr std::uint8_t kMetodoCSemDados = kMetodoC | kNoDataFlag;
constexpr std::uint8_t kOutroComDados = kOtherMode | kDataFlag;
constexpr std::uint8_t kOutroSemDados = kOtherMode | kNoDataFlag;

constexpr FooterCell kCertificadoCompleto[] = {
//   source                    modes            line col  font
    {F::Text,                  kMetodoC,        22,  80, k40, "Totais"},
    {F::Weight,                kMetodoC,        22,  88},
    {F::Weight,                kOtherMode,      23,  77},
    {F::Quantity2In12,         kMetodoC,        22, 107},
    {F::Quantity2In10,         kOtherMode,      23,  97},
    {F::InvoiceNumbers,        kMetodoC,        23,  25},
    {F::InvoiceNumbers,        kOtherMode,      23,  30},
    {F::Series,                kMetodoC,        23,  75},
    {F::Series,                kOtherMode,      23,  60},
    {F::Temperature,           kMetodoC,        23, 129},
    {F::Temperature,           kOtherMode,      23, 113},
    {F::GeneralObservation,    kMetodoC,        24,   5, fontset::kBoldText},
    {F::GeneralObservation,    kOtherMode,      25,  15, fontset::kBoldText},
    {F::EmbarkTyped,           kMetodoC,        25,  28},
    {F::SenderCertificate,     kMetodoC,        25,  92},
    {F::CityCompany,           kDataFlag,       26,  37},
    {F::CompanyName,           kOutroComDados,  26, 103},
    {F::MarkTypedOrText,       kMetodoC,        26,  27, k40, "CALEDRIN"},
    {F::MarkTyped,             kOtherMode,      27,  33},
    {F::Consignee,             kMetodoC,        26,  96},
    {F::Consignee,             kOtherMode,      27, 103},
    {F::OriginTyped,           kMetodoC,        27,  36},
    {F::ShipperTyped,          kMetodoC,        27,  93},
    {F::RowSif,                kDataFlag,       28,  47},
    {F::CompanyName,           kOutroComDados,  28, 103},
    {F::ReopenSif,             kAlways,          0,   0},
    {F::Text,                  kMetodoC,        27,  52, k40, "S.I.F."},
    {F::SifListBlank,          kMetodoC,        27,  58},
    {F::SifListBlank,          kOtherMode,      28,  52},
    {F::Transport,             kMetodoC,        28,  27},
    {F::TransportRoad,         kOutroComDados,  29,  39},
    {F::Transport,             kOutroSemDados,  29,  35},
    {F::Destination,           kMetodoC,        28,  88},
    {F::Destination,           kOtherMode,      29,  96},
    {F::OrderObservation1,     kMetodoC,        29,  74},
    {F::OrderObservation2,     kMetodoC,        30,  74},
    {F::SealTime,              kMetodoC,        29,  39},
    {F::SealTime,              kOtherMode,      30,  47},
    {F::SealNumber,            kMetodoC,        30,  20},
    {F::SealNumber,            kOtherMode,      30, 100},
    {F::CopiesPositive,        kMetodoC,        31,  93},
    {F::CopiesPositive,        kOtherMode,      31,  87},
    // The date block: the issue date.
    {F::CityCompany,           kMetodoCSemDados, 33,  71, k10},
    {F::Day,                   kMetodoCSemDados, 33, 109, k10},
    {F::MonthName,             kMetodoCSemDados, 33, 121, k10},
    {F::Year4,                 kMetodoCSemDados, 33, 150, k10},
    {F::CityCompany,           kOutroSemDados,   34,  55, k10},
    {F::Day,                   kOutroSemDados,   34,  94, k10},
    {F::MonthName,             kOutroSemDados,   34, 106, k10},
    {F::Year4,                 kOutroSemDados,   34, 135, k10},
    {F::Day,                   kMetodoCComDados, 34,  84, k10},
    {F::MonthName,             kMetodoCComDados, 34,  96, k10},
    {F::Year4,                 kMetodoCComDados, 34, 125, k10},
    {F::Day,                   kOutroComDados,   34,  94, k10},
    {F::MonthName,             kOutroComDados,   34, 106, k10},
    {F::Year4,                 kOutroComDados,   34, 135, k10},
};

// Under "METODO_C" the footer shows the page's running totals.
void copiaTotais(TF_CertificadoInspecao &f)
{
    // In the other mode PesoRodape and QuantidadeRodape keep what was stored in them earlier, and
    // the footer prints that.
    if (!metodoC())
        return;
    // Copies without clearing: restarting the running totals for the next page is left to the
    // caller.
    f.QuantidadeRodape = f.TotalQuantidade;
    f.PesoRodape = f.TotalPeso;
}

// Takes the values as they stand at the call, so copiaTotais has to run before it wherever the
// running totals are wanted.
FooterValues valores(const TF_CertificadoInspecao &f, ui::TDateTime data)
{
    FooterValues v;
    v.weight = f.PesoRodape;
    v.quantity = f.QuantidadeRodape;
    // The consignee comes from the stored ConsignatarioAnterior and not from the query's current
    // row.
    v.consignee = f.ConsignatarioAnterior;
    v.date = data;
    // The tables hold columns before the shift; this asks for the screen's displacement to be
    // added while printing.
    v.screenShift = true;
    return v;
}

// The typed issue date, else DATA_EMISSAO of the current row; a row without
// one prints today rather than the zero date.
ui::TDateTime dataEmissao(const TF_CertificadoInspecao &f)
{
    // A date of 0 or less counts as not typed.
    const ui::TDateTime digitada = f.edit_data_emissao->Date();
    if (digitada > 0)
        return digitada;
    const db::Field *emissao = f.Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"));
    // The field is read as a number because the date is carried as a serial value, the same form
    // ui::Date() returns.
    return emissao->IsNull() ? ui::Date() : emissao->AsFloat();
}

} // namespace

// Dated today, whatever issue date was typed or stored; the certificate footer is the one here
// that uses the issue date.
void TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern()
{
    // Has to come before valores, which reads the two fields this call may overwrite.
    copiaTotais(*this);
    printFooterCells(*this, kGuiaCompletoHalvern, valores(*this, ui::Date()));
}

// Works like the Halvern footer, with the running totals under "METODO_C" and today's date, and
// differs in its table alone.
void TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoCaledrin()
{
    copiaTotais(*this);
    printFooterCells(*this, kGuiaCompletoCaledrin, valores(*this, ui::Date()));
}

// Does not call copiaTotais, so in either mode it prints PesoRodape and QuantidadeRodape as the
// caller left them. Both must be set for the page before this call.
void TF_CertificadoInspecao::ImprimeRodapeGuiaSimples()
{
    printFooterCells(*this, kGuiaSimples, valores(*this, ui::Date()));
}

// Like the simple guide, it relies on footer totals already stored by the caller and prints
// today's date.
void TF_CertificadoInspecao::ImprimeRodapeGuiaPaginaUnica()
{
    printFooterCells(*this, kGuiaPaginaUnica, valores(*this, ui::Date()));
}

// Needs the query on a row of the document when no date was typed, because the issue date is then
// read from the current row.
void TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto()
{
    const ui::TDateTime data = dataEmissao(*this);
    copiaTotais(*this);
    // The date goes in as a value, so the day, month and year cells of one footer all come from
    // the same date.
    printFooterCells(*this, kCertificadoCompleto, valores(*this, data));
}

} // namespace vexor::printing
