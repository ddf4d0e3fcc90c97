// The dialog service, its scripted double, and the forms' modal runs and close sequence.
#include "platform/ui/ScriptedDialogs.h"

#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace vexor::ui {
namespace {

// Answers queue up and each question takes the next one, so mrYes goes to the first MessageDlg and
// mrNo to the second, whichever buttons they offer. With both steps used in turn, unscripted()
// stays 0.
TEST(ScriptedDialogs, AnswersQuestionsInOrderAndRecordsThem)
{
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes).answer(mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo), mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation,
                         mbYes | mbNo | mbCancel),
              mrNo);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    const DialogCall q = dialogs.messages()[0]; // a copy: messages() returns a new vector
    EXPECT_EQ(q.text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(q.type, mtConfirmation);
    EXPECT_EQ(q.buttons, mbYes | mbNo);
    EXPECT_EQ(q.caption, DialogTexts().Confirmation);
    EXPECT_TRUE(q.scripted);
    EXPECT_EQ(dialogs.unscripted(), 0);
}

// With no step queued, the double answers as Esc would: Cancel if it is offered, otherwise No, and
// OK when it is the only button. One double serves all the cases, so the count of unscripted
// dialogs adds up to 4.
TEST(ScriptedDialogs, AnUnscriptedDialogGetsTheAnswerOfItsEscButton)
{
    struct Case {
        TMsgDlgButtons buttons;
        int expected;
    };
    const Case cases[] = {
        {mbOK, mrOk}, {mbYes | mbNo, mrNo}, {mbYes | mbNo | mbCancel, mrCancel}, {mbOK | mbCancel, mrCancel},
    };
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.buttons));
        EXPECT_EQ(MessageDlg(QStringLiteral("?"), mtWarning, c.buttons), c.expected);
    }
    EXPECT_EQ(dialogs.unscripted(), 4);
}

TEST(ScriptedDialogs, CaptionsComeFromTheDialogTextsOrTheCaller)
{
    ScriptedDialogs dialogs;
    // DialogTexts() hands out shared, writable texts, so the test keeps a copy to put back.
    const TDialogTexts saved = DialogTexts();
    DialogTexts().Warning = QStringLiteral("Advertência");
    MessageDlg(QStringLiteral("a"), mtWarning, mbOK);
    MessageDlg(QStringLiteral("b"), mtError, mbOK);
    MessageDlgCaption(QStringLiteral("Atenção"), QStringLiteral("c"), mtInformation, mbOK);
    ShowMessage(QStringLiteral("d"));
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // carry the changed text into later tests.
    DialogTexts() = saved;
    const auto m = dialogs.messages();
    ASSERT_EQ(m.size(), 4u);
    // The caption was recorded when the dialog ran, so restoring the texts since then does not
    // alter it.
    EXPECT_EQ(m[0].caption, QStringLiteral("Advertência"));
    EXPECT_EQ(m[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(m[2].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m[3].caption, Application::instance().Title);
    EXPECT_EQ(m[3].type, mtCustom);
}

TEST(ScriptedDialogs, FileStepsServeOnlyFileDialogs)
{
    ScriptedDialogs dialogs;
    // Two steps of different kinds: the save dialog takes the file name, and the mrYes behind it
    // has to wait for a dialog that takes a result.
    dialogs.answerFile(QStringLiteral("/tmp/relatorio.xls")).answer(mrYes);
    FileDialogOptions o;
    o.Title = QStringLiteral("Exportar");
    o.Filter = QStringLiteral("Excel (*.xls)|*.xls");
    EXPECT_EQ(Dialogs().SaveFileName(o), QStringLiteral("/tmp/relatorio.xls"));
    // the next step is a result: a file dialog does not take it
    EXPECT_EQ(Dialogs().OpenFileName(o), QString());
    // The open dialog met a step of the wrong kind, so it was cancelled with an empty name and
    // counted as unscripted. The mrYes stayed in the queue, and the MessageDlg below uses it.
    EXPECT_EQ(dialogs.unscripted(), 1);
    EXPECT_EQ(dialogs.pendingSteps(), 1u);
    EXPECT_EQ(MessageDlg(QStringLiteral("?"), mtConfirmation, mbYes | mbNo), mrYes);
    const auto saves = dialogs.callsOf(DialogCall::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].file.Filter, o.Filter);
    EXPECT_EQ(saves[0].caption, QStringLiteral("Exportar"));
}

// The save dialog asks about an existing file only when told to.
TEST(QtDialogService, SaveDialogAsksBeforeOverwritingOnlyWhenTold)
{
    QtDialogService service;
    for (const bool prompt : {true, false}) {
        SCOPED_TRACE(prompt);
        FileDialogOptions o;
        o.OverwritePrompt = prompt;
        // Empty until the timer finds a visible dialog, which keeps "no dialog appeared" apart
        // from "it does not confirm".
        std::optional<bool> confirms;
        // Queued before SaveFileName blocks, so it runs inside the dialog's own event loop. It
        // reads the option and rejects the dialog; without the reject the call below would go on
        // waiting.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    // Qt's option is a negative: set means no question, so it is inverted to
                    // compare with OverwritePrompt.
                    confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
                    d->reject();
                }
        });
        EXPECT_EQ(service.SaveFileName(o), QString());
        ASSERT_TRUE(confirms.has_value());
        EXPECT_EQ(*confirms, prompt);
    }
}

TEST(ScriptedDialogs, RecordsClipboardBeepsDocumentsAndPrintDialogs)
{
    ScriptedDialogs dialogs;
    // The only step. Clipboard, beep and document calls use none, so it is still there for the
    // first PrintDialog, and the second finds the queue empty.
    dialogs.answer(mrOk);
    Dialogs().SetClipboardText(QStringLiteral("copiado"));
    EXPECT_EQ(Dialogs().ClipboardText(), QStringLiteral("copiado"));
    Beep();
    Beep();
    EXPECT_TRUE(Dialogs().OpenDocument(QStringLiteral("/tmp/proforma 1.pdf")));
    QPrinter printer;
    EXPECT_TRUE(Dialogs().PrintDialog(printer, true));
    EXPECT_FALSE(Dialogs().PrintDialog(printer, true)); // unscripted: cancelled
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(dialogs.callsOf(DialogCall::OpenDocument).at(0).text, QStringLiteral("/tmp/proforma 1.pdf"));
    EXPECT_EQ(dialogs.callsOf(DialogCall::Clipboard).at(0).text, QStringLiteral("copiado"));
}

// A double installs itself when built and puts back the service it found when destroyed. The
// nested scopes end the inner one first, so each restore uncovers the service that was there
// before.
TEST(ScriptedDialogs, PutsThePreviousServiceBack)
{
    DialogService *outer = &Dialogs();
    {
        ScriptedDialogs first;
        EXPECT_EQ(&Dialogs(), &first);
        {
            ScriptedDialogs second;
            EXPECT_EQ(&Dialogs(), &second);
        }
        EXPECT_EQ(&Dialogs(), &first);
    }
    EXPECT_EQ(&Dialogs(), outer);
}

TEST(DialogFilters, TurnTheOriginalFilterIntoQts)
{
    struct Case {
        const char *original;
        const char *qt;
    };
    // The original form is label|patterns pairs with ";" between patterns; Qt wants ";;" between
    // entries and spaces between patterns. "Planilhas" gets its patterns added in brackets, while
    // "Excel (*.xls)" already shows them and does not get them twice.
    const Case cases[] = {
        {"Excel (*.xls)|*.xls", "Excel (*.xls)"},
        {"Planilhas|*.xls;*.xlsx|Todos|*.*", "Planilhas (*.xls *.xlsx);;Todos (*.*)"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.original);
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.original)), QString::fromUtf8(c.qt));
    }
}

// A dialog with an OK button and the close events it sees.
class TF_Dialog : public Form {
public:
    // The handlers log to events and read allowClose, failClose and closeAction at each close, so
    // a test can change the outcome between two attempts on the same form.
    TF_Dialog()
    {
        resize(200, 100);
        edit = new QLineEdit(this);
        B_OK = new Button(this);
        B_OK->setObjectName(QStringLiteral("B_OK"));
        B_OK->ModalResult = mrOk;
        OnShow = [this](QObject *) { events << QStringLiteral("show"); };
        OnActivate = [this](QObject *) { events << QStringLiteral("activate"); };
        OnCloseQuery = [this](QObject *, bool &canClose) {
            events << QStringLiteral("closequery");
            canClose = allowClose;
        };
        OnClose = [this](QObject *, TCloseAction &action) {
            events << QStringLiteral("close");
            // Throws after logging "close" but before the action is written, so the caller gets an
            // exception instead of a close action.
            if (failClose)
                throw db::Error(QStringLiteral("gravar falhou"));
            action = closeAction;
        };
        OnHide = [this](QObject *) { events << QStringLiteral("hide"); };
    }

    QLineEdit *edit;
    Button *B_OK;
    QStringList events;
    bool allowClose = true;
    bool failClose = false;
    TCloseAction closeAction = caHide;
};

TEST(ModalRun, ShowsTheFormThenLetsTheScriptActUntilModalResultEndsIt)
{
    ScriptedDialogs dialogs;
    TF_Dialog f;
    QStringList seenByScript;
    // The script runs inside ShowModal, once the form is visible. The events are copied before the
    // click, so they hold what happened up to the script's turn and nothing of the close sequence.
    dialogs.answerModal([&](Form &form) {
        // The cast holds because f is the only form run modally here.
        auto &d = static_cast<TF_Dialog &>(form);
        seenByScript = d.events;
        EXPECT_TRUE(d.isVisible());
        d.edit->setText(QStringLiteral("digitado"));
        // The click passes the button's mrOk to the form, which ends the run through OnCloseQuery
        // and OnClose.
        d.B_OK->Click();
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(seenByScript, QStringList({QStringLiteral("show"), QStringLiteral("activate")}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.edit->text(), QStringLiteral("digitado"));
    EXPECT_TRUE(f.events.contains(QStringLiteral("closequery")));
    EXPECT_TRUE(f.events.contains(QStringLiteral("close")));
    EXPECT_EQ(f.ModalResult(), mrOk);
    ASSERT_EQ(dialogs.callsOf(DialogCall::Modal).size(), 1u);
    // The recorded class is "TForm", not the C++ class name TF_Dialog.
    EXPECT_EQ(dialogs.callsOf(DialogCall::Modal)[0].formClass, QStringLiteral("TForm"));
    EXPECT_EQ(dialogs.callsOf(DialogCall::Modal)[0].result, mrOk);
}

// Each case needs two modal steps: the first makes the form refuse and calls Close, and the second
// can only run if the modal run survived that refusal.
TEST(ModalRun, ARefusedCloseKeepsTheRunGoing)
{
    struct Case {
        const char *name;
        std::function<void(TF_Dialog &)> refuse;
    };
    const Case cases[] = {
        {"close query says no", [](TF_Dialog &d) { d.allowClose = false; }},
        {"close action none", [](TF_Dialog &d) { d.closeAction = caNone; }},
        {"close handler fails", [](TF_Dialog &d) { d.failClose = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        auto saved = std::exchange(Application::instance().OnException, nullptr);
        QStringList errors;
        // This handler captures the local errors list by reference, so it must not stay installed
        // beyond this pass of the loop.
        Application::instance().OnException = [&](QObject *, const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        };
        TF_Dialog f;
        // Starts at -1, which differs from mrNone, so a second step that never ran cannot pass for
        // a reset result.
        int resultAfterRefusal = -1;
        dialogs.answerModal([&](Form &) { c.refuse(f); f.Close(); })
            .answerModal([&](Form &) {
                resultAfterRefusal = f.ModalResult();
                EXPECT_TRUE(f.isVisible()); // still open
                // All three switches go back to their accepting values, whichever the case
                // changed, so that the mrOk set next can close the form.
                f.allowClose = true;
                f.closeAction = caHide;
                f.failClose = false;
                f.setModalResult(mrOk);
            });
        EXPECT_EQ(f.ShowModal(), mrOk);
        EXPECT_EQ(resultAfterRefusal, mrNone); // the refusal set ModalResult back to 0
        // Only the throwing OnClose reaches OnException; the other two refusals are silent. The
        // std::string makes == compare the text and not the pointers.
        EXPECT_EQ(errors.size(), c.name == std::string("close handler fails") ? 1 : 0);
        EXPECT_EQ(dialogs.unscripted(), 0);
        Application::instance().OnException = saved;
    }
}

TEST(ModalRun, AResultSetWhileShowingDoesNotEndTheRun)
{
    ScriptedDialogs dialogs;
    TF_Dialog f;
    // Replaces the logging OnShow. The mrOk set here is cleared before the first script step,
    // which therefore reads mrNone and ends the run with its own mrYes.
    f.OnShow = [&](QObject *) { f.setModalResult(mrOk); };
    bool ranScript = false;
    dialogs.answerModal([&](Form &form) {
        ranScript = true;
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.setModalResult(mrYes);
    });
    EXPECT_EQ(f.ShowModal(), mrYes);
    EXPECT_TRUE(ranScript);
}

TEST(ModalRun, EndsWithCancelWhenTheScriptRunsOut)
{
    ScriptedDialogs dialogs;
    TF_Dialog f;
    // An empty script cannot leave the run waiting: it ends with mrCancel and counts as one
    // unscripted dialog.
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(dialogs.unscripted(), 1);
    EXPECT_FALSE(f.isVisible());
}

TEST(ModalRun, CloseOfAModalFormMeansCancel)
{
    ScriptedDialogs dialogs;
    TF_Dialog f;
    dialogs.answerModal([](Form &form) { form.Close(); });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    // Zero shows that mrCancel came from Close itself and not from the script running out, which
    // gives the same result.
    EXPECT_EQ(dialogs.unscripted(), 0);
}

TEST(ModalRun, AVisibleFormCannotBeShownModally)
{
    ScriptedDialogs dialogs;
    TF_Dialog f;
    f.Show();
    EXPECT_THROW(f.ShowModal(), db::Error);
    f.Hide();
}

TEST(ModalRun, TheRealLoopEndsAfterTheHandlerThatSetTheResult)
{
    // no double: the Qt service waits in an event loop
    TF_Dialog f;
    QStringList order;
    // Setting the result only marks the run as finished: the handler carries on to its end, and
    // OnClose comes after it. The handler's mrYes is also what ShowModal returns, although the
    // button carries mrOk.
    f.B_OK->OnClick = [&](QObject *) {
        order << QStringLiteral("handler sets result");
        f.setModalResult(mrYes);
        order << QStringLiteral("handler goes on");
    };
    f.OnClose = [&](QObject *, TCloseAction &) { order << QStringLiteral("close"); };
    // Queued before ShowModal blocks, so the click arrives in its event loop.
    QTimer::singleShot(0, f.B_OK, [&] { f.B_OK->click(); });
    EXPECT_EQ(f.ShowModal(), mrYes);
    EXPECT_EQ(order, QStringList({QStringLiteral("handler sets result"), QStringLiteral("handler goes on"),
                                  QStringLiteral("close")}));
}

TEST(FormClose, ActsByTheCloseAction)
{
    ScriptedDialogs dialogs;
    {
        TF_Dialog f;
        f.Show();
        f.Close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.events.first(), QStringLiteral("show"));
        // Looks at the last three entries only, so whatever was logged after "show", such as
        // "activate", does not matter.
        EXPECT_EQ(f.events.mid(f.events.size() - 3),
                  QStringList({QStringLiteral("closequery"), QStringLiteral("close"), QStringLiteral("hide")}));
    }
    {
        TF_Dialog f;
        f.Show();
        // First the query agrees and caNone alone keeps the form open; then the action is caHide
        // and the query alone refuses.
        f.closeAction = caNone;
        f.Close();
        EXPECT_TRUE(f.isVisible());
        f.allowClose = false;
        f.closeAction = caHide;
        f.Close();
        EXPECT_TRUE(f.isVisible());
        f.Hide();
    }
    {
        // On the heap because caFree makes the form delete itself; a form on the stack would be
        // destroyed a second time at the end of the scope.
        auto *f = new TF_Dialog;
        QPointer<TF_Dialog> alive(f);
        f->Show();
        f->closeAction = caFree;
        f->Close();
        // Lets pending events run before the check, so the form need not be gone when Close
        // returns. The QPointer turns null once it is destroyed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(alive.isNull());
    }
    {
        // the close box is the form's Close
        TF_Dialog f;
        f.Show();
        f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.events.contains(QStringLiteral("closequery")));
    }
}

} // namespace
} // namespace vexor::ui
