// The save rules of the proforma row in their order, the numbering, the
// delete rules and the justification's shorter road, each checked from a
// second connection that sees only committed work.
#include "ProformaTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"

#include <QObject>

namespace vexor::proforma {
namespace {

class ProformaSave : public ProformaFixture {
protected:
    TF_ProformaDetalhe *detail() const { return list->F_ProformaDetalhe; }
    db::Field *field(const char *name) const { return list->MainTable->FieldByName(QString::fromLatin1(name)); }
    // Saves through the detail's base save; returns the message shown, or "" when it saved.
    QString save()
    {
        dialogs.clear();
        detail()->MainTable = list->MainTable;
        if (list->MainTable->State() == db::dsBrowse)
            list->MainTable->Edit();
        try {
            detail()->Grava();
        } catch (const Abort &) {
            EXPECT_EQ(list->MainTable->State(), db::dsEdit) << "a refused save leaves the row in editing";
            return dialogs.messages().empty() ? QStringLiteral("<abort>") : dialogs.messages().back().text;
        }
        return {};
    }
    QVariant counter(int company)
    {
        return seen(QStringLiteral("SELECT ULTIMO_NUMERO_PROFORMA FROM PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = %1").arg(company));
    }
};

TEST_F(ProformaSave, EachRefusalInOrderWritesNothing)
{
    open();
    list->TabControl->selectTab(1);
    locate(1001);
    detail()->MainTable = list->MainTable;
    detail()->show(); // the currency and date rules hold while the detail shows
    struct Step {
        const char *field;
        QVariant value;
        const char *message;
    };
    const Step steps[] = {
        {"PORTO_DESTINO", 40, "Porto não cadastrado no Sistema ou não corresponte ao país informado!"},
        {"PORTO_DESTINO", 21, nullptr},
        {"PORTO_ORIGEM", 20, "Porto não cadastrado no Sistema ou não corresponte ao país da empresa da Proforma!"},
        {"PORTO_ORIGEM", QVariant(), "Porto não cadastrado no Sistema ou não corresponte ao país da empresa da Proforma!"},
        {"PORTO_ORIGEM", 11, nullptr},
        {"CODIGO_MOEDA", QVariant(), "É necessário informar a moeda!"},
        {"CODIGO_MOEDA", 2, nullptr},
        {"DATA_EMISSAO", QVariant(), "Operação não permitida. É obrigatório preencher a Data Embarque."},
        {"DATA_EMISSAO", QStringLiteral("12/01/2025"), nullptr},
        {"CODIGO_IMPORTADOR", 503, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        // Two history rows on the latest day: the higher id (a block) decides.
        {"CODIGO_IMPORTADOR", 505, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        // Blocked, then released: passes.
        {"CODIGO_IMPORTADOR", 502, nullptr},
        {"CODIGO_FORMA_PAGAMENTO", QString(), "É necessário informar a Forma de Pagamento!"},
        {"CODIGO_FORMA_PAGAMENTO", QStringLiteral("XX"), "Forma de Pagamento não localizado! Por favor verifique."},
        {"CODIGO_FORMA_PAGAMENTO", QStringLiteral("CAD"),
         "Atenção! É necessário selecionar ao menos uma empresa na aba Produção. Por favor verifique."},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.field);
        if (list->MainTable->State() == db::dsBrowse)
            list->MainTable->Edit();
        db::Field *f = field(s.field);
        if (s.value.isNull() || (s.value.typeId() == QMetaType::QString && s.value.toString().isEmpty()))
            f->Clear();
        else
            f->setAsString(s.value.toString());
        if (!s.message)
            continue;
        EXPECT_EQ(save(), QString::fromUtf8(s.message));
        EXPECT_EQ(dialogs.messages().back().type,
                  QString::fromUtf8(s.message).startsWith(QStringLiteral("Atenção")) ? ui::mtWarning : ui::mtError);
        // Neither the row, nor the counter moved inside the refused save.
        EXPECT_EQ(counter(1).toInt(), 41);
        EXPECT_TRUE(seen(QStringLiteral("SELECT NUMERO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1001")).isNull());
        EXPECT_EQ(seen(QStringLiteral("SELECT PORTO_DESTINO FROM PROFORMA WHERE ID_PROFORMA = 1001")).toInt(), 21);
    }
    // With a plant the save goes through; the host's own pending work commits with it.
    host->exec(QStringLiteral("INSERT INTO VEXOR_VEN.PROFORMA_LINHA_PRODUCAO (ID_PROFORMA_LINHA_PRODUCAO, ID_PROFORMA, "
                              "CODIGO_EMPRESA) VALUES (900, 1001, 1)"));
    host->connection().StartTransaction();
    host->exec(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)"));
    EXPECT_EQ(save(), QString());
    EXPECT_FALSE(host->connection().InTransaction());
    // PEL/42 is taken by a proforma of company 2: 43, and the counter stays there.
    EXPECT_EQ(field("NUMERO_PROFORMA")->AsString(), "PEL/43");
    EXPECT_EQ(counter(1).toInt(), 43);
    EXPECT_EQ(seen(QStringLiteral("SELECT NUMERO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1001")).toString(), "PEL/43");
    EXPECT_EQ(seen(QStringLiteral("SELECT CODIGO_IMPORTADOR FROM PROFORMA WHERE ID_PROFORMA = 1001")).toInt(), 502);
    EXPECT_EQ(seen(QStringLiteral("SELECT ID_FORMA_PAGAMENTO_EXPORTACAO FROM PROFORMA WHERE ID_PROFORMA = 1001")).toInt(), 2);
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM CLAUSULA_IN WHERE CHAVE = 77")).toInt(), 1);
    detail()->hide();
}

TEST_F(ProformaSave, RightsDecideBeforeAnyOtherRule)
{
    struct Case { const char *user; const char *message; };
    for (const Case c : {Case{"VISITANTE", "Operação Não Permitida!  Usuário não tem permissão de manutenção!"},
                         Case{"CONSULTA", "Operação Não Permitida! Usuário não tem permissão de manutenção!"}}) {
        SCOPED_TRACE(c.user);
        as(QString::fromLatin1(c.user));
        open();
        list->TabControl->selectTab(1);
        locate(1000);
        list->MainTable->Edit();
        field("PORTO_DESTINO")->setAsFloat(40); // would be refused later
        EXPECT_EQ(save(), QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(seen(QStringLiteral("SELECT PORTO_DESTINO FROM PROFORMA WHERE ID_PROFORMA = 1000")).toInt(), 20);
        // Deleting is refused the same way.
        dialogs.clear();
        list->MainTable->Cancel();
        EXPECT_THROW(detail()->ExcluiRegistro(*list->MainTable, false, ui::mrYes), Abort);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA WHERE ID_PROFORMA = 1000")).toInt(), 1);
        ui::FreeAndNil(list);
    }
}

TEST_F(ProformaSave, NumberingKeepsStoredNumbersAndFollowsTheCompany)
{
    open();
    list->TabControl->selectTab(1);
    locate(1000);
    // A stored number stays after the prefix changed.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO SET PREFIXO_NUMERACAO_PROFORMA = 'XYZ' WHERE CODIGO_EMPRESA = 1"));
    list->MainTable->Edit();
    field("EMBARQUE")->setAsString(QStringLiteral("JANUARY/2026"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(seen(QStringLiteral("SELECT NUMERO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = 1000")).toString(), "PEL/35");
    EXPECT_EQ(counter(1).toInt(), 41);

    // The branch numbers automatically because its head office does, with its own prefix and counter.
    list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
    list->MainTable->Append();
    EXPECT_EQ(field("SITUACAO")->AsString(), "A");
    EXPECT_EQ(field("SITUACAO_APROVACAO")->AsString(), "A");
    EXPECT_EQ(field("PRE_PAGAMENTO")->AsString(), "P");
    EXPECT_EQ(field("REGULARIZADO")->AsString(), "N");
    EXPECT_EQ(field("CODIGO_EMPRESA")->AsString(), "2");
    EXPECT_EQ(field("USUARIO_CRIACAO")->AsString(), "DEMO");
    const QString id = field("ID_PROFORMA")->AsString();
    field("PORTO_ORIGEM")->setAsFloat(11);
    field("CODIGO_FORMA_PAGAMENTO")->setAsString(QStringLiteral("CAD"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(seen(QStringLiteral("SELECT NUMERO_PROFORMA FROM PROFORMA WHERE ID_PROFORMA = %1").arg(id)).toString(), "DRV/8");
    EXPECT_EQ(counter(2).toInt(), 8);

    // Without a settings row of its own the number is empty.
    host->exec(QStringLiteral("DELETE FROM VEXOR_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = 2"));
    list->MainTable->Append();
    const QString id2 = field("ID_PROFORMA")->AsString();
    field("PORTO_ORIGEM")->setAsFloat(11);
    field("CODIGO_FORMA_PAGAMENTO")->setAsString(QStringLiteral("CAD"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA WHERE ID_PROFORMA = %1 AND NUMERO_PROFORMA IS NULL").arg(id2)).toInt(), 1);
}

TEST_F(ProformaSave, DeleteIsRefusedOnlyWhenClosed)
{
    open();
    locate(1003);
    EXPECT_THROW(detail()->ExcluiRegistro(*list->MainTable, false, ui::mrYes), Abort);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Operação não permitida! Não é possível excluir uma proforma Fechada!");
    EXPECT_EQ(dialogs.messages()[0].type, ui::mtWarning);
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA WHERE ID_PROFORMA = 1003")).toInt(), 1);
    // A sold proforma goes, with its items (the database's business).
    dialogs.clear();
    locate(1006);
    detail()->ExcluiRegistro(*list->MainTable, false, ui::mrYes);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA WHERE ID_PROFORMA = 1006")).toInt(), 0);
    EXPECT_EQ(seen(QStringLiteral("SELECT COUNT(*) FROM PROFORMA_ITEM WHERE ID_PROFORMA = 1006")).toInt(), 0);
}

// The no-sale justification saves from the list: no right, no port or code
// rule, written at once without a transaction of its own.
TEST_F(ProformaSave, TheJustificationSkipsTheRightsAndPortRules)
{
    as(QStringLiteral("VISITANTE"));
    open();
    locate(1003);
    QObject dialog;
    list->F_ProformaJustificativa = &dialog;
    list->MainTable->Edit();
    field("PORTO_ORIGEM")->Clear();
    field("SITUACAO")->setAsString(QStringLiteral("C"));
    field("JUSTIFICATIVA_NAO_VENDA")->setAsString(QStringLiteral("PRECO DO CONCORRENTE MENOR"));
    list->MainTable->Post();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(seen(QStringLiteral("SELECT SITUACAO || JUSTIFICATIVA_NAO_VENDA FROM PROFORMA WHERE ID_PROFORMA = 1003")).toString(),
              "CPRECO DO CONCORRENTE MENOR");
    // The payment form still counts.
    locate(1005);
    list->MainTable->Edit();
    field("CODIGO_FORMA_PAGAMENTO")->Clear();
    EXPECT_THROW(list->MainTable->Post(), Abort);
    EXPECT_EQ(dialogs.messages().back().text, "É necessário informar a Forma de Pagamento!");
    list->MainTable->Cancel();
    list->F_ProformaJustificativa = nullptr;
}

} // namespace
} // namespace vexor::proforma
