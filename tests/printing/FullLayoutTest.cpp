// The full-layout engine through the Pelmora transit guide: page
// transcripts against fixtures/, and the rules behind them checked on the
// page model (items per page, page totals, the row a footer shows, every
// observation row printed once, the end of items always ending).
#include "PrintingTestSupport.h"

#include "platform/textprint/PageGrid.h"
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"

#include <map>
#include <vector>

namespace vexor::printingtest {
namespace {

using namespace printing;

// Texts printed at a column on a page, by line.
std::map<int, QString> textsAt(const textprint::Page &page, int column)
{
    // Keyed by line, so iterating runs from the top of the page down. If two items share a line
    // and the column, the later one in page.items wins. Callers that index the result with [] get
    // an empty string for a line with no entry.
    std::map<int, QString> out;
    for (const textprint::PageItem &i : page.items)
        if (i.column == column)
            out[i.line] = i.text;
    return out;
}

// Lines of a page whose item-area text starts with `prefix`.
std::vector<int> linesStartingWith(const textprint::Page &page, const QString &prefix)
{
    // Item descriptions and observation rows share column 8, so the prefix is what tells them
    // apart: "ITEM " for an item, the fill letter for an observation, "xxx" for a filler row. The
    // lines come back in ascending order, ready to be compared with range().
    std::vector<int> lines;
    for (const auto &[line, text] : textsAt(page, 8))
        if (text.startsWith(prefix))
            lines.push_back(line);
    return lines;
}

// Both ends are included: range(17, 34) has 18 entries. When `to` is below `from` the result is
// empty.
std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

// The observation rows printed over the whole document, in order.
QStringList observationRows(const textprint::PageModel &model, QChar tag)
{
    QStringList rows;
    for (const textprint::Page &p : model.pages)
        for (const auto &[line, text] : textsAt(p, 8))
            if (text.startsWith(tag))
                rows << text;
    return rows;
}

// What the observation must print as: rows of 120 characters, trimmed.
QStringList expectedRows(const QString &observation)
{
    // 150 characters give two rows, of 120 and 30; 1100 give ten, the last of 20; 2000 give
    // seventeen, the last of 80. An empty observation gives an empty list.
    QStringList rows;
    for (int i = 0; i < observation.size(); i += 120)
        rows << observation.mid(i, 120).trimmed();
    return rows;
}

class PelmoraGuide : public PrintingTest {
protected:
    // The screen has to exist before the engine runs, and pages() has to be read after it. Tests
    // call this once per case in a loop and count pages and rows from that run alone, so one
    // case's output must not carry over into the next.
    textprint::PageModel printGuide(const GuideScreen &guide)
    {
        makeScreen(guide.text());
        print(&ImprimeGuiaTransitoPelmora);
        return pages();
    }
};

// The fixture name serves twice: it labels a failing case in the trace and selects the transcript
// to compare with. Guide fields a case leaves out keep the defaults of GuideScreen.
struct TranscriptCase {
    const char *fixture;
    GuideScreen guide;
};

TEST_F(PelmoraGuide, PagesMatchTheirTranscripts)
{
    const QString obs150 = observationText(QLatin1Char('A'), 150);        // two rows
    const QString obs1100 = observationText(QLatin1Char('L'), 1100);      // ten rows: none reserved
    // The row counts sit around the size of the edible item area, which has 18 lines. Two
    // observation rows leave 16 for items, so 3, 16 and 20 rows fall below, at and above that
    // limit, while 18 rows fill a page that reserves nothing. The remaining cases vary the typed
    // edits, the print flag, the layout and which row carries the observation.
    const TranscriptCase cases[] = {
        {"pelmora_no_observation", {.rows = 3}},
        {"pelmora_fewer_rows_than_area", {.rows = 3, .firstObservation = obs150}},
        {"pelmora_exactly_area_rows", {.rows = 16, .firstObservation = obs150}},
        {"pelmora_more_rows_than_area", {.rows = 20, .firstObservation = obs150}},
        {"pelmora_last_page_full_with_observation", {.rows = 34, .firstObservation = obs150}},
        {"pelmora_full_page_without_observation", {.rows = 18}},
        {"pelmora_inedible", {.rows = 2, .order = 7004, .product = 105, .firstObservation = observationText(QLatin1Char('B'), 60)}},
        {"pelmora_edible_without_print_flag", {.rows = 2, .imprimeDados = 0}},
        {"pelmora_diversos",
         {.rows = 2,
          .extraValues = {QStringLiteral("QuantidadePedidos = 2"), QStringLiteral("ConsignatarioAnterior = OUTRO"),
                          QStringLiteral("DestinoAnterior = OUTRO DESTINO")}}},
        {"pelmora_diversos_typed_consignee",
         {.rows = 2,
          .extraValues = {QStringLiteral("QuantidadePedidos = 2"), QStringLiteral("ConsignatarioAnterior = OUTRO"),
                          QStringLiteral("DestinoAnterior = OUTRO DESTINO"),
                          QStringLiteral("edit_consignatario = CONSIGNATARIO DIGITADO")}}},
        {"pelmora_typed_edits",
         {.rows = 2,
          .firstObservation = QStringLiteral("OBSERVACAO DO PEDIDO"),
          .memo = QStringLiteral("LINHA UM\nLINHA DOIS"),
          .extraValues = {QStringLiteral("edit_notas = NF 1 E 2"), QStringLiteral("edGrau1 = 5"),
                          QStringLiteral("EdtSIF = 9999"), QStringLiteral("edit_destino = DESTINO DIGITADO"),
                          QStringLiteral("edit_remetente = \"   \""), QStringLiteral("edit_embarcador = EMBARCADOR DIGITADO"),
                          QStringLiteral("edVias = 0"), QStringLiteral("KalmetDateTimeEdit3 =")}}},
        {"pelmora_transfer_split",
         {.rows = 2,
          .extraValues = {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtPontoEmbarque = PORTO DESDOBRADO"),
                          QStringLiteral("edtMarca = MARCA DESDOBRADA"),
                          QStringLiteral("edtEstabelecimentoOrigem = ORIGEM DESDOBRADA"),
                          QStringLiteral("edtRemetente = REMETENTE DESDOBRADO"),
                          QStringLiteral("edtEmbarcador = EMBARCADOR DESDOBRADO")}}},
        {"pelmora_empty_first_observation", {.rows = 3, .lastObservation = obs150, .lastDiffers = true}},
        {"pelmora_empty_first_observation_full_page", {.rows = 18, .lastObservation = obs150, .lastDiffers = true}},
        {"pelmora_observation_beyond_eight_rows", {.rows = 3, .firstObservation = obs1100}},
    };
    for (const TranscriptCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        const textprint::PageModel model = printGuide(c.guide);
        // EXPECT rather than ASSERT, so one transcript that differs does not hide the result of
        // the cases after it.
        EXPECT_TRUE(matchesFixture(QString::fromUtf8(c.fixture), compactTranscript(model)));
        // A matching transcript is not enough: the run must also leave `refused` empty. On failure
        // its entries are printed one per line.
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PelmoraGuide, ItemAreaHoldsItsRowsLessTheObservationRows)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int obsLength;
        int firstPageItems;        // R - N
        int observationFrom;       // first line of the observation area
    };
    // The lengths sit on both sides of a row boundary: 120 still fits one row and 121 needs two;
    // 841 is one more than seven full rows, so it reserves eight, as 960 does. The first
    // observation line is the area end less N plus 1, as in 34 - 8 + 1 = 27. A 0 there means no
    // observation.
    const Case cases[] = {
        {"edible, none", 7001, 101, 0, 18, 0},
        {"edible, one character", 7001, 101, 1, 17, 34},
        {"edible, 120 characters", 7001, 101, 120, 17, 34},
        {"edible, 121 characters", 7001, 101, 121, 16, 33},
        {"edible, 841 characters", 7001, 101, 841, 10, 27},
        {"edible, 960 characters", 7001, 101, 960, 10, 27},
        {"inedible, none", 7004, 105, 0, 17, 0},
        {"inedible, 960 characters", 7004, 105, 960, 9, 26},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString obs = observationText(QLatin1Char('A'), c.obsLength);
        // 30 items are more than either layout holds on a page, so page 1 is filled to its limit
        // and the item count seen there is the capacity, not the end of the data.
        const textprint::PageModel model =
            printGuide({.rows = 30, .order = c.order, .product = c.product, .firstObservation = obs});
        // Stops the test if the guide did not break, since the first page would then not show a
        // full item area.
        ASSERT_GE(model.pages.size(), 2u);
        const textprint::Page &first = model.pages.front();
        EXPECT_EQ(linesStartingWith(first, QStringLiteral("ITEM ")), range(17, 17 + c.firstPageItems - 1));
        // The order number decides the layout in these cases: 7001 is the edible guide, 7004 the
        // inedible one, whose area ends one line earlier.
        const int areaEnd = c.order == 7001 ? 34 : 33;
        // Without an observation observationFrom is 0, and range(0, areaEnd) would demand rows
        // that do not exist.
        if (c.obsLength > 0) {
            EXPECT_EQ(linesStartingWith(first, QStringLiteral("A")), range(c.observationFrom, areaEnd));
        }
        // The rows are collected from the whole document, so the list is cut to the N that belong
        // to page 1; what later pages print is not judged here. In the cases without an
        // observation the cut is longer than the list, so the check becomes that no such row
        // appears on any page.
        EXPECT_EQ(observationRows(model, QLatin1Char('A')).mid(0, areaEnd - c.observationFrom + 1).join(QString()),
                  c.obsLength ? expectedRows(obs).join(QString()) : QString());
    }
}

TEST_F(PelmoraGuide, EachFooterShowsItsPagesTotalsAndTheRowAboutToBePrinted)
{
    // 20 rows, two observation rows: page 1 holds rows 1..16, page 2 rows 17..20.
    const textprint::PageModel model = printGuide({.rows = 20, .firstObservation = observationText(QLatin1Char('A'), 150)});
    // Both pages are indexed below, so a wrong page count has to end the test here.
    ASSERT_EQ(model.pages.size(), 2u);
    // The grid lays a page out as text lines, which lets the totals be checked by position with
    // their padding: a total that is right but shifted by a column fails.
    const textprint::PageGrid first(model.pages[0]), last(model.pages[1]);
    // Weights 1001..1016 and quantities 1..16 on page 1; 1017..1020 and 17..20 on page 2.
    EXPECT_EQ(first.line(36).mid(79, 15), QStringLiteral("     16.136,000"));
    // 1 + 2 + ... + 16 = 136, and the weights 1001..1016 add up to 16136.
    EXPECT_EQ(first.line(36).mid(102, 10), QStringLiteral("    136,00"));
    // Totals start again on each page: 1017 + 1018 + 1019 + 1020 = 4074, where a running total
    // would show 20210.
    EXPECT_EQ(last.line(36).mid(79, 15), QStringLiteral("      4.074,000"));
    EXPECT_EQ(last.line(36).mid(102, 10), QStringLiteral("     74,00"));
    // The page-break footer shows row 17, the first row of the next page; the
    // consignee stays the first row's.
    for (const char *text : {"PORTO 17", "MARCA 17", "DESTINO 17", "ROD: PLACA 17", "LACRE 17", "CLIENTE 01"})
        EXPECT_TRUE(first.text().contains(QLatin1String(text))) << text;
    // No row follows on the last page, so its footer shows row 20, the last one read.
    for (const char *text : {"PORTO 20", "MARCA 20", "DESTINO 20", "ROD: PLACA 20", "LACRE 20", "CLIENTE 01"})
        EXPECT_TRUE(last.text().contains(QLatin1String(text))) << text;
    // Finding CLIENTE 01 does not rule out that the last row's consignee was printed as well, so
    // its absence is checked separately.
    EXPECT_FALSE(last.text().contains(QLatin1String("CLIENTE 20")));
}

// The page-break copy of the footer has its year at column 150 in each case here. The last-page
// copy moves it to 148 for the edible layout with the flag at 1 and keeps 150 otherwise. The
// inedible layout has the year one line higher and the vehicle one column to the left.
TEST_F(PelmoraGuide, YearAndVehicleColumnsDependOnLayoutCopyAndPrintFlag)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int imprimeDados;
        int yearLine, lastYearColumn, vehicleColumn;
    };
    const Case cases[] = {
        {"edible, flag 1", 7001, 101, 1, 51, 148, 37},
        {"edible, flag 0", 7001, 101, 0, 51, 150, 37},
        {"inedible, flag 1", 7004, 105, 1, 50, 150, 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 20 rows without an observation break once in both layouts, 18 + 2 or 17 + 3, so page 0
        // carries the page-break copy and page 1 the last-page copy.
        const textprint::PageModel model =
            printGuide({.rows = 20, .order = c.order, .product = c.product, .imprimeDados = c.imprimeDados});
        ASSERT_EQ(model.pages.size(), 2u);
        EXPECT_EQ(textsAt(model.pages[0], 150)[c.yearLine], QStringLiteral("2025"));   // page-break copy
        EXPECT_EQ(textsAt(model.pages[1], c.lastYearColumn)[c.yearLine], QStringLiteral("2025"));
        // Looks at the other of the two columns, so a year printed at both positions fails too.
        EXPECT_EQ(textsAt(model.pages[1], c.lastYearColumn == 148 ? 150 : 148).count(c.yearLine), 0u);
        for (const textprint::Page &p : model.pages)
            EXPECT_TRUE(textsAt(p, c.vehicleColumn)[44].startsWith(QLatin1String("ROD: ")));
    }
}

TEST_F(PelmoraGuide, ObservationsThatOnceRanForeverEndAndPrintEachRowOnce)
{
    struct Case {
        const char *name;
        int rows;
        QString first, last;
        int pages;
    };
    const QString obs150 = observationText(QLatin1Char('E'), 150);
    const QString obs1100 = observationText(QLatin1Char('E'), 1100);
    const QString obs2000 = observationText(QLatin1Char('E'), 2000);
    // The item counts decide whether page 1 has room left. Three rows leave space for two
    // observation rows, giving one page; 18 rows fill the area, so the same two rows need a second
    // page; 25 rows break as 18 + 7, and the two rows fit under the seven.
    const Case cases[] = {
        {"empty first, short last", 3, QString(), obs150, 1},
        {"empty first, short last, first page full", 18, QString(), obs150, 2},
        {"empty first, short last, two pages", 25, QString(), obs150, 2},
        {"empty first, long last", 3, QString(), obs2000, 3},
        {"beyond eight rows", 3, obs1100, obs1100, 2},
        {"beyond eight rows, first page full", 18, obs1100, obs1100, 3},
        {"beyond eight rows, several pages", 40, obs2000, obs2000, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const textprint::PageModel model =
            printGuide({.rows = c.rows, .firstObservation = c.first, .lastObservation = c.last, .lastDiffers = true});
        EXPECT_EQ(static_cast<int>(model.pages.size()), c.pages);
        // Compares the complete ordered list with the last row's observation, so a row that is
        // lost, repeated or out of order fails.
        EXPECT_EQ(observationRows(model, QLatin1Char('E')), expectedRows(c.last));
        // The last page ends with the last-page copy of the footer.
        EXPECT_FALSE(textsAt(model.pages.back(), 148)[51].isEmpty());
    }
}

TEST_F(PelmoraGuide, DocumentEndingWithTheFirstPagesObservationDoesNotRepeatIt)
{
    // Two observation rows plus 16 items fill the 18 lines exactly. The observation already stands
    // in its reserved rows when the items end, so it must not be printed again and there is no
    // line left for a filler row of x.
    const QString obs = observationText(QLatin1Char('A'), 150);
    const textprint::PageModel model = printGuide({.rows = 16, .firstObservation = obs});
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(observationRows(model, QLatin1Char('A')), expectedRows(obs));
    EXPECT_TRUE(linesStartingWith(model.pages[0], QStringLiteral("xxx")).empty());
}

// The host's report query closed: the dataset's error goes back to the host,
// and nothing is printed or stamped.
TEST_F(PelmoraGuide, AClosedReportQueryRaisesTheDatasetsError)
{
    // Built without printGuide(), because the query has to be closed between making the screen and
    // printing.
    makeScreen(GuideScreen{.rows = 2}.text());
    // Snapshot of the document type and number columns that a print would stamp. It is compared
    // after the failed print to show that the table is unchanged.
    const QStringList before = rows(QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VEXOR_PCP.LOTE_ENTRADA"));
    screen().Q_Relatorio->Close();
    EXPECT_THROW(print(&ImprimeGuiaTransitoPelmora), db::Error);
    // Having no page and having a first page without items both count as nothing printed. The
    // empty() test comes first because front() on an empty vector is undefined.
    EXPECT_TRUE(pages().pages.empty() || pages().pages.front().items.empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VEXOR_PCP.LOTE_ENTRADA")), before);
}

} // namespace
} // namespace vexor::printingtest

namespace vexor::printingtest {
namespace {

using namespace printing;

// The count is the length divided by the width, rounded up, but a result above eight turns into 0:
// such an observation gets no reserved rows at all. At width 120, 960 gives 8 and 961 gives 0; at
// width 131 the limit moves to 1048, which is 8 * 131.
TEST(ObservationRows, ReservesOneRowPerWidthUpToEight)
{
    struct Case {
        int length, width, rows;
    };
    const Case cases[] = {{0, 120, 0},   {1, 120, 1},   {120, 120, 1}, {121, 120, 2},  {840, 120, 7},
                          {841, 120, 8}, {960, 120, 8}, {961, 120, 0}, {1048, 131, 8}, {1049, 131, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " / " << c.width);
        // The qualification is needed: unqualified, the name would find the helper above that
        // collects rows from a page model and hides the engine's function.
        EXPECT_EQ(printing::observationRows(c.length, c.width), c.rows);
    }
}

// A member made up for the test that takes every departure the engine
// offers: geometry before the edibility check, a negative shift and wider
// observation rows, a two-digit year, a cut consignee, a literal for a
// missing seal time, a fixed sender, a shipper by company, no typed SIF, a
// line of its own, today's date under a flag, positions that depend on a
// typed edit, the invoice date as fallback and the memo joined untrimmed.
using E = FooterElement;
// Pairs a company code with the shipper to print. The report row in the test carries
// CODIGO_EMPRESA 1, so this name must win over the typed shipper.
constexpr CompanyName kShippers[] = {{1, "EMBARCADOR DA EMPRESA 1"}};
constexpr FooterCell kDepartureFooter[] = {
    {E::Consignee,   1, 20, footer::kEvery,    When::Typed},
    {E::Consignee,   1, 60, footer::kEvery,    When::NotTyped},
    {E::Sender,      2, 20},
    {E::Shipper,     2, 60},
    {E::Origin,      3, 20},
    {E::SealTime,    3, 60},
    {E::Day,         4, 20, footer::kEvery,    When::FlagNotSet, DateOf::Today},
    {E::Year,        4, 30},
    {E::City,        5, 20, footer::kLastPage, When::Always,     DateOf::Issue, 60},
};
constexpr FullLayoutMember kDepartures{
    .edible = {.firstItemLine = 10, .itemRows = 12, .shift = -7, .obsWidth = 131, .items = {8, 40, 60, 80},
               .obsColumn = 8, .footerLines = {24, 25, 26, 27, 28, 29, 30, 31}, .footer = kDepartureFooter,
               .yearFormat = "YY", .consigneeWidth = 5, .sealTimeMissing = "XXXXXX",
               .senderLiteral = "REMETENTE FIXO", .originReadsEdtSIF = false, .shipperByCompany = kShippers},
    .inedible = {.firstItemLine = 10, .itemRows = 12, .items = {8, 40, 60, 80}, .footerLines = {24, 25, 26, 27, 28, 29, 30, 31},
                 .footer = kDepartureFooter},
    .issueDate = IssueDateFallback::FirstRowInvoiceDate,
    .trimMemo = false,
    .geometryStep = GeometryStep::BeforeEdibility,
    .geometry = {48, 136, textprint::LinesPerInch::Oito, textprint::CharSize::S17cpp},
};

// Gives the made-up member the same signature as a real print function, so that print() can run
// it.
void printDepartures(TF_CertificadoInspecao *&form) { runFullLayout(*form, kDepartures); }

QString textAt(const textprint::Page &page, int line, int column)
{
    for (const textprint::PageItem &i : page.items)
        if (i.line == line && i.column == column)
            return i.text;
    return QStringLiteral("<none>");
}

class EngineDepartures : public PrintingTest {};

TEST_F(EngineDepartures, TheEngineTakesEachDepartureFromTheTables)
{
    // Several values are decoys: the typed sender, shipper and EdtSIF must lose against the
    // tables. The empty KalmetDateTimeEdit3 forces the fallback to DATA_EMISSAO, the flag of 0
    // lets the day cell print, and the absence of edit_consignatario selects the NotTyped
    // position.
    makeScreen(QStringLiteral("[screen]\n"
                              "NumeroCertificado = 1\n"
                              "KalmetDateTimeEdit3 =\n"
                              "EdtSIF = 9999\n"
                              "edit_remetente = REMETENTE DIGITADO\n"
                              "edit_embarcador = EMBARCADOR DIGITADO\n"
                              "[Memo1]\n"
                              "MEMO\n"
                              "\n"
                              "[Q_Empresa]\n"
                              "CIDADE\n"
                              "CIDADE\n"
                              "[Q_Verifica_Imprime_Dados]\n"
                              "IMPRIME_DADOS_CERTIFICADO:N\n"
                              "0\n"
                              "[Q_Relatorio]\n"
                              "SEQUENCIAL_PEDIDO:N | SEQUENCIAL_PRODUTO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                              " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                              " | ESTABELECIMENTO_ORIGEM | SIF:N | PLACAS | NUMERO_LACRE | OBSERVACAO_CERTIFICADO"
                              " | CODIGO_EMPRESA:N | DATA_EMISSAO:D\n"
                              "7001 | 101 | ITEM | 1 | 1 | CX | CONSIGNATARIO LONGO | D | R | E | N | P | M |  | 1234 | PL"
                              " | L | OBS | 1 | 31/07/2024\n"));
    // Set directly so that the text surely ends in CR LF; without a trailing break, joining it
    // trimmed or untrimmed would look the same.
    screen().Memo1->setText(QStringLiteral("MEMO\r\n"));
    textprint::TRDprint &rd = *screen().RDprint1;
    // Starts from values that differ from the member's geometry, so the 48 lines and Oito found
    // after printing can come only from the engine.
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    print(&printDepartures);
    EXPECT_EQ(rd.TamanhoQteLinhas, 48);
    EXPECT_EQ(rd.TamanhoQteLPP, textprint::LinesPerInch::Oito);

    const textprint::PageModel model = pages();
    ASSERT_EQ(model.pages.size(), 1u);
    const auto at = [&model](int line, int column) { return textAt(model.pages[0], line, column); };
    EXPECT_EQ(at(10, 1), QStringLiteral("ITEM"));                       // 8 - 7
    // The row after the last item is filled with x over the full observation width, 131 here
    // instead of 120.
    EXPECT_EQ(at(11, 1), QString(131, QLatin1Char('x')));
    // The memo's line break stays inside the text: "MEMO", CR LF, blank, "OBS".
    EXPECT_EQ(at(21, 1), QStringLiteral("MEMO   OBS"));
    EXPECT_EQ(at(24, 53), QStringLiteral("CONSI"));                     // not typed, cut to 5
    // The Typed cell for the same element must stay unprinted, or the consignee would appear
    // twice.
    EXPECT_EQ(at(24, 13), QStringLiteral("<none>"));
    // The fixed sender replaces both the typed REMETENTE DIGITADO and the row's R.
    EXPECT_EQ(at(25, 13), QStringLiteral("REMETENTE FIXO"));
    EXPECT_EQ(at(25, 53), QStringLiteral("EMBARCADOR DA EMPRESA 1"));
    EXPECT_EQ(at(26, 13), QStringLiteral("SIF - 1234"));                // EdtSIF not read
    EXPECT_EQ(at(26, 53), QStringLiteral("XXXXXX"));
    EXPECT_EQ(at(27, 13), ui::FormatDateTime(QStringLiteral("DD"), ui::Date()));
    EXPECT_EQ(at(27, 23), QStringLiteral("24"));                        // the first row's invoice date
    // The leading blanks are part of the printed text, so the item still starts at column 20 - 7 =
    // 13.
    EXPECT_EQ(at(60, 13), QStringLiteral("                        CIDADE"));

    // A typed consignee takes the other position, whole.
    makeScreen(QStringLiteral("[screen]\nedit_consignatario = TYPED CONSIGNEE\nNumeroCertificado = 1\norders = 7001\n"
                              "[Q_Verifica_Imprime_Dados]\nIMPRIME_DADOS_CERTIFICADO:N\n1\n"));
    // Same tables, other screen state: a typed consignee and a flag of 1 swap which conditional
    // cells print.
    print(&printDepartures);
    const textprint::PageModel again = pages();
    const auto typed = [&again](int line, int column) { return textAt(again.pages[0], line, column); };
    EXPECT_EQ(typed(24, 13), QStringLiteral("TYPED"));                  // cut to 5 as well
    EXPECT_EQ(typed(24, 53), QStringLiteral("<none>"));
    EXPECT_EQ(typed(27, 13), QStringLiteral("<none>"));                                 // flag set: no day of today
}

} // namespace
} // namespace vexor::printingtest
