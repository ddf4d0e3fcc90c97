// The notification composer, offscreen on the demo database: recipients per
// process, selection buttons, attachments and their sizes, and every road of
// sending.
#include "NotifyTestSupport.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TcxGrid.h"
#include "frame/screens/TF_PesquisaGlobal2.h"
#include "platform/db/DataSet.h"
#include "proforma/TF_Notify.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTreeWidget>

namespace vexor::notifytest {
namespace {

using proforma::EntidadeList;
using proforma::TEntidade;
using proforma::TF_Notify;

// Lets a unique_ptr release the form through ui::Free instead of a plain delete.
struct FormDeleter {
    void operator()(QObject *f) const { ui::Free(f); }
};

// Holds the composer and the caller's entity list side by side, as a calling screen would. Tests
// open it, change rows through the dataset or the widgets, and read the result back with grid or
// from the host database.
class Composer : public DemoFixture {
protected:
    // Can be called again within a test: the new form is created first, then the old one is freed,
    // so widget pointers taken earlier are no longer valid. Each entity is stored under its id as
    // whole-number text, 9081 under "9081", and carries one tag, <NOME>, with the value "entidade
    // 9081".
    void open(double processo, std::initializer_list<double> ids, bool anexos = true)
    {
        form.reset(ui::Create<TF_Notify>(nullptr));
        entidades.Clear();
        for (double id : ids) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(QStringLiteral("<NOME>"), QStringLiteral("entidade %1").arg(id));
            entidades.AddObject(QString::number(qint64(id)), e);
        }
        form->gerenciarNotificacoes(QStringLiteral("VEXOR_FIN.CLIENTE"), entidades, processo, 1, anexos);
    }
    // Each grid row as SELECIONADO|CODIGO_CLIENTE|RAZAO_SOCIAL|EMAIL.
    QStringList grid() const
    {
        QStringList rows;
        // Reads the composer's own dataset, not the widget, so it shows what sending would work
        // from. The walk moves the current record, and the First at the end leaves it on row 1
        // whatever it was before.
        db::Query &q = *form->qryDestinatario;
        for (q.First(); !q.Eof(); q.Next())
            rows << QStringList{q.FieldByName(QStringLiteral("SELECIONADO"))->AsString(),
                                q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString(),
                                q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                                q.FieldByName(QStringLiteral("EMAIL"))->AsString()}
                        .join(QLatin1Char('|'));
        q.First();
        return rows;
    }
    // Rows count from 1. The change is posted straight to the dataset, bypassing the grid's
    // editors.
    void setRow(int recNo, const char *field, const QString &value)
    {
        db::Query &q = *form->qryDestinatario;
        q.setRecNo(recNo);
        q.Edit();
        q.FieldByName(QString::fromLatin1(field))->setAsString(value);
        q.Post();
    }
    // The default texts contain <NOME>, so a sent notification shows whether the tag was replaced
    // for its own entity.
    void fill(const QString &assunto = QStringLiteral("Aviso para <NOME>"),
              const QString &mensagem = QStringLiteral("Bom dia, <NOME>."))
    {
        form->edtAssunto->setText(assunto);
        form->meMensagens->setPlainText(mensagem);
    }
    int outboxRows() const { return int(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")).toDouble()); }

    std::unique_ptr<TF_Notify, FormDeleter> form;
    EntidadeList entidades;
};

TEST_F(Composer, RecipientsAndSendersFollowTheProcess)
{
    // Four ids give three rows: 12345 yields no recipient and no error. A client without an
    // address is still listed and ticked, with the last field empty, and several addresses are
    // joined by a semicolon.
    open(1, {9081, 9082, 9083, 12345});
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|finance@dammamprime.example;payables@dammamprime.example"),
                                   QStringLiteral("1|582|SANTIAGO PROVISIONES IMPORTADAS SA|finanzas@santiagoprovisiones.example"),
                                   QStringLiteral("1|583|CAIRO FOOD SUPPLY|")}));
    ASSERT_EQ(form->cmbRemetente->count(), 2);
    EXPECT_EQ(form->cmbRemetente->currentText(), QStringLiteral("financeiro@pelmora.example"));
    EXPECT_EQ(form->cmbRemetente->itemText(1), QStringLiteral("marina.costa@pelmora.example"));
    EXPECT_FALSE(form->pnlAnexo->isHidden());
    // The message box is 130 pixels taller when the attachment panel is hidden: 378 against 248
    // here.
    EXPECT_EQ(form->meMensagens->height(), 248);

    // The same entity under another process shows a different address, so the process decides
    // which addresses are picked.
    open(2, {9081});
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|purchasing@dammamprime.example")}));

    // Another process lists no addresses; without a default sender the user's own comes first.
    open(3, {9081}, false);
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|")}));
    EXPECT_EQ(form->cmbRemetente->currentText(), QStringLiteral("marina.costa@pelmora.example"));
    EXPECT_TRUE(form->pnlAnexo->isHidden());
    EXPECT_EQ(form->meMensagens->height(), 378);
}

TEST_F(Composer, TheGridTicksWithAClickAndEditsAddressesInPlace)
{
    open(1, {9081, 9082});
    // The cell rectangles used for the clicks below need a view that has been laid out.
    form->Show();
    ui::TcxGridDBTableView *view = form->grdDestinatarioDBTableView1;
    // The model's column is the visible position of the grid column. Row 1 is the second
    // recipient, client 582.
    const QModelIndex marca = view->model()->index(1, form->grdDestinatarioSELECIONADO->VisibleIndex());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(marca).center());
    EXPECT_TRUE(grid().at(1).startsWith(QStringLiteral("0|582|")));

    const QModelIndex email = view->model()->index(0, form->grdDestinatarioEMAIL->VisibleIndex());
    // A complete click precedes the double click, as with a real mouse, so the test also covers a
    // cell that already has the focus when its editor opens.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(email).center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->visualRect(email).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(email).center());
    auto *editor = qobject_cast<QPlainTextEdit *>(view->cellEditor()->editor());
    ASSERT_NE(editor, nullptr);
    // A single Delete empties the cell only if the editor opens with its whole text selected.
    // Otherwise part of the old address would remain in the result below.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("novo@dammamprime.example"));
    // In a plain text edit Return would normally insert a line break; here it must end the edit
    // and store the address.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().at(0), QStringLiteral("1|581|DAMMAM PRIME MEATS CO|novo@dammamprime.example"));
    EXPECT_EQ(form->qryDestinatario->State(), db::dsBrowse); // posted at once

    // Typing into the address of a recipient without one (F2 or a key opens the cell).
    open(1, {9083});
    form->Show();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it sets the focus.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The second open freed the earlier form together with its view, so the pointer has to be
    // fetched again.
    view = form->grdDestinatarioDBTableView1;
    view->setFocus();
    view->setFocusedColumn(form->grdDestinatarioEMAIL);
    // The keys go to the view, not to an editor. The first one must open the cell and also be kept
    // as text: if it were swallowed, the stored address would begin with "em" and not "sem".
    QTest::keyClicks(view, QStringLiteral("sem@endereco.example"));
    QTest::keyClick(view->cellEditor()->editor(), Qt::Key_Tab);
    EXPECT_FALSE(view->cellEditor()->isEditing());
    EXPECT_TRUE(grid().at(0).endsWith(QStringLiteral("|sem@endereco.example")));
    // Code and name are not typed into.
    view->setFocus();
    // Tries both ways into a cell, F2 and a typed character, on each of the two columns; neither
    // may start an edit.
    for (ui::TcxGridDBColumn *c : {form->grdDestinatarioCODIGO_CLIENTE, form->grdDestinatarioRAZAO_SOCIAL}) {
        view->setFocusedColumn(c);
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClicks(view, QStringLiteral("9"));
        EXPECT_FALSE(view->cellEditor()->isEditing());
    }
    EXPECT_TRUE(grid().at(0).endsWith(QStringLiteral("|sem@endereco.example")));
}

TEST_F(Composer, SelectionButtonsWalkEveryRow)
{
    open(1, {9081, 9082, 9083});
    // Starts from the mixed state 1, 0, 1, so inverting gives 0, 1, 0 and an unchanged or
    // uniformly set column would be noticed.
    setRow(2, "SELECIONADO", QStringLiteral("0"));
    form->b_InverterSelecao->Click();
    // Cuts each row at its first '|', which leaves only the selection flag.
    EXPECT_EQ(grid().replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString()),
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
    // Runs on the mixed state 0, 1, 0, so a button that toggled rows instead of setting them would
    // give 1, 0, 1.
    form->b_SelecionarTodos->Click();
    EXPECT_EQ(grid().replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString()),
              QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    form->b_DesmarcarTodos->Click();
    EXPECT_EQ(grid().replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString()),
              QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

// The search dialog's rows as "first|second" column texts, then row `pick` chosen (0: cancelled).
std::function<void(ui::Form &)> escolhe(QStringList &rows, int pick)
{
    // The list is captured by reference and must outlive the dialog; pick is copied because the
    // call that received it has ended by then. Rows are appended, so a caller that reuses its list
    // clears it first.
    return [&rows, pick](ui::Form &f) {
        // The cast is unchecked: this answer may only be queued when the next modal form is the
        // search dialog.
        auto &d = static_cast<frame::TF_PesquisaGlobal2 &>(f);
        db::Query &q = *d.Query;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.Fields[0]->AsString() + QLatin1Char('|') + q.Fields[1]->AsString();
        if (pick == 0) {
            d.Close();
            return;
        }
        // The walk above ended past the last row, so the choice is positioned explicitly, counting
        // from 1.
        q.setRecNo(pick);
        d.B_OK->Click();
    };
}

TEST_F(Composer, AddressSearchLeavesOutTheProcessTypeAndAppendsTheChoice)
{
    open(2, {9081});
    QStringList rows;
    // The answer must be queued before the click, because the click does not return until the
    // modal dialog has closed.
    dialogs->answerModal(escolhe(rows, 2));
    form->btnEmailDestinatario->Click();
    // The entity's purchasing address, already in the grid under process 2, is absent from the
    // three rows offered. Choosing row 2 adds that address after a semicolon and keeps the
    // existing one.
    EXPECT_EQ(rows, QStringList({QStringLiteral("finance@dammamprime.example|Financeiro"),
                                 QStringLiteral("omar@dammamprime.example|Pessoal"),
                                 QStringLiteral("payables@dammamprime.example|Financeiro")}));
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|purchasing@dammamprime.example;"
                                                  "omar@dammamprime.example")}));

    // Another process lists every type; an empty address takes the choice alone; cancelling changes nothing.
    open(3, {9081});
    rows.clear();
    // The fourth row is the purchasing address that process 2 left out. As the cell was empty, it
    // is stored without a leading semicolon.
    dialogs->answerModal(escolhe(rows, 4));
    form->btnEmailDestinatario->Click();
    EXPECT_EQ(rows.size(), 4);
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|purchasing@dammamprime.example")}));
    rows.clear();
    dialogs->answerModal(escolhe(rows, 0));
    form->btnEmailDestinatario->Click();
    EXPECT_EQ(grid(), QStringList({QStringLiteral("1|581|DAMMAM PRIME MEATS CO|purchasing@dammamprime.example")}));
}

TEST_F(Composer, ASubjectChosenTwiceReplacesTheSubjectAndAddsTheMessageTwice)
{
    open(1, {9081});
    // Both rounds choose row 2. The subject field is overwritten and so reads the same after
    // either round, while the message gains a second copy on a new line.
    for (int vez = 0; vez < 2; ++vez) {
        QStringList rows;
        dialogs->answerModal(escolhe(rows, 2));
        form->btnLocalizarAssunto->Click();
        EXPECT_EQ(rows, QStringList({QStringLiteral("1|Proforma <NUMERO_PROFORMA> - <NOME_IMPORTADOR>"),
                                     QStringLiteral("2|Boleto em aberto")}));
    }
    EXPECT_EQ(form->edtAssunto->text(), QStringLiteral("Boleto em aberto"));
    EXPECT_EQ(form->meMensagens->toPlainText(),
              QStringLiteral("Prezado cliente, segue em anexo: <LISTA_ANEXO>.\nPrezado cliente, segue em anexo: <LISTA_ANEXO>."));
}

TEST_F(Composer, SizesAndAttachments)
{
    // The separator is a shared setting that loading the module or another test may change, so the
    // expected texts are built from its current value.
    const QString sep = QString(ui::FormatSettings().DecimalSeparator);
    // The unit changes only above its limit: 1024 stays in bytes, while 1536 / 1024 gives 1.5 Kb
    // and 1572864 / 1048576 gives 1.5 Mb. The cast makes the last product 64-bit, since 3221225472
    // would overflow an int. A size of -1, which TamanhoArquivoBytes returns for a file that does
    // not exist, is printed like any other number.
    const struct {
        qint64 size;
        QString text;
    } sizes[] = {
        {500, QStringLiteral("500 bytes")},
        {1024, QStringLiteral("1024 bytes")},
        {1536, QStringLiteral("1") + sep + QStringLiteral("5 Kb")},
        {1048576 + 524288, QStringLiteral("1") + sep + QStringLiteral("5 Mb")},
        {qint64(3) * 1073741824, QStringLiteral("3 Gb")},   // beyond 32 bits
        {-1, QStringLiteral("-1 bytes")},
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.size);
        EXPECT_EQ(TF_Notify::formatarTamanhoArquivo(s.size), s.text);
    }

    open(1, {9081});
    EXPECT_EQ(form->getTamanhoArquivoFormatado(writeFile(QStringLiteral("Fatura.PDF"), 1536)), sizes[2].text);
    EXPECT_EQ(form->TamanhoArquivoBytes(dir.filePath(QStringLiteral("nada.txt"))), -1);

    // The file chooser's answer is queued first; the click then finds it in place of a real
    // dialog.
    dialogs->answerFile(dir.filePath(QStringLiteral("Fatura.PDF")));
    form->btnAnexarArquivo->Click();
    ASSERT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(0), QStringLiteral("Fatura.PDF"));
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(1), sizes[2].text);

    // The same name in other letters is refused.
    dialogs->answerFile(writeFile(QStringLiteral("fatura.pdf"), 10));
    form->btnAnexarArquivo->Click();
    // The tree and the list behind it are checked separately, since a refused file must enter
    // neither.
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(messageTexts(),
              QStringList({QStringLiteral("ATENÇÃO: O Arquivo \" fatura.pdf\" já foi anexado. Por favor verifique.")}));
    EXPECT_EQ(form->anexos()->Count(), 1);

    // A double click opens the file with the desktop's opener; removing takes it out of the list.
    form->lvAnexos->setCurrentItem(form->lvAnexos->topLevelItem(0));
    form->lvAnexosDblClick(form->lvAnexos);
    ASSERT_EQ(dialogs->callsOf(ui::DialogCall::OpenDocument).size(), 1u);
    EXPECT_EQ(dialogs->callsOf(ui::DialogCall::OpenDocument)[0].text, dir.filePath(QStringLiteral("Fatura.PDF")));
    form->btnRemoverAnexo->Click();
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 0);
    EXPECT_EQ(form->anexos()->Count(), 0);
    form->btnRemoverAnexo->Click();   // nothing selected: nothing happens
}

TEST_F(Composer, SendingWritesOneRowPerSelectedRecipientAndStoresTypedAddresses)
{
    open(1, {9081, 9082, 9083});
    const QString anexo = writeFile(QStringLiteral("extrato.txt"), QByteArray("saldo"));
    proforma::TAnexo a;
    a.nomeArquivo = QStringLiteral("extrato.txt");
    a.caminhoArquivo = anexo;
    a.tamanhoArquivo = QStringLiteral("5 bytes");
    // Added before the composer is shown, so the check after Show also proves that the list
    // displays attachments it was given earlier.
    ASSERT_TRUE(form->adicionarAnexo(a, 0));
    form->Show();
    ASSERT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    fill();
    // A typed address in capitals, one the entity has in other letters, and an unselected recipient.
    setRow(1, "EMAIL", QStringLiteral("FINANCE@dammamprime.example; Novo.Contato@Dammam.example"));
    setRow(3, "SELECIONADO", QStringLiteral("0"));

    // The Yes answers the confirmation question, which comes before any row is written.
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Deseja Enviar as Notificações?"),
                                           QStringLiteral("Notificações Geradas com Sucesso!")}));
    EXPECT_FALSE(form->isVisible());
    // Recipient 9083 was unticked and has no row. Each subject and message carries its own
    // entity's name, and the message text ends with a line break.
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE, TABELA, ASSUNTO, MENSAGEM, DESTINATARIO, REMETENTE FROM VEXOR.NOTIFICACAO "
                                        "ORDER BY ID_NOTIFICACAO")),
              QStringList({QStringLiteral("9081|VEXOR_FIN.CLIENTE|Aviso para entidade 9081|Bom dia, entidade 9081.\r\n|"
                                          "FINANCE@dammamprime.example; Novo.Contato@Dammam.example|financeiro@pelmora.example"),
                           QStringLiteral("9082|VEXOR_FIN.CLIENTE|Aviso para entidade 9082|Bom dia, entidade 9082.\r\n|"
                                          "finanzas@santiagoprovisiones.example|financeiro@pelmora.example")}));
    // One attachment is written once per notification, so two recipients make two rows.
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO_ANEXO")).toDouble(), 2.0);
    EXPECT_EQ(host->rows(QStringLiteral("SELECT TIPO_MAIL, EMAIL FROM VEXOR_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9081 "
                                        "AND ID_ENTIDADE_EMAIL >= 1000")),
              QStringList({QStringLiteral("FI|novo.contato@dammam.example")}));
    // The notifications shared the composer's attachment and the caller's
    // entities: freeing the composer frees the attachment once and leaves the
    // caller's entities whole.
    const std::weak_ptr<proforma::TAnexo> compartilhado = form->anexos()->Objects(0);
    // The weak pointer does not keep the attachment alive, so it expires only if no notification
    // or list still holds it. A use count of 1 then shows that the fixture's list is the sole
    // holder of the entity, and the tag count that its contents were not cleared.
    form.reset();
    EXPECT_TRUE(compartilhado.expired());
    EXPECT_EQ(entidades.Objects(0).use_count(), 1);
    EXPECT_EQ(entidades.Objects(0)->ListaTags->Count(), 1);

    // An address the database refuses to store is skipped without a word.
    open(1, {9082});
    fill();
    // The condition 1 = 1 holds for every row, so no new address can be stored for any entity.
    refuseInserts(QStringLiteral("VEXOR_VEN"), QStringLiteral("ENTIDADE_EMAIL"), QStringLiteral("1 = 1"));
    setRow(1, "EMAIL", QStringLiteral("outro@santiagoprovisiones.example"));
    // Drops the messages of the first sending, so the last text checked below belongs to this one.
    dialogs->clear();
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Notificações Geradas com Sucesso!"));
    // Two notifications from the first sending plus this one: failing to store the address does
    // not stop the notification.
    EXPECT_EQ(outboxRows(), 3);
    EXPECT_EQ(host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9082")).toDouble(),
              2.0);
}

TEST_F(Composer, RefusalsFailuresAndErrors)
{
    open(1, {9081, 9082});
    form->Show();
    fill();

    // Not confirmed: nothing happens.
    dialogs->answer(ui::mrNo);
    form->btnEnviar->Click();
    // The single message is the question itself.
    EXPECT_EQ(messageTexts().size(), 1);

    // Nobody selected: the composer stays open.
    dialogs->clear();
    form->b_DesmarcarTodos->Click();
    // The question is asked even with nobody ticked; the recipients are looked at only after Yes.
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(messageTexts().last(),
              QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    EXPECT_TRUE(form->isVisible());

    // A check fails: its warning, nothing written, the composer closes.
    const struct {
        const char *assunto, *mensagem, *email;
        const char *warning;
    } checks[] = {
        {"Assunto", "  ", "a@pelmora.com", "É Necessário Informar uma Mensagem para a Entidade: 9081 - DAMMAM PRIME MEATS CO!"},
        {" ", "Texto", "a@pelmora.com", "É Necessário Informar o Assunto para a Entidade: 9081 - DAMMAM PRIME MEATS CO!"},
        {"Assunto", "Texto", " ", "É Necessário informar o Email para a Entidade: 9081 - DAMMAM PRIME MEATS CO!"},
        {"Assunto", "Texto", "a@pelmora.com;", "Email Inválido para a Entidade: 9081 - DAMMAM PRIME MEATS CO!"},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.warning);
        dialogs->clear();
        // A failed check closes the composer, so every round shows it again. Ticking all rows
        // undoes the earlier clearing.
        form->Show();
        form->b_SelecionarTodos->Click();
        fill(QString::fromUtf8(c.assunto), QString::fromUtf8(c.mensagem));
        setRow(1, "EMAIL", QString::fromUtf8(c.email));
        dialogs->answer(ui::mrYes);
        form->btnEnviar->Click();
        EXPECT_EQ(messageTexts().last(), QString::fromUtf8(c.warning));
        EXPECT_FALSE(form->isVisible());
        // The second recipient is valid but gets no row either, because the failure on the first
        // stops the whole sending.
        EXPECT_EQ(outboxRows(), 0);
    }
    // No sender.
    dialogs->clear();
    form->Show();
    fill();
    setRow(1, "EMAIL", QStringLiteral("a@pelmora.com"));
    // Index -1 leaves the box without a current sender, although its entries are still there.
    form->cmbRemetente->setCurrentIndex(-1);
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    EXPECT_EQ(messageTexts().last(),
              QStringLiteral("É Necessário Informar o Remetente para a Entidade: 9081 - DAMMAM PRIME MEATS CO!"));

    // A row the database refuses: its error stands, no success message, the composer closes.
    dialogs->clear();
    form->Show();
    form->cmbRemetente->setCurrentIndex(0);
    // Only the row for 9082 is refused. The row for 9081 is written before it and stays, so a
    // failure partway does not take back what was already sent.
    refuseInserts(QStringLiteral("VEXOR"), QStringLiteral("NOTIFICACAO"), QStringLiteral("NEW.CHAVE = '9082'"));
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    const QStringList texts = messageTexts();
    // The question and the error; a success message would make it three.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(host->rows(QStringLiteral("SELECT CHAVE FROM VEXOR.NOTIFICACAO")), QStringList({QStringLiteral("9081")}));

    // An exception (an entity missing from the caller's list): "Erro: ", the composer stays open.
    dialogs->clear();
    form->Show();
    // Builds a mismatch: the composer is given a list holding only 9081, then its grid is filled
    // from another list holding 9082. Sending meets a recipient it cannot find among the caller's
    // entities.
    entidades.Clear();
    entidades.AddObject(QStringLiteral("9081"), std::make_shared<TEntidade>());
    form->gerenciarNotificacoes(QStringLiteral("VEXOR_FIN.CLIENTE"), entidades, 1, 1, true);
    // Closed and reopened before the grid is filled again from the second list.
    form->qryDestinatario->Close();
    form->qryDestinatario->Open();
    EntidadeList outra;
    auto e = std::make_shared<TEntidade>();
    e->idEntidade = 9082.0;
    outra.AddObject(QStringLiteral("9082"), e);
    form->alimentarGridDestinatario(outra);
    fill();
    dialogs->answer(ui::mrYes);
    form->btnEnviar->Click();
    ASSERT_EQ(messageTexts().size(), 2);
    EXPECT_TRUE(messageTexts()[1].startsWith(QStringLiteral("Erro: "))) << messageTexts()[1].toStdString();
    // Unlike the failed checks and the refused row, an exception leaves the composer open, so the
    // typed texts are not lost.
    EXPECT_TRUE(form->isVisible());
    // The one row is 9081 from the step before; this attempt added none.
    EXPECT_EQ(outboxRows(), 1);
}

} // namespace
} // namespace vexor::notifytest
