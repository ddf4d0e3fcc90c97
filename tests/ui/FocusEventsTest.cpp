// Enter and exit of every control that has them: a move between controls of
// the form fires them once; another window, a pop-up, hiding and closing do not.
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBFieldControls.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TNumEdit.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace vexor::ui {
namespace {

using db::ftFloat;
using db::ftString;

struct ControlKind {
    const char *name;
    std::function<std::pair<QWidget *, FocusEvents *>(db::DataSource &)> make;
    QWidget *focusTarget(QWidget *w) const { return w->focusProxy() ? w->focusProxy() : w; }
};

template <class T>
std::pair<QWidget *, FocusEvents *> bound(db::DataSource &source, const char *field)
{
    auto *c = new T;
    c->setDataSource(&source);
    c->setDataField(QString::fromLatin1(field));
    return {c, c};
}

class FocusEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.FieldDefs = {{QStringLiteral("CODIGO"), ftFloat, 0}, {QStringLiteral("NOME"), ftString, 40}};
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("CODIGO"))->setAsFloat(1234.5);
        data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("UM"));
        data.Post();
        source.setDataSet(&data);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(0, 0, 100, 24);
    }

    // Makes `control` one of the form's controls and counts its events.
    void watch(QWidget *control, FocusEvents *events)
    {
        control->setParent(&form);
        control->setGeometry(0, 40, 200, 60);
        control->show();
        events->OnEnter = [this](QObject *) { ++enters; };
        events->OnExit = [this](QObject *) { ++exits; };
    }
    static void activate(QWidget *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void showForm()
    {
        form.resize(300, 200);
        activate(&form);
        other->setFocus();
        enters = exits = 0;
    }
    void eachControl(const std::function<void(QWidget *target)> &check);
    // A new control of `kind` on the shown form, given the focus: one enter.
    QWidget *focusNew(const ControlKind &kind, QWidget *&control)
    {
        FocusEvents *events = nullptr;
        std::tie(control, events) = kind.make(source);
        watch(control, events);
        showForm();
        QWidget *target = kind.focusTarget(control);
        target->setFocus();
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        return target;
    }

    ScriptedDialogs dialogs;
    db::MemoryDataset data;
    db::DataSource source;
    Form form;
    QLineEdit *other = nullptr;
    int enters = 0, exits = 0;
};

const ControlKind kControls[] = {
    {"TDBEdit", [](db::DataSource &s) { return bound<TDBEdit>(s, "NOME"); }},
    {"TDBMemo", [](db::DataSource &s) { return bound<TDBMemo>(s, "NOME"); }},
    {"TcxDBDateEdit", [](db::DataSource &s) { return bound<TcxDBDateEdit>(s, "NOME"); }},
    {"TDBCheckBox", [](db::DataSource &s) { return bound<TDBCheckBox>(s, "NOME"); }},
    {"TDBComboBox", [](db::DataSource &s) { return bound<TDBComboBox>(s, "NOME"); }},
    {"TNumEdit", [](db::DataSource &) { auto *c = new TNumEdit; return std::pair<QWidget *, FocusEvents *>(c, c); }},
    {"TMemo", [](db::DataSource &) { auto *c = new TMemo; return std::pair<QWidget *, FocusEvents *>(c, c); }},
    {"TDBLookupComboBox",
     [](db::DataSource &) { auto *c = new TDBLookupComboBox; return std::pair<QWidget *, FocusEvents *>(c, c); }},
    {"TDBGrid",
     [](db::DataSource &s) {
         auto *c = new TDBGrid;
         c->setDataSource(&s);
         return std::pair<QWidget *, FocusEvents *>(c, c);
     }},
    {"TcxGrid",
     [](db::DataSource &s) {
         auto *c = new TcxGrid;
         auto *view = new TcxGridDBTableView(c);
         c->setView(view);
         view->CreateColumn()->DataBinding.FieldName = QStringLiteral("NOME");
         view->DataController.setDataSource(&s);
         return std::pair<QWidget *, FocusEvents *>(c, c);
     }},
};

// Runs `check` for a control of every kind, focused on the shown form.
void FocusEventsTest::eachControl(const std::function<void(QWidget *target)> &check)
{
    data.Open();
    for (const ControlKind &kind : kControls) {
        SCOPED_TRACE(kind.name);
        QWidget *control = nullptr;
        check(focusNew(kind, control));
        delete control;
    }
}

TEST_F(FocusEventsTest, AMoveBetweenControlsOfTheFormFiresExitAndEnterOnce)
{
    eachControl([this](QWidget *target) {
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        // Taking the focus to the form itself (ActiveControl := nil) is a leave too.
        target->setFocus();
        form.setActiveControl(nullptr);
        EXPECT_EQ(enters, 2);
        EXPECT_EQ(exits, 2);
    });
}

TEST_F(FocusEventsTest, ADialogAPopUpOrHidingTheFormFiresNoExit)
{
    eachControl([this](QWidget *target) {
        // Another window takes the activation (an error screen), then gives it back.
        {
            Form dialog;
            auto *button = new QLineEdit(&dialog);
            activate(&dialog);
            button->setFocus();
            EXPECT_TRUE(button->hasFocus());
            dialog.hide();
        }
        activate(&form);
        EXPECT_TRUE(target->hasFocus());
        // A pop-up (a combo box's list, a menu) takes the focus and closes.
        {
            QWidget popup(&form, Qt::Popup);
            auto *list = new QLineEdit(&popup);
            popup.show();
            list->setFocus();
            popup.close();
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);

        // Hiding (a modal run ending) fires no exit; showing again enters afresh.
        form.hide();
        EXPECT_EQ(exits, 0);
        activate(&form);
        target->setFocus();
        EXPECT_EQ(enters, 2);
        EXPECT_EQ(exits, 0);
    });
}

TEST_F(FocusEventsTest, ALeaveTheControlRefusesKeepsTheFocusAndFiresNothing)
{
    auto *edit = new TDBEdit;
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("CODIGO"));
    watch(edit, edit);
    auto *num = new TNumEdit;
    watch(num, num);
    num->move(0, 120);
    data.Open();
    showForm();

    // A text the field will not take: reported, the focus stays, all of it selected.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(exits, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("abc")));
    // Once it is right, the leave goes through: one exit, one enter.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    num->setFocus();
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(data.FieldByName(QStringLiteral("CODIGO"))->AsFloat(), 7.0);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 2);

    // The numeric edit out of its range: same rule.
    num->MinValue = 1;
    num->MaxValue = 10;
    num->setText(QStringLiteral("11"));
    other->setFocus();
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(FocusEventsTest, AnExitHandlerThatRaisesKeepsTheFocus)
{
    eachControl([this](QWidget *target) {
        QWidget *control = target;
        while (control->parentWidget() != &form)
            control = control->parentWidget();
        FocusEvents *events = dynamic_cast<FocusEvents *>(control);
        ASSERT_NE(events, nullptr);
        int refused = 0;
        events->OnExit = [&](QObject *) {
            ++refused;
            throw Abort();
        };
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(refused, 1);
        EXPECT_TRUE(target->hasFocus());
        // The next control's enter never fired; a later leave tries again.
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(refused, 2);
        EXPECT_TRUE(target->hasFocus());
        EXPECT_TRUE(dialogs.messages().empty()); // the silent abort says nothing
        // A handler that lets it go: the move goes through, one enter.
        events->OnExit = [this](QObject *) { ++exits; };
        other->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(enters, 1);
    });
}

TEST_F(FocusEventsTest, AControlDeletedByItsOwnExitOrCheckLetsTheMoveGoOn)
{
    data.Open();
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "exit handler deletes and raises" : "exit handler deletes");
        for (const ControlKind &kind : kControls) {
            SCOPED_TRACE(kind.name);
            QWidget *created = nullptr;
            focusNew(kind, created);
            QPointer<QWidget> control = created;
            dynamic_cast<FocusEvents *>(created)->OnExit = [&control, raises](QObject *) {
                delete control.data();
                if (raises)
                    throw Abort();
            };
            other->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(control.isNull());
            EXPECT_TRUE(other->hasFocus());
            delete control.data();
        }
    }
    // The numeric edit whose range check deletes it.
    auto *num = new TNumEdit;
    watch(num, num);
    showForm();
    num->setFocus();
    num->MinValue = 1;
    num->MaxValue = 10;
    num->setText(QStringLiteral("11"));
    QPointer<TNumEdit> alive = num;
    num->OnOutOfRange = [&alive](QObject *) { delete alive.data(); };
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(FocusEventsTest, AGridGetsItsExitWhenTheFocusLeavesItsView)
{
    auto *grid = new TcxGrid;
    auto *view = new TcxGridDBTableView(grid);
    grid->setView(view);
    view->CreateColumn()->DataBinding.FieldName = QStringLiteral("NOME");
    view->DataController.setDataSource(&source);
    watch(grid, grid);
    data.Open();
    showForm();
    view->setFocus();
    EXPECT_EQ(enters, 1);
    other->setFocus();
    EXPECT_EQ(exits, 1);
}

} // namespace
} // namespace vexor::ui
