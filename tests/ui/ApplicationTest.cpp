// The application object: the guard, owned objects, two-phase creation.
#include "platform/ui/Application.h"

#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/Form.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vexor::ui {
namespace {

// Leaves the application's handler as it found it.
class GuardTest : public ::testing::Test {
protected:
    // Application::instance() outlives a single test, so a handler left there would reach into the
    // next one. Taking it out also leaves OnException empty, and a test that installs none meets
    // the plain report.
    void SetUp() override { m_saved = std::exchange(Application::instance().OnException, nullptr); }
    // Runs after the test body, when the locals captured by reference in the test's handlers are
    // gone. Assigning the saved handler drops those lambdas before anything can call them.
    void TearDown() override { Application::instance().OnException = m_saved; }

    // Records the message boxes and answers modal forms, so a test runs through without a person
    // at the screen.
    ScriptedDialogs dialogs;

private:
    std::function<void(QObject *, const std::exception &)> m_saved;
};

TEST_F(GuardTest, SwallowsTheSilentAbortWithoutAWord)
{
    int handled = 0;
    Application::instance().OnException = [&](QObject *, const std::exception &) { ++handled; };
    // Guard tells by its result whether the callable ran to its end: false here, because the abort
    // cut it short. The abort is sorted out before the handler is consulted, so the counter stays
    // at 0.
    const bool ran = Application::instance().Guard(nullptr, [] { throw vexor::Abort(); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(GuardTest, PassesOtherErrorsToTheInstalledHandler)
{
    // raise throws when called, and message is the text the handler must then read from what().
    struct Case {
        const char *name;
        std::function<void()> raise;
        const char *message;
    };
    // The last case throws an int, which is no std::exception. The handler takes a std::exception
    // reference, so the guard has to supply one itself, with the fixed text "Unknown exception".
    const Case cases[] = {
        {"db error", [] { throw db::Error(QStringLiteral("ORA-00942: tabela não existe")); }, "ORA-00942: tabela não existe"},
        {"std error", [] { throw std::runtime_error("falhou"); }, "falhou"},
        {"anything else", [] { throw 42; }, "Unknown exception"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject sender;
        // Starts as null, so the comparison with the sender below fails if the handler was not
        // called at all.
        QObject *seenSender = nullptr;
        QString seen;
        Application::instance().OnException = [&](QObject *s, const std::exception &e) {
            seenSender = s;
            // The text has to be decoded as UTF-8, or the accented letters of the first case would
            // not compare equal.
            seen = QString::fromUtf8(e.what());
        };
        EXPECT_FALSE(Application::instance().Guard(&sender, c.raise));
        EXPECT_EQ(seen, QString::fromUtf8(c.message));
        EXPECT_EQ(seenSender, &sender);
    }
    // Checked after the loop for the three cases together: once a handler is installed, reporting
    // is its business and the guard adds no message box.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(GuardTest, ReportsPlainlyBeforeAHandlerIsInstalled)
{
    // Two errors that differ in their ending. The report closes "Falha de conexão" with a full
    // stop and leaves "Já termina." as it is, without doubling the stop.
    Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("Falha de conexão")); });
    Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("Já termina.")); });
    // An assertion and not an expectation, because the lines below index the two messages.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    const DialogCall first = dialogs.messages()[0]; // a copy: messages() returns a new vector
    EXPECT_EQ(first.text, QStringLiteral("Falha de conexão."));
    EXPECT_EQ(first.type, mtError);
    EXPECT_EQ(first.caption, Application::instance().Title);
    EXPECT_EQ(first.buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Já termina."));
}

TEST_F(GuardTest, AnErrorOfTheHandlerItselfGetsThePlainReport)
{
    int calls = 0;
    // The handler fails while it deals with the first error. The guard does not call it again for
    // its own error, which could go on without end, but falls back to the plain report.
    Application::instance().OnException = [&](QObject *, const std::exception &) {
        ++calls;
        throw db::Error(QStringLiteral("ORA-03113: fim de arquivo no canal"));
    };
    EXPECT_FALSE(Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("primeiro")); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The report carries the handler's error. The text "primeiro" reached the handler and is not
    // shown in a message box.
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("ORA-03113: fim de arquivo no canal."));
    // and an abort raised by the handler stays silent
    Application::instance().OnException = [](QObject *, const std::exception &) { throw vexor::Abort(); };
    // The count is still the 1 from before: neither the abort nor the error "x" that led to it
    // adds a message.
    Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("x")); });
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(GuardTest, AnErrorWhileTheHandlersDialogShowsGetsThePlainReportOnce)
{
    // The handler shows its error dialog modally, as the module's does; an
    // event of that dialog raises: the plain report, not the dialog again.
    Form errorDialog;
    errorDialog.setCaption(QStringLiteral("Mensagem"));
    SpeedButton button(&errorDialog);
    // A click on this button enters a second guard while the outer one is still inside the
    // handler, which is the nesting the test needs.
    button.OnClick = [](QObject *) { throw db::Error(QStringLiteral("no botão")); };
    int calls = 0;
    // ShowModal returns once the form has a modal result, so the handler counts as running for as
    // long as the dialog stands.
    Application::instance().OnException = [&](QObject *, const std::exception &) {
        ++calls;
        errorDialog.ShowModal();
    };
    // Plays the person at the dialog. "primeiro" calls the handler (calls is 1), which shows the
    // form; the click raises "no botão", and the inner guard finds the handler busy and reports
    // plainly. The modal result then closes the form and lets the handler return. Without it
    // ShowModal would have no end.
    dialogs.answerModal([&](Form &f) {
        button.click(); // through the guard, as a person's click
        f.setModalResult(mrOk);
    });
    EXPECT_FALSE(Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("primeiro")); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("no botão."));
    EXPECT_FALSE(errorDialog.isVisible());
    // once the dialog is gone, the handler takes errors again
    dialogs.answerModal([](Form &f) { f.setModalResult(mrOk); });
    // This answer has no click, so the handler ends normally. The count of 2 shows that the mark
    // of a busy handler was taken back after the nested error.
    Application::instance().Guard(nullptr, [] { throw db::Error(QStringLiteral("depois")); });
    EXPECT_EQ(calls, 2);
}

TEST_F(GuardTest, AClickHandlerErrorNeverLeavesTheEventLoop)
{
    QString seen;
    Application::instance().OnException = [&](QObject *, const std::exception &e) { seen = QString::fromUtf8(e.what()); };
    SpeedButton button;
    button.OnClick = [](QObject *) { throw db::Error(QStringLiteral("no clique")); };
    // QTest clicks the middle of the widget when no position is given, so the button needs a real
    // size.
    button.resize(40, 20);
    QTest::mouseClick(&button, Qt::LeftButton); // an escaping exception would end the test program
    EXPECT_EQ(seen, QStringLiteral("no clique"));
    // guarded() wraps any slot the same way
    QAction action;
    // The wrapped lambda takes a bool because triggered passes the checked state, and the wrapper
    // hands signal arguments on.
    QObject::connect(&action, &QAction::triggered, &action,
                     guarded(&action, [](bool) { throw db::Error(QStringLiteral("pelo sinal")); }));
    action.trigger();
    EXPECT_EQ(seen, QStringLiteral("pelo sinal"));
}

// A screen that watches its edit's keys, as the code edits' F3 does.
class TF_Watching : public Form {
public:
    // The form makes itself the event filter of its edit, so the edit's keys come to the form
    // before the edit handles them.
    TF_Watching()
    {
        edit = new QLineEdit(this);
        edit->installEventFilter(this);
    }
    QLineEdit *edit;
    // Must be set before F3 is pressed, since calling an empty std::function throws. Its result
    // says whether the key is taken.
    std::function<bool()> onF3;

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override
    {
        // The order of the tests matters: the cast to QKeyEvent is valid only once the type is
        // known to be KeyPress. Other events go on to the base class.
        if (watched == edit && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3)
            return onF3();
        return Form::FilterEvent(watched, event);
    }
};

// The handler a screen runs for an event it watches ends alone: the silent
// abort after its own message says nothing more, another error reaches the
// installed handler once, the screen stays open with what was typed, and
// the key that raised is taken.
TEST_F(GuardTest, AWatchedEventsHandlerRunsThroughTheGuard)
{
    // messages lists the dialog texts expected on screen, handled the errors expected at the
    // installed handler. The abort case fills the first, the database case the second.
    struct Case {
        const char *name;
        std::function<void()> handler;
        QStringList messages, handled;
    } const cases[] = {
        {"silent abort after its message",
         [] {
             MessageDlg(QStringLiteral("Informe o País de Origem!"), mtError, mbOK);
             throw vexor::Abort();
         },
         {QStringLiteral("Informe o País de Origem!")}, {}},
        {"database error", [] { throw db::Error(QStringLiteral("ORA-01013: cancelado")); }, {},
         {QStringLiteral("ORA-01013: cancelado")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted dialogs live as long as the fixture, so the message of the first case would
        // otherwise count in the second.
        dialogs.clear();
        QStringList handled, reported;
        Application::instance().OnException = [&](QObject *, const std::exception &e) { handled << QString::fromUtf8(e.what()); };
        // The fixture looks after OnException alone, so the test has to save OnReport itself.
        const auto savedReport = std::exchange(Application::instance().OnReport,
                                               [&](const std::exception &e) { reported << QString::fromUtf8(e.what()); });
        TF_Watching screen;
        // Both handlers throw, so the return is not reached and no result says that the key was
        // taken. The guard around the filter has to decide that.
        screen.onF3 = [&] {
            c.handler();
            return true;
        };
        screen.Show();
        screen.edit->setFocus();
        QTest::keyClicks(screen.edit, QStringLiteral("kept"));
        QTest::keyClick(screen.edit, Qt::Key_F3); // an escaping exception would end the test program
        // Put back before the expectations, because the installed lambda holds a reference to
        // reported, which ends with this round of the loop.
        Application::instance().OnReport = savedReport;
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.edit->text(), QStringLiteral("kept"));
        QStringList shown;
        for (const DialogCall &m : dialogs.messages())
            shown << m.text;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(reported, c.handled); // the host hears of each reported error, never of the abort
    }
}

// A screen whose handlers the most-derived constructor binds.
class TF_Probe : public Form {
public:
    explicit TF_Probe(QWidget *owner = nullptr)
        : Form(owner)
    {
        // Records the class name together with its parent's name; inheritsOriginal follows these
        // pairs upwards. A derived constructor runs later, so its own declaration is the one that
        // originalClassName returns.
        declareOriginalClass(this, "TF_Probe", "TForm");
        // The event is only bound here and fires after construction. A direct call to FormCreate
        // from this constructor would reach TF_Probe's version, since the derived part does not
        // exist yet; through the lambda the override runs.
        OnCreate = [this](QObject *sender) { FormCreate(sender); };
        OnDestroy = [this](QObject *sender) { FormDestroy(sender); };
    }
    virtual void FormCreate(QObject *) { log() << QStringLiteral("create ") + objectName(); }
    void FormDestroy(QObject *) { log() << QStringLiteral("destroy ") + objectName(); }

    // One list shared by the probes of this program. It keeps its lines between tests, so a test
    // clears it before it starts.
    static QStringList &log()
    {
        static QStringList l;
        return l;
    }
};

// Declared ahead because the global must exist before the class body, whose FormCreate compares it
// with this.
class TF_ProbeChild;
TF_ProbeChild *F_Second = nullptr;

class TF_ProbeChild : public TF_Probe {
public:
    explicit TF_ProbeChild(QWidget *owner = nullptr)
        : TF_Probe(owner)
    {
        declareOriginalClass(this, "TF_ProbeChild", "TF_Probe");
    }
    void FormCreate(QObject *sender) override
    {
        TF_Probe::FormCreate(sender);
        // Tells in the log whether CreateForm had stored the new object in the global by the time
        // the event ran.
        log() << (F_Second == this ? QStringLiteral("child create, global set") : QStringLiteral("child create"));
    }
};

TF_Probe *F_First = nullptr;

TEST(ApplicationObject, CreationEventSeesTheMostDerivedObjectAndItsGlobal)
{
    TF_Probe::log().clear();
    // CreateForm takes the class from the type of the pointer and works in steps: construct the
    // object, store it in the pointer, then fire OnCreate. Code in the event may therefore use the
    // global.
    TF_ProbeChild *made = Application::instance().CreateForm(F_Second);
    EXPECT_EQ(made, F_Second);
    // the base's handler, then the override, with the global already set
    EXPECT_EQ(TF_Probe::log(), QStringList({QStringLiteral("create "), QStringLiteral("child create, global set")}));
    EXPECT_EQ(F_Second->originalClassName(), QStringLiteral("TF_ProbeChild"));
    EXPECT_TRUE(F_Second->inheritsOriginal(u"TF_Probe"));
    EXPECT_TRUE(F_Second->inheritsOriginal(u"TForm"));
    EXPECT_FALSE(F_Second->inheritsOriginal(u"TDataModule"));
    FreeAndNil(F_Second);
    EXPECT_EQ(F_Second, nullptr);
    // The object was given no name, so its line ends after the blank.
    EXPECT_EQ(TF_Probe::log().back(), QStringLiteral("destroy "));
}

TEST(ApplicationObject, FreesWhatItOwnsInTheOrderOfCreation)
{
    TF_Probe::log().clear();
    ScriptedDialogs dialogs;
    Application &app = Application::instance();
    // Objects left by an earlier test would spoil the count of 3 below.
    app.FreeOwned(); // start from nothing
    // The name is set after the creation event, so the create lines carry no name but the destroy
    // lines do.
    app.CreateForm(F_First)->setObjectName(QStringLiteral("first"));
    app.CreateForm(F_Second)->setObjectName(QStringLiteral("second"));
    DataModule *dm = nullptr;
    app.CreateForm(dm);
    QStringList order;
    dm->OnDestroy = [&](QObject *) { order << QStringLiteral("dm"); };
    EXPECT_EQ(app.owned().size(), 3u);

    // one freed early drops out of the list
    FreeAndNil(F_First);
    EXPECT_EQ(app.owned().size(), 2u);
    app.FreeOwned();
    EXPECT_TRUE(app.owned().empty());
    // The first line comes from the early FreeAndNil, the second from FreeOwned. A third would
    // mean that the freed form had stayed in the list.
    EXPECT_EQ(TF_Probe::log().filter(QStringLiteral("destroy")),
              QStringList({QStringLiteral("destroy first"), QStringLiteral("destroy second")}));
    EXPECT_EQ(order, QStringList({QStringLiteral("dm")}));
    F_Second = nullptr; // freed by the application
}

TEST(ApplicationObject, AnErrorInTheCreationEventGoesToTheGuardAndTheObjectStays)
{
    ScriptedDialogs dialogs;
    // This test has no GuardTest fixture, so it clears and restores the handler itself. With none
    // installed, the error shows as a plain report.
    auto saved = std::exchange(Application::instance().OnException, nullptr);
    // The constructor only binds the event. The throw comes when CreateForm fires it, after
    // construction is complete, so the object is not unwound and dm stays set.
    struct Failing : DataModule {
        Failing() { OnCreate = [](QObject *) { throw db::Error(QStringLiteral("traducaodevexpress.ini ilegível")); }; }
    };
    Failing *dm = nullptr;
    Application::instance().CreateForm(dm);
    ASSERT_NE(dm, nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("traducaodevexpress.ini ilegível."));
    FreeAndNil(dm);
    Application::instance().OnException = saved;
}

TEST(ApplicationObject, FormsOwnedByAFormGetTheirDestructionEventFirst)
{
    TF_Probe::log().clear();
    auto *owner = Create<TF_Probe>();
    owner->setObjectName(QStringLiteral("owner"));
    // Create passes its arguments on to the constructor, so the first probe becomes the owner of
    // the second.
    auto *owned = Create<TF_Probe>(owner);
    owned->setObjectName(QStringLiteral("owned"));
    EXPECT_TRUE(owned->isWindow()); // owned, yet a window of its own
    // One call frees both. The owner's event comes first, while the form it owns still exists.
    Free(owner);
    EXPECT_EQ(TF_Probe::log().filter(QStringLiteral("destroy")),
              QStringList({QStringLiteral("destroy owner"), QStringLiteral("destroy owned")}));
}

TEST(ApplicationObject, ReleaseFreesOnceThePendingEventsAreHandled)
{
    TF_Probe::log().clear();
    // A QPointer turns null when its object is destroyed, so the test can ask whether the form is
    // gone without touching freed memory.
    QPointer<TF_Probe> f = Create<TF_Probe>();
    f->setObjectName(QStringLiteral("released"));
    // Returns with the form still alive, so a form can release itself from one of its own
    // handlers.
    f->Release();
    EXPECT_FALSE(f.isNull()); // not yet
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(TF_Probe::log().back(), QStringLiteral("destroy released"));
}

TEST(ApplicationObject, HandleIsMadeOnRequest)
{
    Application &app = Application::instance();
    // Also drops a handle made earlier, as the end of this test shows; without it the first
    // expectation would depend on what ran before.
    app.FreeOwned();
    EXPECT_FALSE(app.HandleAllocated());
    app.CreateHandle();
    EXPECT_TRUE(app.HandleAllocated());
    // The widget belongs to the application. FreeOwned destroys it, and this pointer must not be
    // used after that.
    QWidget *handle = app.Handle();
    app.CreateHandle(); // once
    EXPECT_EQ(app.Handle(), handle);
    EXPECT_FALSE(handle->isVisible());
    app.FreeOwned();
    EXPECT_FALSE(app.HandleAllocated());
}

TEST(ApplicationObject, LoadRoutinesRunAtOnceWhenTheApplicationExists)
{
    Application &app = Application::instance();
    ASSERT_TRUE(app.IsReady());
    int runs = 0;
    // The routine runs inside this call, so its reference to the local counter is still valid.
    app.WhenReady([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    app.EnsureReady(); // nothing pending
    EXPECT_EQ(runs, 1);
}

TEST(ApplicationObject, HourGlassIsRestoredOnEveryPath)
{
    EXPECT_FALSE(hourGlassShown());
    try {
        // The constructor shows the hourglass and the destructor takes it back. The throw unwinds
        // this scope before the catch is entered, so no path can leave it standing.
        HourGlass wait;
        EXPECT_TRUE(hourGlassShown());
        throw db::Error(QStringLiteral("reabrir falhou"));
    } catch (const db::Error &) {
    }
    EXPECT_FALSE(hourGlassShown());
}

} // namespace
} // namespace vexor::ui
