// The classic certificates: page transcripts of the tarnwick family (host
// rows and the replaced report statement on the demo load 530) and of the
// quendor family (one engine, three member tables), the billing date, and
// the report statement itself on the demo data.
#include "PrintingTestSupport.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/PageGrid.h"
#include "platform/ui/SysUtils.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CertificadoClassico.h"
#include "printing/families/DataFaturamento.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Olvencia.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor_Para.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Tarnwick.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_TarnwickNorte.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Vintaro.h"

#include <QRegularExpression>

#include <map>

namespace vexor::printingtest {
namespace {

using namespace printing;
using Procedure = void (*)(TF_CertificadoInspecao *&);

// A screen file of a classic certificate: rows numbered from 1, row i with
// DESCRICAO "ITEM i", PESO 100 * i, QUANTIDADE i; the footer values name the
// row (DESTINO i, LACRE i, PLACA i).
struct ClassicScreen {
    // Zero is allowed: Q_Relatorio then has its column line and no rows.
    int rows = 3;
    QString remetente = QStringLiteral("FRIGORIFICO QUENDOR LTDA");
    // An empty memo leaves out the whole [Memo1] section.
    QString memo = {};
    QString pedidoObservacao = {};       // OBSERVACAO_CERTIFICADO of Q_Pedidos
    QString dataEmissao = QStringLiteral("06/01/2025");   // of the rows; empty: Null
    // Kept as text and not as a number, so that a test can also give a fraction, an empty cell or
    // something that is no number at all.
    QString codigoEmpresa = QStringLiteral("4");
    bool typedDate = true;               // edit_data_emissao = 20/02/2025
    // Whole "name = value" lines. They go into the [screen] section, so they can set edits and
    // check boxes but no query columns.
    QStringList extraValues = {};

    // The order of the parts matters: a heading ends the section before it, so all [screen]
    // values, typed date and extra lines included, must be written before [Memo1] and the queries.
    QString text() const
    {
        QString t = QStringLiteral("[screen]\n"
                                   "edSerie = 1\n"
                                   "edGrau1 = 2\n"
                                   "edGrau2 = GRAUS\n"
                                   "edVias = 2\n"
                                   "KalmetDateTimeEdit3 = 18:30\n"
                                   "NumeroCertificado = 900\n"
                                   "QuantidadePedidos = 1\n"
                                   "orders = 7043\n");
        if (typedDate)
            t += QStringLiteral("edit_data_emissao = 20/02/2025\n");
        for (const QString &v : extraValues)
            t += v + QLatin1Char('\n');
        if (!memo.isEmpty())
            t += QStringLiteral("[Memo1]\n") + memo + QLatin1Char('\n');
        // The arg call at the end belongs to this literal alone and runs before the text is
        // appended, so a percent sign in the memo or in the extra values is left as it is. An
        // empty observation gives an empty cell.
        t += QStringLiteral("[Q_Empresa]\n"
                            "CIDADE | NOME_EMPRESA\n"
                            "REDENCAO | SOLTAVERA ALIMENTOS\n"
                            "[Q_Verifica_Imprime_Dados]\n"
                            "IMPRIME_DADOS_CERTIFICADO:N | SOMA_FRETE_NOTA:N\n"
                            "0 | 0\n"
                            "[Q_Pedidos]\n"
                            "SEQUENCIAL_PEDIDO:N | OBSERVACAO_CERTIFICADO\n"
                            "7043 | %1\n"
                            "[Q_Relatorio]\n"
                            "SEQUENCIAL_PEDIDO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME | CONSIGNATARIO"
                            " | DESTINO | REMETENTE | EMBARCADOR | NOTAS | MEIO_TRANSPORTE | NUMERO_LACRE | SIF_EMPRESA"
                            " | NOME_FANTASIA | ESTABELECIMENTO_ORIGEM | PLACA_VEICULO | PONTO_EMBARQUE | DATA_EMISSAO:D"
                            " | CODIGO_EMPRESA | SIF:N\n")
                 .arg(pedidoObservacao);
        for (int i = 1; i <= rows; ++i) {
            // Two digits with a leading zero, so the first row reads ITEM 01 and EMBARCADOR 01;
            // the tests expect the texts in this form.
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            // Row 2 becomes ITEM 02 with weight 200 and quantity 2. The last arg call takes its
            // three texts at once, so a place marker inside one of them would not be replaced by
            // the next.
            t += QStringLiteral("7043 | ITEM %1 | %2 | %3 | CAIXA | CLIENTE NORTE | DESTINO %1 | %4 | EMBARCADOR %1"
                                " | 41001 | RODOVIARIO %1 | LACRE %1 | 7890 | QUENDOR | ORIGEM %1 | PLACA %1"
                                " | REDENCAO - PARA DO NORTE | %5 | %6 | 7890\n")
                     .arg(n)
                     .arg(100 * i)
                     .arg(i)
                     .arg(remetente, dataEmissao, codigoEmpresa);
        }
        return t;
    }
};

// The text a page holds at a line and column; empty when none.
QString at(const textprint::Page &page, int line, int column)
{
    // The first item at the place wins. A caller that expects an empty result cannot tell an item
    // with empty text from no item at all.
    for (const textprint::PageItem &i : page.items)
        if (i.line == line && i.column == column)
            return i.text;
    return {};
}

// Whether a page holds a text starting with prefix, anywhere.
int lineOf(const textprint::Page &page, const QString &prefix)
{
    // Gives the line of the first match in the order the page holds its items. The result 0 means
    // no such text, and the tests compare with 0 to show that a text is absent.
    for (const textprint::PageItem &i : page.items)
        if (i.text.startsWith(prefix))
            return i.line;
    return 0;
}

// The three date helpers build the expected footer texts from a date with the application's own
// formatting, for the tests whose date is not fixed.
QString day(ui::TDateTime d) { return ui::FormatDateTime(QStringLiteral("DD"), d); }
QString month(ui::TDateTime d) { return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(d).Mes)); }
QString yy(ui::TDateTime d) { return ui::FormatDateTime(QStringLiteral("YY"), d); }

class ClassicCertificate : public PrintingTest {
protected:
    // Builds a new screen from the text, runs the procedure on it and returns the pages. Tests
    // that look at printer settings or at the query afterwards do so through screen(), so they
    // must read them before the next print.
    textprint::PageModel printScreen(const QString &screenText, Procedure procedure, host::ScreenSetup setup = {})
    {
        makeScreen(screenText, setup);
        print(procedure);
        return pages();
    }
    // Adds order `order` of load 530 (company 3) invoiced as invoice `nota`
    // with `items` products from 150 on, each 10 boxes of 200 kg.
    void addOrder(int order, int nota, int items, const QString &observation)
    {
        // The order number serves as key and as NUMERO_PEDIDO, and the other keys are derived from
        // it: order 7050 gets invoice key 70500 and item keys from 705000 on. Items of
        // neighbouring orders stay apart as long as an order has at most 100 of them.
        exec(QStringLiteral("INSERT INTO VEXOR_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                            "SEQUENCIAL_ROMANEIO, SITUACAO, OBSERVACAO_CERTIFICADO) VALUES (:P, 3, :P, 35, 530, 'F', :O)"),
             {{QStringLiteral("P"), db::Variant(order)}, {QStringLiteral("O"), db::Variant(observation)}});
        // The invoice carries order and load, both of which tie it to the report. It must be
        // inserted before the items, which name it by its key.
        exec(QStringLiteral("INSERT INTO VEXOR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                            "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, MARCA) "
                            "VALUES (:S, 3, :N, '1', TO_DATE('10/02/2025', 'DD/MM/YYYY'), 35, :P, 530, 'I', 'TARNWICK')"),
             {{QStringLiteral("S"), db::Variant(order * 10)}, {QStringLiteral("N"), db::Variant(nota)},
              {QStringLiteral("P"), db::Variant(order)}});
        for (int i = 0; i < items; ++i)
            exec(QStringLiteral("INSERT INTO VEXOR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:I, :S, :PR, 10, 200)"),
                 {{QStringLiteral("I"), db::Variant(order * 100 + i)}, {QStringLiteral("S"), db::Variant(order * 10)},
                  {QStringLiteral("PR"), db::Variant(150 + i)}});
    }
};

// --- tarnwick ---------------------------------------------------------------------

TEST_F(ClassicCertificate, TarnwickFillsTwelveRowsAndPrintsTheMemoInRowsOf126)
{
    struct Case {
        const char *fixture;
        int rows;
        int memoLength;
    };
    // The memo lengths sit just past the row limits: 127 is one full row of 126 and one character,
    // 253 is two full rows and one character. The last case has one item more than the twelve of
    // the others.
    const Case cases[] = {
        {"tarnwick_12_rows_no_memo", 12, 0},
        {"tarnwick_12_rows_memo_1", 12, 1},
        {"tarnwick_12_rows_memo_127", 12, 127},
        {"tarnwick_12_rows_memo_253", 12, 253},
        {"tarnwick_12_rows_memo_254", 12, 254},
        {"tarnwick_13_rows", 13, 0},
    };
    setToday(17, 3, 2025);   // every footer prints the computer's date
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        ClassicScreen s;
        s.rows = c.rows;
        s.remetente = QStringLiteral("FRIGORIFICO TARN");
        s.memo = observationText(QLatin1Char('M'), c.memoLength);
        const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioTarnwick);
        EXPECT_TRUE(matchesFixture(QLatin1String(c.fixture), compactTranscript(model)));
        // The list must be empty: a text the printer turned down would be missing from the
        // transcript, and this shows the reason beside the difference.
        EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ClassicCertificate, TarnwickSoltaveraNamesCompanyThreeUnlessSplit)
{
    ClassicScreen s;
    s.remetente = QStringLiteral("SOLTAVERA");
    textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioTarnwick);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(at(model.pages[0], 26, 86), QStringLiteral("TARNWICK ALIMENTOS S/A"));
    EXPECT_EQ(at(model.pages[0], 28, 86), QStringLiteral("FRIGORIFICO TARN WICK LTDA"));

    // Exact comparison: a trailing blank is another sender.
    s.remetente = QStringLiteral("SOLTAVERA.");
    model = printScreen(s.text(), &ImprimeCertificadoSanitarioTarnwick);
    EXPECT_EQ(at(model.pages[0], 26, 86), QStringLiteral("SOLTAVERA."));
    EXPECT_EQ(at(model.pages[0], 28, 86), QStringLiteral("EMBARCADOR 01"));

    // Back to the special name, so that the split edits are shown to win over it. An edit left
    // empty still counts: the shipper prints as nothing and does not fall back to the row or to
    // the company.
    s.remetente = QStringLiteral("SOLTAVERA");
    s.extraValues = {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtRemetente = REMETENTE SPLIT"),
                     QStringLiteral("edtEmbarcador =")};
    model = printScreen(s.text(), &ImprimeCertificadoSanitarioTarnwick);
    EXPECT_EQ(at(model.pages[0], 26, 86), QStringLiteral("REMETENTE SPLIT"));
    EXPECT_EQ(at(model.pages[0], 28, 86), QString());

    // Without a company 3 the sender is empty.
    exec(QStringLiteral("DELETE FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"));
    s.extraValues = {};
    model = printScreen(s.text(), &ImprimeCertificadoSanitarioTarnwick);
    EXPECT_EQ(at(model.pages[0], 26, 86), QString());
    EXPECT_EQ(at(model.pages[0], 28, 86), QStringLiteral("FRIGORIFICO TARN WICK LTDA"));
}

// --- tarnwick north and olvencia: the replaced report statement ---------------------

QString northScreen(const QString &extra = {})
{
    // Has no [Q_Relatorio] section, because the procedure fills that query from the database for
    // the given orders. The extra text follows while [screen] is still open, so it may begin with
    // more values and then open sections of its own.
    return QStringLiteral("[screen]\n"
                          "edSerie = 1\n"
                          "edGrau1 = 0\n"
                          "edGrau2 = GRAUS\n"
                          "edVias = 1\n"
                          "KalmetDateTimeEdit3 = 19:45\n"
                          "NumeroCertificado = 901\n"
                          "orders = 7040, 7041, 7042\n")
           + extra;
}

TEST_F(ClassicCertificate, TarnwickNorthGivesEveryInvoiceItsPage)
{
    // The transcript is compared with a stored fixture, so the computer's date must be fixed
    // before the print.
    setToday(17, 3, 2025);
    const textprint::PageModel model = printScreen(northScreen(), &ImprimeCertificadoSanitarioTarnwickNorte);
    EXPECT_TRUE(matchesFixture(QStringLiteral("tarnwicknorte_three_invoices"), compactTranscript(model)));
    ASSERT_EQ(model.pages.size(), 3u);
    // The footer closing an invoice: its number, the next invoice's data.
    EXPECT_EQ(at(model.pages[0], 24, 22), QStringLiteral("31001"));
    EXPECT_EQ(at(model.pages[0], 29, 86), QStringLiteral("CASCAVEL - PR"));
    EXPECT_EQ(lineOf(model.pages[0], QStringLiteral("CONTINUA")), 0);
    EXPECT_EQ(at(model.pages[2], 18, 9), QString(73, QLatin1Char('*')));
    for (const textprint::Page &p : model.pages)
        EXPECT_EQ(at(p, 28, 30), QString());
    // Key 0 is rebuilt from the grid and left so, uncommitted.
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")),
              (QStringList{"7040", "7041", "7042"}));
    // The statement stays in Q_Relatorio, one clause item a line.
    EXPECT_EQ(screen().Q_Relatorio->SQL.Count(), static_cast<int>(kRelatorioNotas.size()));
}

TEST_F(ClassicCertificate, TarnwickNorthPrintsTheGridsOrdersAndTheCompanyOnTheLastBreak)
{
    // 7040 and 7042: 7 + 7 rows; a memo line on a full page breaks it after the last row.
    const textprint::PageModel model = printScreen(
        northScreen(QStringLiteral("DBGrid2 = 7040, 7042\n"
                                   "[Memo1]\nOBSERVACAO\n")),
        &ImprimeCertificadoSanitarioTarnwickNorte);
    // Order 7041 is missing although the screen's orders value lists it: when DBGrid2 is given,
    // the grid decides which orders go into the clause table and so onto paper.
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")),
              (QStringList{"7040", "7042"}));
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(at(model.pages[1], 24, 22), QStringLiteral("31003"));
    EXPECT_EQ(at(model.pages[1], 18, 9), QString(73, QLatin1Char('*')));
    EXPECT_EQ(at(model.pages[1], 19, 9), QStringLiteral("OBSERVACAO"));
    EXPECT_EQ(at(model.pages[1], 28, 30), QString());
}

TEST_F(ClassicCertificate, TarnwickNorthWritesTheCompanyOnlyInTheAfterLastRowBreak)
{
    addOrder(7050, 31050, 12, QString());
    const textprint::PageModel model = printScreen(
        QStringLiteral("[screen]\nNumeroCertificado = 902\norders = 7050\n[Memo1]\nOBSERVACAO\n"),
        &ImprimeCertificadoSanitarioTarnwickNorte);
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(at(model.pages[0], 28, 30), QStringLiteral("TARNWICK ALIMENTOS S/A"));
    EXPECT_EQ(at(model.pages[0], 22, 124), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(at(model.pages[1], 11, 9), QStringLiteral("OBSERVACAO"));
    EXPECT_EQ(at(model.pages[1], 28, 30), QString());
    // The weight total covers only the items of its own page, and this page holds nothing but the
    // memo.
    EXPECT_EQ(at(model.pages[1], 24, 76), QStringLiteral("          0,000"));
}

TEST_F(ClassicCertificate, OlvenciaWritesItsObservationBlockPerInvoice)
{
    // Two rows of observation: 126 "*", then "Obs:" and the text padded with "X".
    addOrder(7050, 31050, 3, QStringLiteral("MANTER REFRIGERADO"));
    addOrder(7051, 31051, 15, QStringLiteral("MANTER REFRIGERADO"));
    const QString screenText = QStringLiteral("[screen]\nNumeroCertificado = 903\nedit_data_emissao = 20/02/2025\n"
                                              "orders = %1\n");
    textprint::PageModel model = printScreen(screenText.arg(7050), &ImprimeCertificadoSanitarioOlvencia);
    EXPECT_TRUE(matchesFixture(QStringLiteral("olvencia_3_items_2_row_observation"), compactTranscript(model)));
    ASSERT_EQ(model.pages.size(), 1u);
    // The day of the typed date, 20/02/2025, and not that of the invoice, 10/02/2025.
    EXPECT_EQ(at(model.pages[0], 34, 76), QStringLiteral("20"));

    model = printScreen(screenText.arg(7051), &ImprimeCertificadoSanitarioOlvencia);
    EXPECT_TRUE(matchesFixture(QStringLiteral("olvencia_15_items_2_row_observation"), compactTranscript(model)));
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(at(model.pages[0], 23, 124), QStringLiteral("CONTINUA..."));
}

TEST_F(ClassicCertificate, OlvenciaWithoutObservationClosesWithAsterisks)
{
    // Order 7042 has no observation and the memo is empty: no block, and a
    // row of 126 "*" under its seven items on RDprint2.
    const textprint::PageModel model =
        printScreen(QStringLiteral("[screen]\nNumeroCertificado = 905\nedit_data_emissao = 20/02/2025\norders = 7042\n"),
                    &ImprimeCertificadoSanitarioOlvencia);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(at(model.pages[0], 18, 9), QString(126, QLatin1Char('*')));
    for (const textprint::PageItem &i : model.pages[0].items)
        EXPECT_EQ(i.printer, QStringLiteral("RDprint2")) << i.text.toStdString();
    EXPECT_EQ(at(model.pages[0], 24, 22), QStringLiteral("31003"));
}

TEST_F(ClassicCertificate, OlvenciaSoltaveraOverridesItsEditsAndDatesByTheServer)
{
    // Company 4 (SOLTAVERA) load 531: the sender is company 3's name
    // whatever the edits say; the date is the server's, read once.
    const textprint::PageModel model = printScreen(
        QStringLiteral("[screen]\nNumeroCertificado = 904\norders = 7043\nedit_remetente = DIGITADO\n"
                       "edit_consignatario = \"  CONSIGNATARIO DIGITADO\"\n"),
        &ImprimeCertificadoSanitarioOlvencia);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(at(model.pages[0], 26, 86), QStringLiteral("TARNWICK ALIMENTOS S/A"));
    EXPECT_EQ(at(model.pages[0], 28, 86), QStringLiteral("FRIGORIFICO TARN WICK LTDA"));
    // The quotes in the screen file keep the two leading blanks, and the print does not trim them.
    // Of the two edits only the sender's is overridden.
    EXPECT_EQ(at(model.pages[0], 27, 86), QStringLiteral("  CONSIGNATARIO DIGITADO"));
    // No edit_data_emissao is given and the day is not fixed here, so the expected texts are built
    // from the current date.
    const ui::TDateTime today = ui::Date();
    EXPECT_EQ(at(model.pages[0], 34, 76), day(today));
    EXPECT_EQ(at(model.pages[0], 34, 86), month(today));
    // The block after the three items starts with its row of asterisks.
    EXPECT_EQ(lineOf(model.pages[0], QString(126, QLatin1Char('*'))), 14);
}

// Runs the statements directly, without a screen or a print, so a difference here lies in the SQL
// or the demo data and not in the page layout.
TEST_F(ClassicCertificate, ReportStatementOnTheDemoLoad)
{
    // The statement takes its orders from the rows with key 0, which a print would write itself.
    // The deletion that follows removes other numbers under that key, so exactly these three
    // orders count.
    for (int o : {7040, 7041, 7042})
        exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(o));
    exec(QStringLiteral("DELETE FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO NOT IN (7040, 7041, 7042)"));
    // Joins the lines of a statement into one text, the way a query's line list is put together,
    // and gives each result row as one string with its cells parted by bars.
    const auto run = [this](std::span<const char *const> lines) {
        QStringList sql;
        for (const char *l : lines)
            sql << QString::fromUtf8(l);
        return rows(sql.join(QStringLiteral("\r\n")));
    };
    QStringList r = run(kRelatorioNotas);
    // Twenty is the sum of the rows of the three invoices, 7, 6 and 7. ASSERT is needed because
    // the checks below index into the list.
    ASSERT_EQ(r.size(), 20);
    // Columns: DESCRICAO 0, NOTAS 19, QUANTIDADE 20, PESO 21, QUANTIDADE_TOTAL 22, PESO_TOTAL 23.
    const auto cell = [](const QString &row, int i) { return row.split(QLatin1Char('|')).at(i); };
    EXPECT_EQ(cell(r[2], 0), QStringLiteral("CARNE BOVINA RESFRIADA - CORTES PARA CHURRASCO"));   // description only
    EXPECT_EQ(cell(r[2], 20), QStringLiteral("60"));
    EXPECT_EQ(cell(r[3], 0), QStringLiteral("CARNE SUINA RESFRIADA - PERNIL E LOMBO"));
    EXPECT_EQ(cell(r[3], 20), QStringLiteral("120"));   // 60 boxes times 2
    EXPECT_EQ(cell(r[3], 21), QStringLiteral("648"));   // 60 % of 1080 kg
    EXPECT_EQ(cell(r[0], 22), QStringLiteral("20"));
    EXPECT_EQ(cell(r[0], 11), QStringLiteral("CAMINHAO MERCEDES ACTROS 2651 BAU FRIGORIFICO PLACA: PRT3F45"));

    // A cancelled invoice of the load is left out.
    exec(QStringLiteral("INSERT INTO VEXOR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, DATA_EMISSAO, "
                        "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
                        "VALUES (60049, 3, 31009, TO_DATE('11/02/2025', 'DD/MM/YYYY'), 35, 7040, 530, 'C')"));
    // The cancelled invoice gets an item, since without one it would add no row in any case and
    // the unchanged count of 20 would prove nothing.
    exec(QStringLiteral("INSERT INTO VEXOR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (600491, 60049, 150, 5, 100)"));
    EXPECT_EQ(run(kRelatorioNotas).size(), 20);

    // QTDE_ITEM_NOTA: the rows of each invoice (7, 6 and 7).
    r = run(kRelatorioNotasOlvencia);
    // QTDE_ITEM_NOTA is the last column, and a row with n bars has its last cell at index n. Each
    // row of an invoice writes the same map entry, so the map ends with one count per invoice.
    std::map<QString, QString> perInvoice;
    for (const QString &row : r)
        perInvoice[cell(row, 19)] = cell(row, row.count(QLatin1Char('|')));
    EXPECT_EQ(perInvoice, (std::map<QString, QString>{{"31001", "7"}, {"31002", "6"}, {"31003", "7"}}));
}

// --- the quendor family --------------------------------------------------------------

TEST_F(ClassicCertificate, QuendorTenRowsWithAndWithoutOrderObservation)
{
    ClassicScreen s;
    s.rows = 10;
    textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    EXPECT_TRUE(matchesFixture(QStringLiteral("quendor_10_rows"), compactTranscript(model)));
    ASSERT_EQ(model.pages.size(), 1u);
    // Put together from the edits edGrau1 = 2 and edGrau2 = GRAUS.
    EXPECT_EQ(at(model.pages[0], 25, 6), QStringLiteral("Temp.: 2 GRAUS"));

    s.pedidoObservacao = QStringLiteral("CARGA COM OSSO");
    model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    EXPECT_TRUE(matchesFixture(QStringLiteral("quendor_10_rows_order_observation"), compactTranscript(model)));
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(at(model.pages[0], 24, 124), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(at(model.pages[1], 15, 6), QStringLiteral("CARGA COM OSSO"));
    EXPECT_EQ(at(model.pages[1], 25, 68), QStringLiteral("          0,000"));
}

TEST_F(ClassicCertificate, QuendorSplitValuesAndRowTexts)
{
    // First print: the typed sender and the Diversos boxes, with the numbers in front of the
    // names. Second print: CheckBox2 with the split edits, whose texts appear as typed, without a
    // number in front.
    ClassicScreen s;
    s.extraValues = {QStringLiteral("edit_remetente = REMETENTE DIGITADO"),
                     QStringLiteral("edit_consignatario = \"  CONSIGNATARIO  \""), QStringLiteral("Diversos = 1"),
                     QStringLiteral("DiversosVerificado = 1")};
    textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    const textprint::Page &p = model.pages[0];
    EXPECT_EQ(at(p, 27, 90), QStringLiteral("7890 - REMETENTE DIGITADO"));
    EXPECT_EQ(at(p, 29, 90), QStringLiteral("7890 - FRIGORIFICO QUENDOR LTDA"));   // the sender column
    EXPECT_EQ(at(p, 28, 90), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(at(p, 30, 90), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(at(p, 28, 28), QStringLiteral("QUENDOR - S.I.F.: 7890"));
    // The place of loading is cut to 21 characters: REDENCAO - PARA DO NORTE loses its last three.
    EXPECT_EQ(at(p, 35, 54), QStringLiteral("REDENCAO - PARA DO NO"));
    EXPECT_EQ(at(p, 33, 71), QStringLiteral("02"));

    // The typed shipper goes through RDprint2, every other text through RDprint1.
    s.extraValues = {QStringLiteral("CheckBox2 = 1"), QStringLiteral("edtEmbarcador = EMBARCADOR SPLIT"),
                     QStringLiteral("edtMarca = MARCA SPLIT"), QStringLiteral("edtPontoEmbarque = PORTO SPLIT")};
    model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    const textprint::Page &q = model.pages[0];
    EXPECT_EQ(at(q, 29, 90), QStringLiteral("EMBARCADOR SPLIT"));
    EXPECT_EQ(at(q, 28, 28), QStringLiteral("MARCA SPLIT"));
    EXPECT_EQ(at(q, 35, 54), QStringLiteral("PORTO SPLIT"));
    for (const textprint::PageItem &i : q.items)
        EXPECT_EQ(i.printer == QLatin1String("RDprint2"), i.line == 29 && i.column == 90) << i.text.toStdString();
    EXPECT_EQ(screen().RDprint2->FonteTamanhoPadrao, textprint::CharSize::S17cpp);
}

TEST_F(ClassicCertificate, QuendorParaWritesAtMostThreeObservationRows)
{
    // 253 characters are two full rows of 126 and one more, so both lengths reach into the third
    // row, the last one this certificate writes, and stay on one page.
    for (int length : {253, 254}) {
        SCOPED_TRACE(length);
        ClassicScreen s;
        s.memo = observationText(QLatin1Char('P'), length);
        const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendorPara);
        EXPECT_TRUE(matchesFixture(QStringLiteral("quendor_para_observation_%1").arg(length), compactTranscript(model)));
        ASSERT_EQ(model.pages.size(), 1u);
        for (const textprint::PageItem &i : model.pages[0].items)
            EXPECT_EQ(i.printer == QLatin1String("RDprint1"), i.line == 32 && i.column == 88) << i.text.toStdString();
    }
}

TEST_F(ClassicCertificate, VintaroWritesRowsOf86AndItsOwnGeometry)
{
    // With rows of 86 characters, 173 is two full rows and one character more, so the third row is
    // begun by both lengths.
    for (int length : {173, 174}) {
        SCOPED_TRACE(length);
        ClassicScreen s;
        s.memo = observationText(QLatin1Char('V'), length);
        const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioVintaro);
        EXPECT_TRUE(matchesFixture(QStringLiteral("vintaro_observation_%1").arg(length), compactTranscript(model)));
    }
    // The print itself sets the page size and the font on the printer, so these are read after the
    // loop, from the screen of the last print.
    EXPECT_EQ(screen().RDprint1->TamanhoQteLinhas, 44);
    EXPECT_EQ(screen().RDprint1->TamanhoQteColunas, 94);
    EXPECT_EQ(screen().RDprint1->FonteTamanhoPadrao, textprint::CharSize::S10cpp);
}

TEST_F(ClassicCertificate, VintaroDatesByTheBillingDateElseToday)
{
    const ui::TDateTime today = ui::Date();
    const ui::TDateTime billing = ui::DateTimeToSerial(QDateTime(QDate(2025, 2, 10), QTime(0, 0)));
    struct Case {
        const char *name;
        const char *code;
        ui::TDateTime expected;
    };
    // Only the first case finds a billing date. The others end at today for different reasons: the
    // database gives Null, the call raises an error, or the code is no whole number and no
    // statement is sent.
    const Case cases[] = {
        {"company 3: its billing date", "3", billing},
        {"company 4 has none: Null", "4", today},
        {"unknown company: the package raises", "99", today},
        {"not a whole number: not sent", "3 OR 1=1", today},
        {"a fraction", "3.5", today},
        {"Null code", "", today},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClassicScreen s;
        // A typed date would leave the billing date without effect, so the line is left out of the
        // screen.
        s.typedDate = false;
        s.codigoEmpresa = QLatin1String(c.code);
        const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioVintaro);
        EXPECT_EQ(at(model.pages[0], 34, 66), day(c.expected));
        EXPECT_EQ(at(model.pages[0], 34, 71), month(c.expected));
        EXPECT_EQ(at(model.pages[0], 34, 89), yy(c.expected));
    }
    // The code stands in the statement's text and is not bound as a parameter, which is why codes
    // other than whole numbers must be held back. The comparison is exact, down to the blanks
    // before FROM and after dual.
    EXPECT_EQ(DataFaturamentoSQL(QStringLiteral("3")),
              QStringLiteral("SELECT Vexor_ven.pkg_nota_saida.data_faturamento(3) Data_Faturamento   FROM dual "));
    // The two failures differ for the caller though both print today: company 4 gives a row whose
    // Null date reads as 0, while the unknown company 99 gives no row at all.
    const DataFaturamentoLida semData = ConsultaDataFaturamento(db::Variant(4));
    EXPECT_TRUE(semData.linha);
    EXPECT_EQ(semData.data, 0);
    EXPECT_FALSE(ConsultaDataFaturamento(db::Variant(99)).linha);
}

TEST_F(ClassicCertificate, QuendorNullIssueDatePrintsToday)
{
    ClassicScreen s;
    // With neither a typed date nor a date in the row, the certificate falls back to today. Once
    // the row has its date again, that date is printed: 06/01/2025 is read day first and gives
    // Janeiro.
    s.typedDate = false;
    s.dataEmissao.clear();
    const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    const ui::TDateTime today = ui::Date();
    EXPECT_EQ(at(model.pages[0], 35, 92), day(today));
    EXPECT_EQ(at(model.pages[0], 35, 102), month(today));
    s.dataEmissao = QStringLiteral("06/01/2025");
    const textprint::PageModel dated = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    EXPECT_EQ(at(dated.pages[0], 35, 102), QStringLiteral("Janeiro"));
}

TEST_F(ClassicCertificate, WithoutRowsContinuaAtLineZeroIsRefused)
{
    // Quendor para without rows and an observation longer than its area:
    // the page breaks with no item row to stand beside.
    ClassicScreen s;
    s.rows = 0;
    s.memo = observationText(QLatin1Char('Z'), 300);
    printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    EXPECT_TRUE(refused.isEmpty());   // 300 characters: 3 rows, no break
    // Eleven full rows of 126 characters against the ten lines from 15 to 24: the eleventh forces
    // a second page. CONTINUA belongs beside the last item row, and with no items its line stays
    // 0, which the printer refuses once while both pages are still made.
    s.memo = observationText(QLatin1Char('Z'), 126 * 11);
    const textprint::PageModel model = printScreen(s.text(), &ImprimeCertificadoSanitarioQuendor);
    EXPECT_EQ(model.pages.size(), 2u);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().contains(QStringLiteral("Linha 0"))) << refused.first().toStdString();
}

} // namespace
} // namespace vexor::printingtest
