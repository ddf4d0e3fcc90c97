// Original class names and ancestry, tags.
#include "platform/ui/OriginalClass.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace vexor::ui {
namespace {

// Checks the class names and ancestry attached to Qt objects, the integer tag and the listing of a
// widget's child controls. Ancestry can be asked by name alone, while for an object the name comes
// from a declaration if there is one and otherwise from its Qt type; the inheritance check then
// starts from that name.
TEST(OriginalClass, AncestryOfTheFrameworkClasses)
{
    struct Case {
        const char *cls;
        const char *ancestor;
        bool inherits;
    };
    // TNumEdit has TCustomEdit as an ancestor but not TEdit, so a similar name proves nothing. A
    // class counts as its own ancestor, and an empty name inherits nothing, not even TObject.
    const Case cases[] = {
        {"TEdit", "TCustomEdit", true},          {"TDBEdit", "TCustomEdit", true},
        {"TMemo", "TCustomEdit", true},          {"TNumEdit", "TCustomEdit", true},
        {"TNumEdit", "TEdit", false},            {"TBitBtn", "TButton", true},
        {"TSpeedButton", "TButton", false},      {"TSpeedButton", "TGraphicControl", true},
        {"TSpeedButton", "TWinControl", false},  {"TRadioGroup", "TCustomRadioGroup", true},
        {"TDBGrid", "TCustomDBGrid", true},      {"TcxDBDateEdit", "TcxDateEdit", false},
        {"TcxDBDateEdit", "TcxCustomDateEdit", true}, {"TForm", "TWinControl", true},
        {"TMenuItem", "TControl", false},        {"TMenuItem", "TComponent", true},
        {"TEdit", "TEdit", true},                {"", "TObject", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " < " + c.ancestor);
        EXPECT_EQ(originalClassInherits(QString::fromUtf8(c.cls), QString::fromUtf8(c.ancestor)), c.inherits);
    }
}

TEST(OriginalClass, DeclaredNamesWinAndQtWidgetsGetTheirCounterpart)
{
    // Declared first so that the children on the stack are destroyed before it; a parent would
    // otherwise delete them itself.
    Form form;
    SpeedButton sb(&form);
    Button b(&form);
    QLineEdit edit(&form);
    QPlainTextEdit memo(&form);
    QCheckBox check(&form);
    QLabel label(&form);
    QWidget panel(&form);
    QSpinBox spin(&form);
    PopupMenu menu(&form);
    MenuItem *item = menu.addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    struct Case {
        QObject *obj;
        const char *name;
    };
    // The spin box has no counterpart and gives an empty name, while a plain QWidget counts as a
    // panel.
    const Case cases[] = {
        {&form, "TForm"},      {&sb, "TSpeedButton"}, {&b, "TButton"},   {&edit, "TEdit"},
        {&memo, "TMemo"},      {&check, "TCheckBox"}, {&label, "TLabel"}, {&panel, "TPanel"},
        {&spin, ""},           {&menu, "TPopupMenu"}, {item, "TMenuItem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(originalClassName(c.obj), QString::fromUtf8(c.name));
    }
    QLineEdit dbEdit(&form);
    declareOriginalClass(&dbEdit, "TDBEdit");
    EXPECT_EQ(originalClassName(&dbEdit), QStringLiteral("TDBEdit"));
    EXPECT_TRUE(inheritsOriginal(&dbEdit, u"TCustomEdit"));
    // TF_Custom is given TPanel as its parent class, and the check goes on through TPanel to reach
    // TCustomPanel.
    declareOriginalClass(&panel, "TF_Custom", "TPanel");
    EXPECT_TRUE(inheritsOriginal(&panel, u"TCustomPanel"));
}

TEST(OriginalClass, TagsAndChildControls)
{
    QWidget bar;
    auto *a = new QWidget(&bar);
    auto *b = new QWidget(&bar);
    auto *internal = new QWidget(&bar);
    // The qt_ prefix marks a widget as internal, so it is left out of the child list below; a and
    // b come back in creation order.
    internal->setObjectName(QStringLiteral("qt_internal"));
    auto *window = new Form(&bar); // an owned form is no control of the bar
    EXPECT_EQ(Tag(a), 0);
    SetTag(a, 3);
    EXPECT_EQ(Tag(a), 3);
    EXPECT_EQ(childControls(&bar), QList<QWidget *>({a, b}));
    (void)window;
}

} // namespace
} // namespace vexor::ui
