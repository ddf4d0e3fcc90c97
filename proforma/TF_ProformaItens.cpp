// TF_ProformaDetalhe: the item buttons and the item rows' events. Every item
// save goes through the item dialog's save, which commits; add and change
// save the proforma first and reread the items.
#include "frame/U_Vexor.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TDBGrid.h"
#include "proforma/TF_Proforma.h"
#include "proforma/TF_ProformaDetalhe.h"
#include "proforma/TF_ProformaDetalheItem.h"

namespace vexor::proforma {

void TF_ProformaDetalhe::criarItens()
{
    // One item dialog is built here and shared by the add, change and delete handlers. They use
    // the pointer without checking it, so this must run before any of those buttons can fire.
    F_ProformaDetalheItem = ui::Create<TF_ProformaDetalheItem>(this, this);
    b_AdicionaProduto->OnClick = [this](QObject *s) { b_AdicionaProdutoClick(s); };
    b_alteraProduto->OnClick = [this](QObject *s) { b_alteraProdutoClick(s); };
    b_ExcluiProduto->OnClick = [this](QObject *s) { b_ExcluiProdutoClick(s); };
    // The double click shares the change button's handler, so that handler can also run while the
    // button itself is disabled.
    DBGridProdutos->OnDblClick = [this](QObject *s) { b_alteraProdutoClick(s); };
    Q_Produtos->AfterInsert = [this](db::DataSet &ds) { Q_ProdutosAfterInsert(ds); };
    Q_Produtos->BeforePost = [this](db::DataSet &ds) { Q_ProdutosBeforePost(ds); };
}

void TF_ProformaDetalhe::b_AdicionaProdutoClick(QObject *)
{
    gravarProforma(false);
    F_ProformaDetalheItem->NovoRegistro(*Q_Produtos);
    Q_Produtos->Close();
    Q_Produtos->Open();
    atualizarTotais(true);
}

void TF_ProformaDetalhe::b_alteraProdutoClick(QObject *)
{
    gravarProforma(false);
    // A double click on a read-only proforma still saves and refreshes.
    if (b_alteraProduto->isEnabled())
        F_ProformaDetalheItem->AlteraRegistro(*Q_Produtos);
    Q_Produtos->Close();
    Q_Produtos->Open();
    atualizarTotais(true);
}

void TF_ProformaDetalhe::b_ExcluiProdutoClick(QObject *)
{
    // Unlike add and change, this handler neither saves the proforma first nor reopens Q_Produtos;
    // only the totals call follows the delete.
    F_ProformaDetalheItem->ExcluiRegistro(*Q_Produtos, true, 0);
    atualizarTotais(true);
}

void TF_ProformaDetalhe::Q_ProdutosAfterInsert(db::DataSet &DataSet)
{
    // The key comes from a database sequence and the link from the row current in the list's
    // MainTable, so that row must already be the proforma being edited when an item is inserted.
    DataSet.FieldByName(QStringLiteral("id_proforma_item"))->setAsFloat(frame::ProximoSequencial(QStringLiteral("vexor_ven.sq_proforma_item")));
    DataSet.FieldByName(QStringLiteral("id_proforma"))->setAsFloat(m_lista->MainTable->FieldByName(QStringLiteral("id_proforma"))->AsFloat());
    DataSet.FieldByName(QStringLiteral("valor_item"))->setAsFloat(0);
}

void TF_ProformaDetalhe::Q_ProdutosBeforePost(db::DataSet &DataSet)
{
    // The row is refused only when both fields are empty: a description without a code passes, and
    // so does a code without a description.
    if (DataSet.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty() &&
        DataSet.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Operação não permitida. É Obrigatório informar o Código ou Descrição do Produto. Por favor "
                                      "verifique."),
                       ui::mtError, ui::mbOK);
        // Leaving by exception is what stops the post; returning normally would let the row
        // through after the message.
        throw Abort();
    }
}

} // namespace vexor::proforma
