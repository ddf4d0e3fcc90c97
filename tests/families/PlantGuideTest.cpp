// The plant guides of Quendor, Quendor Para, Kestrana and Yarrowel on the
// second text printer: item and observation rows a page, footers from the
// row that opens the next page, each member's constants, the guide date and
// the memo set back on every path.
#include "PrintingTestSupport.h"

#include "frame/Rotinas.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "printing/families/U_Impressao_Guia_Transito_Kestrana.h"
#include "printing/families/U_Impressao_Guia_Transito_Quendor.h"
#include "printing/families/U_Impressao_Guia_Transito_Quendor_Para.h"
#include "printing/families/U_Impressao_Guia_Transito_Yarrowel.h"

#include <gtest/gtest.h>

namespace vexor::printingtest {

namespace {

using Procedure = void (*)(printing::TF_CertificadoInspecao *&);

// Rows i = 1..n: "ITEM i", PESO 100 * i, QUANTIDADE and NUMERO_VOLUMES i,
// footer values naming the row ("DESTINO i", "NOTA i", ...).
struct PlantScreen {
    // Row i counts i units and weighs 100 * i, so n rows total n(n+1)/2 units and a hundred times
    // that in weight: the default three rows give 6 and 600.
    int rows = 3;
    // May hold several lines split by a newline. When empty, text() leaves out the whole [Memo1]
    // section instead of writing an empty one.
    QString memo = {};
    QString observation = {};            // OBSERVACAO_CERTIFICADO of every row
    // A null string leaves the DATA_EMISSAO cell empty, which is how the date test gets a row
    // without an issue date.
    QString invoiceDate = QStringLiteral("20/12/2024");
    // Goes into CODIGO_EMPRESA of every row. The date test changes it to steer the billing lookup:
    // 1 finds a date, 4 finds Null and 99 makes the statement fail.
    int company = 1;
    QString seal = QStringLiteral("LACRE");
    QStringList values = {};             // more [screen] lines
    bool withNotas = true;               // false: no NOTAS column (the first footer fails)

    // Builds the screen file from the top down: the [screen] values, the optional memo, the
    // company, then the report rows. Tests change a field and call this again; nothing is kept
    // between calls.
    QString text() const
    {
        QString t = QStringLiteral("[screen]\nedSerie = 7\nedGrau1 = 0\nedGrau2 = GRAUS\nedVias = 3\n"
                                   "KalmetDateTimeEdit3 = 18:30\nMemo1.WrapWidth = 0\nQuantidadePedidos = 1\n");
        // The extra lines must be added here, while the text is still in the [screen] section and
        // before the next header. A test may repeat a key that has a default above, as the
        // Yarrowel seal case does with KalmetDateTimeEdit3, and then counts on the later line
        // taking effect.
        for (const QString &v : values)
            t += v + QLatin1Char('\n');
        if (!memo.isEmpty())
            t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
        // The column names here and the cells written in the loop below must agree in order and
        // number. NOTAS stands last so that it can be dropped without moving any other column.
        t += QStringLiteral("[Q_Empresa]\nCIDADE | NOME_EMPRESA\nCIDADE EMPRESA | EMPRESA\n[Q_Relatorio]\n"
                            "SEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME | NUMERO_VOLUMES:N"
                            " | EMBALAGEM | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | PONTO_EMBARQUE"
                            " | ESTABELECIMENTO_ORIGEM | SIF:N | SIF_EMPRESA:N | NOME_FANTASIA | PLACA_VEICULO"
                            " | MEIO_TRANSPORTE | NUMERO_LACRE | OBSERVACAO_CERTIFICADO | DATA_EMISSAO:D"
                            " | CODIGO_EMPRESA:N | CIDADE");
        t += withNotas ? QStringLiteral(" | NOTAS\n") : QStringLiteral("\n");
        for (int i = 1; i <= rows; ++i) {
            // Each arg() call fills the lowest marker still open, at every place it occurs, so the
            // order of the calls matters: %1 is the row, %2 the weight, %3 to %5 the three strings
            // in one pass and %6 the company. Row 2 starts "7001 | ITEM 2 | 200 | 2 | CAIXA | 2 |
            // FARDO | CLIENTE 2".
            t += QStringLiteral("7001 | ITEM %1 | %2 | %1 | CAIXA | %1 | FARDO | CLIENTE %1 | DESTINO %1 | REMETENTE %1"
                                " | EMBARCADOR %1 | PORTO DE EMBARQUE NUMERO %1 | ORIGEM %1 | 3852 | 1234 | FANTASIA"
                                " | PLACA %1 | CAMINHAO %1 | %3 | %4 | %5 | %6 | CIDADE DA PLANTA NUMERO %1")
                     .arg(i)
                     .arg(100 * i)
                     .arg(seal, observation, invoiceDate)
                     .arg(company);
            // Must follow the same flag as the header line, or the row would have one cell more or
            // less than the columns.
            t += withNotas ? QStringLiteral(" | NOTA %1\n").arg(i) : QStringLiteral("\n");
        }
        return t;
    }
};

// Each test describes a PlantScreen, prints it through printed() and reads the result by the line
// and column numbers of the paper, using at() and written().
class PlantGuide : public PrintingTest {
protected:
    // Prints and returns the pages, each a list of at least 70 lines.
    std::vector<QStringList> printed(Procedure procedure, const PlantScreen &setup)
    {
        // The screen is made anew on every call, so a test can print several setups in turn. What
        // the print left on the screen stays readable through screen() until the next call.
        makeScreen(setup.text());
        print(procedure);
        std::vector<QStringList> out;
        for (const textprint::Page &page : pages().pages) {
            QStringList lines = textprint::PageGrid(page).lines();
            // The helpers index lines directly, and QStringList::at() needs a valid index. Without
            // the padding, reading a line below the last printed one would stop the test instead
            // of giving empty text.
            while (lines.size() < 70)
                lines << QString();
            out.push_back(lines);
        }
        return out;
    }
    // Line and column count from 1, as the print positions do: at(page, 15, 6, 6) reads index 14,
    // characters 5 to 10. A length of -1 reads to the end of the line, so such a comparison also
    // fails when something unexpected follows the text.
    static QString at(const QStringList &page, int line, int column, int length = -1)
    {
        return page.at(line - 1).mid(column - 1, length);
    }
    // Gives the numbers of the lines in first..last, both included, that hold more than blanks.
    // Compared with range(), it shows gaps in a band as well as missing rows.
    static QList<int> written(const QStringList &page, int first, int last)
    {
        QList<int> lines;
        for (int l = first; l <= last; ++l)
            if (!page.at(l - 1).trimmed().isEmpty())
                lines << l;
        return lines;
    }
    // Both ends are included: range(15, 24) gives ten numbers, the size of the Quendor item band.
    static QList<int> range(int first, int last)
    {
        QList<int> r;
        for (int i = first; i <= last; ++i)
            r << i;
        return r;
    }
};

TEST_F(PlantGuide, QuendorItemAndObservationRowsAPage)
{
    {
        SCOPED_TRACE("10 rows, no memo: one page, no asterisks");
        // Ten rows fill the band exactly, and no empty second page may follow. The totals are 1 +
        // ... + 10 = 55 units and 5,500 in weight.
        const auto p = printed(printing::ImprimeGuiaTransitoQuendor, {.rows = 10});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(written(p[0], 15, 24), range(15, 24));
        EXPECT_EQ(at(p[0], 15, 6, 6), QStringLiteral("ITEM 1"));
        EXPECT_EQ(at(p[0], 15, 70, 15), QStringLiteral("        100,000"));
        EXPECT_EQ(at(p[0], 15, 90, 9), QStringLiteral("     1,00"));
        EXPECT_EQ(at(p[0], 15, 110), QStringLiteral("CAIXA"));
        EXPECT_EQ(at(p[0], 25, 70, 15), QStringLiteral("      5.500,000"));
        EXPECT_EQ(at(p[0], 25, 90, 9), QStringLiteral("    55,00"));
    }
    {
        SCOPED_TRACE("10 rows and two memo lines: the observation on page 2, totals 0");
        // The items leave no room for the asterisk line, so page 2 starts directly with the
        // observation. Page 1 has already printed its totals, and page 2 holds no item, hence the
        // zeros.
        const auto p = printed(printing::ImprimeGuiaTransitoQuendor, {.rows = 10, .memo = QStringLiteral("UM\nDOIS")});
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[0], 25, 70, 15), QStringLiteral("      5.500,000"));
        EXPECT_EQ(at(p[1], 15, 6, 4), QStringLiteral("OBS:"));
        EXPECT_EQ(at(p[1], 15, 12), QStringLiteral(" UM"));
        // Only the first observation line carries the label. The text of both lines starts at
        // column 13, so the second one is preceded by twelve blanks.
        EXPECT_EQ(at(p[1], 16, 1), QStringLiteral("            DOIS"));
        EXPECT_EQ(at(p[1], 25, 70, 15), QStringLiteral("          0,000"));
        EXPECT_EQ(at(p[1], 25, 90, 9), QStringLiteral("     0,00"));
    }
    {
        SCOPED_TRACE("9 rows and a memo: asterisks at 24, the observation opens page 2");
        const auto p = printed(printing::ImprimeGuiaTransitoQuendor, {.rows = 9, .memo = QStringLiteral("UM")});
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(at(p[0], 24, 6), QString(74, QLatin1Char('*')));
        EXPECT_EQ(written(p[0], 15, 24), range(15, 24));
        EXPECT_EQ(at(p[1], 15, 6), QStringLiteral("OBS:   UM"));
    }
}

TEST_F(PlantGuide, FootersShowTheirPageAndTheRowThatOpensTheNext)
{
    // With ten rows a page, 23 rows split into 10, 10 and 3. The row numbers inside the values
    // show which record a footer was reading when it printed.
    const auto p = printed(printing::ImprimeGuiaTransitoQuendor, {.rows = 23});
    ASSERT_EQ(p.size(), 3u);
    // Page totals: rows 1-10, 11-20, 21-23.
    EXPECT_EQ(at(p[0], 25, 70, 15), QStringLiteral("      5.500,000"));
    // Rows 11 to 20 add up to 155 and rows 21 to 23 to 66, so these totals show that the sums
    // start again on each page and do not run on.
    EXPECT_EQ(at(p[1], 25, 70, 15), QStringLiteral("     15.500,000"));
    EXPECT_EQ(at(p[2], 25, 70, 15), QStringLiteral("      6.600,000"));
    // Row values: rows 11 and 21 open pages 2 and 3; the last footer reads row 23.
    EXPECT_EQ(at(p[0], 25, 22, 7), QStringLiteral("NOTA 11"));
    EXPECT_EQ(at(p[0], 30, 90), QStringLiteral("DESTINO 11"));
    EXPECT_EQ(at(p[1], 30, 90), QStringLiteral("DESTINO 21"));
    EXPECT_EQ(at(p[2], 30, 90), QStringLiteral("DESTINO 23"));
    // The S.I.F number here comes from the SIF column, 3852, while the 1234 beside the sender, the
    // shipper and the trade name comes from SIF_EMPRESA. The two differ so that a mix-up shows.
    EXPECT_EQ(at(p[2], 31, 90), QStringLiteral("LACRE / S.I.F 3852"));
    // The consignee, sender and shipper of the first row on every page.
    EXPECT_EQ(at(p[2], 27, 90), QStringLiteral("1234 - REMETENTE 1"));
    EXPECT_EQ(at(p[2], 28, 90), QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(at(p[2], 28, 25, 23), QStringLiteral("FANTASIA - S.I.F.: 1234"));
    EXPECT_EQ(at(p[2], 29, 90), QStringLiteral("1234 - EMBARCADOR 1"));
    // The screen holds 18:30; the footer prints the seconds as well.
    EXPECT_EQ(at(p[2], 31, 35, 8), QStringLiteral("18:30:00"));
    EXPECT_EQ(at(p[2], 35, 54, 21), QStringLiteral("PORTO DE EMBARQUE NUM"));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlantGuide, EachMembersLayoutConstants)
{
    // 88 characters, with the only blank after the seventh. The expected text is cut at the width
    // in the middle of the long word, and the next memo line is expected directly below it.
    const QString longLine = QStringLiteral("PALAVRA ") + QString(80, QLatin1Char('L'));   // beyond 72 and 74
    const QString shortLine = QStringLiteral("CURTA LINHA");
    // All three members print this same setup, so the differences in the expected values come from
    // the members alone. Two rows give a total of 3 units and make row 2 the one the footers read.
    const PlantScreen setup{.rows = 2, .memo = longLine + QLatin1Char('\n') + shortLine};
    {
        SCOPED_TRACE("quendor para: 14 rows from 15, footer on 30 to 40");
        const auto p = printed(printing::ImprimeGuiaTransitoQuendorPara, setup);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(at(p[0], 15, 4, 6), QStringLiteral("ITEM 1"));
        EXPECT_EQ(at(p[0], 15, 66, 15), QStringLiteral("        100,000"));
        EXPECT_EQ(at(p[0], 15, 85, 9), QStringLiteral("     1,00"));
        EXPECT_EQ(at(p[0], 15, 108), QStringLiteral("CAIXA"));
        EXPECT_EQ(at(p[0], 17, 4), QString(74, QLatin1Char('*')));
        EXPECT_EQ(at(p[0], 18, 4, 4), QStringLiteral("OBS:"));
        EXPECT_EQ(at(p[0], 18, 10), QLatin1Char(' ') + longLine.left(72));
        // The expected text comes from the same Justifica, so this checks the width of 72 and that
        // the line is justified at all, not how the blanks are spread.
        EXPECT_EQ(at(p[0], 19, 10), QLatin1Char(' ') + frame::Justifica(shortLine, 72));
        EXPECT_EQ(at(p[0], 30, 23, 6), QStringLiteral("NOTA 2"));
        EXPECT_EQ(at(p[0], 30, 85, 10), QStringLiteral("      3,00"));
        EXPECT_EQ(at(p[0], 40, 125), QStringLiteral("2024"));   // the issue date
    }
    {
        SCOPED_TRACE("kestrana: 10 rows from 14, the first 72 characters unjustified");
        const auto p = printed(printing::ImprimeGuiaTransitoKestrana, setup);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(at(p[0], 14, 6, 6), QStringLiteral("ITEM 1"));
        EXPECT_EQ(at(p[0], 16, 6), QString(74, QLatin1Char('*')));
        EXPECT_EQ(at(p[0], 17, 12), QLatin1Char(' ') + longLine.left(72));
        // The short line comes out as typed. Quendor Para runs the same line through Justifica, so
        // the two expectations must not be made alike.
        EXPECT_EQ(at(p[0], 18, 12), QLatin1Char(' ') + shortLine);
        EXPECT_EQ(at(p[0], 24, 25, 6), QStringLiteral("NOTA 2"));
        EXPECT_EQ(at(p[0], 27, 31, 21), QStringLiteral("PORTO DE EMBARQUE NUM"));
        // Quendor keeps the sender and shipper of the first row; Kestrana reads them from the
        // record the footer stands on, here row 2.
        EXPECT_EQ(at(p[0], 27, 90), QStringLiteral("REMETENTE 2"));   // the footer's row
        // Neither this name nor this number is in the screen's rows, which hold FANTASIA, 1234 and
        // 3852: they belong to the member itself.
        EXPECT_EQ(at(p[0], 28, 25, 23), QStringLiteral("KESTRANA - S.I.F.: 6184"));
        EXPECT_EQ(at(p[0], 29, 90), QStringLiteral("EMBARCADOR 2"));
        EXPECT_EQ(at(p[0], 32, 80), QStringLiteral("3"));
        // Right-aligned in 30 columns: 16 blanks and the 14 letters of the company's city from
        // Q_Empresa. Yarrowel prints the CIDADE of the row instead.
        EXPECT_EQ(at(p[0], 35, 33, 30), QStringLiteral("                CIDADE EMPRESA"));
    }
    {
        SCOPED_TRACE("yarrowel: 8 lines an inch, 68 lines, 19 rows from 19, volumes and packing");
        const auto p = printed(printing::ImprimeGuiaTransitoYarrowel, setup);
        ASSERT_EQ(p.size(), 1u);
        // The page length and the line pitch are set on RDprint2 by the procedure and are still
        // there after the print, so they can be read from the screen.
        EXPECT_EQ(screen().RDprint2->TamanhoQteLinhas, 68);
        EXPECT_EQ(screen().RDprint2->TamanhoQteLPP, textprint::LinesPerInch::Oito);
        EXPECT_EQ(at(p[0], 19, 4, 6), QStringLiteral("ITEM 1"));
        EXPECT_EQ(at(p[0], 19, 95, 9), QStringLiteral("     1,00"));
        EXPECT_EQ(at(p[0], 19, 115), QStringLiteral("FARDO"));
        // Yarrowel's asterisk line is 78 wide from column 2, and its observation is cut at 74,
        // against 74 and 72 for the two members above.
        EXPECT_EQ(at(p[0], 21, 2), QString(78, QLatin1Char('*')));
        EXPECT_EQ(at(p[0], 22, 8), QLatin1Char(' ') + longLine.left(74));
        EXPECT_EQ(at(p[0], 44, 23, 8), QStringLiteral("YARROWEL"));
        EXPECT_EQ(at(p[0], 46, 33, 12), QStringLiteral("S.I.F.: 3852"));
        // The footer reads the last row here too, so the vehicle is that of row 2.
        EXPECT_EQ(at(p[0], 48, 26, 10), QStringLiteral("CAMINHAO 2"));
        EXPECT_EQ(at(p[0], 50, 84), QStringLiteral("LACRE / S.I.F 3852"));
        EXPECT_EQ(at(p[0], 51, 71, 2), QStringLiteral("03"));
        EXPECT_EQ(at(p[0], 54, 66, 20), QStringLiteral("CIDADE DA PLANTA NUM"));
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlantGuide, ParaMovesInvoicesAndSeriesInAFooterAmongObservationRows)
{
    // 13 rows and the asterisks fill page 1; its footer comes from the
    // observation loop, the last one after it.
    const auto p = printed(printing::ImprimeGuiaTransitoQuendorPara, {.rows = 13, .memo = QStringLiteral("UM")});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[0], 28, 4), QString(74, QLatin1Char('*')));
    // In this footer the invoices stand four columns further right (27 against 23) and the series
    // three further left (50 against 53) than in the last one. Both name row 13, because no
    // further item opens page 2.
    EXPECT_EQ(at(p[0], 30, 27, 7), QStringLiteral("NOTA 13"));
    EXPECT_EQ(at(p[0], 30, 50, 1), QStringLiteral("7"));
    EXPECT_EQ(at(p[1], 15, 4, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(at(p[1], 30, 23, 7), QStringLiteral("NOTA 13"));
    EXPECT_EQ(at(p[1], 30, 53, 1), QStringLiteral("7"));
}

TEST_F(PlantGuide, TheOrderObservationJoinsTheMemoForThePrintOnly)
{
    // The two blanks at the end of the memo matter: they tell a member that puts the memo back
    // exactly as typed from one that puts it back without its trailing blanks.
    const PlantScreen setup{.rows = 1, .memo = QStringLiteral("NOTA DO MEMO  "), .observation = QStringLiteral("DO PEDIDO")};
    struct Case {
        Procedure procedure;
        const char *name;
        const char *memoAfter;
    };
    // Quendor and Kestrana give back the memo with its blanks, Quendor Para and Yarrowel without
    // them. Nothing of the order's observation may remain in any of the four.
    const Case cases[] = {
        {printing::ImprimeGuiaTransitoQuendor, "quendor", "NOTA DO MEMO  "},
        {printing::ImprimeGuiaTransitoQuendorPara, "quendor para", "NOTA DO MEMO"},
        {printing::ImprimeGuiaTransitoKestrana, "kestrana", "NOTA DO MEMO  "},
        {printing::ImprimeGuiaTransitoYarrowel, "yarrowel", "NOTA DO MEMO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = printed(c.procedure, setup);
        // Justified to the observation width: compare words.
        EXPECT_TRUE(p[0].join(QLatin1Char(' ')).simplified().contains(QLatin1String("NOTA DO MEMO DO PEDIDO")));
        EXPECT_EQ(screen().Memo1->Text(), QLatin1String(c.memoAfter));

        // A footer that fails (no NOTAS column) sets the memo back as well.
        PlantScreen broken = setup;
        // The screen is made again below, so the failing print starts from the original memo and
        // not from what the first print left behind.
        broken.withNotas = false;
        makeScreen(broken.text());
        // The exception has to reach the caller. The check that follows then shows that the memo
        // was put back while it was on its way.
        EXPECT_ANY_THROW(print(c.procedure));
        EXPECT_EQ(screen().Memo1->Text(), QLatin1String(c.memoAfter));
    }
}

TEST_F(PlantGuide, GuideDateOfEachMember)
{
    // Every possible source has its own day: typed 15, issue date 20, billing date 06 and today
    // 03. The printed day alone therefore tells which source a member used.
    setToday(3, 3, 2025);
    struct Case {
        const char *what;
        Procedure procedure;
        PlantScreen setup;
        // Positions in the footer of the last page. They belong to the member, so cases for the
        // same procedure repeat them.
        int line, dayColumn, yearColumn;
        const char *day, *year;
    };
    const QString typed = QStringLiteral("edit_data_emissao = 15/05/2024");
    // Quendor takes the typed date, then the row's issue date, then today. Kestrana prints today
    // when the billing statement fails, even though the row still has its issue date of
    // 20/12/2024. Yarrowel takes the typed date, then the billing date from the database, then
    // today, and does not fall back on the row's issue date.
    const Case cases[] = {
        {"quendor typed", printing::ImprimeGuiaTransitoQuendor, {.values = {typed}}, 35, 91, 132, "15", "24"},
        {"quendor issue date", printing::ImprimeGuiaTransitoQuendor, {}, 35, 91, 132, "20", "24"},
        {"quendor Null issue date", printing::ImprimeGuiaTransitoQuendor, {.invoiceDate = QString()}, 35, 91, 132, "03", "25"},
        {"para Null issue date", printing::ImprimeGuiaTransitoQuendorPara, {.invoiceDate = QString()}, 40, 75, 125, "03", "2025"},
        // Kestrana: the typed date is never read; a company that is billing gives the issue date.
        {"kestrana billing", printing::ImprimeGuiaTransitoKestrana, {.values = {typed}}, 35, 88, 126, "20", "24"},
        {"kestrana Null issue date", printing::ImprimeGuiaTransitoKestrana, {.invoiceDate = QString()}, 35, 88, 126, "03", "25"},
        {"kestrana statement fails", printing::ImprimeGuiaTransitoKestrana, {.company = 99}, 35, 88, 126, "03", "25"},
        {"yarrowel typed", printing::ImprimeGuiaTransitoYarrowel, {.values = {typed}}, 54, 97, 127, "15", "2024"},
        {"yarrowel billing date", printing::ImprimeGuiaTransitoYarrowel, {}, 54, 97, 127, "06", "2025"},
        {"yarrowel Null billing date", printing::ImprimeGuiaTransitoYarrowel, {.company = 4}, 54, 97, 127, "03", "2025"},
        {"yarrowel statement fails", printing::ImprimeGuiaTransitoYarrowel, {.company = 99}, 54, 97, 127, "03", "2025"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = printed(c.procedure, c.setup);
        EXPECT_EQ(at(p.back(), c.line, c.dayColumn, 2), QLatin1String(c.day));
        // Read to the end of the line, not to a fixed length, so that a year of four digits cannot
        // pass where two are expected.
        EXPECT_EQ(at(p.back(), c.line, c.yearColumn).trimmed(), QLatin1String(c.year));
    }
}

TEST_F(PlantGuide, TransferTabAndSealRules)
{
    // The tab is ticked with two edits filled and edtMarca left empty. The empty one is what
    // separates the two rules below.
    const QStringList tab = {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtRemetente = REM ABA"),
                             QStringLiteral("edtMarca = "), QStringLiteral("edtEmbarcador = EMB ABA")};
    {
        SCOPED_TRACE("quendor: a ticked tab replaces even with an empty edit");
        const auto p = printed(printing::ImprimeGuiaTransitoQuendor, {.rows = 1, .values = tab});
        EXPECT_EQ(at(p[0], 27, 90), QStringLiteral("REM ABA"));
        // The place that otherwise shows the trade name and its S.I.F number is blank, because the
        // empty edit has replaced it.
        EXPECT_EQ(at(p[0], 28, 25, 20).trimmed(), QString());
        EXPECT_EQ(at(p[0], 29, 90), QStringLiteral("EMB ABA"));
    }
    {
        SCOPED_TRACE("kestrana: only an edit with text replaces");
        const auto p = printed(printing::ImprimeGuiaTransitoKestrana, {.rows = 1, .values = tab});
        EXPECT_EQ(at(p[0], 27, 90), QStringLiteral("REM ABA"));
        // The empty edtMarca is passed over and the member's own text stays, while the two filled
        // edits replace theirs.
        EXPECT_EQ(at(p[0], 28, 25, 23), QStringLiteral("KESTRANA - S.I.F.: 6184"));
        EXPECT_EQ(at(p[0], 29, 90), QStringLiteral("EMB ABA"));
    }
    {
        SCOPED_TRACE("yarrowel: no seal line without a seal number, no seal time at 0; the flags cleared");
        // The empty KalmetDateTimeEdit3 repeats the key set to 18:30 in the defaults, and the two
        // flags are on before the print starts.
        PlantScreen setup{.rows = 1, .seal = QString(), .values = {QStringLiteral("KalmetDateTimeEdit3 = "),
                                                                    QStringLiteral("Diversos = 1"),
                                                                    QStringLiteral("DiversosVerificado = 1")}};
        const auto p = printed(printing::ImprimeGuiaTransitoYarrowel, setup);
        // The whole line is blank. The row still has its SIF of 3852, but without a seal number
        // that is not printed either.
        EXPECT_EQ(at(p[0], 50, 1).trimmed(), QString());
        EXPECT_EQ(at(p[0], 44, 88), QStringLiteral("DIVERSOS"));
        // The flags are used up by the print: it shows DIVERSOS and leaves both off, so a second
        // print of this screen would not start with them set.
        EXPECT_FALSE(screen().Diversos);
        EXPECT_FALSE(screen().DiversosVerificado);
    }
}

} // namespace

} // namespace vexor::printingtest
