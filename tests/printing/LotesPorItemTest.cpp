// The per-item edibility check and lot stamping on the embedded host
// database (demo data: order 7001 edible products, 7004 product COMESTIVEL 0,
// 7006 product COMESTIVEL Null, 7003 not invoiced; lot 9005 of order 7002 /
// product 103 carries the company's SIF, lot 9006 of the same item another
// establishment's).
#include "PrintingTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/textprint/PrintJob.h"
#include "printing/core/LotesPorItem.h"
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"

namespace vexor::printingtest {
namespace {

using namespace printing;

// Checks the SQL text, the edibility answer and the lot stamps of the per-item code. The first
// test needs no database and compares statement lines. The others build a screen from real orders,
// let its current report row choose the order or item, and read the result back through lot() or
// the recorded dialogs. Stamps are written in whatever transaction the caller has open, so the
// last two tests open one, check that it is still open after stamping and roll it back.
TEST(LotesPorItemSQL, StatementsKeepTheirTextAndTakeMarkersAfterTheKeyword)
{
    const QStringList comestivel = item::ComestivelSQL();
    ASSERT_EQ(comestivel.size(), 7);
    EXPECT_EQ(comestivel.first(), QStringLiteral("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
    EXPECT_EQ(comestivel.last(), QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
    const QStringList bloco = item::MarcaLotesSQL();
    ASSERT_EQ(bloco.size(), 21);
    // Index 1 is the cursor's SELECT and index 15 the UPDATE. These are the two lines of the block
    // that a marker may change, and the cases below replace exactly these.
    EXPECT_EQ(bloco.at(1), QStringLiteral("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
    EXPECT_EQ(bloco.at(11), QStringLiteral("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF"));
    EXPECT_EQ(bloco.at(15), QStringLiteral("   UPDATE VEXOR_PCP.LOTE_ENTRADA"));
    EXPECT_EQ(bloco.last(), QStringLiteral("END;"));

    struct Case {
        const char *name;
        item::ProgramMarkers markers;
        const char *comestivelLine1, *cursorLine, *updateLine;
    };
    // A marker lands right after SELECT or UPDATE with one space on each side. A null marker
    // leaves its line as it was, with no doubled space: in the second case only the cursor line
    // differs from the plain text.
    const Case cases[] = {
        {"three markers", {"/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"},
         "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
         "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA", "   UPDATE /*PRG# 8273*/ VEXOR_PCP.LOTE_ENTRADA"},
        {"cursor only", {nullptr, "/*PRG# 6111*/", nullptr}, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
         "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", "   UPDATE VEXOR_PCP.LOTE_ENTRADA"},
    };
    // Whole lists are compared, so a marker that slipped into any other line, or a line added or
    // lost, fails too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expectedComestivel = comestivel;
        expectedComestivel[0] = QString::fromUtf8(c.comestivelLine1);
        EXPECT_EQ(item::ComestivelSQL(c.markers), expectedComestivel);
        QStringList expectedBloco = bloco;
        expectedBloco[1] = QString::fromUtf8(c.cursorLine);
        expectedBloco[15] = QString::fromUtf8(c.updateLine);
        EXPECT_EQ(item::MarcaLotesSQL(c.markers), expectedBloco);
    }
}

class LotesPorItemTest : public PrintingTest {
protected:
    // The host's screen for these orders, from the database.
    TF_CertificadoInspecao &screenFor(std::vector<qint64> orders, int kind = 0, int number = 77)
    {
        makeScreen(QString(), {.orders = std::move(orders), .number = number, .kind = kind});
        return screen();
    }
    // Moves Q_Relatorio to the row of this order and product.
    void standOn(TF_CertificadoInspecao &s, qint64 order, qint64 product)
    {
        // Both keys are needed because an order can hold several products: 7002 has 101 and 103.
        // The helper returns void because a fatal gtest assertion can only be used in such a
        // function.
        ASSERT_TRUE(s.Q_Relatorio->Locate(QStringLiteral("SEQUENCIAL_PEDIDO;SEQUENCIAL_PRODUTO"),
                                          std::vector<db::Variant>{double(order), double(product)}));
    }
};

TEST_F(LotesPorItemTest, EdibilityOfTheCurrentRowsOrderChoosesTheLayout)
{
    const item::ProgramMarkers drevik{"/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"};
    struct Case {
        qint64 order;
        bool edible;
    };
    // 7006 has a null COMESTIVEL, which the statement's NVL turns into 0, so it must give the same
    // answer as the stored 0 of 7004.
    const Case cases[] = {{7001, true}, {7005, true}, {7004, false}, {7006, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        TF_CertificadoInspecao &s = screenFor({c.order});
        EXPECT_EQ(item::ConsultaComestivel(s), c.edible);
        // The markers are SQL comments, so the same row must give the same answer with them.
        EXPECT_EQ(item::ConsultaComestivel(s, drevik), c.edible);
    }
    // A product that is not edible is a normal answer; the error dialog is kept for an order that
    // yields no row at all.
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(LotesPorItemTest, AnOrderWithoutInvoicedProductsIsRefusedWithTheMessage)
{
    struct Case {
        const char *name;
        std::vector<qint64> orders;
    };
    // 7003 has no invoice, so the host's statement finds no row and the
    // order reads as 0; 7001 loses its invoice items below.
    exec(QStringLiteral("DELETE FROM VEXOR_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 60001"));
    for (const Case &c : {Case{"empty report query", {7003}}, Case{"invoice without items", {7001}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one dialog recorder. Without clearing it, the second case would count
        // two messages.
        dialogs->clear();
        TF_CertificadoInspecao &s = screenFor(c.orders);
        EXPECT_THROW(item::ConsultaComestivel(s), vexor::Abort);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, QStringLiteral("Não há produtos para imprimir!"));
        EXPECT_EQ(dialogs->messages().at(0).type, ui::mtError);
        EXPECT_EQ(dialogs->messages().at(0).buttons, ui::TMsgDlgButtons(ui::mbOK));
    }
}

TEST_F(LotesPorItemTest, APrintWithoutProductsPrintsAndStampsNothing)
{
    exec(QStringLiteral("DELETE FROM VEXOR_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 60001"));
    makeScreen(GuideScreen{.rows = 2}.text());
    EXPECT_THROW(print(&ImprimeGuiaTransitoPelmora), vexor::Abort);
    EXPECT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(screen().printJob().items().empty());
    // The job counts one page although it holds no items, so the empty item list above is what
    // shows that nothing was printed.
    EXPECT_EQ(screen().printJob().pageCount(), 1);
    // lot() gives kind and number joined by a bar, with <null> for an empty column.
    for (int id : {9001, 9002, 9003})
        EXPECT_EQ(lot(id), QStringLiteral("<null>|<null>")) << id;
}

TEST_F(LotesPorItemTest, StampsTheItemsLotsOfTheCompanysEstablishmentOnly)
{
    struct Case {
        int kind;
        const char *tipo;
    };
    // The number changes with the kind, so a stamp left by the pass before cannot satisfy the
    // check: kinds 1 and 2 both give C, but as C|501 and C|502.
    for (const Case &c : {Case{0, "G"}, Case{1, "C"}, Case{2, "C"}}) {
        SCOPED_TRACE(c.kind);
        TF_CertificadoInspecao &s = screenFor({7002}, c.kind, 500 + c.kind);
        EXPECT_EQ(item::TipoDocumento(s), QString::fromUtf8(c.tipo));
        // Stamping works on the current report row, so the screen has to stand on product 103
        // first.
        standOn(s, 7002, 103);
        item::MarcaLotesDocumento(s);
        EXPECT_EQ(lot(9005), QStringLiteral("%1|%2").arg(QString::fromUtf8(c.tipo)).arg(500 + c.kind));
        EXPECT_EQ(lot(9006), QStringLiteral("<null>|<null>"));   // SIF 4567: another establishment
        // G|1021 is the stamp this lot already has in the demo data.
        EXPECT_EQ(lot(9004), QStringLiteral("G|1021"));          // product 101 of the order: not this item
    }
}

TEST_F(LotesPorItemTest, ALaterPrintOverwritesKindAndNumber)
{
    // Lot 9004 starts out stamped, so even the first call here replaces an older value.
    TF_CertificadoInspecao &s = screenFor({7002}, 0, 77);
    standOn(s, 7002, 101);
    item::MarcaLotesDocumento(s);
    EXPECT_EQ(lot(9004), QStringLiteral("G|77"));
    item::MarcaLotesDocumento(s);                                 // the same row twice: the same values
    EXPECT_EQ(lot(9004), QStringLiteral("G|77"));
    // The screen is changed in place, not rebuilt: kind and number are read at each call, so index
    // 1 and 78 give C|78.
    s.KalmetRadioGroup1->setItemIndex(1);
    s.NumeroCertificado = 78;
    item::MarcaLotesDocumento(s, {nullptr, "/*PRG# 8274*/", "/*PRG# 8274*/"});
    EXPECT_EQ(lot(9004), QStringLiteral("C|78"));
}

TEST_F(LotesPorItemTest, StampsStayInTheHostsTransaction)
{
    TF_CertificadoInspecao &s = screenFor({7001});
    connection().StartTransaction();
    item::MarcaLotesDocumento(s);
    EXPECT_EQ(lot(9001), QStringLiteral("G|77"));
    // A commit inside the stamping would end the transaction here, and the rollback could no
    // longer restore the nulls.
    EXPECT_TRUE(connection().InTransaction());
    connection().Rollback();
    EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));
}

TEST_F(LotesPorItemTest, APrintStampsEveryPrintedRowInTheOpenTransaction)
{
    TF_CertificadoInspecao &s = screenFor({7001, 7002}, 1, 4321);
    connection().StartTransaction();
    // The print moves through the rows itself, so there is no standOn call: lots of both orders
    // are stamped by this one call.
    print(&ImprimeGuiaTransitoPelmora);
    EXPECT_TRUE(connection().InTransaction());
    for (int id : {9001, 9002, 9003, 9004, 9005})
        EXPECT_EQ(lot(id), QStringLiteral("C|4321")) << id;
    EXPECT_EQ(lot(9006), QStringLiteral("<null>|<null>"));
    EXPECT_EQ(lot(9007), QStringLiteral("<null>|<null>"));       // order 7004 was not printed
    connection().Rollback();
    EXPECT_EQ(lot(9001), QStringLiteral("<null>|<null>"));
    // The number on the screen is no part of the transaction: neither the print nor the rollback
    // changes it.
    EXPECT_EQ(s.NumeroCertificado, 4321);
}

} // namespace
} // namespace vexor::printingtest
