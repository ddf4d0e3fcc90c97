#pragma once
// The footer blocks of the documents printed per load, as data: a footer is
// a table of cells in print order (a later text written over an earlier one
// wins, so the order is part of the layout); each cell names the source of
// its text, the modes it prints in, its line, column and font set. One
// printer turns every cell into an ImpF on RDprint1.
//
// The same sources serve the screen's own footer routines (totals from
// QuantidadeRodape/PesoRodape, consignee from ConsignatarioAnterior, columns
// moved by DeslocamentoColuna) and the footers of the compact documents
// (their page totals and the consignee, sender and shipper they fixed at the
// start, no shift): FooterValues carries the difference.
#include "platform/textprint/PrintTypes.h"
#include "platform/ui/SysUtils.h"

#include <QString>

#include <cstdint>
#include <span>

namespace vexor::printing {
class TF_CertificadoInspecao;
}

namespace vexor::printing::compact {

// Where a cell's text comes from. "Typed" sources take the transfer-split
// edit while CheckBox2 is ticked (also when that edit is empty) and the
// column of the row Q_Relatorio stands on otherwise.
enum class FooterField : std::uint8_t {
    Text,                 // the cell's own text
    InvoiceNumbers,       // edit_notas when not empty, else NOTAS
    Series,               // edSerie
    Weight,               // the values' weight ",0.000" right-aligned in 15
    Quantity3In9,         // the values' quantity ",0.000" right-aligned in 9
    Quantity2In9,         // ",0.00" right-aligned in 9
    Quantity2In10,
    Quantity2In12,
    Temperature,          // edGrau1, one blank, edGrau2 (also "0 GRAUS")
    EmbarkTyped,          // edtPontoEmbarque / PONTO_EMBARQUE
    EmbarkColumn,         // PONTO_EMBARQUE
    SenderTyped,          // edtRemetente / REMETENTE
    SenderColumn,         // REMETENTE
    SenderWorking,        // edtRemetente when CheckBox2, else the values' sender
    SenderCertificate,    // edtRemetente when CheckBox2; edit_remetente when not empty; REMETENTE
    MarkTyped,            // edtMarca / MARCA
    MarkEdit,             // edtMarca
    MarkColumn,           // MARCA
    MarkTypedOrText,      // edtMarca when CheckBox2, else the cell's text
    Consignee,            // edit_consignatario when not empty; "DIVERSOS" when Diversos; the values' consignee
    Consignee34,          // the same, the typed text cut to 34 characters
    OriginTyped,          // edtEstabelecimentoOrigem / ESTABELECIMENTO_ORIGEM
    OriginOrMarkSif,      // edtEstabelecimentoOrigem when CheckBox2; ESTABELECIMENTO_ORIGEM; MARCA " - S.I.F " SIF
    OriginOrMarkSifMetodoC, // the same, the last two only under "METODO_C"
    OriginOrTextSif,      // ESTABELECIMENTO_ORIGEM when not empty, else the cell's text, " - S.I.F ", SIF
    ReopenSif,            // closes and opens Q_SIF; prints nothing
    SifListComma,         // "," and each SIF of Q_SIF, 5 columns apart (DeslocamentoColuna + 5 per number)
    SifListBlank,         // " " and each SIF
    SifListCommaOwnBase,  // "," and each SIF, 5 columns apart from the cell's column; the screen's shift untouched
    SifListBlankOwnBase,  // " " and each SIF, the same way
    ShipperTyped,         // edtEmbarcador / EMBARCADOR
    ShipperColumn,        // EMBARCADOR
    ShipperWorking,       // edtEmbarcador when CheckBox2, else the values' shipper
    ShipperValue,         // the values' shipper
    Transport,            // MEIO_TRANSPORTE
    TransportRoad,        // "Rodoviário - " MEIO_TRANSPORTE
    Vehicle,              // "RODOVIARIO - " PLACA_VEICULO
    Destination,          // edit_destino when not empty; "DIVERSOS" when Diversos; DESTINO
    SealNumber,           // NUMERO_LACRE
    SealHour,             // HORA_LACRE
    SealTime,             // KalmetDateTimeEdit3 in the long time format, unless 0
    SealAndSif,           // NUMERO_LACRE " / S.I.F " SIF
    Copies,               // edVias "00"
    CopiesPositive,       // the same, only when greater than 0
    OrderObservation1,    // OBSERVACAO_CERTIFICADO, characters 1 to 82 (trimmed, breaks as blanks)
    OrderObservation2,    // characters 83 to 164
    CityReport,           // CIDADE of Q_Relatorio right-aligned in 24
    CityReportComma,      // CIDADE of Q_Relatorio and "," right-aligned in 24
    CityCompany,          // CIDADE of Q_Empresa
    CityCompanyComma,     // CIDADE of Q_Empresa and "," right-aligned in 30
    CompanyName,          // NOME_EMPRESA of Q_Empresa
    RowSif,               // "S.I.F. " SIF
    GeneralObservation,   // edObsGeral
    Day,                  // "DD" of the values' date
    MonthName,            // NomeMes of its month
    Year2,                // "YY"
    Year4,                // "YYYY"
};

// When a cell prints: one bit of each pair, or neither for both. The billing
// method is read anew (LeConfiguracao) for every cell that depends on it; a
// missing value is the other mode.
namespace when {
inline constexpr std::uint8_t kAlways = 0x00;
inline constexpr std::uint8_t kMetodoC = 0x01;     // calculo_faturamento = "METODO_C"
inline constexpr std::uint8_t kOtherMode = 0x02;
inline constexpr std::uint8_t kDataFlag = 0x04;    // IMPRIME_DADOS_CERTIFICADO = 1
inline constexpr std::uint8_t kNoDataFlag = 0x08;
inline constexpr std::uint8_t kSplit = 0x10;       // CheckBox2 ticked
inline constexpr std::uint8_t kNoSplit = 0x20;
} // namespace when

namespace fontset {
inline constexpr textprint::FontSet kText = 0x40;
inline constexpr textprint::FontSet kDate = 0x10;
inline constexpr textprint::FontSet kBoldText = 0x08;
} // namespace fontset

struct FooterCell {
    FooterField field;
    std::uint8_t modes;
    int line;
    int column;
    textprint::FontSet font = fontset::kText;
    const char *text = nullptr;
};

// What a footer prints beside the screen's controls and rows.
struct FooterValues {
    double weight = 0;
    double quantity = 0;
    QString consignee;          // when neither typed nor "DIVERSOS"
    QString sender;             // SenderWorking
    QString shipper;            // ShipperWorking, ShipperValue
    ui::TDateTime date = 0;     // Day, MonthName, Year2, Year4
    bool screenShift = false;   // add DeslocamentoColuna to every column
};

// Prints the cells in order on the screen's RDprint1. The SIF lists restore
// DeslocamentoColuna on every way out, an error included.
void printFooterCells(TF_CertificadoInspecao &Form, std::span<const FooterCell> cells, const FooterValues &values);

// calculo_faturamento is "METODO_C" (read now).
bool metodoC();

} // namespace vexor::printing::compact
