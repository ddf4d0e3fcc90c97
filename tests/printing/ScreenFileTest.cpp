// The host's screen files: what they say and how the host turns them into a
// filled certificate-inspection screen.
#include "PrintingTestSupport.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <stdexcept>

namespace vexor::printingtest {
namespace {

using host::ScreenFile;

// Checks the two steps from screen-file text to a filled certificate screen. The ScreenFile tests
// call only the parser and look at the values, memo and tables it returns, or at the message of
// the BadScreenInput it throws. The fixture tests go on through makeScreen, which needs the
// in-memory database, and read the outcome from the controls, fields and queries of screen().
// There makeScreen has to run first, because screen() only refers to the screen that call built.
TEST(ScreenFile, ReadsValuesMemoAndTables)
{
    // The doubled backslashes are C++ escapes: the parser receives a backslash followed by a bar,
    // a letter or a quote. The last row ends in CR LF, and its last cell must still count as
    // empty, so the CR may not pass for cell text.
    const ScreenFile f = ScreenFile::parse(QStringLiteral(
        "# a comment\n"
        "[screen]\n"
        "edSerie = 1\n"
        "edit_consignatario = \"  BLANKS KEPT \"\n"
        "edit_notas = A \\| B\\nC\n"
        "edit_destino =\n"
        "edit_remetente = \"A \\\" B\"  \n"
        "\n"
        "[Memo1]\n"
        "FIRST LINE\n"
        "  # not a comment here\n"
        "\n"
        "[Q_Relatorio]\n"
        "SEQUENCIAL_PEDIDO:N | DESCRICAO | DATA_EMISSAO:d\n"
        "7001 | PICANHA \\| BOVINA | 06/01/2025\n"
        "7002 |  | \r\n"));
    EXPECT_EQ(f.value(QStringLiteral("edSerie")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("edit_consignatario")), QStringLiteral("  BLANKS KEPT "));
    EXPECT_EQ(f.value(QStringLiteral("edit_notas")), QStringLiteral("A | B\nC"));
    // A name with nothing after the equals sign is present with an empty text. edit_embarcador,
    // which the text never names, has no value at all and tests false.
    EXPECT_EQ(f.value(QStringLiteral("edit_destino")), QString());
    // The escaped quote does not end the value, and the blanks after the closing quote are
    // dropped.
    EXPECT_EQ(f.value(QStringLiteral("edit_remetente")), QStringLiteral("A \" B"));
    EXPECT_FALSE(f.value(QStringLiteral("edit_embarcador")));
    // Memo lines are joined by CR LF with no break after the last one. The empty line before
    // [Q_Relatorio] falls away, and a line with # is text here, its leading blanks kept.
    EXPECT_EQ(f.memo, QStringLiteral("FIRST LINE\r\n  # not a comment here"));
    const host::ScreenTable &t = f.tables.at(QStringLiteral("Q_Relatorio"));
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].type, QLatin1Char('N'));
    // DESCRICAO names no type and becomes text; the lower-case d of DATA_EMISSAO is taken as D.
    EXPECT_EQ(t.columns[1].type, QLatin1Char('T'));
    EXPECT_EQ(t.columns[2].type, QLatin1Char('D'));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][1], QStringLiteral("PICANHA | BOVINA"));
    // An empty cell is no value rather than an empty text, in a text column too.
    EXPECT_FALSE(t.rows[1][1]);
    EXPECT_FALSE(t.rows[1][2]);
}

// A memo that ends in a line break: a [Memo1] section drops its trailing
// empty lines, the value keeps them.
TEST(ScreenFile, MemoAsOneValueKeepsItsEscapesAndTrailingBreak)
{
    const ScreenFile f = ScreenFile::parse(QStringLiteral("[screen]\n"
                                                          "Memo1 = \"LINHA UM\\r\\nLINHA \\\"DOIS\\\" \\r\\n\"\n"
                                                          "edSerie = 1\n"));
    EXPECT_EQ(f.memo, QStringLiteral("LINHA UM\r\nLINHA \"DOIS\" \r\n"));
    // The entry goes to the memo alone and is not also kept among the ordinary values.
    EXPECT_FALSE(f.value(QStringLiteral("Memo1")));
    EXPECT_EQ(f.value(QStringLiteral("edSerie")), QStringLiteral("1"));
}

TEST(ScreenFile, RefusesMistakesNamingTheLine)
{
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"edSerie = 1\n", "line 1: text before the first section"},
        {"[screen]\nedSerie\n", "line 2: expected NAME = VALUE"},
        {"[tela]\n", "line 1: unknown section [tela]"},
        {"[Q_Relatorio]\nA:X\n", "line 2: column A: type must be N, D or T"},
        {"[Q_Relatorio]\nA | B\n1\n", "line 3: 1 cells for 2 columns"},
        {"[screen]\nedSerie = a\\qb\n", "line 2: unknown escape \\q"},
        {"[Memo1]\nx\n[Memo1]\n", "line 3: a second [Memo1]"},
        {"[screen]\nMemo1 = A\n[Memo1]\nB\n", "line 3: [Memo1] and Memo1 = (line 2) both give the memo"},
        {"[Memo1]\nB\n[screen]\nMemo1 = A\n", "line 4: Memo1 = and [Memo1] both give the memo"},
        {"[screen]\nMemo1 = A\nMemo1 = B\n", "line 3: a second Memo1 ="},
        {"[screen]\n\nMemo1 = \"A\\x\"\n", "line 3: unknown escape \\x"},
        {"[screen]\nedSerie = 1\n[screen]\n", "line 3: a second [screen]"},
        {"[Q_SIF]\nSIF\n[Q_SIF]\n", "line 3: a second [Q_SIF]"},
        {"[screen]\nedSerie = \"1\n", "line 2: the quote is not closed"},
        {"[screen]\nedSerie = \"1\\\"\n", "line 2: the quote is not closed"},
        {"[screen]\nedSerie = \"1\" # um\n", "line 2: text after the closing quote"},
        {"[Q_Relatorio]\nSEQ PEDIDO:N\n", "line 2: column 'SEQ PEDIDO' is not a plain identifier"},
        {"[Q_Relatorio]\nA.B\n", "line 2: column 'A.B' is not a plain identifier"},
        {"[Q_Relatorio]\nA | a:N\n", "line 2: column a is named twice"},
        {"[Q_Relatorio]\nA | B\n1 | 2 | 3\n", "line 3: 3 cells for 2 columns"},
        {"[screen]\n\n[Q_Empresa]\n# nothing\n", "line 3: [Q_Empresa] names no columns"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ScreenFile::parse(QString::fromUtf8(c.text));
            // Reached only when parse throws nothing, which would otherwise pass unnoticed. The
            // failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const host::BadScreenInput &e) {
            // Looks for the message inside what(), so the exception may carry more text around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Gives the tests that need a database a suite name of their own, each on the fresh host of
// PrintingTest; the parser tests above do without one.
class CertificateScreenTest : public PrintingTest {};

TEST_F(CertificateScreenTest, FileRowsKeepTheirTypesAndValuesReachTheScreen)
{
    makeScreen(QStringLiteral("[screen]\n"
                              "edVias = 3\n"
                              "CheckBox1 = 0\n"
                              "CheckBox2 = 1\n"
                              "KalmetRadioGroup1 = 2\n"
                              "KalmetDateTimeEdit3 = 07:45\n"
                              "edit_data_emissao = 31/12/2024\n"
                              "NumeroCertificado = 321\n"
                              "Diversos = 1\n"
                              "[Memo1]\n"
                              "UM\n"
                              "DOIS\n"
                              "[Q_Relatorio]\n"
                              "SEQUENCIAL_PEDIDO:N | PESO:N | DATA_EMISSAO:D | NUMERO_LACRE\n"
                              "7002 | 1234.5 | 06/01/2025 | 0012345\n"
                              "7001 |  |  | \n"));
    const printing::TF_CertificadoInspecao &s = screen();
    EXPECT_EQ(s.edVias->Value(), 3);
    EXPECT_FALSE(s.CheckBox1->Checked());
    EXPECT_TRUE(s.CheckBox2->Checked());
    EXPECT_EQ(s.KalmetRadioGroup1->ItemIndex(), 2);
    // Times are fractions of a day: 07:45 is 465 minutes, and 465 / 1440 is about 0.3229.
    EXPECT_DOUBLE_EQ(s.KalmetDateTimeEdit3->Time(), (7 * 60 + 45) / 1440.0);
    EXPECT_DOUBLE_EQ(s.edit_data_emissao->Date(), ui::EncodeDate(2024, 12, 31));
    EXPECT_EQ(s.NumeroCertificado, 321);
    // Neither the file nor the setup states a count; the 2 comes from the orders 7002 and 7001 in
    // the rows.
    EXPECT_EQ(s.QuantidadePedidos, 2);
    EXPECT_TRUE(s.Diversos);
    EXPECT_EQ(s.Memo1->Text(), QStringLiteral("UM\r\nDOIS"));
    EXPECT_EQ(s.Memo1->Lines(), QStringList({QStringLiteral("UM"), QStringLiteral("DOIS")}));

    db::Query &q = *s.Q_Relatorio;
    ASSERT_TRUE(q.Active());
    // Numbers in a screen file use a decimal point, although the fixture fixes the format settings
    // to Brazilian separators.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO"))->AsFloat(), 1234.5);
    // The day comes first: 06/01/2025 is 6 January, not 1 June.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(), QDate(2025, 1, 6));
    // The column has no type letter, so it is text and keeps the leading zeros a number would
    // lose.
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_LACRE"))->AsString(), QStringLiteral("0012345"));
    q.Next();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("PESO"))->IsNull());
    // Orders from the rows, in their order; key 0 holds them; the other
    // queries come from the database.
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")),
              QStringList({QStringLiteral("7001"), QStringLiteral("7002")}));
    EXPECT_EQ(s.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), QStringLiteral("CAMPO GRANDE"));
    EXPECT_EQ(s.DBGrid2->SelectedCount(), 2);
    EXPECT_EQ(s.DBMemo1->Text(), QStringLiteral("PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS CELSIUS."));
}

TEST_F(CertificateScreenTest, FromTheDatabaseTheHostsStatementDeliversEveryColumn)
{
    // With an empty text the orders come from the setup, and the rows from the host's own
    // statement.
    makeScreen(QString(), {.orders = {7001, 7002}, .number = 55});
    const printing::TF_CertificadoInspecao &s = screen();
    // The expectation is not fatal and prints the column, so one run lists every column that is
    // missing.
    for (const char *column :
         {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME",
          "CONSIGNATARIO", "DESTINO", "REMETENTE", "EMBARCADOR", "NOTAS", "PONTO_EMBARQUE", "MARCA",
          "ESTABELECIMENTO_ORIGEM", "SIF", "PLACAS", "PLACA_VEICULO", "NUMERO_LACRE", "OBSERVACAO_CERTIFICADO",
          "DATA_EMISSAO", "CODIGO_EMPRESA", "CIDADE", "MEIO_TRANSPORTE", "HORA_LACRE", "NOME_FANTASIA",
          "SIF_EMPRESA", "EMBALAGEM", "NUMERO_VOLUMES", "QTDE_ITEM_NOTA", "producao_validade_produto"})
        EXPECT_TRUE(s.Q_Relatorio->FindField(QLatin1String(column))) << column;
    // Two orders give four rows, so QuantidadePedidos below must count orders and not records.
    EXPECT_EQ(s.Q_Relatorio->RecordCount(), 4);
    s.Q_Relatorio->First();
    EXPECT_EQ(s.Q_Relatorio->FieldByName(QStringLiteral("NOTAS"))->AsString(), QStringLiteral("15231,15232"));
    EXPECT_EQ(s.Q_Relatorio->FieldByName(QStringLiteral("PLACAS"))->AsString(), QStringLiteral("MSA1B23 / MSC4D56"));
    EXPECT_EQ(s.NumeroCertificado, 55);
    EXPECT_EQ(s.QuantidadePedidos, 2);
    EXPECT_EQ(s.ConsignatarioAnterior, QStringLiteral("SUPERMERCADOS BOA COMPRA LTDA"));
    EXPECT_EQ(s.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger(), 1);
    // The host leaves Q_SIF closed; its rows can be counted only after the explicit Open.
    EXPECT_FALSE(s.Q_SIF->Active());
    s.Q_SIF->Open();
    EXPECT_EQ(s.Q_SIF->RecordCount(), 2);
}

TEST_F(CertificateScreenTest, TheDocumentNumberComesFromTheHostsSequenceWhenNotGiven)
{
    makeScreen(QString(), {.orders = {7001}});
    // Kept as a plain number because the next makeScreen puts another screen behind screen(). Only
    // the step is checked, n and then n + 1, so the test does not depend on where the sequence
    // starts.
    const int first = screen().NumeroCertificado;
    makeScreen(QString(), {.orders = {7001}});
    EXPECT_EQ(screen().NumeroCertificado, first + 1);
}

TEST_F(CertificateScreenTest, RefusesUnknownNamesAndMissingOrders)
{
    EXPECT_THROW(makeScreen(QStringLiteral("[screen]\nedNada = 1\n")), host::BadScreenInput);
    // edSerie is a known name, but neither a [Q_Relatorio] section nor the setup gives an order.
    EXPECT_THROW(makeScreen(QStringLiteral("[screen]\nedSerie = 1\n")), host::BadScreenInput);
    // Orders are given here, which leaves the unknown table name as the reason to refuse.
    EXPECT_THROW(makeScreen(QStringLiteral("[Q_Nada]\nA\n1\n"), {.orders = {7001}}), host::BadScreenInput);
}

} // namespace
} // namespace vexor::printingtest
