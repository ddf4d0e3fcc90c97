/*
 * Lets the user edit one proforma directly on the current row of the list's MainTable, with items,
 * totals and production plants in queries of its own. The constructor builds controls and queries
 * and attaches the handlers; FormShow then loads the child queries, puts the row in edit and
 * decides what may be changed from its status and the user's rights. Leaving a code edit looks up
 * its description or related data, and the searches finish by calling those same exit handlers.
 * gravarProforma first posts a pending plant row, and that post can itself start a save, so the
 * vexorPosting property stops the two from calling each other endlessly.
 */
#include "proforma/TF_ProformaDetalhe.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBFieldControls.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TcxGrid.h"
#include "proforma/ProformaStatements.h"
#include "proforma/TF_Proforma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextDocument>

#include <memory>

namespace vexor::proforma {

// Points to the window built last: the constructor sets it, and the destructor resets it if it
// still points to the window being destroyed.
TF_ProformaDetalhe *F_ProformaDetalhe = nullptr;

namespace {

// An address (at most 240 characters) wraps to three lines at the memo's
// width: three lines of room show it whole and leave the rest to the items.
void fitAddress(QPlainTextEdit *memo)
{
    // Frame and document margin each count twice, for top and bottom. With a frame of 1, a margin
    // of 4 and a line spacing of 16, this gives 2 + 8 = 10, and the memo becomes 16 * 3 + 10 = 58
    // pixels high.
    const int frame = 2 * memo->frameWidth() + int(2 * memo->document()->documentMargin());
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + frame);
}

// The screen's rows sit close, as on the original form, so that everything
// fits the window's designed height.
void compact(QGridLayout *g)
{
    g->setContentsMargins(6, 2, 6, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
}

// A grid as high as its heading and `rows` whole rows.
void fitRows(QTableView *grid, int rows)
{
    // The heading's size hint is used because the grid has not been laid out yet when the
    // constructor calls this. A heading of 24, four rows of 30 and a frame of 1 give 24 + 120 + 2
    // = 146 pixels.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
}

// Turns literals into the list form that the SQL properties take, one entry per line of the
// statement. The text is read as UTF-8, so accented letters would survive.
QStringList joined(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Shows the message and then throws, so it does not return. Callers rely on this: the code after a
// call to refuse is written as if the check had passed.
void refuse(const QString &text)
{
    ui::MessageDlg(text, ui::mtError, ui::mbOK);
    throw Abort();
}

// A number from the row for SQL text; anything else is NULL and finds nothing.
QString numberForSql(const db::Field *f)
{
    if (!f || f->IsNull() || !f->Value().isNumeric())
        return QStringLiteral("NULL");
    // Fifteen significant digits keep whole codes in plain form: 1234567 becomes "1234567", where
    // the default of six digits would give "1.23457e+06". QString::number ignores the user's
    // locale, so a fraction gets a point, as SQL needs.
    return QString::number(f->Value().toDouble(), 'g', 15);
}

// True while the row has changes that are not posted yet, whether it is an existing row or a new
// one.
bool editing(const db::DataSet &ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Tells whether a lookup or a search brought something back. An empty value counts as nothing,
// just like a null one, so callers treat a missing row and a blank column alike.
bool found(const db::Variant &v) { return !v.isNull() && !v.isEmpty(); }

// The query has an owner and is also held by the unique_ptr. The pointer deletes it at the end of
// the caller's scope, well before the owner goes, and a Qt child that is destroyed first removes
// itself from its parent.
std::unique_ptr<db::Query> newQuery(QObject *owner, const QStringList &sql)
{
    auto q = std::make_unique<db::Query>(owner);
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.setItems(sql);
    return q;
}

// Reads the three rights in one row without filtering on them, so valida_usuario_proforma can tell
// a user with no row from a user whose manutencao is zero, and can hand the same open query to
// fecharOuReabrir.
const QStringList kRightsRow = {
    QStringLiteral("SELECT p.manutencao,                               "),
    QStringLiteral("       p.fechar,                                   "),
    QStringLiteral("       p.reabrir                                   "),
    QStringLiteral("  FROM vexor_ven.parametro_exportacao_proforma p   "),
    QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa          "),
    QStringLiteral("   AND p.usuario        = :usuario                 "),
};

// Shared by the importer and consignee searches. The join to the country and the test for a client
// with situacao 'A' are the same as in qryDadosEntidade, so an entity offered here is also found
// when its code is looked up afterwards. Change both together.
const QString kEntidades = QStringLiteral(
    "SELECT e.codigo_entidade \"Código\", e.nome \"Razão Social\"\r\n"
    "  FROM vexor_ven.entidade e, vexor_fis.pais p\r\n"
    " WHERE p.id_pais         = e.id_pais\r\n"
    "   AND exists (select 1 from vexor_fin.cliente cl where cl.id_entidade = e.id_entidade and cl.situacao = 'A' )");

} // namespace

// Builds the form from top to bottom, then the helper queries, and attaches most handlers at the
// end, when the controls and queries they use exist. The statements and parameter types are
// prepared here; the values that depend on the current proforma are set later, in FormShow and the
// exit handlers.
TF_ProformaDetalhe::TF_ProformaDetalhe(QWidget *owner, TF_Proforma *lista) : TF_DetailGrid5(owner), m_lista(lista)
{
    ui::declareOriginalClass(this, "TF_ProformaDetalhe", "TF_DetailGrid5");
    proforma::F_ProformaDetalhe = this;
    setObjectName(QStringLiteral("F_ProformaDetalhe"));
    setCaption(QStringLiteral("Detalhe Proforma"));
    setClientSize(671, 680);
    B_Novo->setToolTip(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    B_Fechar = frame::makeToolButton(ToolBar1, QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"), QString());
    B_Fechar->setFixedWidth(70);
    ToolBar1->addControl(B_Fechar);
    B_Regularizar = frame::makeToolButton(ToolBar1, QStringLiteral("B_Regularizar"), QStringLiteral("&Regularizar"),
                                          QStringLiteral("Regulariza dados da proforma"));
    B_Regularizar->setFixedWidth(90);
    ToolBar1->addControl(B_Regularizar);

    // The header controls are bound to the list's own data source, not to a copy. What is typed
    // here changes the list's current row, and the same row is what gravarProforma saves.
    db::DataSource *row = m_lista->DS_MainTable;
    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    compact(grid);
    // Next free row of the outer grid. A row's label uses it unchanged and the row's last widget
    // advances it: the number label goes in row 0, its layout is added with line++ also in row 0,
    // and the next label finds 1.
    int line = 0;
    const auto edit = [row](QWidget *parent, const char *name, const char *field) {
        auto *e = new ui::TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(row);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    // A null source means the proforma's own row. The two totals pass dsTotais instead, since
    // their values come from another query.
    const auto text = [row](QWidget *parent, const char *name, const char *field, db::DataSource *source = nullptr) {
        auto *t = new ui::TDBText(parent);
        t->setObjectName(QString::fromLatin1(name));
        t->setDataSource(source ? source : row);
        t->setDataField(QString::fromLatin1(field));
        t->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        return t;
    };
    // The hint is read as UTF-8 because one of the hints has accented letters, while object names
    // are plain ASCII.
    const auto button = [](QWidget *parent, const char *name, const char *hint = "") {
        auto *b = new ui::SpeedButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedWidth(23);
        return b;
    };
    const auto memo = [row](QWidget *parent, const char *name, const char *field, int max) {
        auto *m = new ui::TDBMemo(parent);
        m->setObjectName(QString::fromLatin1(name));
        m->setDataSource(row);
        m->setDataField(QString::fromLatin1(field));
        m->MaxLength = max;
        return m;
    };
    const auto label = [](QWidget *parent, const QString &caption) { return new QLabel(caption, parent); };
    // The code, its button and the description share column 1 through a layout of their own, with
    // the stretch given to the description, so extra width goes there. The last widget is a plain
    // QWidget because importer and consignee show their name in an edit and the other rows show a
    // TDBText.
    const auto codeRow = [&](QGridLayout *g, int r, const QString &caption, ui::TDBEdit *e, ui::SpeedButton *b, QWidget *t) {
        g->addWidget(label(e->parentWidget(), caption), r, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(t, 1);
        g->addLayout(h, r, 1);
    };

    grid->addWidget(label(body, QStringLiteral("Nº. Proforma")), line, 0);
    dbeNumProforma = edit(body, "dbeNumProforma", "NUMERO_PROFORMA");
    pnlSituacaoAprovacao = new ui::TPanel(body);
    pnlSituacaoAprovacao->setObjectName(QStringLiteral("pnlSituacaoAprovacao"));
    pnlSituacaoAprovacao->setFixedSize(180, 27);
    lblSituacaoAprovacao = new QLabel(pnlSituacaoAprovacao);
    lblSituacaoAprovacao->setAlignment(Qt::AlignCenter);
    // The panel has no layout, so the label is placed by hand to cover its fixed 180 by 27 pixels.
    // A change to the panel's size must be repeated here.
    lblSituacaoAprovacao->setGeometry(0, 0, 180, 27);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(dbeNumProforma);
        h->addStretch(1);
        h->addWidget(pnlSituacaoAprovacao);
        grid->addLayout(h, line++, 1);
    }
    grid->addWidget(label(body, QStringLiteral("Customers Reference Number")), line, 0);
    dbeCustomersNumber = edit(body, "dbeCustomersNumber", "CUSTOMERS_NUMBER");
    grid->addWidget(dbeCustomersNumber, line++, 1);
    grid->addWidget(label(body, QStringLiteral("Data Emissão")), line, 0);
    cxDBDateEdit1 = new ui::TcxDBDateEdit(body);
    cxDBDateEdit1->setObjectName(QStringLiteral("cxDBDateEdit1"));
    cxDBDateEdit1->setDataSource(row);
    cxDBDateEdit1->setDataField(QStringLiteral("DATA_EMISSAO"));
    grid->addWidget(cxDBDateEdit1, line++, 1);

    PageControl2 = new ui::TPageControl(body);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    tabImportador = PageControl2->addPage(QStringLiteral("tabImportador"), QStringLiteral("Importador"));
    {
        auto *g = new QGridLayout(tabImportador);
        compact(g);
        edtCodigoImportador = edit(tabImportador, "edtCodigoImportador", "CODIGO_IMPORTADOR");
        btnImportador = button(tabImportador, "btnImportador");
        dbeImportador = edit(tabImportador, "dbeImportador", "IMPORTADOR");
        codeRow(g, 0, QStringLiteral("Importador"), edtCodigoImportador, btnImportador, dbeImportador);
        dbeEndereco = memo(tabImportador, "dbeEndereco", "ENDERECO", 240);
        fitAddress(dbeEndereco);
        g->addWidget(label(tabImportador, QStringLiteral("Endereço")), 1, 0);
        g->addWidget(dbeEndereco, 1, 1);
        dbePaisImport = edit(tabImportador, "dbePaisImport", "CODIGO_PAIS_IMPORTADOR");
        b_paisImportador = button(tabImportador, "b_paisImportador");
        dbtPaisImport = text(tabImportador, "dbtPaisImport", "DESCRICAO_PAIS_IMPORTADOR");
        codeRow(g, 2, QStringLiteral("País"), dbePaisImport, b_paisImportador, dbtPaisImport);
    }
    tabConsignatario = PageControl2->addPage(QStringLiteral("tabConsignatario"), QStringLiteral("Consignatário"));
    {
        auto *g = new QGridLayout(tabConsignatario);
        compact(g);
        ckbConsignatarioDiferente = new ui::TDBCheckBox(tabConsignatario);
        ckbConsignatarioDiferente->setObjectName(QStringLiteral("ckbConsignatarioDiferente"));
        ckbConsignatarioDiferente->setText(QStringLiteral("Consignatário será outra Entidade"));
        // These texts are what the box writes to CONSIGNATARIO_DIFERENTE: "1" when ticked and "0"
        // when not.
        ckbConsignatarioDiferente->ValueChecked = QStringLiteral("1");
        ckbConsignatarioDiferente->ValueUnchecked = QStringLiteral("0");
        ckbConsignatarioDiferente->setDataSource(row);
        ckbConsignatarioDiferente->setDataField(QStringLiteral("CONSIGNATARIO_DIFERENTE"));
        g->addWidget(ckbConsignatarioDiferente, 0, 1);
        ebtConsignatarioCodigo = edit(tabConsignatario, "ebtConsignatarioCodigo", "CODIGO_CONSIGNATARIO");
        btnConsignatario = button(tabConsignatario, "btnConsignatario");
        ebtConsignatarioNome = edit(tabConsignatario, "ebtConsignatarioNome", "NOME_CONSIGNATARIO");
        codeRow(g, 1, QStringLiteral("Consignatário"), ebtConsignatarioCodigo, btnConsignatario, ebtConsignatarioNome);
        dbeConsignatarioEndereco = memo(tabConsignatario, "dbeConsignatarioEndereco", "ENDERECO_CONSIGNATARIO", 240);
        fitAddress(dbeConsignatarioEndereco);
        g->addWidget(label(tabConsignatario, QStringLiteral("Endereço")), 2, 0);
        g->addWidget(dbeConsignatarioEndereco, 2, 1);
        ebtConsignatarioPais = edit(tabConsignatario, "ebtConsignatarioPais", "CODIGO_PAIS_CONSIGNATARIO");
        btnConsigntarioPais = button(tabConsignatario, "btnConsigntarioPais");
        dbtConsignatarioPais = text(tabConsignatario, "dbtConsignatarioPais", "DESCRICAO_PAIS_CONSIGNATARIO");
        codeRow(g, 3, QStringLiteral("País"), ebtConsignatarioPais, btnConsigntarioPais, dbtConsignatarioPais);
    }
    grid->addWidget(PageControl2, line++, 0, 1, 2);

    GroupBox1 = new QGroupBox(QStringLiteral("Dados Destino"), body);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ui::declareOriginalClass(GroupBox1, "TGroupBox");
    {
        auto *g = new QGridLayout(GroupBox1);
        compact(g);
        // Counts the rows inside the group as line does for the outer grid. Where a label and a
        // layout share a row, the second call is the one that advances it.
        int r = 0;
        dbePaisDestino = edit(GroupBox1, "dbePaisDestino", "CODIGO_PAIS_DESTINO");
        b_paisDestino = button(GroupBox1, "b_paisDestino");
        dbtPaisDestino = text(GroupBox1, "dbtPaisDestino", "DESCRICAO_PAIS_DESTINO");
        codeRow(g, r++, QStringLiteral("País Destino"), dbePaisDestino, b_paisDestino, dbtPaisDestino);
        dbePortoDestino = edit(GroupBox1, "dbePortoDestino", "PORTO_DESTINO");
        b_portoDestino = button(GroupBox1, "b_portoDestino");
        dbtPortoDestino = text(GroupBox1, "dbtPortoDestino", "DESCRICAO_PORTO_DESTINO");
        codeRow(g, r++, QStringLiteral("Porto Destino"), dbePortoDestino, b_portoDestino, dbtPortoDestino);
        dbeIncoterms = edit(GroupBox1, "dbeIncoterms", "CODIGO_INCOTERMS");
        b_incoterms = button(GroupBox1, "b_incoterms");
        dbtIncoterms = text(GroupBox1, "dbtIncoterms", "DESCRICAO_INCOTERMS");
        codeRow(g, r++, QStringLiteral("Incoterms"), dbeIncoterms, b_incoterms, dbtIncoterms);
        dbePortoOrigem = edit(GroupBox1, "dbePortoOrigem", "PORTO_ORIGEM");
        b_portoOrigem = button(GroupBox1, "b_portoOrigem");
        dbtPortoOrigem = text(GroupBox1, "dbtPortoOrigem", "DESCRICAO_PORTO_ORIGEM");
        codeRow(g, r++, QStringLiteral("Porto Origem"), dbePortoOrigem, b_portoOrigem, dbtPortoOrigem);
        dbeFormaPagto = edit(GroupBox1, "dbeFormaPagto", "CODIGO_FORMA_PAGAMENTO");
        b_FormaPagamento = button(GroupBox1, "b_FormaPagamento");
        dbtFormaPagto = text(GroupBox1, "dbtFormaPagto", "DESCRICAO_FORMA_PAGAMENTO");
        codeRow(g, r++, QStringLiteral("Forma de Pagamento"), dbeFormaPagto, b_FormaPagamento, dbtFormaPagto);
        rgPrePagamento = new ui::TcxDBRadioGroup(GroupBox1);
        rgPrePagamento->setObjectName(QStringLiteral("rgPrePagamento"));
        rgPrePagamento->setTitle(QStringLiteral("Pré-Pagamento"));
        rgPrePagamento->setDataSource(row);
        rgPrePagamento->setDataField(QStringLiteral("PRE_PAGAMENTO"));
        // Captions and stored values are paired by position: choosing "Produção" stores P and
        // "Faturamento" stores F in PRE_PAGAMENTO. An option added to one list needs its partner
        // in the other.
        rgPrePagamento->setItems({QStringLiteral("Produção"), QStringLiteral("Faturamento")},
                                 {QStringLiteral("P"), QStringLiteral("F")}, 2);
        rgPrePagamento->layout()->setContentsMargins(6, 2, 6, 2);
        g->addWidget(rgPrePagamento, r++, 1);
        edtMoeda = edit(GroupBox1, "edtMoeda", "CODIGO_MOEDA");
        b_moeda = button(GroupBox1, "b_moeda");
        txtMoeda = text(GroupBox1, "txtMoeda", "DESCRICAO_MOEDA");
        codeRow(g, r++, QStringLiteral("Moeda"), edtMoeda, b_moeda, txtMoeda);
        dbeSifProd = edit(GroupBox1, "dbeSifProd", "SIF_PRODUCAO");
        dbeSifExp = edit(GroupBox1, "dbeSifExp", "SIF_EXPORTACAO");
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        h->addWidget(dbeSifProd);
        h->addWidget(label(GroupBox1, QStringLiteral("SIF Exportação")));
        h->addWidget(dbeSifExp);
        g->addWidget(label(GroupBox1, QStringLiteral("SIF Produção")), r, 0);
        g->addLayout(h, r++, 1);
        dbeEmbarque = edit(GroupBox1, "dbeEmbarque", "EMBARQUE");
        g->addWidget(label(GroupBox1, QStringLiteral("Shipment")), r, 0);
        g->addWidget(dbeEmbarque, r++, 1);
    }
    grid->addWidget(GroupBox1, line++, 0, 1, 2);

    Q_Produtos = new db::Query(this);
    Q_Produtos->setObjectName(QStringLiteral("Q_Produtos"));
    Q_Produtos->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Produtos->SQL.setItems(produtosStatement());
    // The type is fixed before there is a value, so the parameter is numeric from the start.
    // FormShow supplies the id and opens the query.
    Q_Produtos->ParamByName(QStringLiteral("ID_PROFORMA"))->setDataType(db::ftFloat);
    // Posted item changes stay in the query's cache until they are applied, and are then written
    // with the statements of UpdateSQL_Produtos.
    Q_Produtos->setCachedUpdates(true);
    UpdateSQL_Produtos = new db::UpdateSQL(this);
    UpdateSQL_Produtos->setObjectName(QStringLiteral("UpdateSQL_Produtos"));
    // The row is found by OLD_ID_PROFORMA_ITEM, the key as it was before the edit, because the key
    // is among the columns being set. CODIGO_PRODUTO and VALOR_ITEM are shown in the grid but
    // appear in none of the three statements, so a change to them in the dataset would not reach
    // the table.
    UpdateSQL_Produtos->ModifySQL.setItems(joined({"update VEXOR_VEN.PROFORMA_ITEM", "set", "  ID_PROFORMA_ITEM = :ID_PROFORMA_ITEM,",
                                                   "  ID_PROFORMA = :ID_PROFORMA,", "  DESCRICAO_PRODUTO = :DESCRICAO_PRODUTO,",
                                                   "  PESO_LIQUIDO = :PESO_LIQUIDO,", "  VALOR = :VALOR,",
                                                   "  SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                                                   "where", "  ID_PROFORMA_ITEM = :OLD_ID_PROFORMA_ITEM"}));
    UpdateSQL_Produtos->InsertSQL.setItems(joined({"insert into VEXOR_VEN.PROFORMA_ITEM",
                                                   "  (ID_PROFORMA_ITEM, ID_PROFORMA, DESCRICAO_PRODUTO, PESO_LIQUIDO, VALOR, SEQUENCIAL_PRODUTO)",
                                                   "values",
                                                   "  (:ID_PROFORMA_ITEM, :ID_PROFORMA, :DESCRICAO_PRODUTO, :PESO_LIQUIDO, :VALOR, :SEQUENCIAL_PRODUTO)"}));
    UpdateSQL_Produtos->DeleteSQL.setItems(joined({"delete from VEXOR_VEN.PROFORMA_ITEM", "where", "  ID_PROFORMA_ITEM = :OLD_ID_PROFORMA_ITEM"}));
    Q_Produtos->setUpdateObject(UpdateSQL_Produtos);
    DS_Produtos = new db::DataSource(this);
    DS_Produtos->setObjectName(QStringLiteral("DS_Produtos"));
    DS_Produtos->setDataSet(Q_Produtos);
    // Has its own data source and no update object: its figures are for display, and
    // atualizarTotais reopens it to refresh them.
    Q_Totais = new db::Query(this);
    Q_Totais->setObjectName(QStringLiteral("Q_Totais"));
    Q_Totais->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Totais->SQL.setItems(totaisStatement());
    Q_Totais->ParamByName(QStringLiteral("id_proforma"))->setDataType(db::ftFloat);
    dsTotais = new db::DataSource(this);
    dsTotais->setObjectName(QStringLiteral("dsTotais"));
    dsTotais->setDataSet(Q_Totais);

    PageControl1 = new ui::TPageControl(body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabProdutos = PageControl1->addPage(QStringLiteral("tabProdutos"), QStringLiteral("Produtos"));
    {
        auto *g = new QGridLayout(tabProdutos);
        compact(g);
        DBGridProdutos = new ui::TDBGrid(tabProdutos);
        DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
        DBGridProdutos->setDataSource(DS_Produtos);
        struct Col { const char *field, *title; int width; };
        // The item's own text: a free-text item shows its description too.
        constexpr Col kCols[] = {{"CODIGO_PRODUTO", "Código Produto", 87},
                                 {"DESCRICAO_PRODUTO", "Descrição Produto (Exportação)", 260},
                                 {"PESO_LIQUIDO", "Peso Líquido", 85}, {"VALOR", "Valor", 61}, {"VALOR_ITEM", "Total", 87}};
        for (const Col &c : kCols) {
            ui::TColumn *col = DBGridProdutos->Columns.Add(QString::fromLatin1(c.field));
            col->setTitleCaption(QString::fromUtf8(c.title));
            col->setWidth(c.width);
        }
        // The grid shows the items and takes no typing in its cells.
        DBGridProdutos->ReadOnly = true;
        fitRows(DBGridProdutos, 4);
        // The grid covers rows 0 to 3 of the page, so that the three buttons can stack beside it
        // in rows 0 to 2, and the totals go below it in row 4.
        g->addWidget(DBGridProdutos, 0, 0, 4, 1);
        b_AdicionaProduto = button(tabProdutos, "b_AdicionaProduto", "Inclui Item");
        b_alteraProduto = button(tabProdutos, "b_alteraProduto", "Altera Item");
        b_ExcluiProduto = button(tabProdutos, "b_ExcluiProduto", "Exclui Item");
        b_AdicionaProduto->setText(QStringLiteral("+"));
        b_alteraProduto->setText(QStringLiteral("*"));
        b_ExcluiProduto->setText(QStringLiteral("-"));
        g->addWidget(b_AdicionaProduto, 0, 1);
        g->addWidget(b_alteraProduto, 1, 1);
        g->addWidget(b_ExcluiProduto, 2, 1);
        auto *totals = new QGridLayout;
        totals->addWidget(label(tabProdutos, QStringLiteral("Total")), 0, 0, Qt::AlignRight);
        txtTotal = text(tabProdutos, "txtTotal", "VALOR_ITEM", dsTotais);
        txtTotal->setAlignment(Qt::AlignRight);
        totals->addWidget(txtTotal, 0, 1);
        totals->addWidget(label(tabProdutos, QStringLiteral("Adiantamento")), 1, 0, Qt::AlignRight);
        txtAdiantamento = text(tabProdutos, "txtAdiantamento", "TOTAL_ADIANTAMENTO", dsTotais);
        txtAdiantamento->setAlignment(Qt::AlignRight);
        totals->addWidget(txtAdiantamento, 1, 1);
        g->addLayout(totals, 4, 0);
    }
    tabDadosBancarios = PageControl1->addPage(QStringLiteral("tabDadosBancarios"), QStringLiteral("Dados Bancários"));
    {
        auto *h = new QHBoxLayout(tabDadosBancarios);
        DBMemo1 = memo(tabDadosBancarios, "DBMemo1", "INSTRUCOES_BANCARIAS", 0);
        SpeedButton13 = button(tabDadosBancarios, "SpeedButton13", "Pesquisa Observação");
        h->addWidget(DBMemo1);
        h->addWidget(SpeedButton13, 0, Qt::AlignTop);
    }
    tabObservacao = PageControl1->addPage(QStringLiteral("tabObservacao"), QStringLiteral("Observação"));
    {
        auto *h = new QHBoxLayout(tabObservacao);
        dbmObs = memo(tabObservacao, "dbmObs", "OBSERVACAO", 0);
        h->addWidget(dbmObs);
    }
    // The page is built in all cases. FormShow shows or hides it, depending on the list's
    // vDistribuiProducaoEncomendada.
    tabProducao = PageControl1->addPage(QStringLiteral("tabProducao"), QStringLiteral("Produção"));
    Q_Producao = new db::Query(this);
    Q_Producao->setObjectName(QStringLiteral("Q_Producao"));
    Q_Producao->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Producao->SQL.setItems(producaoStatement());
    Q_Producao->ParamByName(QStringLiteral("ID_PROFORMA"))->setDataType(db::ftFloat);
    Q_Producao->setCachedUpdates(true);
    // Gets no statements in this constructor, unlike UpdateSQL_Produtos. Q_ProducaoBeforePost
    // writes the plant rows itself, with an insert or a delete of its own.
    UpdateSQL_Producao = new db::UpdateSQL(this);
    UpdateSQL_Producao->setObjectName(QStringLiteral("UpdateSQL_Producao"));
    Q_Producao->setUpdateObject(UpdateSQL_Producao);
    dsProducao = new db::DataSource(this);
    dsProducao->setObjectName(QStringLiteral("dsProducao"));
    dsProducao->setDataSet(Q_Producao);
    {
        auto *h = new QHBoxLayout(tabProducao);
        cxGridProducao = new ui::TcxGrid(tabProducao);
        cxGridProducao->setObjectName(QStringLiteral("cxGridProducao"));
        cxGridProducaoDBTableView1 = new ui::TcxGridDBTableView(cxGridProducao);
        cxGridProducaoDBTableView1->setObjectName(QStringLiteral("cxGridProducaoDBTableView1"));
        cxGridProducao->setView(cxGridProducaoDBTableView1);
        // Each entry holds a pointer to the member that will keep the column, so the loop can
        // create the columns and fill the named members from one table. Later code uses those
        // members, such as cxGridProducaoLiberado.
        struct Col { ui::TcxGridDBColumn *TF_ProformaDetalhe::*member; const char *name, *caption, *field; int width; };
        const Col cols[] = {
            {&TF_ProformaDetalhe::cxGridProducaoEmpresa, "cxGridProducaoEmpresa", "Empresa", "EMPRESA", 92},
            {&TF_ProformaDetalhe::cxGridProducaoRazaoSocial, "cxGridProducaoRazaoSocial", "Razão Social", "RAZAO_SOCIAL", 385},
            {&TF_ProformaDetalhe::cxGridProducaoSIF, "cxGridProducaoSIF", "SIF", "SIF", 80},
            {&TF_ProformaDetalhe::cxGridProducaoLiberado, "cxGridProducaoLiberado", "Liberado", "LIBERADO", 104},
        };
        for (const Col &c : cols) {
            ui::TcxGridDBColumn *col = cxGridProducaoDBTableView1->CreateColumn(QString::fromLatin1(c.name));
            col->Caption = QString::fromUtf8(c.caption);
            col->DataBinding.FieldName = QString::fromLatin1(c.field);
            col->Width = c.width;
            col->HeaderAlignmentHorz = Qt::AlignHCenter;
            // Columns start closed to editing. configurarEdicaoPorSituacao opens the Liberado
            // column, and no other, when the proforma may be changed.
            col->Options.Editing = false;
            this->*c.member = col;
        }
        // Shows LIBERADO as a box that stores 1 or 0. Q_ProducaoBeforePost reads that number to
        // choose between inserting and deleting the plant's row.
        cxGridProducaoLiberado->Properties.Kind = ui::ckCheckBox;
        cxGridProducaoLiberado->Properties.ValueChecked = 1;
        cxGridProducaoLiberado->Properties.ValueUnchecked = 0;
        cxGridProducaoDBTableView1->OptionsView.ColumnAutoWidth = true;
        cxGridProducaoDBTableView1->DataController.setDataSource(dsProducao);
        cxGridProducaoDBTableView1->LayoutChanged();
        // Leaving the grid posts the current row, so a tick is written even if the user does not
        // move to another row first.
        cxGridProducao->OnExit = [this](QObject *s) { cxGridProducaoExit(s); };
        h->addWidget(cxGridProducao);
    }
    // The room left over goes to the items, so their grid shows whole rows.
    grid->setRowStretch(line, 1);
    grid->addWidget(PageControl1, line++, 0, 1, 2);
    clientLayout()->addWidget(body, 1);

    // One query serves both importer and consignee. Each exit handler closes it, sets its own code
    // and opens it again, so its row must be used before the other handler runs.
    qryDadosEntidade = new db::Query(this);
    qryDadosEntidade->setObjectName(QStringLiteral("qryDadosEntidade"));
    qryDadosEntidade->setDatabaseName(QStringLiteral("Data_Base"));
    qryDadosEntidade->SQL.setItems(joined({
        "select e.nome ,", "       e.endereco ,", "       e.cidade ,", "       e.cep ,", "       p.codigo_pais",
        "  from vexor_ven.entidade e,", "       vexor_fis.pais p", " where p.id_pais         = e.id_pais",
        "   and exists (select 1 from vexor_fin.cliente cl where cl.id_entidade = e.id_entidade and cl.situacao = 'A' )",
        "   and e.codigo_entidade = :codigo_entidade"}));
    // Like the other numeric parameters, it is typed before it has a value. The handlers set it
    // from the code as a number.
    qryDadosEntidade->ParamByName(QStringLiteral("codigo_entidade"))->setDataType(db::ftFloat);
    Q_OrdemVenda = new db::Query(this);
    Q_OrdemVenda->setObjectName(QStringLiteral("Q_OrdemVenda"));
    Q_OrdemVenda->setDatabaseName(QStringLiteral("Data_Base"));
    Q_OrdemVenda->SQL.setItems(joined({"SELECT ov.id_ordem_venda", "  FROM vexor_Ven.ordem_venda ov", " WHERE ov.ID_PROFORMA = :ID_PROFORMA"}));
    Q_OrdemVenda->ParamByName(QStringLiteral("ID_PROFORMA"))->setDataType(db::ftFloat);

    FirstTabField = dbeNumProforma;
    // Runs when the item query, its grid and its buttons exist, and before the handlers below are
    // attached.
    criarItens();

    // Handlers.
    ckbConsignatarioDiferente->OnClick = [this](QObject *s) { ckbConsignatarioDiferenteClick(s); };
    B_Fechar->OnClick = [this](QObject *s) { B_FecharClick(s); };
    B_Regularizar->OnClick = [this](QObject *s) { B_RegularizarClick(s); };
    Q_Producao->BeforePost = [this](db::DataSet &ds) { Q_ProducaoBeforePost(ds); };
    // Attached before FormShow opens the query, so the display formats are set from the first
    // opening on.
    Q_Produtos->AfterOpen = [this](db::DataSet &ds) { Q_ProdutosAfterOpen(ds); };
    Q_Totais->AfterOpen = [this](db::DataSet &ds) { Q_TotaisAfterOpen(ds); };
    dbePaisImport->OnExit = [this](QObject *s) { dbePaisImportExit(s); };
    ebtConsignatarioPais->OnExit = [this](QObject *s) { ebtConsignatarioPaisExit(s); };
    dbePaisDestino->OnEnter = [this](QObject *s) { dbePaisDestinoEnter(s); };
    dbePaisDestino->OnExit = [this](QObject *s) { dbePaisDestinoExit(s); };
    dbeIncoterms->OnExit = [this](QObject *s) { dbeIncotermsExit(s); };
    dbeFormaPagto->OnExit = [this](QObject *s) { dbeFormaPagtoExit(s); };
    edtMoeda->OnExit = [this](QObject *s) { edtMoedaExit(s); };
    dbePortoOrigem->OnExit = [this](QObject *s) { dbePortoOrigemExit(s); };
    dbePortoDestino->OnExit = [this](QObject *s) { dbePortoDestinoExit(s); };
    edtCodigoImportador->OnEnter = [this](QObject *s) { edtCodigoImportadorEnter(s); };
    edtCodigoImportador->OnExit = [this](QObject *s) { edtCodigoImportadorExit(s); };
    ebtConsignatarioCodigo->OnEnter = [this](QObject *s) { ebtConsignatarioCodigoEnter(s); };
    ebtConsignatarioCodigo->OnExit = [this](QObject *s) { ebtConsignatarioCodigoExit(s); };
    b_paisImportador->OnClick = [this](QObject *s) { b_paisImportadorClick(s); };
    btnConsigntarioPais->OnClick = [this](QObject *s) { btnConsigntarioPaisClick(s); };
    // The country's description acts as a second button. It stays clickable when the real button
    // is disabled, which is why btnConsigntarioPaisClick tests the button itself.
    dbtConsignatarioPais->OnClick = [this](QObject *s) { btnConsigntarioPaisClick(s); };
    b_paisDestino->OnClick = [this](QObject *s) { b_paisDestinoClick(s); };
    b_portoOrigem->OnClick = [this](QObject *s) { b_portoOrigemClick(s); };
    b_portoDestino->OnClick = [this](QObject *s) { b_portoDestinoClick(s); };
    b_incoterms->OnClick = [this](QObject *s) { b_incotermsClick(s); };
    b_FormaPagamento->OnClick = [this](QObject *s) { b_FormaPagamentoClick(s); };
    b_moeda->OnClick = [this](QObject *s) { b_moedaClick(s); };
    btnImportador->OnClick = [this](QObject *s) { btnImportadorClick(s); };
    btnConsignatario->OnClick = [this](QObject *s) { btnConsignatarioClick(s); };
    SpeedButton13->OnClick = [this](QObject *s) { SpeedButton13Click(s); };
    // F3 (key-down handlers of the code edits): the consignee's country edit has none.
    for (QWidget *w : {static_cast<QWidget *>(dbePaisImport), static_cast<QWidget *>(dbePaisDestino),
                       static_cast<QWidget *>(dbePortoDestino), static_cast<QWidget *>(dbeIncoterms),
                       static_cast<QWidget *>(dbePortoOrigem), static_cast<QWidget *>(edtCodigoImportador),
                       static_cast<QWidget *>(ebtConsignatarioCodigo), static_cast<QWidget *>(edtMoeda),
                       static_cast<QWidget *>(dbeFormaPagto)})
        w->installEventFilter(this);
}

TF_ProformaDetalhe::~TF_ProformaDetalhe()
{
    // A window built after this one has already taken the pointer over. Without the test,
    // destroying the older window would leave the newer one without its global pointer.
    if (proforma::F_ProformaDetalhe == this)
        proforma::F_ProformaDetalhe = nullptr;
}

// Single way to the proforma's columns. It reads the list's current row at each call, so the value
// is that of whichever row the list is on at that moment, and nothing is kept between calls.
db::Field *TF_ProformaDetalhe::campo(const char *name) const
{
    return m_lista->MainTable->FieldByName(QString::fromLatin1(name));
}

// Makes F3 in a code edit do what the "..." button beside it does. Other keys, and F3 on a watched
// widget that is not in the table, go on to the base class.
bool TF_ProformaDetalhe::FilterEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        struct Pair { QObject *edit; ui::SpeedButton *button; };
        // Must list the same edits on which the constructor installs the filter. An edit installed
        // there but missing here would pass F3 to the base class.
        const Pair pairs[] = {{dbePaisImport, b_paisImportador}, {dbePaisDestino, b_paisDestino},
                              {dbePortoDestino, b_portoDestino}, {dbeIncoterms, b_incoterms},
                              {dbePortoOrigem, b_portoOrigem}, {edtCodigoImportador, btnImportador},
                              {ebtConsignatarioCodigo, btnConsignatario}, {edtMoeda, b_moeda},
                              {dbeFormaPagto, b_FormaPagamento}};
        for (const Pair &p : pairs)
            if (p.edit == watched) {
                // A disabled button is not clicked, so F3 cannot open a search on a read-only
                // proforma. The key is consumed either way.
                if (p.button->isEnabled())
                    p.button->Click();
                return true;
            }
    }
    return TF_DetailGrid5::FilterEvent(watched, event);
}

void TF_ProformaDetalhe::FormCreate(QObject *Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    // Set again after the base class has done its own set-up, so that the number edit is the first
    // field whatever was assigned there.
    FirstTabField = dbeNumProforma;
}

void TF_ProformaDetalhe::FormShow(QObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    db::Query *row = m_lista->MainTable;
    // Takes the codes as loaded for the comparison in the exit handlers. Passing through an edit
    // without changing its code then does not fetch the entity again and overwrite a name or
    // address adapted for this proforma.
    oldCodigoImportador = campo("CODIGO_IMPORTADOR")->AsFloat();
    oldCodigoConsignatario = campo("CODIGO_CONSIGNATARIO")->AsFloat();
    // Closed before the parameter changes, so that Open runs the select for this proforma and does
    // not keep the rows of one shown before.
    Q_Produtos->Close();
    Q_Produtos->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(campo("ID_PROFORMA")->AsFloat());
    Q_Produtos->Open();
    // When the list does not use plants, the page is hidden and Q_Producao is not opened here. The
    // methods that post a plant row therefore test Active first.
    if (m_lista->vDistribuiProducaoEncomendada) {
        PageControl1->setTabVisible(tabProducao, true);
        Q_Producao->Close();
        Q_Producao->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(campo("ID_PROFORMA")->AsFloat());
        Q_Producao->Open();
    } else {
        PageControl1->setTabVisible(tabProducao, false);
    }
    if (dbeNumProforma->isEnabled())
        setActiveControl(dbeNumProforma);
    // Automatic numbering needs a chain of conditions: the parameter query is open, the column
    // exists, it is not null and it equals 1. If one of them fails, the pointer or value test
    // below is false and the number is treated as typed by hand.
    const db::Field *automatica =
        m_lista->Q_Parametros->Active() ? m_lista->Q_Parametros->FindField(QStringLiteral("NUMERACAO_AUTOMATICA_PROFORMA")) : nullptr;
    // Serves as the grey look of a locked number and also as a mark: the last branch compares the
    // edit's style sheet with this exact text to learn whether the box was locked earlier. Style
    // and comparison must keep using the same string.
    const QString buttonFace = QStringLiteral("background-color: #f0f0f0;");
    if (automatica && !automatica->IsNull() && automatica->AsFloat() == 1.0) {
        // Locks the field and not just the edit, so the number cannot be typed through another
        // control bound to it. The focus then moves to the date, the first thing left to fill in.
        campo("NUMERO_PROFORMA")->ReadOnly = true;
        dbeNumProforma->setStyleSheet(buttonFace);
        if (cxDBDateEdit1->isEnabled())
            setActiveControl(cxDBDateEdit1);
    } else if (row->State() == db::dsEdit) {
        // Undoes the lock and the grey look that an earlier showing with automatic numbering may
        // have left on the shared field and on this edit.
        campo("NUMERO_PROFORMA")->ReadOnly = false;
        dbeNumProforma->setStyleSheet(QString());
    } else if (row->State() == db::dsInsert && dbeNumProforma->styleSheet() == buttonFace) {
        setActiveControl(cxDBDateEdit1);
    }
    // A row that is merely being viewed is put in edit so the bound controls can write to it. A
    // row being inserted is left as it is. This comes after the numbering tests, which look at the
    // state in which the list handed the row over.
    if (row->State() == db::dsBrowse)
        row->Edit();
    PageControl1->setCurrentIndex(0);
    // Comes before the calls below because it switches the controls of the form as a whole.
    // habilitarPrePagamento then applies its narrower rule to the radio group, and the consignee
    // handler reads the vexorEdicaoLiberada property set here.
    configurarEdicaoPorSituacao();
    // Opening the window refreshes the figures and must not save the proforma, hence false.
    atualizarTotais(false);
    habilitarPrePagamento();
    exibirSituacaoAprovacao();
    // The check-box handler ignores calls made while the form is not visible. The flag lets this
    // one call through, so the consignee fields match the box from the start.
    m_showing = true;
    ckbConsignatarioDiferenteClick(ckbConsignatarioDiferente);
    m_showing = false;
    PageControl2->setCurrentIndex(0);
}

void TF_ProformaDetalhe::FormClose(QObject *Sender, ui::TCloseAction &Action)
{
    // The base class closing runs for status "A". In another status it is skipped, and Action
    // keeps the value it came in with.
    if (campo("SITUACAO")->AsString() == QLatin1String("A"))
        TF_DetailGrid5::FormClose(Sender, Action);
}

// Posts the plant row being edited, if there is one. The vexorPosting test breaks a circle: the
// post calls Q_ProducaoBeforePost, which can call gravarProforma, which comes back here while the
// first post is still running.
void TF_ProformaDetalhe::postarProducaoPendente()
{
    if (Q_Producao->Active() && editing(*Q_Producao) && !Q_Producao->property("vexorPosting").toBool())
        Q_Producao->Post();
}

void TF_ProformaDetalhe::B_NovoClick(QObject *Sender)
{
    // Posted ahead of the base class handler, so a box ticked in the plants grid just before the
    // click is included.
    postarProducaoPendente();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_ProformaDetalhe::B_GravaClick(QObject *Sender)
{
    // Same order as in B_NovoClick: the plant row first, then the base class save.
    postarProducaoPendente();
    TF_DetailGrid5::B_GravaClick(Sender);
}

// Saves the proforma and leaves it ready for more changes. The valida argument is put in the
// list's vValidaProducaoEncomendada, where it stays after the save until the next assignment. If
// Grava throws, the row is not put back in edit by this method.
void TF_ProformaDetalhe::gravarProforma(bool valida)
{
    m_lista->vValidaProducaoEncomendada = valida;
    postarProducaoPendente();
    // Grava takes no argument, so the base class member is pointed at the list's dataset first.
    MainTable = m_lista->MainTable;
    Grava();
    // A save normally ends in browse state. Going back to edit lets callers write fields straight
    // afterwards, as atualizarTotais does between its two saves.
    if (MainTable->State() == db::dsBrowse)
        MainTable->Edit();
}

// --- editing set-up ---------------------------------------------------------------------------

void TF_ProformaDetalhe::configurarEdicaoPorSituacao()
{
    // The condition manutencao = 1 is in the statement itself, so having a row is the whole
    // answer. A user without a row and a user whose right is zero both get the read-only form.
    auto q = newQuery(this, joined({"SELECT p.manutencao                               ",
                                    "  FROM vexor_ven.parametro_exportacao_proforma p   ",
                                    " WHERE p.codigo_empresa = :codigo_empresa          ",
                                    "   AND p.usuario        = :usuario                 ",
                                    "   AND p.manutencao     = 1                        "}));
    q->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(campo("CODIGO_EMPRESA")->AsFloat());
    q->ParamByName(QStringLiteral("usuario"))->setAsString(frame::UsuarioBanco());
    q->Open();
    const bool mayMaintain = !q->IsEmpty();
    const QString s = campo("SITUACAO")->AsString();
    // Open is defined by exclusion: the five listed statuses are closed, and a status outside the
    // list, a blank one included, counts as open. "A" gives true, "F" gives false. A new closed
    // status has to be added here.
    const bool open = !QStringList{QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("P"),
                                   QStringLiteral("O")}.contains(s);
    const bool workflow = m_lista->vUtilizaAprovacaoWorkflow;
    // Caption and width change together, because the longer text of the workflow needs 160 pixels
    // where "Fechar" fits in 70. Used for open proformas, both by users who may maintain them and
    // by those who may not.
    const auto closeCaption = [this, workflow] {
        B_Fechar->setText(workflow ? QStringLiteral("S&olicitar Aprovação") : QStringLiteral("&Fechar"));
        B_Fechar->setFixedWidth(workflow ? 160 : 70);
    };
    if (open && mayMaintain) {
        frame::HabilitaControles(this, true);
        // Kept as a property so that ckbConsignatarioDiferenteClick can tell later whether the
        // form is editable, without asking the database again.
        setProperty("vexorEdicaoLiberada", true);
        cxGridProducaoLiberado->Options.Editing = true;
        B_Regularizar->setEnabled(false);
        closeCaption();
        Novo1->setEnabled(true);
        Grava1->setEnabled(true);
        return;
    }
    // Locks the form first and then gives back what a reader still needs, such as leaving and
    // starting a new proforma. In the opposite order this call would switch those off again.
    frame::HabilitaControles(this, false);
    setProperty("vexorEdicaoLiberada", false);
    cxGridProducaoLiberado->Options.Editing = false;
    B_Sair->setEnabled(true);
    B_Novo->setEnabled(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(false);
    B_Fechar->setText(QStringLiteral("&Reabrir"));
    // Statuses V and C end here without the button being enabled again, so such a proforma cannot
    // be reopened from this form.
    if (s != QLatin1String("V") && s != QLatin1String("C")) {
        B_Fechar->setEnabled(true);
        // An open status gets this far when the user lacks the maintenance right: "A" passes both
        // tests and gets the closing caption. The button stays enabled because closing is a right
        // of its own, read separately as fechar.
        if (s != QLatin1String("F") && s != QLatin1String("P") && s != QLatin1String("O")) {
            closeCaption();
            B_Regularizar->setEnabled(false);
        } else {
            B_Fechar->setText(QStringLiteral("&Reabrir"));
            B_Fechar->setFixedWidth(70);
            // Offered for a closed proforma that has been approved (A) and is not yet marked S in
            // REGULARIZADO. With approval still at P, or with S already set, the button is off.
            B_Regularizar->setEnabled(campo("REGULARIZADO")->AsString() != QLatin1String("S") &&
                                      campo("SITUACAO_APROVACAO")->AsString() == QLatin1String("A"));
        }
    } else {
        B_Regularizar->setEnabled(false);
    }
    habilitarPrePagamento();
}

void TF_ProformaDetalhe::habilitarPrePagamento()
{
    const db::Field *id = campo("ID_FORMA_PAGAMENTO_EXPORTACAO");
    // Without a payment form there is no percentage to look up, so the choice is switched off at
    // once.
    if (id->IsNull()) {
        rgPrePagamento->setEnabled(false);
        return;
    }
    const db::Variant p = frame::BuscaValor(QStringLiteral("vexor_ven.forma_pagamento_exportacao"),
                                            QStringLiteral("percentual_adiantamento"),
                                            QStringLiteral("id_forma_pagamento_exportacao"), QString(), id->Value());
    // The choice matters when part of the price is paid in advance. A percentage of 30 on a
    // proforma with status A enables it; a percentage of 0, a missing one, or another status
    // disables it. found comes first, so a null is not converted to a number.
    rgPrePagamento->setEnabled(found(p) && p.toDouble() > 0 && campo("SITUACAO")->AsString() == QLatin1String("A"));
}

void TF_ProformaDetalhe::exibirSituacaoAprovacao()
{
    // Without the approval workflow there is no approval status to show, so the panel is hidden
    // and not painted.
    if (!m_lista->vUtilizaAprovacaoWorkflow) {
        pnlSituacaoAprovacao->setVisible(false);
        return;
    }
    pnlSituacaoAprovacao->setVisible(true);
    const QString s = campo("SITUACAO_APROVACAO")->AsString();
    struct Look { const char *code, *colour, *font, *text; };
    constexpr Look kLooks[] = {{"P", "yellow", "black", "Aguardando Aprovação"},
                               {"A", "green", "white", "Aprovada"},
                               {"R", "red", "white", "Reprovada"}};
    // Codes in the table differ, so at most one entry matches. A status outside P, A and R leaves
    // the panel with the colours and text it already had.
    for (const Look &l : kLooks)
        if (s == QLatin1String(l.code)) {
            pnlSituacaoAprovacao->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(l.colour)));
            lblSituacaoAprovacao->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(l.font)));
            lblSituacaoAprovacao->setText(QString::fromUtf8(l.text));
        }
}

// Checks the user's right to an operation and, where it applies, carries it out. "M" is settled
// here: the form is set up again for editing and nothing is saved. Other codes go to
// fecharOuReabrir, and its answer decides whether a save follows.
bool TF_ProformaDetalhe::valida_usuario_proforma(const QString &operacao)
{
    auto q = newQuery(this, kRightsRow);
    q->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(campo("CODIGO_EMPRESA")->AsFloat());
    q->ParamByName(QStringLiteral("usuario"))->setAsString(frame::UsuarioBanco());
    q->Open();
    // No row for this company and user means no rights at all, so the refusal covers every
    // operation, not just maintenance.
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Operação Não Permitida!  Usuário não tem permissão de manutenção!"), ui::mtError, ui::mbOK);
        return false;
    }
    if (operacao == QLatin1String("M")) {
        if (q->FieldByName(QStringLiteral("MANUTENCAO"))->AsFloat() != 0) {
            // Runs the form set-up again, which decides from the current status what becomes
            // editable. The right alone does not open a closed proforma.
            configurarEdicaoPorSituacao();
            return true;
        }
        ui::MessageDlg(QStringLiteral("Operação Não Permitida! Usuário não tem permissão de manutenção!"), ui::mtError, ui::mbOK);
        return false;
    }
    // There are two separate answers: Result is what this method returns, while fecharOuReabrir
    // returns whether the proforma has to be saved.
    bool Result = true;
    const bool salvar = fecharOuReabrir(operacao, *q, Result);
    // Nothing below reads the rights, so the query is released before the save starts.
    q.reset();
    if (salvar) {
        gravarProforma(false);
        // The PDF comes after the save and for operation F alone. If the save throws, no PDF is
        // requested.
        if (operacao == QLatin1String("F"))
            m_lista->gravaPDFProforma(campo("ID_PROFORMA")->AsFloat(), campo("CODIGO_EMPRESA")->AsFloat());
    }
    return Result;
}

// --- items and totals (display) ------------------------------------------------------------------

void TF_ProformaDetalhe::Q_ProdutosAfterOpen(db::DataSet &DataSet)
{
    // Formats are set on each opening because the fields are there once the dataset is open. An
    // amount such as 1234.5 is shown with its thousands grouped and two decimals, and zero appears
    // as 0.00.
    for (const char *f : {"PESO_LIQUIDO", "VALOR", "VALOR_ITEM"})
        DataSet.FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("##,###,##0.00");
}

void TF_ProformaDetalhe::Q_TotaisAfterOpen(db::DataSet &DataSet)
{
    for (const char *f : {"VALOR_ITEM", "TOTAL_ADIANTAMENTO"})
        DataSet.FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("##,###,##0.00");
}

// Reads the totals again and copies the advance into the proforma. With Salvar the row is saved
// before the query, so that the database adds up current values, and once more afterwards to store
// the advance. Without Salvar the new advance stays in the row until the user saves.
void TF_ProformaDetalhe::atualizarTotais(bool Salvar)
{
    db::Query *row = m_lista->MainTable;
    if (Salvar && row->State() == db::dsEdit)
        gravarProforma(false);
    Q_Totais->Close();
    Q_Totais->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(campo("ID_PROFORMA")->AsFloat());
    Q_Totais->Open();
    // Still true after the first save, because gravarProforma returns the row to edit. A row being
    // inserted or merely viewed keeps its advance unchanged.
    if (row->State() == db::dsEdit) {
        // No totals row means no advance, so zero is written and an old amount does not remain.
        campo("VALOR_ADIANTAMENTO_PROFORMA")
            ->setAsFloat(Q_Totais->IsEmpty() ? 0 : Q_Totais->FieldByName(QStringLiteral("TOTAL_ADIANTAMENTO"))->AsFloat());
        if (Salvar)
            gravarProforma(false);
    }
}

// --- consignee ---------------------------------------------------------------------------------

void TF_ProformaDetalhe::ckbConsignatarioDiferenteClick(QObject *)
{
    // Ignores clicks raised while the window is hidden, for instance by data loading into the box,
    // since the last block can erase fields. FormShow sets m_showing to get past this test.
    if (!isVisible() && !m_showing)
        return;
    // The read-only set-up wins over the box: a proforma shown read-only
    // keeps its consignee read-only even when the box is ticked.
    const bool editavel = property("vexorEdicaoLiberada").toBool();
    const bool ticked = ckbConsignatarioDiferente->isChecked();
    const bool writable = ticked && editavel;
    for (ui::TDBEdit *e : {ebtConsignatarioCodigo, ebtConsignatarioNome, ebtConsignatarioPais}) {
        // The edits are made read-only and grey but stay enabled, so their text can still be read
        // and selected. The buttons have nothing to show and are disabled.
        e->setReadOnly(!writable);
        e->setStyleSheet(writable ? QString() : QStringLiteral("background-color: #f0f0f0;"));
    }
    dbeConsignatarioEndereco->setReadOnly(!writable);
    dbeConsignatarioEndereco->setStyleSheet(writable ? QString() : QStringLiteral("background-color: #f0f0f0;"));
    btnConsignatario->setEnabled(writable);
    btnConsigntarioPais->setEnabled(writable);
    // With the box unticked the consignee must not keep the data of another entity. The state test
    // matters because a field cannot be written while the row is merely viewed. FormShow calls
    // this handler as well, with the row already in edit.
    if (!ticked && editing(*m_lista->MainTable))
        for (const char *f : {"CODIGO_CONSIGNATARIO", "NOME_CONSIGNATARIO", "ENDERECO_CONSIGNATARIO", "PAIS_CONSIGNATARIO",
                              "CODIGO_PAIS_CONSIGNATARIO"})
            campo(f)->Clear();
}

// --- look-ups ------------------------------------------------------------------------------------

void TF_ProformaDetalhe::dbePaisImportExit(QObject *)
{
    // The code is passed as text. An unknown or blank code empties the description, so an old
    // country name does not stay beside a new code. Also called directly when the code is set by a
    // search or by the importer's data.
    const db::Variant d = frame::BuscaValor(QStringLiteral("vexor_fis.pais"), QStringLiteral("descricao"), QStringLiteral("codigo_pais"),
                                            QString(), db::Variant(campo("CODIGO_PAIS_IMPORTADOR")->AsString()));
    campo("DESCRICAO_PAIS_IMPORTADOR")->setAsString(found(d) ? d.toString() : QString());
}

void TF_ProformaDetalhe::ebtConsignatarioPaisExit(QObject *)
{
    // Works like dbePaisImportExit, on the consignee's country.
    const db::Variant d = frame::BuscaValor(QStringLiteral("vexor_fis.pais"), QStringLiteral("descricao"), QStringLiteral("codigo_pais"),
                                            QString(), db::Variant(campo("CODIGO_PAIS_CONSIGNATARIO")->AsString()));
    campo("DESCRICAO_PAIS_CONSIGNATARIO")->setAsString(found(d) ? d.toString() : QString());
}

// Keeps the country as it was on entering, for the comparison made on leaving.
void TF_ProformaDetalhe::dbePaisDestinoEnter(QObject *) { oldPaisDestino = campo("CODIGO_PAIS_DESTINO")->AsFloat(); }

void TF_ProformaDetalhe::dbePaisDestinoExit(QObject *)
{
    const db::Variant d = frame::BuscaValor(QStringLiteral("vexor_fis.pais"), QStringLiteral("descricao"), QStringLiteral("codigo_pais"),
                                            QString(), db::Variant(campo("CODIGO_PAIS_DESTINO")->AsString()));
    campo("DESCRICAO_PAIS_DESTINO")->setAsString(found(d) ? d.toString() : QString());
    const double code = campo("CODIGO_PAIS_DESTINO")->AsFloat();
    // Ports belong to a country, so a changed country makes the chosen port invalid. Going from
    // 105 to 249 clears the port and its description; leaving with 105 still there keeps both.
    if (code != oldPaisDestino) {
        campo("PORTO_DESTINO")->Clear();
        campo("DESCRICAO_PORTO_DESTINO")->Clear();
    }
    // Needed because a search calls this handler while the edit still has the focus. The later
    // real exit then finds the same code and does not clear a port chosen meanwhile.
    oldPaisDestino = code;
}

void TF_ProformaDetalhe::dbeIncotermsExit(QObject *)
{
    const db::Variant d = frame::BuscaValor(QStringLiteral("vexor_ven.incoterms"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_incoterms"), QString(),
                                            db::Variant(campo("CODIGO_INCOTERMS")->AsString()));
    campo("DESCRICAO_INCOTERMS")->setAsString(found(d) ? d.toString() : QString());
}

void TF_ProformaDetalhe::dbeFormaPagtoExit(QObject *)
{
    const db::Variant d = frame::BuscaValor(QStringLiteral("vexor_ven.forma_pagamento_exportacao"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_forma_pagamento"), QString(),
                                            db::Variant(campo("CODIGO_FORMA_PAGAMENTO")->AsString()));
    campo("DESCRICAO_FORMA_PAGAMENTO")->setAsString(found(d) ? d.toString() : QString());
    // The advance and the pre-payment choice both depend on the payment form, so both are
    // refreshed. The false keeps a mere change of field from saving the proforma.
    atualizarTotais(false);
    habilitarPrePagamento();
}

void TF_ProformaDetalhe::edtMoedaExit(QObject *)
{
    // Uses a query of its own with the code as a number, unlike the neighbouring handlers, which
    // pass text. A code without a match blanks the description.
    auto q = newQuery(this, {QStringLiteral("select /*PRG# 7313*/ descricao, cifra from vexor_fin.indice where codigo_indice = :codigo_indice")});
    q->ParamByName(QStringLiteral("codigo_indice"))->setAsFloat(campo("CODIGO_MOEDA")->AsFloat());
    q->Open();
    campo("DESCRICAO_MOEDA")->setAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_ProformaDetalhe::dbePortoOrigemExit(QObject *)
{
    // A blank port is allowed and is not looked up.
    if (campo("PORTO_ORIGEM")->IsNull())
        return;
    // Joins the port to the proforma's company, so a port counts as found when it lies in that
    // company's country. For company 5 the condition ends in "emp.codigo_empresa = 5". If the
    // company is missing it ends in "= NULL", which matches nothing, and the port is refused.
    const db::Variant d = frame::BuscaValor(
        QStringLiteral("vexor_ven.porto p, vexor_fis.empresa emp"), QStringLiteral("p.descricao"), QStringLiteral("p.sequencial_porto"),
        QStringLiteral("emp.id_pais = p.id_pais and emp.codigo_empresa = ") + numberForSql(campo("CODIGO_EMPRESA")),
        campo("PORTO_ORIGEM")->Value());
    // Stricter than the country lookups: a wrong port stops the user with an error where a wrong
    // country just blanks its description. refuse throws, so the assignment below sees a port that
    // was found.
    if (!found(d))
        refuse(QStringLiteral("Porto não cadastrado no Sistema ou não corresponte ao país da empresa da Proforma!"));
    campo("DESCRICAO_PORTO_ORIGEM")->setAsString(d.toString());
}

// Throws when the destination country is blank, because a destination port is checked against that
// country. Must be called before the lookup condition is built.
void TF_ProformaDetalhe::portoDestinoExige()
{
    if (campo("CODIGO_PAIS_DESTINO")->AsString().isEmpty())
        refuse(QStringLiteral("Informe o País de Origem!"));
}

void TF_ProformaDetalhe::dbePortoDestinoExit(QObject *)
{
    if (campo("PORTO_DESTINO")->IsNull())
        return;
    portoDestinoExige();
    // Same check as for the origin port, but tied to the country typed in the form and not to the
    // company's.
    const db::Variant d = frame::BuscaValor(
        QStringLiteral("vexor_ven.porto p, vexor_fis.pais pais"), QStringLiteral("p.descricao"), QStringLiteral("p.sequencial_porto"),
        QStringLiteral("p.id_pais = pais.id_pais and pais.codigo_pais = ") + numberForSql(campo("CODIGO_PAIS_DESTINO")),
        campo("PORTO_DESTINO")->Value());
    if (!found(d))
        refuse(QStringLiteral("Porto não cadastrado no Sistema ou não corresponte ao país informado!"));
    campo("DESCRICAO_PORTO_DESTINO")->setAsString(d.toString());
}

void TF_ProformaDetalhe::edtCodigoImportadorEnter(QObject *) { oldCodigoImportador = campo("CODIGO_IMPORTADOR")->AsFloat(); }

void TF_ProformaDetalhe::edtCodigoImportadorExit(QObject *)
{
    const double code = campo("CODIGO_IMPORTADOR")->AsFloat();
    // Loads the entity just when the user has put in a new code. A blank code reads as 0 and is
    // skipped; an unchanged one is skipped too, so a name or address edited by hand survives
    // passing through the field.
    if (!edtCodigoImportador->isEnabled() || edtCodigoImportador->isReadOnly() || code == 0 || code == oldCodigoImportador)
        return;
    qryDadosEntidade->Close();
    qryDadosEntidade->ParamByName(QStringLiteral("codigo_entidade"))->setAsFloat(code);
    qryDadosEntidade->Open();
    if (qryDadosEntidade->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Importador não encontrado no Sistema!"), ui::mtError, ui::mbOK);
        // Clears the code and leaves name and address as they were. With the code blank, the next
        // exit stops at the test for 0 and does not repeat the message.
        campo("CODIGO_IMPORTADOR")->Clear();
        return;
    }
    // Short reader for the row just fetched. It is valid until qryDadosEntidade is closed again.
    const auto e = [this](const char *f) { return qryDadosEntidade->FieldByName(QString::fromLatin1(f))->AsString(); };
    campo("IMPORTADOR")->setAsString(e("NOME"));
    campo("DESCRICAO_IMPORTADOR")->setAsString(e("NOME"));
    campo("ENDERECO")->setAsString(e("ENDERECO"));
    campo("CIDADE")->setAsString(e("CIDADE"));
    campo("CEP")->setAsString(e("CEP"));
    campo("CODIGO_PAIS_IMPORTADOR")->setAsString(e("CODIGO_PAIS"));
    // Setting the country code here moves no focus, so its exit handler would not run by itself.
    // The direct call fills in the country's description.
    dbePaisImportExit(dbePaisImport);
    // The new code becomes the reference, so a second exit without a change does not fetch the
    // entity again. This matters after a search, which runs this handler while the edit still has
    // the focus.
    oldCodigoImportador = code;
}

void TF_ProformaDetalhe::ebtConsignatarioCodigoEnter(QObject *)
{
    oldCodigoConsignatario = campo("CODIGO_CONSIGNATARIO")->AsFloat();
}

void TF_ProformaDetalhe::ebtConsignatarioCodigoExit(QObject *)
{
    const double code = campo("CODIGO_CONSIGNATARIO")->AsFloat();
    // The read-only test matters here: with the box unticked, or on a locked proforma, the edit
    // can still be entered and left, and this must not load an entity.
    if (!ebtConsignatarioCodigo->isEnabled() || ebtConsignatarioCodigo->isReadOnly() || code == 0 ||
        code == oldCodigoConsignatario)
        return;
    qryDadosEntidade->Close();
    qryDadosEntidade->ParamByName(QStringLiteral("codigo_entidade"))->setAsFloat(code);
    qryDadosEntidade->Open();
    if (qryDadosEntidade->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Importador não encontrado no Sistema!"), ui::mtError, ui::mbOK);
        campo("CODIGO_CONSIGNATARIO")->Clear();
        campo("PAIS_CONSIGNATARIO")->Clear();
        return;
    }
    const auto e = [this](const char *f) { return qryDadosEntidade->FieldByName(QString::fromLatin1(f))->AsString(); };
    // City and postal code are put into the address text here, whereas the importer's go to fields
    // of their own.
    campo("NOME_CONSIGNATARIO")->setAsString(e("NOME"));
    // The address lines are joined by a carriage return alone, as the host stores them.
    campo("ENDERECO_CONSIGNATARIO")->setAsString(e("ENDERECO") + QChar(13) + e("CIDADE") + QChar(13) + e("CEP"));
    campo("CODIGO_PAIS_CONSIGNATARIO")->setAsString(e("CODIGO_PAIS"));
    oldCodigoConsignatario = code;
    // Fills the country's description by a direct call, as on the importer's side, and does so
    // after the country code is set, because the handler reads that field.
    ebtConsignatarioPaisExit(ebtConsignatarioPais);
}

// --- searches -----------------------------------------------------------------------------------

void TF_ProformaDetalhe::pesquisa(QWidget *edit, const char *field, const QString &sql, int defaultField,
                                  ui::TDBEdit *exitOf, void (TF_ProformaDetalhe::*exitHandler)(QObject *))
{
    // Common path of the code searches: focus the edit, let the user choose, write the chosen code
    // into the proforma's field and run the edit's exit handler. The focus is placed first, so the
    // user is in the right edit after the search, chosen or cancelled.
    if (edit && edit->isEnabled())
        setActiveControl(edit);
    const db::Variant chosen = frame::F_PesquisaGlobal5->Open(sql, 1, defaultField, 3, frame::pgWordSearch, QString());
    // A cancelled search returns nothing, and the row is left untouched, without even being put in
    // edit.
    if (!found(chosen))
        return;
    db::Query *row = m_lista->MainTable;
    // A field can be written just while its row is in edit or insert, so a viewed row is put in
    // edit before the code is stored.
    if (!editing(*row))
        row->Edit();
    campo(field)->setValue(chosen);
    // Writing the field in code does not make the edit lose the focus, so the handler is called
    // directly to load the description. If it refuses the code, the exception leaves this method
    // with the code already in the field.
    if (exitHandler)
        (this->*exitHandler)(exitOf);
}

namespace {
// Shared by the importer's and the consignee's country searches.
const QString kPaises = QStringLiteral("SELECT /*PRG# 8564*/ codigo_pais \"Código\", descricao \"País\"\r\n  FROM vexor_fis.pais");
} // namespace

void TF_ProformaDetalhe::b_paisImportadorClick(QObject *)
{
    pesquisa(dbePaisImport, "CODIGO_PAIS_IMPORTADOR", kPaises, 2, dbePaisImport, &TF_ProformaDetalhe::dbePaisImportExit);
}

void TF_ProformaDetalhe::btnConsigntarioPaisClick(QObject *)
{
    // The description text calls this handler too, and it can be clicked while the button is
    // disabled. Without the test a locked consignee could be changed that way.
    if (!btnConsigntarioPais->isEnabled())
        return;
    pesquisa(ebtConsignatarioPais, "CODIGO_PAIS_CONSIGNATARIO", kPaises, 2, ebtConsignatarioPais,
             &TF_ProformaDetalhe::ebtConsignatarioPaisExit);
}

void TF_ProformaDetalhe::b_paisDestinoClick(QObject *)
{
    pesquisa(dbePaisDestino, "CODIGO_PAIS_DESTINO",
             QStringLiteral("SELECT /*PRG# 8564*/ p.codigo_pais \"Código\", p.descricao \"País\"\r\n  FROM vexor_fis.pais p"), 2,
             dbePaisDestino, &TF_ProformaDetalhe::dbePaisDestinoExit);
}

void TF_ProformaDetalhe::b_portoOrigemClick(QObject *)
{
    // Offers the ports of the company's country, the same restriction that dbePortoOrigemExit
    // checks, so a port picked here passes the check that follows. Keep the two conditions alike.
    pesquisa(dbePortoOrigem, "PORTO_ORIGEM",
             QStringLiteral("SELECT /*PRG# 8564*/ p.sequencial_porto \"Código\", p.descricao \"Porto\"\r\n"
                            "  FROM vexor_ven.porto p, vexor_fis.empresa emp\r\n"
                            " WHERE emp.id_pais  = p.id_pais\r\n"
                            "   AND emp.codigo_empresa = ") + numberForSql(campo("CODIGO_EMPRESA")),
             2, dbePortoOrigem, &TF_ProformaDetalhe::dbePortoOrigemExit);
}

void TF_ProformaDetalhe::b_portoDestinoClick(QObject *)
{
    if (campo("CODIGO_PAIS_DESTINO")->AsString().isEmpty()) {
        // The focus moves before the refusal because refuse throws. The user then lands on the
        // country that has to be filled in first.
        setActiveControl(dbePaisDestino);
        refuse(QStringLiteral("Informe o País de Origem!"));
    }
    // Limited to the chosen country, as in dbePortoDestinoExit. For country 249 the statement ends
    // in "pais.codigo_pais = 249".
    pesquisa(dbePortoDestino, "PORTO_DESTINO",
             QStringLiteral("SELECT /*PGR# 8564*/ p.sequencial_porto \"Código\", p.descricao \"Porto\"\r\n"
                            "  FROM vexor_ven.porto p, vexor_fis.pais pais\r\n"
                            " WHERE pais.id_pais = p.id_pais\r\n"
                            "   AND pais.codigo_pais = ") + numberForSql(campo("CODIGO_PAIS_DESTINO")),
             2, dbePortoDestino, &TF_ProformaDetalhe::dbePortoDestinoExit);
}

void TF_ProformaDetalhe::b_incotermsClick(QObject *)
{
    pesquisa(dbeIncoterms, "CODIGO_INCOTERMS",
             QStringLiteral("SELECT /*PRG# 8564*/ codigo_incoterms \"Código\", descricao \"Descrição\"\r\n  FROM vexor_ven.incoterms"),
             2, dbeIncoterms, &TF_ProformaDetalhe::dbeIncotermsExit);
}

void TF_ProformaDetalhe::b_FormaPagamentoClick(QObject *)
{
    pesquisa(dbeFormaPagto, "CODIGO_FORMA_PAGAMENTO",
             QStringLiteral("SELECT /*PRG# 8564*/ codigo_forma_pagamento \"Código\", descricao \"Descrição\"\r\n"
                            "  FROM vexor_ven.forma_pagamento_exportacao\r\n"
                            " ORDER BY id_forma_pagamento_exportacao asc"),
             2, dbeFormaPagto, &TF_ProformaDetalhe::dbeFormaPagtoExit);
}

void TF_ProformaDetalhe::b_moedaClick(QObject *)
{
    pesquisa(edtMoeda, "CODIGO_MOEDA",
             QStringLiteral("SELECT codigo_indice \"Código\", descricao \"Descrição\"\r\n  FROM vexor_fin.indice"), 2, edtMoeda,
             &TF_ProformaDetalhe::edtMoedaExit);
}

void TF_ProformaDetalhe::btnImportadorClick(QObject *)
{
    // The exit handler compares the chosen code with the remembered one, so picking the importer
    // already in place does not overwrite its name and address.
    pesquisa(edtCodigoImportador, "CODIGO_IMPORTADOR", kEntidades, 2, edtCodigoImportador,
             &TF_ProformaDetalhe::edtCodigoImportadorExit);
}

void TF_ProformaDetalhe::btnConsignatarioClick(QObject *)
{
    // A consignee that is locked, or not in use because the box is unticked, cannot be changed by
    // a search, even if this method is called without a click on the button.
    if (!btnConsignatario->isEnabled())
        return;
    pesquisa(ebtConsignatarioCodigo, "CODIGO_CONSIGNATARIO", kEntidades, 2, ebtConsignatarioCodigo,
             &TF_ProformaDetalhe::ebtConsignatarioCodigoExit);
}

void TF_ProformaDetalhe::SpeedButton13Click(QObject *)
{
    if (DBMemo1->isEnabled())
        setActiveControl(DBMemo1);
    // The list shows the first 250 characters of each text, enough to recognise it. The bank's
    // code is what comes back, not the text.
    const db::Variant banco = frame::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #7313*/ o.codigo_banco \"Banco\", substr(o.observacao,1,250) \"Observação\"\r\n"
                       "  FROM vexor_ven.ordem_venda_obs_banco o"),
        1, 1, 3, frame::pgWordSearch, QString());
    if (!found(banco))
        return;
    // Reads the whole text by the bank's code, since the search had a shortened one. If the stored
    // text is blank, nothing is appended below.
    const db::Variant texto = frame::BuscaValor(QStringLiteral("vexor_ven.ordem_venda_obs_banco"), QStringLiteral("observacao"),
                                                QStringLiteral("codigo_banco"), QString(), banco);
    db::Query *row = m_lista->MainTable;
    // As in pesquisa, a viewed row has to be put in edit before its field can be written.
    if (!editing(*row))
        row->Edit();
    // Appended straight after the current text, with no separator.
    campo("INSTRUCOES_BANCARIAS")->setAsString(campo("INSTRUCOES_BANCARIAS")->AsString() + (found(texto) ? texto.toString() : QString()));
}

// --- production plants ------------------------------------------------------------------------------

void TF_ProformaDetalhe::cxGridProducaoExit(QObject *)
{
    // Posting runs Q_ProducaoBeforePost, which writes the tick to the database.
    if (Q_Producao->Active() && editing(*Q_Producao))
        Q_Producao->Post();
}

void TF_ProformaDetalhe::Q_ProducaoBeforePost(db::DataSet &DataSet)
{
    // A save started from here must not post this row again.
    Q_Producao->setProperty("vexorPosting", true);
    // Its destructor resets the mark on each way out: the early return, the normal end and an
    // exception. If the mark stayed set, postarProducaoPendente would go on skipping the plant
    // rows.
    struct Clear {
        db::Query *q;
        ~Clear() { q->setProperty("vexorPosting", false); }
    } clear{Q_Producao};
    db::Field *id = DataSet.FieldByName(QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"));
    // The table holds a row for each plant that is released, so the tick is not stored as a value.
    // Ticked means that the row must exist, unticked that it must not.
    if (DataSet.FieldByName(QStringLiteral("LIBERADO"))->AsFloat() != 0) {
        const db::Variant stored = frame::BuscaValor(QStringLiteral("VEXOR_VEN.PROFORMA_LINHA_PRODUCAO"),
                                                     QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"),
                                                     QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"), QString(), id->Value());
        // The row is already in the table, so posting it again inserts no duplicate. A plant
        // without an id finds nothing and goes on to the insert.
        if (found(stored))
            return;
        // The new id is also stored in the grid's row, so unticking the box later can delete this
        // same record by its id.
        id->setAsFloat(frame::ProximoSequencial(QStringLiteral("VEXOR_VEN.SQ_PROFORMA_LINHA_PRODUCAO")));
        // The proforma is saved before the insert, because the plant's row refers to it and a new
        // proforma may not be in the database yet. The vexorPosting mark set above keeps this save
        // from posting the plant row again.
        gravarProforma(false);
        try {
            auto q = newQuery(this, joined({"insert into VEXOR_VEN.PROFORMA_LINHA_PRODUCAO (ID_PROFORMA_LINHA_PRODUCAO, ID_PROFORMA, CODIGO_EMPRESA)",
                                            "values (:ID_PROFORMA_LINHA_PRODUCAO, :ID_PROFORMA, :CODIGO_EMPRESA)"}));
            q->ParamByName(QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"))->setAsFloat(id->AsFloat());
            q->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(campo("ID_PROFORMA")->AsFloat());
            // The company of the plant's line in the grid, not the proforma's own CODIGO_EMPRESA.
            q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(DataSet.FieldByName(QStringLiteral("EMPRESA"))->AsFloat());
            q->ExecSQL();
        } catch (const db::Error &e) {
            // The database's text and ours, one per line.
            throw db::Error(e.message() + QLatin1Char('\n') + QStringLiteral("Problemas ao inserir a Linha!"), {}, e.nativeCode());
        }
    } else {
        try {
            auto q = newQuery(this, {QStringLiteral("delete from VEXOR_VEN.PROFORMA_LINHA_PRODUCAO  where ID_PROFORMA_LINHA_PRODUCAO = :ID_PROFORMA_LINHA_PRODUCAO")});
            q->ParamByName(QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"))->setAsFloat(id->AsFloat());
            // A null id reads as 0 through AsFloat, so the parameter is cleared to a real null.
            // The comparison with null matches no row, and unticking a plant that was not stored
            // deletes nothing.
            if (id->IsNull())
                q->ParamByName(QStringLiteral("ID_PROFORMA_LINHA_PRODUCAO"))->Clear();
            q->ExecSQL();
        } catch (const db::Error &e) {
            // Keeps the database's native code for whoever handles the error. Thrown from a
            // BeforePost handler, it also stops the post, so the row stays in edit.
            throw db::Error(e.message() + QLatin1Char('\n') + QStringLiteral("Problemas ao eliminar a Empresa!"), {}, e.nativeCode());
        }
    }
}

} // namespace vexor::proforma
