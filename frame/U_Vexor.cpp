/*
 * Chooses between two Variants, flattens a text to one line, and works on the child controls of a
 * container, either switching its inputs or lining up its buttons. HabilitaControles compares each
 * child's class name with an ordered rule table, and descends into the children that holdsControls
 * accepts. OrganizaBarra collects visible controls by tag, positions them, and then repeats that
 * order in the bar's box layout if it has one. The routines keep no state between calls.
 */
#include "frame/U_Vexor.h"

#include "platform/ui/OriginalClass.h"
#include "platform/ui/SysUtils.h"

#include <QBoxLayout>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <string_view>

namespace vexor::frame {

db::Variant IIf(const db::Variant &Condicao, const db::Variant &SeVerdadeiro, const db::Variant &SeFalso)
{
    return Condicao.toBool() ? SeVerdadeiro : SeFalso;
}

QString TextoEmUmaLinha(const QString &Texto)
{
    QString text = Texto;
    // CR LF has to be reduced first: replacing CR alone would turn it into two breaks and add an
    // empty line. For example "a\r\n b\n" splits into "a", " b" and "", the last is dropped, and
    // the result is "a b". An empty line in the middle still adds its blank, so "a\n\nb" gives two
    // blanks between the letters.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // a break at the very end adds no line
    QString result;
    for (const QString &line : lines)
        result += ui::Trim(line) + QLatin1Char(' ');
    return ui::Trim(result);
}

namespace {

enum class Action { None, ReadOnly, Enable };

// The first class of the list that the control belongs to decides.
struct Rule {
    std::string_view cls;
    Action action;
};
// The order matters: TEdit and TDBEdit descend from TCustomEdit, so behind it they would be
// disabled instead of becoming read-only.
constexpr Rule kRules[] = {
    {"TEdit",             Action::ReadOnly},
    {"TDBEdit",           Action::ReadOnly},
    {"TCustomEdit",       Action::Enable},
    {"TButton",           Action::Enable},
    {"TSpeedButton",      Action::Enable},
    {"TCustomRadioGroup", Action::Enable},
    {"TCheckBox",         Action::Enable},
    {"TDBCheckBox",       Action::Enable},
    {"TcxRadioGroup",     Action::Enable},
    {"TcxDBRadioGroup",   Action::Enable},
    {"TcxDateEdit",       Action::Enable},
    {"TcxDBDateEdit",     Action::Enable},
    {"TDBLookupComboBox", Action::Enable},
    {"TcxGrid",           Action::Enable},
};

// Windowed controls whose inner widgets are parts of the control, not controls of the form.
constexpr std::string_view kClosedControls[] = {
    "TCustomEdit", "TCustomCombo", "TcxCustomEdit", "TDBLookupControl", "TCustomListControl",
};

bool inherits(const QString &cls, std::string_view ancestor)
{
    return ui::originalClassInherits(cls, QString::fromLatin1(ancestor.data(), qsizetype(ancestor.size())));
}

// Decides whether HabilitaControles descends into a control: it must be a TWinControl, be none of
// the closed controls, and have child controls at all.
bool holdsControls(QWidget *w, const QString &cls)
{
    if (!inherits(cls, "TWinControl"))
        return false;
    for (std::string_view closed : kClosedControls)
        if (inherits(cls, closed))
            return false;
    return !ui::childControls(w).isEmpty();
}

void setReadOnly(QWidget *w, bool readOnly)
{
    // On a property the class does not declare, setProperty would quietly create a dynamic one, so
    // the declaration is looked up first.
    if (w->metaObject()->indexOfProperty("readOnly") >= 0)
        w->setProperty("readOnly", readOnly);
}

} // namespace

void HabilitaControles(QWidget *Controle, bool Habilita)
{
    if (!Controle)
        return;
    for (QWidget *w : ui::childControls(Controle)) {
        const QString cls = ui::originalClassName(w);
        // Descending does not replace the control's own rule: a container that also matches the
        // table is switched itself as well.
        if (holdsControls(w, cls))
            HabilitaControles(w, Habilita);
        Action action = Action::None;
        for (const Rule &r : kRules) {
            if (inherits(cls, r.cls)) {
                action = r.action;
                break;
            }
        }
        switch (action) {
        case Action::ReadOnly:
            setReadOnly(w, !Habilita);
            break;
        case Action::Enable:
            w->setEnabled(Habilita);
            break;
        case Action::None:
            break;
        }
    }
}

void OrganizaBarra(QWidget *Barra)
{
    if (!Barra)
        return;
    const QList<QWidget *> controls = ui::childControls(Barra);
    const int n = int(controls.size());
    int position = 0;
    QList<QWidget *> placed;
    // Tags are tried in ascending order, whatever the order of the children. With widths 50, 40
    // and 30 for tags 0, 1 and 2 and tag 1 hidden, tag 0 goes to x 0 and tag 2 to x 50.
    for (int tag = 0; tag < n; ++tag) {
        for (QWidget *w : controls) {
            if (ui::Tag(w) != tag)
                continue;
            // isHidden looks at the control's own state, so a bar that is not on screen yet can be
            // arranged; isVisible would be false for its buttons then.
            if (!w->isHidden()) {
                w->move(position, w->y());
                position += w->width();
                placed << w;
            }
            // The break also runs for a hidden control, so a second control with the same tag does
            // not take its place.
            break; // only the first control with a tag is placed
        }
    }
    // A bar that lays out its controls would put them back in its own order
    // at the next show or resize: give it the placed order.
    if (auto *box = qobject_cast<QBoxLayout *>(Barra->layout())) {
        int at = 0;
        for (QWidget *w : placed) {
            // Taking each widget out and inserting it from index 0 upwards leaves the layout items
            // that were not placed behind the placed ones.
            box->removeWidget(w);
            box->insertWidget(at++, w);
        }
    }
}

} // namespace vexor::frame
