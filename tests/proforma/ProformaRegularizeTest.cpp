// The regularisation dialog of a closed, approved proforma on the demo data:
// an item bound to a product and the mark written together, "&Sair"
// discarding, an unknown code, and a failing item write leaving nothing.
#include "ProformaTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TPageControl.h"
#include "proforma/TF_ProformaDetalheRegulariza.h"

#include <QCheckBox>
#include <QSqlError>

#include <functional>

namespace vexor::proforma {
namespace {

// Runs the cases through the real forms, the list opening the detail and the detail opening the
// dialog, while queued handlers play the user. What the dialog shows is checked inside the
// handlers; what it stored is checked through item() and mark(), which read over the second
// connection.
class ProformaRegularize : public ProformaFixture {
protected:
    // Opens 1003 in the detail, presses "&Regularizar" and runs `action` in the dialog.
    void regularize(const std::function<void(TF_ProformaDetalheRegulariza &, db::Query &)> &action)
    {
        open();
        locate(1003);
        // Handlers are taken in the order queued: this one gets the detail that AlteraRegistro
        // opens, the next one the dialog that the click below opens. The second therefore runs to
        // its end while this one is still inside Guard, so both must be queued before
        // AlteraRegistro is called.
        dialogs.answerModal([&](ui::Form &f) {
            auto &d = static_cast<TF_ProformaDetalhe &>(f);
            EXPECT_TRUE(d.B_Regularizar->isEnabled());
            ui::Application::instance().Guard(d.B_Regularizar, [&] { d.B_Regularizar->Click(); });
            // Afterwards the items are read again, unfiltered.
            EXPECT_FALSE(d.Q_Produtos->Filtered());
            EXPECT_EQ(d.Q_Produtos->RecordCount(), 2);
            list->MainTable->Cancel();
            f.setModalResult(ui::mrCancel);
        });
        dialogs.answerModal([&](ui::Form &f) {
            auto &r = static_cast<TF_ProformaDetalheRegulariza &>(f);
            db::Query &itens = *list->F_ProformaDetalhe->Q_Produtos;
            action(r, itens);
            // 0 means that no button closed the dialog, as after a refusal. It is then cancelled
            // here; a result set by the action, such as mrOk, is kept.
            if (f.ModalResult() == 0)
                f.setModalResult(ui::mrCancel);
        });
        list->F_ProformaDetalhe->AlteraRegistro(*list->MainTable);
    }
    // Assigning CODIGO_PRODUTO is enough to look the product up: 10030 brings SEQUENCIAL_PRODUTO
    // 103 and the description with it. The row stays in editing, so the caller has to post or
    // cancel.
    void typeCode(db::Query &itens, const QString &code)
    {
        itens.Edit();
        itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->setAsString(code);
    }
    // Gives the stored product id and description of item 10005 as one string, with "-" for a
    // null: "-|FROZEN BEEF TONGUE" before, "103|ALCATRA BOVINA CONGELADA" after.
    QString item() { return seen(QStringLiteral("SELECT NVL(TO_CHAR(SEQUENCIAL_PRODUTO), '-') || '|' || NVL(DESCRICAO_PRODUTO, '-') FROM PROFORMA_ITEM WHERE ID_PROFORMA_ITEM = 10005")).toString(); }
    QString mark() { return seen(QStringLiteral("SELECT REGULARIZADO FROM PROFORMA WHERE ID_PROFORMA = 1003")).toString(); }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::DialogCall &c : dialogs.messages())
            out << c.text;
        return out;
    }
};

TEST_F(ProformaRegularize, BoundItemAndMarkAreWrittenTogether)
{
    regularize([&](TF_ProformaDetalheRegulariza &r, db::Query &itens) {
        // Only the item without a product is listed; the registered importer is locked.
        EXPECT_EQ(itens.RecordCount(), 1);
        EXPECT_TRUE(r.edtCodigoImportador->isReadOnly());
        EXPECT_FALSE(r.btnImportador->isEnabled());
        typeCode(itens, QStringLiteral("10030"));
        EXPECT_EQ(itens.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString(), QStringLiteral("ALCATRA BOVINA CONGELADA"));
        itens.Post();
        // Still listed: the filter reads the value of when the items were read.
        EXPECT_EQ(itens.RecordCount(), 1);
        ui::Application::instance().Guard(r.B_Regulariza, [&] { r.B_Regulariza->Click(); });
        EXPECT_EQ(r.ModalResult(), ui::mrOk);
    });
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(item(), QStringLiteral("103|ALCATRA BOVINA CONGELADA"));
    EXPECT_EQ(mark(), QStringLiteral("S"));
}

TEST_F(ProformaRegularize, MissingProductAndUnknownCodeKeepTheDialogOpen)
{
    regularize([&](TF_ProformaDetalheRegulariza &r, db::Query &itens) {
        // The item still has no product, so the click is refused and the result stays 0, which
        // keeps the dialog open for the next attempt.
        ui::Application::instance().Guard(r.B_Regulariza, [&] { r.B_Regulariza->Click(); });
        EXPECT_EQ(r.ModalResult(), 0);
        itens.Edit();
        // The refusal comes from the assignment itself, not from Post. It throws and leaves
        // SEQUENCIAL_PRODUTO null, so an unknown code can't keep a product id.
        EXPECT_ANY_THROW(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->setAsString(QStringLiteral("99999")));
        EXPECT_TRUE(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull());
        itens.Cancel();
    });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Atenção! O Produto(FROZEN BEEF TONGUE) precisa ser regularizado. Por favor verifique."),
                                       QStringLiteral("Produto não localizado. Por favor verifique.")}));
    EXPECT_EQ(mark(), QStringLiteral("N"));
}

TEST_F(ProformaRegularize, SairDiscardsEverything)
{
    regularize([&](TF_ProformaDetalheRegulariza &r, db::Query &itens) {
        typeCode(itens, QStringLiteral("10030"));
        itens.Post();
        r.B_Sair->Click();
    });
    EXPECT_EQ(item(), QStringLiteral("-|FROZEN BEEF TONGUE"));
    EXPECT_EQ(mark(), QStringLiteral("N"));
}

TEST_F(ProformaRegularize, EitherWriteFailingLeavesNeitherItemNorMark)
{
    struct Case {
        // table is the one whose update shall fail, when the trigger's WHEN condition in SQL: 1
        // fires on any row, the other only on the update that sets the mark to S.
        const char *name, *table, *when;
    };
    const Case cases[] = {
        {"item", "PROFORMA_ITEM", "1"},
        {"mark", "PROFORMA", "NEW.REGULARIZADO = 'S'"}, // after the item was written
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh database: the first trigger would otherwise still block the item
        // write, and the second case would never reach the mark.
        TearDown();
        SetUp();
        QSqlQuery q(other);
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. In the
        // mark case the item is already written by then, so it disappears only if the dialog rolls
        // the transaction back.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER VEXOR_VEN.TR_FALHA BEFORE UPDATE ON %1 WHEN %2 "
                                          "BEGIN SELECT RAISE(ABORT, 'ORA-20999: falha injetada'); END")
                               .arg(QLatin1String(c.table), QLatin1String(c.when))))
            << q.lastError().text().toStdString();
        q.finish();
        regularize([&](TF_ProformaDetalheRegulariza &r, db::Query &itens) {
            typeCode(itens, QStringLiteral("10030"));
            itens.Post();
            ui::Application::instance().Guard(r.B_Regulariza, [&] { r.B_Regulariza->Click(); });
            EXPECT_EQ(r.ModalResult(), 0);
            // The change is still pending in the dialog.
            EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger(), 103);
        });
        EXPECT_EQ(item(), QStringLiteral("-|FROZEN BEEF TONGUE"));
        EXPECT_EQ(mark(), QStringLiteral("N"));
    }
}

// regularize() is not used, as 1001 is reached through tab 1. Three codes are tried in one dialog,
// each on the row the last one left.
TEST_F(ProformaRegularize, ImporterCodeFillsClearsOrIsRefused)
{
    // 1001 has a typed importer: the dialog lets a code be given.
    open();
    list->TabControl->selectTab(1);
    locate(1001);
    dialogs.answerModal([&](ui::Form &f) {
        auto &d = static_cast<TF_ProformaDetalhe &>(f);
        d.B_RegularizarClick(&d);
        list->MainTable->Cancel();
        f.setModalResult(ui::mrCancel);
    });
    dialogs.answerModal([&](ui::Form &f) {
        auto &r = static_cast<TF_ProformaDetalheRegulariza &>(f);
        db::Query &row = *list->MainTable;
        const auto field = [&](const char *n) { return row.FieldByName(QString::fromLatin1(n)); };
        EXPECT_FALSE(r.edtCodigoImportador->isReadOnly());
        EXPECT_TRUE(r.btnImportador->isEnabled());
        const QString typed = field("IMPORTADOR")->AsString();
        field("CODIGO_IMPORTADOR")->setAsFloat(501);
        // The lookup runs on leaving the edit. Nothing moves the focus here, so the handler is
        // called after each new code.
        r.edtCodigoImportadorExit(r.edtCodigoImportador);
        EXPECT_NE(field("IMPORTADOR")->AsString(), typed);
        EXPECT_EQ(field("DESCRICAO_IMPORTADOR")->AsString(), field("IMPORTADOR")->AsString());
        EXPECT_FALSE(field("CODIGO_PAIS_IMPORTADOR")->IsNull());
        // 0: the address goes, the name stays.
        const QString name = field("IMPORTADOR")->AsString();
        field("CODIGO_IMPORTADOR")->setAsFloat(0);
        r.edtCodigoImportadorExit(r.edtCodigoImportador);
        EXPECT_TRUE(field("ENDERECO")->IsNull());
        EXPECT_TRUE(field("CODIGO_PAIS_IMPORTADOR")->IsNull());
        EXPECT_EQ(field("IMPORTADOR")->AsString(), name);
        // Unknown among active clients: refused and cleared.
        field("CODIGO_IMPORTADOR")->setAsFloat(99999);
        r.edtCodigoImportadorExit(r.edtCodigoImportador);
        EXPECT_TRUE(field("CODIGO_IMPORTADOR")->IsNull());
        // Leaving by B_Sair drops the edited row, so the stored importer code is still null at the
        // end.
        r.B_Sair->Click();
    });
    list->F_ProformaDetalhe->AlteraRegistro(*list->MainTable);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Importador não encontrado no Sistema!")});
    EXPECT_TRUE(seen(QStringLiteral("SELECT CODIGO_IMPORTADOR FROM PROFORMA WHERE ID_PROFORMA = 1001")).isNull());
}

} // namespace
} // namespace vexor::proforma
