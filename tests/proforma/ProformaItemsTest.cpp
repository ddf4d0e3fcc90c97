// The items of an open proforma on the demo data: add, change and delete
// through the item dialog, each committed (second connection), the totals and
// the advance, the product look-up and the product change.
#include "ProformaTestSupport.h"

#include "frame/screens/TF_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TPageControl.h"
#include "proforma/TF_ProformaDetalheItem.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

namespace vexor::proforma {
namespace {

// Exercises item editing through nested modal runs: detail() opens a proforma and runs the test's
// action inside it, and there inItem() queues the handler for the item dialog that the next button
// click opens. The handlers write into Q_Produtos, the detail's own item dataset, and then call
// the edit boxes' exit handlers themselves to trigger the look-up and the calculation. What
// reached the database is read back with items() and seen(), often while the detail is still open,
// which shows that an item does not wait for the proforma to be saved.
class ProformaItems : public ProformaFixture {
protected:
    // Opens proforma `id` in the detail and runs `action` there.
    void detail(int id, const std::function<void(TF_ProformaDetalhe &)> &action)
    {
        open();
        // 1003 is on the tab shown first, while 1000 and 1001 are listed on the second, so a miss
        // switches tabs and looks again.
        if (!list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(double(id)))) {
            list->TabControl->selectTab(1);
            locate(id);
        }
        dialogs.answerModal([&](ui::Form &f) {
            action(static_cast<TF_ProformaDetalhe &>(f));
            // Drops any pending edit of the proforma itself before closing, so what is found
            // afterwards was written by the item steps alone.
            if (list->MainTable->State() != db::dsBrowse)
                list->MainTable->Cancel();
            f.setModalResult(ui::mrCancel);
        });
        // Opens the detail modally, so the action has finished when this returns.
        list->F_ProformaDetalhe->AlteraRegistro(*list->MainTable);
    }
    // The next modal run is the item dialog: `action` types, then "&Grava" unless it closed it.
    void inItem(const std::function<void(TF_ProformaDetalheItem &, db::Query &)> &action)
    {
        // The action is captured by copy: the handler runs after inItem has returned, when a
        // temporary function passed by the caller no longer exists.
        dialogs.answerModal([action, this](ui::Form &f) {
            auto &d = static_cast<TF_ProformaDetalheItem &>(f);
            action(d, *list->F_ProformaDetalhe->Q_Produtos);
            // A successful save has already closed the dialog. After a refused one it is still
            // open and has to be cancelled, or the modal run would not end.
            if (f.isVisible() && f.ModalResult() == 0)
                f.setModalResult(ui::mrCancel);
        });
    }
    static void set(db::Query &q, const char *field, const QString &v) { q.FieldByName(QString::fromLatin1(field))->setAsString(v); }
    static void grava(TF_ProformaDetalheItem &d) { ui::Application::instance().Guard(d.B_Grava, [&] { d.B_Grava->Click(); }); }
    QString items(int id)
    {
        QSqlQuery q(other);
        // One item reads as text|weight|price|product key, in key order. '-' stands for no text of
        // its own and 0 for no product.
        q.exec(QStringLiteral("SELECT NVL(DESCRICAO_PRODUTO, '-'), PESO_LIQUIDO, VALOR, NVL(SEQUENCIAL_PRODUTO, 0) FROM PROFORMA_ITEM "
                              "WHERE ID_PROFORMA = %1 ORDER BY ID_PROFORMA_ITEM").arg(id));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return out.join(QLatin1Char(';'));
    }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::DialogCall &c : dialogs.messages())
            out << c.text;
        return out;
    }
};

TEST_F(ProformaItems, AddChangeAndDeleteAreCommittedAndTheAdvanceFollows)
{
    // 30 % of 1,234.56 rounded by the database.
    host->exec(QStringLiteral("DELETE FROM VEXOR_VEN.PROFORMA_ITEM WHERE ID_PROFORMA = 1000"));
    detail(1000, [&](TF_ProformaDetalhe &d) {
        // With the items deleted above there is nothing to total, so the totals start without a
        // row.
        EXPECT_TRUE(d.Q_Totais->IsEmpty());
        inItem([&](TF_ProformaDetalheItem &i, db::Query &q) {
            set(q, "CODIGO_PRODUTO", QStringLiteral("10010"));
            // Leaving the code box looks the product up, fills in its description and locks the
            // free text.
            i.edtProdutoExit(i.edtProduto);
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("PICANHA BOVINA RESFRIADA"));
            EXPECT_FALSE(i.dbeProduto->isEnabled());
            set(q, "PESO_LIQUIDO", QStringLiteral("1"));
            set(q, "VALOR", QStringLiteral("1234.56"));
            i.dbeValorExit(i.dbeValor);
            // One unit of weight at 1234.56 gives an item value of 1234.56.
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ITEM"))->AsFloat(), 1234.56);
            grava(i);
        });
        d.b_AdicionaProduto->Click();
        // The new item stores only the product key 101; its own text stays null and reads as '-'.
        EXPECT_EQ(items(1000), QStringLiteral("-|1|1234.56|101"));
        // 1234.56 × 0.30 = 370.368, stored as 370.37.
        EXPECT_DOUBLE_EQ(seen(QStringLiteral("SELECT VALOR_ADIANTAMENTO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1000")).toDouble(), 370.37);
        EXPECT_EQ(d.Q_Produtos->RecordCount(), 1);

        // Another product: the stored text follows it (its export text), not the first product's.
        inItem([&](TF_ProformaDetalheItem &i, db::Query &q) {
            set(q, "CODIGO_PRODUTO", QStringLiteral("10030"));
            i.edtProdutoExit(i.edtProduto);
            grava(i);
        });
        d.b_alteraProduto->Click();
        // The expected text is read from the product: its export description, or the plain one
        // where that is null.
        const QString export103 =
            seen(QStringLiteral("SELECT NVL(DESCRICAO_EXPORTACAO, DESCRICAO) FROM PRODUTO WHERE SEQUENCIAL_PRODUTO = 103")).toString();
        ASSERT_FALSE(export103.isEmpty());
        // Only the text and the product key change; weight and price stay as they were entered.
        EXPECT_EQ(items(1000), export103 + QStringLiteral("|1|1234.56|103"));

        // Deleted on Yes, without saving the proforma first.
        dialogs.answer(ui::mrYes);
        d.b_ExcluiProduto->Click();
        EXPECT_EQ(items(1000), QString());
        // With no items left the advance falls back to zero. A null would also read as 0 here.
        EXPECT_DOUBLE_EQ(seen(QStringLiteral("SELECT VALOR_ADIANTAMENTO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1000")).toDouble(), 0);
    });
}

TEST_F(ProformaItems, BadItemsAreRefusedAndStayInEditing)
{
    detail(1000, [&](TF_ProformaDetalhe &d) {
        const QString before = items(1000);
        inItem([&](TF_ProformaDetalheItem &i, db::Query &q) {
            set(q, "CODIGO_PRODUTO", QStringLiteral("99999"));
            // An unknown code is refused with a message, so the exit handler runs under Guard
            // here; emptying the code further down is expected to pass without it.
            ui::Application::instance().Guard(i.edtProduto, [&] { i.edtProdutoExit(i.edtProduto); });
            EXPECT_TRUE(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull());
            EXPECT_TRUE(i.dbeProduto->isEnabled());
            // Inactive products are not offered either.
            set(q, "CODIGO_PRODUTO", QStringLiteral("90020"));
            ui::Application::instance().Guard(i.edtProduto, [&] { i.edtProdutoExit(i.edtProduto); });
            // Neither code nor description.
            set(q, "CODIGO_PRODUTO", QString());
            i.edtProdutoExit(i.edtProduto);
            grava(i);
            // The refused save leaves the new row pending, and inItem then cancels the dialog, so
            // the stored items must be unchanged below.
            EXPECT_EQ(q.State(), db::dsInsert);
        });
        d.b_AdicionaProduto->Click();
        EXPECT_EQ(items(1000), before);
    });
    // The first three messages follow the order of the attempts: unknown code, inactive product,
    // then neither code nor description. Later ones are not compared.
    EXPECT_EQ(messages().mid(0, 3),
              (QStringList{QStringLiteral("Produto não cadastrado no Sistema!"), QStringLiteral("Produto não cadastrado no Sistema!"),
                           QStringLiteral("Operação não permitida. É Obrigatório informar o Código ou Descrição do Produto. Por "
                                          "favor verifique.")}));
}

TEST_F(ProformaItems, FreeTextItemKeepsItsTextWhenItGetsAProduct)
{
    detail(1001, [&](TF_ProformaDetalhe &d) {
        inItem([&](TF_ProformaDetalheItem &i, db::Query &q) {
            EXPECT_TRUE(i.dbeProduto->isVisible());
            set(q, "CODIGO_PRODUTO", QStringLiteral("10020"));
            i.edtProdutoExit(i.edtProduto);
            // A free-text item hides its text box once it gets a product, whereas on a newly added
            // item the box is only disabled.
            EXPECT_FALSE(i.dbeProduto->isVisible());
            grava(i);
        });
        d.b_alteraProduto->Click();
    });
    EXPECT_EQ(items(1001).section(QLatin1Char('|'), 0, 0), QStringLiteral("FROZEN BEEF TRIMMINGS 80VL"));
    // The fourth field equals "102" only if the proforma has a single item; a second one would
    // follow it after a semicolon.
    EXPECT_EQ(items(1001).section(QLatin1Char('|'), 3, 3), QStringLiteral("102"));
}

TEST_F(ProformaItems, DoubleClickOnAReadOnlyProformaOpensNothingButRefreshes)
{
    detail(1003, [&](TF_ProformaDetalhe &d) {
        ASSERT_FALSE(d.b_alteraProduto->isEnabled());
        // The detail is itself a modal run, so the count is compared with an earlier one and not
        // with zero.
        const std::size_t modals = dialogs.callsOf(ui::DialogCall::Modal).size();
        // Calls the grid's handler directly, since the disabled change button does not stop a
        // double click.
        d.DBGridProdutos->OnDblClick(d.DBGridProdutos);
        EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), modals);
        EXPECT_TRUE(d.Q_Produtos->Active());
        EXPECT_FALSE(d.Q_Totais->IsEmpty());
    });
}

TEST_F(ProformaItems, NoAdvanceWithoutAPercentage)
{
    // LC90 has no percentage: the stored payment form counts, not the screen's.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET ID_FORMA_PAGAMENTO_EXPORTACAO = 3, VALOR_ADIANTAMENTO_PROFORMA = 99 "
                              "WHERE ID_PROFORMA = 1000"));
    detail(1000, [&](TF_ProformaDetalhe &d) {
        d.atualizarTotais(true);
        // Totals exist, so the zero below comes from the missing percentage and not from a lack of
        // items.
        EXPECT_FALSE(d.Q_Totais->IsEmpty());
    });
    // The advance was set to 99 beforehand, so 0 shows that the refresh wrote it.
    EXPECT_DOUBLE_EQ(seen(QStringLiteral("SELECT VALOR_ADIANTAMENTO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1000")).toDouble(), 0);
}

TEST_F(ProformaItems, F3SearchesActiveProductsAndClearingUnlocksTheText)
{
    detail(1000, [&](TF_ProformaDetalhe &d) {
        inItem([&](TF_ProformaDetalheItem &i, db::Query &q) {
            // A third nested run: the answer to the search must be queued before F3 is pressed.
            dialogs.answerModal([](ui::Form &search) {
                auto &s = static_cast<frame::TF_PesquisaGlobal5 &>(search);
                // Inactive 90020 is not offered.
                EXPECT_FALSE(s.Query->Locate(QStringLiteral("Código"), db::Variant(QStringLiteral("90020"))));
                ASSERT_TRUE(s.Query->Locate(QStringLiteral("Código"), db::Variant(QStringLiteral("10020"))));
                search.setModalResult(ui::mrOk);
            });
            i.edtProduto->setFocus();
            // The search runs modally inside this key press, so the chosen product is already in
            // the row when it returns.
            QTest::keyClick(i.edtProduto, Qt::Key_F3);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), QStringLiteral("10020"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger(), 102);
            EXPECT_FALSE(i.dbeProduto->isEnabled());
            // Cleared: the product key goes and the free text opens.
            q.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
            i.edtProdutoExit(i.edtProduto);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull());
            EXPECT_TRUE(i.dbeProduto->isEnabled());
            EXPECT_TRUE(i.dbeProduto->isVisible());
        });
        // The handler never saves, so inItem cancels the new item at the end.
        d.b_AdicionaProduto->Click();
    });
}

} // namespace
} // namespace vexor::proforma
