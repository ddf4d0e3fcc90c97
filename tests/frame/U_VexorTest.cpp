// The helper routines that need no database: IIf, the one-line text, and the
// two screen routines.
#include "frame/U_Vexor.h"

#include "platform/ui/TNumEdit.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

namespace vexor::frame {
namespace {

// Two groups of tests: IIf and TextoEmUmaLinha are checked by comparing return values,
// HabilitaControles and OrganizaBarra by building small widget trees, running the routine on the
// parent and reading the state of the children afterwards. The parent widgets live on the stack
// and own their children, so each tree goes away with its test or case. As with any QWidget, a
// QApplication must exist before the widget tests run.
TEST(IIf, ChoosesByTheConditionConvertedToBoolean)
{
    struct Case {
        const char *name;
        db::Variant condition;
        bool expected;
    };
    // Any number other than zero is true. 0.5 must not be cut to 0 on the way, which would turn
    // the choice round.
    const Case cases[] = {
        {"true", db::Variant(true), true},     {"false", db::Variant(false), false},
        {"one", db::Variant(1), true},          {"zero", db::Variant(0), false},
        {"double", db::Variant(0.5), true},     {"text True", db::Variant("True"), true},
        {"text false", db::Variant("false"), false},
    };
    // Two values of different types, so the type check below shows both which one was returned and
    // that it was not converted.
    const db::Variant yes(QStringLiteral("S")), no(2.5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Variant r = IIf(c.condition, yes, no);
        EXPECT_EQ(r, c.expected ? yes : no);
        EXPECT_EQ(r.type(), c.expected ? db::VarType::String : db::VarType::Double); // a copy, type kept
    }
    // A null condition is an error and does not count as false, and neither does a text that is no
    // boolean. A null among the two values is no problem, as the last check shows.
    EXPECT_THROW(IIf(db::Variant::null(), yes, no), db::Error);
    EXPECT_THROW(IIf(db::Variant("talvez"), yes, no), db::Error);
    EXPECT_TRUE(IIf(true, db::Variant::null(), no).isNull());
}

TEST(TextoEmUmaLinha, FoldsTheLinesTrimmedWithOneBlankEach)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Each line is trimmed and the lines are joined with one blank. The first case has the lines
    // "a", "" and "b", so two joins meet around the empty one and leave two blanks. Empty lines at
    // the end leave nothing: the last case gives just "a".
    const Case cases[] = {
        {" a \r\n\r\nb ", "a  b"},         // an empty line leaves two blanks
        {"a\nb\rc", "a b c"},              // LF and CR alone break lines too
        {"\tum\t\r\n dois \r\n", "um dois"}, // control characters go; a final break adds no line
        {"", ""},
        {"\r\n", ""},
        {"so uma", "so uma"},
        {"a\r\n\r\n\r\n", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextoEmUmaLinha(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(HabilitaControles, EditsBecomeReadOnlyOtherInputsAreDisabledLabelsStay)
{
    // The inputs are spread over two levels of panels, so a routine that looked only at the form's
    // direct children would miss every one of them.
    QWidget form;
    auto *panel = new QWidget(&form);
    auto *edit = new QLineEdit(panel);
    auto *button = new ui::Button(panel);
    auto *label = new QLabel(panel);
    auto *inner = new QWidget(panel); // a nested panel is visited too
    auto *innerEdit = new QLineEdit(inner);
    auto *speed = new ui::SpeedButton(inner);
    auto *memo = new QPlainTextEdit(inner);
    auto *num = new ui::TNumEdit(inner);
    auto *check = new QCheckBox(inner);
    auto *dbEdit = new QLineEdit(inner);
    // The declared name decides over the Qt class. dbEdit and combo are both QLineEdit, yet one
    // becomes read-only and the other disabled; likewise one QTableView stays enabled and the
    // other does not.
    ui::declareOriginalClass(dbEdit, "TDBEdit");
    auto *grid = new QTableView(inner);
    ui::declareOriginalClass(grid, "TDBGrid"); // not in the list: a plain data grid stays
    auto *cxGrid = new QTableView(inner);
    ui::declareOriginalClass(cxGrid, "TcxGrid");
    auto *combo = new QLineEdit(inner);
    ui::declareOriginalClass(combo, "TDBLookupComboBox");

    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    // A read-only edit stays enabled, so its text can still be selected and copied.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(innerEdit->isReadOnly());
    EXPECT_TRUE(dbEdit->isReadOnly());
    EXPECT_TRUE(dbEdit->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_FALSE(memo->isEnabled());   // any other edit box is disabled
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_FALSE(num->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(cxGrid->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    // The panels must stay enabled themselves, because Qt disables all children of a disabled
    // widget, and the edits would then be cut off too.
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(inner->isEnabled());

    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(innerEdit->isReadOnly());
    // The element type is spelled out because the pointers are of different classes, from which
    // the compiler could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{button, speed, memo, num, check, cxGrid, combo})
        EXPECT_TRUE(w->isEnabled());
}

TEST(OrganizaBarra, PlacesVisibleControlsByTag)
{
    struct Button {
        int tag, width;
        bool visible;
        int startX;
    };
    struct Case {
        const char *name;
        std::vector<Button> buttons;
        std::vector<int> expectedX;
    };
    // A control's x is the sum of the widths of the visible controls placed before it in tag
    // order. In the first case tag 0 (width 40) goes to 0, tag 1 (width 50) to 40 and tag 2 to 90.
    // Expected positions are listed in creation order, not by tag. With three controls, tags -1
    // and 3 are out of range.
    const Case cases[] = {
        {"tags 2 0 1", {{2, 30, true, 500}, {0, 40, true, 500}, {1, 50, true, 500}}, {90, 0, 40}},
        {"a hidden one keeps its place and takes none", {{0, 40, true, 7}, {1, 50, false, 300}, {2, 30, true, 9}}, {0, 300, 40}},
        {"two with tag 0: only the first", {{0, 40, true, 200}, {0, 50, true, 200}, {1, 30, true, 200}}, {0, 200, 40}},
        {"tags out of range keep their places", {{-1, 40, true, 11}, {3, 50, true, 22}, {0, 30, true, 33}}, {11, 22, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget bar;
        bar.resize(800, 30);
        std::vector<QWidget *> made;
        for (const Button &b : c.buttons) {
            auto *w = new ui::SpeedButton(&bar);
            // The starting x differs from the computed place, so a control that was not moved is
            // noticed. The y of 2 must remain.
            w->setGeometry(b.startX, 2, b.width, 26);
            ui::SetTag(w, b.tag);
            // The bar is never shown, so isVisible() is false for every child. Only the explicit
            // hide() sets this one apart, through isHidden().
            if (!b.visible)
                w->hide();
            made.push_back(w);
        }
        OrganizaBarra(&bar);
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->x(), c.expectedX[i]) << "control " << i;
            EXPECT_EQ(made[i]->y(), 2);
        }
    }
}

} // namespace
} // namespace vexor::frame
