// The host's screen runner in-process: steps on the topmost window, modal
// and not, answers for message dialogs, a step that cannot run, windows that
// refuse to close, and text typed as real text input.
#include "ModuleTestSupport.h"

#include "frame/demo/DemoScreens.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "host/ScreenScript.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBGrid.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>
#include <QTest>

namespace vexor::host {
namespace {

class ScreenScriptTest : public moduletest::ModuleFixture {
protected:
    static ScreenScript::Options script(const QString &text)
    {
        ScreenScript::Options o;
        o.steps = parseScript(text);
        return o;
    }
};

TEST_F(ScreenScriptTest, StepsActOnAWindowShownWithoutAModalRunThenItCloses)
{
    ScreenScript runner(script(QStringLiteral("set Edit1 abc\ntype x\nkey Memo1 Enter\n")));
    auto *f = ui::Create<frame::TF_DemoSingle>();
    f->Show();
    runner.settle();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("abc"));
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("x")); // set left Edit1 as Tab would
    EXPECT_EQ(runner.finish(), 0);
    ui::Free(f);
}

TEST_F(ScreenScriptTest, AnswersTheNextMessageDialogAndOthersGetEscsAnswer)
{
    ScreenScript runner(script(QStringLiteral("answer Yes\n")));
    // the module asks on its own while the answer is the next step
    auto *f = ui::Create<frame::TF_DemoSingle>();
    f->Show();
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Grava?"), ui::mtConfirmation, ui::mbYes | ui::mbNo), ui::mrYes);
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("De novo?"), ui::mtConfirmation, ui::mbYes | ui::mbNo), ui::mrNo);
    runner.settle();
    EXPECT_EQ(runner.finish(), 0);
    ui::Free(f);
}

TEST_F(ScreenScriptTest, StepsWaitForTheModalRunHoweverSlowTheShowingIs)
{
    // Events handled while the dialog is being shown (a slow machine, a
    // handler that lets the events run) take no step: the click waits for the
    // run's loop, so its result is not lost and nothing else closes the dialog.
    ScreenScript runner(script(QStringLiteral("click B_OK\n")));
    ui::Form dialog;
    auto *ok = new ui::Button(&dialog);
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->ModalResult = ui::mrOk;
    dialog.OnActivate = [](QObject *) { QTest::qWait(60); };
    EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
    EXPECT_EQ(runner.finish(), 0);
}

TEST_F(ScreenScriptTest, AStepThatCannotRunClosesEverythingAndFails)
{
    ScreenScript runner(script(QStringLiteral("click B_Sair\nclick Nada\n")));
    auto *f = ui::Create<frame::TF_DemoSingle>();
    const int result = f->ShowModal(); // B_Sair closes it; "Nada" then finds no window
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(runner.finish(), 4);
    ui::Free(f);
    EXPECT_THROW(parseScript(QStringLiteral("click\n")), std::runtime_error);
    EXPECT_THROW(parseScript(QStringLiteral("answer Talvez\n")), std::runtime_error);
    EXPECT_EQ(parseScript(QStringLiteral("# x\n\ngrid DBGrid1 2 RAZAO_SOCIAL NOVA RAZAO\n")).front().args,
              QStringList({QStringLiteral("DBGrid1"), QStringLiteral("2"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("NOVA RAZAO")}));
}

TEST_F(ScreenScriptTest, AWindowThatRefusesToCloseIsAskedOnceAndEndsTheRun)
{
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "shown");
        ScreenScript runner(script(QStringLiteral("set Edit1 x\n")));
        auto *f = ui::Create<frame::TF_DemoSingle>();
        int asked = 0;
        f->OnCloseQuery = [&](QObject *, bool &canClose) {
            ++asked;
            canClose = false;
        };
        if (modal) {
            EXPECT_EQ(f->ShowModal(), ui::mrCancel);
        } else {
            f->Show();
            runner.settle();
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(runner.finish(), 4);
        // the window keeps its close check for a later showing
        ASSERT_TRUE(f->OnCloseQuery);
        bool canClose = true;
        f->OnCloseQuery(f, canClose);
        EXPECT_FALSE(canClose);
        ui::Free(f);
    }
}

TEST_F(ScreenScriptTest, TypedTextArrivesWholeInAnyScriptAndKeyPreviewSeesEachCharacter)
{
    const QString text = QStringLiteral("São Paulo d'Ávila ÇÃO 東京 😀");
    ScreenScript runner(script(QStringLiteral("set Memo1 %1\nset Edit1 %1\ntype %1\n").arg(text)));
    auto *f = ui::Create<frame::TF_DemoSingle>();
    f->KeyPreview = true;
    QString previewed;
    f->OnKeyPress = [&](QObject *, QChar &key) { previewed += key; };
    f->Show();
    runner.settle();
    EXPECT_EQ(runner.finish(), 0);
    EXPECT_EQ(f->Edit1->text(), text);
    EXPECT_EQ(f->Memo1->toPlainText(), text);
    EXPECT_EQ(f->Edit2->text(), text); // `type` went to the control the last `set` left to
    EXPECT_EQ(previewed, text + text + text);
    ui::Free(f);
}


// Counts the keys and the input-method commits a control receives.
class InputCount : public QObject {
public:
    int keys = 0, commits = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        keys += e->type() == QEvent::KeyPress;
        commits += e->type() == QEvent::InputMethod;
        return false;
    }
};

TEST_F(ScreenScriptTest, AGridTakesALongTextAsOneKeyAndOneCommit)
{
    // Key by key, a grid's search grows with every character typed so far.
    ScreenScript runner(script(QStringLiteral("key DBGrid1 Down\ntype %1\n").arg(QString(100000, QLatin1Char('a')))));
    auto *f = ui::Create<frame::TF_DemoSingle>();
    InputCount count;
    f->DBGrid1->installEventFilter(&count);
    f->Show();
    runner.settle();
    EXPECT_EQ(runner.finish(), 0);
    EXPECT_EQ(count.keys, 2);   // Down, then the first character
    EXPECT_EQ(count.commits, 1);
    ui::Free(f);
}

// The rows a grid had and had room for when it last painted while `when` held.
class PaintWatch : public QObject {
public:
    PaintWatch(std::function<bool()> when, QTableView *grid) : m_when(std::move(when)), m_grid(grid) {}
    int rows = 0, room = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_when() && m_grid->model()) {
            rows = m_grid->model()->rowCount();
            room = m_grid->rowHeight(0) > 0 ? m_grid->viewport()->height() / m_grid->rowHeight(0) : 0;
        }
        return false;
    }

private:
    std::function<bool()> m_when;
    QTableView *m_grid;
};

TEST_F(ScreenScriptTest, AShotShowsTheRowsTheWindowHasRoomFor)
{
    for (int code = 1; code <= 120; ++code)
        host->exec(QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (:C, 'CLIENTE')"),
                   {{QStringLiteral("C"), db::Variant(double(code))}});
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("first.png"));
    ScreenScript runner(script(QStringLiteral("shot %1\n").arg(png)));
    // The search dialog reads its rows as it opens, the shot its first step.
    ui::TDBGrid *grid = frame::F_PesquisaGlobal5->DBGrid1;
    // The grid's last painting before the picture is written is the picture's.
    PaintWatch watch([&] { return !QFile::exists(png); }, grid);
    grid->viewport()->installEventFilter(&watch);
    frame::F_PesquisaGlobal5->Open(QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE"), 1, 2, 3,
                                   frame::pgWordSearch, {});
    EXPECT_EQ(runner.finish(), 0);
    EXPECT_TRUE(QFile::exists(png));
    EXPECT_GT(watch.room, 1);
    EXPECT_GE(watch.rows, watch.room);   // as many rows as the grid has room for
}

} // namespace
} // namespace vexor::host
