// The proforma list on the demo data: the search by boxes, tabs and company,
// the settings it reloads, the re-location, the empty-filter warning, the
// print refusal, and several lists at once.
#include "ProformaTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TcxGrid.h"
#include "module/ModuleApi.h"

#include <QCheckBox>

namespace vexor::proforma {
namespace {

QStringList keyList(moduletest::HostDb &host)
{
    return host.rows(QStringLiteral("SELECT CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY ROWID"));
}

TEST_F(ProformaFixture, SearchFollowsBoxesTabsAndCompany)
{
    open();
    // Company 1: workflow and web acceptance on; the approved tab first.
    EXPECT_TRUE(list->vUtilizaAprovacaoWorkflow);
    EXPECT_TRUE(list->vUtilizaProcessoAceiteWEB);
    EXPECT_TRUE(list->vDistribuiProducaoEncomendada);
    EXPECT_TRUE(list->vValidaProducaoEncomendada);
    EXPECT_EQ(list->TabControl->Tabs(), (QStringList{"Aprovadas", "Aguardando Aprovação", "Reprovadas"}));
    EXPECT_TRUE(list->approvalBandVisible());
    EXPECT_FALSE(list->columnAutoWidth());
    // 1006 has two order links and is listed twice; 'C' is not ticked.
    EXPECT_EQ(ids(), (QStringList{"1007", "1003", "1005", "1006", "1006", "1008"}));
    EXPECT_EQ(keyList(*host), (QStringList{"A", "F", "V", "P", "O"}));
    list->MainTable->setRecNo(4);
    EXPECT_EQ(list->MainTable->FieldByName(QStringLiteral("ORDEM_VENDA"))->AsString(), "880002");
    list->MainTable->setRecNo(5);
    EXPECT_EQ(list->MainTable->FieldByName(QStringLiteral("ORDEM_VENDA"))->AsString(), "880003");
    EXPECT_TRUE(list->chkAguardandoAceiteCliente->isVisibleTo(list));
    EXPECT_EQ(list->chkVendaEfetivada->x(), 558);
    EXPECT_EQ(list->chkVendaNaoRealizada->x(), 664);

    struct Tab { int index; QStringList ids; };
    for (const Tab &t : {Tab{1, {"1001", "1000", "1002"}}, Tab{2, {"1004"}}}) {
        SCOPED_TRACE(t.index);
        list->TabControl->selectTab(t.index);
        EXPECT_EQ(ids(), t.ids);
    }
    // The hidden and unticked boxes: 'C' ticked brings the not-sold proforma.
    list->TabControl->selectTab(0);
    list->chkVendaNaoRealizada->setChecked(true);
    list->B_Localiza->Click();
    EXPECT_EQ(ids(), (QStringList{"1007", "1003", "1005", "1006", "1006", "1008", "1009"}));

    // Company 2: every switch off; its own list, empty approval state included.
    list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
    EXPECT_FALSE(list->vUtilizaAprovacaoWorkflow);
    EXPECT_FALSE(list->vUtilizaProcessoAceiteWEB);
    EXPECT_FALSE(list->vDistribuiProducaoEncomendada);
    EXPECT_TRUE(list->TabControl->Tabs().isEmpty());
    EXPECT_FALSE(list->approvalBandVisible());
    EXPECT_TRUE(list->columnAutoWidth());
    EXPECT_FALSE(list->chkAguardandoAceiteCliente->isVisibleTo(list));
    EXPECT_FALSE(list->chkProformaAceita->isVisibleTo(list));
    EXPECT_EQ(list->chkVendaEfetivada->x(), 290);
    EXPECT_EQ(list->chkVendaNaoRealizada->x(), 420);
    EXPECT_EQ(ids(), (QStringList{"1010", "1011"}));
    // Hidden boxes still count.
    EXPECT_EQ(keyList(*host), (QStringList{"A", "F", "V", "C", "P", "O"}));

    // Back to company 1: no tab is selected, which reads as approved.
    list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 01) FRIGORIFICO PELMORA S/A")));
    EXPECT_EQ(list->TabControl->TabIndex(), -1);
    EXPECT_EQ(ids(), (QStringList{"1007", "1003", "1005", "1006", "1006", "1008", "1009"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ProformaFixture, SearchKeepsTheCurrentProformaAndRefusesAnEmptyFilter)
{
    open();
    locate(1005);
    list->B_Localiza->Click();
    EXPECT_EQ(list->MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsString(), "1005");
    // Not listed any more: the first row.
    list->chkFechadas->setChecked(false);
    list->B_Localiza->Click();
    EXPECT_EQ(list->MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsString(), "1007");

    for (QCheckBox *b : {list->chkAbertas, list->chkFechadas, list->chkAguardandoAceiteCliente, list->chkProformaAceita,
                         list->chkVendaEfetivada, list->chkVendaNaoRealizada})
        b->setChecked(false);
    // Clicked by the user, the guard swallows the silent abort.
    EXPECT_THROW(list->B_LocalizaClick(list->B_Localiza), Abort);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "É Necessário Informar uma Situação para o Filtro!");
    EXPECT_EQ(dialogs.messages()[0].type, ui::mtWarning);
    // Key 1 was emptied first; the list stays open as it was.
    EXPECT_TRUE(keyList(*host).isEmpty());
    EXPECT_TRUE(list->MainTable->Active());
    EXPECT_EQ(ids(), (QStringList{"1007", "1006", "1006", "1008"}));
    EXPECT_TRUE(list->isVisible());
}

TEST_F(ProformaFixture, OwnCaptionsSurviveTheBaseTranslation)
{
    open();
    for (int language : {2, 3, 1}) {
        SCOPED_TRACE(language);
        frame::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
        EXPECT_EQ(list->windowTitle(), "Proformas");
        EXPECT_EQ(list->B_Pesquisa_Principal->text(), "&Copia");
    }
}

TEST_F(ProformaFixture, PrintIsRefusedUnlessClosedOrSold)
{
    open();
    list->TabControl->selectTab(1);
    struct Case { int id; bool refused; };
    for (const Case c : {Case{1000, true}, Case{1002, false}}) {
        SCOPED_TRACE(c.id);
        dialogs.clear();
        locate(c.id);
        list->B_Print->Click();
        ASSERT_EQ(dialogs.messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(dialogs.messages()[0].text, "Só é permitido imprimir uma Proforma que esteja Fechada ou Venda Efetivada!");
            EXPECT_EQ(dialogs.messages()[0].type, ui::mtInformation);
        }
    }
}

TEST_F(ProformaFixture, NoMaintainRightTakesNewAndDeleteAwayAfterEverySearch)
{
    as(QStringLiteral("CONSULTA"));
    open();
    EXPECT_FALSE(list->B_Novo->isEnabled());
    EXPECT_FALSE(list->B_Exclui->isEnabled());
    list->B_Localiza->Click();
    EXPECT_FALSE(list->B_Novo->isEnabled());
    EXPECT_FALSE(list->Novo1->isEnabled());
    EXPECT_TRUE(list->B_Altera->isEnabled());
}

// Each list keeps its own detail and settings; unloading with one open is safe.
TEST_F(ProformaFixture, TwoListsKeepTheirOwnDetailAndSettings)
{
    ASSERT_EQ(Ex_F_Proforma(nullptr, 0), VEXOR_OK);
    TF_Proforma *first = F_Proforma;
    ASSERT_EQ(Ex_F_Proforma(nullptr, 0), VEXOR_OK);
    TF_Proforma *second = F_Proforma;
    ASSERT_NE(first, second);
    second->cbxEmpresa->pick(second->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
    EXPECT_TRUE(first->vUtilizaAprovacaoWorkflow);
    EXPECT_FALSE(second->vUtilizaAprovacaoWorkflow);
    EXPECT_NE(first->F_ProformaDetalhe, second->F_ProformaDetalhe);
    EXPECT_EQ(first->F_ProformaDetalhe->Lista(), first);
    EXPECT_EQ(second->F_ProformaDetalhe->Lista(), second);
    // The first list's delete rule works on its own row, not the latest list's.
    first->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(1003.0));
    second->MainTable->First();
    EXPECT_THROW(first->F_ProformaDetalhe->ExcluiRegistro(*first->MainTable, false, ui::mrYes), Abort);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Operação não permitida! Não é possível excluir uma proforma Fechada!");
    first->Close();
    EXPECT_FALSE(first->isVisible());
    // LibExit leaves the open lists with the application; unloading frees them.
    frame::releaseModule();
    EXPECT_EQ(F_Proforma, second);
    ui::Application::instance().FreeOwned();
    EXPECT_EQ(F_Proforma, nullptr);
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(host->handle());
}

// A modal list freed after its run leaves a non-modal one working.
TEST_F(ProformaFixture, AModalListFreedLeavesAnOpenOneWorking)
{
    ASSERT_EQ(Ex_F_Proforma(nullptr, 0), VEXOR_OK);
    TF_Proforma *kept = F_Proforma;
    dialogs.answerModal([](ui::Form &f) { f.setModalResult(ui::mrCancel); });
    ASSERT_EQ(Ex_F_Proforma(nullptr, 1), VEXOR_OK);
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), 1u);
    EXPECT_EQ(F_Proforma, nullptr);
    kept->B_Localiza->Click();
    EXPECT_EQ(kept->MainTable->RecordCount(), 6);
    kept->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(1003.0));
    EXPECT_THROW(kept->F_ProformaDetalhe->ExcluiRegistro(*kept->MainTable, false, ui::mrYes), Abort);
    EXPECT_EQ(dialogs.messages().back().text, "Operação não permitida! Não é possível excluir uma proforma Fechada!");
    frame::releaseModule();
    ui::Application::instance().FreeOwned();
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(host->handle());
}

} // namespace
} // namespace vexor::proforma
