#pragma once
// The compact band: one engine for the certificates and guides printed per
// load on RDprint1 as a band of item rows, the observation, filler rows and
// a footer block, repeated on every page with "CONTINUA..." where the form
// has it. A document is a CompactBand table and one call:
//
//     runCompactBand(Form, kCertificadoZelbrant);
//
// A print runs these steps:
//   1. the load's edibility check, when the table names a marker (before
//      the screen is read; a load without invoiced products stops with the
//      message and the silent abort); a table with an `inedible` layout
//      prints that one unless COMESTIVEL is 1;
//   2. current line := first item line, page totals 0; Q_Relatorio to its
//      first row; the working consignee, sender, shipper (trimmed edits
//      decide), destination and date;
//   3. the per-load lot stamp (nothing while Q_Relatorio is empty);
//   4. per row: page break when the page is full (tested before each item,
//      never after the last); the item row; page totals; Next; line + 1;
//      UltimoConsignatario, UltimoDestino, TotalQuantidade, TotalPeso, then
//      VerificaDiversos;
//   5. the observation (chunks padded with "*", or the memo's rows), each
//      row after a page-full test;
//   6. filler rows of "*" to the end of the band;
//   7. the last footer.
// Page break: footer (which may move the current line), "CONTINUA..." where
// the table says, current line := first item line, NovaPagina, page totals
// 0. TotalQuantidade and TotalPeso are written 0 with them, so that a page
// without item rows shows its own (zero) totals in the footers that read
// them.
//
// Every column of the table's own texts gets the column base added (and the
// base under "METODO_C" when the table has one); the screen's footer
// routines keep their own columns. Database errors go to the caller with
// the pages and stamps made so far.
#include "printing/families/FooterCells.h"

#include <cstdint>
#include <span>

namespace vexor::printing::compact {

// When the band of a page is full, from the rows used (current line minus
// first item line).
enum class PageFull : std::uint8_t {
    Equal,         // used == rows
    ReachOrPass,   // used >= rows
    Never,
};

struct FullRule {
    PageFull rule = PageFull::Equal;
    int rows = 0;
};

// Where "CONTINUA..." goes at a page break.
enum class ContinuaAt : std::uint8_t {
    None,
    CurrentLine,   // the current line after the footer's own advances
    LastText,      // the line of the last text of the band (an item or its validity line)
    LastItem,      // the line of the last item row
};

struct ContinuaRule {
    ContinuaAt at = ContinuaAt::None;
    int column = 0;
};

// How the working consignee, sender and shipper are fixed at the start.
enum class Party : std::uint8_t {
    FirstRow,          // the first row's column
    TypedOrFirstRow,   // the edit when its trimmed text is not empty, else the first row's column
    TrimmedOrFirstRow, // the edit's trimmed text when not empty, else the first row's column
};

enum class DocumentDate : std::uint8_t {
    Today,             // the computer's date
    TypedOrToday,      // edit_data_emissao when greater than 0, else today
};

// The observation's sources, joined in this order.
namespace obs {
inline constexpr std::uint8_t kObsGeral = 0x1;
inline constexpr std::uint8_t kMemo = 0x2;
inline constexpr std::uint8_t kDBMemo = 0x4;
} // namespace obs

enum class ObservationKind : std::uint8_t {
    None,
    // The trimmed sources joined, TextoEmUmaLinha, "OBS: " in front; rows of
    // `width` characters padded with "*".
    Chunks,
    // A separator row of "*" (when the memo has a line or the page is not
    // full, unless at the first item line), then up to three rows of 126
    // characters of the memo from positions 1, 127 and 253, each trimmed and
    // its breaks turned into blanks, for a trimmed memo longer than 1, 126
    // and 253.
    MemoRows126,
    // The separator row as MemoRows126, then every display line of the memo,
    // each after a page-full test: "OBS : " at the column on the memo's first
    // line and on a page's first line, then six blanks and the line at the
    // same column (blanks keep the ink under them), all in font set 0x10.
    MemoLines,
};

struct Observation {
    ObservationKind kind = ObservationKind::None;
    std::uint8_t sources = 0;
    const char *joiner = "";
    int width = 0;
    int column = 0;
    int separatorWidth = 0;          // MemoRows126
    int separatorColumn = 0;
    textprint::FontSet separatorFont = fontset::kDate;
    // MemoLines on a single page: the separator only after an item row, when
    // the memo has a line or fewer item rows than this were printed.
    int separatorBelowItems = 0;
};

struct ItemColumns {
    int description, weight, quantity, package;
    int quantityWidth = 9;           // ",0.00" right-aligned in this width
};

// A validity text under an item (producao_validade_produto, when CheckBox1
// is ticked): its own line, padded with "*" to `width`.
struct ValidityRow {
    int width = 0;                   // 0: none
    int column = 0;
};

// Which footer prints. A screen routine, when given, prints instead of the
// cells; lineAdvanceBefore/After move the current line as the form's own
// footer routine does.
struct CompactFooter {
    std::span<const FooterCell> cells = {};
    void (TF_CertificadoInspecao::*routine)() = nullptr;
    int lineAdvanceBefore = 0;
    int lineAdvanceAfter = 0;
};

enum class FooterChoice : std::uint8_t {
    Always,                          // `footer`
    SimpleWhenDataWithoutFreight,    // `simpleFooter` when IMPRIME_DADOS_CERTIFICADO 1 and SOMA_FRETE_NOTA 0
};

struct CompactBand {
    const char *edibilityMarker = nullptr;   // runs the load's edibility check
    const CompactBand *inedible = nullptr;   // layout when COMESTIVEL is not 1
    const char *stampMarker = nullptr;

    int firstLine = 0;
    FullRule itemFull{};                     // tested before each item
    FullRule bandFull{};                     // observation rows; the filler runs while used < rows
    int columnBase = 0;
    int columnBaseMetodoC = 0;               // added under "METODO_C"

    Party consignee = Party::FirstRow;
    int consigneeWidth = 0;                  // the first characters of the working consignee; 0: whole
    Party senderShipper = Party::FirstRow;
    DocumentDate date = DocumentDate::TypedOrToday;

    ItemColumns items{};
    ValidityRow validity{};
    Observation observation{};
    int fillerWidth = 0;                     // 0: no filler
    int fillerColumn = 0;
    int finishedColumn = 0;                  // "FINALIZADO   " at the last item row when a page's worth printed

    CompactFooter footer{};
    FooterChoice footerChoice = FooterChoice::Always;
    CompactFooter simpleFooter{};
    ContinuaRule continuaItems{};            // a page break in the item loop
    ContinuaRule continuaObservation{};      // in the observation
};

// Prints the document on the screen's RDprint1, in the report the host
// opened.
void runCompactBand(TF_CertificadoInspecao &Form, const CompactBand &band);

} // namespace vexor::printing::compact
