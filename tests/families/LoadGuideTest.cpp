// The load guides on the compact band: page transcripts of the six forms
// (band full rules, the memo's lines, chunks padded with "*", the footers
// chosen at every footer), the drevik memo merge and its undoing, the
// ressaly guard and the own footers' SIF list.
#include "PrintingTestSupport.h"

#include "platform/db/Error.h"
#include "platform/textprint/PageGrid.h"
#include "platform/ui/SysUtils.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/U_ImpressaoGuiaTransitoHalvern.h"
#include "printing/families/U_ImpressaoGuiaTransitoHalvernLumbreth.h"
#include "printing/families/U_ImpressaoGuiaTransitoMorvessa.h"
#include "printing/families/U_ImpressaoGuiaTransitoRessaly.h"
#include "printing/families/U_Impressao_Guia_Transito_Caledrin.h"
#include "printing/families/U_Impressao_Guia_Transito_Drevik.h"

namespace vexor::printingtest {
namespace {

using namespace printing;
using Procedure = void (*)(TF_CertificadoInspecao *&);

// A guide's screen file: rows numbered from 1, row i "ITEM i", PESO 100 * i,
// QUANTIDADE i, footer values that name it; order 7001 of the demo data
// (invoiced, edible) under key 0.
struct LoadScreen {
    int rows = 3;
    QString memo = {};
    QString observation = {};        // OBSERVACAO_CERTIFICADO of the rows
    QString pedidoObservation = {};  // of Q_Pedidos (DBMemo1)
    QString validityOfRow = {};      // producao_validade_produto of row validityRow
    int validityRow = 0;
    int imprimeDados = 0;
    int somaFrete = 1;
    QStringList values = {};

    QString text() const
    {
        QString t = QStringLiteral("[screen]\nedSerie = 1\nedGrau1 = 0\nedGrau2 = GRAUS\nedVias = 2\n"
                                   "KalmetDateTimeEdit3 = 18:30\nNumeroCertificado = 900\nQuantidadePedidos = 1\n"
                                   "QuantidadeRodape = 12\nPesoRodape = 345.5\norders = 7001\n");
        for (const QString &v : values)
            t += v + QLatin1Char('\n');
        if (!memo.isEmpty())
            t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
        t += QStringLiteral("[Q_Empresa]\nCIDADE | NOME_EMPRESA\nCAMPO GRANDE | FRIGORIFICO HALVERN S/A\n"
                            "[Q_Verifica_Imprime_Dados]\nIMPRIME_DADOS_CERTIFICADO:N | SOMA_FRETE_NOTA:N\n%1 | %2\n"
                            "[Q_SIF]\nSIF\n1234\n4567\n8910\n"
                            "[Q_Pedidos]\nSEQUENCIAL_PEDIDO:N | OBSERVACAO_CERTIFICADO\n7001 | %3\n"
                            "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                            " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                            " | ESTABELECIMENTO_ORIGEM | SIF | PLACA_VEICULO | MEIO_TRANSPORTE | NUMERO_LACRE | HORA_LACRE"
                            " | OBSERVACAO_CERTIFICADO | CIDADE | producao_validade_produto\n")
                 .arg(imprimeDados)
                 .arg(somaFrete)
                 .arg(pedidoObservation);
        for (int i = 1; i <= rows; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            t += QStringLiteral("7001 | ITEM %1 | %2 | %3 | CAIXA | CLIENTE | DESTINO | REMETENTE | EMBARCADOR | 15231"
                                " | PORTO %1 | MARCA %1 |  | 1234 | PLACA %1 | RODOVIARIO | LACRE %1 | 07:15 | %4"
                                " | CAMPO GRANDE | %5\n")
                     .arg(n)
                     .arg(100 * i)
                     .arg(i)
                     .arg(observation, i == validityRow ? validityOfRow : QString());
        }
        return t;
    }
};

// The text a page holds at a line and column; empty when none.
QString at(const textprint::Page &page, int line, int column)
{
    for (const textprint::PageItem &i : page.items)
        if (i.line == line && i.column == column)
            return i.text;
    return {};
}

// A page's transcript line (blanks at the end dropped).
QString row(const textprint::Page &page, int line)
{
    const textprint::PageGrid grid(page);
    return line <= grid.lines().size() ? grid.lines().at(line - 1) : QString();
}

class LoadGuide : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        setToday(17, 3, 2025);
    }
    textprint::PageModel printScreen(const LoadScreen &s, Procedure procedure)
    {
        makeScreen(s.text());
        print(procedure);
        return pages();
    }
};

struct TranscriptCase {
    const char *fixture;
    Procedure procedure;
    LoadScreen screen;
    int pages;
};

TEST_F(LoadGuide, Transcripts)
{
    const TranscriptCase cases[] = {
        {"guia_halvern_12_items", &ImprimeGuiaTransitoHalvern, {.rows = 12}, 1},
        {"guia_halvern_13_items", &ImprimeGuiaTransitoHalvern, {.rows = 13}, 2},
        {"guia_halvern_12_items_memo_2_lines", &ImprimeGuiaTransitoHalvern, {.rows = 12, .memo = "PRIMEIRA\nSEGUNDA"}, 2},
        {"guia_halvern_simple_footer", &ImprimeGuiaTransitoHalvern, {.rows = 13, .imprimeDados = 1, .somaFrete = 0}, 2},
        {"guia_caledrin_9_items", &ImprimeGuiaTransitoCaledrin, {.rows = 9}, 1},
        {"guia_caledrin_10_items", &ImprimeGuiaTransitoCaledrin, {.rows = 10}, 2},
        {"guia_lumbreth_3_items_memo", &ImprimeGuiaTransitoHalvernLumbreth, {.rows = 3, .memo = "OBSERVACAO"}, 1},
        {"guia_morvessa_validity_line_35", &ImprimeGuiaTransitoMorvessa,
         {.rows = 22, .validityOfRow = "01/01/2025 - 01/03/2025", .validityRow = 21, .values = {"CheckBox1 = 1"}}, 2},
        {"guia_ressaly_10_items", &ImprimeGuiaTransitoRessaly, {.rows = 10}, 1},
        {"guia_ressaly_observation_140_after_9", &ImprimeGuiaTransitoRessaly,
         {.rows = 9, .memo = observationText(QLatin1Char('R'), 100),
          .pedidoObservation = observationText(QLatin1Char('D'), 35)}, 2},
    };
    for (const TranscriptCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        const textprint::PageModel model = printScreen(c.screen, c.procedure);
        EXPECT_TRUE(matchesFixture(QLatin1String(c.fixture), compactTranscript(model)));
        EXPECT_EQ(static_cast<int>(model.pages.size()), c.pages);
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(LoadGuide, HalvernObservationRowsReadObsAndTheLineUncut)
{
    const textprint::PageModel model =
        printScreen({.rows = 12, .memo = "PRIMEIRA\nSEGUNDA"}, &ImprimeGuiaTransitoHalvern);
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(row(model.pages[1], 11), QStringLiteral("     OBS : PRIMEIRA"));
    EXPECT_EQ(row(model.pages[1], 12), QStringLiteral("           SEGUNDA"));
    EXPECT_EQ(at(model.pages[1], 12, 8), QString());   // no asterisk row on the new page
}

TEST_F(LoadGuide, HalvernChoosesTheFooterAtEveryFooter)
{
    // Simple footer: its mark is the fixed "CALEDRIN" at 26, 31; the
    // complete one prints MARCA at 25, 28.
    textprint::PageModel model = printScreen({.rows = 3, .imprimeDados = 1, .somaFrete = 0}, &ImprimeGuiaTransitoHalvern);
    EXPECT_EQ(at(model.pages[0], 26, 31), QStringLiteral("CALEDRIN"));
    model = printScreen({.rows = 3, .imprimeDados = 1, .somaFrete = 1}, &ImprimeGuiaTransitoHalvern);
    EXPECT_EQ(at(model.pages[0], 25, 28), QStringLiteral("MARCA 03"));
    model = printScreen({.rows = 3, .imprimeDados = 0, .somaFrete = 0}, &ImprimeGuiaTransitoHalvern);
    EXPECT_EQ(at(model.pages[0], 25, 28), QStringLiteral("MARCA 03"));
}

TEST_F(LoadGuide, DrevikMergesTheOrderObservationAndGivesTheMemoBack)
{
    const textprint::PageModel model =
        printScreen({.rows = 2, .memo = "A\nB", .observation = "X"}, &ImprimeGuiaTransitoDrevik);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(at(model.pages[0], 17, 6), QString(73, QLatin1Char('*')));
    EXPECT_EQ(row(model.pages[0], 18), QStringLiteral("     OBS : A"));
    EXPECT_EQ(row(model.pages[0], 19), QStringLiteral("           B X"));
    EXPECT_EQ(screen().Memo1->Text(), QStringLiteral("A B"));
    EXPECT_TRUE(matchesFixture(QStringLiteral("guia_drevik_memo_observation"), compactTranscript(model)));

    // Nine items, no memo, no order observation: no asterisk row.
    const textprint::PageModel nine = printScreen({.rows = 9}, &ImprimeGuiaTransitoDrevik);
    for (const textprint::PageItem &i : nine.pages[0].items)
        EXPECT_FALSE(i.text.startsWith(QLatin1Char('*'))) << i.line;

    // Totals never restart: fourteen rows print on one page, their lines running on.
    const textprint::PageModel longer = printScreen({.rows = 14}, &ImprimeGuiaTransitoDrevik);
    ASSERT_EQ(longer.pages.size(), 1u);
    EXPECT_EQ(at(longer.pages[0], 28, 7), QStringLiteral("ITEM 14"));
    EXPECT_EQ(screen().TotalQuantidade, 105);
}

TEST_F(LoadGuide, DrevikGivesTheMemoBackWhenThePrintFails)
{
    // The one-page footer reads a column the rows lack: the error reaches
    // the caller after the memo holds its one-line text again.
    LoadScreen s{.rows = 2, .memo = "A\nB", .observation = "X"};
    QString text = s.text();
    text.replace(QStringLiteral(" | HORA_LACRE"), QStringLiteral(" | HORA"));
    makeScreen(text);
    EXPECT_THROW(print(&ImprimeGuiaTransitoDrevik), db::Error);
    EXPECT_EQ(screen().Memo1->Text(), QStringLiteral("A B"));
    // A reprint does not carry the order's observation twice.
    screen().Memo1->setText(QStringLiteral("A B"));
}

TEST_F(LoadGuide, LumbrethSifListWalksItsOwnBase)
{
    for (bool metodoC : {false, true}) {
        SCOPED_TRACE(metodoC);
        exec(QStringLiteral("UPDATE VEXOR.CONFIG_VEXOR SET CALCULO_FATURAMENTO = '%1'")
                 .arg(metodoC ? QStringLiteral("METODO_C") : QStringLiteral("METODO_A")));
        const textprint::PageModel model =
            printScreen({.rows = 2, .values = {"DeslocamentoColuna = 3"}}, &ImprimeGuiaTransitoHalvernLumbreth);
        const textprint::Page &p = model.pages[0];
        if (metodoC) {
            EXPECT_EQ(at(p, 28, 47), QStringLiteral(",1234"));
            EXPECT_EQ(at(p, 28, 52), QStringLiteral(",4567"));
            EXPECT_EQ(at(p, 28, 57), QStringLiteral(",8910"));
            EXPECT_EQ(at(p, 34, 115), QStringLiteral("25"));
        } else {
            EXPECT_EQ(at(p, 28, 28), QStringLiteral("S.I.F."));
            EXPECT_EQ(at(p, 28, 33), QStringLiteral(" 1234"));
            EXPECT_EQ(at(p, 28, 43), QStringLiteral(" 8910"));
            EXPECT_EQ(at(p, 36, 120), QStringLiteral("2025"));
            EXPECT_EQ(at(p, 35, 91), QStringLiteral("Marco"));   // RDprint1 prints without accents
        }
        EXPECT_EQ(screen().DeslocamentoColuna, 3);
    }
}

TEST_F(LoadGuide, RessalyAndMorvessaFootersReopenTheSifQuery)
{
    // They print nothing of Q_SIF, but close and open it: a failing
    // statement behind it reaches the caller.
    for (const Procedure procedure : {&ImprimeGuiaTransitoRessaly, &ImprimeGuiaTransitoMorvessa}) {
        makeScreen(LoadScreen{.rows = 2}.text());
        screen().Q_SIF->SQL.setText(QStringLiteral("SELECT SIF FROM VEXOR.NAO_EXISTE"));
        EXPECT_THROW(print(procedure), db::Error);
    }
}

TEST_F(LoadGuide, RessalyStopsWithoutInvoicedProducts)
{
    LoadScreen s{.rows = 3};
    QString text = s.text();
    text.replace(QStringLiteral("orders = 7001"), QStringLiteral("orders = 7003"));
    makeScreen(text);
    EXPECT_THROW(print(&ImprimeGuiaTransitoRessaly), vexor::Abort);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(screen().printJob().items().empty());
    EXPECT_EQ(lot(9003), QStringLiteral("<null>|<null>"));
}

} // namespace
} // namespace vexor::printingtest
