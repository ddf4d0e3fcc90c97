// ExibeProforma on a stand-in screen: the 3-hour bound between the server's
// and the computer's clocks, modal and non-modal runs, and a server that
// cannot be asked.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "module/ModuleApi.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/common/ErrorOf.h"

#include <QPointer>

using vexor::test::errorOf;
using namespace vexor;

namespace {

// The warning is compared as a whole string, accents included, so any rewording of the text shown
// to the user fails the bound test.
const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// A bare form whose object name is what the scripted dialogs report as formName; the modal cases
// use that name to tell that this screen was the one shown.
class TF_Tela : public ui::Form {
public:
    TF_Tela() { setObjectName(QStringLiteral("F_Tela")); }
};

// Googletest builds a new fixture object for each test, so F_Tela starts out null every time. The
// injected clocks live outside the fixture and have to be put back by hand.
class ExibeProformaTest : public moduletest::ModuleFixture {
protected:
    void TearDown() override
    {
        // Assigning an empty value drops both injected functions. Without it a fixed clock would
        // survive into later tests, and the one that relies on the database's own SYSDATE would
        // read the fixed time instead.
        frame::proformaClocks() = {};
        moduletest::ModuleFixture::TearDown();
    }
    // Fixed clocks: the server at `server`, the computer `offsetSecs` after it.
    void clocks(const QDateTime &server, qint64 offsetSecs)
    {
        // Both functions capture by value because they are called after clocks() has returned; a
        // captured reference to server would then dangle.
        frame::proformaClocks().server = [server] { return server; };
        frame::proformaClocks().local = [server, offsetSecs] { return server.addSecs(offsetSecs); };
    }
    // Plays the caller's screen variable. ExibeProforma takes it by reference and sets it to null
    // when it frees the form, which is why the tests check the variable and the form separately.
    TF_Tela *F_Tela = nullptr;
};

TEST_F(ExibeProformaTest, AModalRunShowsTheScreenWithinThreeHoursAndFreesItEitherWay)
{
    // The bound is inclusive and works in both directions: 3 * 3600 = 10800 seconds still shows
    // the screen, 10801 seconds brings the warning instead.
    const struct {
        const char *what;
        qint64 localMinusServer;
        bool shown;
    } cases[] = {
        {"same time", 0, true},
        {"computer exactly 3 h behind", -3 * 3600, true},
        {"computer exactly 3 h ahead", 3 * 3600, true},
        {"computer 3 h 1 s behind", -3 * 3600 - 1, false},
        {"computer 3 h 1 s ahead", 3 * 3600 + 1, false},
        {"a day apart", 86400, false},
    };
    // Three hours before 01:30 is 22:30 on the day before, so a comparison that looked at the time
    // of day without the date would see 21 hours and fail the second case.
    const QDateTime server(QDate(2024, 3, 31), QTime(1, 30, 0));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clocks(server, c.localMinusServer);
        // A new recorder for each case, so the count of one call below covers this run alone.
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([](ui::Form &f) { f.setModalResult(ui::mrOk); });
        F_Tela = new TF_Tela;
        // A QPointer turns null when its object is destroyed. It proves that the form was really
        // deleted, which a nulled F_Tela alone would not.
        QPointer<TF_Tela> tela = F_Tela;

        frame::ExibeProforma(F_Tela, true);
        EXPECT_EQ(F_Tela, nullptr);
        EXPECT_TRUE(tela.isNull()) << "the screen is freed after a modal call";
        // Exactly one dialog: the warning replaces the screen and does not come before it. This
        // has to be an ASSERT because the lines below index calls()[0].
        ASSERT_EQ(dialogs.calls().size(), 1u);
        if (c.shown) {
            EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogCall::Modal);
            EXPECT_EQ(dialogs.calls()[0].formName, QStringLiteral("F_Tela"));
        } else {
            EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogCall::Message);
            EXPECT_EQ(dialogs.calls()[0].text, kAviso);
            EXPECT_EQ(dialogs.calls()[0].type, ui::mtWarning);
            EXPECT_EQ(dialogs.calls()[0].buttons, ui::TMsgDlgButtons(ui::mbOK));
        }
    }
}

TEST_F(ExibeProformaTest, ANonModalRunKeepsEachScreenOpen)
{
    // Five hours is beyond what a modal run accepts, so the empty call list at the end shows that
    // the bound does not apply here.
    clocks(QDateTime(QDate(2024, 1, 2), QTime(10, 0)), 5 * 3600); // never compared when not modal
    ui::ScriptedDialogs dialogs;
    // F_Tela is still null at this point; a missing screen is reported as a db::Error and not
    // dereferenced.
    EXPECT_THROW(frame::ExibeProforma(F_Tela, false), db::Error) << "no screen to show";

    F_Tela = new TF_Tela;
    QPointer<TF_Tela> first = F_Tela;
    frame::ExibeProforma(F_Tela, false);
    // The variable is overwritten while the first form is still open. From here on only the
    // QPointer leads back to that form.
    F_Tela = new TF_Tela;
    QPointer<TF_Tela> second = F_Tela;
    frame::ExibeProforma(F_Tela, false);

    // ASSERT and not EXPECT, since both pointers are dereferenced just below.
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // Unlike a modal run, this one leaves the variable pointing at the form it showed last.
    EXPECT_EQ(F_Tela, second.data());
    EXPECT_TRUE(dialogs.calls().empty());
    // After a non-modal run the forms still exist and belong to the caller, so the test deletes
    // them itself.
    delete first.data();
    delete second.data();
}

TEST_F(ExibeProformaTest, TheServersClockIsTheDatabases)
{
    // No clocks injected: SYSDATE against the computer's clock.
    const struct {
        const char *what;
        // Milliseconds here, whereas clocks() takes seconds. Four hours lies a full hour past the
        // bound, so the short time between reading the two real clocks cannot change a result.
        qint64 serverOffsetMSecs;
        bool shown;
    } cases[] = {{"in step", 0, true}, {"server 4 h ahead", 4 * 3600 * 1000, false},
                 {"server 4 h behind", -4 * 3600 * 1000, false}};
    // Hands the host's connection to the module first, so that the server's time is read from the
    // database whose clock the loop shifts.
    ASSERT_EQ(DBSync(nullptr, host->handle(), nullptr), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        host->database().dialect()->setClockOffset(c.serverOffsetMSecs);
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([](ui::Form &f) { f.setModalResult(ui::mrOk); });
        F_Tela = new TF_Tela;
        frame::ExibeProforma(F_Tela, true);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, c.shown ? ui::DialogCall::Modal : ui::DialogCall::Message);
    }
}

TEST_F(ExibeProformaTest, WhenTheServerCannotBeAskedNoScreenIsLeftAndTheErrorGoesToTheCaller)
{
    // The alias holds no handle and cannot open a connection of its own.
    frame::DataModule_Library->Database1->setHandle(nullptr);
    // The return type has to be written out: the body only throws, so it would otherwise be
    // deduced as void and not fit the handler.
    frame::DataModule_Library->Database1->OnOpenConnection = [](db::Database &) -> db::Connection & {
        throw db::Error(QStringLiteral("ORA-12541: TNS:no listener"));
    };
    // Both modes are run because a non-modal call fails in the same way when the server is out of
    // reach, even though it does not compare the clocks.
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        ui::ScriptedDialogs dialogs;
        F_Tela = new TF_Tela;
        QPointer<TF_Tela> tela = F_Tela;
        const db::Error e = errorOf([&] { frame::ExibeProforma(F_Tela, modal); }, "the error did not reach the caller");
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("ORA-12541")), -1) << e.what();
        EXPECT_TRUE(tela.isNull());
        EXPECT_EQ(F_Tela, nullptr);
        // The failure travels only as an exception; no message box is shown on the way.
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(ExibeProformaTest, AnErrorOfTheModalRunStillFreesTheScreen)
{
    // Equal clocks pass the bound, so the error can only come from the scripted modal run itself.
    clocks(QDateTime(QDate(2024, 1, 2), QTime(10, 0)), 0);
    ui::ScriptedDialogs dialogs;
    dialogs.answerModal([](ui::Form &) { throw db::Error(QStringLiteral("falhou ao mostrar")); });
    F_Tela = new TF_Tela;
    QPointer<TF_Tela> tela = F_Tela;
    EXPECT_THROW(frame::ExibeProforma(F_Tela, true), db::Error);
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(F_Tela, nullptr);
}

} // namespace
