#pragma once
// The proforma list (unit U_Proforma): the proformas of one company filtered
// by situation and, with the approval workflow on, by approval state. It
// holds the proforma row every proforma screen edits (MainTable), the
// company's settings as public flags, and the save rules of that row: the
// defaults of a new row, the ordered checks before a post, the immediate
// apply after it, the delete rules, the numbering and the plant check.
//
// Each list owns its detail screen (F_ProformaDetalhe member); the global
// F_Proforma only names the latest list made, so rules and dialogs always
// work on the list that owns them. Several lists may be open at once.
//
// The search runs from the start-up, B_Localiza, a company picked in
// cbxEmpresa (once per pick) and a change of approval tab. It reloads the
// settings of the company on which Q_Empresa stands; the list itself is of
// the company that cbxEmpresa's key names.
#include "frame/screens/TF_EntryGrid5.h"
#include <QPointer>
namespace vexor::ui {
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TDBLookupComboBox;
class TTabControl;
class TPanel;
class SpeedButton;
} // namespace vexor::ui
class QCheckBox;
class QLabel;
namespace vexor::proforma {
class TF_ProformaDetalhe;
class TF_Proforma : public frame::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Proforma(QWidget *owner = nullptr);
    ~TF_Proforma() override;

    ui::SpeedButton *SpeedButton1;
    ui::TPanel *Panel1;
    QLabel *Label1;
    ui::TDBLookupComboBox *cbxEmpresa;
    QCheckBox *chkAbertas, *chkFechadas, *chkAguardandoAceiteCliente, *chkProformaAceita, *chkVendaEfetivada,
        *chkVendaNaoRealizada;
    ui::TTabControl *TabControl;
    ui::TcxGrid *cxGrid1;
    ui::TcxGridDBBandedTableView *grdProforma;
    ui::TcxGridDBColumn *grdProformaColumn1, *grdProformaColumn2, *grdProformaColumn3, *grdProformaColumn4,
        *grdProformaColumn5, *grdProformaColumn6, *grdProformaColumn7, *grdProformaColumn8, *grdProformaColumn9,
        *grdProformaColumn10;
    ui::TcxGridDBColumn *grBandedTableViewSituacaoAprovacao, *grBandedTableViewUsuarioAprovacao,
        *grBandedTableViewDataAprovacao, *grBandedTableViewJustificativaAprovacao;
    db::Query *Q_Empresa;
    db::DataSource *DS_Empresa;
    db::Query *Q_Parametros;
    db::Query *Q_ParametrosLocal;

    // Settings of the company of the last search (switches count only when exactly 1).
    bool vUtilizaAprovacaoWorkflow = false;
    bool vUtilizaProcessoAceiteWEB = false;
    bool vDistribuiProducaoEncomendada = false;
    bool vValidaProducaoEncomendada = false;

    // This list's detail screen, made with the list and freed with it.
    TF_ProformaDetalhe *F_ProformaDetalhe = nullptr;
    // Set while this list's no-sale justification dialog runs: its save
    // skips the permission, code, numbering and port rules.
    QPointer<QObject> F_ProformaJustificativa;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void B_LocalizaClick(QObject *Sender) override;
    void B_AlteraClick(QObject *Sender) override;
    void B_ExcluiClick(QObject *Sender) override;
    void B_PrintClick(QObject *Sender) override;
    // Stores the closed proforma's PDFs by the list's switches (TF_RProforma.h).
    void gravaPDFProforma(double idProforma, double codigoEmpresa);
    virtual void B_NovoClick(QObject *Sender);
    virtual void cbxEmpresaClick(QObject *Sender);
    virtual void cbxEmpresaCloseUp(QObject *Sender);
    virtual void TabControlChange(QObject *Sender);
    virtual void grdProformaDblClick(QObject *Sender);
    virtual void B_Pesquisa_PrincipalClick(QObject *Sender);
    virtual void SpeedButton1Click(QObject *Sender);
    virtual void MainTableAfterInsert(db::DataSet &DataSet);
    virtual void MainTableBeforePost(db::DataSet &DataSet);
    void MainTableAfterPost(db::DataSet &DataSet) override;
    virtual void MainTableBeforeDelete(db::DataSet &DataSet);

    void GeraNumeroProforma();
    void ValidarProducaoEncomendada();

    // What the search set up (for tests and the screen runner).
    bool approvalBandVisible() const { return m_bandVisible; }
    bool columnAutoWidth() const { return m_autoWidth; }

private:
    void setApprovalBand(bool visible);
    void applyMaintenanceRight();
    bool m_bandVisible = true;
    bool m_autoWidth = false;
    bool m_skipCloseUp = false;
};

// The list made by the latest Ex_F_Proforma; nil once freed.
extern TF_Proforma *F_Proforma;

} // namespace vexor::proforma
