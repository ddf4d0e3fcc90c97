#pragma once
// The full-layout print procedure: one engine for every certificate and
// guide whose pre-printed form has an item area of fixed lines, an
// observation at the foot of the item area of its first and last pages, and
// a footer block with the load's data and the page's totals.
//
// A member is data: two FullLayout tables (edible and inedible products) and
// the few choices in FullLayoutMember; runFullLayout prints it. Every text
// goes to RDprint1 of the screen with ImpF, font set 0x40 and the colour
// none; pages go through NovaPagina. Columns in the tables are those of the
// form before the shift S, which the engine adds.
//
// A print runs these steps:
//   T1  edibility of the row Q_Relatorio stands on (item::ConsultaComestivel);
//       no products: message, silent abort, nothing printed or stamped
//   T2  the edible or the inedible layout
//   T3  printer geometry, for the members that write it (before T1 or after)
//   T4  C (rows so far) 0, D (next item line) P, page totals 0, first row
//   T5  consignee, sender, shipper and issue date from the first row
//   T6  observation: Trim(Trim(Memo1) + " " + OBSERVACAO_CERTIFICADO);
//       N = rows of W characters it needs (0 when empty or beyond 8 rows),
//       E (last filler line) = P + R - 1 - N
//   T9  per row: stamp its lots; when the page is full, footer (page-break
//       copy) and a new page; item row at D; page totals; next row, D + 1,
//       VerificaDiversos; after the first page's R - N items the
//       observation fills the page's last N lines
//   T10 end of items: the observation again from the last row (unless the
//       first page's just ended the document); filler rows up to E and the
//       observation below them, running on to further pages (observation
//       page-break copy) while text remains
//   T11 the footer's last-page copy
//
// A Null DATA_EMISSAO, where a member falls back to it, is today.
//
// The end of items always ends: when no observation rows were reserved (N
// = 0: the first row had no observation, or one longer than eight rows) and
// the last row brings an observation, N becomes the rows that observation
// needs, at most eight, so every further page carries at least one of its
// rows; and a first page without reserved rows never counts as having
// printed the observation. Every observation row is printed once.
#include "platform/textprint/PrintTypes.h"
#include "printing/core/LotesPorItem.h"

#include <array>
#include <cstdint>
#include <span>

namespace vexor::printing {

class TF_CertificadoInspecao;

// The footer's elements, in the order the procedure prints them.
enum class FooterElement : std::uint8_t {
    InvoiceNumbers,      // edit_notas when typed, else NOTAS
    InvoiceSeries,       // edSerie
    PageWeight,          // ",0.000" right-aligned to 15
    PageQuantity,        // ",0.00" right-aligned to 10
    Temperature,         // edGrau1 + " " + edGrau2, unless edGrau1 is "0"
    EmbarkationPoint,    // edtPontoEmbarque (CheckBox2), else PONTO_EMBARQUE
    Sender,              // edtRemetente (CheckBox2), else the sender of T5
    Brand,               // edtMarca (CheckBox2), else MARCA
    Consignee,           // edit_consignatario when typed, "DIVERSOS", the consignee of T5
    Origin,              // edtEstabelecimentoOrigem (CheckBox2), ESTABELECIMENTO_ORIGEM, "SIF - " + SIF
    Shipper,             // edtEmbarcador (CheckBox2), else the shipper of T5
    Vehicle,             // "ROD: " + the vehicle column
    Destination,         // edit_destino when typed, "DIVERSOS", DESTINO
    SealTime,            // KalmetDateTimeEdit3 in the long time format, unless 0
    SealNumber,          // NUMERO_LACRE
    Copies,              // edVias "00", when greater than 0
    City,                // CIDADE of Q_Empresa right-aligned to 30
    Day,                 // "DD"
    MonthName,           // NomeMes
    Year,                // the layout's year format
};

// The three copies of the footer.
namespace footer {
inline constexpr std::uint8_t kPageBreak = 0x1;         // a page full of items
inline constexpr std::uint8_t kObservationBreak = 0x2;  // a page full while observation text remains
inline constexpr std::uint8_t kLastPage = 0x4;
inline constexpr std::uint8_t kEvery = 0x7;
} // namespace footer

// When a cell prints, besides its copies.
enum class When : std::uint8_t {
    Always,
    Typed,           // the element's edit (edit_consignatario, edit_destino) holds text
    NotTyped,
    FlagSet,         // IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados is 1
    FlagNotSet,
};

// The date a day, month name or year cell shows.
enum class DateOf : std::uint8_t { Issue, Today };

// One position of a footer element: line indexes footerLines (1 = F1), or
// atLine gives a line of its own.
struct FooterCell {
    FooterElement element;
    int line;
    int column;
    std::uint8_t copies = footer::kEvery;
    When when = When::Always;
    DateOf date = DateOf::Issue;
    int atLine = 0;
};

struct ItemColumns {
    int description, weight, quantity, packing;
};

// A shipper name that replaces the shipper for one company (CODIGO_EMPRESA
// of the first row).
struct CompanyName {
    int company;
    const char *name;
};

struct FullLayout {
    int firstItemLine;                    // P
    int itemRows;                         // R: item area lines of a page
    int shift = 0;                        // S: added to every column
    int obsWidth = 120;                   // W: characters of an observation or filler row
    ItemColumns items;
    int obsColumn = 8;                    // observation and filler rows
    std::array<int, 8> footerLines;       // F1 .. F8
    std::span<const FooterCell> footer;   // in print order

    // Departures some members take.
    const char *vehicleColumn = "PLACAS";
    const char *yearFormat = "YYYY";
    int consigneeWidth = 0;               // the first characters of a typed or read consignee; 0: whole
    const char *sealTimeMissing = nullptr; // printed when the seal time is 0
    const char *senderLiteral = nullptr;  // the sender unless CheckBox2 (no sender is read)
    bool originReadsEdtSIF = true;        // the "SIF - " + EdtSIF branch of the origin
    std::span<const CompanyName> shipperByCompany = {};
};

enum class IssueDateFallback : std::uint8_t { Today, FirstRowInvoiceDate };
enum class GeometryStep : std::uint8_t { None, BeforeEdibility, AfterEdibility };

// What step T3 writes on RDprint1.
struct FormGeometry {
    int lines;                            // TamanhoQteLinhas
    int columns;                          // TamanhoQteColunas
    textprint::LinesPerInch linesPerInch; // TamanhoQteLPP
    textprint::CharSize charSize;         // FonteTamanhoPadrao
};

struct FullLayoutMember {
    FullLayout edible;
    FullLayout inedible;
    item::ProgramMarkers markers = {};
    IssueDateFallback issueDate = IssueDateFallback::Today;
    bool trimMemo = true;                 // false: the memo joins untrimmed
    GeometryStep geometryStep = GeometryStep::None;
    FormGeometry geometry{};
};

// Prints the member on the screen's RDprint1, in the report the host opened.
// Raises vexor::Abort after "Não há produtos para imprimir!"; database errors
// go to the caller with the pages and stamps made so far.
void runFullLayout(TF_CertificadoInspecao &Form, const FullLayoutMember &member);

// N of step T6: 0 for an empty text or one longer than eight rows of width
// characters, else the rows it needs.
int observationRows(int length, int width);

} // namespace vexor::printing
