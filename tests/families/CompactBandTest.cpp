// The compact certificates and guides printed per load: page transcripts
// against fixtures/, and the rules the transcripts show less plainly.
// Screens come from screen files; orders 7001 (edible) and 7004 (inedible)
// give the load under key 0, so the edibility check and the stamps run on
// the demo host database.
#include "PrintingTestSupport.h"

#include "platform/db/Error.h"
#include "platform/textprint/PrintJob.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioMorvessa.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioPlovarAlimentos.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioRessaly.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioZelbrant.h"
#include "printing/families/U_ImpressaoGuiaTransitoPlovarAlimentos.h"
#include "printing/families/U_ImpressaoGuiaTransitoZelbrant.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Caledrin.h"

#include <map>

namespace vexor::printingtest {
namespace {

using namespace printing;
using Procedure = void (*)(TF_CertificadoInspecao *&);

// Row i: DESCRICAO "ITEM i", PESO 1000 + i, QUANTIDADE i, DESTINO "DESTINO i";
// the other columns are the load's.
struct LoadScreen {
    // The tests fill these fields with designated initialisers, which must follow the order of
    // declaration. Moving a field breaks their compilation.
    int rows = 3;
    qint64 order = 7001;
    QString memo = {};
    QString obsGeral = {};
    // Whole lines for the [screen] section. They come after the defaults, so a test that passes
    // edVias = 0 depends on the later line winning over edVias = 2.
    QStringList values = {};
    QString dbMemo = {};               // OBSERVACAO_CERTIFICADO of Q_Pedidos (DBMemo1)
    QList<int> validityRows = {};     // rows with a validity text
    // An empty string leaves the DATA_EMISSAO column blank, which gives the null date used by
    // ANullInvoiceDatePrintsToday.
    QString dataEmissao = QStringLiteral("06/01/2025");

    // Builds the screen file section by section. The order matters: whatever belongs to [screen]
    // must be added before the next heading, and the item rows must come last, under the
    // [Q_Relatorio] column names.
    QString text() const
    {
        // The footer figures match the default three rows: 1 + 2 + 3 = 6 and 1001 + 1002 + 1003 =
        // 3006. They are fixed text and do not follow a different row count.
        QString t = QStringLiteral("[screen]\nedSerie = 1\nedGrau1 = 0\nedGrau2 = GRAUS\nedVias = 2\n"
                                   "KalmetDateTimeEdit3 = 18:30\nNumeroCertificado = 900\nQuantidadePedidos = 2\n"
                                   "QuantidadeRodape = 6\nPesoRodape = 3006\n");
        if (!obsGeral.isEmpty())
            t += QStringLiteral("edObsGeral = ") + obsGeral + QLatin1Char('\n');
        for (const QString &v : values)
            t += v + QLatin1Char('\n');
        // An empty memo leaves out the whole section, heading included.
        if (!memo.isEmpty())
            t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
        t += QStringLiteral("[Q_Empresa]\nCIDADE | NOME_EMPRESA\nCAMPO GRANDE | FRIGORIFICO S/A\n"
                            "[Q_Verifica_Imprime_Dados]\nIMPRIME_DADOS_CERTIFICADO:N | SOMA_FRETE_NOTA:N\n0 | 0\n"
                            "[Q_SIF]\nSIF\n1234\n"
                            "[Q_Pedidos]\nSEQUENCIAL_PEDIDO:N | OBSERVACAO_CERTIFICADO\n%1 | %2\n"
                            "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                            " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                            " | ESTABELECIMENTO_ORIGEM | SIF | NUMERO_LACRE | PLACA_VEICULO | MEIO_TRANSPORTE | CIDADE"
                            " | producao_validade_produto | DATA_EMISSAO:D | OBSERVACAO_CERTIFICADO\n");
        // Filled in before the rows are added, because the rows have markers of their own. The
        // markers are replaced in the whole text so far, so values, memo and obsGeral must not
        // contain a percent sign followed by a digit.
        t = t.arg(order).arg(dbMemo);
        for (int i = 1; i <= rows; ++i) {
            // Padded to two digits, so row 1 reads ITEM 01 and DESTINO 01, which are the texts the
            // tests look for.
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            // Row numbers start at 1. Row 22 in the list gives "FAB 02/01/2025 VAL 03/03/2025
            // (22)"; the other rows get an empty column.
            const QString validade =
                validityRows.contains(i) ? QStringLiteral("FAB 02/01/2025 VAL 03/03/2025 (%1)").arg(n) : QString();
            // Each single arg() fills the lowest marker left, and %2 appears twice, for item and
            // destination. The final call fills %5 and %6 together. Row 2 starts "7001 | ITEM 02 |
            // 1002 | 2".
            t += QStringLiteral("%1 | ITEM %2 | %3 | %4 | CAIXA | CLIENTE UM | DESTINO %2 | REMETENTE UM"
                                " | EMBARCADOR UM | 15231 | PORTO CG | PELMORA |  | 1234 | LACRE 9 | MSA1B23"
                                " | RODOVIARIO | CAMPO GRANDE | %5 | %6 | OBS DO PEDIDO\n")
                     .arg(order)
                     .arg(n)
                     .arg(1000 + i)
                     .arg(i)
                     .arg(validade, dataEmissao);
        }
        return t;
    }
};

// A test describes its load with LoadScreen, and printed() turns that into a screen and prints it.
// The result is then checked as a transcript of the whole page, as single cells, or through the
// host fields left on screen().
class CompactBandTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // Fixes today's date at 15 March 2026, so that output depending on the date stays the same
        // on any day the tests run.
        setToday(15, 3, 2026);
    }
    // Changes the setting in the demo database. Call it before printed(), so that the print finds
    // the new value.
    void metodoC() { exec(QStringLiteral("UPDATE VEXOR.CONFIG_VEXOR SET CALCULO_FATURAMENTO = 'METODO_C'")); }
    // Replaces the current screen, so afterwards screen() and cells() describe this print only.
    // Several tests ignore the transcript and call it for that effect.
    QString printed(Procedure p, const LoadScreen &s)
    {
        makeScreen(s.text());
        print(p);
        return compactTranscript(pages());
    }
    // (page, line, column) -> text.
    std::map<std::tuple<int, int, int>, QString> cells() const
    {
        // When two items share a position, the later one replaces the earlier in the map. Tests
        // use at(), which throws for a position with no item, to require a text, and count() to
        // require that nothing was printed there.
        std::map<std::tuple<int, int, int>, QString> out;
        for (const textprint::PrintItem &i : screen().printJob().items())
            out[{i.page, i.line, i.column}] = i.text;
        return out;
    }
};

TEST_F(CompactBandTest, TranscriptsOfTheCertificatesAndGuides)
{
    const QString obs133 = observationText(QLatin1Char('r'), 128);   // "OBS: " makes it 133
    const QString memo253 = observationText(QLatin1Char('c'), 253);
    struct Case {
        const char *fixture;
        Procedure procedure;
        LoadScreen screen;
    };
    // Several cases stand on either side of a page limit, such as 10 and 11 rows for ressaly, or 9
    // and 10 for the first zelbrant guide. The zelbrant certificate fills the memo, the general
    // note and the order's note at once, so its fixture shows all three together.
    const Case cases[] = {
        {"ressaly_10_itens", &ImprimeCertificadoSanitarioRessaly, {.rows = 10}},
        {"ressaly_11_itens", &ImprimeCertificadoSanitarioRessaly, {.rows = 11}},
        {"ressaly_obs_133", &ImprimeCertificadoSanitarioRessaly, {.rows = 9, .memo = obs133}},
        {"ressaly_nao_comestivel", &ImprimeCertificadoSanitarioRessaly, {.rows = 13, .order = 7004}},
        {"morvessa_validade_linha_22", &ImprimeCertificadoSanitarioMorvessa,
         {.rows = 23, .validityRows = {22}}},
        {"caledrin_10_itens", &ImprimeCertificadoSanitarioCaledrin, {.rows = 10}},
        {"caledrin_memo_253", &ImprimeCertificadoSanitarioCaledrin, {.rows = 4, .memo = memo253}},
        {"zelbrant_certificado", &ImprimeCertificadoSanitarioZelbrant,
         {.rows = 11, .memo = QStringLiteral("MEMO"), .obsGeral = QStringLiteral("GERAL"),
          .values = {QStringLiteral("edit_consignatario = \"   \"")}, .dbMemo = QStringLiteral("DO PEDIDO")}},
        {"plovar_certificado", &ImprimeCertificadoSanitarioPlovarAlimentos,
         {.rows = 12, .values = {QStringLiteral("edVias = 0"),
                                 QStringLiteral("edit_consignatario = CONSIGNATARIO DIGITADO COM MAIS DE 34 LETRAS")}}},
        {"zelbrant_guia_modelo1_9", &ImprimeGuiaTransitoZelbrant, {.rows = 9}},
        {"zelbrant_guia_modelo1_10", &ImprimeGuiaTransitoZelbrant, {.rows = 10}},
        {"zelbrant_guia_modelo2_12", &ImprimeGuiaTransitoZelbrant,
         {.rows = 12, .values = {QStringLiteral("ModeloGuia = 1")}}},
        {"plovar_guia", &ImprimeGuiaTransitoPlovarAlimentos,
         {.rows = 13, .memo = QStringLiteral("MEMO DA GUIA"),
          .values = {QStringLiteral("edit_consignatario = CONSIGNATARIO DIGITADO COM MAIS DE 34 LETRAS")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        // An EXPECT, so one differing fixture does not keep the others from being compared.
        EXPECT_TRUE(matchesFixture(QLatin1String(c.fixture), printed(c.procedure, c.screen)));
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CompactBandTest, PagesBreakBeforeAnItemNeverAfterTheLast)
{
    struct Case {
        Procedure procedure;
        int rows;
        QStringList values;
        int pages;
    };
    // Each pair is the last row count that fits and the first that does not: ressaly takes 10 rows
    // on one page and needs a second for row 11. A break made as soon as the page was full would
    // already give 2 at 10 rows. The zelbrant guide has two limits, 9 rows by default and 12 with
    // ModeloGuia = 1.
    const Case cases[] = {
        {&ImprimeCertificadoSanitarioRessaly, 10, {}, 1},    {&ImprimeCertificadoSanitarioRessaly, 11, {}, 2},
        {&ImprimeCertificadoSanitarioZelbrant, 10, {}, 1},   {&ImprimeCertificadoSanitarioZelbrant, 11, {}, 2},
        {&ImprimeCertificadoSanitarioPlovarAlimentos, 11, {}, 1},
        {&ImprimeCertificadoSanitarioPlovarAlimentos, 12, {}, 2},
        {&ImprimeCertificadoSanitarioMorvessa, 22, {}, 1},   {&ImprimeCertificadoSanitarioMorvessa, 23, {}, 2},
        {&ImprimeCertificadoSanitarioCaledrin, 10, {}, 1},   {&ImprimeCertificadoSanitarioCaledrin, 11, {}, 2},
        {&ImprimeGuiaTransitoZelbrant, 9, {}, 1},            {&ImprimeGuiaTransitoZelbrant, 10, {}, 2},
        {&ImprimeGuiaTransitoZelbrant, 12, {QStringLiteral("ModeloGuia = 1")}, 1},
        {&ImprimeGuiaTransitoZelbrant, 13, {QStringLiteral("ModeloGuia = 1")}, 2},
        {&ImprimeGuiaTransitoPlovarAlimentos, 12, {}, 1},    {&ImprimeGuiaTransitoPlovarAlimentos, 13, {}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        printed(c.procedure, {.rows = c.rows, .values = c.values});
        EXPECT_EQ(screen().printJob().pageCount(), c.pages);
        // The host fields keep the last row's values and the last page's totals.
        EXPECT_EQ(screen().UltimoDestino, QStringLiteral("DESTINO 01"));
        // The print leaves the report query at its end, so code that wants the rows afterwards has
        // to go back to the first one.
        EXPECT_TRUE(screen().Q_Relatorio->Eof());
    }
}

TEST_F(CompactBandTest, ThePlovarGuidePrintsTheSameForBothModelsAndMovesTheMarkWithTheSplit)
{
    const QString model0 = printed(&ImprimeGuiaTransitoPlovarAlimentos, {.rows = 5});
    const QString model1 = printed(&ImprimeGuiaTransitoPlovarAlimentos, {.rows = 5, .values = {QStringLiteral("ModeloGuia = 1")}});
    // The whole transcripts are compared, so a difference anywhere on the page would fail, not
    // only one in the heading.
    EXPECT_EQ(model0, model1);
    printed(&ImprimeGuiaTransitoPlovarAlimentos,
            {.rows = 5, .values = {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtMarca = MARCA TRANSFERIDA")}});
    const auto c = cells();
    EXPECT_EQ(c.at({1, 26, 30}), QStringLiteral("MARCA TRANSFERIDA"));
    // The typed mark is at column 30, and column 34 of the same line must be empty, so the mark is
    // not printed in both places.
    EXPECT_EQ(c.count({1, 26, 34}), 0u);
}

TEST_F(CompactBandTest, AnObservationOfExactlyOneChunkGetsNoAsterisks)
{
    // 123 characters and "OBS: ": one row of 128 on the zelbrant guide.
    const QString memo = observationText(QLatin1Char('z'), 123);
    printed(&ImprimeGuiaTransitoZelbrant, {.rows = 2, .memo = memo});
    const auto c = cells();
    // 5 + 123 = 128 characters fill the row exactly, so the text must match with no asterisk after
    // it.
    EXPECT_EQ(c.at({1, 17, 8}), QStringLiteral("OBS: ") + memo);
    // The filler starts on the next line, as a full row of 128 asterisks.
    EXPECT_EQ(c.at({1, 18, 8}), QString(128, QLatin1Char('*')));
    EXPECT_EQ(screen().printJob().pageCount(), 1);
}

TEST_F(CompactBandTest, TypedValuesDiversosAndCopies)
{
    // Blanks typed as the consignee: the host fields take the row's, the
    // footer prints the edit's blanks (nothing visible) rather than the row's.
    printed(&ImprimeCertificadoSanitarioZelbrant, {.rows = 2, .values = {QStringLiteral("edit_consignatario = \"   \"")}});
    EXPECT_EQ(screen().UltimoConsignatario, QStringLiteral("CLIENTE UM"));
    auto c = cells();
    EXPECT_EQ(c.at({1, 27, 94}), QStringLiteral("   "));

    // Diversos, both places, when nothing is typed.
    printed(&ImprimeCertificadoSanitarioRessaly,
            {.rows = 2, .values = {QStringLiteral("Diversos = 1"), QStringLiteral("DiversosVerificado = 1"),
                                   QStringLiteral("edVias = 0")}});
    // cells() returns a copy, so it has to be taken again after each print; the old map would
    // still describe the zelbrant certificate.
    c = cells();
    EXPECT_EQ(c.at({1, 28, 89}), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(c.at({1, 30, 89}), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(c.at({1, 33, 71}), QStringLiteral("00"));   // the edible ressaly prints copies at 0
    // The temperature always prints, "0 GRAUS" too.
    EXPECT_EQ(c.at({1, 25, 109}), QStringLiteral("0 GRAUS"));

    printed(&ImprimeCertificadoSanitarioPlovarAlimentos, {.rows = 2, .values = {QStringLiteral("edVias = 0")}});
    c = cells();
    // With zero copies this certificate prints nothing at the position, unlike the edible ressaly
    // above, which prints 00.
    EXPECT_EQ(c.count({1, 31, 64}), 0u);
    // Transport and plate come from two columns, MEIO_TRANSPORTE and PLACA_VEICULO, joined with a
    // dash. The next check does the same for MARCA and SIF.
    EXPECT_EQ(c.at({1, 29, 25}), QStringLiteral("RODOVIARIO - MSA1B23"));
    EXPECT_EQ(c.at({1, 28, 32}), QStringLiteral("PELMORA - S.I.F 1234"));
}

TEST_F(CompactBandTest, CaledrinUnderMetodoCMovesItsOwnColumnsAndShowsEachPagesTotals)
{
    // Must come before the print, which reads the calculation method from the database.
    metodoC();
    // Ten items fill page 1; the memo goes to page 2, which has no item rows.
    printed(&ImprimeCertificadoSanitarioCaledrin, {.rows = 10, .memo = QStringLiteral("MEMO DA CARGA")});
    EXPECT_TRUE(matchesFixture(QStringLiteral("caledrin_metodo_c_pagina_sem_itens"), compactTranscript(pages())));
    const auto c = cells();
    EXPECT_EQ(c.at({1, 12, 10}), QStringLiteral("ITEM 01"));            // 20 - 10
    EXPECT_EQ(c.at({1, 21, 130}), QStringLiteral("CONTINUA..."));     // over "FINALIZADO   "
    // Page 1's footer: its ten rows; page 2's: zero, not page 1's again.
    EXPECT_EQ(c.at({1, 22, 88}), QStringLiteral("     10.055,000"));
    // Weights 1001 to 1010 add up to 10055, shown as 10.055,000 with a point for thousands and a
    // comma for decimals. The total starts again for each page, and page 2 has no rows to add.
    // Both texts are padded to 15 characters.
    EXPECT_EQ(c.at({2, 22, 88}), QStringLiteral("          0,000"));
    EXPECT_EQ(screen().TotalPeso, 0);
    // The screen file sets this field to 3006, so zero shows that the print has overwritten it
    // with the last page's total.
    EXPECT_EQ(screen().PesoRodape, 0);
}

TEST_F(CompactBandTest, ANullInvoiceDatePrintsToday)
{
    printed(&ImprimeCertificadoSanitarioCaledrin, {.rows = 2, .dataEmissao = QString()});
    const auto c = cells();
    // The 15 and the 2026 come from the date fixed in SetUp, not from the rows, whose date column
    // is blank here.
    EXPECT_EQ(c.at({1, 34, 94}), QStringLiteral("15"));
    EXPECT_EQ(c.at({1, 34, 135}), QStringLiteral("2026"));
}

TEST_F(CompactBandTest, ALoadWithoutInvoicedProductsPrintsAndStampsNothing)
{
    for (Procedure p : {&ImprimeCertificadoSanitarioRessaly, &ImprimeCertificadoSanitarioZelbrant,
                        &ImprimeCertificadoSanitarioPlovarAlimentos}) {
        // Cleared for each procedure, so the count of one message below belongs to this print
        // alone.
        dialogs->clear();
        makeScreen(LoadScreen{.rows = 2, .order = 7003}.text());
        // The refusal reaches the caller as an Abort after a single dialog, and the print job must
        // still be empty by then.
        EXPECT_THROW(print(p), vexor::Abort);
        EXPECT_EQ(dialogs->messages().size(), 1u);
        EXPECT_TRUE(screen().printJob().items().empty());
    }
    // The others print an empty band.
    for (Procedure p : {&ImprimeCertificadoSanitarioMorvessa, &ImprimeCertificadoSanitarioCaledrin,
                        &ImprimeGuiaTransitoZelbrant, &ImprimeGuiaTransitoPlovarAlimentos}) {
        // Keeps only the column names: the first section() takes what follows the [Q_Relatorio]
        // heading, the second its first line. The query then has its columns but no rows, so
        // reading a column by name still works.
        makeScreen(QStringLiteral("[screen]\norders = 7003\n[Q_Relatorio]\n") +
                   LoadScreen{}.text().section(QStringLiteral("[Q_Relatorio]\n"), 1, 1).section(QLatin1Char('\n'), 0, 0) +
                   QLatin1Char('\n'));
        // Without this guard, a stray row would make the page checks below pass for the wrong
        // reason.
        ASSERT_TRUE(screen().Q_Relatorio->IsEmpty());
        print(p);
        EXPECT_EQ(screen().printJob().pageCount(), 1);
        // One page with items on it: the fixed parts of the form print even when there are no
        // products.
        EXPECT_FALSE(screen().printJob().items().empty());
    }
    // lot() gives kind and number joined by a bar, so this value means that neither column has
    // been written.
    EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));
}

TEST_F(CompactBandTest, AClosedReportQueryGoesToTheCaller)
{
    makeScreen(LoadScreen{}.text());
    // Closed after makeScreen() has filled it, so the print itself meets the closed query. The
    // error must come through and not turn into an empty document.
    screen().Q_Relatorio->Close();
    EXPECT_THROW(print(&ImprimeCertificadoSanitarioZelbrant), db::Error);
}

TEST_F(CompactBandTest, StampsTheLoadsLotsOnce)
{
    // The second argument gives the load's orders and the stamp. Kind 1 with number 4321 is
    // expected on the lots as C|4321.
    makeScreen(LoadScreen{.rows = 3}.text(), {.orders = {7001, 7002}, .number = 4321, .kind = 1});
    print(&ImprimeCertificadoSanitarioMorvessa);
    for (int id : {9001, 9002, 9003, 9004, 9005})
        EXPECT_EQ(lot(id), QStringLiteral("C|4321")) << id;
    // Lot 9006 is the next one after the five stamped lots and must stay as it was, which shows
    // that stamping stops at the load's own lots.
    EXPECT_EQ(lot(9006), QStringLiteral("<null>|<null>"));
}

} // namespace
} // namespace vexor::printingtest
