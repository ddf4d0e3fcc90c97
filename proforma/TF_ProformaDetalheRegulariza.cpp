/*
 * Supplies the registered importer and products that a proforma was typed without, working on two
 * datasets of other screens: the list's proforma row and the detail's cached items. Importer
 * changes run through edtCodigoImportadorExit, and product codes through a validation hook that
 * FormShow puts on the CODIGO_PRODUTO field. B_RegularizaClick then applies the items and asks the
 * detail to check and mark the proforma, inside one transaction. FormShow also filters the shared
 * item query, and the destructor takes the hook off again, so both must be kept in step with what
 * the detail screen expects.
 */
#include "proforma/TF_ProformaDetalheRegulariza.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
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
#include "platform/ui/TDBGrid.h"
#include "proforma/EditRoom.h"
#include "proforma/TF_Proforma.h"
#include "proforma/TF_ProformaDetalhe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace vexor::proforma {

namespace {

const QString kEntidades = QStringLiteral(
    "SELECT e.codigo_entidade \"Código\", e.nome \"Razão Social\"\r\n"
    "  FROM vexor_ven.entidade e, vexor_fis.pais p\r\n"
    " WHERE p.id_pais         = e.id_pais\r\n"
    "   AND exists (select 1 from vexor_fin.cliente cl where cl.id_entidade = e.id_entidade and cl.situacao = 'A' )");
// Uses the plain description, as vincularProduto does, so the text seen in the search is the one
// stored in the item.
const QString kProdutos = QStringLiteral("SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\"\r\n"
                                         "  FROM VEXOR_VEN.V_PRODUTO PR\r\n"
                                         " WHERE PR.ATIVO   = 'D'");

// Fields may be written only in these two states, so callers test this before calling Edit or
// Post.
bool editando(const db::DataSet &ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }
// A search closed without a choice may come back as null or as empty; both count as nothing
// chosen.
bool achado(const db::Variant &v) { return !v.isNull() && !v.isEmpty(); }

} // namespace

// Needs a detail screen whose list and DS_Produtos already exist, since the importer panel is
// bound to the list's row and the grid to the detail's items. Neither dataset is owned here.
TF_ProformaDetalheRegulariza::TF_ProformaDetalheRegulariza(QWidget *owner, TF_ProformaDetalhe *detalhe)
    : frame::TF_Single_Form5(owner), m_detalhe(detalhe)
{
    declareOriginalClass(this, "TF_ProformaDetalheRegulariza", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_ProformaDetalheRegulariza"));
    setCaption(QStringLiteral("Regulariza Proforma"));
    resize(682, 333 + 37);
    B_Regulariza = frame::makeToolButton(ToolBar1, QStringLiteral("B_Regulariza"), QStringLiteral("&Regularizar"), QString());
    // Inserting at the position of B_Sair puts the new button just before it on the toolbar.
    ToolBar1->insertControl(ToolBar1->indexOf(B_Sair), B_Regulariza);

    db::DataSource *row = detalhe->Lista()->DS_MainTable;
    pnlImportador = new ui::TPanel(this);
    pnlImportador->setObjectName(QStringLiteral("pnlImportador"));
    auto *top = new QHBoxLayout(pnlImportador);
    top->addWidget(new QLabel(QStringLiteral("Importador"), pnlImportador));
    edtCodigoImportador = new ui::TDBEdit(pnlImportador);
    edtCodigoImportador->setObjectName(QStringLiteral("edtCodigoImportador"));
    edtCodigoImportador->setDataSource(row);
    edtCodigoImportador->setDataField(QStringLiteral("CODIGO_IMPORTADOR"));
    top->addWidget(edtCodigoImportador);
    btnImportador = new ui::SpeedButton(pnlImportador);
    btnImportador->setObjectName(QStringLiteral("btnImportador"));
    btnImportador->setText(QStringLiteral("..."));
    top->addWidget(btnImportador);
    txtImportador = new ui::TDBText(pnlImportador);
    txtImportador->setObjectName(QStringLiteral("txtImportador"));
    txtImportador->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    txtImportador->setDataSource(row);
    txtImportador->setDataField(QStringLiteral("DESCRICAO_IMPORTADOR"));
    top->addWidget(txtImportador, 1);
    clientLayout()->addWidget(pnlImportador);

    cxGridProdutos = new ui::TDBGrid(this);
    cxGridProdutos->setObjectName(QStringLiteral("cxGridProdutos"));
    cxGridProdutos->setDataSource(detalhe->DS_Produtos);
    struct Coluna {
        const char *field, *title;
        bool readOnly;
        int width;   // shares of the grid's width, as the detail screen's item grid divides it
    };
    // Only the code can be typed, because the key and the description are filled in from the
    // product found. The widths are proportions: they add up to 580, so the description with 260
    // takes about 45 percent of the grid.
    constexpr Coluna kColunas[] = {
        {"CODIGO_PRODUTO",    "Código Produto",    false, 87},
        {"DESCRICAO_PRODUTO", "Descrição Produto", true,  260},
        {"PESO_LIQUIDO",      "Peso Líquido",      true,  85},
        {"VALOR",             "Valor",             true,  61},
        {"VALOR_ITEM",        "Total",             true,  87},
    };
    cxGridProdutos->ColumnAutoWidth = true;
    for (const Coluna &c : kColunas) {
        ui::TColumn *col = cxGridProdutos->Columns.Add(QString::fromLatin1(c.field));
        // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII,
        // for which Latin-1 is enough.
        col->setTitleCaption(QString::fromUtf8(c.title));
        col->ReadOnly = c.readOnly;
        col->setWidth(c.width);
    }
    // The product search: the code cell's button, or F3 in that column.
    cxGridProdutos->Columns[0]->OnButtonClick = [this](QObject *s) {
        cxGridProdutosDBTVCODIGO_PRODUTOPropertiesButtonClick(s);
    };
    clientLayout()->addWidget(cxGridProdutos, 1);

    B_Regulariza->OnClick = [this](QObject *s) { B_RegularizaClick(s); };
    btnImportador->OnClick = [this](QObject *s) { btnImportadorClick(s); };
    edtCodigoImportador->OnExit = [this](QObject *s) { edtCodigoImportadorExit(s); };
    edtCodigoImportador->installEventFilter(this);
}

// The field belongs to the detail's query and lives on after this dialog, while its handler
// captured this object. Left in place, the next change of a product code would call into a
// destroyed dialog.
TF_ProformaDetalheRegulariza::~TF_ProformaDetalheRegulariza()
{
    // The typed-code check belongs to this dialog only.
    if (m_detalhe && m_detalhe->Q_Produtos->Active())
        if (db::Field *f = m_detalhe->Q_Produtos->FindField(QStringLiteral("CODIGO_PRODUTO")))
            f->OnValidate = nullptr;
}

// Looks the field up by name on each call instead of keeping a pointer, so it stays right if the
// list's query is reopened.
db::Field *TF_ProformaDetalheRegulariza::campo(const char *name) const
{
    return m_detalhe->Lista()->MainTable->FieldByName(QString::fromLatin1(name));
}

bool TF_ProformaDetalheRegulariza::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        if (watched == edtCodigoImportador && edtCodigoImportadorKeyDown(edtCodigoImportador, Qt::Key_F3))
            return true;
    }
    return frame::TF_Single_Form5::eventFilter(watched, event);
}

bool TF_ProformaDetalheRegulariza::edtCodigoImportadorKeyDown(QObject *, int Key)
{
    if (Key != Qt::Key_F3 || !btnImportador->isEnabled())
        return false;
    btnImportador->Click();
    return true;
}

void TF_ProformaDetalheRegulariza::FormShow(QObject *Sender)
{
    keepRoomForFieldText(this);
    frame::TF_Single_Form5::FormShow(Sender);
    // Decided once, when the dialog opens: an importer that already has a code is locked, a
    // missing one can be typed or searched. A code entered during this session therefore stays
    // editable.
    const bool livre = campo("CODIGO_IMPORTADOR")->AsFloat() == 0;
    edtCodigoImportador->setReadOnly(!livre);
    edtCodigoImportador->setStyleSheet(livre ? QString() : QStringLiteral("background-color: #f0f0f0;"));
    btnImportador->setEnabled(livre);
    db::Query *itens = m_detalhe->Q_Produtos;
    // This changes the query the detail screen also shows. The filter is switched off after a
    // successful save here, and by the detail's B_RegularizarClick however the dialog ends.
    itens->setFilter(QStringLiteral("REGULARIZADO = 'N'"));
    itens->setFiltered(true);
    if (db::Field *codigo = itens->FindField(QStringLiteral("CODIGO_PRODUTO")))
        codigo->OnValidate = [this](db::Field &f) {
            cxGridProdutosDBTVCODIGO_PRODUTOPropertiesValidate(f.NewValue().toString());
        };
}

void TF_ProformaDetalheRegulariza::btnImportadorClick(QObject *)
{
    setActiveControl(edtCodigoImportador);
    const db::Variant escolhido = frame::F_PesquisaGlobal5->Open(kEntidades, 1, 2, 3, frame::pgWordSearch, QString());
    if (!achado(escolhido))
        return;
    db::Query *row = m_detalhe->Lista()->MainTable;
    // Edit mode is entered only after a choice, so a cancelled search leaves the proforma row's
    // state unchanged.
    if (!editando(*row))
        row->Edit();
    campo("CODIGO_IMPORTADOR")->setValue(escolhido);
    edtCodigoImportadorExit(edtCodigoImportador);
}

// Copies the registered importer's name, address and country into the proforma row, or clears the
// address data when the code is zero. A locked code is skipped, so an importer that was already
// registered is not overwritten.
void TF_ProformaDetalheRegulariza::edtCodigoImportadorExit(QObject *)
{
    if (!edtCodigoImportador->isEnabled() || edtCodigoImportador->isReadOnly())
        return;
    db::Query *row = m_detalhe->Lista()->MainTable;
    const double codigo = campo("CODIGO_IMPORTADOR")->AsFloat();
    if (!editando(*row))
        row->Edit();
    if (codigo != 0) {
        db::Query *q = m_detalhe->qryDadosEntidade;
        // The query belongs to the detail screen and may still be open with an earlier code. It is
        // closed first so that the new parameter takes effect when it opens.
        q->Close();
        q->ParamByName(QStringLiteral("codigo_entidade"))->setAsFloat(codigo);
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Importador não encontrado no Sistema!"), ui::mtError, ui::mbOK);
            // Only the code is dropped; the name and address already in the row stay as they were.
            campo("CODIGO_IMPORTADOR")->Clear();
            return;
        }
        const auto e = [q](const char *f) { return q->FieldByName(QString::fromLatin1(f))->AsString(); };
        campo("DESCRICAO_IMPORTADOR")->setAsString(e("NOME"));
        // The typed importer name is replaced by the registered one, so both name fields agree
        // from here on.
        campo("IMPORTADOR")->setAsString(e("NOME"));
        campo("ENDERECO")->setAsString(e("ENDERECO"));
        campo("CIDADE")->setAsString(e("CIDADE"));
        campo("CEP")->setAsString(e("CEP"));
        campo("CODIGO_PAIS_IMPORTADOR")->setAsString(e("CODIGO_PAIS"));
        // Runs the detail's own handler for leaving the country edit, which has to come after the
        // new country code is in the row.
        m_detalhe->dbePaisImportExit(m_detalhe->dbePaisImport);
        return;
    }
    // No code: the address goes, the typed importer name stays.
    for (const char *f : {"DESCRICAO_IMPORTADOR", "ENDERECO", "CIDADE", "CEP", "CODIGO_PAIS_IMPORTADOR", "DESCRICAO_PAIS_IMPORTADOR"})
        campo(f)->Clear();
}

// Binds the current item to the product with this code by storing its key and description. It
// writes other fields during the validation of CODIGO_PRODUTO, which is harmless to the hook
// because the hook sits on that field alone.
void TF_ProformaDetalheRegulariza::vincularProduto(const QString &codigo)
{
    db::Query *itens = m_detalhe->Q_Produtos;
    const auto produto = frame::BuscaRegistro(QStringLiteral("VEXOR_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO, DESCRICAO"),
                                              QStringLiteral("CODIGO_PRODUTO"), QString(), db::Variant(codigo));
    if (!produto) {
        ui::MessageDlg(QStringLiteral("Produto não localizado. Por favor verifique."), ui::mtError, ui::mbOK);
        // Cleared before the abort so that a refused code cannot leave the item bound to its
        // former product; RegularizaProforma treats an empty key as not regularised.
        itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Clear();
        throw Abort();
    }
    itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->setAsString(produto->Items(0)->AsString());
    itens->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->setAsString(produto->Items(1)->AsString());
}

void TF_ProformaDetalheRegulariza::cxGridProdutosDBTVCODIGO_PRODUTOPropertiesButtonClick(QObject *)
{
    db::Query *itens = m_detalhe->Q_Produtos;
    if (itens->IsEmpty())
        return;
    // Edit mode starts before the search here, so the row stays in edit even if nothing is chosen;
    // B_RegularizaClick posts it and B_SairClick cancels it.
    if (!editando(*itens))
        itens->Edit();
    const db::Variant escolhido = frame::F_PesquisaGlobal5->Open(kProdutos, 1, 2, 3, frame::pgWordSearch, QString());
    if (!achado(escolhido))
        return;
    // Setting the code runs the same check as a typed one.
    itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->setAsString(escolhido.toString());
}

void TF_ProformaDetalheRegulariza::cxGridProdutosDBTVCODIGO_PRODUTOPropertiesValidate(const QString &DisplayValue)
{
    db::Query *itens = m_detalhe->Q_Produtos;
    if (DisplayValue.isEmpty()) {
        // Only the key goes. The description stays, which turns the item back into a free-text
        // one.
        itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Clear();
        return;
    }
    vincularProduto(DisplayValue);
}

// Makes text still being typed in a data edit reach its field before the save reads it. It has no
// effect when another kind of control, such as the grid, is active.
void TF_ProformaDetalheRegulariza::confirmarCampoAtivo()
{
    QWidget *ativo = ActiveControl();
    if (!ativo || !ui::inheritsOriginal(ativo, u"TDBEdit"))
        return;
    // Leaving the edit writes its text and runs its exit handler once.
    setActiveControl(nullptr);
    setActiveControl(ativo);
}

// Saves in a fixed order: finish the active edit, post the item row, apply the items, then check
// and mark the proforma. The cached changes are given up only at the end, once all of that has
// succeeded.
void TF_ProformaDetalheRegulariza::B_RegularizaClick(QObject *)
{
    confirmarCampoAtivo();
    db::Query *itens = m_detalhe->Q_Produtos;
    if (editando(*itens))
        itens->Post();
    // The item rows and the regularised mark go in one transaction: the
    // proforma's save commits both, and any failure leaves neither, with the
    // dialog open and its changes pending.
    db::Connection &conexao = m_detalhe->Lista()->MainTable->connection();
    conexao.StartTransaction();
    QString mensagem;
    bool regularizado = false;
    try {
        itens->ApplyUpdates();
        regularizado = m_detalhe->RegularizaProforma(mensagem);
    } catch (...) {
        // The save may have ended the transaction before failing, so a rollback is made only if
        // one is still open.
        if (conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
    if (!regularizado) {
        // The items were already sent to the database before the check refused the proforma, so
        // they have to be taken back as well.
        if (conexao.InTransaction())
            conexao.Rollback();
        ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
        throw Abort();
    }
    itens->setFiltered(false);
    // Marks the cached item changes as saved. Done earlier, a later failure would roll back the
    // database but leave nothing pending to apply again.
    itens->CommitUpdates();
    setModalResult(ui::mrOk);
}

// Undoes both datasets in two steps each: Cancel drops the row still being edited, CancelUpdates
// the changes posted to the cache but not yet applied.
void TF_ProformaDetalheRegulariza::B_SairClick(QObject *Sender)
{
    db::Query *row = m_detalhe->Lista()->MainTable;
    if (editando(*row))
        row->Cancel();
    row->CancelUpdates();
    // Puts the proforma row back in edit mode for the detail screen, which remains open behind
    // this dialog.
    row->Edit();
    db::Query *itens = m_detalhe->Q_Produtos;
    if (editando(*itens))
        itens->Cancel();
    itens->CancelUpdates();
    frame::TF_Single_Form5::B_SairClick(Sender);
}

} // namespace vexor::proforma
