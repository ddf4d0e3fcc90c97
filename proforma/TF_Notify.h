#pragma once
// The notification composer ("Notificação") and the outbox writer.
//
// notificar writes one outbox row per notification (VEXOR.NOTIFICACAO, ENVIADO
// 0, committed at once by its block: the commit acts on the connection shared
// with the host, so the host's pending work commits with it) and the rows of
// its attachments (VEXOR.NOTIFICACAO_ANEXO, no commit of their own). The
// proforma close uses only this writer, on a form it never shows.
//
// The composer: a caller creates the form, prepares it with
// gerenciarNotificacoes (one TEntidade per recipient, the list's entry text
// the entity id), adds files with adicionarAnexo and shows it. The user
// selects recipients, edits their addresses, picks a sender and a subject,
// and sends: after the checks pass, typed addresses are stored with the
// entity, the outbox rows are written and the composer closes.
//
// Shared objects: the notifications the composer builds hold the composer's
// TAnexo objects and the caller's TEntidade objects by shared_ptr; the
// caller's list is copied (the copy shares the entities).
#include "frame/screens/TF_Single_Form5.h"
#include "platform/ui/DialogService.h"
#include "proforma/U_Notify.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vexor::db {
class DataSource;
class Query;
} // namespace vexor::db

namespace vexor::ui {
class Button;
class SpeedButton;
class TMemo;
class TPanel;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridDBColumn;
} // namespace vexor::ui

namespace vexor::proforma {

using EntidadeList = ObjectList<std::shared_ptr<TEntidade>>;

class TF_Notify : public frame::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget *owner = nullptr);
    ~TF_Notify() override;

    // --- components -------------------------------------------------------------------
    ui::SpeedButton *btnEnviar;
    ui::TPanel *pnlRemetente;
    QLabel *lblRemetente;
    QComboBox *cmbRemetente;
    QGroupBox *grpDestinatarios;
    ui::TcxGrid *grdDestinatario;
    ui::TcxGridDBTableView *grdDestinatarioDBTableView1;
    ui::TcxGridDBColumn *grdDestinatarioSELECIONADO;
    ui::TcxGridDBColumn *grdDestinatarioCODIGO_CLIENTE;
    ui::TcxGridDBColumn *grdDestinatarioRAZAO_SOCIAL;
    ui::TcxGridDBColumn *grdDestinatarioEMAIL;
    ui::Button *btnEmailDestinatario;
    ui::Button *b_SelecionarTodos;
    ui::Button *b_DesmarcarTodos;
    ui::Button *b_InverterSelecao;
    QLabel *lblAssunto;
    QLineEdit *edtAssunto;
    ui::SpeedButton *btnLocalizarAssunto;
    QLabel *lblMensagem;
    ui::TMemo *meMensagens;
    ui::TPanel *pnlAnexo;
    QTreeWidget *lvAnexos;
    ui::Button *btnAnexarArquivo;
    ui::Button *btnRemoverAnexo;
    ui::FileDialogOptions opdCaminhoDocumento;

    db::Query *qryDestinatario;
    db::DataSource *dsDestinatario;
    db::Query *qryRemetente;
    db::Query *qryEntidade;
    db::Query *qryLocalizaEmailEntidade;
    db::Query *qryInserirEmailEntidade;
    db::Query *qryInserirNotificacoes;
    db::Query *qryInserirAnexoNotificacao;

    // The notification being built.
    std::shared_ptr<TNotificacoes> notificacoes;

    // --- outbox -------------------------------------------------------------------------
    // True only when every notification and every attachment was written; an
    // empty list gives False. A failed row shows its error and the next one is
    // still tried; a sequence that cannot be read ends it with its error.
    bool notificar(const NotificacaoList &pListaNotificacoes);
    // The first error of the last send; empty when it failed nowhere.
    const QString &falhaEnvio() const { return m_falhaEnvio; }
    // The outbox rows (VEXOR.NOTIFICACAO) the last send wrote; other
    // sessions' rows are not counted.
    int linhasGravadas() const { return m_linhasGravadas; }
    // Every variable of the list, in list order, replaced wherever it stands,
    // letter case ignored.
    QString SubstituiVariavelMensagem(const TagList *ListaTags, const QString &mensagemOriginal);

    // --- composer -----------------------------------------------------------------------
    void gerenciarNotificacoes(const QString &tabela, const EntidadeList &ListaEntidade, double idTipoProcesso,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    bool validarListaDeEmail(const NotificacaoList &pListaNotificacoes);
    // Stores a copy of anexo for idEntidade (0 = every recipient); False and
    // a warning when a file of that name (any letter case) is attached.
    bool adicionarAnexo(const TAnexo &anexo, double idEntidade);
    void removerAnexo(const QString &arquivo);
    QString getTamanhoArquivoFormatado(const QString &Caminho);
    // The file's size in bytes; -1 when it is not found.
    qint64 TamanhoArquivoBytes(const QString &arquivo);
    void alimentarGridDestinatario(const EntidadeList &ListaEntidade);
    void alimentarListaNotificacoes();
    const AnexoList *anexos() const { return listaAnexos.get(); }
    double processo() const { return idProcesso; }

    // --- handlers -------------------------------------------------------------------------
    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    virtual void btnEnviarClick(QObject *Sender);
    virtual void btnEmailDestinatarioClick(QObject *Sender);
    virtual void btnLocalizarAssuntoClick(QObject *Sender);
    virtual void btnAnexarArquivoClick(QObject *Sender);
    virtual void btnRemoverAnexoClick(QObject *Sender);
    virtual void lvAnexosDblClick(QObject *Sender);
    virtual void b_SelecionarTodosClick(QObject *Sender);
    virtual void b_DesmarcarTodosClick(QObject *Sender);
    virtual void b_InverterSelecaoClick(QObject *Sender);

    // The size text as the list shows it: "#.## Gb", "Mb", "Kb" above each
    // unit, else "#.## bytes"; 64-bit, so files of 2 GiB and more show right.
    static QString formatarTamanhoArquivo(qint64 tamanho);

private:
    void gravarEmailsEntidade();
    bool existeDestinatarioSelecionado();
    // The e-mail type the process works with ('FI', 'CP'; others: none when
    // listing, 'PE' when storing).
    QString tipoEmailProcesso(bool gravando) const;
    void adicionarLinhaAnexo(const TAnexo &anexo);
    // The module's search dialog, made (owned by this form) when the module has none.
    void garantirPesquisa();

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    std::unique_ptr<NotificacaoList> listaNotificacoes;
    QString m_falhaEnvio;
    int m_linhasGravadas = 0;
    std::unique_ptr<AnexoList> listaAnexos;
    std::optional<EntidadeList> ListaEntidades;
    QPointer<QObject> m_pesquisaPropria;
};

} // namespace vexor::proforma
