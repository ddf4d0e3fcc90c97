// The module's exception handler: the database's wording, the technical copy,
// and the accounting-inconsistency path.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "frame/screens/TF_Erro.h"
#include "frame/screens/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QTest>

namespace vexor::frame {
namespace {

// Errors are thrown inside the application's Guard, and the checks look at what the module's
// exception handler then does with them. Where a modal dialog is expected, its answer is scripted
// before the error is raised, and the recorded calls, memo text and clipboard are read in that
// answer or afterwards. An ordinary database error opens TF_Erro, with the wording in the memo and
// the raw message kept for the copy. A message with CTB_ONLINE in capitals leads to the
// inconsistency screen instead, and only if rows are pending. A silent abort shows nothing, and a
// wording that cannot be looked up gives a plain error message.
const QString kHeading1 = QStringLiteral("****** Mensagem Exibida ******");
const QString kHeading2 = QStringLiteral("****** Mensagem Técnica ******");

class ErrorDialog : public moduletest::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        syncDatabase(host->handle()); // installs Translate
    }
    // Guard catches what the lambda throws and passes it to the application's handler, so this
    // returns only once any modal dialog has been answered. Script the answer before calling it.
    void raise(const QString &message)
    {
        QObject sender;
        ui::Application::instance().Guard(&sender, [&] { throw db::Error(message); });
    }
    // Counts the table itself, so a 0 after an error shows that the clean-up reached the database
    // and not just the screen's query.
    int inconsistencies() const
    {
        return host->scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }
    // Adds the row through the package procedure and dates it SYSDATE, which is why the screen's
    // period is expected to run from today to today.
    void addPending(int key)
    {
        host->exec(QStringLiteral("BEGIN VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA("
                                  "1, SYSDATE, :K, 'NOTA FISCAL', 'NF 1', 'Conta não informada'); END;"),
                   {{QStringLiteral("K"), db::Variant(double(key))}});
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(ErrorDialog, ShowsTheDatabasesWordingAndCopiesBothMessages)
{
    const QString technical = QStringLiteral("ORA-00001: unique constraint (VEXOR.PK_CLIENTE) violated");
    QString copied;
    dialogs.answerModal([&](ui::Form &f) {
        // The Return key below needs a focused memo, and focus needs an active window, so the form
        // is activated and waited for first.
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(F_Erro->Memo1->LinesText(), QStringLiteral("Registro já cadastrado.\r\n"));
        F_Erro->Copiarinformaestcnicas1->Click();
        copied = dialogs.clipboard;
        F_Erro->Memo1->setFocus();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); // "Fechar"
    });
    raise(technical);
    ASSERT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), 1u);
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal)[0].result, ui::mrOk);
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal)[0].formClass, QStringLiteral("TF_Erro"));
    EXPECT_EQ(F_Erro->mensagemTecnica(), technical);
    // The memo text already ends in CR LF, so the two further pairs show as two blank lines before
    // the second heading.
    EXPECT_EQ(copied, kHeading1 + QStringLiteral("\r\nRegistro já cadastrado.\r\n\r\n\r\n") + kHeading2 +
                          QStringLiteral("\r\n") + technical + QStringLiteral("\r\n"));

    // a second error replaces both; lower-case ctb_online is an ordinary error;
    // an empty wording leaves two empty lines between the headings
    dialogs.clear();
    dialogs.answerModal([&](ui::Form &f) {
        F_Erro->Copiarinformaestcnicas1->Click();
        f.setModalResult(ui::mrOk);
    });
    // Nothing follows the ORA prefix, so the memo adds no line of its own: three CR LF pairs
    // remain, one ending the heading and two for the blank lines.
    raise(QStringLiteral("ORA-20001: "));
    EXPECT_EQ(dialogs.clipboard, kHeading1 + QStringLiteral("\r\n\r\n\r\n") + kHeading2 +
                                     QStringLiteral("\r\nORA-20001: \r\n"));
    dialogs.answerModal([&](ui::Form &f) { f.setModalResult(ui::mrOk); });
    raise(QStringLiteral("ORA-20002: falha ctb_online"));
    EXPECT_EQ(F_Erro->Memo1->LinesText(), QStringLiteral("falha ctb_online\r\n"));
    // The record was cleared after the first error, so the two calls are the empty wording and the
    // lower-case ctb_online.
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), 2u);
}

// A statement that fails on the database: the dialog shows the database's
// wording alone; the technical copy keeps the statement.
TEST_F(ErrorDialog, AFailedStatementShowsTheWordingAndCopiesTheStatement)
{
    dialogs.answerModal([&](ui::Form &f) {
        F_Erro->Copiarinformaestcnicas1->Click();
        f.setModalResult(ui::mrOk);
    });
    QObject sender;
    // Calls Guard directly instead of raise(), so that the error comes from a real failing
    // statement and carries its SQL text.
    ui::Application::instance().Guard(&sender, [&] {
        host->exec(QStringLiteral("UPDATE VEXOR.CLAUSULA_IN SET NO_SUCH = 1"));
    });
    ASSERT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), 1u);
    EXPECT_FALSE(F_Erro->Memo1->LinesText().contains(QStringLiteral("UPDATE"))) << F_Erro->Memo1->LinesText().toStdString();
    EXPECT_TRUE(F_Erro->Memo1->LinesText().contains(QStringLiteral("NO_SUCH"))) << F_Erro->Memo1->LinesText().toStdString();
    EXPECT_TRUE(dialogs.clipboard.contains(QStringLiteral("UPDATE VEXOR.CLAUSULA_IN SET NO_SUCH = 1")))
        << dialogs.clipboard.toStdString();
}

TEST_F(ErrorDialog, MultiLineWordingEndsEveryLineWithCrLf)
{
    dialogs.answerModal([&](ui::Form &f) { f.setModalResult(ui::mrOk); });
    // The bare \n in the message comes out as \r\n, and the last line gains an ending that the
    // message did not have.
    raise(QStringLiteral("ORA-20010: Primeira linha\nSegunda linha"));
    EXPECT_EQ(F_Erro->Memo1->LinesText(), QStringLiteral("Primeira linha\r\nSegunda linha\r\n"));
}

TEST_F(ErrorDialog, OnlineAccountingErrorsShowTheInconsistenciesAndClearThem)
{
    // nothing pending: no screen, no dialog, clean-up all the same
    raise(QStringLiteral("ORA-20100: CTB_ONLINE: lançamento recusado"));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(inconsistencies(), 0);

    addPending(10);
    addPending(11);
    QString footer, periodo, empresa, data;
    int rows = 0, dataRoom = 0, dataNeeds = 0;
    dialogs.answerModal([&](ui::Form &f) {
        // The cast is unchecked and relies on the inconsistency screen being the modal form.
        // Everything needed later is copied into locals here, because the screen is released once
        // it closes.
        auto &s = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(f);
        rows = s.Q_Inconsistencia->RecordCount();
        // The Data column (74 wide) shows the day whole, without the time.
        ui::TcxGridDBTableView *view = s.cxGrid1DBTableView1;
        data = view->model()->index(0, 1).data().toString();
        dataRoom = view->columnWidth(1);
        // Measured with the view's own font, so the check against the column width holds for
        // whatever font the test machine uses.
        dataNeeds = view->fontMetrics().horizontalAdvance(data) + 6;
        footer = s.cxGrid1DBTableView1->FooterText(s.cxGrid1DBTableView1->Columns(0));
        // A report of what failed: no cell takes typing.
        for (int column = 0; column < view->VisibleColumnCount(); ++column) {
            view->setCurrentIndex(view->model()->index(0, column));
            EXPECT_FALSE(view->cellEditor()->begin()) << column;
        }
        periodo = s.sPeriodoContabil;
        empresa = s.sEmpresaContabil;
        EXPECT_EQ(s.Q_Inconsistencia->SQL.Count(), 6);
        EXPECT_EQ(s.Q_Inconsistencia->SQL[5], QStringLiteral(" "));
        f.Close();
    });
    raise(QStringLiteral("ORA-20100: CTB_ONLINE"));
    ASSERT_EQ(dialogs.callsOf(ui::DialogCall::Modal).size(), 1u);
    EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Modal)[0].caption, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    const QString today = ui::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime::currentDateTime());
    EXPECT_EQ(periodo, today + QStringLiteral(" a ") + today);
    EXPECT_EQ(data, today);
    EXPECT_LE(dataNeeds, dataRoom);
    // Both pending rows were still there while the screen was open (rows is 2) and are gone after
    // it closes.
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
    // The release is deferred to the event loop, so the global pointer becomes null only after
    // events have been processed.
    QApplication::processEvents(); // the released screen goes
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErrorDialog, SilentAbortShowsNothingAndAFailingWordingGetsThePlainReport)
{
    QObject sender;
    ui::Application::instance().Guard(&sender, [] { throw vexor::Abort(); });
    EXPECT_TRUE(dialogs.calls().empty());

    // Taking the handle away makes the handler's own lookup fail while it is dealing with an
    // error. The result must be one message box that leaves out the raw ORA text, not a second
    // error or TF_Erro.
    DataModule_Library->Database1->setHandle(nullptr); // the wording query cannot run now
    raise(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    EXPECT_TRUE(dialogs.callsOf(ui::DialogCall::Modal).empty());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].type, ui::mtError);
    EXPECT_FALSE(dialogs.messages()[0].text.contains(QStringLiteral("ORA-03113")));
}

} // namespace
} // namespace vexor::frame
