// The nine other members of the full-layout family: one page transcript
// each (two pages, an observation, a typed issue date, the print flag set),
// their statements' program markers, and the positions that set each member
// apart, read from the print job's items.
#include "PrintingTestSupport.h"

#include "platform/db/Error.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"
#include "printing/core/FullLayout.h"
#include "printing/core/LotesPorItem.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/core/U_ImpressaoCertificadoSanitarioPelmoraDrevik.h"
#include "printing/core/U_ImpressaoGuiaTransitoPelmoraDrevik.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Brisolde.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Fenwarel.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Sadrevo.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Wistaro.h"
#include "printing/core/U_Impressao_Guia_Transito_Dunmoric.h"
#include "printing/core/U_Impressao_Guia_Transito_Pelmora_Fenwarel.h"
#include "tests/common/ErrorOf.h"

#include <array>
#include <vector>

using vexor::test::errorOf;

namespace vexor::printingtest {
namespace {

using namespace printing;
using Procedure = void (*)(TF_CertificadoInspecao *&);

// Ties a print procedure to its layout record under one label. The label does double duty: it
// marks failures through SCOPED_TRACE, and with "_two_pages" added it names the transcript
// fixture, so "sadrevo" is compared with "sadrevo_two_pages". Renaming an entry means renaming its
// fixture as well.
struct Member {
    const char *name;
    Procedure procedure;
    const FullLayoutMember *layout;
};

// The order of the rows matters. Two tests below, the one on item areas and the one on program
// markers, keep case tables of their own and pair row i there with kMembers[i]. Their loops run to
// the size of their own table, so a member added here needs a row at the same position in both of
// them to be covered.
const Member kMembers[] = {
    {"sadrevo", &ImprimeCertificadoSanitarioSadrevo, &kCertificadoSanitarioSadrevo},
    {"guia_pelmora_fenwarel", &ImprimeGuiaTransitoPelmoraFenwarel, &kGuiaTransitoPelmoraFenwarel},
    {"guia_pelmora_drevik", &ImprimeGuiaTransitoPelmoraDrevik, &kGuiaTransitoPelmoraDrevik},
    {"dunmoric", &ImprimeGuiaTransitoDunmoric, &kGuiaTransitoDunmoric},
    {"wistaro", &ImprimeCertificadoSanitarioWistaro, &kCertificadoSanitarioWistaro},
    {"certificado_pelmora", &ImprimeCertificadoSanitarioPelmora, &kCertificadoSanitarioPelmora},
    {"certificado_pelmora_fenwarel", &ImprimeCertificadoSanitarioPelmoraFenwarel, &kCertificadoSanitarioPelmoraFenwarel},
    {"certificado_pelmora_brisolde", &ImprimeCertificadoSanitarioPelmoraBrisolde, &kCertificadoSanitarioPelmoraBrisolde},
    {"certificado_pelmora_drevik", &ImprimeCertificadoSanitarioPelmoraDrevik, &kCertificadoSanitarioPelmoraDrevik},
};

// An order and its product go together: a case sets 7001 with 101 for the edible layout or 7004
// with 105 for the inedible one. A GuideScreen that names neither prints the edible layout, which
// the shorter cases below rely on.
constexpr qint64 kEdible = 7001, kEdibleProduct = 101;
constexpr qint64 kInedible = 7004, kInedibleProduct = 105;

// Expected date text worked out at run time with the ui format codes, for the places where a
// member prints the current date instead of a typed or stored one; today("YYYY") is the four-digit
// year.
QString today(const char *format) { return ui::FormatDateTime(QLatin1String(format), ui::Date()); }

// Shared helpers for the member tests. printWith loads a screen and runs one procedure on it; the
// readers then go through the items of the current screen's print job, so they tell about the
// latest print and must be called before the next one. Positions are compared exactly: a text is
// found at the column where it starts, not at the columns it runs across.
class MemberTest : public PrintingTest {
protected:
    void printWith(Procedure procedure, const GuideScreen &guide)
    {
        // The screen has to exist before the procedure runs, since print works on the current one.
        // Tests that must look at or change something between the two steps call makeScreen and
        // print themselves.
        makeScreen(guide.text());
        print(procedure);
    }
    void printWith(Procedure procedure, const QString &screenText)
    {
        makeScreen(screenText);
        print(procedure);
    }

    // The text last written at a page, line and column; "<none>" when none.
    QString at(int page, int line, int column) const
    {
        // The marker keeps "nothing was printed here" apart from an empty text that was printed
        // here, which a default of an empty string would hide.
        QString text = QStringLiteral("<none>");
        // There is no early exit on purpose of the result: a later item at the same position
        // replaces an earlier one, so what comes back is the text that was written last.
        for (const textprint::PrintItem &i : screen().printJob().items())
            if (i.page == page && i.line == line && i.column == column)
                text = i.text;
        return text;
    }
    int pageCount() const { return screen().printJob().pageCount(); }

    // Lines of a page whose text at `column` starts with `prefix`.
    std::vector<int> linesAt(int page, int column, const QString &prefix) const
    {
        // Lines are collected in print order and repeats are kept. Comparing the result with
        // range() therefore also checks that the rows run downwards without a gap and that no row
        // was printed twice.
        std::vector<int> lines;
        for (const textprint::PrintItem &i : screen().printJob().items())
            if (i.page == page && i.column == column && i.text.startsWith(prefix))
                lines.push_back(i.line);
        return lines;
    }
    // Observation rows at `column`: the item-area texts that are neither an
    // item nor a filler row; their lines on one page, or their texts over
    // the whole document joined by '/'.
    static bool isObservation(const textprint::PrintItem &i, int column)
    {
        return i.column == column && i.line < 40 && !i.text.startsWith(QLatin1String("ITEM "))
               && !i.text.startsWith(QLatin1String("xxx"));
    }
    std::vector<int> observationLines(int page, int column) const
    {
        std::vector<int> lines;
        for (const textprint::PrintItem &i : screen().printJob().items())
            if (i.page == page && isObservation(i, column))
                lines.push_back(i.line);
        return lines;
    }
    QString observationRows(int column) const
    {
        // Page numbers are ignored, so an observation that is printed on two pages shows up twice
        // in the result, and one that runs over a page break comes out as one sequence. The tests
        // compare it with rowsOf for the member's width.
        QStringList out;
        for (const textprint::PrintItem &i : screen().printJob().items())
            if (isObservation(i, column))
                out << i.text;
        return out.join(QLatin1Char('/'));
    }
};

// Both ends are included: range(17, 21) is five lines. When from is greater than to the result is
// empty.
std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

// Rows of `width` characters, trimmed, as the observation prints, joined by '/'.
QString rowsOf(const QString &text, int width)
{
    // The last row may be shorter: 200 characters at width 131 give rows of 131 and 69. An empty
    // text gives an empty string, which equals what observationRows returns when no observation
    // row was printed.
    QStringList rows;
    for (int i = 0; i < text.size(); i += width)
        rows << text.mid(i, width).trimmed();
    return rows.join(QLatin1Char('/'));
}

// The screen file without one column of Q_Relatorio.
QString withoutColumn(const QString &screenText, const QString &column)
{
    // Works on the plain text of the screen file: finds the column's index in the header line
    // below the section name, then cuts that cell from the header and from the data rows, so that
    // names and values stay aligned. When the column isn't in the header, index stays -1 and the
    // text comes back unchanged.
    QStringList lines = screenText.split(QLatin1Char('\n'));
    const int header = static_cast<int>(lines.indexOf(QStringLiteral("[Q_Relatorio]"))) + 1;
    QStringList names = lines[header].split(QLatin1Char('|'));
    int index = -1;
    // A header cell may carry more after a colon, so the name is compared on the part before it,
    // with blanks trimmed.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].trimmed().section(QLatin1Char(':'), 0, 0) == column)
            index = i;
    // Starts at the header itself, so the name goes together with its values. The loop runs on to
    // the end of the file, not to the end of the section.
    for (int l = header; l < lines.size() && index >= 0; ++l) {
        QStringList cells = lines[l].split(QLatin1Char('|'));
        // names keeps the header's original cell count even after the header line has been
        // rewritten in the first pass. Lines with another number of cells, such as section titles
        // or blank lines, are left as they are.
        if (cells.size() == names.size()) {
            cells.removeAt(index);
            lines[l] = cells.join(QLatin1Char('|'));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

TEST_F(MemberTest, EachMembersPagesMatchTheirTranscript)
{
    // Twenty items with a two-row observation give two pages for both the smallest and the largest
    // edible area. With 12 lines, 10 items and two rows fill each page; with 18 lines, 16 items go
    // on the first page and 4 on the second. One row more would push the 12-line guide to a third
    // page.
    const GuideScreen guide{.rows = 20, .firstObservation = observationText(QLatin1Char('A'), 150)};
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.name);
        printWith(m.procedure, guide);
        EXPECT_TRUE(matchesFixture(QString::fromUtf8(m.name) + QStringLiteral("_two_pages"), compactTranscript(pages())));
        EXPECT_EQ(pageCount(), 2);
        // Joining the entries into the failure message shows what was refused, not just that the
        // list was not empty.
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
        // The statements carrying program markers still stamp the lots.
        EXPECT_EQ(lot(9001), item::TipoDocumento(screen()) + QStringLiteral("|900"));
    }
}

// Eight observation rows (7W + 1 characters) leave R - 8 items on the first
// page, from line P, and fill its last eight lines, in both layouts.
TEST_F(MemberTest, EachLayoutsItemAreaHoldsItsRowsLessEightObservationRows)
{
    struct Case {
        Procedure procedure;
        int column, width;
        int edibleP, edibleR, inedibleP, inedibleR;
    };
    const Case cases[] = {
        {&ImprimeCertificadoSanitarioSadrevo, 12, 120, 18, 16, 18, 14},
        {&ImprimeGuiaTransitoPelmoraFenwarel, 8, 120, 17, 12, 17, 12},
        {&ImprimeGuiaTransitoPelmoraDrevik, 8, 120, 16, 18, 16, 18},
        {&ImprimeGuiaTransitoDunmoric, 1, 131, 17, 14, 17, 14},
        {&ImprimeCertificadoSanitarioWistaro, 8, 120, 20, 16, 24, 11},
        {&ImprimeCertificadoSanitarioPelmora, 8, 120, 16, 18, 19, 14},
        {&ImprimeCertificadoSanitarioPelmoraFenwarel, 8, 120, 17, 12, 17, 12},
        {&ImprimeCertificadoSanitarioPelmoraBrisolde, 8, 120, 20, 16, 20, 16},
        {&ImprimeCertificadoSanitarioPelmoraDrevik, 8, 120, 16, 18, 16, 18},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        for (const bool edible : {true, false}) {
            SCOPED_TRACE(testing::Message() << kMembers[i].name << (edible ? ", edible" : ", inedible"));
            const int P = edible ? c.edibleP : c.inedibleP, R = edible ? c.edibleR : c.inedibleR;
            // Seven full rows and one character more force an eighth row: 841 characters at width
            // 120, 918 at width 131. A count that rounded down would give seven rows and shift the
            // items below.
            const QString obs = observationText(QLatin1Char('O'), 7 * c.width + 1);
            // Thirty items are more than any of these areas can hold beside the observation, so
            // the first page is full and has no filler rows to blur the boundary.
            printWith(c.procedure, GuideScreen{.rows = 30, .order = edible ? kEdible : kInedible,
                                               .product = edible ? kEdibleProduct : kInedibleProduct,
                                               .firstObservation = obs});
            EXPECT_EQ(linesAt(1, c.column, QStringLiteral("ITEM ")), range(P, P + R - 9));
            EXPECT_EQ(observationLines(1, c.column), range(P + R - 8, P + R - 1));
            EXPECT_EQ(at(1, P + R - 1, c.column), obs.right(1));   // the 7W + 1st character alone
        }
    }
}

// Checks the statement text alone, without a screen or a print. The expected lists start from the
// statements built with no markers, and just the lines that can carry one are replaced; comparing
// whole lists then also proves that a marker changes no other line.
TEST(MemberStatements, CarryEachMembersProgramMarkersOnTheirLines)
{
    struct Case {
        const FullLayoutMember *member;
        const char *edibilityLine, *cursorLine, *updateLine;
    };
    // The three lines as they read without a marker. A case that uses one of these names says that
    // its member has no marker in that statement. Lines are compared exactly, so the blank at the
    // end of the first and the three blanks at the start of the last are part of the expectation.
    const char *const select = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ";
    const char *const cursor = "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA";
    const char *const update = "   UPDATE VEXOR_PCP.LOTE_ENTRADA";
    const Case cases[] = {
        {&kCertificadoSanitarioSadrevo, select, "FOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA", update},
        {&kGuiaTransitoPelmoraFenwarel, select, cursor, update},
        {&kGuiaTransitoPelmoraDrevik, "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
         "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA", "   UPDATE /*PRG# 8273*/ VEXOR_PCP.LOTE_ENTRADA"},
        {&kGuiaTransitoDunmoric, select, cursor, update},
        {&kCertificadoSanitarioWistaro, select, "FOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA", update},
        {&kCertificadoSanitarioPelmora, select, "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {&kCertificadoSanitarioPelmoraFenwarel, select, "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {&kCertificadoSanitarioPelmoraBrisolde, select, "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {&kCertificadoSanitarioPelmoraDrevik, select, "FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA",
         "   UPDATE /*PRG# 8274*/ VEXOR_PCP.LOTE_ENTRADA"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(kMembers[i].name);
        const Case &c = cases[i];
        // Pins this table to the order of kMembers, so that the label in the trace belongs to the
        // member under test. A mismatch stops the test instead of reporting errors under a wrong
        // name.
        ASSERT_EQ(c.member, kMembers[i].layout);
        QStringList edibility = item::ComestivelSQL();
        edibility[0] = QString::fromUtf8(c.edibilityLine);
        QStringList stamp = item::MarcaLotesSQL();
        // Indexes 1 and 15 are the cursor line and the update line of the stamping block. A line
        // inserted into or removed from that block moves them, and these two numbers must follow.
        stamp[1] = QString::fromUtf8(c.cursorLine);
        stamp[15] = QString::fromUtf8(c.updateLine);
        EXPECT_EQ(item::ComestivelSQL(c.member->markers), edibility);
        EXPECT_EQ(item::MarcaLotesSQL(c.member->markers), stamp);
    }
}

// Columns of one element on the pages of a three-page print: page 1 ends
// with the page-break copy, page 2 with the observation page-break copy,
// page 3 with the last-page copy.
using PerCopy = std::array<int, 3>;

TEST_F(MemberTest, FenwarelGuideVehicleAndYearFollowLayoutAndCopy)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int imprimeDados;
        PerCopy vehicle, year;
    };
    // The first two cases differ just in the print flag, which shows that the flag is what moves
    // the year on the last-page copy from column 150 to 148. In the inedible case the vehicle
    // moves instead: column 37 on the first and last copies, 34 on the middle one.
    const Case cases[] = {
        {"edible, flag 1", kEdible, kEdibleProduct, 1, {34, 34, 34}, {150, 150, 148}},
        {"edible, flag 0", kEdible, kEdibleProduct, 0, {34, 34, 34}, {150, 150, 150}},
        {"inedible, flag 1", kInedible, kInedibleProduct, 1, {37, 34, 37}, {150, 150, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 10 items and two observation rows, 12 items, then the observation.
        printWith(&ImprimeGuiaTransitoPelmoraFenwarel,
                  GuideScreen{.rows = 22, .order = c.order, .product = c.product,
                              .firstObservation = observationText(QLatin1Char('A'), 150), .imprimeDados = c.imprimeDados});
        // The three copies are told apart by page number, so the column tables make sense only
        // with exactly three pages; the assertion stops before wrong pages are compared.
        ASSERT_EQ(pageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            // The other candidate column is checked to be empty as well. Without that, a copy that
            // printed the vehicle at both 34 and 37 would pass.
            const int vehicle = c.vehicle[p - 1], other = vehicle == 34 ? 37 : 34;
            EXPECT_TRUE(at(p, 39, vehicle).startsWith(QLatin1String("ROD: VEICULO "))) << at(p, 39, vehicle).toStdString();
            EXPECT_EQ(at(p, 39, other), QStringLiteral("<none>"));
            const int year = c.year[p - 1];
            EXPECT_EQ(at(p, 47, year), QStringLiteral("2025"));
            EXPECT_EQ(at(p, 47, year == 150 ? 148 : 150), QStringLiteral("<none>"));
        }
    }
}

TEST_F(MemberTest, DrevikGuideLowersTheEdibleObservationBreakDateLine)
{
    struct Case {
        const char *name;
        qint64 order, product;
        PerCopy dateLine;
        int lastYearColumn;
    };
    // With an area of 18 lines, the 34 items split into 16 beside two observation rows and 18 on
    // the second page, which leaves the observation for the third. The single exception in the
    // date line is the edible second page, at 51 where the others have 50.
    const Case cases[] = {
        {"edible", kEdible, kEdibleProduct, {50, 51, 50}, 148},
        {"inedible", kInedible, kInedibleProduct, {50, 50, 50}, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeGuiaTransitoPelmoraDrevik,
                  GuideScreen{.rows = 34, .order = c.order, .product = c.product,
                              .firstObservation = observationText(QLatin1Char('A'), 150)});
        ASSERT_EQ(pageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            const int line = c.dateLine[p - 1], other = line == 50 ? 51 : 50;
            // The place name is compared without its surrounding blanks, so this checks where the
            // field starts and what it says, not how it is padded.
            EXPECT_EQ(at(p, line, 64).trimmed(), QStringLiteral("CAMPO GRANDE"));
            EXPECT_EQ(at(p, line, 101), QStringLiteral("06"));
            EXPECT_EQ(at(p, line, 115), QStringLiteral("Janeiro"));
            EXPECT_EQ(at(p, line, p == 3 ? c.lastYearColumn : 150), QStringLiteral("2025"));
            // On the line that should not carry the date, all five date columns are checked,
            // including both year columns, so a date printed on both lines or split between them
            // is caught.
            for (int column : {64, 101, 115, 148, 150})
                EXPECT_EQ(at(p, other, column), QStringLiteral("<none>")) << column;
        }
    }
}

TEST_F(MemberTest, BrisoldeConsigneeDestinationAndSealColumnsFollowCopyAndSource)
{
    struct Case {
        const char *name;
        qint64 order, product;
        QStringList typed;
        PerCopy consignee, destination, seal;
    };
    // Typing the texts changes positions too. On the third page the edible destination moves from
    // column 115 when read to 112 when typed, and the inedible consignee does the same. The seal
    // keeps its columns in both cases: 115 on the last edible page and on the first inedible one.
    const Case cases[] = {
        {"edible, read", kEdible, kEdibleProduct, {}, {112, 112, 112}, {112, 112, 115}, {112, 112, 115}},
        {"inedible, read", kInedible, kInedibleProduct, {}, {112, 112, 115}, {112, 112, 112}, {115, 112, 112}},
        {"edible, typed", kEdible, kEdibleProduct,
         {QStringLiteral("edit_consignatario = CONSIGNATARIO DIGITADO"), QStringLiteral("edit_destino = DESTINO DIGITADO")},
         {112, 112, 112}, {112, 112, 112}, {112, 112, 115}},
        {"inedible, typed", kInedible, kInedibleProduct,
         {QStringLiteral("edit_consignatario = CONSIGNATARIO DIGITADO"), QStringLiteral("edit_destino = DESTINO DIGITADO")},
         {112, 112, 112}, {112, 112, 112}, {115, 112, 112}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 14 items and two observation rows, 16 items, then the observation.
        printWith(&ImprimeCertificadoSanitarioPelmoraBrisolde,
                  GuideScreen{.rows = 30, .order = c.order, .product = c.product,
                              .firstObservation = observationText(QLatin1Char('A'), 150), .extraValues = c.typed});
        ASSERT_EQ(pageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            // Checks one field on the current page: the text must start with the prefix at the
            // expected column, and the other one of the pair 112 and 115 must be empty. The prefix
            // is enough because the rest of the text depends on the row that was read.
            const auto check = [&](int line, int column, const char *prefix) {
                EXPECT_TRUE(at(p, line, column).startsWith(QLatin1String(prefix))) << line << ": " << at(p, line, column).toStdString();
                EXPECT_EQ(at(p, line, column == 112 ? 115 : 112), QStringLiteral("<none>")) << line;
            };
            check(42, c.consignee[p - 1], c.typed.isEmpty() ? "CLIENTE 01" : "CONSIGNATARIO DIGITADO");
            check(46, c.destination[p - 1], c.typed.isEmpty() ? "DESTINO " : "DESTINO DIGITADO");
            check(48, c.seal[p - 1], "LACRE ");
        }
    }
}

TEST_F(MemberTest, BrisoldeCutsTheConsigneeMarksAMissingSealTimeAndPrintsTwoYearDigits)
{
    const QString fifty = QStringLiteral("CONSIGNATARIO COM UM NOME LONGO DEMAIS PARA O FORM");
    // The cut is tested with a name longer than the field, so its length is fixed here before use.
    // The first 36 characters end inside a word, at "LONGO DEMA", which shows that the cut goes by
    // characters and not by words.
    ASSERT_EQ(fifty.size(), 50);
    struct Case {
        const char *name;
        GuideScreen guide;
        int line, column;
        QString expected;
    };
    // Each case changes one thing against a two-row guide. The cut applies to a consignee read
    // from the data as well as to a typed one; two orders with a different previous consignee give
    // DIVERSOS instead of a name; an emptied seal time gives crosses, not a blank; and the
    // temperature sits two columns further left when inedible.
    const Case cases[] = {
        {"a read consignee of 50 characters", {.rows = 2, .consignee = fifty}, 42, 112, fifty.left(36)},
        {"a typed consignee of 50 characters", {.rows = 2, .extraValues = {QStringLiteral("edit_consignatario = ") + fifty}},
         42, 112, fifty.left(36)},
        {"DIVERSOS",
         {.rows = 2,
          .extraValues = {QStringLiteral("QuantidadePedidos = 2"), QStringLiteral("ConsignatarioAnterior = OUTRO"),
                          QStringLiteral("DestinoAnterior = OUTRO DESTINO")}},
         42, 112, QStringLiteral("DIVERSOS")},
        {"no seal time", {.rows = 2, .extraValues = {QStringLiteral("KalmetDateTimeEdit3 =")}}, 48, 49, QStringLiteral("XXXXXX")},
        {"a seal time", {.rows = 2}, 48, 49, QStringLiteral("18:30:00")},
        {"a date in 2024", {.rows = 2, .extraValues = {QStringLiteral("edit_data_emissao = 15/03/2024")}}, 53, 150,
         QStringLiteral("24")},
        {"temperature, edible", {.rows = 2, .extraValues = {QStringLiteral("edGrau1 = 5")}}, 38, 132, QStringLiteral("5 GRAUS")},
        {"temperature, inedible",
         {.rows = 2, .order = kInedible, .product = kInedibleProduct, .extraValues = {QStringLiteral("edGrau1 = 5")}}, 38,
         130, QStringLiteral("5 GRAUS")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioPelmoraBrisolde, c.guide);
        EXPECT_EQ(at(1, c.line, c.column), c.expected);
    }
}

TEST_F(MemberTest, SadrevoShiftsByFourAndNamesTheInedibleShipperByCompany)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int company;
        QStringList values;
        int line;          // F4
        QString shipper;
    };
    const QString typed = QStringLiteral("edit_embarcador = EMBARCADOR DIGITADO");
    // The inedible cases show which source wins: the shipper typed for a transfer split comes
    // before the fixed company name, and that name, for companies 2 and 6, comes before the
    // ordinary typed shipper, which company 1 still prints. The edible layout ignores the company:
    // it takes the typed shipper, or the row's own when nothing was typed.
    const Case cases[] = {
        {"inedible, company 2", kInedible, kInedibleProduct, 2, {typed}, 40, QStringLiteral("FRIGORIFICO ZANTREVOLA S/A")},
        {"inedible, company 6", kInedible, kInedibleProduct, 6, {typed}, 40, QStringLiteral("IND. COM. ALIM. QUERANTELA LTDA")},
        {"inedible, company 1", kInedible, kInedibleProduct, 1, {typed}, 40, QStringLiteral("EMBARCADOR DIGITADO")},
        {"inedible, company 2, transfer split", kInedible, kInedibleProduct, 2,
         {typed, QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtEmbarcador = EMBARCADOR DESDOBRADO")}, 40,
         QStringLiteral("EMBARCADOR DESDOBRADO")},
        {"edible, company 2", kEdible, kEdibleProduct, 2, {typed}, 41, QStringLiteral("EMBARCADOR DIGITADO")},
        {"edible, company 6, nothing typed", kEdible, kEdibleProduct, 6, {}, 41, QStringLiteral("EMBARCADOR 01")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioSadrevo,
                  GuideScreen{.rows = 1, .order = c.order, .product = c.product, .extraValues = c.values, .company = c.company});
        EXPECT_EQ(at(1, c.line, 110), c.shipper);
        EXPECT_EQ(at(1, 18, 12), QStringLiteral("ITEM 01"));   // 8 on the form plus 4
        EXPECT_EQ(at(1, 49, c.order == kEdible ? 146 : 154), QStringLiteral("2025"));
    }
}

TEST_F(MemberTest, SadrevoPrintsTodayUnlessTheFlagAndKeepsTheMemosLineBreak)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int imprimeDados;
        int day, month, year;
        QString dd, monthName, yyyy;
    };
    // An empty monthName means that just the presence of a month is checked, since the current
    // month's name is not spelled out here. With the flag at 0 both pages show today; with it at 1
    // they show the issue date, 06 Janeiro 2025.
    const Case cases[] = {
        {"edible, flag 0", kEdible, kEdibleProduct, 0, 96, 112, 146, today("DD"), QString(), today("YYYY")},
        {"inedible, flag 0", kInedible, kInedibleProduct, 0, 105, 119, 154, today("DD"), QString(), today("YYYY")},
        {"edible, flag 1", kEdible, kEdibleProduct, 1, 96, 112, 146, QStringLiteral("06"), QStringLiteral("Janeiro"),
         QStringLiteral("2025")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioSadrevo,
                  GuideScreen{.rows = 20, .order = c.order, .product = c.product, .imprimeDados = c.imprimeDados});
        ASSERT_EQ(pageCount(), 2);
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(at(p, 49, c.day), c.dd);
            EXPECT_EQ(at(p, 49, c.year), c.yyyy);
            EXPECT_NE(at(p, 49, c.month), QStringLiteral("<none>"));
            if (!c.monthName.isEmpty()) {
                EXPECT_EQ(at(p, 49, c.month), c.monthName);
            }
        }
    }

    // A memo ending in CR LF keeps it: 116 + 2 + 1 + 3 characters need two
    // rows where the trimmed memo would need one.
    const QString memo = observationText(QLatin1Char('M'), 116);
    // The doubled backslashes write the characters \r\n into the screen file, where they stand for
    // the line break; a real one here would split the file's line.
    printWith(&ImprimeCertificadoSanitarioSadrevo,
              GuideScreen{.rows = 1, .firstObservation = QStringLiteral("OBS"),
                          .extraValues = {QStringLiteral("Memo1 = \"%1\\r\\n\"").arg(memo)}});
    EXPECT_EQ(linesAt(1, 12, QStringLiteral("xxx")), range(19, 31));
    // The CR, the LF and the separator show as three blanks, so the first row is 116 + 3
    // characters plus the O, exactly 120; the rest of "OBS" starts the next row.
    EXPECT_EQ(at(1, 32, 12), memo + QStringLiteral("   O"));
    EXPECT_EQ(at(1, 33, 12), QStringLiteral("BS"));
}

TEST_F(MemberTest, DunmoricLaysOutItsOwnFormAsItsCasesSay)
{
    // Two lengths with a purpose: 200 characters make rows of 131 and 69, while 1048 is exactly 8
    // x 131 and must give eight rows, without an empty ninth.
    const QString obs200 = observationText(QLatin1Char('O'), 200);
    const QString obs1048 = observationText(QLatin1Char('O'), 1048);
    struct Case {
        const char *name;
        int rows;
        QString observation;
        int pages;
        std::vector<int> firstPageItems, firstPageFillers, firstPageObservation;
    };
    const Case cases[] = {
        {"5 items", 5, QString(), 1, range(17, 21), range(22, 30), {}},
        {"3 items, 200 characters", 3, obs200, 1, range(17, 19), range(20, 28), range(29, 30)},
        {"12 items, 200 characters", 12, obs200, 1, range(17, 28), {}, range(29, 30)},
        {"13 items, 200 characters", 13, obs200, 2, range(17, 28), {}, range(29, 30)},
        {"1048 characters", 10, obs1048, 2, range(17, 22), {}, range(23, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeGuiaTransitoDunmoric, GuideScreen{.rows = c.rows, .firstObservation = c.observation});
        ASSERT_EQ(pageCount(), c.pages);
        EXPECT_EQ(linesAt(1, 1, QStringLiteral("ITEM ")), c.firstPageItems);
        EXPECT_EQ(linesAt(1, 1, QStringLiteral("xxx")), c.firstPageFillers);
        EXPECT_EQ(observationLines(1, 1), c.firstPageObservation);
        const QString once = rowsOf(c.observation, 131);
        // On the two-page prints the observation is expected in full on both pages, so its rows
        // appear twice in the joined text.
        EXPECT_EQ(observationRows(1), c.pages == 2 ? once + QLatin1Char('/') + once : once);
        EXPECT_EQ(at(1, 49, 123), QStringLiteral("2025"));        // S + 130 on line 49 of a 48-line form
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    }
    // Five items: the footer carries their totals (weights 1001..1005).
    printWith(&ImprimeGuiaTransitoDunmoric, GuideScreen{.rows = 5});
    EXPECT_EQ(at(1, 33, 68), QStringLiteral("      5.015,000"));
    EXPECT_EQ(at(1, 33, 86), QStringLiteral("     15,00"));
    EXPECT_EQ(at(1, 22, 1), QString(131, QLatin1Char('x')));
    // Thirteen items: the page-break copy carries the first twelve, item 13
    // opens page 2 and the last copy carries it alone.
    printWith(&ImprimeGuiaTransitoDunmoric, GuideScreen{.rows = 13, .firstObservation = obs200});
    // The total covers the items of this page alone: the weights 1001 to 1012 add up to 12,078.
    // Page 2 then starts from zero and shows 1,013, the weight of item 13, not the running sum of
    // both pages.
    EXPECT_EQ(at(1, 33, 68), QStringLiteral("     12.078,000"));
    EXPECT_EQ(at(2, 17, 1), QStringLiteral("ITEM 13"));
    EXPECT_EQ(linesAt(2, 1, QStringLiteral("xxx")), range(18, 28));
    EXPECT_EQ(observationLines(2, 1), range(29, 30));
    EXPECT_EQ(at(2, 33, 68), QStringLiteral("      1.013,000"));
    const textprint::TRDprint &rd = *screen().RDprint1;
    EXPECT_EQ(rd.TamanhoQteLinhas, 48);
    EXPECT_EQ(rd.TamanhoQteColunas, 136);
    EXPECT_EQ(rd.TamanhoQteLPP, textprint::LinesPerInch::Oito);
    EXPECT_EQ(rd.FonteTamanhoPadrao, textprint::CharSize::S17cpp);
}

TEST_F(MemberTest, DunmoricPrintsTheSameGuideForEdibleAndInedibleProducts)
{
    // Thirteen items take two pages, so the comparison covers the page-break copy and the last
    // copy. The second guide is made as a copy of the first, which leaves order and product as the
    // sole differences.
    const GuideScreen edible{.rows = 13, .firstObservation = observationText(QLatin1Char('O'), 200)};
    GuideScreen inedible = edible;
    inedible.order = kInedible;
    inedible.product = kInedibleProduct;
    printWith(&ImprimeGuiaTransitoDunmoric, edible);
    // Kept before the second print, because pages() afterwards gives the pages of the new one.
    const QString first = compactTranscript(pages());
    printWith(&ImprimeGuiaTransitoDunmoric, inedible);
    EXPECT_EQ(compactTranscript(pages()), first);
}

// An empty first observation with a long last one, at Dunmoric's width:
// the print ends and shows every row of 131 characters once.
TEST_F(MemberTest, DunmoricEndsALongLastObservationPrintingEachRowOnce)
{
    // At 131 characters a row, 1100 characters make nine rows: eight full ones, 1048 characters,
    // and one of 52. The comparison below joins the rows of both pages, so a row lost or repeated
    // at the page break shows up.
    const QString last = observationText(QLatin1Char('L'), 1100);
    printWith(&ImprimeGuiaTransitoDunmoric, GuideScreen{.rows = 3, .lastObservation = last, .lastDiffers = true});
    EXPECT_EQ(observationRows(1), rowsOf(last, 131));
    EXPECT_EQ(pageCount(), 2);
    EXPECT_EQ(at(pageCount(), 49, 123), QStringLiteral("2025"));
}

TEST_F(MemberTest, WistaroAreasAndFooterLinesByLayout)
{
    struct Case {
        const char *name;
        qint64 order, product;
        int rows, obsLength, pages;
        std::vector<int> items, fillers, observation;
        int notesLine, sealTimeLine, temperatureLine, temperatureColumn, sealNumberLine, sealNumberColumn;
    };
    // The 130 characters make two rows at width 120. The inedible area has 11 lines, 24 to 34, so
    // nine items and the two rows fill it exactly and a tenth item needs a second page. The edible
    // area is longer, 20 to 35, and its footer lines and columns differ too.
    const Case cases[] = {
        {"edible, 5 items", kEdible, kEdibleProduct, 5, 0, 1, range(20, 24), range(25, 35), {}, 37, 44, 37, 122, 45, 106},
        {"inedible, 5 items", kInedible, kInedibleProduct, 5, 0, 1, range(24, 28), range(29, 34), {}, 36, 45, 39, 120, 47, 110},
        {"inedible, 9 items, 130 characters", kInedible, kInedibleProduct, 9, 130, 1, range(24, 32), {}, range(33, 34),
         36, 45, 39, 120, 47, 110},
        {"inedible, 10 items, 130 characters", kInedible, kInedibleProduct, 10, 130, 2, range(24, 32), {}, range(33, 34),
         36, 45, 39, 120, 47, 110},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioWistaro,
                  GuideScreen{.rows = c.rows, .order = c.order, .product = c.product,
                              .firstObservation = observationText(QLatin1Char('O'), c.obsLength),
                              .extraValues = {QStringLiteral("edGrau1 = 5")}});
        ASSERT_EQ(pageCount(), c.pages);
        EXPECT_EQ(linesAt(1, 8, QStringLiteral("ITEM ")), c.items);
        EXPECT_EQ(linesAt(1, 8, QStringLiteral("xxx")), c.fillers);
        EXPECT_EQ(observationLines(1, 8), c.observation);
        EXPECT_EQ(at(1, c.notesLine, 30), QStringLiteral("15231"));
        EXPECT_EQ(at(1, c.sealTimeLine, 49), QStringLiteral("18:30:00"));      // on the vehicle line
        EXPECT_TRUE(at(1, c.sealTimeLine, 36).startsWith(QLatin1String("ROD: VEICULO")));
        EXPECT_EQ(at(1, c.temperatureLine, c.temperatureColumn), QStringLiteral("5 GRAUS"));
        EXPECT_TRUE(at(1, c.sealNumberLine, c.sealNumberColumn).startsWith(QLatin1String("LACRE")));
        EXPECT_EQ(at(1, 53, c.order == kEdible ? 150 : 140), QStringLiteral("2025"));
        if (c.pages == 2) {
            // The item that did not fit must start at the top of the area on the second page, on
            // the same line as the first item of page 1.
            EXPECT_EQ(at(2, 24, 8), QStringLiteral("ITEM 10"));
        }
    }
    const textprint::TRDprint &rd = *screen().RDprint1;
    EXPECT_EQ(rd.TamanhoQteLinhas, 57);
    EXPECT_EQ(rd.TamanhoQteColunas, 155);
    EXPECT_EQ(rd.TamanhoQteLPP, textprint::LinesPerInch::Oito);
    EXPECT_EQ(rd.FonteTamanhoPadrao, textprint::CharSize::S20cpp);
}

TEST_F(MemberTest, WistaroSenderOriginDateAndMemoDepartures)
{
    // Edible, 17 items, flag 0: the page-break copy shows today, the last
    // copy the issue date.
    printWith(&ImprimeCertificadoSanitarioWistaro, GuideScreen{.rows = 17, .imprimeDados = 0});
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(at(1, 53, 101), today("DD"));
    EXPECT_EQ(at(1, 53, 150), today("YYYY"));
    EXPECT_EQ(at(2, 53, 101), QStringLiteral("06"));
    EXPECT_EQ(at(2, 53, 115), QStringLiteral("Janeiro"));
    EXPECT_EQ(at(2, 53, 150), QStringLiteral("2025"));

    struct Case {
        const char *name;
        QStringList values;
        int line, column;
        QString expected;
    };
    const Case cases[] = {
        {"sender, typed", {QStringLiteral("edit_remetente = REMETENTE DIGITADO")}, 40, 106,
         QStringLiteral("FRIGORIFICO WISTARO LTDA")},
        {"sender, transfer split",
         {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtRemetente = REMETENTE DESDOBRADO")}, 40, 106,
         QStringLiteral("REMETENTE DESDOBRADO")},
        {"origin, a SIF typed", {QStringLiteral("EdtSIF = 9999")}, 43, 49, QStringLiteral("SIF - 1234")},
        {"a memo ending in a line break", {QStringLiteral("Memo1 = \"MEMO\\r\\n\"")}, 35, 8, QStringLiteral("MEMO   OBS")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioWistaro,
                  GuideScreen{.rows = 1, .firstObservation = QStringLiteral("OBS"), .extraValues = c.values});
        EXPECT_EQ(at(1, c.line, c.column), c.expected);
    }
}

TEST_F(MemberTest, FenwarelCertificateVehicleFromItsOwnColumnAndCityByLayout)
{
    struct Case {
        const char *name;
        qint64 order, product;
        bool vehicle;
        QString expected;
        int cityColumn;
    };
    // A row without a vehicle still prints the "ROD: " prefix, with nothing after it, so the third
    // case expects the bare prefix and not an empty field. The city is the element that follows
    // the layout: column 64 when edible, 62 when inedible.
    const Case cases[] = {
        {"edible", kEdible, kEdibleProduct, true, QStringLiteral("ROD: VEICULO 01"), 64},
        {"inedible", kInedible, kInedibleProduct, true, QStringLiteral("ROD: VEICULO 01"), 62},
        {"no vehicle", kEdible, kEdibleProduct, false, QStringLiteral("ROD: "), 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(&ImprimeCertificadoSanitarioPelmoraFenwarel,
                  GuideScreen{.rows = 1, .order = c.order, .product = c.product, .vehicle = c.vehicle});
        EXPECT_EQ(at(1, 39, 34), c.expected);
        EXPECT_EQ(at(1, 47, c.cityColumn).trimmed(), QStringLiteral("CAMPO GRANDE"));
    }
}

// No date typed: the members that fall back to the first row's invoice date
// print it, and today's date when it is Null (never 30/12/1899).
TEST_F(MemberTest, AFallbackInvoiceDateThatIsNullIsToday)
{
    struct Case {
        const char *name;
        Procedure procedure;
        int line, column;
    };
    const Case cases[] = {
        {"sadrevo", &ImprimeCertificadoSanitarioSadrevo, 49, 146},
        {"dunmoric", &ImprimeGuiaTransitoDunmoric, 49, 123},
        {"wistaro", &ImprimeCertificadoSanitarioWistaro, 53, 150},
        {"certificado pelmora", &ImprimeCertificadoSanitarioPelmora, 50, 150},
    };
    // Setting the field to nothing removes the issue date the guide would otherwise have typed in,
    // whose year is 2025. The year alone then tells the sources apart: 2024 comes from the invoice
    // date of the first row.
    const QStringList noDate = {QStringLiteral("edit_data_emissao =")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printWith(c.procedure, GuideScreen{.rows = 2, .extraValues = noDate});
        EXPECT_EQ(at(1, c.line, c.column), QStringLiteral("2024"));
        // The same print with an empty invoice date, which stands for Null in the row; the year
        // must then be the current one.
        printWith(c.procedure, GuideScreen{.rows = 2, .extraValues = noDate, .invoiceDate = QString()});
        EXPECT_EQ(at(1, c.line, c.column), today("YYYY"));
    }
    // The other members do not read DATA_EMISSAO: without a date, today.
    printWith(&ImprimeCertificadoSanitarioPelmoraDrevik, GuideScreen{.rows = 2, .extraValues = noDate});
    EXPECT_EQ(at(1, 50, 150), today("YYYY"));
}

TEST_F(MemberTest, NoInvoicedProductsAbortsBeforeAnythingIsPrintedOrStamped)
{
    // Removes the invoiced products before the loop, so each member meets the same empty result
    // and must stop with the message and vexor::Abort.
    exec(QStringLiteral("DELETE FROM VEXOR_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 60001"));
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.name);
        // The dialogs are shared by all passes of the loop; without clearing them the count of one
        // message below would hold for the first member alone.
        dialogs->clear();
        makeScreen(GuideScreen{.rows = 2}.text());
        // Taken before the print so that the geometry can be compared after the procedure has been
        // left by an exception. The values 44, 160 and six lines per inch are those of a screen on
        // which no member has set its own.
        textprint::TRDprint &rd = *screen().RDprint1;
        EXPECT_THROW(print(m.procedure), vexor::Abort);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, QStringLiteral("Não há produtos para imprimir!"));
        EXPECT_TRUE(screen().printJob().items().empty());
        EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));
        // Only Dunmoric writes its geometry before the check.
        const bool dunmoric = m.procedure == &ImprimeGuiaTransitoDunmoric;
        EXPECT_EQ(rd.TamanhoQteLinhas, dunmoric ? 48 : 44);
        EXPECT_EQ(rd.TamanhoQteColunas, dunmoric ? 136 : 160);
        EXPECT_EQ(rd.TamanhoQteLPP, dunmoric ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis);
    }
}

TEST_F(MemberTest, AMissingColumnRaisesTheDatasetsErrorNamingIt)
{
    struct Case {
        const char *name;
        Procedure procedure;
        GuideScreen guide;
        const char *column;
        bool fails;
    };
    const QStringList noDate = {QStringLiteral("edit_data_emissao =")};
    // A column is missed just when it is read, and the cases that must not fail show where that
    // ends: a typed date makes DATA_EMISSAO unnecessary, Sadrevo needs CODIGO_EMPRESA for inedible
    // products alone, and the Drevik guide does not use PLACA_VEICULO.
    const Case cases[] = {
        {"fenwarel guide", &ImprimeGuiaTransitoPelmoraFenwarel, {.rows = 1}, "PLACA_VEICULO", true},
        {"wistaro", &ImprimeCertificadoSanitarioWistaro, {.rows = 1}, "PLACA_VEICULO", true},
        {"fenwarel certificate", &ImprimeCertificadoSanitarioPelmoraFenwarel, {.rows = 1}, "PLACA_VEICULO", true},
        {"drevik guide reads PLACAS", &ImprimeGuiaTransitoPelmoraDrevik, {.rows = 1}, "PLACA_VEICULO", false},
        {"sadrevo, no date", &ImprimeCertificadoSanitarioSadrevo, {.rows = 1, .extraValues = noDate}, "DATA_EMISSAO", true},
        {"dunmoric, no date", &ImprimeGuiaTransitoDunmoric, {.rows = 1, .extraValues = noDate}, "DATA_EMISSAO", true},
        {"wistaro, no date", &ImprimeCertificadoSanitarioWistaro, {.rows = 1, .extraValues = noDate}, "DATA_EMISSAO", true},
        {"pelmora, no date", &ImprimeCertificadoSanitarioPelmora, {.rows = 1, .extraValues = noDate}, "DATA_EMISSAO", true},
        {"pelmora, a date typed", &ImprimeCertificadoSanitarioPelmora, {.rows = 1}, "DATA_EMISSAO", false},
        {"sadrevo, inedible", &ImprimeCertificadoSanitarioSadrevo,
         {.rows = 1, .order = kInedible, .product = kInedibleProduct}, "CODIGO_EMPRESA", true},
        {"sadrevo, edible", &ImprimeCertificadoSanitarioSadrevo, {.rows = 1}, "CODIGO_EMPRESA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeScreen(withoutColumn(c.guide.text(), QLatin1String(c.column)));
        // Makes sure the column is really gone. If the removal had not worked, the cases that
        // expect no error would pass without testing anything.
        ASSERT_FALSE(screen().Q_Relatorio->FindField(QLatin1String(c.column)));
        if (!c.fails) {
            EXPECT_NO_THROW(print(c.procedure));
            continue;
        }
        const db::Error e = errorOf([&] { print(c.procedure); }, "printed");
        EXPECT_TRUE(e.message().contains(QLatin1String(c.column))) << e.what();
    }
}

// A lot that refuses its stamp on the second row: the first row's stamps
// and text stay for the host to roll back or keep.
TEST_F(MemberTest, AStampingErrorMidPrintKeepsWhatCameBefore)
{
    // RAISE(ABORT) undoes the one UPDATE that hit the trigger and leaves the earlier changes of
    // the transaction in place, which is why lots 9001 and 9002 can still show their stamps below.
    exec(QStringLiteral("CREATE TRIGGER VEXOR_PCP.LOTE_BLOQUEADO BEFORE UPDATE ON LOTE_ENTRADA "
                        "WHEN NEW.ID_LOTE_ENTRADA = 9003 BEGIN SELECT RAISE(ABORT, 'LOTE BLOQUEADO'); END"));
    makeScreen(QString(), {.orders = {7001}, .number = 55, .kind = 1});
    EXPECT_THROW(print(&ImprimeCertificadoSanitarioWistaro), db::Error);
    EXPECT_EQ(lot(9001), QStringLiteral("C|55"));
    EXPECT_EQ(lot(9002), QStringLiteral("C|55"));
    EXPECT_EQ(lot(9003), QStringLiteral("<null>|<null>"));
    // One item line, at 20, the first of the edible area: the text of the first row was printed,
    // while the second row failed on its stamp and left no text.
    EXPECT_EQ(linesAt(1, 8, QStringLiteral("CARNE BOVINA")), std::vector<int>{20});
}

} // namespace
} // namespace vexor::printingtest
