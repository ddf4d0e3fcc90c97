// The per-load edibility check and lot stamping on the embedded host
// database. Demo data: loads of orders 7001/7002 (edible), 7004 (COMESTIVEL
// 0), 7006 (COMESTIVEL Null), 7003 not invoiced; lot 9006 of order 7002
// carries another establishment's SIF; lot 9004 starts stamped G 1021.
#include "PrintingTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/LotesPorCarga.h"

namespace vexor::printingtest {
namespace {

using namespace printing;

TEST(LotesPorCargaSQL, EachMarkerStandsAfterItsKeyword)
{
    const QStringList semMarcador = carga::ComestivelSQL(QString());
    ASSERT_EQ(semMarcador.size(), 7);
    EXPECT_EQ(semMarcador.at(0), QStringLiteral("SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
    EXPECT_EQ(semMarcador.at(1), QStringLiteral("  FROM VEXOR_MAT.NOTA_SAIDA         NOTA,"));
    EXPECT_EQ(semMarcador.at(6),
              QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=0)"));
    const QStringList bloco = carga::MarcaLotesSQL();
    ASSERT_EQ(bloco.size(), 20);
    EXPECT_EQ(bloco.at(1), QStringLiteral("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
    EXPECT_EQ(bloco.at(12), QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO IN (select numero from "
                                           "vexor.clausula_in where chave = 0))"));
    EXPECT_EQ(bloco.at(14), QStringLiteral("   UPDATE VEXOR_PCP.LOTE_ENTRADA"));
    EXPECT_EQ(bloco.at(19), QStringLiteral("END;"));

    for (const char *m : {carga::kMarcadorRessaly, carga::kMarcadorZelbrant, carga::kMarcadorPlovar,
                          carga::kMarcadorGuiaRessaly}) {
        SCOPED_TRACE(m);
        QStringList expected = semMarcador;
        expected[0] = QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ").arg(QLatin1String(m));
        EXPECT_EQ(carga::ComestivelSQL(QLatin1String(m)), expected);
    }
    QStringList expected = bloco;
    expected[1] = QStringLiteral("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA");
    EXPECT_EQ(carga::MarcaLotesSQL(QLatin1String(carga::kMarcadorLotes)), expected);
    // The loop above takes its expectation from the constants themselves and would pass with other
    // marker texts; the text spelled out here ties this one down.
    EXPECT_EQ(carga::ComestivelSQL(QLatin1String(carga::kMarcadorRessaly)).at(0),
              QStringLiteral("SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
}

class LotesPorCargaTest : public PrintingTest {
protected:
    // Sets the screen up for a load. Kind and number end up in the lots' stamp: kind 1 with number
    // 31 gives "C|31".
    TF_CertificadoInspecao &screenFor(std::vector<qint64> orders, int kind = 0, int number = 77)
    {
        makeScreen(QString(), {.orders = std::move(orders), .number = number, .kind = kind});
        return screen();
    }
};

TEST_F(LotesPorCargaTest, TheLoadsFirstRowGivesTheEdibility)
{
    struct Case {
        std::vector<qint64> orders;
        int comestivel;
    };
    // Order 7006 holds Null and still expects 0, because NVL(PROD.COMESTIVEL, 0) has replaced it
    // before the value is read.
    const Case cases[] = {{{7001, 7002}, 1}, {{7005}, 1}, {{7004}, 0}, {{7006}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orders.front());
        screenFor(c.orders);
        EXPECT_EQ(carga::ConsultaComestivel(QLatin1String(carga::kMarcadorRessaly)), c.comestivel);
        // A marker is just an SQL comment, so the call without one must give the same answer.
        EXPECT_EQ(carga::ConsultaComestivel(QString()), c.comestivel);
    }
    // A mixed load gives one of the two values, whichever row comes first.
    screenFor({7001, 7004});
    const int mixed = carga::ConsultaComestivel(QLatin1String(carga::kMarcadorZelbrant));
    EXPECT_TRUE(mixed == 0 || mixed == 1) << mixed;
    // Edibility 0 is an answer, not a missing row: the loads of 7004 and 7006 must not raise the
    // message about missing products.
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(LotesPorCargaTest, ALoadWithoutInvoicedProductsStopsWithTheMessage)
{
    screenFor({7003});
    // Order 7003 yields no row at all, which is kept apart from edibility 0: one message is shown
    // and Abort reaches the caller.
    EXPECT_THROW(carga::ConsultaComestivel(QLatin1String(carga::kMarcadorPlovar)), vexor::Abort);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().at(0).text, QStringLiteral("Não há produtos para imprimir!"));
    EXPECT_EQ(dialogs->messages().at(0).type, ui::mtError);
    EXPECT_EQ(dialogs->messages().at(0).buttons, ui::TMsgDlgButtons(ui::mbOK));
}

TEST_F(LotesPorCargaTest, StampsEveryLotOfTheLoadFromTheCompanysEstablishment)
{
    struct Case {
        int kind;
        const char *tipo;
        const char *marker;
    };
    // Kind 0 stamps "G", kinds 1 and 2 both stamp "C". The number moves with the kind (600, 601,
    // 602), so a stamp left by the round before cannot pass for the new one.
    for (const Case &c : {Case{0, "G", nullptr}, Case{1, "C", carga::kMarcadorLotes}, Case{2, "C", nullptr}}) {
        SCOPED_TRACE(c.kind);
        TF_CertificadoInspecao &s = screenFor({7001, 7002}, c.kind, 600 + c.kind);
        s.Q_Relatorio->Last();   // the stamp does not depend on the current row
        carga::MarcaLotesDocumento(s, QLatin1String(c.marker));
        const QString stamp = QStringLiteral("%1|%2").arg(QLatin1String(c.tipo)).arg(600 + c.kind);
        // Lot 9004 arrives with a stamp of its own and is expected to carry the new one: an
        // earlier stamp does not protect a lot.
        for (int id : {9001, 9002, 9003, 9004, 9005})
            EXPECT_EQ(lot(id), stamp) << id;
        EXPECT_EQ(lot(9006), QStringLiteral("<null>|<null>"));   // SIF 4567
        EXPECT_EQ(lot(9007), QStringLiteral("<null>|<null>"));   // order 7004: not in the load
    }
}

TEST_F(LotesPorCargaTest, AnEmptyReportStampsNothingAndStampsStayInTheTransaction)
{
    // The report has its columns but no row, while order 7001 with its lots is still selected. So
    // it is the empty report that stops the stamping, not an empty load.
    makeScreen(QStringLiteral("[screen]\norders = 7001\nNumeroCertificado = 5\n"
                              "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | CONSIGNATARIO | DESTINO\n"));
    ASSERT_TRUE(screen().Q_Relatorio->IsEmpty());
    carga::MarcaLotesDocumento(screen());
    EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));

    TF_CertificadoInspecao &s = screenFor({7001}, 1, 31);
    connection().StartTransaction();
    carga::MarcaLotesDocumento(s);
    EXPECT_EQ(lot(9001), QStringLiteral("C|31"));
    // The stamping must neither commit nor close the caller's transaction; the Rollback below
    // proves it by bringing the lot back to null.
    EXPECT_TRUE(connection().InTransaction());
    connection().Rollback();
    EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));
}

} // namespace
} // namespace vexor::printingtest
