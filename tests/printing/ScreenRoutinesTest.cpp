// VerificaDiversos and RemoveQuebraLinha, the two routines of the host's
// screens that the module contains.
#include "PrintingTestSupport.h"

#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

namespace vexor::printingtest {
namespace {

using printing::TF_CertificadoInspecao;
using printing::TF_CertificadoInspecaoAvulsa;

// Checks RemoveQuebraLinha as a plain text function on both screen classes, and VerificaDiversos
// as a step that changes the state of a filled screen. VerificaDiversos takes the billing method
// from the database and the consignee and destination from the current row, and compares them with
// values kept in the screen's fields. Its tests therefore build the screen first, then set those
// fields, then call it: filling the screen sets some of the same fields and would overwrite them.
TEST(RemoveQuebraLinha, TurnsEveryBreakCharacterIntoOneBlank)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"", ""},
        {"SEM QUEBRAS", "SEM QUEBRAS"},
        {"A\r\nB", "A  B"},          // a CR LF pair: two blanks, the length kept
        {"A\rB\nC", "A B C"},
        {"\r\n\r\n", "    "},
        {" A\n", " A "},
        {"\tA\r\n", "\tA  "},        // only CR and LF change
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.text).toStdString());
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TF_CertificadoInspecao::RemoveQuebraLinha(text), QString::fromUtf8(c.expected));
        EXPECT_EQ(TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(text), QString::fromUtf8(c.expected));
        EXPECT_EQ(TF_CertificadoInspecao::RemoveQuebraLinha(text).size(), text.size());
    }
}

// Supplies the two inputs VerificaDiversos does not take from the screen's plain fields: the
// current row and the settings row.
class VerificaDiversosTest : public PrintingTest {
protected:
    // A screen on one row of Q_Relatorio with this consignee and destination.
    TF_CertificadoInspecao &screenOn(const QString &consignatario, const QString &destino)
    {
        // Both values go into the file text as they are, so one containing a bar or a backslash
        // would be read as file syntax.
        makeScreen(QStringLiteral("[Q_Relatorio]\n"
                                  "SEQUENCIAL_PEDIDO:N | CONSIGNATARIO | DESTINO\n"
                                  "7001 | %1 | %2\n")
                       .arg(consignatario, destino));
        return screen();
    }
    void setMethod(const char *method)
    {
        // The database lasts for the whole test, not for one case, so the row of the previous case
        // has to go first. A null method then leaves the table empty.
        exec(QStringLiteral("DELETE FROM VEXOR.CONFIG_VEXOR"));
        if (method)
            exec(QStringLiteral("INSERT INTO VEXOR.CONFIG_VEXOR (CALCULO_FATURAMENTO) VALUES (:M)"),
                 {{QStringLiteral("M"), QString::fromUtf8(method)}});
    }
};

TEST_F(VerificaDiversosTest, DecidesOnceFromTheCurrentRowAndThePreviousValues)
{
    struct Case {
        const char *name;
        const char *method;       // calculo_faturamento; null: no settings row
        int pedidos;              // QuantidadePedidos
        const char *anterior[2];  // ConsignatarioAnterior, DestinoAnterior
        const char *ultimo[2];    // UltimoConsignatario, UltimoDestino
        bool verificado;          // DiversosVerificado before the call
        bool diversosAntes;
        const char *row[2];       // CONSIGNATARIO, DESTINO of the current row
        bool diversos;            // expected
        const char *anteriorDepois[2];
    };
    // Diversos becomes true only with more than one order and with both consignee and destination
    // changed. Under METODO_C the last printed pair first replaces the previous one: with A/X
    // before, B/Y last printed and B/Y in the row, the comparison is B/Y with B/Y and gives false.
    // The same values without a settings row compare A/X with B/Y and give true.
    const Case cases[] = {
        {"one order never varies", "METODO_A", 1, {"A", "X"}, {"", ""}, false, false, {"B", "Y"}, false, {"A", "X"}},
        {"both differ", "METODO_A", 2, {"A", "X"}, {"", ""}, false, false, {"B", "Y"}, true, {"A", "X"}},
        {"same consignee", "METODO_A", 2, {"A", "X"}, {"", ""}, false, false, {"A", "Y"}, false, {"A", "X"}},
        {"same destination", "METODO_A", 2, {"A", "X"}, {"", ""}, false, false, {"B", "X"}, false, {"A", "X"}},
        {"DIVERSOS from the host's statement is a text like any", "METODO_A", 3, {"A", "X"}, {"", ""}, false, false,
         {"DIVERSOS", "DIVERSOS"}, true, {"A", "X"}},
        {"comparison is case-sensitive", "METODO_A", 2, {"cliente a", "x"}, {"", ""}, false, false,
         {"CLIENTE A", "X"}, true, {"cliente a", "x"}},
        {"an earlier decision stands", "METODO_A", 2, {"A", "X"}, {"", ""}, true, true, {"A", "X"}, true, {"A", "X"}},
        {"an earlier False stands", "METODO_A", 2, {"A", "X"}, {"", ""}, true, false, {"B", "Y"}, false, {"A", "X"}},
        {"METODO_C compares with the last printed", "METODO_C", 2, {"A", "X"}, {"B", "Y"}, false, false, {"B", "Y"},
         false, {"B", "Y"}},
        {"METODO_C, last printed differs", "METODO_C", 2, {"B", "Y"}, {"A", "X"}, false, false, {"B", "Y"}, true,
         {"A", "X"}},
        {"METODO_C copies also after the decision", "METODO_C", 2, {"A", "X"}, {"C", "Z"}, true, false, {"B", "Y"},
         false, {"C", "Z"}},
        {"no settings row is not METODO_C", nullptr, 2, {"A", "X"}, {"B", "Y"}, false, false, {"B", "Y"}, true,
         {"A", "X"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setMethod(c.method);
        // A new screen for each case keeps one decision from reaching the next.
        TF_CertificadoInspecao &s = screenOn(QString::fromUtf8(c.row[0]), QString::fromUtf8(c.row[1]));
        s.QuantidadePedidos = c.pedidos;
        s.ConsignatarioAnterior = QString::fromUtf8(c.anterior[0]);
        s.DestinoAnterior = QString::fromUtf8(c.anterior[1]);
        s.UltimoConsignatario = QString::fromUtf8(c.ultimo[0]);
        s.UltimoDestino = QString::fromUtf8(c.ultimo[1]);
        s.DiversosVerificado = c.verificado;
        s.Diversos = c.diversosAntes;

        s.VerificaDiversos();

        EXPECT_EQ(s.Diversos, c.diversos);
        // The flag ends up set in each case, even with a single order where nothing is compared.
        EXPECT_TRUE(s.DiversosVerificado);
        // The current pair is taken from the row even when an earlier decision stands.
        EXPECT_EQ(s.ConsignatarioAtual, QString::fromUtf8(c.row[0]));
        EXPECT_EQ(s.DestinoAtual, QString::fromUtf8(c.row[1]));
        // Changes only in the METODO_C cases, where it ends up equal to the last printed pair.
        EXPECT_EQ(s.ConsignatarioAnterior, QString::fromUtf8(c.anteriorDepois[0]));
        EXPECT_EQ(s.DestinoAnterior, QString::fromUtf8(c.anteriorDepois[1]));
    }
}

TEST_F(VerificaDiversosTest, ReadsTheBillingMethodAtEveryCall)
{
    setMethod("METODO_A");
    TF_CertificadoInspecao &s = screenOn(QStringLiteral("B"), QStringLiteral("Y"));
    s.UltimoConsignatario = QStringLiteral("U");
    s.UltimoDestino = QStringLiteral("V");
    s.VerificaDiversos();
    EXPECT_EQ(s.ConsignatarioAnterior, QStringLiteral("B")); // as the host left it
    // Only the database changes here. The first call has already set DiversosVerificado, so the
    // second shows that the method is read again and the pair copied although the decision is
    // made.
    setMethod("METODO_C");
    s.VerificaDiversos();
    EXPECT_EQ(s.ConsignatarioAnterior, QStringLiteral("U"));
    EXPECT_EQ(s.DestinoAnterior, QStringLiteral("V"));
}

} // namespace
} // namespace vexor::printingtest
