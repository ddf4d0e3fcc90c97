// TF_ProformaDetalhe: closing, submitting and reopening a proforma, the
// mandatory fields of a close, and the regularisation check the close ends with.
#include "frame/U_Vexor.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "proforma/TF_Proforma.h"

#include <memory>
#include "proforma/TF_ProformaDetalhe.h"
#include "proforma/TF_ProformaDetalheRegulariza.h"

#include <QScopeGuard>

namespace vexor::proforma {

namespace {

bool editando(const db::DataSet &ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

void erro(const QString &text) { ui::MessageDlg(text, ui::mtError, ui::mbOK); }

// Each mandatory field of a close with its message, checked in this order.
struct Obrigatorio {
    const char *field;
    const char *message;
};
// Checking stops at the first empty field, so the order decides which message is seen: with
// PORTO_DESTINO and SIF_PRODUCAO both empty, only the port is reported. A new mandatory text field
// needs just a new entry here.
constexpr Obrigatorio kObrigatorios[] = {
    {"CODIGO_PAIS_IMPORTADOR",        "Operação não permitida. É obrigatório preencher o País Importador."},
    {"CODIGO_PAIS_DESTINO",           "Operação não permitida. É obrigatório preencher o País Destino."},
    {"PORTO_DESTINO",                 "Operação não permitida. É obrigatório preencher o Porto Destino."},
    {"CODIGO_INCOTERMS",              "Operação não permitida. É obrigatório preencher o Incoterms."},
    {"PORTO_ORIGEM",                  "Operação não permitida. É obrigatório preencher o Port Origem."},
    {"ID_FORMA_PAGAMENTO_EXPORTACAO", "Operação não permitida. É obrigatório preencher a Forma de Pagamento."},
    {"CODIGO_MOEDA",                  "Operação não permitida. É obrigatório preencher a Moeda."},
    {"SIF_PRODUCAO",                  "Operação não permitida. É obrigatório preencher o SIF Produção."},
    {"SIF_EXPORTACAO",                "Operação não permitida. É obrigatório preencher o SIF Exportação."},
};

} // namespace

// The button's caption decides the action, accelerator mark included, so changing a caption
// without changing these comparisons would make the click skip both branches.
void TF_ProformaDetalhe::B_FecharClick(QObject *)
{
    postarProducaoPendente();
    const QString caption = B_Fechar->text();
    if (caption == QLatin1String("&Reabrir")) {
        valida_usuario_proforma(QStringLiteral("R"));
    } else if (caption == QLatin1String("&Fechar") || caption == QStringLiteral("S&olicitar Aprovação")) {
        // Pending edits are saved before the checks; a row that is not being edited needs no save.
        if (editando(*m_lista->MainTable))
            gravarProforma(true);
        // Throws on a missing field, which also skips the permission step, the regularisation and
        // the refresh at the end.
        validarCamposObrigatorios();
        valida_usuario_proforma(QStringLiteral("F"));
        // Runs last, after the close has been handled, because it saves the proforma again with
        // its regularised mark.
        RegularizaProforma();
    }
    edtCodigoImportadorExit(edtCodigoImportador);
    exibirSituacaoAprovacao();
}

// Refuses an incomplete proforma by showing one message and aborting; returning normally means
// that all checks passed. Nothing is written here.
void TF_ProformaDetalhe::validarCamposObrigatorios()
{
    // Blanks count as content: only an empty text is missing.
    const auto vazio = [this](const char *field) { return campo(field)->AsString().isEmpty(); };
    const auto recusa = [](const char *message) {
        erro(QString::fromUtf8(message));
        throw Abort();
    };
    // Either one is enough: a name typed without a code may be closed and have its importer
    // registered later.
    if (vazio("IMPORTADOR") && vazio("CODIGO_IMPORTADOR"))
        recusa("Operação não permitida. É obrigatório preencher o Código ou Nome do Importador.");
    for (const Obrigatorio &o : kObrigatorios)
        if (vazio(o.field))
            recusa(o.message);
    if (!(campo("DATA_EMISSAO")->AsFloat() > 0))
        recusa("Operação não permitida. É obrigatório preencher a Data Embarque.");
    // A closed query counts as having no items, and testing that first keeps IsEmpty from being
    // asked of a query that is not open.
    if (!Q_Produtos->Active() || Q_Produtos->IsEmpty())
        recusa("Operação não permitida. É obrigatório informar ao menos um produto na proforma.");
}

// Changes the row for operation "F" (close) or "R" (reopen) and returns true only when it did so.
// Result is set to false when a permission or business rule refuses; a failed e-mail or another
// operation code returns false and leaves Result as the caller passed it. The row is changed but
// not posted here.
bool TF_ProformaDetalhe::fecharOuReabrir(const QString &operacao, db::DataSet &direitos, bool &Result)
{
    db::Query *row = m_lista->MainTable;
    // FindField lets a column that the list's query does not have be passed over instead of
    // stopping the operation halfway.
    const auto set = [this](const char *field, const db::Variant &v) {
        if (db::Field *f = m_lista->MainTable->FindField(QString::fromLatin1(field)))
            f->setValue(v);
    };
    // With the approval workflow in use, closing and reopening both store "P"; without it both
    // store "A". Only "P" blocks a later reopening, and only while the workflow is in use.
    const QString aprovacao = m_lista->vUtilizaAprovacaoWorkflow ? QStringLiteral("P") : QStringLiteral("A");
    if (operacao == QLatin1String("F")) {
        if (direitos.FieldByName(QStringLiteral("FECHAR"))->AsFloat() == 0) {
            erro(QStringLiteral("Operação Não Permitida! Usuário não tem permissão para fechar a proforma!"));
            Result = false;
            return false;
        }
        // The e-mail decides the close: refused or failed, the proforma stays open.
        if (!enviarEmailProforma())
            return false;
        if (!editando(*row))
            row->Edit();
        set("SITUACAO", QStringLiteral("F"));
        set("SITUACAO_GRID", QStringLiteral("Fechada"));
        set("USUARIO_FECHAMENTO", frame::UsuarioBanco());
        set("DATA_FECHAMENTO", db::Variant(frame::DataHoraServidor()));
        set("SITUACAO_APROVACAO", aprovacao);
        // Called after SITUACAO is set, so that what can be edited follows the new state.
        configurarEdicaoPorSituacao();
        return true;
    }
    if (operacao == QLatin1String("R")) {
        // Reopened with this proforma's id so that the answer is current and not left over from
        // another proforma.
        Q_OrdemVenda->Close();
        Q_OrdemVenda->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(campo("ID_PROFORMA")->AsFloat());
        Q_OrdemVenda->Open();
        // A linked sales order is tested before the user's right to reopen, so its message comes
        // first even for a user without that right.
        if (!Q_OrdemVenda->IsEmpty()) {
            erro(QStringLiteral("Operação Não Permitida!  Não é permitido reabrir uma proforma que esta vinculada a uma "
                                "ordem de venda! Ordem Venda: ")
                 + Q_OrdemVenda->FieldByName(QStringLiteral("id_ordem_venda"))->AsString());
            Result = false;
            return false;
        }
        if (direitos.FieldByName(QStringLiteral("REABRIR"))->AsFloat() == 0) {
            erro(QStringLiteral("Operação Não Permitida! Usuário não tem permissão para reabrir a proforma!"));
            Result = false;
            return false;
        }
        // A pending request blocks the reopening, as the approvers would otherwise be deciding on
        // a proforma that is changing.
        if (m_lista->vUtilizaAprovacaoWorkflow && campo("SITUACAO_APROVACAO")->AsString() == QLatin1String("P")) {
            erro(QStringLiteral("Existem Solicitações Pendentes de Aprovação para Esta Proforma! Aguarde passar pelo "
                                "processo de Aprovação para Reabrir e realizar novas alterações"));
            Result = false;
            return false;
        }
        // Reached only after all refusals, so a refused reopening leaves the row's state and
        // values alone.
        if (!editando(*row))
            row->Edit();
        set("SITUACAO", QStringLiteral("A"));
        set("REGULARIZADO", QStringLiteral("N"));
        set("SITUACAO_GRID", QStringLiteral("Aberta"));
        set("USUARIO_FECHAMENTO", db::Variant());
        set("DATA_FECHAMENTO", db::Variant());
        set("SITUACAO_APROVACAO", aprovacao);
        configurarEdicaoPorSituacao();
        exibirSituacaoAprovacao();
        return true;
    }
    return false;
}

// Opens the regularisation dialog and, however it ends, gives the detail screen its unfiltered
// items back, read again from the database.
void TF_ProformaDetalhe::B_RegularizarClick(QObject *)
{
    // Declared before the dialog so that it runs after the dialog is destroyed. The dialog's
    // destructor needs the item query still open to remove its validation hook; closing the query
    // first would make it skip that. An exception from the dialog also passes through here.
    const auto depois = qScopeGuard([this] {
        configurarEdicaoPorSituacao();
        Q_Produtos->setFiltered(false);
        Q_Produtos->Close();
        Q_Produtos->Open();
    });
    // The custom deleter frees the form through ui::Free, the counterpart of ui::Create, instead
    // of a plain delete.
    std::unique_ptr<TF_ProformaDetalheRegulariza, void (*)(TF_ProformaDetalheRegulariza *)> dialogo(
        ui::Create<TF_ProformaDetalheRegulariza>(this, this), [](TF_ProformaDetalheRegulariza *f) { ui::Free(f); });
    dialogo->ShowModal();
}

// Marks the proforma as regularised and saves it, provided the importer has a code and each item a
// product key. On refusal it returns false with the reason in AMensagemRetorno and writes nothing,
// leaving the caller to show it and undo its own work.
bool TF_ProformaDetalhe::RegularizaProforma(QString &AMensagemRetorno)
{
    if (campo("CODIGO_IMPORTADOR")->AsString().isEmpty()) {
        AMensagemRetorno = QStringLiteral("Atenção! O Importador precisa ser regularizado. Por favor verifique.");
        return false;
    }
    if (Q_Produtos->Active()) {
        // Walks only the rows the current filter lets through: from the regularisation dialog
        // these are the items listed there. On a refusal the cursor stays on the item at fault.
        for (Q_Produtos->First(); !Q_Produtos->Eof(); Q_Produtos->Next()) {
            if (Q_Produtos->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsString().isEmpty()) {
                // The text the item had when it was read, not what this edit typed.
                const db::Field *d = Q_Produtos->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"));
                // A row still being inserted has no earlier text, so the product name in the
                // message is left empty.
                const QString descricao = Q_Produtos->State() == db::dsInsert ? QString() : d->OldValue().toString();
                AMensagemRetorno =
                    QStringLiteral("Atenção! O Produto(") + descricao + QStringLiteral(") precisa ser regularizado. Por favor verifique.");
                return false;
            }
        }
    }
    db::Query *row = m_lista->MainTable;
    if (!editando(*row))
        row->Edit();
    // Set before the save so that the mark is stored by the same call; gravarProforma must
    // therefore stay last.
    campo("REGULARIZADO")->setAsString(QStringLiteral("S"));
    gravarProforma(false);
    return true;
}

// For the close, which does not need the reason: if something is still unregistered, no message is
// shown and the mark is simply not set.
bool TF_ProformaDetalhe::RegularizaProforma()
{
    QString mensagem;
    return RegularizaProforma(mensagem);
}

} // namespace vexor::proforma
