// Keys as the original dispatched them: menu shortcuts from the focused
// control upwards, key preview, the Enter rule.
#include "platform/ui/KeyDispatch.h"

#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace vexor::ui {
namespace {

// Sends key and input-method events to a small form and checks who gets them: a popup menu's
// shortcut, the form's preview handlers or the focused control. The form carries two menus that
// both claim Escape, and their handlers append item names to a shared log, so its entries show
// what fired and in which order. The fixture activates a new form for each test, because focus can
// be checked only in an active window. The tests then set the focus, send events and compare the
// log, text or focused widget; some call the Enter rule directly.
class TF_Keys : public Form {
public:
    TF_Keys()
    {
        resize(400, 300);
        // The order of creation is also Qt's default tab order: edit1, edit2, memo, grid, edit3.
        // The Enter rule and SelectNext tests rely on it.
        edit1 = new QLineEdit(this);
        edit1->setObjectName(QStringLiteral("edit1"));
        edit2 = new QLineEdit(this);
        edit2->setObjectName(QStringLiteral("edit2"));
        edit2->move(0, 30);
        memo = new QPlainTextEdit(this);
        memo->setGeometry(0, 60, 200, 60);
        grid = new QTableWidget(2, 3, this);
        grid->setGeometry(0, 130, 300, 100);
        declareOriginalClass(grid, "TDBGrid");
        edit3 = new QLineEdit(this);
        edit3->move(0, 240);

        PopupMenu3 = new PopupMenu(this);
        Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
        Sair1->OnClick = [this](QObject *) { log << QStringLiteral("Sair1"); };
        setPopupMenu(PopupMenu3);

        EditMenu = new PopupMenu(this);
        Local1 = EditMenu->addItem(QStringLiteral("Local1"), QStringLiteral("Local"), QKeySequence(Qt::Key_Escape));
        Local1->OnClick = [this](QObject *) { log << QStringLiteral("Local1"); };
        Arquivo = EditMenu->addItem(QStringLiteral("Arquivo"), QStringLiteral("Arquivo"));
        Salvar = EditMenu->addItem(QStringLiteral("Salvar"), QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                   Arquivo);
        Salvar->OnClick = [this](QObject *) { log << QStringLiteral("Salvar"); };
        setPopupMenuOf(edit1, EditMenu);
    }

    QLineEdit *edit1, *edit2, *edit3;
    QPlainTextEdit *memo;
    QTableWidget *grid;
    PopupMenu *PopupMenu3, *EditMenu;
    MenuItem *Sair1, *Local1, *Arquivo, *Salvar;
    QStringList log;
};

class KeyDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = std::make_unique<TF_Keys>();
        f->Show();
        QApplication::setActiveWindow(f.get());
        // Activation comes from the window system and may arrive late. A fatal failure here keeps
        // the test body from running with a form that cannot hold the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TF_Keys> f;
};

TEST_F(KeyDispatchTest, TheInnermostMenuWithTheShortcutWins)
{
    focus(f->edit1);
    QTest::keyClick(f->edit1, Qt::Key_Escape);
    // edit2 has no menu of its own, so the search goes on up to the form's menu and finds Sair1.
    // One log entry per key shows that it stops at the first match.
    focus(f->edit2);
    QTest::keyClick(f->edit2, Qt::Key_Escape);
    EXPECT_EQ(f->log, QStringList({QStringLiteral("Local1"), QStringLiteral("Sair1")}));
}

TEST_F(KeyDispatchTest, DisabledItemsNeverFireButTakeTheKey)
{
    f->Local1->setEnabled(false);
    focus(f->edit1);
    QTest::keyClick(f->edit1, Qt::Key_Escape);
    EXPECT_TRUE(f->log.isEmpty()); // the form's Sair1 does not get it either

    // an item under a disabled parent item does not fire
    f->Arquivo->setEnabled(false);
    QTest::keyClick(f->edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(f->log.isEmpty());
    f->Arquivo->setEnabled(true);
    QTest::keyClick(f->edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f->log, QStringList({QStringLiteral("Salvar")}));
    // Click() itself respects the enabled state
    f->Sair1->setEnabled(false);
    f->Sair1->Click();
    EXPECT_EQ(f->log.size(), 1);
}

TEST_F(KeyDispatchTest, AShortcutBeatsTheControlsOwnUseOfTheKey)
{
    // Enter closes through the memo's menu instead of breaking the line
    auto *menu = new PopupMenu(f.get());
    MenuItem *fechar = menu->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    fechar->OnClick = [this](QObject *) { f->log << QStringLiteral("Fechar1"); };
    setPopupMenuOf(f->memo, menu);
    focus(f->memo);
    QTest::keyClicks(f->memo, QStringLiteral("ab"));
    QTest::keyClick(f->memo, Qt::Key_Return);
    // Qt reports this as Key_Enter with the keypad modifier, not as the Key_Return the item was
    // given, so the match has to treat both codes alike. Hence two log entries and no line break
    // in the memo.
    QTest::keyClick(f->memo, Qt::Key_Enter, Qt::KeypadModifier); // the keypad Enter is Enter too
    EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(f->log, QStringList({QStringLiteral("Fechar1"), QStringLiteral("Fechar1")}));
}

TEST_F(KeyDispatchTest, AFailingShortcutHandlerGoesToTheExceptionHandler)
{
    QString seen;
    // The handler belongs to the application object and captures a local by reference, so the
    // previous one is kept and must be put back before this test returns.
    auto saved = std::exchange(Application::instance().OnException,
                               [&](QObject *, const std::exception &e) { seen = QString::fromUtf8(e.what()); });
    // Exceptions must not pass through Qt's event delivery, so the dispatch has to catch this one
    // and hand it to OnException.
    f->Sair1->OnClick = [](QObject *) { throw db::Error(QStringLiteral("falhou ao sair")); };
    focus(f->edit2);
    QTest::keyClick(f->edit2, Qt::Key_Escape);
    Application::instance().OnException = saved;
    EXPECT_EQ(seen, QStringLiteral("falhou ao sair"));
}

TEST_F(KeyDispatchTest, KeyPreviewSeesTheKeyFirstAndMayChangeOrTakeIt)
{
    QStringList seen;
    f->OnKeyPress = [&](QObject *sender, QChar &key) {
        // Records the edit's text as it is before the key takes effect, which proves that the
        // form's handler runs ahead of the control.
        seen << QString(key) + QLatin1Char('/') + f->edit1->text();
        EXPECT_EQ(sender, f.get());
        if (key == QLatin1Char('a'))
            key = QLatin1Char('b');
        else if (key == QLatin1Char('x'))
            key = QChar(0);
    };
    focus(f->edit1);
    f->KeyPreview = false;
    QTest::keyClicks(f->edit1, QStringLiteral("a"));
    EXPECT_TRUE(seen.isEmpty()); // no preview: the form does not see its controls' keys
    f->KeyPreview = true;
    QTest::keyClicks(f->edit1, QStringLiteral("axc"));
    EXPECT_EQ(f->edit1->text(), QStringLiteral("abc"));
    // Starts from the "a" typed without preview. The next a is turned into b, giving "ab"; x is
    // set to 0 and dropped; c passes unchanged, giving "abc".
    EXPECT_EQ(seen, QStringList({QStringLiteral("a/a"), QStringLiteral("x/ab"), QStringLiteral("c/ab")}));

    // OnKeyDown sees key codes, and 0 takes the key
    f->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_D)
            key = 0;
    };
    QTest::keyClicks(f->edit1, QStringLiteral("d"));
    EXPECT_EQ(f->edit1->text(), QStringLiteral("abc"));
}

TEST_F(KeyDispatchTest, TextWithoutAKeyIsPreviewedCharacterByCharacterAndNeverDropped)
{
    QString previewed;
    QList<int> down;
    f->KeyPreview = true;
    f->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        down << key;
        key = key == Qt::Key_Q ? 0 : key; // a handler that takes one key must not take text
    };
    f->OnKeyPress = [&](QObject *, QChar &key) {
        previewed += key;
        if (key == QLatin1Char('x'))
            key = QChar(0);
        else if (key == QChar(u'ç'))
            key = QChar(u'Ç');
    };
    for (QWidget *w : {static_cast<QWidget *>(f->edit1), static_cast<QWidget *>(f->memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        previewed.clear();
        down.clear();
        focus(w);
        // a character with no key code, then an input method's commit
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ã"));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ã"));
        QApplication::sendEvent(w, &release);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("çxo 東"));
        QApplication::sendEvent(w, &commit);
        const QString shown = qobject_cast<QLineEdit *>(w) ? f->edit1->text() : f->memo->toPlainText();
        // Of the commit, ç is replaced by Ç, x is dropped and the rest passes, so "çxo 東" adds "Ço
        // 東" after the ã. The previewed string keeps the characters as they came in.
        EXPECT_EQ(shown, QStringLiteral("ãÇo 東"));
        EXPECT_EQ(previewed, QStringLiteral("ãçxo 東"));
        EXPECT_TRUE(down.isEmpty());
    }
    EXPECT_EQ(keyCodeOf(U'ã'), int(Qt::Key_Atilde));
    EXPECT_EQ(keyCodeOf(U'q'), int(Qt::Key_Q));
}

TEST_F(KeyDispatchTest, TheFormGetsItsOwnKeysWithoutPreview)
{
    QStringList seen;
    f->OnKeyPress = [&](QObject *, QChar &key) { seen << QString(key); };
    // Without an active control the form itself receives the key, so this call is no preview.
    f->setActiveControl(nullptr);
    ASSERT_EQ(f->ActiveControl(), nullptr);
    QTest::keyClick(f.get(), Qt::Key_Q);
    EXPECT_EQ(seen, QStringList({QStringLiteral("q")}));
}

TEST_F(KeyDispatchTest, EnterRuleMovesOnKeepsMemoLinesAndWalksGridColumns)
{
    f->KeyPreview = true;
    // The last argument decides about the memo: true leaves Enter to it as a line break, false
    // moves the focus on.
    f->OnKeyPress = [this](QObject *, QChar &key) { applyEnterRule(*f, key, true); };
    QSignalSpy returned(f->edit1, &QLineEdit::returnPressed);
    focus(f->edit1);
    QTest::keyClick(f->edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edit2);
    EXPECT_EQ(returned.count(), 0); // the edit never got the key

    focus(f->memo);
    QTest::keyClicks(f->memo, QStringLiteral("a"));
    QTest::keyClick(f->memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->memo);
    EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("a\n"));

    focus(f->grid);
    f->grid->setCurrentCell(0, 1);
    const int before = f->grid->currentColumn();
    QChar first(13);
    applyEnterRule(*f, first, true);
    // The table has three columns: from 1 the first call goes to 2, and the second wraps to 0
    // without leaving the grid.
    EXPECT_EQ(f->grid->currentColumn(), before + 1);
    QChar enter(13);
    applyEnterRule(*f, enter, true); // from the last column back to the first
    EXPECT_EQ(f->grid->currentColumn(), 0);
    EXPECT_EQ(enter, QChar(13)); // the grid gets the key too
    EXPECT_EQ(QApplication::focusWidget(), f->grid);

    // the browse screen's variant: the memo moves on as well
    focus(f->memo);
    QChar key(13);
    applyEnterRule(*f, key, false);
    // The rule clears the key when it has moved the focus, so that the control does not also act
    // on Enter; in the grid above it stays 13.
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(QApplication::focusWidget(), f->grid);
}

TEST_F(KeyDispatchTest, SelectNextFollowsTabOrderSkipsWhatCannotTakeTheFocusAndWraps)
{
    f->edit2->setEnabled(false);
    f->memo->hide();
    f->grid->setFocusPolicy(Qt::ClickFocus);
    EXPECT_EQ(f->FindNextControl(f->edit1, true, true), f->edit3);
    // With false as the last argument the click-only grid is accepted, while the disabled edit2
    // and the hidden memo are still passed over.
    EXPECT_EQ(f->FindNextControl(f->edit1, true, false), f->grid);
    EXPECT_EQ(f->FindNextControl(f->edit3, true, true), f->edit1); // wraps around
    // Backwards from edit3 the grid, memo and edit2 are skipped in turn, which again leaves edit1.
    EXPECT_EQ(f->FindNextControl(f->edit3, false, true), f->edit1);
    focus(f->edit3);
    f->SelectNext(f->edit3);
    EXPECT_EQ(QApplication::focusWidget(), f->edit1);
}

} // namespace
} // namespace vexor::ui
