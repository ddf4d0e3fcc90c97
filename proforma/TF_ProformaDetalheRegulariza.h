#pragma once
// "Regulariza Proforma": binds the importer and the free-text items of the
// proforma its detail screen shows to registered codes, then marks the
// proforma regularised. Its controls edit the list's proforma row and the
// detail's cached items; "&Regularizar" writes the items and the mark in one
// transaction (a failure leaves neither, the dialog open and the changes
// pending), "&Sair" discards both. Owned by the detail screen, per use.
//
// The grid lists the items that had no product when they were read
// (filter "REGULARIZADO = 'N'"), so an item just bound stays listed.
#include "frame/screens/TF_Single_Form5.h"

namespace vexor::db {
class Field;
}
namespace vexor::ui {
class SpeedButton;
class TDBEdit;
class TDBGrid;
class TDBText;
class TPanel;
} // namespace vexor::ui

namespace vexor::proforma {

class TF_ProformaDetalhe;

class TF_ProformaDetalheRegulariza : public frame::TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ProformaDetalheRegulariza(QWidget *owner, TF_ProformaDetalhe *detalhe);
    ~TF_ProformaDetalheRegulariza() override;

    ui::SpeedButton *B_Regulariza;
    ui::TPanel *pnlImportador;
    ui::TDBEdit *edtCodigoImportador;
    ui::SpeedButton *btnImportador;
    ui::TDBText *txtImportador;
    ui::TDBGrid *cxGridProdutos;

    void FormShow(QObject *Sender) override;
    void B_SairClick(QObject *Sender) override;
    virtual void btnImportadorClick(QObject *Sender);
    virtual void edtCodigoImportadorExit(QObject *Sender);
    // F3 presses the importer search when it is enabled; True when taken.
    virtual bool edtCodigoImportadorKeyDown(QObject *Sender, int Key);
    // The product search of the grid's code column (F3 in the cell too).
    virtual void cxGridProdutosDBTVCODIGO_PRODUTOPropertiesButtonClick(QObject *Sender);
    // A typed product code: empty clears the product; unknown is refused
    // (message, product cleared, silent abort); known binds the item.
    virtual void cxGridProdutosDBTVCODIGO_PRODUTOPropertiesValidate(const QString &DisplayValue);
    virtual void B_RegularizaClick(QObject *Sender);

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override;

private:
    void confirmarCampoAtivo();
    void vincularProduto(const QString &codigo);
    db::Field *campo(const char *name) const;
    TF_ProformaDetalhe *m_detalhe;
};

} // namespace vexor::proforma
