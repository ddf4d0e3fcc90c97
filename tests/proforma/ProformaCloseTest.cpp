// Closing, submitting and reopening a proforma on the demo data: what a
// second connection sees after each road, the refusals in their order, the
// mandatory fields, the approval panel, and each write of the close failed
// in turn.
#include "ProformaTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"

#include <QCheckBox>

#include <QLabel>
#include <QSqlError>

#include <functional>

namespace vexor::proforma {
namespace {

// Drives the detail form through the list's own dataset and judges the outcome mainly by querying
// the database, so a test sees what was stored and not only what the form shows. The usual path is
// to open the list, let change() find a proforma and run an action inside its modal detail, then
// compare row(), outbox() and messages(). The dataset and the recorded dialogs outlive one action,
// so tests with several steps cancel leftover edits and clear the dialogs between them. Failures
// on the database side come from triggers that refuse() creates.
class ProformaClose : public ProformaFixture {
protected:
    TF_ProformaDetalhe *detail() const { return list->F_ProformaDetalhe; }
    // Reads the row the detail is editing, because both work on the list's MainTable. A value set
    // here is therefore pending in the form and goes out with its next save.
    db::Field *field(const char *name) const { return list->MainTable->FieldByName(QString::fromLatin1(name)); }
    // Opens the detail on proforma `id` (any tab of the list) and runs `action` in it.
    void change(int id, const std::function<void(TF_ProformaDetalhe &)> &action)
    {
        list->chkVendaNaoRealizada->setChecked(true);
        bool there = false;
        // Stops at the first tab whose search finds the id and leaves that tab selected. With
        // fewer than three tabs the selection is skipped and the search is repeated on the current
        // one.
        for (int tab = 0; tab < 3 && !there; ++tab) {
            if (list->TabControl->Tabs().size() > tab)
                list->TabControl->selectTab(tab);
            list->B_Localiza->Click();
            // Locate also moves the dataset to the row, and that current row is what
            // AlteraRegistro opens below.
            there = list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(double(id)));
        }
        // A fatal assertion leaves only change(), not the calling test, which then runs on without
        // its action having been executed.
        ASSERT_TRUE(there) << id;
        // Queued before AlteraRegistro, which shows the modal. An ASSERT that fails inside the
        // action returns from the action alone, so mrCancel is still set and the form closes.
        dialogs.answerModal([&](ui::Form &f) {
            action(static_cast<TF_ProformaDetalhe &>(f));
            f.setModalResult(ui::mrCancel);
        });
        detail()->AlteraRegistro(*list->MainTable);
    }
    // The column text is spliced into the SELECT as it stands, so callers can pass an expression
    // and compare several columns as one string, such as "F|P|DEMO".
    QString row(int id, const char *columns)
    {
        return seen(QStringLiteral("SELECT %1 FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = %2")
                        .arg(QLatin1String(columns))
                        .arg(id))
            .toString();
    }
    // Counts the whole table, so callers take a count beforehand and compare the difference.
    int outbox() { return seen(QStringLiteral("SELECT COUNT(*) FROM NOTIFICACAO")).toInt(); }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::DialogCall &c : dialogs.messages())
            out << c.text;
        return out;
    }
    // A server-side refusal of writes to `table` whose row meets `when`.
    void refuse(const QString &schema, const QString &table, const QString &event, const QString &when)
    {
        // The condition is SQL over the NEW row: "1" refuses every such write and "0" none. ABORT
        // undoes the failing statement only, so what becomes of the surrounding transaction
        // depends on the code under test.
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER %1.TR_FALHA BEFORE %2 ON %3 WHEN %4 "
                                          "BEGIN SELECT RAISE(ABORT, 'ORA-20999: falha injetada'); END")
                               .arg(schema, event, table, when)))
            << q.lastError().text().toStdString();
    }
};

TEST_F(ProformaClose, CompanyOneSubmitsWithOutboxRowAndBothPdfs)
{
    open();
    const int before = outbox();
    change(1000, [&](TF_ProformaDetalhe &d) {
        // One button both closes and reopens, told apart by its caption. The fatal check keeps the
        // test from clicking it in the opposite state.
        ASSERT_EQ(d.B_Fechar->text(), QStringLiteral("S&olicitar Aprovação"));
        d.B_Fechar->Click();
        EXPECT_EQ(d.B_Fechar->text(), QStringLiteral("&Reabrir"));
        EXPECT_EQ(d.lblSituacaoAprovacao->text(), QStringLiteral("Aguardando Aprovação"));
        EXPECT_TRUE(d.dbeImportador->isReadOnly());
    });
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(row(1000, "SITUACAO || '|' || SITUACAO_APROVACAO || '|' || USUARIO_FECHAMENTO"), QStringLiteral("F|P|DEMO"));
    EXPECT_FALSE(seen(QStringLiteral("SELECT DATA_FECHAMENTO FROM PROFORMA WHERE ID_PROFORMA = 1000")).isNull());
    EXPECT_EQ(outbox(), before + 1);
    // Each IS NOT NULL gives 1 or 0, so "11" means both attachments are stored and "10" would mean
    // only the first.
    EXPECT_EQ(row(1000, "(ANEXO IS NOT NULL) || (ANEXO_SALES_CONFIRMATION IS NOT NULL)"), QStringLiteral("11"));
}

TEST_F(ProformaClose, CompanyTwoClosesApprovedWithoutMailOrPdf)
{
    open();
    // Picked before change(), so that the searches made there already run for this company.
    list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
    const int before = outbox();
    change(1010, [&](TF_ProformaDetalhe &d) {
        ASSERT_EQ(d.B_Fechar->text(), QStringLiteral("&Fechar"));
        d.B_Fechar->Click();
        EXPECT_FALSE(d.pnlSituacaoAprovacao->isVisible());
    });
    EXPECT_EQ(row(1010, "SITUACAO || SITUACAO_APROVACAO"), QStringLiteral("FA"));
    EXPECT_EQ(outbox(), before);
    // NVL turns a missing attachment into 0. Without it one null would make the whole sum null,
    // and the comparison with "0" would fail.
    EXPECT_EQ(row(1010, "NVL(LENGTH(ANEXO), 0) + NVL(LENGTH(ANEXO_SALES_CONFIRMATION), 0)"), QStringLiteral("0"));
}

TEST_F(ProformaClose, UserWhoMayNotCloseStillSavesChecksAndRegularises)
{
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO_PROFORMA SET FECHAR = 0 WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'DEMO'"));
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET REGULARIZADO = 'N' WHERE ID_PROFORMA = 1000"));
    open();
    change(1000, [&](TF_ProformaDetalhe &d) {
        // Left unsaved on purpose: finding MARCH/2025 in the database afterwards proves that the
        // click saved the row before it was refused.
        field("EMBARQUE")->setAsString(QStringLiteral("MARCH/2025"));
        d.B_Fechar->Click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Operação Não Permitida! Usuário não tem permissão para fechar a proforma!")});
    // The pre-close save and the regularisation were committed; the state was not.
    EXPECT_EQ(row(1000, "SITUACAO || '|' || EMBARQUE || '|' || REGULARIZADO"), QStringLiteral("A|MARCH/2025|S"));
}

TEST_F(ProformaClose, MandatoryFieldsInOrderAndBlanksPass)
{
    struct Case {
        std::vector<const char *> cleared;
        const char *message;
    };
    // The importer case clears two fields because a code or a name is enough. Clearing both SIF
    // fields must report production, which shows that it is checked before export; clearing export
    // alone reaches the later message.
    const Case cases[] = {
        {{"IMPORTADOR", "CODIGO_IMPORTADOR"}, "Operação não permitida. É obrigatório preencher o Código ou Nome do Importador."},
        {{"CODIGO_PAIS_IMPORTADOR"}, "Operação não permitida. É obrigatório preencher o País Importador."},
        {{"CODIGO_PAIS_DESTINO"}, "Operação não permitida. É obrigatório preencher o País Destino."},
        {{"PORTO_DESTINO"}, "Operação não permitida. É obrigatório preencher o Porto Destino."},
        {{"CODIGO_INCOTERMS"}, "Operação não permitida. É obrigatório preencher o Incoterms."},
        {{"PORTO_ORIGEM"}, "Operação não permitida. É obrigatório preencher o Port Origem."},
        {{"ID_FORMA_PAGAMENTO_EXPORTACAO"}, "Operação não permitida. É obrigatório preencher a Forma de Pagamento."},
        {{"CODIGO_MOEDA"}, "Operação não permitida. É obrigatório preencher a Moeda."},
        {{"SIF_PRODUCAO", "SIF_EXPORTACAO"}, "Operação não permitida. É obrigatório preencher o SIF Produção."},
        {{"SIF_EXPORTACAO"}, "Operação não permitida. É obrigatório preencher o SIF Exportação."},
        {{"DATA_EMISSAO"}, "Operação não permitida. É obrigatório preencher a Data Embarque."},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Emptied for each case so that the first recorded message belongs to this one.
        dialogs.clear();
        change(1000, [&](TF_ProformaDetalhe &d) {
            // Straight on the row, past the save rules, as a half-typed screen holds it.
            for (const char *f : c.cleared)
                field(f)->Clear();
            EXPECT_ANY_THROW(d.validarCamposObrigatorios()); // the silent abort
        });
        // Then only the question about the changes left on the row.
        EXPECT_EQ(messages().value(0), QString::fromUtf8(c.message));
        // Drops the cleared fields, so the next case starts from the stored row with only its own
        // fields missing.
        list->MainTable->Cancel();
    }
    // Blanks count as content.
    dialogs.clear();
    change(1000, [&](TF_ProformaDetalhe &d) {
        field("SIF_PRODUCAO")->setAsString(QStringLiteral("  "));
        d.validarCamposObrigatorios();
    });
    // Looks for the word and not for an empty list, since the question about unsaved changes may
    // still appear.
    EXPECT_FALSE(messages().join(QLatin1Char('\n')).contains(QStringLiteral("obrigatório")));
    list->MainTable->Cancel();
    // No item.
    dialogs.clear();
    // Comes last because the delete stays in the database, while the cleared fields above are
    // undone by Cancel.
    host->exec(QStringLiteral("DELETE FROM VEXOR_VEN.PROFORMA_ITEM WHERE ID_PROFORMA = 1000"));
    change(1000, [&](TF_ProformaDetalhe &d) { EXPECT_ANY_THROW(d.validarCamposObrigatorios()); });
    EXPECT_EQ(messages().value(0), QStringLiteral("Operação não permitida. É obrigatório informar ao menos um produto na proforma."));
}

TEST_F(ProformaClose, ReopenRefusalsInOrderThenReopen)
{
    struct Case {
        const char *user;
        int id;
        const char *message;
    };
    const Case cases[] = {
        {"VISITANTE", 1003, "Operação Não Permitida!  Usuário não tem permissão de manutenção!"},
        {"DEMO", 1005, "Operação Não Permitida!  Não é permitido reabrir uma proforma que esta vinculada a uma ordem de venda! "
                       "Ordem Venda: 880001"},
        {"DEMO", 1002, "Existem Solicitações Pendentes de Aprovação para Esta Proforma! Aguarde passar pelo processo de "
                       "Aprovação para Reabrir e realizar novas alterações"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The user is switched before the list is opened, so the list and its detail are created
        // under that user's rights.
        as(QString::fromLatin1(c.user));
        open();
        dialogs.clear();
        change(c.id, [&](TF_ProformaDetalhe &d) {
            ASSERT_EQ(d.B_Fechar->text(), QStringLiteral("&Reabrir"));
            d.B_Fechar->Click();
        });
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        // A refused reopen must leave the stored state closed, whatever message was shown.
        EXPECT_EQ(row(c.id, "SITUACAO"), QStringLiteral("F"));
        // Frees this user's list and clears the pointer before the next case opens its own.
        ui::FreeAndNil(list);
    }
    // The reopen right comes after the sales order.
    as(QStringLiteral("DEMO"));
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO_PROFORMA SET REABRIR = 0 WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'DEMO'"));
    open();
    dialogs.clear();
    // Proforma 1003 passes the sales order and pending approval checks, as its successful
    // reopening below shows, so the withdrawn right is the only thing that can stop it here.
    change(1003, [&](TF_ProformaDetalhe &d) { d.B_Fechar->Click(); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Operação Não Permitida! Usuário não tem permissão para reabrir a proforma!")});
    ui::FreeAndNil(list);

    // Approved: reopened, pending again, not regularised, closing cleared.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO_PROFORMA SET REABRIR = 1 WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'DEMO'"));
    // Set to S first, so that the N found after reopening must have been written by it.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET REGULARIZADO = 'S' WHERE ID_PROFORMA = 1003"));
    open();
    dialogs.clear();
    change(1003, [&](TF_ProformaDetalhe &d) {
        d.B_Fechar->Click();
        EXPECT_EQ(d.B_Fechar->text(), QStringLiteral("S&olicitar Aprovação"));
        EXPECT_FALSE(d.dbeImportador->isReadOnly());
        EXPECT_EQ(d.lblSituacaoAprovacao->text(), QStringLiteral("Aguardando Aprovação"));
    });
    EXPECT_EQ(messages(), QStringList());
    // NVL puts a dash for each cleared closing column, so "APN--" reads as open, pending, not
    // regularised, no closing user and no closing date.
    EXPECT_EQ(row(1003, "SITUACAO || SITUACAO_APROVACAO || REGULARIZADO || NVL(USUARIO_FECHAMENTO, '-') || "
                        "NVL(TO_CHAR(DATA_FECHAMENTO), '-')"),
              QStringLiteral("APN--"));
}

TEST_F(ProformaClose, ApprovalPanelShowsTheThreeStates)
{
    struct Case {
        int id;
        const char *colour, *font, *text;
    };
    const Case cases[] = {
        {1002, "yellow", "black", "Aguardando Aprovação"},
        {1003, "green", "white", "Aprovada"},
        {1004, "red", "white", "Reprovada"},
    };
    // One list serves all the cases, because looking at the panel changes no row.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        change(c.id, [&](TF_ProformaDetalhe &d) {
            EXPECT_TRUE(d.pnlSituacaoAprovacao->isVisible());
            EXPECT_TRUE(d.pnlSituacaoAprovacao->styleSheet().contains(QLatin1String(c.colour)));
            EXPECT_TRUE(d.lblSituacaoAprovacao->styleSheet().contains(QLatin1String(c.font)));
            EXPECT_EQ(d.lblSituacaoAprovacao->text(), QString::fromUtf8(c.text));
        });
    }
}

TEST_F(ProformaClose, EachWriteOfTheCloseFailedInTurnLeavesOnlyWhatWasCommitted)
{
    struct Case {
        const char *name, *schema, *table, *event, *when;
        const char *state;   // SITUACAO|EMBARQUE|REGULARIZADO after the failure
        int outboxRows;      // rows added
        const char *pdfs;    // ANEXO, ANEXO_SALES_CONFIRMATION present
    };
    // Each condition singles out one write by the values it carries: the first save still has
    // state A, the state save is the one that brings F, and the PDF write is the first with an
    // attachment. The last case has a trigger that never fires, which shows that the trigger's
    // mere presence does not disturb the close.
    const Case cases[] = {
        {"pre-close save", "VEXOR_VEN", "PROFORMA", "UPDATE", "NEW.EMBARQUE = 'X' AND NEW.SITUACAO = 'A'", "A|OLD|N", 0, "00"},
        {"outbox", "VEXOR", "NOTIFICACAO", "INSERT", "1", "A|X|S", 0, "00"}, // the e-mail step refuses; regularised all the same
        {"state save", "VEXOR_VEN", "PROFORMA", "UPDATE", "NEW.SITUACAO = 'F'", "A|X|N", 1, "00"},
        {"PDFs", "VEXOR_VEN", "PROFORMA", "UPDATE", "NEW.ANEXO IS NOT NULL", "F|X|N", 1, "00"},
        {"regularisation", "VEXOR_VEN", "PROFORMA", "UPDATE", "NEW.REGULARIZADO = 'S'", "F|X|N", 1, "11"},
        {"none", "VEXOR_VEN", "PROFORMA", "UPDATE", "0", "F|X|S", 1, "11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the fixture is torn down first and then
        // rebuilt. Each case thus starts without the trigger and the committed writes of the
        // previous one.
        TearDown();
        SetUp();
        // Gives both columns known starting values, so OLD or N in the result means that the write
        // in question never took effect.
        host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET REGULARIZADO = 'N', EMBARQUE = 'OLD' WHERE ID_PROFORMA = 1000"));
        refuse(QString::fromLatin1(c.schema), QString::fromLatin1(c.table), QString::fromLatin1(c.event), QString::fromLatin1(c.when));
        open();
        const int before = outbox();
        change(1000, [&](TF_ProformaDetalhe &d) {
            field("EMBARQUE")->setAsString(QStringLiteral("X"));
            // As a person's click: the error reaches the error handler.
            ui::Application::instance().Guard(d.B_Fechar, [&] { d.B_Fechar->Click(); });
            list->MainTable->Cancel(); // leave without saving again
        });
        // For the failed state save this is "A|X|N" with one outbox row: the first save and the
        // notification were already committed, while closing and regularising were not.
        EXPECT_EQ(row(1000, "SITUACAO || '|' || EMBARQUE || '|' || REGULARIZADO"), QString::fromLatin1(c.state));
        EXPECT_EQ(outbox() - before, c.outboxRows);
        EXPECT_EQ(row(1000, "(ANEXO IS NOT NULL) || (ANEXO_SALES_CONFIRMATION IS NOT NULL)"), QString::fromLatin1(c.pdfs));
    }
}

} // namespace
} // namespace vexor::proforma
