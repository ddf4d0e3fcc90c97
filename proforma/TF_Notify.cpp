/*
 * Lets the user compose e-mail notifications for a set of entities and writes them to the outbox
 * table VEXOR.NOTIFICACAO, with their files in NOTIFICACAO_ANEXO. gerenciarNotificacoes must run
 * first: it stores the process, table and company and fills the senders and the recipient grid. On
 * sending, each ticked grid row becomes one notification, the whole list is validated, new
 * addresses are stored with their entities, and notificar writes the rows. The recipient rows, the
 * attachment list and the entity list are the state these steps share. notificar reads nothing
 * from the grid or the edit fields, so it also works on a list built elsewhere.
 */
#include "proforma/TF_Notify.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_PesquisaGlobal2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TcxGrid.h"


#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vexor::proforma {

namespace {

// makeQuery gives this name to each query it builds, so the form's own reads and writes all go to
// the same database.
const QString kDatabase = QStringLiteral("Data_Base");
// Tag whose value notificar fills with the attached file names before it builds the message and
// the subject. It takes effect only for an entity that already has this tag in its list.
const QString kListaAnexo = QStringLiteral("<LISTA_ANEXO>");

// Returns a closed query that belongs to owner through Qt's parent link, so nobody deletes it by
// hand. Parameters are set by the methods that run it.
db::Query *makeQuery(QObject *owner, const QString &name, const QStringList &sql)
{
    auto *q = new db::Query(owner);
    q->setObjectName(name);
    q->setDatabaseName(kDatabase);
    for (const QString &line : sql)
        q->SQL.Add(line);
    return q;
}

// The database's own text of an error, as the original's E.Message.
QString textoErro(const std::exception &e)
{
    // A database error carries two texts, and both are shown only when they differ. Message
    // "Falha" with server text "ORA-00001" gives "Falha: ORA-00001"; if the server text is empty
    // or equal, the message stands alone.
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        if (d->serverMessage().isEmpty() || d->serverMessage() == d->message())
            return d->message();
        if (d->message().isEmpty())
            return d->serverMessage();
        return d->message() + QStringLiteral(": ") + d->serverMessage();
    }
    return QString::fromUtf8(e.what());
}

// Keeps the first failure of a send: the later ones often follow from it.
void lembrarFalha(QString &falha, const std::exception &e)
{
    // The text is kept until someone clears it. btnEnviarClick does so at the start of a send;
    // notificar does not, so a direct caller of notificar would still see the failure of an
    // earlier run.
    if (falha.isEmpty())
        falha = textoErro(e);
}

// A key as text the way the original converts a Variant: whole numbers
// without decimals ("1234"), anything else as it prints.
QString textoChave(const db::Variant &v)
{
    // A missing key becomes an empty text, not "0", so it cannot be mistaken for the id zero.
    if (v.isNull() || v.isEmpty())
        return {};
    bool numero = false;
    const double d = v.toString().toDouble(&numero);
    // Below 1e15 a double holds every whole number exactly, so the cast loses nothing and stays
    // well inside qint64. 1234.0 gives "1234" and 12.5 stays as it prints. A text that reads as a
    // number is converted too: "007" comes back as "7".
    if (numero && std::floor(d) == d && std::abs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return v.toString();
}

// A Variant as text, Null and Unassigned as an empty text.
QString texto(const db::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// Two missing ids do not count as the same entity; without this test both would become empty texts
// and match. Comparing through textoChave makes 15 and "15.0" equal although the Variants hold
// different types.
bool mesmaEntidade(const db::Variant &a, const db::Variant &b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty())
        return false;
    return textoChave(a) == textoChave(b);
}

// An attachment with no entity id, or with id 0, belongs to every recipient. The files added on
// the form itself are stored with 0.
bool paraTodos(const db::Variant &idEntidade)
{
    return idEntidade.isNull() || idEntidade.isEmpty() || textoChave(idEntidade) == QLatin1String("0");
}

// The result is joined into SQL text, so it must be plain digits. QString::number on the double
// would switch to exponent form for large values, 1234567 becoming "1.23457e+06".
QString numeroProcesso(double processo) { return QString::number(static_cast<qint64>(std::trunc(processo))); }

} // namespace

// Builds the queries, then the controls that bind to them, and connects the handlers last. No
// query is opened here; the recipient and sender queries stay closed until gerenciarNotificacoes
// opens them.
TF_Notify::TF_Notify(QWidget *owner)
    : frame::TF_Single_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_Notify", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_Notify"));
    setCaption(QStringLiteral("Notificação"));
    setClientSize(1016, 563);

    btnEnviar = frame::makeToolButton(ToolBar1, QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                                      QStringLiteral("Enviar Notificação"));
    ToolBar1->addControl(btnEnviar);

    // --- queries ---
    qryDestinatario = makeQuery(this, QStringLiteral("qryDestinatario"),
                                {QStringLiteral("SELECT 0 SELECIONADO,"),
                                 QStringLiteral("       E.ID_ENTIDADE ID_ENTIDADE,"),
                                 QStringLiteral("       E.CODIGO_ENTIDADE CODIGO_CLIENTE,"),
                                 QStringLiteral("       e.nome RAZAO_SOCIAL,"),
                                 QStringLiteral("       e.e_mail EMAIL"),
                                 QStringLiteral("  FROM vexor_ven.entidade e"),
                                 QStringLiteral(" WHERE 1 = 2")});
    // The rows live only in the cache; they are never applied.
    qryDestinatario->setCachedUpdates(true);
    // The grid reaches the recipient rows through this source. The query's WHERE 1 = 2 returns no
    // rows and serves only to define the fields that alimentarGridDestinatario fills.
    dsDestinatario = new db::DataSource(this);
    dsDestinatario->setObjectName(QStringLiteral("dsDestinatario"));
    dsDestinatario->setDataSet(qryDestinatario);

    // ORDEM puts the process's default sender before the user's own addresses, so the first row is
    // the one to preselect. UNION removes a repeated address only within the same ORDEM; one that
    // is both default and personal appears twice. TRIM on both sides lets a user name padded with
    // blanks still match.
    qryRemetente = makeQuery(this, QStringLiteral("qryRemetente"),
                             {QStringLiteral("SELECT 1 ORDEM, PN.REMETENTE_DEFAULT REMETENTE_DEFAULT"),
                              QStringLiteral("  FROM VEXOR.PROCESSO_NOTIFICACAO PN"),
                              QStringLiteral(" WHERE PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO"),
                              QStringLiteral("   AND PN.REMETENTE_DEFAULT IS NOT NULL"),
                              QStringLiteral("UNION"),
                              QStringLiteral("SELECT 2 ORDEM, EM.EMAIL REMETENTE_DEFAULT"),
                              QStringLiteral("  FROM VEXOR_RH.FUNCIONARIO F,"),
                              QStringLiteral("       VEXOR_VEN.ENTIDADE_EMAIL EM"),
                              QStringLiteral(" WHERE TRIM(F.USERNAME)       = TRIM(:USUARIO)"),
                              QStringLiteral("   AND EM.ID_ENTIDADE = F.ID_ENTIDADE"),
                              QStringLiteral(" ORDER BY 1, 2")});
    // The LEFT JOIN returns one row with a null e-mail for an entity without addresses, so it
    // still reaches the grid and an address can be typed there. An empty result therefore means
    // that the entity itself does not exist. An address without a type counts as 'PE'.
    qryEntidade = makeQuery(this, QStringLiteral("qryEntidade"),
                            {QStringLiteral("SELECT e.codigo_entidade,"),
                             QStringLiteral("       e.nome,"),
                             QStringLiteral("       em.email,"),
                             QStringLiteral("       nvl(em.tipo_mail,'PE')   tipo_mail"),
                             QStringLiteral("  FROM vexor_ven.entidade e"),
                             QStringLiteral("  LEFT JOIN vexor_ven.entidade_email em ON em.id_entidade = e.id_entidade"),
                             QStringLiteral(" WHERE e.id_entidade = :id_entidade"),
                             QStringLiteral(" ORDER BY em.id_entidade_email")});
    // The check is per entity and type and ignores case. The same address stored under another
    // type does not count as found.
    qryLocalizaEmailEntidade = makeQuery(this, QStringLiteral("qryLocalizaEmailEntidade"),
                                         {QStringLiteral("SELECT 1"),
                                          QStringLiteral("  FROM VEXOR_VEN.ENTIDADE_EMAIL"),
                                          QStringLiteral(" WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                                          QStringLiteral("   AND TIPO_MAIL = :TIPO_MAIL"),
                                          QStringLiteral("   AND LOWER(EMAIL) = LOWER(:EMAIL)")});
    // The block commits by itself, so a new address stays stored even if the notifications written
    // after it fail.
    qryInserirEmailEntidade = makeQuery(this, QStringLiteral("qryInserirEmailEntidade"),
                                        {QStringLiteral("BEGIN"),
                                         QStringLiteral("  INSERT INTO VEXOR_VEN.ENTIDADE_EMAIL"),
                                         QStringLiteral("    (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"),
                                         QStringLiteral("  VALUES"),
                                         QStringLiteral("    (VEXOR_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL);"),
                                         QStringLiteral("  COMMIT;"),
                                         QStringLiteral("END;")});
    // Each row is committed on its own: when the third of five notifications fails, the first two
    // remain in the outbox. Date and user come from the database session, not from the client, and
    // ENVIADO starts at 0.
    qryInserirNotificacoes = makeQuery(
        this, QStringLiteral("qryInserirNotificacoes"),
        {QStringLiteral("BEGIN"),
         QStringLiteral("  INSERT INTO VEXOR.NOTIFICACAO"),
         QStringLiteral("    (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,"),
         QStringLiteral("     remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)"),
         QStringLiteral("  VALUES"),
         QStringLiteral("    (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, sysdate, trim(user), :TIPO,"),
         QStringLiteral("     :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA);"),
         QStringLiteral("  COMMIT;"),
         QStringLiteral("END;")});
    // ID_NOTIFICACAO must be the id notificar drew for the main row, which is what ties the file
    // to its notification. The attachment's own key comes from its sequence inside the statement.
    qryInserirAnexoNotificacao = makeQuery(
        this, QStringLiteral("qryInserirAnexoNotificacao"),
        {QStringLiteral("INSERT INTO VEXOR.NOTIFICACAO_ANEXO"),
         QStringLiteral("  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"),
         QStringLiteral("VALUES"),
         QStringLiteral("  (VEXOR.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)")});

    // --- sender ---
    pnlRemetente = new ui::TPanel(this);
    pnlRemetente->setObjectName(QStringLiteral("pnlRemetente"));
    auto *topo = new QHBoxLayout(pnlRemetente);
    lblRemetente = new QLabel(QStringLiteral("Remetente"), pnlRemetente);
    cmbRemetente = new QComboBox(pnlRemetente);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setMinimumWidth(360);
    topo->addWidget(lblRemetente);
    topo->addWidget(cmbRemetente);
    topo->addStretch(1);
    clientLayout()->addWidget(pnlRemetente);

    auto *corpo = new QHBoxLayout;
    clientLayout()->addLayout(corpo, 1);

    // --- recipients ---
    grpDestinatarios = new QGroupBox(QStringLiteral("Destinatários"), this);
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    auto *dest = new QHBoxLayout(grpDestinatarios);
    grdDestinatario = new ui::TcxGrid(grpDestinatarios);
    grdDestinatario->setObjectName(QStringLiteral("grdDestinatario"));
    grdDestinatarioDBTableView1 = new ui::TcxGridDBTableView(grdDestinatario);
    grdDestinatarioDBTableView1->setObjectName(QStringLiteral("grdDestinatarioDBTableView1"));
    grdDestinatario->setView(grdDestinatarioDBTableView1);
    grdDestinatarioDBTableView1->DataController.setDataSource(dsDestinatario);
    // The field names passed here must match the aliases in qryDestinatario's SELECT, since that
    // is how a column finds its data.
    const auto coluna = [this](const char *name, const QString &caption, const char *field, int width) {
        auto *c = grdDestinatarioDBTableView1->CreateColumn(QString::fromLatin1(name));
        c->Caption = caption;
        c->DataBinding.FieldName = QString::fromLatin1(field);
        c->Width = width;
        return c;
    };
    grdDestinatarioSELECIONADO = coluna("grdDestinatarioSELECIONADO", QString(), "SELECIONADO", 24);
    grdDestinatarioCODIGO_CLIENTE = coluna("grdDestinatarioCODIGO_CLIENTE", QStringLiteral("Código"), "CODIGO_CLIENTE", 46);
    grdDestinatarioRAZAO_SOCIAL = coluna("grdDestinatarioRAZAO_SOCIAL", QStringLiteral("Razão Social"), "RAZAO_SOCIAL", 250);
    grdDestinatarioEMAIL = coluna("grdDestinatarioEMAIL", QStringLiteral("e-mail"), "EMAIL", 240);
    // The selection is a check box: a click or Space ticks or clears the row at once.
    grdDestinatarioSELECIONADO->Properties.Kind = ui::ckCheckBox;
    // These values must stay 1 and 0: the send and the three selection buttons test SELECIONADO
    // against exactly these integers.
    grdDestinatarioSELECIONADO->Properties.ValueChecked = 1;
    grdDestinatarioSELECIONADO->Properties.ValueUnchecked = 0;
    grdDestinatarioSELECIONADO->Properties.ImmediatePost = true;
    // Code and name are the entity's; the address is typed in its cell.
    grdDestinatarioCODIGO_CLIENTE->Properties.ReadOnly = true;
    grdDestinatarioRAZAO_SOCIAL->Properties.ReadOnly = true;
    grdDestinatarioEMAIL->Properties.Kind = ui::ckMemo;
    grdDestinatarioEMAIL->Properties.ImmediatePost = true;
    // The columns share the grid's width: the addresses end at its edge, not past it.
    grdDestinatarioDBTableView1->OptionsView.ColumnAutoWidth = true;
    grdDestinatarioDBTableView1->OptionsView.GroupByBox = false;
    grdDestinatarioDBTableView1->LayoutChanged();
    dest->addWidget(grdDestinatario, 1);
    auto *botoes = new QVBoxLayout;
    // Adds each button to the layout as it is created, so the order of the calls below is the
    // order on screen.
    const auto botao = [this, botoes](const char *name, const QString &caption) {
        auto *b = new ui::Button(grpDestinatarios);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        botoes->addWidget(b);
        return b;
    };
    btnEmailDestinatario = botao("btnEmailDestinatario", QStringLiteral("..."));
    btnEmailDestinatario->setToolTip(QStringLiteral("Adicionar e-mail da entidade"));
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    botoes->addStretch(1);
    dest->addLayout(botoes);
    corpo->addWidget(grpDestinatarios, 2);

    // --- subject, message, attachments ---
    auto *direita = new QVBoxLayout;
    lblAssunto = new QLabel(QStringLiteral("Assunto"), this);
    direita->addWidget(lblAssunto);
    auto *assunto = new QHBoxLayout;
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = new ui::SpeedButton(this);
    btnLocalizarAssunto->setObjectName(QStringLiteral("btnLocalizarAssunto"));
    btnLocalizarAssunto->setText(QStringLiteral("..."));
    btnLocalizarAssunto->setToolTip(QStringLiteral("Selecionar o Assunto"));
    assunto->addWidget(edtAssunto, 1);
    assunto->addWidget(btnLocalizarAssunto);
    direita->addLayout(assunto);
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), this);
    direita->addWidget(lblMensagem);
    meMensagens = new ui::TMemo(this);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    direita->addWidget(meMensagens);

    pnlAnexo = new ui::TPanel(this);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexo = new QVBoxLayout(pnlAnexo);
    anexo->addWidget(new QLabel(QStringLiteral("Anexo"), pnlAnexo));
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setColumnCount(2);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    // The file name takes the spare width while the size column keeps its 100 pixels; with the
    // last section stretching, the size would take it instead.
    lvAnexos->header()->setStretchLastSection(false);
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvAnexos->header()->resizeSection(1, 100);
    lvAnexos->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    anexo->addWidget(lvAnexos);
    auto *botoesAnexo = new QHBoxLayout;
    btnAnexarArquivo = new ui::Button(pnlAnexo);
    btnAnexarArquivo->setObjectName(QStringLiteral("btnAnexarArquivo"));
    btnAnexarArquivo->setText(QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = new ui::Button(pnlAnexo);
    btnRemoverAnexo->setObjectName(QStringLiteral("btnRemoverAnexo"));
    btnRemoverAnexo->setText(QStringLiteral("Remover Anexo"));
    botoesAnexo->addWidget(btnAnexarArquivo);
    botoesAnexo->addWidget(btnRemoverAnexo);
    botoesAnexo->addStretch(1);
    anexo->addLayout(botoesAnexo);
    direita->addWidget(pnlAnexo, 1);
    corpo->addLayout(direita, 1);

    opdCaminhoDocumento.Filter = QStringLiteral("*.*");

    // --- handlers ---
    btnEnviar->OnClick = [this](QObject *s) { btnEnviarClick(s); };
    btnEmailDestinatario->OnClick = [this](QObject *s) { btnEmailDestinatarioClick(s); };
    btnLocalizarAssunto->OnClick = [this](QObject *s) { btnLocalizarAssuntoClick(s); };
    btnAnexarArquivo->OnClick = [this](QObject *s) { btnAnexarArquivoClick(s); };
    btnRemoverAnexo->OnClick = [this](QObject *s) { btnRemoverAnexoClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject *s) { b_InverterSelecaoClick(s); };
    // The double-click arrives as a Qt signal and not through an OnClick hook, so the handler is
    // passed to the application's Guard explicitly.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] {
        ui::Application::instance().Guard(lvAnexos, [this] { lvAnexosDblClick(lvAnexos); });
    });
}

TF_Notify::~TF_Notify() = default;

// --- outbox ---------------------------------------------------------------------------------

QString TF_Notify::SubstituiVariavelMensagem(const TagList *ListaTags, const QString &mensagemOriginal)
{
    // Works on a copy, replacing the tags one after another in list order and without regard to
    // case: "Pedido <NUM>" with <num> = 12 gives "Pedido 12". Each tag sees the result of the ones
    // before it, so a value that contains a later tag is expanded as well.
    QString resultado = mensagemOriginal;
    // A notification without an entity has no tags, and its text goes out as typed.
    if (!ListaTags)
        return resultado;
    for (const auto &entrada : *ListaTags) {
        const QString variavel = texto(entrada.object->variavel);
        // An empty search text must be skipped: QString::replace would match it at every position
        // and insert the value between all characters.
        if (variavel.isEmpty())
            continue;
        resultado.replace(variavel, texto(entrada.object->valor), Qt::CaseInsensitive);
    }
    return resultado;
}

// Writes one outbox row per notification and one row per file that applies to it. The entries are
// independent: a failure is shown, remembered and turns the result False, but the following
// entries are still tried, so False can mean that part of the list was written. An empty list
// gives False without any message.
bool TF_Notify::notificar(const NotificacaoList &pListaNotificacoes)
{
    // Every write must succeed: a failure anywhere makes the whole call fail.
    bool resultado = pListaNotificacoes.Count() > 0;
    // Counts main rows only. A notification whose files failed is still counted, so this number
    // alone does not tell that the call succeeded.
    m_linhasGravadas = 0;
    for (const auto &entrada : pListaNotificacoes) {
        TNotificacoes &n = *entrada.object;
        // The id is drawn before the insert because the attachment rows need the same number. If
        // the insert fails, the id is simply lost as a gap in the sequence.
        const double id = frame::ProximoSequencial(QStringLiteral("VEXOR.SQ_NOTIFICACAO"));

        db::Query &q = *qryInserirNotificacoes;
        q.Close();
        q.ParamByName(QStringLiteral("ID_NOTIFICACAO"))->setAsFloat(id);
        q.ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->setAsFloat(n.idProcesso.toDouble());
        q.ParamByName(QStringLiteral("TIPO"))->setAsString(QStringLiteral("E"));
        q.ParamByName(QStringLiteral("REMETENTE"))->setAsString(texto(n.remetente));
        q.ParamByName(QStringLiteral("DESTINATARIO"))->setAsString(texto(n.destinatario));
        q.ParamByName(QStringLiteral("TABELA"))->setAsString(texto(n.tabela));
        // The key may arrive as a float; textoChave stores 42.0 as "42".
        q.ParamByName(QStringLiteral("CHAVE"))->setAsString(textoChave(n.chave));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(n.codigoEmpresa.toDouble());

        std::vector<std::shared_ptr<TAnexo>> contados;
        QStringList nomes;
        // Without an entity this stays null, which mesmaEntidade never matches, so only the files
        // meant for everyone are kept.
        const db::Variant idEntidade = n.Entidade ? n.Entidade->idEntidade : db::Variant();
        for (const auto &a : n.ListaAnexos) {
            // For entity 15, files marked 0, 15 and 20 leave the first two. The names are gathered
            // along with the files so that the list in the text agrees with what is attached.
            if (paraTodos(a.object->idEntidade) || mesmaEntidade(a.object->idEntidade, idEntidade)) {
                contados.push_back(a.object);
                nomes << texto(a.object->nomeArquivo);
            }
        }
        const TagList *tags = n.Entidade ? n.Entidade->ListaTags.get() : nullptr;
        // Must happen before the substitutions below, which read the value. Two files give "a.pdf;
        // b.pdf", and no files give an empty text, so the tag disappears from the message. The
        // value is written into the entity's own tag object and stays there after the call.
        if (tags) {
            const int i = tags->IndexOf(kListaAnexo);
            if (i >= 0)
                tags->Objects(i)->valor = nomes.join(QStringLiteral("; "));
        }
        q.ParamByName(QStringLiteral("MENSAGEM"))->setAsString(SubstituiVariavelMensagem(tags, texto(n.mensagem)));
        q.ParamByName(QStringLiteral("ASSUNTO"))->setAsString(SubstituiVariavelMensagem(tags, texto(n.assunto)));

        try {
            // Abort is passed on before the general handler can report it as a failed insert; it
            // ends the whole call, whereas any other exception costs only this entry.
            q.ExecSQL();
        } catch (const vexor::Abort &) {
            throw;
        } catch (const std::exception &e) {
            ui::MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + textoErro(e), ui::mtError, ui::mbOK);
            lembrarFalha(m_falhaEnvio, e);
            resultado = false;
            // Skips the files too, as there is no main row for them to belong to.
            continue;
        }
        ++m_linhasGravadas;

        // Each file has its own try, so one that cannot be read or stored does not hold back the
        // others. The main row is already committed by then and stays.
        for (const auto &a : contados) {
            try {
                QFile arquivo(texto(a->caminhoArquivo));
                // Thrown as a db::Error so that an unreadable file takes the same path as a failed
                // insert: shown, remembered and counted as a failure.
                if (!arquivo.open(QIODevice::ReadOnly))
                    throw db::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                        .arg(texto(a->caminhoArquivo), arquivo.errorString()));
                // The file is read now, not when it was attached, so the content sent is the one
                // on disk at this moment. It is held in memory whole until it is stored.
                const QByteArray bytes = arquivo.readAll();
                db::Query &qa = *qryInserirAnexoNotificacao;
                qa.Close();
                qa.ParamByName(QStringLiteral("ID_NOTIFICACAO"))->setAsFloat(id);
                qa.ParamByName(QStringLiteral("ANEXO"))->setAsBlob(bytes);
                qa.ParamByName(QStringLiteral("NOME_ARQUIVO"))->setAsString(texto(a->nomeArquivo));
                qa.ExecSQL();
            } catch (const vexor::Abort &) {
                throw;
            } catch (const std::exception &e) {
                ui::MessageDlg(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + textoErro(e), ui::mtError,
                               ui::mbOK);
                lembrarFalha(m_falhaEnvio, e);
                resultado = false;
            }
        }
    }
    return resultado;
}

// --- composer -----------------------------------------------------------------------------

QString TF_Notify::tipoEmailProcesso(bool gravando) const
{
    // Process 1 uses the type "FI" and process 2 "CP". For the others the answer depends on the
    // use: storing an address needs a type and gets "PE", while reading gets an empty text, which
    // alimentarGridDestinatario takes as a sign to prefill nothing.
    const qint64 processo = static_cast<qint64>(std::trunc(idProcesso));
    if (processo == 1)
        return QStringLiteral("FI");
    if (processo == 2)
        return QStringLiteral("CP");
    return gravando ? QStringLiteral("PE") : QString();
}

// Prepares the form for one set of entities. The three fields are set first because
// alimentarGridDestinatario derives the address type from idProcesso, and the send copies all of
// them into each notification.
void TF_Notify::gerenciarNotificacoes(const QString &tabela, const EntidadeList &ListaEntidade, double idTipoProcesso,
                                      double vCodigoEmpresa, bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;

    pnlAnexo->setVisible(vExibiListaAnexos);
    // Without the attachment panel the message box takes over 130 pixels of height, 378 against
    // 248.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening empties the grid: the rows exist only in the cache and the SELECT itself never
    // returns any, so recipients from an earlier call do not remain.
    qryDestinatario->Close();
    qryDestinatario->Open();

    qryRemetente->Close();
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO"))->setAsFloat(idTipoProcesso);
    qryRemetente->ParamByName(QStringLiteral("USUARIO"))->setAsString(ui::Trim(frame::UsuarioBanco()));
    qryRemetente->Open();
    cmbRemetente->clear();
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next())
        cmbRemetente->addItem(qryRemetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString());
    qryRemetente->First();
    // Index 0 is the process's default sender when there is one. With no sender at all the index
    // is -1, the current text is empty, and validarListaDeEmail later stops the send.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
    grdDestinatarioCODIGO_CLIENTE->Caption = QStringLiteral("Código");
    grdDestinatarioDBTableView1->LayoutChanged();

    alimentarGridDestinatario(ListaEntidade);
    // Kept for the send, where alimentarListaNotificacoes looks up each ticked recipient here to
    // reach its tags.
    ListaEntidades = ListaEntidade;
}

// Adds one ticked row per entity, with its addresses for this process joined in a single cell.
// Expects qryDestinatario to be open, which gerenciarNotificacoes sees to.
void TF_Notify::alimentarGridDestinatario(const EntidadeList &ListaEntidade)
{
    const QString tipo = tipoEmailProcesso(false);
    for (const auto &entrada : ListaEntidade) {
        qryEntidade->Close();
        qryEntidade->ParamByName(QStringLiteral("id_entidade"))->setAsFloat(entrada.object->idEntidade.toDouble());
        qryEntidade->Open();
        // The id matches no entity, so there is no name or code to show and no row is added.
        if (qryEntidade->IsEmpty())
            continue;
        qryDestinatario->Append();
        qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->setAsInteger(1);
        qryDestinatario->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->setValue(
            qryEntidade->FieldByName(QStringLiteral("codigo_entidade"))->Value());
        qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(
            qryEntidade->FieldByName(QStringLiteral("nome"))->AsString());
        qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE"))->setAsFloat(entrada.object->idEntidade.toDouble());
        db::Field *email = qryDestinatario->FieldByName(QStringLiteral("EMAIL"));
        for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next()) {
            // With no type for the process every address is passed over; the row is still added,
            // with an empty cell for the user to fill.
            if (tipo.isEmpty() || qryEntidade->FieldByName(QStringLiteral("tipo_mail"))->AsString() != tipo)
                continue;
            const QString endereco = qryEntidade->FieldByName(QStringLiteral("email"))->AsString();
            if (endereco.isEmpty())
                continue;
            // The first address goes in alone and the next ones follow a semicolon: "A", then
            // "A;B". gravarEmailsEntidade splits the cell at the same character.
            email->setAsString(ui::Trim(email->AsString()).isEmpty() ? endereco
                                                                     : email->AsString() + QStringLiteral(";") + endereco);
        }
        qryDestinatario->Post();
    }
    qryDestinatario->First();
}

// Stops at the first notification with a problem and shows only that one. It writes nothing, so
// running it over the whole list first keeps one bad entry from leaving a half-written send.
bool TF_Notify::validarListaDeEmail(const NotificacaoList &pListaNotificacoes)
{
    for (const auto &entrada : pListaNotificacoes) {
        const TNotificacoes &n = *entrada.object;
        const QString sufixo = textoChave(n.chave) + QStringLiteral(" - ") + texto(n.nome) + QStringLiteral("!");
        QString problema;
        // The first missing item decides the message: text, sender, subject, then recipient. The
        // address format is checked last, so a blank recipient gets its own warning and not the
        // one for an invalid address.
        if (ui::Trim(texto(n.mensagem)).isEmpty())
            problema = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (ui::Trim(texto(n.remetente)).isEmpty())
            problema = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (ui::Trim(texto(n.assunto)).isEmpty())
            problema = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (ui::Trim(texto(n.destinatario)).isEmpty())
            problema = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else if (!validarListaEmail(texto(n.destinatario)))
            problema = QStringLiteral("Email Inválido para a Entidade: ");
        if (!problema.isEmpty()) {
            ui::MessageDlg(problema + sufixo, ui::mtWarning, ui::mbOK);
            return false;
        }
    }
    return true;
}

// Stores the addresses typed on the form that the entity does not have yet. It uses the
// notification's chave as the entity id, which holds because alimentarListaNotificacoes puts
// ID_ENTIDADE there; a list keyed by anything else must not be passed through here.
void TF_Notify::gravarEmailsEntidade()
{
    if (!listaNotificacoes)
        return;
    const QString tipo = tipoEmailProcesso(true);
    for (const auto &entrada : *listaNotificacoes) {
        const TNotificacoes &n = *entrada.object;
        QString lista = ui::Trim(texto(n.destinatario)) + QStringLiteral(";");
        lista.remove(QStringLiteral("\r\n"));
        for (const QString &pedaco : lista.split(QLatin1Char(';'))) {
            const QString email = ui::Trim(pedaco);
            // The semicolon added above, like a doubled one in the cell, leaves an empty piece,
            // which is no address.
            if (email.isEmpty())
                continue;
            qryLocalizaEmailEntidade->Close();
            qryLocalizaEmailEntidade->ParamByName(QStringLiteral("ID_ENTIDADE"))->setAsFloat(n.chave.toDouble());
            qryLocalizaEmailEntidade->ParamByName(QStringLiteral("TIPO_MAIL"))->setAsString(tipo);
            qryLocalizaEmailEntidade->ParamByName(QStringLiteral("EMAIL"))->setAsString(email.toLower());
            qryLocalizaEmailEntidade->Open();
            // Read before Close, since the result is gone afterwards.
            const bool existe = !qryLocalizaEmailEntidade->IsEmpty();
            qryLocalizaEmailEntidade->Close();
            if (existe)
                continue;
            try {
                qryInserirEmailEntidade->ParamByName(QStringLiteral("ID_ENTIDADE"))->setAsFloat(n.chave.toDouble());
                qryInserirEmailEntidade->ParamByName(QStringLiteral("TIPO_MAIL"))->setAsString(tipo);
                // Stored in lower case. An address repeated in the list is inserted once, because
                // the lookup for the second one already finds the first.
                qryInserirEmailEntidade->ParamByName(QStringLiteral("EMAIL"))->setAsString(email.toLower());
                qryInserirEmailEntidade->ExecSQL();
            } catch (const vexor::Abort &) {
                throw;
            } catch (const std::exception &) {
                // An address that cannot be stored is skipped; sending goes on.
            }
        }
    }
}

// Visits all rows and leaves the cursor on the first. It reads the posted values, which is why
// btnEnviarClick posts a pending edit before calling it.
bool TF_Notify::existeDestinatarioSelecionado()
{
    bool existe = false;
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next())
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
            existe = true;
    qryDestinatario->First();
    qryDestinatario->EnableControls();
    return existe;
}

// Turns each ticked row into a notification with the subject, message and sender shared by all.
// listaNotificacoes must already exist, as btnEnviarClick ensures; the entries are added to
// whatever it holds.
void TF_Notify::alimentarListaNotificacoes()
{
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1)
            continue;
        // A new object for each row, since the list keeps a shared pointer to it; reusing one
        // would make all entries show the last recipient. After the loop the member still points
        // to the last one built.
        notificacoes = std::make_shared<TNotificacoes>();
        TNotificacoes &n = *notificacoes;
        n.assunto = edtAssunto->text();
        n.mensagem = meMensagens->LinesText();
        n.remetente = cmbRemetente->currentText();
        n.destinatario = qryDestinatario->FieldByName(QStringLiteral("EMAIL"))->AsString();
        n.tabela = vTabela;
        // The entity id, not the client code shown in the grid. The entity lookup below and
        // gravarEmailsEntidade both rely on that.
        n.chave = qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        n.nome = qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        // Every notification receives the full list, sharing the attachment objects; notificar
        // decides later which files apply to which entity.
        if (listaAnexos)
            for (const auto &a : *listaAnexos)
                n.ListaAnexos.AddObject(a.text, a.object);
        if (ListaEntidades) {
            const QString id = textoChave(n.chave);
            // The lookup is by text, so the entity list must be keyed by the id as textoChave
            // writes it, for example "15". A miss throws, and btnEnviarClick then ends the send
            // before anything is written.
            const int i = ListaEntidades->IndexOf(id);
            if (i < 0)
                throw db::Error(QStringLiteral("A entidade %1 não está na lista de entidades").arg(id));
            n.Entidade = ListaEntidades->Objects(i);
        }
        listaNotificacoes->AddObject(textoChave(n.chave), notificacoes);
    }
    qryDestinatario->First();
    qryDestinatario->EnableControls();
}

// Stores a copy, so the caller's object keeps its own entity id. The file name alone is the key: a
// second "a.pdf" from another folder is refused with a warning and gives False.
bool TF_Notify::adicionarAnexo(const TAnexo &anexo, double idEntidade)
{
    if (!listaAnexos)
        listaAnexos = std::make_unique<AnexoList>();
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    const QString nome = texto(copia->nomeArquivo);
    if (listaAnexos->IndexOf(nome) >= 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome +
                           QStringLiteral("\" já foi anexado. Por favor verifique."),
                       ui::mtWarning, ui::mbOK);
        return false;
    }
    listaAnexos->AddObject(nome, std::move(copia));
    return true;
}

// A name that is not in the list, or a list not yet made, leaves things as they are.
void TF_Notify::removerAnexo(const QString &arquivo)
{
    if (!listaAnexos)
        return;
    const int i = listaAnexos->IndexOf(arquivo);
    if (i >= 0)
        listaAnexos->Delete(i);
}

// Gives -1 for a file that does not exist, which keeps it apart from an empty file with 0 bytes.
qint64 TF_Notify::TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists())
        return -1;
    return info.size();
}

// Picks the largest unit the size exceeds. The comparisons are strict, so 1024 is still shown in
// bytes, while 1536 / 1024 gives 1.5 in Kb.
QString TF_Notify::formatarTamanhoArquivo(qint64 tamanho)
{
    constexpr qint64 kGb = 1073741824, kMb = 1048576, kKb = 1024;
    if (tamanho > kGb)
        return ui::FormatFloat(QStringLiteral("#.## Gb"), static_cast<long double>(tamanho) / kGb);
    if (tamanho > kMb)
        return ui::FormatFloat(QStringLiteral("#.## Mb"), static_cast<long double>(tamanho) / kMb);
    if (tamanho > kKb)
        return ui::FormatFloat(QStringLiteral("#.## Kb"), static_cast<long double>(tamanho) / kKb);
    return ui::FormatFloat(QStringLiteral("#.## bytes"), static_cast<long double>(tamanho));
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString &Caminho)
{
    return formatarTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

// Creating the item with lvAnexos as parent also adds it to the list. Column 0 must hold the exact
// file name, because removing and opening use that text to find the entry in listaAnexos.
void TF_Notify::adicionarLinhaAnexo(const TAnexo &anexo)
{
    auto *item = new QTreeWidgetItem(lvAnexos, {texto(anexo.nomeArquivo), texto(anexo.tamanhoArquivo)});
    item->setTextAlignment(1, Qt::AlignCenter);
}

// --- handlers -----------------------------------------------------------------------------

void TF_Notify::FormCreate(QObject *Sender)
{
    frame::TF_Single_Form5::FormCreate(Sender);
    garantirPesquisa();
    // Replaces any existing list, so files added by code before this point would be lost; they
    // have to be added after the form's creation.
    listaAnexos = std::make_unique<AnexoList>();
}

void TF_Notify::FormShow(QObject *Sender)
{
    frame::TF_Single_Form5::FormShow(Sender);
    // The view is rebuilt from listaAnexos at each show. Files added by code beforehand appear
    // this way, and a second show does not list them twice.
    lvAnexos->clear();
    if (listaAnexos)
        for (const auto &a : *listaAnexos)
            adicionarLinhaAnexo(*a.object);
}

void TF_Notify::FormDestroy(QObject *Sender)
{
    frame::TF_Single_Form5::FormDestroy(Sender);
    listaAnexos.reset();
    // A search dialog this form made goes with it: the global must not outlive it.
    if (m_pesquisaPropria && frame::F_PesquisaGlobal2 == m_pesquisaPropria)
        frame::F_PesquisaGlobal2 = nullptr;
}

// Makes the shared search dialog only if nobody has done so, and records in m_pesquisaPropria that
// it is this form's. FormDestroy clears the global only in that case. The search buttons call it
// again before each use, in case the global has been cleared in the meantime.
void TF_Notify::garantirPesquisa()
{
    if (frame::F_PesquisaGlobal2)
        return;
    frame::F_PesquisaGlobal2 = ui::Create<frame::TF_PesquisaGlobal2>(this);
    m_pesquisaPropria = frame::F_PesquisaGlobal2;
}

// Runs the send: confirm, post the open edit, require a ticked row, build the list, validate,
// store addresses, write. Validation comes before both writing steps, so a rejected list changes
// nothing in the database.
void TF_Notify::btnEnviarClick(QObject *)
{
    if (ui::MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    // A tick or an address may still be in the edit buffer; it is posted so that the loops over
    // the rows count it.
    if (qryDestinatario->State() == db::dsEdit || qryDestinatario->State() == db::dsInsert)
        qryDestinatario->Post();
    if (!existeDestinatarioSelecionado()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
                       ui::mtWarning, ui::mbOK);
        return;
    }
    // Clears the previous send's failure, since lembrarFalha writes only into an empty text.
    m_falhaEnvio.clear();
    m_linhasGravadas = 0;
    try {
        if (!listaNotificacoes)
            listaNotificacoes = std::make_unique<NotificacaoList>();
        alimentarListaNotificacoes();
        if (validarListaDeEmail(*listaNotificacoes)) {
            gravarEmailsEntidade();
            // A failed row has shown its own error; success is claimed only when all were written.
            if (notificar(*listaNotificacoes))
                ui::MessageDlg(QStringLiteral("Notificações Geradas com Sucesso!"), ui::mtWarning, ui::mbOK);
        }
        // Reached after a send, complete or not, and also after a failed validation. The list is
        // dropped first so that a later send starts empty and does not repeat these entries; the
        // two handlers below drop it for the same reason.
        listaNotificacoes.reset();
        B_Sair->Click();
    } catch (const vexor::Abort &) {
        listaNotificacoes.reset();
        throw;
    } catch (const std::exception &e) {
        // This path skips the click on B_Sair, so the form remains open with what the user typed.
        ui::MessageDlg(QStringLiteral("Erro: ") + textoErro(e), ui::mtWarning, ui::mbOK);
        lembrarFalha(m_falhaEnvio, e);
        listaNotificacoes.reset();
    }
}

// Lets the user pick a further address of the current row's entity and appends it to the cell.
void TF_Notify::btnEmailDestinatarioClick(QObject *)
{
    if (qryDestinatario->State() == db::dsEdit || qryDestinatario->State() == db::dsInsert)
        qryDestinatario->Post();
    if (qryDestinatario->IsEmpty())
        return;
    // The row goes into edit before the search so that Cancel can take it back unchanged when
    // nothing is chosen.
    qryDestinatario->Edit();
    const QString tipo = tipoEmailProcesso(false);
    const QString sql =
        QStringLiteral("SELECT em.email \"Email\", "
                       "DECODE(em.tipo_mail, 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial', "
                       "'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\" "
                       "FROM vexor_ven.entidade e, vexor_ven.entidade_email em "
                       "WHERE em.id_entidade = e.id_entidade "
                       "AND e.codigo_entidade = ") +
        textoChave(qryDestinatario->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()) +
        QStringLiteral(" AND em.tipo_mail <> '") + (tipo.isEmpty() ? QStringLiteral("TODOS") : tipo) +
        QStringLiteral("'");
    db::Variant escolhido;
    garantirPesquisa();
    escolhido = frame::F_PesquisaGlobal2->Open(sql, 1, 2, 3, frame::pgWordSearch);
    const QString endereco = escolhido.isNull() || escolhido.isEmpty() ? QString() : escolhido.toString();
    if (endereco.isEmpty()) {
        qryDestinatario->Cancel();
        return;
    }
    db::Field *email = qryDestinatario->FieldByName(QStringLiteral("EMAIL"));
    // Joined with a semicolon as in alimentarGridDestinatario, so picked and prefilled addresses
    // are split alike later.
    email->setAsString(ui::Trim(email->AsString()).isEmpty() ? endereco
                                                             : email->AsString() + QStringLiteral(";") + endereco);
    qryDestinatario->Post();
}

void TF_Notify::btnLocalizarAssuntoClick(QObject *)
{
    const QString processo = numeroProcesso(idProcesso);
    const QString sql = QStringLiteral("SELECT a.id_auto_texto \"Código\", a.assunto \"Assunto\", a.mensagem \"Mensagem\" "
                                       "FROM vexor.auto_texto a WHERE a.id_processo_notificacao = ") +
                        processo;
    db::Variant codigo;
    garantirPesquisa();
    codigo = frame::F_PesquisaGlobal2->Open(sql, 1, 2, 3, frame::pgWordSearch);
    if (codigo.isNull() || codigo.isEmpty() || codigo.toString().isEmpty())
        return;
    // Ties the two lookups to the process that was searched, so the subject and message come from
    // the same set of texts.
    const QString condicao = QStringLiteral("id_processo_notificacao = ") + processo;
    edtAssunto->setText(frame::BuscaValor(QStringLiteral("vexor.auto_texto"), QStringLiteral("assunto"),
                                          QStringLiteral("id_auto_texto"), condicao, codigo)
                            .toString());
    // The message is appended while the subject is replaced: after choosing two texts the box
    // holds both messages, but the subject is that of the second.
    meMensagens->appendPlainText(frame::BuscaValor(QStringLiteral("vexor.auto_texto"), QStringLiteral("mensagem"),
                                                   QStringLiteral("id_auto_texto"), condicao, codigo)
                                     .toString());
}

void TF_Notify::btnAnexarArquivoClick(QObject *)
{
    const QString caminho = ui::Dialogs().OpenFileName(opdCaminhoDocumento);
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The 0 marks the file for all recipients. The visible row is added only if the list accepted
    // the file, which keeps the view and listaAnexos in step.
    if (adicionarAnexo(anexo, 0))
        adicionarLinhaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(QObject *)
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item || !item->isSelected())
        return;
    // The name is copied before the item is deleted, since it is still needed to remove the entry
    // from listaAnexos.
    const QString nome = item->text(0);
    delete item;
    removerAnexo(nome);
}

// Opens the file from its stored path. The row shows only name and size, so the path has to be
// looked up in listaAnexos.
void TF_Notify::lvAnexosDblClick(QObject *)
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item || !listaAnexos)
        return;
    const int i = listaAnexos->IndexOf(item->text(0));
    if (i < 0)
        return;
    const QString caminho = ui::Trim(listaAnexos->Objects(i)->caminhoArquivo.toString());
    if (caminho.isEmpty())
        return;
    ui::Dialogs().OpenDocument(caminho);
}

void TF_Notify::b_SelecionarTodosClick(QObject *)
{
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        // Only rows that change are edited and posted; those already ticked are left alone.
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 0) {
            qryDestinatario->Edit();
            qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->setAsInteger(1);
            qryDestinatario->Post();
        }
    }
    qryDestinatario->First();
    qryDestinatario->EnableControls();
}

// The reverse of b_SelecionarTodosClick: it touches only rows holding 1, and ends on the first row
// as well.
void TF_Notify::b_DesmarcarTodosClick(QObject *)
{
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1) {
            qryDestinatario->Edit();
            qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->setAsInteger(0);
            qryDestinatario->Post();
        }
    }
    qryDestinatario->First();
    qryDestinatario->EnableControls();
}

void TF_Notify::b_InverterSelecaoClick(QObject *)
{
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        // marcado is the new state, not the current one: it is true when the row holds 0. Rows
        // with 1, 0, 1 become 0, 1, 0, so every row is posted.
        const bool marcado = qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 0;
        qryDestinatario->Edit();
        qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->setAsInteger(marcado ? 1 : 0);
        qryDestinatario->Post();
    }
    qryDestinatario->First();
    qryDestinatario->EnableControls();
}

} // namespace vexor::proforma
