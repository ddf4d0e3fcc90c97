/*
 * Shows one company's proformas in a banded grid and holds the rules that run when a row is
 * inserted, posted or deleted. B_LocalizaClick is the centre: picking a company, changing tab, and
 * the new, edit and justification actions end in it, and it rereads the company's switches, lays
 * out tabs and boxes, binds the parameters and reopens MainTable. MainTable is shared with the
 * detail form F_ProformaDetalhe, which must exist before a row is saved or deleted. The switches
 * read by a search stay in members and steer later saves. Save rules refuse by throwing Abort, and
 * AfterPost then applies the update.
 */
#include "proforma/TF_Proforma.h"
#include "proforma/TF_RProforma.h"

#include "frame/DataModule_Library.h"
#include "frame/U_Vexor.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TcxGrid.h"
#include "proforma/ProformaStatements.h"
#include "proforma/TF_ProformaCopiar.h"
#include "proforma/TF_ProformaDetalhe.h"
#include "proforma/TF_ProformaJustificativa.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

namespace vexor::proforma {

TF_Proforma *F_Proforma = nullptr;

namespace {

// The table's columns in the update object's order; JUSTIFICATIVA_NAO_VENDA
// is written by the update only, after DATA_FECHAMENTO.
constexpr const char *kColumns[] = {
    "ID_PROFORMA", "NUMERO_PROFORMA", "DATA_EMISSAO", "CODIGO_EMPRESA", "IMPORTADOR", "ENDERECO", "CIDADE",
    "ESTADO", "CEP", "PAIS_IMPORTADOR", "ID_INCOTERMS", "PORTO_ORIGEM", "PORTO_DESTINO", "PAIS_DESTINO",
    "SIF_PRODUCAO", "SIF_EXPORTACAO", "EMBARQUE", "OBSERVACAO", "INSTRUCOES_BANCARIAS", "USUARIO_CRIACAO",
    "DATA_CRIACAO", "ID_FORMA_PAGAMENTO_EXPORTACAO", "VALOR_ADIANTAMENTO_PROFORMA", "CUSTOMERS_NUMBER",
    "SITUACAO", "USUARIO_FECHAMENTO", "DATA_FECHAMENTO", "CODIGO_MOEDA", "CODIGO_IMPORTADOR", "DATA_EMBARQUE",
    "PRE_PAGAMENTO", "SITUACAO_APROVACAO", "REGULARIZADO", "CODIGO_CONSIGNATARIO", "NOME_CONSIGNATARIO",
    "ENDERECO_CONSIGNATARIO", "PAIS_CONSIGNATARIO", "CONSIGNATARIO_DIFERENTE",
};
// A guard against changing the list by accident: the insert writes these 38 columns, while the
// update writes 39, because the constructor adds the justification to it. Adding or dropping a
// column means changing this number too.
static_assert(std::size(kColumns) == 38);

// One grid column. The band is an index into the view's Bands: 0 for the proforma's own data, 1
// for the approval data that a search shows or hides.
struct GridColumn {
    const char *name, *caption, *field;
    int width, band;
};
// The order must match the columns array in the constructor, which pairs each entry with a member
// by index. The widths add up to the band widths set there: 1210 for band 0, and 118 + 96 + 135 +
// 327 = 676 for band 1.
constexpr GridColumn kGridColumns[] = {
    {"grdProformaColumn1",                      "Nº. Proforma",    "NUMERO_PROFORMA",            85, 0},
    {"grdProformaColumn2",                      "Ordem Venda",     "ORDEM_VENDA",               104, 0},
    {"grdProformaColumn3",                      "Data Emissão",    "DATA_EMISSAO",              101, 0},
    {"grdProformaColumn4",                      "Situação",        "SITUACAO_GRID",             164, 0},
    {"grdProformaColumn5",                      "Importador",      "IMPORTADOR",                209, 0},
    {"grdProformaColumn6",                      "País Importador", "DESCRICAO_PAIS_IMPORTADOR", 150, 0},
    {"grdProformaColumn7",                      "Incoterms",       "DESCRICAO_INCOTERMS",       157, 0},
    {"grdProformaColumn8",                      "Porto Origem",    "DESCRICAO_PORTO_ORIGEM",     77, 0},
    {"grdProformaColumn9",                      "País Destino",    "DESCRICAO_PAIS_DESTINO",     85, 0},
    {"grdProformaColumn10",                     "Porto Destino",   "DESCRICAO_PORTO_DESTINO",    78, 0},
    {"grBandedTableViewSituacaoAprovacao",      "Situação",        "SITUACAO_APROVACAO_GRID",   118, 1},
    {"grBandedTableViewUsuarioAprovacao",       "Usuário",         "USUARIO_APROVACAO",          96, 1},
    {"grBandedTableViewDataAprovacao",          "Data Aprovação",  "DATA_APROVACAO",            135, 1},
    {"grBandedTableViewJustificativaAprovacao", "Justificativa",   "DESCRICAO_OPS",             327, 1},
};

// Ties a check box member to the SITUACAO code it filters by, so creation, the nothing-ticked test
// and the key list can all loop over one table. The left position holds only until the first
// search lays the boxes out again.
struct SituationBox {
    QCheckBox *TF_Proforma::*box;
    const char *name, *caption, *code;
    int left;
    bool ticked;
};
// In the order their codes go into the key list.
constexpr SituationBox kBoxes[] = {
    {&TF_Proforma::chkAbertas,                 "chkAbertas",                 "Abertas",                   "A", 115, true},
    {&TF_Proforma::chkFechadas,                "chkFechadas",                "Fechadas",                  "F", 203, true},
    {&TF_Proforma::chkVendaEfetivada,          "chkVendaEfetivada",          "Venda Efetivada",           "V", 290, true},
    {&TF_Proforma::chkVendaNaoRealizada,       "chkVendaNaoRealizada",       "Venda não Realizada",       "C", 420, false},
    {&TF_Proforma::chkAguardandoAceiteCliente, "chkAguardandoAceiteCliente", "Aguardando Aceite Cliente", "P", 290, true},
    {&TF_Proforma::chkProformaAceita,          "chkProformaAceita",          "Proforma Aceita",           "O", 446, true},
};

// The list's own texts, made after the base's so that they win over it
// ("&Copia" over the base's "&Pesquisa"); empty translations keep Portuguese.
//   item                    what          Portuguese
constexpr ui::LangText kProformaTexts[] = {
    {"F_Proforma",           ui::Caption, {"Proformas"}},
    {"B_Pesquisa_Principal", ui::Caption, {"&Copia"}},
    {"B_Pesquisa_Principal", ui::Hint,    {"Copia o registro corrente"}},
    {"SpeedButton1",         ui::Caption, {"&Justificar não Venda"}},
    {"SpeedButton1",         ui::Hint,    {"Informar a Justificativa de não venda"}},
};

// The position is what counts: B_LocalizaClick turns tab 0 into approval code A, 1 into P and 2
// into R. Reordering the texts without that switch would list the wrong rows under a tab.
const QStringList kApprovalTabs = {QStringLiteral("Aprovadas"), QStringLiteral("Aguardando Aprovação"),
                                   QStringLiteral("Reprovadas")};

// Reads the literals as UTF-8, so accented text survives; each one becomes a line of the
// statement.
QStringList joined(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Never returns: after the message it throws Abort, which ends the save or delete in progress.
// Callers therefore need no return or else after it.
void refuse(const QString &text, ui::TMsgDlgType type = ui::mtError)
{
    ui::MessageDlg(text, type, ui::mbOK);
    throw Abort();
}

// A number taken from the row for SQL text: only a number goes in; anything
// else becomes NULL, which finds nothing.
QString numberForSql(const db::Field *f)
{
    // A null result still gives valid SQL: a comparison with NULL is never true in a WHERE, so the
    // lookup finds no row and its caller refuses the save.
    if (!f || f->IsNull())
        return QStringLiteral("NULL");
    const db::Variant v = f->Value();
    if (!v.isNumeric())
        return QStringLiteral("NULL");
    // Fifteen significant digits keep whole codes of up to 15 digits out of exponent form, so 1058
    // becomes "1058". QString::number writes a point as decimal sign whatever the user's locale,
    // as SQL needs.
    return QString::number(v.toDouble(), 'g', 15);
}

// For queries that live for one method: the unique_ptr deletes them at the end of the scope, also
// when refuse throws, and does not wait for the owner to go.
std::unique_ptr<db::Query> newQuery(QObject *owner, const QStringList &sql)
{
    auto q = std::make_unique<db::Query>(owner);
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.setItems(sql);
    return q;
}

// Strict on purpose for the caller: NULL and every value other than 1 count as off. The column
// must be in the query's select list, and DISTRIBUI_PRODUCAO_ENCOMENDADA is only in that of
// Q_ParametrosLocal.
bool switchOn(const db::Query *q, const char *column)
{
    const db::Field *f = q->FieldByName(QString::fromLatin1(column));
    return !f->IsNull() && f->AsFloat() == 1.0;
}

} // namespace

// Builds the controls first, then the statements and lookup queries, and connects the events last.
// No query is opened here; FormShow does that once the parameters have values.
TF_Proforma::TF_Proforma(QWidget *owner) : TF_EntryGrid5(owner)
{
    ui::declareOriginalClass(this, "TF_Proforma", "TF_EntryGrid5");
    setObjectName(QStringLiteral("F_Proforma"));
    setCaption(QStringLiteral("Proformas"));
    setClientSize(980, 534);

    // The base's search button is reused as the copy button; its click opens the copy dialog.
    B_Pesquisa_Principal->setVisible(true);
    B_Pesquisa_Principal->setText(QStringLiteral("&Copia"));
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Copia o registro corrente"));
    SpeedButton1 = frame::makeToolButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Justificar não Venda"),
                                      QStringLiteral("Informar a Justificativa de não venda"));
    SpeedButton1->setFixedWidth(134);
    ToolBar1->addControl(SpeedButton1);

    Panel1 = new ui::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(63);
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 50, 16);
    cbxEmpresa = new ui::TDBLookupComboBox(Panel1);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setGeometry(60, 8, 415, 21);
    // Two boxes start at left 290. They do not stay on top of each other, because the search that
    // FormShow starts either moves them apart or hides one.
    for (const SituationBox &b : kBoxes) {
        QCheckBox *box = new QCheckBox(QString::fromUtf8(b.caption), Panel1);
        ui::declareOriginalClass(box, "TCheckBox");
        box->setObjectName(QString::fromLatin1(b.name));
        box->setChecked(b.ticked);
        // As wide as its caption, so it never runs under the next box.
        box->setGeometry(b.left, 37, box->sizeHint().width(), 17);
        // Stores the new box in the member the table row points to; the loops in B_LocalizaClick
        // read it back the same way.
        this->*b.box = box;
    }
    chkAbertas->move(115, 37);
    chkFechadas->move(203, 37);
    clientLayout()->addWidget(Panel1);

    TabControl = new ui::TTabControl(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    for (const QString &t : kApprovalTabs)
        TabControl->addTab(t);
    TabControl->setTabIndex(0);
    // A single grid serves all tabs. Changing tab does not swap pages but runs the search again
    // with another approval code, so the grid also remains when the tabs are cleared.
    cxGrid1 = new ui::TcxGrid(TabControl->area());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *area = new QVBoxLayout(TabControl->area());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(cxGrid1);
    grdProforma = new ui::TcxGridDBBandedTableView(cxGrid1);
    grdProforma->setObjectName(QStringLiteral("grdProforma"));
    cxGrid1->setView(grdProforma);
    grdProforma->OptionsView.GroupByBox = false;
    // Each width is the sum of its columns' widths in kGridColumns, so a column made wider there
    // needs its band widened here.
    grdProforma->Bands = {{QString(), 1210}, {QStringLiteral("Aprovação"), 676}};
    // Addresses of the members, filled by index in the loop below. The array has no size check
    // against kGridColumns, so both need the same 14 entries in the same order.
    ui::TcxGridDBColumn **columns[] = {
        &grdProformaColumn1, &grdProformaColumn2, &grdProformaColumn3, &grdProformaColumn4, &grdProformaColumn5,
        &grdProformaColumn6, &grdProformaColumn7, &grdProformaColumn8, &grdProformaColumn9, &grdProformaColumn10,
        &grBandedTableViewSituacaoAprovacao, &grBandedTableViewUsuarioAprovacao, &grBandedTableViewDataAprovacao,
        &grBandedTableViewJustificativaAprovacao,
    };
    for (std::size_t i = 0; i < std::size(kGridColumns); ++i) {
        const GridColumn &g = kGridColumns[i];
        ui::TcxGridDBColumn *c = grdProforma->CreateColumn(QString::fromLatin1(g.name));
        c->Caption = QString::fromUtf8(g.caption);
        c->DataBinding.FieldName = QString::fromLatin1(g.field);
        c->Width = g.width;
        c->BandIndex = g.band;
        c->HeaderAlignmentHorz = Qt::AlignHCenter;
        c->Options.Editing = false;
        *columns[i] = c;
    }
    grBandedTableViewJustificativaAprovacao->Properties.Kind = ui::ckMemo;
    grBandedTableViewJustificativaAprovacao->Properties.ReadOnly = true;
    grdProforma->DataController.setDataSource(DS_MainTable);
    grdProforma->LayoutChanged();
    // No grid is registered for the base listing: its print step prints nothing here.
    clientLayout()->addWidget(TabControl, 1);

    // Only the types are fixed here. FormShow binds harmless first values before the base opens
    // the table, and B_LocalizaClick binds the real ones before each reopening.
    MainTable->SQL.setItems(listStatement());
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setDataType(db::ftFloat);
    MainTable->ParamByName(QStringLiteral("ID_PROFORMA"))->setDataType(db::ftFloat);
    MainTable->ParamByName(QStringLiteral("SITUACAO_APROVACAO"))->setDataType(db::ftString);

    // Builds the insert and update texts from one list, so that column names and values cannot get
    // out of step. ID_PROFORMA, for instance, gives "ID_PROFORMA", ":ID_PROFORMA" and "ID_PROFORMA
    // = :ID_PROFORMA".
    QStringList insertCols, insertVals, sets;
    for (const char *c : kColumns) {
        const QString name = QString::fromLatin1(c);
        insertCols << name;
        insertVals << QLatin1Char(':') + name;
        sets << name + QStringLiteral(" = :") + name;
        // Goes into the update's assignments alone. A new row is therefore inserted without a
        // justification, and SpeedButton1Click stores one later by editing the row.
        if (name == QLatin1String("DATA_FECHAMENTO"))
            sets << QStringLiteral("JUSTIFICATIVA_NAO_VENDA = :JUSTIFICATIVA_NAO_VENDA");
    }
    UPD_MainTable->InsertSQL.setItems({QStringLiteral("INSERT INTO VEXOR_VEN.PROFORMA"),
                                       QStringLiteral("(") + insertCols.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                       QStringLiteral("VALUES"),
                                       QStringLiteral("(") + insertVals.join(QStringLiteral(", ")) + QStringLiteral(")")});
    // The row is found by the key it had when it was read, and no other column is compared.
    UPD_MainTable->ModifySQL.setItems({QStringLiteral("UPDATE /*PRG #8563*/ VEXOR_VEN.PROFORMA SET"),
                                       sets.join(QStringLiteral(",\r\n")),
                                       QStringLiteral("WHERE ID_PROFORMA = :OLD_ID_PROFORMA")});
    UPD_MainTable->DeleteSQL.setItems({QStringLiteral("delete from /*PRG #8563*/ VEXOR_VEN.PROFORMA"),
                                       QStringLiteral("where"), QStringLiteral("ID_PROFORMA = :OLD_ID_PROFORMA")});

    // Lists just the companies the database user has permission for. A company without a FILIAL
    // row is its own MATRIZ through the NVL; more than one such row would make Oracle reject the
    // subquery. The order is by the third column, the label, which starts with the code: 7 is
    // formatted as ' 07', giving "( 07) " and then the name.
    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL.setItems(joined({
        "select e.codigo_empresa,",
        "       e.uf,",
        "       '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,",
        "       e.razao_social desc_empresa_faturamento,",
        "       NVL((SELECT EF.CODIGO_EMPRESA MATRIZ",
        "              FROM VEXOR_FIS.FILIAL EF",
        "             WHERE EF.CODIGO_EMPRESA_FILIAL = e.codigo_empresa),e.codigo_empresa) matriz",
        "  from vexor_fis.empresa e",
        " where vexor.permissao_empresa(e.codigo_empresa) = 1",
        " order by 3",
    }));
    DS_Empresa = new db::DataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setDataSet(Q_Empresa);
    cbxEmpresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    cbxEmpresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    cbxEmpresa->setListSource(DS_Empresa);

    // Makes the two parameter queries, alike except for one column. Q_Parametros is opened for the
    // MATRIZ of the company and decides on automatic numbering; Q_ParametrosLocal is opened for
    // the company itself and supplies the three switches.
    const auto parametros = [this](const char *name, bool local) {
        auto *q = new db::Query(this);
        q->setObjectName(QString::fromLatin1(name));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        QStringList sql = joined({"SELECT TMP.*", "  FROM (SELECT P.NUMERACAO_AUTOMATICA_PROFORMA,",
                                  "               P.PREFIXO_NUMERACAO_PROFORMA,", "               P.ULTIMO_NUMERO_PROFORMA,",
                                  "               P.UTILIZA_PROCESSO_WEB_PROFORMA,", "               P.UTILIZA_WORKFLOW_PROFORMA,"});
        if (local)
            sql << QStringLiteral("               P.DISTRIBUI_PRODUCAO_ENCOMENDADA,");
        sql << joined({"               P.UTILIZA_PROFORMA", "          FROM VEXOR_VEN.PARAMETRO_EXPORTACAO P",
                       "         WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA) TMP"});
        q->SQL.setItems(sql);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setDataType(db::ftFloat);
        return q;
    };
    Q_Parametros = parametros("Q_Parametros", false);
    Q_ParametrosLocal = parametros("Q_ParametrosLocal", true);

    new ui::LangComponent(this, kProformaTexts,
                          frame::DataModule_Library ? frame::DataModule_Library->siLangDispatcher_Main : nullptr,
                          QStringLiteral("siLang_F_Proforma"));

    // Until this point no event reaches the form, so setting the tab index or the list source
    // above could not start a search on a half-built list.
    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
    B_Pesquisa_Principal->OnClick = [this](QObject *s) { B_Pesquisa_PrincipalClick(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    cbxEmpresa->OnClick = [this](QObject *s) { cbxEmpresaClick(s); };
    cbxEmpresa->OnCloseUp = [this](QObject *s) { cbxEmpresaCloseUp(s); };
    TabControl->OnChange = [this](QObject *s) { TabControlChange(s); };
    grdProforma->OnDblClick = [this](QObject *s) { grdProformaDblClick(s); };
    MainTable->AfterInsert = [this](db::DataSet &ds) { MainTableAfterInsert(ds); };
    MainTable->BeforePost = [this](db::DataSet &ds) { MainTableBeforePost(ds); };
    MainTable->BeforeDelete = [this](db::DataSet &ds) { MainTableBeforeDelete(ds); };
}

TF_Proforma::~TF_Proforma()
{
    // Clears the global only when it points at this very form, so destroying one list does not
    // take the pointer away from another.
    if (F_Proforma == this)
        F_Proforma = nullptr;
}

void TF_Proforma::FormCreate(QObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // Lives as long as the list and is reused by every new, edit and delete. BeforePost and
    // BeforeDelete call it without a null test, so no row may be posted or deleted before this
    // step.
    F_ProformaDetalhe = ui::Create<TF_ProformaDetalhe>(this, this);
}

// The order matters: parameters first, because the base opens MainTable; then the companies and
// the current one, because the rights query and the search read Q_Empresa's row; and last the
// first real search.
void TF_Proforma::FormShow(QObject *Sender)
{
    MainTable->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(0);
    // No company is bound before the first search: the base opens an empty list.
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(0);
    // T is the code B_LocalizaClick also passes when the company does not use the approval
    // workflow.
    MainTable->ParamByName(QStringLiteral("SITUACAO_APROVACAO"))->setAsString(QStringLiteral("T"));
    TF_EntryGrid5::FormShow(Sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    Q_Empresa->Close();
    // Closed first so that showing the form again rereads the permitted companies; the lookup list
    // is refreshed after the rows are there, and only then is a key chosen.
    Q_Empresa->Open();
    cbxEmpresa->refreshList();
    cbxEmpresa->setKeyValue(frame::EmpresaAtual());
    // One of the two conditions for the production check in ValidarProducaoEncomendada; the other
    // comes from the company's parameters at each search.
    vValidaProducaoEncomendada = true;
    B_Pesquisa_Principal->setEnabled(!MainTable->IsEmpty());
    applyMaintenanceRight();
    B_Localiza->Click();
}

// A rights row with MANUTENCAO 0 takes New and Delete away; held after every
// search, which would otherwise give them back through the base's update.
void TF_Proforma::applyMaintenanceRight()
{
    // Rights are stored per company and user. A user without a row keeps full maintenance, since
    // the test below needs a row with MANUTENCAO 0.
    auto q = newQuery(this, joined({"SELECT p.manutencao,                               ",
                                    "       p.fechar,                                   ",
                                    "       p.reabrir                                   ",
                                    "  FROM vexor_ven.parametro_exportacao_proforma p   ",
                                    " WHERE p.codigo_empresa = :codigo_empresa          ",
                                    "   AND p.usuario        = :usuario                 "}));
    q->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q->ParamByName(QStringLiteral("usuario"))->setAsString(frame::UsuarioBanco());
    q->Open();
    // This only takes away and never gives back; turning the buttons on again is left to the
    // base's update. The menu items go with the buttons, otherwise the same action would stay
    // reachable from the menu. Edit is left as it is.
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("MANUTENCAO"))->AsFloat() == 0) {
        B_Novo->setEnabled(false);
        B_Exclui->setEnabled(false);
        Novo1->setEnabled(false);
        Exclui1->setEnabled(false);
    }
}

// Runs in a fixed order: base step, company switches, layout, filter check, then the reopening.
// The layout depends on the switches, and the approval code depends on both the workflow switch
// and the tab. Every action that may have changed rows comes back here to refresh the grid.
void TF_Proforma::B_LocalizaClick(QObject *Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Empties key list 1 before this search adds its codes. Without it the codes of the previous
    // search would stay in, and clearing a box would not narrow the list.
    frame::LimpaClausulaIn(1);

    Q_Parametros->Close();
    // The head company's row, kept open after the search because MainTableBeforePost reads the
    // numbering switch from it.
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(Q_Empresa->FieldByName(QStringLiteral("MATRIZ"))->AsFloat());
    Q_Parametros->Open();
    Q_ParametrosLocal->Close();
    Q_ParametrosLocal->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->setAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_ParametrosLocal->Open();
    // These three members outlive the search: the first sets the approval code of new rows, the
    // first two go to the PDF writer, and the third turns on the production check at save.
    vUtilizaAprovacaoWorkflow = switchOn(Q_ParametrosLocal, "UTILIZA_WORKFLOW_PROFORMA");
    vUtilizaProcessoAceiteWEB = switchOn(Q_ParametrosLocal, "UTILIZA_PROCESSO_WEB_PROFORMA");
    vDistribuiProducaoEncomendada = switchOn(Q_ParametrosLocal, "DISTRIBUI_PRODUCAO_ENCOMENDADA");

    if (vUtilizaAprovacaoWorkflow) {
        // Taken before clearTabs, because rebuilding the tabs loses the selection. Restoring it
        // keeps the user on the same approval state, which the search below reads again.
        const int index = TabControl->TabIndex();
        TabControl->clearTabs();
        for (const QString &t : kApprovalTabs)
            TabControl->addTab(t);
        grdProforma->Bands[1].Visible = true;
        // With the approval band the columns need 1210 + 676 = 1886, well over the form's initial
        // 980, so they keep their own widths. Without the band, automatic width lets them fill the
        // grid instead.
        grdProforma->OptionsView.ColumnAutoWidth = false;
        grdProforma->LayoutChanged();
        TabControl->setTabIndex(index);
    } else {
        TabControl->clearTabs();
        grdProforma->Bands[1].Visible = false;
        grdProforma->OptionsView.ColumnAutoWidth = true;
        grdProforma->LayoutChanged();
    }

    chkAbertas->move(115, chkAbertas->y());
    chkFechadas->move(203, chkFechadas->y());
    // With web acceptance on, its two boxes take 290 and 446 and push the sale boxes to 558 and
    // 664. With it off, the sale boxes move up to 290 and 420, closing the gap.
    if (vUtilizaProcessoAceiteWEB) {
        chkAguardandoAceiteCliente->setVisible(true);
        chkProformaAceita->setVisible(true);
        chkAguardandoAceiteCliente->move(290, 37);
        chkProformaAceita->move(446, 37);
        chkVendaEfetivada->move(558, 37);
        chkVendaNaoRealizada->move(664, 37);
    } else {
        chkAguardandoAceiteCliente->setVisible(false);
        chkProformaAceita->setVisible(false);
        chkVendaEfetivada->move(290, 37);
        chkVendaNaoRealizada->move(420, 37);
    }
    chkVendaEfetivada->setVisible(true);
    chkVendaNaoRealizada->setVisible(true);

    bool any = false;
    for (const SituationBox &b : kBoxes)
        any = any || (this->*b.box)->isChecked();
    // Stops before MainTable is closed, so the rows of the last search stay in the grid while the
    // user picks a situation. The tabs and boxes have already been laid out for the new company by
    // then.
    if (!any) {
        ui::MessageDlg(QStringLiteral("É Necessário Informar uma Situação para o Filtro!"), ui::mtWarning, ui::mbOK);
        if (chkAbertas->isVisible())
            chkAbertas->setFocus();
        throw Abort();
    }

    // Remembers the row by its id, as the reopening loses the position. Without a row it is 0, and
    // the Locate below falls back to the first row.
    const double current =
        MainTable->Active() && !MainTable->IsEmpty() ? MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsFloat() : 0;
    MainTable->Close();
    // No company picked becomes 0, the same value FormShow uses to open an empty list.
    const db::Variant empresa = cbxEmpresa->KeyValue();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(empresa.isNull() || empresa.isEmpty() ? 0 : empresa.toDouble());
    MainTable->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(0);
    // Adds one code for each ticked box, in table order. With the start-up ticks the list receives
    // A, F, V, P and O, while C stays out until its box is ticked.
    for (const SituationBox &b : kBoxes)
        if ((this->*b.box)->isChecked())
            frame::AdicionaClausulaIn(1, db::Variant(QString::fromLatin1(b.code)));
    QString aprovacao = QStringLiteral("T");
    if (vUtilizaAprovacaoWorkflow) {
        // Read only when the workflow is on; otherwise T stays. The default covers the first tab
        // and any index that is neither 1 nor 2.
        switch (TabControl->TabIndex()) {
        case 1: aprovacao = QStringLiteral("P"); break;
        case 2: aprovacao = QStringLiteral("R"); break;
        default: aprovacao = QStringLiteral("A"); break;
        }
    }
    MainTable->ParamByName(QStringLiteral("SITUACAO_APROVACAO"))->setAsString(aprovacao);
    // The grid follows once, after the cursor found its row, not row by row.
    MainTable->DisableControls();
    // Turns the grid's updates back on in its destructor, so a failing Open or Locate cannot leave
    // the controls disabled. On the normal path it runs at the very end of the method.
    struct Enable {
        db::DataSet *ds;
        ~Enable() { ds->EnableControls(); }
    } enable{MainTable};
    MainTable->Open();
    B_Pesquisa_Principal->setEnabled(!MainTable->IsEmpty());
    // The remembered row may be gone, either deleted or no longer matching the filter, for example
    // after a justification changed it to C while that box is clear.
    if (!MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(current)))
        MainTable->First();
    applyMaintenanceRight();
}

void TF_Proforma::cbxEmpresaClick(QObject *Sender)
{
    B_LocalizaClick(Sender);
    // The close-up that follows the same pick searches no second time.
    m_skipCloseUp = true;
}

void TF_Proforma::cbxEmpresaCloseUp(QObject *Sender)
{
    // The flag is good for one close-up: the click sets it after its search, and the next close-up
    // clears it and returns. A close-up with no click before it does search.
    if (m_skipCloseUp) {
        m_skipCloseUp = false;
        return;
    }
    B_LocalizaClick(Sender);
}

// The approval state is a parameter of the statement, not a filter on loaded rows, so a new tab
// needs a new query.
void TF_Proforma::TabControlChange(QObject *Sender) { B_LocalizaClick(Sender); }

void TF_Proforma::B_NovoClick(QObject *Sender)
{
    // The detail form works directly on the list's own table. The search that follows rereads it
    // and returns to the row it stands on, provided that row matches the filter.
    F_ProformaDetalhe->NovoRegistro(*MainTable);
    B_LocalizaClick(Sender);
}

void TF_Proforma::B_AlteraClick(QObject *Sender)
{
    // The base's step goes first: if it throws, neither the detail form nor the search runs.
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_ProformaDetalhe->AlteraRegistro(*MainTable);
    B_LocalizaClick(Sender);
}

void TF_Proforma::grdProformaDblClick(QObject *)
{
    // Goes through the button, so a double click can do no more than the button allows at that
    // moment.
    if (B_Altera->isEnabled())
        B_Altera->Click();
}

void TF_Proforma::B_ExcluiClick(QObject *Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // Unlike new and edit, no search follows. A delete on MainTable passes through
    // MainTableBeforeDelete, which may still refuse it.
    F_ProformaDetalhe->ExcluiRegistro(*MainTable, true, 0);
}

// The copy and justification dialogs are installed by their own units.
void TF_Proforma::B_Pesquisa_PrincipalClick(QObject *)
{
    // The deleter hands the form to ui::Free, the counterpart of ui::Create, and does so on an
    // exception too.
    std::unique_ptr<TF_ProformaCopiar, void (*)(TF_ProformaCopiar *)> dialogo(ui::Create<TF_ProformaCopiar>(this, this),
                                                                             [](TF_ProformaCopiar *f) { ui::Free(f); });
    dialogo->ShowModal();
}

// Marks the current proforma as a sale that did not happen, with a written reason. The same dialog
// serves to read the reason again once the row has situation C.
void TF_Proforma::SpeedButton1Click(QObject *)
{
    // The dialog belongs to this list: its save rules, not another list's, see it running.
    auto *dialogo = ui::Create<TF_ProformaJustificativa>(this);
    // While this is set, MainTableBeforePost skips the user check, the code lookups, the numbering
    // and the port checks. The customer block, payment form and production rules still apply to
    // the post below.
    F_ProformaJustificativa = dialogo;
    // Runs on every way out, including the Abort throws. The member is cleared before the form is
    // freed, so the save rules never see a pointer to a dead dialog and apply in full again.
    const auto liberar = qScopeGuard([this, dialogo] {
        F_ProformaJustificativa = nullptr;
        ui::Free(dialogo);
    });
    db::Field *situacao = MainTable->FieldByName(QStringLiteral("SITUACAO"));
    // Already justified: the stored reason is shown and the OK button is hidden, leaving the
    // dialog for reading.
    if (situacao->AsString() == QLatin1String("C")) {
        dialogo->edtJustificativa->setPlainText(MainTable->FieldByName(QStringLiteral("JUSTIFICATIVA_NAO_VENDA"))->AsString());
        dialogo->btnOk->setVisible(false);
    }
    dialogo->ShowModal();
    if (dialogo->vConfimado) {
        // Blanks are no reason: the length counts the trimmed text.
        const QString texto = dialogo->edtJustificativa->toPlainText().trimmed();
        // Twenty blanks count as 0 and "sem interesse" as 13, so both are refused. Abort leaves
        // the method before the row is touched and before the search at the end.
        if (texto.size() < 15) {
            ui::MessageDlg(QStringLiteral("Informe uma justificativa com pelo menos 15 caracteres!"), ui::mtInformation, ui::mbOK);
            throw Abort();
        }
        // An effected sale cannot be marked as lost. The check comes before Edit, so a refused row
        // never enters edit state.
        if (situacao->AsString() == QLatin1String("V")) {
            ui::MessageDlg(QStringLiteral("Não é possível Justificar essa Proforma, a mesma já possui Venda Efetivada!"),
                           ui::mtInformation, ui::mbOK);
            throw Abort();
        }
        try {
            // Edit is called only when the table is not being edited already. Situation and reason
            // are set in the same edit, so one post stores them together.
            if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert)
                MainTable->Edit();
            MainTable->FieldByName(QStringLiteral("SITUACAO"))->setAsString(QStringLiteral("C"));
            MainTable->FieldByName(QStringLiteral("JUSTIFICATIVA_NAO_VENDA"))->setAsString(texto);
            // Passes through MainTableBeforePost and then MainTableAfterPost, which applies the
            // update. A database error is shown, and the method still goes on to the search below,
            // which closes and rereads the table.
            MainTable->Post();
        } catch (const db::Error &e) {
            ui::MessageDlg(e.message().isEmpty() ? QString::fromUtf8(e.what()) : e.message(), ui::mtInformation, ui::mbOK);
        } catch (const std::exception &e) {
            ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtInformation, ui::mbOK);
        }
    }
    // Also runs when the dialog was cancelled. The dialog is still alive here; the guard frees it
    // after the search.
    B_LocalizaClick(B_Localiza);
}

void TF_Proforma::B_PrintClick(QObject *Sender)
{
    TF_EntryGrid5::B_PrintClick(Sender);
    // A closed table gives an empty situation, which is refused like A and C. F, V, P and O may be
    // printed.
    const QString s = MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() : QString();
    if (s != QLatin1String("F") && s != QLatin1String("V") && s != QLatin1String("P") && s != QLatin1String("O")) {
        ui::MessageDlg(QStringLiteral("Só é permitido imprimir uma Proforma que esteja Fechada ou Venda Efetivada!"),
                       ui::mtInformation, ui::mbOK);
        return;
    }
    imprimirProforma(this, MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                     MainTable->FieldByName(QStringLiteral("NUMERO_PROFORMA"))->AsString());
}

void TF_Proforma::gravaPDFProforma(double idProforma, double codigoEmpresa)
{
    // The namespace must be written out: inside the class the plain name finds this method, which
    // hides the free function. The two switches are those of the last search.
    proforma::gravaPDFProforma(this, vUtilizaAprovacaoWorkflow, vUtilizaProcessoAceiteWEB, idProforma, codigoEmpresa);
}

// --- save rules -----------------------------------------------------------------------

void TF_Proforma::MainTableAfterInsert(db::DataSet &DataSet)
{
    // The id is taken from the sequence as soon as the row is inserted, not at the post, so a
    // cancelled row leaves a gap in the ids.
    DataSet.FieldByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(frame::ProximoSequencial(QStringLiteral("vexor_ven.sq_proforma")));
    DataSet.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(cbxEmpresa->KeyValue());
    DataSet.FieldByName(QStringLiteral("DATA_CRIACAO"))->setAsDateTime(frame::DataHoraServidor());
    DataSet.FieldByName(QStringLiteral("USUARIO_CRIACAO"))->setAsString(frame::UsuarioBanco());
    DataSet.FieldByName(QStringLiteral("SITUACAO"))->setAsString(QStringLiteral("A"));
    DataSet.FieldByName(QStringLiteral("PRE_PAGAMENTO"))->setAsString(QStringLiteral("P"));
    DataSet.FieldByName(QStringLiteral("REGULARIZADO"))->setAsString(QStringLiteral("N"));
    DataSet.FieldByName(QStringLiteral("CONSIGNATARIO_DIFERENTE"))->setAsFloat(0);
    // With the workflow on, a new proforma starts as P and is therefore found under the second
    // tab; without it the row counts as approved from the start.
    DataSet.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->setAsString(vUtilizaAprovacaoWorkflow ? QStringLiteral("P") : QStringLiteral("A"));
}

// Each refusal throws before the row is stored. The steps also fill in fields: ids from typed
// codes, the proforma number, and the payment form's id and description.
void TF_Proforma::MainTableBeforePost(db::DataSet &DataSet)
{
    const auto field = [&DataSet](const char *name) { return DataSet.FieldByName(QString::fromLatin1(name)); };
    // The justification changes just the situation and the reason, so the checks on addresses,
    // ports and numbering are left out for it. Every other post goes through them.
    if (!F_ProformaJustificativa) {
        if (!F_ProformaDetalhe->valida_usuario_proforma(QStringLiteral("M")))
            throw Abort();
        struct CodeToId {
            const char *code, *table, *id, *codeColumn, *target;
        };
        // The form works with codes, the table stores ids. CODIGO_PAIS_DESTINO, for example, is
        // looked up in codigo_pais of vexor_fis.pais, and the id_pais found goes into
        // PAIS_DESTINO.
        constexpr CodeToId kCodes[] = {
            {"CODIGO_PAIS_IMPORTADOR",    "vexor_fis.pais",      "id_pais",      "codigo_pais",      "PAIS_IMPORTADOR"},
            {"CODIGO_PAIS_CONSIGNATARIO", "vexor_fis.pais",      "id_pais",      "codigo_pais",      "PAIS_CONSIGNATARIO"},
            {"CODIGO_PAIS_DESTINO",       "vexor_fis.pais",      "id_pais",      "codigo_pais",      "PAIS_DESTINO"},
            {"CODIGO_INCOTERMS",          "vexor_ven.incoterms", "id_incoterms", "codigo_incoterms", "ID_INCOTERMS"},
        };
        for (const CodeToId &c : kCodes) {
            // The arguments are table, column to return, column to search, extra condition and
            // value sought. The port lookups below use the same call, with a join in the table
            // argument and its condition in the fourth.
            const db::Variant id = frame::BuscaValor(QString::fromLatin1(c.table), QString::fromLatin1(c.id),
                                                     QString::fromLatin1(c.codeColumn), QString(),
                                                     db::Variant(field(c.code)->AsString()));
            // A code that finds nothing leaves the target id as it was.
            if (!id.isNull() && !id.isEmpty())
                field(c.target)->setAsFloat(id.toDouble());
        }
        // A closed parameter query counts as no automatic numbering, and so does NULL; only 1
        // starts it.
        const db::Field *numeracao = Q_Parametros->Active() ? Q_Parametros->FindField(QStringLiteral("NUMERACAO_AUTOMATICA_PROFORMA")) : nullptr;
        if (numeracao && !numeracao->IsNull() && numeracao->AsFloat() == 1.0)
            GeraNumeroProforma();
        // Checked only when both country and port are given, so a proforma may be saved with its
        // destination still open. When both are there, the port must belong to that country.
        if (!field("CODIGO_PAIS_DESTINO")->IsNull() && !field("PORTO_DESTINO")->IsNull()) {
            const db::Variant porto = frame::BuscaValor(
                QStringLiteral("vexor_ven.porto p, vexor_fis.pais pais "), QStringLiteral("p.descricao"),
                QStringLiteral("p.sequencial_porto"),
                QStringLiteral("p.id_pais = pais.id_pais and pais.codigo_pais = ") + numberForSql(field("CODIGO_PAIS_DESTINO")),
                field("PORTO_DESTINO")->Value());
            if (porto.isNull() || porto.isEmpty())
                refuse(QStringLiteral("Porto não cadastrado no Sistema ou não corresponte ao país informado!"));
        }
        // The origin has no such exception: a port must be found, and in the country of the
        // proforma's company. A company that is missing turns the condition into a comparison with
        // NULL, which finds nothing and refuses.
        const db::Variant origem = frame::BuscaValor(
            QStringLiteral("vexor_ven.porto p , vexor_fis.empresa emp"), QStringLiteral("descricao"),
            QStringLiteral("sequencial_porto"),
            QStringLiteral("emp.id_pais = p.id_pais and emp.codigo_empresa = ") + numberForSql(field("CODIGO_EMPRESA")),
            field("PORTO_ORIGEM")->Value());
        if (origem.isNull() || origem.isEmpty())
            refuse(QStringLiteral("Porto não cadastrado no Sistema ou não corresponte ao país da empresa da Proforma!"));
    }

    // Applies only while the detail form is on screen. Posts made without it, such as the
    // justification from the list, are not held up by these fields.
    if (F_ProformaDetalhe && F_ProformaDetalhe->isVisible()) {
        if (field("CODIGO_MOEDA")->AsFloat() == 0)
            refuse(QStringLiteral("É necessário informar a moeda!"));
        if (field("DATA_EMISSAO")->IsNull() || field("DATA_EMISSAO")->AsFloat() <= 0)
            refuse(QStringLiteral("Operação não permitida. É obrigatório preencher a Data Embarque."));
    }

    const db::Field *importador = field("CODIGO_IMPORTADOR");
    if (!importador->IsNull() && importador->AsFloat() != 0) {
        // Finds the customer's latest block record: the newest DATA, and among records of that
        // same DATA the highest id. With record 10 on an earlier day and 12 and 13 on the last
        // one, 13 decides. Only its TIPO counts, so an older B followed by another type does not
        // stop the save.
        auto q = newQuery(this, joined({
            "SELECT TIPO",
            "  FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE HB,",
            "       VEXOR_FIN.CLIENTE CL,",
            "       VEXOR_VEN.ENTIDADE E",
            " WHERE HB.CODIGO_CLIENTE = CL.CODIGO_CLIENTE",
            "   AND CL.ID_ENTIDADE    = E.ID_ENTIDADE",
            "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
            "   AND HB.ID_HISTORICO_BLOQUEIO = DECODE(",
            "       (SELECT COUNT(*) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
            "         WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE",
            "           AND H2.DATA = (SELECT MAX(H3.DATA) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H3",
            "                           WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE)),",
            "       1,",
            "       (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
            "         WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE",
            "           AND H2.DATA = (SELECT MAX(H3.DATA) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H3",
            "                           WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE)),",
            "       (SELECT MAX(ID_HISTORICO_BLOQUEIO) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
            "         WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE",
            "           AND H2.DATA = (SELECT MAX(H3.DATA) FROM VEXOR_FIN.HISTORICO_BLOQUEIO_CLIENTE H3",
            "                           WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE)))",
        }));
        q->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->setAsFloat(importador->AsFloat());
        q->Open();
        if (!q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B"))
            refuse(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    }

    // An empty code gets its own message; a code that is not in the table is refused after the
    // query.
    if (field("CODIGO_FORMA_PAGAMENTO")->AsString().isEmpty())
        refuse(QStringLiteral("É necessário informar a Forma de Pagamento!"));
    {
        auto q = newQuery(this, joined({"SELECT ID_FORMA_PAGAMENTO_EXPORTACAO, DESCRICAO",
                                        "  FROM VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO",
                                        " WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO"}));
        q->ParamByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->setAsString(field("CODIGO_FORMA_PAGAMENTO")->AsString());
        q->Open();
        if (q->IsEmpty())
            refuse(QStringLiteral("Forma de Pagamento não localizado! Por favor verifique."));
        // The id always follows the typed code, so changing the code cannot leave the id or
        // description of the former payment form in the row.
        field("ID_FORMA_PAGAMENTO_EXPORTACAO")->setAsFloat(q->FieldByName(QStringLiteral("ID_FORMA_PAGAMENTO_EXPORTACAO"))->AsFloat());
        field("DESCRICAO_FORMA_PAGAMENTO")->setAsString(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    }

    // Comes last because it makes the detail form post its pending production rows; a refusal
    // further up leaves those untouched.
    if (vDistribuiProducaoEncomendada)
        ValidarProducaoEncomendada();
}

void TF_Proforma::MainTableAfterPost(db::DataSet &DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    // The post itself changes the cached row; this sends it to the database through the statements
    // of UPD_MainTable. It follows the base's own step.
    MainTable->ApplyUpdates();
}

void TF_Proforma::MainTableBeforeDelete(db::DataSet &DataSet)
{
    // The same right as for saving is asked first, so a user without it gets no further. Of the
    // situations, F alone is refused here.
    if (!F_ProformaDetalhe->valida_usuario_proforma(QStringLiteral("M")))
        throw Abort();
    if (DataSet.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F"))
        refuse(QStringLiteral("Operação não permitida! Não é possível excluir uma proforma Fechada!"), ui::mtWarning);
}

// Gives the row the next free number of the selected company, built from the optional prefix and
// the counter: prefix "EX" and counter 42 give "EX/42", no prefix gives "42".
void TF_Proforma::GeraNumeroProforma()
{
    const double id = MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsFloat();
    {
        // Looks in the database, not in the row being edited. A stored proforma with a number
        // keeps it through later saves, while a new row is not there yet and goes on to get one.
        auto q = newQuery(this, joined({" select 1 ", "from vexor_ven.proforma p ", "where p.id_proforma = :id_proforma ",
                                        "and p.numero_proforma is not null "}));
        q->ParamByName(QStringLiteral("id_proforma"))->setAsFloat(id);
        q->Open();
        if (!q->IsEmpty())
            return;
    }
    db::Field *numero = MainTable->FieldByName(QStringLiteral("NUMERO_PROFORMA"));
    // The field must be writable before it is cleared and filled below.
    numero->ReadOnly = false;
    numero->Clear();
    const double empresa = Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // Counts up until the number is unused: if EX/42 and EX/43 are taken, the counter moves from
    // 41 to 44. A company without a parameter row also leaves the loop, because the second query
    // then returns nothing.
    for (;;) {
        // Increments before reading, so Oracle holds the row for this transaction and another
        // session has to wait to count on from it. NVL makes the first number 1 when the counter
        // is NULL.
        auto up = newQuery(this, joined({"Begin", "UPDATE VEXOR_VEN.PARAMETRO_EXPORTACAO ",
                                         "SET ULTIMO_NUMERO_PROFORMA = NVL(ULTIMO_NUMERO_PROFORMA,0) + 1",
                                         "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;", "end;"}));
        up->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(empresa);
        up->ExecSQL();
        // Compares with the proformas of all companies, as only the parameter row is limited to
        // one. Two companies with the same prefix therefore never get the same number here.
        auto used = newQuery(this, joined({
            "SELECT 1 ", "FROM vexor_ven.proforma pf, ", "vexor_ven.parametro_exportacao p ",
            "WHERE pf.numero_proforma = DECODE(p.prefixo_numeracao_proforma,NULL,to_char(p.ultimo_numero_proforma),p.prefixo_numeracao_proforma || '/' || p.ultimo_numero_proforma)",
            "AND p.codigo_empresa = :codigo_empresa "}));
        used->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(empresa);
        used->Open();
        if (used->IsEmpty())
            break;
    }
    // Reads the text back with the same expression the test used, so the number stored is exactly
    // the one found free. Without a parameter row it ends up empty.
    auto q = newQuery(this, joined({
        "SELECT DECODE(p.prefixo_numeracao_proforma,NULL,to_char(p.ultimo_numero_proforma),p.prefixo_numeracao_proforma || '/' || p.ultimo_numero_proforma) NUMERO_PROFORMA",
        "FROM vexor_ven.parametro_exportacao p ", "WHERE p.codigo_empresa = :codigo_empresa "}));
    q->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(empresa);
    q->Open();
    numero->setAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("NUMERO_PROFORMA"))->AsString());
}

void TF_Proforma::ValidarProducaoEncomendada()
{
    // Both must be on: the form's own flag and the company's switch from the last search.
    if (!(vValidaProducaoEncomendada && vDistribuiProducaoEncomendada))
        return;
    // Has to come before the count: the query below sees only rows in the database, so a company
    // just picked in the production tab would otherwise be missed and the save refused.
    F_ProformaDetalhe->postarProducaoPendente();
    auto q = newQuery(this, joined({"SELECT 1", "  FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO P", " WHERE P.ID_PROFORMA = :ID_PROFORMA"}));
    q->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(MainTable->FieldByName(QStringLiteral("ID_PROFORMA"))->AsFloat());
    q->Open();
    if (q->IsEmpty())
        refuse(QStringLiteral("Atenção! É necessário selecionar ao menos uma empresa na aba Produção. Por favor verifique."),
               ui::mtWarning);
}

} // namespace vexor::proforma
