/*
 * Edits one proforma item directly in the detail screen's Q_Produtos row; the dialog keeps no copy
 * of the data. Leaving the code edit is the central step: edtProdutoExit looks the code up, writes
 * the product's key and texts to the row, and decides whether a free description may be typed. The
 * search button and the dialog's opening both end in that same handler, so the rules for a product
 * live in one place. Leaving the weight or price edit recalculates the stored total instead.
 */
#include "proforma/TF_ProformaDetalheItem.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBFieldControls.h"
#include "proforma/EditRoom.h"
#include "proforma/TF_ProformaDetalhe.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace vexor::proforma {

TF_ProformaDetalheItem *F_ProformaDetalheItem = nullptr;

namespace {

// The export description wins and the plain one is the fallback. The lookup in edtProdutoExit uses
// the same NVL, so the text picked in the search is the text the row receives.
const QString kProdutos = QStringLiteral("SELECT PR.CODIGO_PRODUTO \"Código\", NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO) \"Descrição\"\r\n"
                                         "  FROM VEXOR_VEN.V_PRODUTO PR\r\n"
                                         " WHERE PR.ATIVO   = 'D'");

ui::TDBEdit *dbEdit(QWidget *parent, const char *name, db::DataSource *ds, const char *field)
{
    auto *e = new ui::TDBEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(field));
    return e;
}

// Multiplied by the font's average character width: at 7 pixels per character, 80 gives a minimum
// width of 560.
constexpr int kDescricaoChars = 80;

} // namespace

// The detail screen must already have created DS_Produtos, because each data control is bound to
// it here. The pointer to the detail is kept without ownership and the handlers use it later, so
// the detail has to outlive this dialog.
TF_ProformaDetalheItem::TF_ProformaDetalheItem(QWidget *owner, TF_ProformaDetalhe *detalhe)
    : frame::TF_DetailGrid5(owner), m_detalhe(detalhe)
{
    declareOriginalClass(this, "TF_ProformaDetalheItem", "TF_DetailGrid5");
    setObjectName(QStringLiteral("F_ProformaDetalheItem"));
    setCaption(QStringLiteral("Detalhe Produto"));
    F_ProformaDetalheItem = this;
    db::DataSource *ds = detalhe->DS_Produtos;
    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(6);
    edtProduto = dbEdit(this, "edtProduto", ds, "CODIGO_PRODUTO");
    b_moeda = new ui::SpeedButton(this);
    b_moeda->setObjectName(QStringLiteral("b_moeda"));
    b_moeda->setText(QStringLiteral("..."));
    dbeProduto = dbEdit(this, "dbeProduto", ds, "DESCRICAO_PRODUTO");
    txtDescricaoProduto = new ui::TDBText(this);
    txtDescricaoProduto->setObjectName(QStringLiteral("txtDescricaoProduto"));
    txtDescricaoProduto->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    txtDescricaoProduto->setDataSource(ds);
    txtDescricaoProduto->setDataField(QStringLiteral("DESCRICAO"));
    dbePeso = dbEdit(this, "dbePeso", ds, "PESO_LIQUIDO");
    dbeValor = dbEdit(this, "dbeValor", ds, "VALOR");
    DBText1 = new ui::TDBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText1->setDataSource(ds);
    DBText1->setDataField(QStringLiteral("VALOR_ITEM"));
    // The description (typed or the product's) shows whole: room for 80 characters.
    for (QWidget *descricao : {static_cast<QWidget *>(dbeProduto), static_cast<QWidget *>(txtDescricaoProduto)})
        descricao->setMinimumWidth(descricao->fontMetrics().averageCharWidth() * kDescricaoChars);
    grid->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    grid->addWidget(edtProduto, 0, 1);
    grid->addWidget(b_moeda, 0, 2);
    grid->addWidget(dbeProduto, 0, 3);
    // Shares cell (0, 3) with dbeProduto on purpose: alternarDescricaoProduto shows exactly one of
    // the two, so they never overlap on screen.
    grid->addWidget(txtDescricaoProduto, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Peso Líquido"), this), 1, 0);
    grid->addWidget(dbePeso, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ton"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Valor Unitário"), this), 2, 0);
    grid->addWidget(dbeValor, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("por Ton"), this), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Valor Total"), this), 3, 0);
    grid->addWidget(DBText1, 3, 1);
    clientLayout()->addLayout(grid);
    FirstTabField = edtProduto;

    edtProduto->OnExit = [this](QObject *s) { edtProdutoExit(s); };
    b_moeda->OnClick = [this](QObject *s) { b_moedaClick(s); };
    dbePeso->OnExit = [this](QObject *s) { dbePesoExit(s); };
    dbeValor->OnExit = [this](QObject *s) { dbeValorExit(s); };
    edtProduto->installEventFilter(this);
}

TF_ProformaDetalheItem::~TF_ProformaDetalheItem()
{
    // Another dialog may have taken over the global since. If A is made and then B, freeing A must
    // leave the pointer to B alone.
    if (F_ProformaDetalheItem == this)
        F_ProformaDetalheItem = nullptr;
}

bool TF_ProformaDetalheItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtProduto && event->type() == QEvent::KeyPress &&
        edtProdutoKeyDown(edtProduto, static_cast<QKeyEvent *>(event)->key()))
        return true;
    return frame::TF_DetailGrid5::eventFilter(watched, event);
}

// Goes through the button's own click so key and mouse share one path. With the button disabled
// the key is not taken and continues to the base handling.
bool TF_ProformaDetalheItem::edtProdutoKeyDown(QObject *, int Key)
{
    if (Key != Qt::Key_F3 || !b_moeda->isEnabled())
        return false;
    b_moeda->Click();
    return true;
}

void TF_ProformaDetalheItem::FormShow(QObject *Sender)
{
    // The item's fields exist once its query is open: each edit gets room for its text.
    keepRoomForFieldText(this);
    frame::TF_DetailGrid5::FormShow(Sender);
    // Run once by hand so that the visible description control and its enabled state match the row
    // before the user leaves any edit.
    edtProdutoExit(edtProduto);
}

// Chooses by the code in the row, not by whether that code was found: no code shows the editable
// DESCRICAO_PRODUTO, any code shows the read-only DESCRICAO.
void TF_ProformaDetalheItem::alternarDescricaoProduto()
{
    const bool semProduto = m_detalhe->Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty();
    txtDescricaoProduto->setVisible(!semProduto);
    dbeProduto->setVisible(semProduto);
}

void TF_ProformaDetalheItem::liberarDescricao(bool livre)
{
    dbeProduto->setEnabled(livre);
    dbeProduto->setStyleSheet(livre ? QString() : QStringLiteral("background-color: #f0f0f0;"));
}

// Brings the row in line with its product code. An empty code makes it a free-text item, an
// unknown one is refused with an abort, and a known one fills in the product's key and
// description.
void TF_ProformaDetalheItem::edtProdutoExit(QObject *)
{
    db::Query *itens = m_detalhe->Q_Produtos;
    alternarDescricaoProduto();
    const QString codigo = itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    db::Field *sequencial = itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
    if (codigo.isEmpty()) {
        // The key is cleared only when there is one, so a row that already is free text is not
        // written to.
        if (!sequencial->IsNull())
            sequencial->Clear();
        liberarDescricao(true);
        return;
    }
    const auto produto = frame::BuscaRegistro(QStringLiteral("VEXOR_VEN.V_PRODUTO"),
                                              QStringLiteral("NVL(DESCRICAO_EXPORTACAO, DESCRICAO) DESCRICAO, SEQUENCIAL_PRODUTO"),
                                              QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("ATIVO = 'D'"), db::Variant(codigo));
    if (!produto) {
        ui::MessageDlg(QStringLiteral("Produto não cadastrado no Sistema!"), ui::mtError, ui::mbOK);
        // The old key must go before the abort, or the row would keep pointing to a product that
        // its code no longer names.
        sequencial->Clear();
        liberarDescricao(true);
        throw Abort();
    }
    // The positions follow the column list passed to BuscaRegistro: 0 is the description, 1 the
    // key. Changing that list means changing these indexes.
    const QString descricao = produto->Items(0)->AsString();
    const QString novo = produto->Items(1)->AsString();
    // Another product than the one registered: the item's text follows it,
    // or the printed proforma would name the old product. A free-text item
    // getting its first product keeps its typed text.
    const bool trocou = !sequencial->IsNull() && sequencial->AsString() != novo;
    // Values are written only when they differ, so the run made on opening the dialog leaves an
    // item that already matches its product untouched.
    if (itens->FieldByName(QStringLiteral("DESCRICAO"))->AsString() != descricao)
        itens->FieldByName(QStringLiteral("DESCRICAO"))->setAsString(descricao);
    if (sequencial->AsString() != novo)
        sequencial->setAsString(novo);
    if (trocou)
        itens->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->setAsString(descricao);
    liberarDescricao(false);
}

void TF_ProformaDetalheItem::b_moedaClick(QObject *)
{
    setActiveControl(edtProduto);
    const db::Variant escolhido = frame::F_PesquisaGlobal5->Open(kProdutos, 1, 2, 3, frame::pgWordSearch, QString());
    // Nothing chosen: the row has not been put in edit mode yet, so it stays exactly as it was.
    if (escolhido.isNull() || escolhido.isEmpty())
        return;
    db::Query *itens = m_detalhe->Q_Produtos;
    if (itens->State() != db::dsEdit && itens->State() != db::dsInsert)
        itens->Edit();
    itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->setAsString(escolhido.toString());
    // Setting the field from code does not leave the edit, so the exit handler is called here to
    // look up the chosen product.
    edtProdutoExit(b_moeda);
}

// Stores weight times unit price in the row: 12.5 tons at 3200 per ton gives 40000. Outside edit
// or insert mode it does nothing, so tabbing through the edits cannot write to a row that is only
// being viewed.
void TF_ProformaDetalheItem::calcularTotal()
{
    db::Query *itens = m_detalhe->Q_Produtos;
    if (itens->State() != db::dsEdit && itens->State() != db::dsInsert)
        return;
    itens->FieldByName(QStringLiteral("VALOR_ITEM"))
        ->setAsFloat(itens->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat() * itens->FieldByName(QStringLiteral("VALOR"))->AsFloat());
}

void TF_ProformaDetalheItem::dbePesoExit(QObject *) { calcularTotal(); }
void TF_ProformaDetalheItem::dbeValorExit(QObject *) { calcularTotal(); }

} // namespace vexor::proforma
