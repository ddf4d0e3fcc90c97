/*
 * Sends one proforma by e-mail as a notification, with the sender, recipient and text the database
 * holds for it. The dialog's method finds the id and its ProformaEmail helper; the helper queries
 * the data, copies a row into a TNotificacoes with its tags, checks recipient and sender, then
 * passes the list to a TF_Notify that it creates but does not show. A false result comes after a
 * message to the user, so the caller needs no further one.
 */
#include "proforma/ProformaEmail.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SysUtils.h"
#include "proforma/TF_Notify.h"
#include "proforma/TF_Proforma.h"
#include "proforma/TF_ProformaDetalhe.h"
#include "platform/db/Field.h"

#include <QWidget>

namespace vexor::proforma {

// The owner is both the parent that destroys this object and the owner given to the notify form.
// The query belongs to this object in turn, so neither needs deleting by hand.
ProformaEmail::ProformaEmail(QWidget *owner)
    : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("ProformaEmail"));
    qryDadosEmail = new db::Query(this);
    qryDadosEmail->setObjectName(QStringLiteral("qryDadosEmail"));
    qryDadosEmail->setDatabaseName(QStringLiteral("Data_Base"));
    // USUARIO is joined without a condition: ROWNUM keeps it to one row, and a database user
    // without an employee and entity record leaves the whole result empty. The outer join keeps a
    // user who has no ENTIDADE_EMAIL row, in which case EMAIL_REMETENTE may be null. The other
    // joins are inner, so a company without export parameters or an automatic text also yields no
    // row.
    for (const char *line : {
             "SELECT PF.ID_PROFORMA,",
             "       PF.NUMERO_PROFORMA,",
             "       PF.IMPORTADOR,",
             "       SYSDATE DATA_FECHAMENTO,",
             "       PF.CUSTOMERS_NUMBER NUMERO_REFERENCIA,",
             "       ATXT.ID_AUTO_TEXTO,",
             "       ATXT.ASSUNTO,",
             "       ATXT.MENSAGEM,",
             "       USUARIO.EMAIL_REMETENTE,",
             "       USUARIO.NOME USUARIO,",
             "       PE.EMAIL_PROFORMA EMAIL_DESTINATARIO,",
             "       PN.ID_PROCESSO_NOTIFICACAO,",
             "       PF.CODIGO_EMPRESA",
             "  FROM VEXOR_VEN.PROFORMA PF,",
             "       VEXOR_VEN.PARAMETRO_EXPORTACAO PE,",
             "       VEXOR.AUTO_TEXTO ATXT,",
             "       VEXOR.PROCESSO_NOTIFICACAO PN,",
             "       (SELECT NVL(E.E_MAIL, EM.EMAIL) EMAIL_REMETENTE,",
             "               E.NOME",
             "          FROM VEXOR_RH.FUNCIONARIO F,",
             "               VEXOR_VEN.ENTIDADE E,",
             "               VEXOR_VEN.ENTIDADE_EMAIL EM",
             "         WHERE F.USERNAME    = USER",
             "           AND E.ID_ENTIDADE = F.ID_ENTIDADE",
             "           AND EM.ID_ENTIDADE (+) = E.ID_ENTIDADE",
             "           AND ROWNUM        = 1) USUARIO",
             " WHERE PF.ID_PROFORMA = :ID_PROFORMA",
             "   AND PE.CODIGO_EMPRESA = PF.CODIGO_EMPRESA",
             "   AND PE.ID_AUTO_TEXTO  = ATXT.ID_AUTO_TEXTO",
             "   AND ATXT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO"})
        qryDadosEmail->SQL.Add(QString::fromUtf8(line));
}

ProformaEmail::~ProformaEmail() = default;

bool ProformaEmail::validarListaEmailProforma(const NotificacaoList &list)
{
    // Stops at the first bad address, so at most one warning appears; an empty list passes.
    for (const auto &entrada : list) {
        if (!validarListaEmail(entrada.object->destinatario.toString())) {
            ui::MessageDlg(QStringLiteral("Atenção! O e-mail para envio da proforma é inválido, favor verificar nos "
                                          "parâmetros de exportação, aba proforma"),
                           ui::mtWarning, ui::mbOK);
            return false;
        }
    }
    return true;
}

bool ProformaEmail::enviarEmailProforma(double idProforma)
{
    db::Query &q = *qryDadosEmail;
    // The query is reused from call to call and has to be reopened to take the new id.
    q.Close();
    q.ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(idProforma);
    q.Open();
    // Finding no row counts as success: nothing is sent and no message appears.
    if (q.IsEmpty())
        return true;

    // The form, the notification and the list go on every path.
    std::unique_ptr<TF_Notify, void (*)(TF_Notify *)> form(ui::Create<TF_Notify>(m_owner),
                                                          [](TF_Notify *f) { ui::Free(f); });
    // Declared after the form, the notification and the list are released before it.
    auto notificacao = std::make_shared<TNotificacoes>();
    NotificacaoList lista;

    const auto campo = [&q](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    notificacao->chave = campo("ID_PROFORMA")->AsFloat();
    notificacao->tabela = QStringLiteral("VEXOR_VEN.PROFORMA");
    notificacao->remetente = campo("EMAIL_REMETENTE")->AsString();
    notificacao->destinatario = campo("EMAIL_DESTINATARIO")->AsString();
    notificacao->assunto = campo("ASSUNTO")->AsString();
    notificacao->mensagem = campo("MENSAGEM")->AsString();
    notificacao->idProcesso = campo("ID_PROCESSO_NOTIFICACAO")->Value();
    notificacao->codigoEmpresa = campo("CODIGO_EMPRESA")->Value();

    TEntidade &entidade = *notificacao->Entidade;
    entidade.adicionarTag(QStringLiteral("<NUMERO_PROFORMA>"), campo("NUMERO_PROFORMA")->AsString());
    entidade.adicionarTag(QStringLiteral("<NOME_IMPORTADOR>"), campo("IMPORTADOR")->AsString());
    entidade.adicionarTag(QStringLiteral("<USUARIO>"), campo("USUARIO")->AsString());
    // The server's date and time, the time always written (even at midnight).
    const QDateTime fechamento = campo("DATA_FECHAMENTO")->AsDateTime();
    entidade.adicionarTag(QStringLiteral("<DATA_FECHAMENTO>"),
                          ui::FormatDateTime(QStringLiteral("dd/mm/yyyy"), fechamento) + QLatin1Char(' ') +
                              ui::FormatDateTime(ui::FormatSettings().LongTimeFormat, fechamento));
    entidade.adicionarTag(QStringLiteral("<NUMERO_REFERENCIA>"), campo("NUMERO_REFERENCIA")->AsString());
    // Cast to an integer because QString::number on a double keeps six digits by default: 1234567
    // would become 1.23457e+06.
    lista.AddObject(QString::number(static_cast<qint64>(idProforma)), notificacao);

    if (!validarListaEmailProforma(lista))
        return false;
    // Null when neither E_MAIL nor EMAIL is filled. Tested before notificar, so nothing goes out
    // without a sender.
    if (campo("EMAIL_REMETENTE")->IsNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! Não foi informado o e-mail do remetente ") + campo("USUARIO")->AsString() +
                           QStringLiteral(", favor verificar no cadastro de entidade"),
                       ui::mtWarning, ui::mbOK);
        return false;
    }
    const bool ok = form->notificar(lista);
    if (!ok)
        ui::MessageDlg(QStringLiteral("Erro ao enviar a proforma"), ui::mtError, ui::mbOK);
    return ok;
}

bool TF_ProformaDetalhe::enviarEmailProforma()
{
    // The helper is made on the first send and found again among the dialog's children on later
    // ones, so its query is built once.
    auto *email = findChild<ProformaEmail *>(QString(), Qt::FindDirectChildrenOnly);
    if (!email)
        email = new ProformaEmail(this);
    // The row is the list's; the base dialog takes it only while editing.
    db::Query *linha = MainTable ? MainTable : m_lista->MainTable;
    // Reads the current row, so the table used must stand on the proforma to be sent.
    return email->enviarEmailProforma(linha->FieldByName(QStringLiteral("ID_PROFORMA"))->AsFloat());
}

} // namespace vexor::proforma
