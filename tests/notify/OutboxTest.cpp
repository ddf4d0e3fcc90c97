// The outbox writer, the variable substitution, the address check and the
// proforma-closed e-mail, on the demo database.
#include "NotifyTestSupport.h"

#include "platform/ui/Component.h"
#include "proforma/ProformaEmail.h"
#include "proforma/TF_Notify.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

namespace vexor::notifytest {
namespace {

using proforma::NotificacaoList;
using proforma::TAnexo;
using proforma::TF_Notify;
using proforma::TNotificacoes;

// A plain delete is replaced by ui::Free, the counterpart of ui::Create, so the screen is released
// the same way on each exit from a test, a failed ASSERT included. unique_ptr skips the deleter
// for a null pointer, so f is never null here.
struct FormDeleter {
    void operator()(QObject *f) const { ui::Free(f); }
};
using NotifyForm = std::unique_ptr<TF_Notify, FormDeleter>;

NotifyForm makeForm() { return NotifyForm(ui::Create<TF_Notify>(nullptr)); }

// Builds a notification without tags or attachments; each test adds what it needs. The key given
// here ends up in the CHAVE column, which is how the tests tell the written rows apart.
std::shared_ptr<TNotificacoes> notificacao(double chave, const QString &destinatario)
{
    auto n = std::make_shared<TNotificacoes>();
    n->chave = chave;
    n->tabela = QStringLiteral("VEXOR_VEN.PROFORMA");
    n->remetente = QStringLiteral("financeiro@pelmora.example");
    n->destinatario = destinatario;
    // The tag is in lower case while the test registers it as <NUMERO_PROFORMA>, so the subject
    // becomes "Proforma PEL/80" only if the substitution ignores case.
    n->assunto = QStringLiteral("Proforma <numero_proforma>");
    // This tag is filled with the attachment names only if the entity carries a variable of that
    // name; otherwise it stays in the message as typed.
    n->mensagem = QStringLiteral("Anexos: <LISTA_ANEXO>");
    n->idProcesso = 1.0;
    n->codigoEmpresa = 1.0;
    return n;
}

// idEntidade decides whether the attachment goes out: 0 and the notification's own entity id are
// written, another id is left out. The file is not opened here, so the path may name one that does
// not exist, as the failure test needs.
std::shared_ptr<TAnexo> anexo(const QString &path, double idEntidade)
{
    auto a = std::make_shared<TAnexo>();
    a->nomeArquivo = QFileInfo(path).fileName();
    a->caminhoArquivo = path;
    a->idEntidade = idEntidade;
    return a;
}

TEST(ValidarEmail, TheSixRulesOnTheUntrimmedAddress)
{
    const struct {
        const char *email;
        bool valid;
    } cases[] = {
        {"a@bc.com", true},           // exactly 8
        {"a@b.com", false},           // 7
        {"", false},
        {"joão@pelmora.com", false},  // ã anywhere
        {"ana@pelmora.cÇm", false},
        {"ÝDA@pelmora.com", false},
        {"anè@pelmora.com", true},    // other marked letters pass
        {".ana@pelmora.com", false},
        {"ana@pelmora.com.", false},
        {"@anapelmora.com", false},
        {"anapelmora.com@", false},
        {"ana.@pelmora.com", false},
        {"ana@.pelmora.com", false},
        {"ana@pel@mora.com", false},
        {"anapelmora.com", false},    // no @
        {"ana@pelmoracom", false},    // no .
        {"an a@pelmora.com", true},   // a blank passes
        {" ana@pelmora.com", true},   // not trimmed, and a blank is allowed
        {"ana~@pelmora.com", true},   // plain tilde and circumflex pass
        {"ana^@pelmora.com", true},
        {"ana\u02DC@pelmora.com", false},
        {"ana\u02C6@pelmora.com", false},
        {"ana*@pelmora.com", false},
        {"ana;x@pelmora.com", false},
        {"ana(x)@pelmora.com", false},
        {"ana§@pelmora.com", false},
        {"ana²@pelmora.com", false},
        {"ana´@pelmora.com", false},
        {"ana_x-y@pelmora.com", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email);
        // The table holds UTF-8 bytes, so they must be decoded as such. Read as Latin-1, the ã of
        // "joão" would become two other characters and the rule on marked letters would be tested
        // on the wrong text.
        EXPECT_EQ(proforma::validarEmail(QString::fromUtf8(c.email)), c.valid);
    }
}

TEST(ValidarEmail, ListsAreCutAtEverySemicolonWithoutTrimmingThePieces)
{
    EXPECT_EQ(proforma::pedacosListaEmail(QStringLiteral("  a@bc.com; d@ef.com  ")),
              QStringList({QStringLiteral("a@bc.com"), QStringLiteral(" d@ef.com")}));
    const struct {
        const char *list;
        bool valid;
    } cases[] = {
        {"ana@pelmora.com;rui@pelmora.com", true},
        {"ana@pelmora.com;rui@pelmora.com;", false},  // empty remainder
        {"ana@pelmora.com; rui@pelmora.com", true},   // the blank stays and passes
        {"", false},
        {"   ", false},
        {"ana@pelmora.com;;rui@pelmora.com", false},
        {"ana@pelmora.com;rui@pelmora", false},
    };
    // A list passes only if each of its pieces passes alone. A closing semicolon leaves an empty
    // last piece, and ";;" an empty middle one, and both fail as an empty address does.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(proforma::validarListaEmail(QString::fromUtf8(c.list)), c.valid);
    }
}

class Outbox : public DemoFixture {};

TEST_F(Outbox, SubstitutionIgnoresCaseReplacesEveryOccurrenceAndChainsToLaterTags)
{
    NotifyForm form = makeForm();
    proforma::TEntidade e;
    // The order of these calls matters, because the substitution takes the tags in the order they
    // were added.
    e.adicionarTag(QStringLiteral("<NUMERO_PROFORMA>"), QStringLiteral("PEL/80"));
    e.adicionarTag(QStringLiteral("<A>"), QStringLiteral("[<B>]"));   // holds a later tag
    e.adicionarTag(QStringLiteral("<B>"), QStringLiteral("b<A>"));    // holds an earlier one
    EXPECT_EQ(form->SubstituiVariavelMensagem(e.ListaTags.get(),
                                              QStringLiteral("<numero_proforma>, <Numero_Proforma> e <NUMERO_PROFORMA>")),
              QStringLiteral("PEL/80, PEL/80 e PEL/80"));
    // One pass over the tags: <A> turns "<a>" into "[<B>]", then <B> turns that into "[b<A>]". <A>
    // has had its turn and is not taken again, so tags that name each other cannot loop.
    EXPECT_EQ(form->SubstituiVariavelMensagem(e.ListaTags.get(), QStringLiteral("<a>")), QStringLiteral("[b<A>]"));
    // A tag the entity does not hold is left in the text rather than blanked.
    EXPECT_EQ(form->SubstituiVariavelMensagem(e.ListaTags.get(), QStringLiteral("<LISTA_ANEXO>")),
              QStringLiteral("<LISTA_ANEXO>"));
}

TEST_F(Outbox, WritesTheRowAndTheAttachmentsOfTheEntityCommittingThePendingWork)
{
    NotifyForm form = makeForm();
    auto n = notificacao(1234.0, QStringLiteral("ana@pelmora.com;rui@pelmora.com"));
    // Entity 7 selects the attachments below: the one with id 0 and the one with id 7 belong to
    // this notification, the one with id 9 does not.
    n->Entidade->idEntidade = 7.0;
    n->Entidade->adicionarTag(QStringLiteral("<NUMERO_PROFORMA>"), QStringLiteral("PEL/80"));
    // The value is empty because only the presence of the variable counts: notificar puts the
    // names of the written attachments in its place, joined by "; ".
    n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
    const QString a = writeFile(QStringLiteral("fatura.pdf"), QByteArray("%PDF-1.4 fatura"));
    const QString b = writeFile(QStringLiteral("boleto.txt"), QByteArray("linha digitavel"));
    const QString c = writeFile(QStringLiteral("outro.txt"), QByteArray("de outra entidade"));
    n->ListaAnexos.AddObject(QStringLiteral("fatura.pdf"), anexo(a, 0));
    // Placed between the two good ones, so that skipping it must not end the loop over the
    // attachments.
    n->ListaAnexos.AddObject(QStringLiteral("outro.txt"), anexo(c, 9));
    n->ListaAnexos.AddObject(QStringLiteral("boleto.txt"), anexo(b, 7));
    NotificacaoList lista;
    lista.AddObject(QStringLiteral("1234"), n);

    // The host's own work, pending in its transaction, commits with the outbox row.
    host->connection().StartTransaction();
    host->exec(QStringLiteral("UPDATE VEXOR.CONFIG_VEXOR SET NOME_SISTEMA = 'VEXOR PENDENTE'"));
    ASSERT_TRUE(form->notificar(lista));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('\n')).toStdString();

    // Each row comes back as one string with its columns joined by "|". The creation date differs
    // on each run, so the CASE reduces it to a fixed word that only tells whether it was filled.
    EXPECT_EQ(host->rows(QStringLiteral(
                  "SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, "
                  "ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA, "
                  "CASE WHEN DATA_CRIACAO IS NULL THEN 'sem data' ELSE 'com data' END FROM VEXOR.NOTIFICACAO")),
              QStringList({QStringLiteral("1|1|DEMO|E|financeiro@pelmora.example|ana@pelmora.com;rui@pelmora.com|"
                                          "Proforma PEL/80|Anexos: fatura.pdf; boleto.txt|0|VEXOR_VEN.PROFORMA|1234|1|com data")}));
    // Ordering by the attachment's own id shows the order of writing, which is that of the list
    // with outro.txt left out.
    EXPECT_EQ(host->rows(QStringLiteral("SELECT ID_NOTIFICACAO, NOME_ARQUIVO FROM VEXOR.NOTIFICACAO_ANEXO "
                                        "ORDER BY ID_NOTIFICACAO_ANEXO")),
              QStringList({QStringLiteral("1|fatura.pdf"), QStringLiteral("1|boleto.txt")}));
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT ANEXO FROM VEXOR.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'fatura.pdf'"))
                  .toQVariant()
                  .toByteArray(),
              QByteArray("%PDF-1.4 fatura"));
    // The transaction was opened by the test and ended by notificar. This alone does not tell a
    // commit from a rollback; the second connection below does.
    EXPECT_FALSE(host->connection().InTransaction());

    // Seen from a second connection: the outbox row and the host's change.
    {
        // A connection sees its own uncommitted changes, so only another one can prove that both
        // the outbox row and the UPDATE were committed.
        QSqlDatabase other = host->database().openQtConnection(QStringLiteral("outbox_reader"));
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT NOME_SISTEMA FROM VEXOR.CONFIG_VEXOR")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("VEXOR PENDENTE"));
        q.finish();
        other.close();
    }
    // Done after the block because Qt wants the QSqlDatabase and QSqlQuery objects of a connection
    // gone before its name is removed; otherwise it warns that the connection is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("outbox_reader"));
}

TEST_F(Outbox, ListOfAttachmentsStaysWhenTheEntityLacksTheVariable)
{
    NotifyForm form = makeForm();
    auto n = notificacao(5.0, QStringLiteral("ana@pelmora.com"));
    n->ListaAnexos.AddObject(QStringLiteral("a.txt"), anexo(writeFile(QStringLiteral("a.txt"), 3), 0));
    NotificacaoList lista;
    lista.AddObject(QStringLiteral("5"), n);
    ASSERT_TRUE(form->notificar(lista));
    // No tag was added to the entity, so the message keeps its placeholder. The attachment is
    // stored all the same, as the count below shows: the variable governs the text, not the files.
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT MENSAGEM FROM VEXOR.NOTIFICACAO")).toString(),
              QStringLiteral("Anexos: <LISTA_ANEXO>"));
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO_ANEXO")).toDouble(), 1.0);
}

TEST_F(Outbox, AnyFailedWriteMakesTheWholeCallFailWhileTheOthersAreStillWritten)
{
    NotifyForm form = makeForm();
    // The database refuses the first notification; the second is good.
    refuseInserts(QStringLiteral("VEXOR"), QStringLiteral("NOTIFICACAO"), QStringLiteral("NEW.CHAVE = '1'"));
    auto ruim = notificacao(1.0, QStringLiteral("ana@pelmora.com"));
    auto boa = notificacao(2.0, QStringLiteral("rui@pelmora.com"));
    NotificacaoList lista;
    lista.AddObject(QStringLiteral("1"), ruim);
    lista.AddObject(QStringLiteral("2"), boa);
    // One refused row is enough for false, yet the loop goes on: the query below finds key 2
    // although key 1, which came first, was refused.
    EXPECT_FALSE(form->notificar(lista));
    // An ASSERT, since the lines below index the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(dialogs->messages()[0].text.startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
    EXPECT_TRUE(dialogs->messages()[0].text.contains(QStringLiteral("inclusao recusada")));
    EXPECT_EQ(dialogs->messages()[0].type, ui::mtError);
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE FROM VEXOR.NOTIFICACAO")), QStringList({QStringLiteral("2")}));

    // An attachment that cannot be read: the row stays, the call fails.
    dialogs->clear();
    auto comAnexo = notificacao(3.0, QStringLiteral("rui@pelmora.com"));
    // The path is inside the test folder but no file was written there, so reading it fails. The
    // readable file comes second to show that the failure does not stop the remaining attachments.
    comAnexo->ListaAnexos.AddObject(QStringLiteral("sumiu.pdf"), anexo(dir.filePath(QStringLiteral("sumiu.pdf")), 0));
    comAnexo->ListaAnexos.AddObject(QStringLiteral("ok.txt"), anexo(writeFile(QStringLiteral("ok.txt"), 4), 0));
    NotificacaoList outra;
    outra.AddObject(QStringLiteral("3"), comAnexo);
    EXPECT_FALSE(form->notificar(outra));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(dialogs->messages()[0].text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")));
    // The inner join leaves out key 2, which has no attachments, so the single row proves both
    // that notification 3 was kept and that only ok.txt was attached to it.
    EXPECT_EQ(host->rows(QStringLiteral("SELECT N.CHAVE, A.NOME_ARQUIVO FROM VEXOR.NOTIFICACAO N, VEXOR.NOTIFICACAO_ANEXO A "
                                        "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO")),
              QStringList({QStringLiteral("3|ok.txt")}));

    // With nothing to write the answer is false, so a caller cannot take an empty list for a
    // success.
    EXPECT_FALSE(form->notificar(NotificacaoList()));
}

TEST_F(Outbox, AMissingSequenceEndsTheCallWithItsError)
{
    NotifyForm form = makeForm();
    host->exec(QStringLiteral("DROP SEQUENCE VEXOR.SQ_NOTIFICACAO"));
    NotificacaoList lista;
    lista.AddObject(QStringLiteral("1"), notificacao(1.0, QStringLiteral("ana@pelmora.com")));
    // Unlike a refused insert, which is shown as a message and turned into false, a failure to
    // draw the id leaves notificar as an exception, before a row is written.
    EXPECT_THROW(form->notificar(lista), db::Error);
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")).toDouble(), 0.0);
}

// --- the proforma-closed e-mail ---------------------------------------------------------------

class ProformaEmailTest : public DemoFixture {
protected:
    // The result tells whether the close may go on, not whether an e-mail was written: without
    // settings it is true and the outbox stays empty. The owner is declared first so that it
    // outlives the object that points to it.
    bool enviar(double id)
    {
        QWidget owner;
        proforma::ProformaEmail email(&owner);
        return email.enviarEmailProforma(id);
    }
};

TEST_F(ProformaEmailTest, WritesTheTemplateWithTheFiveVariables)
{
    const double id = proformaId(QStringLiteral("PEL/80"));
    ASSERT_TRUE(enviar(id));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('\n')).toStdString();
    const QStringList rows = host->rows(QStringLiteral(
        "SELECT REMETENTE, DESTINATARIO, ASSUNTO, TABELA, CHAVE, ID_PROCESSO_NOTIFICACAO, CODIGO_EMPRESA FROM VEXOR.NOTIFICACAO"));
    // The id is a double; the cast to qint64 makes it print as a plain integer, the way the CHAVE
    // column reads back, without an exponent for large values.
    EXPECT_EQ(rows, QStringList({QStringLiteral("marina.alves@pelmora.example|export@pelmora.example;comercial@pelmora.example|"
                                                "Proforma PEL/80 - DAMMAM PRIME MEATS CO|VEXOR_VEN.PROFORMA|%1|1|1")
                                     .arg(qint64(id))}));
    const QString mensagem = host->scalar(QStringLiteral("SELECT MENSAGEM FROM VEXOR.NOTIFICACAO")).toString();
    // The closing time is known only by its shape, hence the digit patterns. Brackets and the
    // final dot are escaped because they are regex syntax, and the anchors make leftover text or
    // an unreplaced tag fail the match.
    const QRegularExpression esperado(QStringLiteral(
        "^Prezados, a proforma PEL/80 do importador DAMMAM PRIME MEATS CO \\(referencia DPM-2025-014\\) foi fechada em "
        "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d por MARINA COSTA ALVES\\.$"));
    EXPECT_TRUE(esperado.match(mensagem).hasMatch()) << mensagem.toStdString();
}

TEST_F(ProformaEmailTest, WithoutSettingsTheCloseGoesOnAndNothingIsWritten)
{
    // Company 2 has no e-mail settings; a user without a staff entity finds no row either.
    EXPECT_TRUE(enviar(proformaId(QStringLiteral("DRV/7"))));
    // PEL/80 belongs to company 1, which does have settings, so after this delete the missing
    // staff row is the only cause left for finding nothing.
    host->exec(QStringLiteral("DELETE FROM VEXOR_RH.FUNCIONARIO"));
    EXPECT_TRUE(enviar(proformaId(QStringLiteral("PEL/80"))));
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")).toDouble(), 0.0);
}

TEST_F(ProformaEmailTest, BadRecipientListsAndAMissingSenderStopTheClose)
{
    const double id = proformaId(QStringLiteral("PEL/80"));
    const QString invalido = QStringLiteral(
        "Atenção! O e-mail para envio da proforma é inválido, favor verificar nos parâmetros de exportação, aba proforma");
    // The values bring their own SQL quotes so that NULL can go into the same statement unquoted.
    // The first list ends in an empty piece, the second has a piece without @, and the third has
    // no address at all.
    for (const char *lista : {"'export@pelmora.example;'", "'export@pelmora.example;comercial'", "NULL"}) {
        SCOPED_TRACE(lista);
        dialogs->clear();
        host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO SET EMAIL_PROFORMA = %1 WHERE CODIGO_EMPRESA = 1")
                       .arg(QString::fromLatin1(lista)));
        EXPECT_FALSE(enviar(id));
        EXPECT_EQ(messageTexts(), QStringList({invalido}));
        EXPECT_EQ(dialogs->messages().at(0).type, ui::mtWarning);
    }

    dialogs->clear();
    // A valid list is put back first, so that the next refusal can only come from the sender.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO SET EMAIL_PROFORMA = 'export@pelmora.example' "
                              "WHERE CODIGO_EMPRESA = 1"));
    // Both sources of the sender's address must go: with E_MAIL alone cleared, a row of
    // ENTIDADE_EMAIL would still supply one.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.ENTIDADE SET E_MAIL = NULL WHERE ID_ENTIDADE = 9080"));
    host->exec(QStringLiteral("DELETE FROM VEXOR_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9080"));
    EXPECT_FALSE(enviar(id));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Atenção! Não foi informado o e-mail do remetente MARINA COSTA "
                                                          "ALVES, favor verificar no cadastro de entidade")}));
    // Covers the four refused calls above at once. It also makes the later read of REMETENTE
    // unambiguous, as the outbox then holds just the row of the last call.
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")).toDouble(), 0.0);

    // The staff entity's other address stands in for a missing E_MAIL.
    dialogs->clear();
    host->exec(QStringLiteral("INSERT INTO VEXOR_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                              "VALUES (899, 9080, 'PE', 'marina.costa@pelmora.example')"));
    EXPECT_TRUE(enviar(id));
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT REMETENTE FROM VEXOR.NOTIFICACAO")).toString(),
              QStringLiteral("marina.costa@pelmora.example"));
}

TEST_F(ProformaEmailTest, AFailedWriteIsReportedAndStopsTheClose)
{
    // The condition holds for every row, so no notification can be inserted.
    refuseInserts(QStringLiteral("VEXOR"), QStringLiteral("NOTIFICACAO"), QStringLiteral("1 = 1"));
    EXPECT_FALSE(enviar(proformaId(QStringLiteral("PEL/80"))));
    const QStringList texts = messageTexts();
    // Two layers report in turn: first the outbox writer with the database's error, then the
    // e-mail code, which sees false and adds its own message.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
    EXPECT_EQ(texts[1], QStringLiteral("Erro ao enviar a proforma"));
    EXPECT_EQ(dialogs->messages().at(1).type, ui::mtError);
}

} // namespace
} // namespace vexor::notifytest
