#pragma once
// "Detalhe Produto": one item of the proforma its detail screen shows, a
// registered product (typed code, looked up among active products) or a
// free-text description, with net weight (tons) and price per ton. Its data
// controls edit the detail's Q_Produtos row; the base dialog's save posts,
// applies and commits the item. The detail screen makes one when it is made.
#include "frame/screens/TF_DetailGrid5.h"

class QLabel;

namespace vexor::ui {
class SpeedButton;
class TDBEdit;
class TDBText;
} // namespace vexor::ui

namespace vexor::proforma {

class TF_ProformaDetalhe;

class TF_ProformaDetalheItem : public frame::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ProformaDetalheItem(QWidget *owner, TF_ProformaDetalhe *detalhe);
    ~TF_ProformaDetalheItem() override;

    ui::TDBEdit *edtProduto;
    ui::SpeedButton *b_moeda;
    ui::TDBEdit *dbeProduto;
    ui::TDBText *txtDescricaoProduto;
    ui::TDBEdit *dbePeso, *dbeValor;
    ui::TDBText *DBText1;

    void FormShow(QObject *Sender) override;
    virtual void edtProdutoExit(QObject *Sender);
    virtual void b_moedaClick(QObject *Sender);
    virtual void dbePesoExit(QObject *Sender);
    virtual void dbeValorExit(QObject *Sender);
    // F3 opens the product search, as in the other code edits; True when taken.
    virtual bool edtProdutoKeyDown(QObject *Sender, int Key);

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override;

private:
    void alternarDescricaoProduto();
    void liberarDescricao(bool livre);
    void calcularTotal();
    TF_ProformaDetalhe *m_detalhe;
};

// The item dialog made last (each detail screen keeps its own).
extern TF_ProformaDetalheItem *F_ProformaDetalheItem;

} // namespace vexor::proforma
