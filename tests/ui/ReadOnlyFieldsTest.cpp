// A data-aware control whose field may not be changed takes no typing and
// says nothing: a read-only field, a dataset that may not be modified, a
// browsing dataset under a data source without AutoEdit.
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBFieldControls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vexor::ui {
namespace {

using db::ftString;

// Puts several data-aware controls through three ways of locking a field and checks that keys,
// input method text and clicks change neither the field nor the dataset's state and bring up no
// message. A table gives a factory and a set of user actions per control. For each pair of control
// and lock, the test builds the control, locks the field, replays the actions, moves the focus
// away and compares with the value read at the start. Record and data source are shared by all
// rounds, so a round has to lift its lock and leave the dataset browsing.
struct ControlKind {
    const char *name;
    const char *field;
    std::function<QWidget *(db::DataSource &)> make;
    // What a person does to change the value: keys, typed text, a click.
    std::function<void(QWidget *)> change;
};

// Returns a control without a parent, which the caller owns; the test hands it to the form and
// deletes it at the end of the round.
template <class T>
T *bound(db::DataSource &source, const char *field)
{
    auto *c = new T;
    c->setDataSource(&source);
    c->setDataField(QString::fromLatin1(field));
    return c;
}

// The commit event reaches a widget by another way than key events, so a control that filters keys
// alone would still let it through. On an unlocked edit "DRV/7" becomes "DRV/79", then "DRV/"
// after two Backspaces, then "DRV/77".
void typeIn(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClicks(w, QStringLiteral("9"));
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClick(w, Qt::Key_Backspace);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("77"));
    QApplication::sendEvent(w, &commit);
}

// The field name in a row and the one inside its factory must agree: the control is bound to the
// second, while the test reads and locks the first.
const ControlKind kControls[] = {
    {"TDBEdit", "NOME", [](db::DataSource &s) -> QWidget * { return bound<TDBEdit>(s, "NOME"); }, typeIn},
    {"TDBMemo", "NOME", [](db::DataSource &s) -> QWidget * { return bound<TDBMemo>(s, "NOME"); },
     [](QWidget *w) {
         typeIn(w);
         QTest::keyClick(w, Qt::Key_Return);
     }},
    {"TcxDBDateEdit", "DATA", [](db::DataSource &s) -> QWidget * { return bound<TcxDBDateEdit>(s, "DATA"); }, typeIn},
    {"TDBCheckBox", "FLAG",
     [](db::DataSource &s) -> QWidget * {
         auto *c = bound<TDBCheckBox>(s, "FLAG");
         c->ValueChecked = QStringLiteral("S");
         c->ValueUnchecked = QStringLiteral("N");
         return c;
     },
     [](QWidget *w) {
         QTest::mouseClick(w, Qt::LeftButton);
         QTest::keyClick(w, Qt::Key_Space);
         static_cast<TDBCheckBox *>(w)->userClick();
     }},
    {"TDBComboBox", "FLAG",
     [](db::DataSource &s) -> QWidget * {
         auto *c = bound<TDBComboBox>(s, "FLAG");
         c->setItems({QStringLiteral("N"), QStringLiteral("S")});
         return c;
     },
     [](QWidget *w) {
         QTest::keyClick(w, Qt::Key_Up);
         // The record holds "S", the second item, so both Up and pick(0) aim at "N", a real change
         // if it got through.
         static_cast<TDBComboBox *>(w)->pick(0);
     }},
    {"TcxDBRadioGroup", "FLAG",
     [](db::DataSource &s) -> QWidget * {
         auto *c = bound<TcxDBRadioGroup>(s, "FLAG");
         c->setItems({QStringLiteral("Não"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("S")}, 2);
         return c;
     },
     [](QWidget *w) { w->findChildren<QRadioButton *>().at(0)->click(); }},
};

class ReadOnlyFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.FieldDefs = {{QStringLiteral("NOME"), ftString, 40},
                          {QStringLiteral("DATA"), ftString, 10},
                          {QStringLiteral("FLAG"), ftString, 1}};
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("DRV/7"));
        data.FieldByName(QStringLiteral("DATA"))->setAsString(QStringLiteral("01/02/2026"));
        data.FieldByName(QStringLiteral("FLAG"))->setAsString(QStringLiteral("S"));
        data.Post();
        source.setDataSet(&data);
        other = new QLineEdit(&form);
        form.resize(300, 200);
        form.Show();
        QApplication::setActiveWindow(&form);
        // Focus changes reach widgets only in an active window, and the test needs them to make a
        // control write on leaving.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    ScriptedDialogs dialogs;
    db::MemoryDataset data;
    db::DataSource source;
    Form form;
    QLineEdit *other = nullptr;
};

TEST_F(ReadOnlyFields, AControlWhoseFieldMayNotChangeTakesNoTypingAndSaysNothing)
{
    struct Case {
        const char *name;
        std::function<void(db::Field &)> lock;
        db::DataSetState state; // the dataset's state while the person types
    };
    const Case cases[] = {
        {"read-only field, editing", [](db::Field &f) { f.ReadOnly = true; }, db::dsEdit},
        {"read-only field, browsing", [](db::Field &f) { f.ReadOnly = true; }, db::dsBrowse},
        {"browsing without AutoEdit", [this](db::Field &) { source.AutoEdit = false; }, db::dsBrowse},
    };
    for (const ControlKind &kind : kControls) {
        SCOPED_TRACE(kind.name);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            QWidget *control = kind.make(source);
            control->setParent(&form);
            control->setGeometry(0, 40, 200, 60);
            control->show();
            db::Field &field = *data.FieldByName(QString::fromLatin1(kind.field));
            const QString before = field.AsString();
            // Locked after the control is bound and shown, so a state the control took only at
            // binding would be out of date.
            c.lock(field);
            if (c.state == db::dsEdit)
                data.Edit();
            control->setFocus();
            kind.change(control);
            other->setFocus(); // a leave writes whatever is pending
            EXPECT_EQ(field.AsString(), before);
            // While browsing, this shows that typing started no edit; while editing, that nothing
            // ended it.
            EXPECT_EQ(data.State(), c.state);
            EXPECT_TRUE(dialogs.messages().empty());
            if (auto *line = qobject_cast<QLineEdit *>(control)) {
                EXPECT_EQ(line->text(), before);
            }
            // Nothing is left pending for a post.
            if (data.State() == db::dsEdit) {
                data.Post();
                EXPECT_EQ(field.AsString(), before);
            }
            // Field and source outlive the round, so a lock left on would carry into the next
            // case.
            field.ReadOnly = false;
            source.AutoEdit = true;
            // The same control takes typing once the field may change.
            if (c.state == db::dsBrowse && kind.field == QLatin1String("NOME")) {
                control->setFocus();
                kind.change(control);
                other->setFocus();
                EXPECT_NE(field.AsString(), before);
                // Drops the edit that typing began, so the next round finds "DRV/7" and a browsing
                // dataset.
                data.Cancel();
            }
            delete control;
            dialogs.clear();
        }
    }
}

} // namespace
} // namespace vexor::ui
