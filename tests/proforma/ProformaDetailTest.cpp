// The proforma detail on the demo data: editing set-up by situation and
// right, look-ups when an edit is left, F3 searches, the consignee switch,
// totals, and a plant ticked on a new proforma.
#include "ProformaTestSupport.h"

#include "frame/screens/TF_PesquisaGlobal5.h"
#include "proforma/TF_ProformaDetalheItem.h"
#include "proforma/TF_ProformaDetalheRegulariza.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBFieldControls.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QTest>

namespace vexor::proforma {
namespace {

class ProformaDetail : public ProformaFixture {
protected:
    TF_ProformaDetalhe *detail() const { return list->F_ProformaDetalhe; }
    db::Field *field(const char *name) const { return list->MainTable->FieldByName(QString::fromLatin1(name)); }
    // Opens the detail on proforma `id` as Change does and runs `action` in it.
    void change(int id, const std::function<void(TF_ProformaDetalhe &)> &action)
    {
        if (list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(double(id))) == false) {
            list->TabControl->selectTab(1);
            locate(id);
        }
        dialogs.answerModal([&](ui::Form &f) {
            action(static_cast<TF_ProformaDetalhe &>(f));
            f.setModalResult(ui::mrCancel);
        });
        detail()->AlteraRegistro(*list->MainTable);
    }
};

TEST_F(ProformaDetail, EditingSetUpFollowsSituationAndRight)
{
    struct Case {
        const char *user;
        int id;
        bool editable;
        const char *closeCaption;
        bool closeEnabled, regularise;
    };
    const Case cases[] = {
        {"DEMO", 1000, true, "S&olicitar Aprovação", true, false},
        {"DEMO", 1003, false, "&Reabrir", true, true},   // closed, approved, not regularised
        {"DEMO", 1002, false, "&Reabrir", true, false},  // closed, approval pending
        {"DEMO", 1006, false, "&Reabrir", false, false}, // sold
        {"DEMO", 1009, false, "&Reabrir", false, false}, // not sold
        {"CONSULTA", 1000, false, "S&olicitar Aprovação", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.user)).arg(c.id).toStdString());
        as(QString::fromLatin1(c.user));
        open();
        list->chkVendaNaoRealizada->setChecked(true);
        list->B_Localiza->Click();
        change(c.id, [&](TF_ProformaDetalhe &d) {
            EXPECT_EQ(d.dbeImportador->isReadOnly(), !c.editable);
            EXPECT_EQ(d.cxDBDateEdit1->isEnabled(), c.editable);
            EXPECT_EQ(d.B_Grava->isEnabled(), c.editable);
            EXPECT_TRUE(d.B_Sair->isEnabled());
            EXPECT_EQ(d.B_Fechar->text(), QString::fromUtf8(c.closeCaption));
            EXPECT_EQ(d.B_Fechar->isEnabled(), c.closeEnabled);
            EXPECT_EQ(d.B_Regularizar->isEnabled(), c.regularise);
            EXPECT_EQ(d.Grava1->isEnabled(), c.editable);
            EXPECT_EQ(d.cxGridProducaoLiberado->CanToggle(), c.editable);
            // Automatic numbering: the number is not typed.
            EXPECT_TRUE(field("NUMERO_PROFORMA")->ReadOnly);
            EXPECT_TRUE(d.pnlSituacaoAprovacao->isVisible());
        });
        ui::FreeAndNil(list);
    }
}

TEST_F(ProformaDetail, ShowLoadsItemsTotalsApprovalAndPlants)
{
    open();
    change(1000, [&](TF_ProformaDetalhe &d) {
        EXPECT_EQ(d.Q_Produtos->RecordCount(), 2);
        EXPECT_EQ(d.Q_Totais->FieldByName(QStringLiteral("VALOR_ITEM"))->AsFloat(), 171000.0);
        EXPECT_EQ(d.Q_Totais->FieldByName(QStringLiteral("TOTAL_ADIANTAMENTO"))->AsFloat(), 51300.0);
        EXPECT_EQ(d.Q_Totais->FieldByName(QStringLiteral("TOTAL_ADIANTAMENTO"))->DisplayText(),
                  ui::FormatFloat(QStringLiteral("##,###,##0.00"), 51300));
        EXPECT_EQ(d.lblSituacaoAprovacao->text(), "Aguardando Aprovação");
        EXPECT_TRUE(d.rgPrePagamento->isEnabled()); // 30 % and open
        EXPECT_TRUE(d.PageControl1->TabVisible(d.tabProducao));
        // Companies 1 and 2 have active lines; company 5 only inactive ones.
        EXPECT_EQ(d.Q_Producao->RecordCount(), 2);
        d.Q_Producao->First();
        EXPECT_EQ(d.Q_Producao->FieldByName(QStringLiteral("LIBERADO"))->AsInteger(), 1);
        d.Q_Producao->Next();
        EXPECT_EQ(d.Q_Producao->FieldByName(QStringLiteral("LIBERADO"))->AsInteger(), 0);
        // The consignee is not another entity: its controls are read-only.
        EXPECT_TRUE(d.ebtConsignatarioCodigo->isReadOnly());
        EXPECT_FALSE(d.btnConsignatario->isEnabled());
        EXPECT_EQ(list->MainTable->State(), db::dsEdit);
    });
}

TEST_F(ProformaDetail, LookUpsWhenEditsAreLeft)
{
    open();
    change(1000, [&](TF_ProformaDetalhe &d) {
        // An unknown code empties its description.
        field("CODIGO_INCOTERMS")->setAsString(QStringLiteral("ZZZ"));
        d.dbeIncotermsExit(d.dbeIncoterms);
        EXPECT_EQ(field("DESCRICAO_INCOTERMS")->AsString(), "");
        // The destination port goes only when the country really changed.
        d.dbePaisDestinoEnter(d.dbePaisDestino);
        d.dbePaisDestinoExit(d.dbePaisDestino);
        EXPECT_EQ(field("PORTO_DESTINO")->AsString(), "20");
        d.dbePaisDestinoEnter(d.dbePaisDestino);
        field("CODIGO_PAIS_DESTINO")->setAsFloat(3514);
        d.dbePaisDestinoExit(d.dbePaisDestino);
        EXPECT_EQ(field("DESCRICAO_PAIS_DESTINO")->AsString(), "HONG KONG");
        EXPECT_TRUE(field("PORTO_DESTINO")->IsNull());
        // A port of another country is refused and the handler stops there.
        field("PORTO_DESTINO")->setAsFloat(20);
        EXPECT_THROW(d.dbePortoDestinoExit(d.dbePortoDestino), Abort);
        EXPECT_EQ(dialogs.messages().back().text, "Porto não cadastrado no Sistema ou não corresponte ao país informado!");
        field("PORTO_DESTINO")->setAsFloat(30);
        d.dbePortoDestinoExit(d.dbePortoDestino);
        EXPECT_EQ(field("DESCRICAO_PORTO_DESTINO")->AsString(), "HONG KONG");
        field("PORTO_ORIGEM")->setAsFloat(30);
        EXPECT_THROW(d.dbePortoOrigemExit(d.dbePortoOrigem), Abort);
        EXPECT_EQ(dialogs.messages().back().text,
                  "Porto não cadastrado no Sistema ou não corresponte ao país da empresa da Proforma!");
        // Importer by code: an inactive customer is not found; an active one fills the row.
        d.edtCodigoImportadorEnter(d.edtCodigoImportador);
        field("CODIGO_IMPORTADOR")->setAsFloat(504);
        d.edtCodigoImportadorExit(d.edtCodigoImportador);
        EXPECT_EQ(dialogs.messages().back().text, "Importador não encontrado no Sistema!");
        EXPECT_TRUE(field("CODIGO_IMPORTADOR")->IsNull());
        field("CODIGO_IMPORTADOR")->setAsFloat(506);
        d.edtCodigoImportadorExit(d.edtCodigoImportador);
        EXPECT_EQ(field("IMPORTADOR")->AsString(), "VICTORIA COLD STORAGE LTD");
        EXPECT_EQ(field("DESCRICAO_PAIS_IMPORTADOR")->AsString(), "HONG KONG");
        // Left unchanged, the code does not reload a typed address.
        field("ENDERECO")->setAsString(QStringLiteral("TYPED BY HAND"));
        d.edtCodigoImportadorEnter(d.edtCodigoImportador);
        d.edtCodigoImportadorExit(d.edtCodigoImportador);
        EXPECT_EQ(field("ENDERECO")->AsString(), "TYPED BY HAND");
        // The consignee's address lines are joined by a carriage return alone.
        d.ckbConsignatarioDiferente->userClick();
        EXPECT_FALSE(d.ebtConsignatarioCodigo->isReadOnly());
        field("CODIGO_CONSIGNATARIO")->setAsFloat(502);
        d.ebtConsignatarioCodigoExit(d.ebtConsignatarioCodigo);
        EXPECT_EQ(field("ENDERECO_CONSIGNATARIO")->AsString(), "18 CANTON ROAD, TSIM SHA TSUI\rHONG KONG\r999077");
        EXPECT_EQ(field("DESCRICAO_PAIS_CONSIGNATARIO")->AsString(), "HONG KONG");
        // Unticked while editing: the consignee goes.
        d.ckbConsignatarioDiferente->userClick();
        EXPECT_TRUE(field("CODIGO_CONSIGNATARIO")->IsNull());
        EXPECT_TRUE(field("ENDERECO_CONSIGNATARIO")->IsNull());
    });
}

TEST_F(ProformaDetail, F3OpensTheSearchAndTheChoiceIsLookedUp)
{
    open();
    change(1000, [&](TF_ProformaDetalhe &d) {
        dialogs.answerModal([](ui::Form &search) {
            auto &s = static_cast<frame::TF_PesquisaGlobal5 &>(search);
            s.Query->Locate(QStringLiteral("Código"), db::Variant(QStringLiteral("FOB")));
            search.setModalResult(ui::mrOk);
        });
        d.dbeIncoterms->setFocus();
        QTest::keyClick(d.dbeIncoterms, Qt::Key_F3);
        EXPECT_EQ(field("CODIGO_INCOTERMS")->AsString(), "FOB");
        EXPECT_EQ(field("DESCRICAO_INCOTERMS")->AsString(), "FREE ON BOARD");
        // The destination port's search needs the destination country first.
        field("CODIGO_PAIS_DESTINO")->Clear();
        EXPECT_THROW(d.b_portoDestinoClick(d.b_portoDestino), Abort);
        EXPECT_EQ(dialogs.messages().back().text, "Informe o País de Origem!");
    });
    const auto modals = dialogs.callsOf(ui::DialogCall::Modal);
    ASSERT_GE(modals.size(), 2u);
    EXPECT_EQ(modals[1].formClass, "TF_PesquisaGlobal5");
}

// Every screen's F3 (the code edits of the detail, the item dialog's product
// code, the regularisation grid) whose search ends in the silent abort after
// its message: that handler ends alone, the message shows once, no error
// leaves the key, and the screen stays open with what was typed.
TEST_F(ProformaDetail, AnF3WhoseHandlerAbortsEndsOnlyThatHandler)
{
    open();
    const auto pressF3 = [&](ui::Form &screen, QWidget *control, const char *name) {
        SCOPED_TRACE(name);
        const std::size_t before = dialogs.messages().size();
        dialogs.answerModal([](ui::Form &) {
            ui::MessageDlg(QStringLiteral("Pesquisa interrompida"), ui::mtError, ui::mbOK);
            throw Abort();
        });
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F3); // an escaping error would end the test program
        EXPECT_EQ(dialogs.pendingSteps(), 0u) << "the search did not open";
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().back().text, "Pesquisa interrompida");
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.ModalResult(), ui::mrNone);
    };
    // (1003 first: it is on the list's first tab.)
    change(1003, [&](TF_ProformaDetalhe &d) {
        dialogs.answerModal([&](ui::Form &f) {
            auto &r = static_cast<TF_ProformaDetalheRegulariza &>(f);
            pressF3(r, r.cxGridProdutos, "cxGridProdutos");
            f.setModalResult(ui::mrCancel);
        });
        ui::Application::instance().Guard(d.B_Regularizar, [&] { d.B_Regularizar->Click(); });
        list->MainTable->Cancel();
    });
    change(1000, [&](TF_ProformaDetalhe &d) {
        d.dbeEmbarque->setFocus();
        QTest::keyClicks(d.dbeEmbarque, QStringLiteral(" KEPT"));
        d.ckbConsignatarioDiferente->click(); // the consignee's search opens
        const std::pair<QWidget *, const char *> edits[] = {
            {d.dbePaisImport, "dbePaisImport"},   {d.dbePaisDestino, "dbePaisDestino"},
            {d.dbePortoDestino, "dbePortoDestino"}, {d.dbeIncoterms, "dbeIncoterms"},
            {d.dbePortoOrigem, "dbePortoOrigem"}, {d.edtCodigoImportador, "edtCodigoImportador"},
            {d.ebtConsignatarioCodigo, "ebtConsignatarioCodigo"}, {d.edtMoeda, "edtMoeda"},
            {d.dbeFormaPagto, "dbeFormaPagto"}};
        for (const auto &[edit, name] : edits)
            pressF3(d, edit, name);
        EXPECT_TRUE(d.dbeEmbarque->text().endsWith(QStringLiteral(" KEPT"))) << d.dbeEmbarque->text().toStdString();
        dialogs.answerModal([&](ui::Form &f) {
            auto &item = static_cast<TF_ProformaDetalheItem &>(f);
            pressF3(item, item.edtProduto, "edtProduto");
            f.setModalResult(ui::mrCancel);
        });
        ui::Application::instance().Guard(d.b_alteraProduto, [&] { d.b_alteraProduto->Click(); });
        list->MainTable->Cancel();
    });
}

// Ticking the first plant of a new proforma saves the proforma (plant check
// off for that save), then inserts the plant row at once.
TEST_F(ProformaDetail, APlantTickedOnANewProformaSavesItFirst)
{
    open();
    QString id;
    dialogs.answerModal([&](ui::Form &f) {
        auto &d = static_cast<TF_ProformaDetalhe &>(f);
        id = field("ID_PROFORMA")->AsString();
        field("DATA_EMISSAO")->setAsString(QStringLiteral("15/01/2025"));
        field("CODIGO_MOEDA")->setAsFloat(2);
        field("PORTO_ORIGEM")->setAsFloat(10);
        field("CODIGO_FORMA_PAGAMENTO")->setAsString(QStringLiteral("AD30"));
        ASSERT_TRUE(d.Q_Producao->Active());
        d.Q_Producao->First();
        // Space in the focused "Liberado" cell ticks the plant.
        d.cxGridProducaoDBTableView1->setFocusedColumn(d.cxGridProducaoLiberado);
        QTest::keyClick(d.cxGridProducaoDBTableView1, Qt::Key_Space);
        EXPECT_EQ(d.Q_Producao->State(), db::dsEdit);
        EXPECT_EQ(d.Q_Producao->FieldByName(QStringLiteral("LIBERADO"))->AsInteger(), 1);
        d.cxGridProducaoExit(d.cxGridProducaoDBTableView1);
        EXPECT_TRUE(dialogs.messages().empty());
        f.setModalResult(ui::mrCancel);
    });
    list->B_Novo->Click();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(seen(QStringLiteral("SELECT NUMERO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = %1").arg(id)).toString(), "PEL/43");
    EXPECT_EQ(seen(QStringLiteral("SELECT CODIGO_EMPRESA FROM PROFORMA_LINHA_PRODUCAO WHERE ID_PROFORMA = %1").arg(id)).toInt(), 1);
    // With the plant stored, the normal save's plant check passes.
    EXPECT_TRUE(list->vValidaProducaoEncomendada == false);
}

} // namespace
} // namespace vexor::proforma
