/*
 * Qt objects are given class names from another framework, and questions about inheritance are
 * answered from a table of names instead of C++ types. declareOriginalClass stores a name on an
 * object, and originalClassName reads it back or derives one from the Qt class. inheritsOriginal
 * then climbs from that name, parent by parent, through the table that ancestry() holds and
 * registerOriginalClass can extend. Tags and child listing are separate helpers for the same
 * objects.
 */
#include "platform/ui/OriginalClass.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include <string_view>

namespace vexor::ui {

namespace {

// Declared names live in a dynamic property, so any QObject can carry one without a common base
// class.
constexpr char kClassProperty[] = "vexorOriginalClass";
constexpr char kTagProperty[] = "Tag";

// One link from a class to its direct parent. TObject has no row of its own, which is where a
// climb through the seeded rows ends.
struct Ancestry {
    std::string_view name;
    std::string_view parent;
};

// The framework classes the screens and helpers meet; one line per class.
constexpr Ancestry kAncestry[] = {
    {"TPersistent",              "TObject"},
    {"TComponent",               "TPersistent"},
    {"TControl",                 "TComponent"},
    {"TWinControl",              "TControl"},
    {"TGraphicControl",          "TControl"},
    {"TCustomControl",           "TWinControl"},
    // edit boxes
    {"TCustomEdit",              "TWinControl"},
    {"TEdit",                    "TCustomEdit"},
    {"TCustomMaskEdit",          "TCustomEdit"},
    {"TMaskEdit",                "TCustomMaskEdit"},
    {"TDBEdit",                  "TCustomMaskEdit"},
    {"TCustomMemo",              "TCustomEdit"},
    {"TMemo",                    "TCustomMemo"},
    {"TDBMemo",                  "TCustomMemo"},
    {"TCustomRichEdit",          "TCustomMemo"},
    {"TRichEdit",                "TCustomRichEdit"},
    {"TNumEdit",                 "TCustomEdit"},
    // buttons and boxes
    {"TButtonControl",           "TWinControl"},
    {"TButton",                  "TButtonControl"},
    {"TBitBtn",                  "TButton"},
    {"TCustomCheckBox",          "TButtonControl"},
    {"TCheckBox",                "TCustomCheckBox"},
    {"TDBCheckBox",              "TCustomCheckBox"},
    {"TRadioButton",             "TButtonControl"},
    {"TSpeedButton",             "TGraphicControl"},
    {"TToolButton",              "TGraphicControl"},
    {"TCustomLabel",             "TGraphicControl"},
    {"TLabel",                   "TCustomLabel"},
    {"TDBText",                  "TCustomLabel"},
    {"TImage",                   "TGraphicControl"},
    {"TBevel",                   "TGraphicControl"},
    {"TShape",                   "TGraphicControl"},
    // containers
    {"TCustomPanel",             "TCustomControl"},
    {"TPanel",                   "TCustomPanel"},
    {"TCustomGroupBox",          "TCustomControl"},
    {"TGroupBox",                "TCustomGroupBox"},
    {"TCustomRadioGroup",        "TCustomGroupBox"},
    {"TRadioGroup",              "TCustomRadioGroup"},
    {"TDBRadioGroup",            "TCustomRadioGroup"},
    {"TScrollingWinControl",     "TWinControl"},
    {"TScrollBox",               "TScrollingWinControl"},
    {"TCustomFrame",             "TScrollingWinControl"},
    {"TFrame",                   "TCustomFrame"},
    {"TCustomForm",              "TScrollingWinControl"},
    {"TForm",                    "TCustomForm"},
    {"TToolWindow",              "TWinControl"},
    {"TToolBar",                 "TToolWindow"},
    {"TCustomTabControl",        "TWinControl"},
    {"TPageControl",             "TCustomTabControl"},
    {"TTabSheet",                "TWinControl"},
    {"TDataModule",              "TComponent"},
    // lists, combos and grids
    {"TCustomListControl",       "TWinControl"},
    {"TCustomListBox",           "TCustomListControl"},
    {"TListBox",                 "TCustomListBox"},
    {"TCustomCombo",             "TCustomListControl"},
    {"TCustomComboBox",          "TCustomCombo"},
    {"TComboBox",                "TCustomComboBox"},
    {"TDBComboBox",              "TCustomComboBox"},
    {"TDBLookupControl",         "TCustomControl"},
    {"TDBLookupComboBox",        "TDBLookupControl"},
    {"TCustomGrid",              "TCustomControl"},
    {"TCustomDrawGrid",          "TCustomGrid"},
    {"TDrawGrid",                "TCustomDrawGrid"},
    {"TStringGrid",              "TDrawGrid"},
    {"TCustomDBGrid",            "TCustomGrid"},
    {"TDBGrid",                  "TCustomDBGrid"},
    // menus
    {"TMenuItem",                "TComponent"},
    {"TMenu",                    "TComponent"},
    {"TMainMenu",                "TMenu"},
    {"TPopupMenu",               "TMenu"},
    // the Tcx edits, grids and grid views
    {"TcxControl",               "TCustomControl"},
    {"TcxCustomEdit",            "TcxControl"},
    {"TcxCustomTextEdit",        "TcxCustomEdit"},
    {"TcxTextEdit",              "TcxCustomTextEdit"},
    {"TcxCustomMaskEdit",        "TcxCustomTextEdit"},
    {"TcxCustomDropDownEdit",    "TcxCustomMaskEdit"},
    {"TcxCustomDateEdit",        "TcxCustomDropDownEdit"},
    {"TcxDateEdit",              "TcxCustomDateEdit"},
    {"TcxDBDateEdit",            "TcxCustomDateEdit"},
    {"TcxCustomTimeEdit",        "TcxCustomMaskEdit"},
    {"TcxTimeEdit",              "TcxCustomTimeEdit"},
    {"TcxCustomComboBox",        "TcxCustomDropDownEdit"},
    {"TcxComboBox",              "TcxCustomComboBox"},
    {"TcxCustomButtonGroup",     "TcxCustomEdit"},
    {"TcxCustomRadioGroup",      "TcxCustomButtonGroup"},
    {"TcxRadioGroup",            "TcxCustomRadioGroup"},
    {"TcxDBRadioGroup",          "TcxCustomRadioGroup"},
    {"TcxCustomGrid",            "TcxControl"},
    {"TcxGrid",                  "TcxCustomGrid"},
    {"TcxCustomGridView",        "TComponent"},
    {"TcxCustomGridTableView",   "TcxCustomGridView"},
    {"TcxGridTableView",         "TcxCustomGridTableView"},
    {"TcxGridDBTableView",       "TcxGridTableView"},
    {"TcxGridBandedTableView",   "TcxGridTableView"},
    {"TcxGridDBBandedTableView", "TcxGridBandedTableView"},
    // dialogs
    {"TCommonDialog",            "TComponent"},
    {"TPrintDialog",             "TCommonDialog"},
};

// Matched by the exact Qt class name, without looking at base classes. A QLineEdit subclass with
// its own Q_OBJECT is therefore not found here and needs a declared name.
struct QtFallback {
    std::string_view qtClass;
    std::string_view original;
};

// Exact Qt class → original class of an undeclared widget.
constexpr QtFallback kQtFallback[] = {
    {"QLineEdit",      "TEdit"},
    {"QPlainTextEdit", "TMemo"},
    {"QTextEdit",      "TMemo"},
    {"QPushButton",    "TButton"},
    {"QToolButton",    "TSpeedButton"},
    {"QCheckBox",      "TCheckBox"},
    {"QRadioButton",   "TRadioButton"},
    {"QLabel",         "TLabel"},
    {"QGroupBox",      "TGroupBox"},
    {"QScrollArea",    "TScrollBox"},
    {"QComboBox",      "TComboBox"},
    {"QListWidget",    "TListBox"},
    {"QToolBar",       "TToolBar"},
    {"QTabWidget",     "TPageControl"},
    {"QMenu",          "TPopupMenu"},
    {"QAction",        "TMenuItem"},
};

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QHash<QString, QString> &ancestry()
{
    // Filled on first use, so a registration made during static initialization already finds the
    // seeded rows. The table is returned by non-const reference because registrations add to it
    // while the program runs.
    static QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Ancestry &a : kAncestry)
            t.insert(fromView(a.name), fromView(a.parent));
        return t;
    }();
    return table;
}

} // namespace

void registerOriginalClass(const char *className, const char *parentClass)
{
    // Inserting a name that is already present replaces its parent, for seeded classes too, and
    // this affects every object of that class from then on.
    if (className && parentClass)
        ancestry().insert(QString::fromUtf8(className), QString::fromUtf8(parentClass));
}

void declareOriginalClass(QObject *obj, const char *className, const char *parentClass)
{
    if (!obj || !className)
        return;
    // The name belongs to this object alone, while a parent given below is recorded for the class
    // as a whole. A name that is neither in the table nor given a parent matches only itself.
    obj->setProperty(kClassProperty, QString::fromUtf8(className));
    if (parentClass)
        registerOriginalClass(className, parentClass);
}

QString originalClassName(const QObject *obj)
{
    if (!obj)
        return {};
    // A declared name wins over the Qt class. This is what makes a MenuItem report TMenuItem,
    // since its own Qt class name is not in the fallback list.
    const QVariant declared = obj->property(kClassProperty);
    if (declared.isValid())
        return declared.toString();
    const std::string_view qtClass = obj->metaObject()->className();
    if (qtClass == "QWidget" || qtClass == "QFrame") {
        // The class name already shows that the object is a QWidget, so no checked cast is needed.
        const auto *w = static_cast<const QWidget *>(obj);
        // The answer can change during the object's life: a plain widget counts as a form while it
        // is a window, and as a panel once it is placed inside another widget.
        return w->isWindow() ? QStringLiteral("TForm") : QStringLiteral("TPanel");
    }
    for (const QtFallback &f : kQtFallback)
        if (f.qtClass == qtClass)
            return fromView(f.original);
    return {};
}

bool originalClassInherits(QStringView className, QStringView ancestor)
{
    if (className.isEmpty() || ancestor.isEmpty())
        return false;
    const QHash<QString, QString> &table = ancestry();
    // Compared before the first lookup, so a class counts as inheriting from itself even when it
    // is not in the table. For TRichEdit and TCustomMemo the names tried are TRichEdit,
    // TCustomRichEdit and TCustomMemo, a match on the third. TEdit climbs through TCustomEdit and
    // TWinControl up to TObject without meeting TCustomMemo, so the answer is false. Names are
    // case-sensitive.
    QString current = className.toString();
    // The table is small and acyclic as seeded; the bound guards a bad registration.
    for (int depth = 0; depth < 64 && !current.isEmpty(); ++depth) {
        if (current == ancestor)
            return true;
        // A name without a row gives an empty string, which ends the loop.
        current = table.value(current);
    }
    return false;
}

bool inheritsOriginal(const QObject *obj, QStringView ancestor)
{
    // A null object or one with no known class yields an empty name, and the answer is then false.
    // Callers need no null check of their own.
    return originalClassInherits(originalClassName(obj), ancestor);
}

int Tag(const QObject *obj)
{
    // An object whose tag was not set gives an invalid variant, which converts to 0, so "not set"
    // and a tag of 0 look the same to callers.
    return obj ? obj->property(kTagProperty).toInt() : 0;
}

void SetTag(QObject *obj, int tag)
{
    if (obj)
        obj->setProperty(kTagProperty, tag);
}

// Lists direct children only, in the order Qt keeps them; a caller that wants deeper levels must
// call it again for each result. The widgets stay owned by their parent, so the pointers last only
// as long as they do.
QList<QWidget *> childControls(const QWidget *container)
{
    QList<QWidget *> out;
    if (!container)
        return out;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Dialogs parented to the container are windows of their own, not controls on it. The
        // "qt_" prefix marks helper widgets that Qt creates itself, such as a scroll area's
        // viewport.
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        out.append(w);
    }
    return out;
}

} // namespace vexor::ui
