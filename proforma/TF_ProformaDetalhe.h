#pragma once
// The proforma detail (unit U_ProformaDetalhe): one row of its list's
// MainTable, opened modally by the list's New and Change. Its data controls
// bind to the list's DS_MainTable; every save goes through the base dialog's
// Grava and the list's save rules. It shows the items and their totals, the
// producing plants (with the list's plant distribution on), the approval
// panel, and sets up editing by the proforma's situation and the user's
// maintain right.
//
// Each list owns one detail screen (Lista()); it never reads the global
// F_Proforma, which names only the latest list.
#include "frame/screens/TF_DetailGrid5.h"
#include "platform/db/Variant.h"
#include <QString>
class QGroupBox;
class QLabel;
namespace vexor::db {
class DataSource;
class Field;
class Query;
class UpdateSQL;
} // namespace vexor::db
namespace vexor::ui {
class SpeedButton;
class TcxDBDateEdit;
class TcxDBRadioGroup;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TPageControl;
class TPanel;
class TTabSheet;
} // namespace vexor::ui
namespace vexor::proforma {
class TF_Proforma;
class TF_ProformaDetalheItem;
class TF_ProformaDetalhe : public frame::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ProformaDetalhe(QWidget *owner, TF_Proforma *lista);
    ~TF_ProformaDetalhe() override;
    TF_Proforma *Lista() const { return m_lista; }

    ui::SpeedButton *B_Fechar, *B_Regularizar;
    ui::TDBEdit *dbeNumProforma, *dbeCustomersNumber;
    ui::TPanel *pnlSituacaoAprovacao;
    QLabel *lblSituacaoAprovacao;
    ui::TcxDBDateEdit *cxDBDateEdit1;
    ui::TPageControl *PageControl2;
    ui::TTabSheet *tabImportador, *tabConsignatario;
    ui::TDBEdit *edtCodigoImportador, *dbeImportador, *dbePaisImport;
    ui::SpeedButton *btnImportador, *b_paisImportador;
    ui::TDBMemo *dbeEndereco;
    ui::TDBText *dbtPaisImport;
    ui::TDBCheckBox *ckbConsignatarioDiferente;
    ui::TDBEdit *ebtConsignatarioCodigo, *ebtConsignatarioNome, *ebtConsignatarioPais;
    ui::SpeedButton *btnConsignatario, *btnConsigntarioPais;
    ui::TDBMemo *dbeConsignatarioEndereco;
    ui::TDBText *dbtConsignatarioPais;
    QGroupBox *GroupBox1;
    ui::TDBEdit *dbePaisDestino, *dbePortoDestino, *dbeIncoterms, *dbePortoOrigem, *dbeFormaPagto, *edtMoeda;
    ui::SpeedButton *b_paisDestino, *b_portoDestino, *b_incoterms, *b_portoOrigem, *b_FormaPagamento, *b_moeda;
    ui::TDBText *dbtPaisDestino, *dbtPortoDestino, *dbtIncoterms, *dbtPortoOrigem, *dbtFormaPagto, *txtMoeda;
    ui::TcxDBRadioGroup *rgPrePagamento;
    ui::TDBEdit *dbeSifProd, *dbeSifExp, *dbeEmbarque;
    ui::TPageControl *PageControl1;
    ui::TTabSheet *tabProdutos, *tabDadosBancarios, *tabObservacao, *tabProducao;
    ui::TDBGrid *DBGridProdutos;
    ui::SpeedButton *b_AdicionaProduto, *b_alteraProduto, *b_ExcluiProduto, *SpeedButton13;
    ui::TDBText *txtTotal, *txtAdiantamento;
    ui::TDBMemo *DBMemo1, *dbmObs;
    ui::TcxGrid *cxGridProducao;
    ui::TcxGridDBTableView *cxGridProducaoDBTableView1;
    ui::TcxGridDBColumn *cxGridProducaoEmpresa, *cxGridProducaoRazaoSocial, *cxGridProducaoSIF, *cxGridProducaoLiberado;

    db::Query *Q_Producao;
    db::UpdateSQL *UpdateSQL_Producao;
    db::DataSource *dsProducao;
    db::Query *qryDadosEntidade;
    db::Query *Q_OrdemVenda;
    db::Query *Q_Produtos;
    db::UpdateSQL *UpdateSQL_Produtos;
    db::DataSource *DS_Produtos;
    db::Query *Q_Totais;
    db::DataSource *dsTotais;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormClose(QObject *Sender, ui::TCloseAction &Action) override;
    void B_NovoClick(QObject *Sender) override;
    void B_GravaClick(QObject *Sender) override;
    virtual void ckbConsignatarioDiferenteClick(QObject *Sender);
    virtual void cxGridProducaoExit(QObject *Sender);
    virtual void Q_ProducaoBeforePost(db::DataSet &DataSet);
    virtual void Q_ProdutosAfterOpen(db::DataSet &DataSet);
    virtual void Q_TotaisAfterOpen(db::DataSet &DataSet);
    // Look-ups when an edit is left, and the remembered codes.
    virtual void dbePaisImportExit(QObject *Sender);
    virtual void ebtConsignatarioPaisExit(QObject *Sender);
    virtual void dbePaisDestinoEnter(QObject *Sender);
    virtual void dbePaisDestinoExit(QObject *Sender);
    virtual void dbeIncotermsExit(QObject *Sender);
    virtual void dbeFormaPagtoExit(QObject *Sender);
    virtual void edtMoedaExit(QObject *Sender);
    virtual void dbePortoOrigemExit(QObject *Sender);
    virtual void dbePortoDestinoExit(QObject *Sender);
    virtual void edtCodigoImportadorEnter(QObject *Sender);
    virtual void edtCodigoImportadorExit(QObject *Sender);
    virtual void ebtConsignatarioCodigoEnter(QObject *Sender);
    virtual void ebtConsignatarioCodigoExit(QObject *Sender);
    // Searches (F3 in the edit clicks its button when enabled).
    virtual void b_paisImportadorClick(QObject *Sender);
    virtual void btnConsigntarioPaisClick(QObject *Sender);
    virtual void b_paisDestinoClick(QObject *Sender);
    virtual void b_portoOrigemClick(QObject *Sender);
    virtual void b_portoDestinoClick(QObject *Sender);
    virtual void b_incotermsClick(QObject *Sender);
    virtual void b_FormaPagamentoClick(QObject *Sender);
    virtual void b_moedaClick(QObject *Sender);
    virtual void btnImportadorClick(QObject *Sender);
    virtual void btnConsignatarioClick(QObject *Sender);
    virtual void SpeedButton13Click(QObject *Sender);

    bool valida_usuario_proforma(const QString &operacao);
    void configurarEdicaoPorSituacao();
    void habilitarPrePagamento();
    void exibirSituacaoAprovacao();
    void atualizarTotais(bool Salvar);
    void gravarProforma(bool valida);
    // Posts a plant row still being edited, before any save starts, so a
    // save never runs inside another.
    void postarProducaoPendente();

    double oldCodigoImportador = 0, oldCodigoConsignatario = 0, oldPaisDestino = 0;

    // The proforma-closed e-mail of the current row (ProformaEmail.h): True
    // when the close may go on. The close of a proforma calls it.
    bool enviarEmailProforma();

    // Items (TF_ProformaItens.cpp): the item dialog, made with this screen.
    TF_ProformaDetalheItem *F_ProformaDetalheItem = nullptr;
    virtual void b_AdicionaProdutoClick(QObject *Sender);
    virtual void b_alteraProdutoClick(QObject *Sender);
    virtual void b_ExcluiProdutoClick(QObject *Sender);
    virtual void Q_ProdutosAfterInsert(db::DataSet &DataSet);
    virtual void Q_ProdutosBeforePost(db::DataSet &DataSet);

    // Close, submit or reopen by B_Fechar's caption (TF_ProformaFechamento.cpp).
    virtual void B_FecharClick(QObject *Sender);
    // The regularisation dialog; afterwards editing by situation and the
    // item list unfiltered and reread, whatever the dialog did.
    virtual void B_RegularizarClick(QObject *Sender);
    // Refuses (error, silent abort) the first mandatory field left empty.
    void validarCamposObrigatorios();
    // Marks the proforma regularised (and saves it) when its importer has a
    // code and every visible item a product; otherwise gives the reason.
    bool RegularizaProforma(QString &AMensagemRetorno);
    bool RegularizaProforma();

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override;

private:
    db::Field *campo(const char *name) const;
    void pesquisa(QWidget *edit, const char *field, const QString &sql, int defaultField, ui::TDBEdit *exitOf,
                  void (TF_ProformaDetalhe::*exitHandler)(QObject *));
    void portoDestinoExige();
    // The close ('F') and reopen ('R') branches of valida_usuario_proforma;
    // True when the row's state was changed and must be saved.
    bool fecharOuReabrir(const QString &operacao, db::DataSet &direitos, bool &Result);
    void criarItens();
    TF_Proforma *m_lista;
    bool m_showing = false;
};

// The detail screen made last (each list keeps its own; nothing reads this).
extern TF_ProformaDetalhe *F_ProformaDetalhe;
} // namespace vexor::proforma
