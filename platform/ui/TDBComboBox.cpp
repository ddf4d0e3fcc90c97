/*
 * Ties the selection of a combo box to one field, in both directions, through m_link. The link
 * hands the field's text to show(), which selects the matching item; a change of selection from
 * elsewhere is written back through the link and then reported by OnChange. m_showing keeps the
 * two directions apart: it is up while the code itself fills or sets the box, so those changes are
 * not taken for picks.
 */
#include "platform/ui/TDBComboBox.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/OriginalClass.h"

#include <algorithm>

namespace vexor::ui {

namespace {
void fire(QObject *sender, const TNotifyEvent &event)
{
    if (event)
        Application::instance().Guard(sender, [&] { event(sender); });
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}
} // namespace

TDBComboBox::TDBComboBox(QWidget *parent)
    : QComboBox(parent),
      FieldLinkedControl(new FieldDataLink(
          this, [this] { return currentIndex() < 0 ? QString() : currentText(); },
          [this](const QString &t) { show(t); })),
      FocusEvents(this)
{
    declareOriginalClass(this, "TDBComboBox");
    setEditable(false);
    // Any change of the selection not made by the link itself is a pick.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_showing)
            return;
        bool taken = true;
        Application::instance().Guard(this, [&] {
            taken = m_link->edited();
            if (taken)
                m_link->UpdateRecord();
        });
        if (taken)
            fire(this, OnChange);
    });
}

TDBComboBox::~TDBComboBox() = default;


QStringList TDBComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TDBComboBox::setItems(const QStringList &items)
{
    QStringList list = items;
    if (m_sorted)
        std::sort(list.begin(), list.end());
    // clear() and addItems() both move the current index, and Qt selects the first item added to
    // an empty box. Without the flag that item would be written into the field.
    m_showing = true;
    clear();
    addItems(list);
    m_showing = false;
    m_link->Reset();
}

void TDBComboBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    // Sorting rebuilds the list through setItems; switching it off leaves the items in their
    // present order.
    if (sorted)
        setItems(Items());
}

int TDBComboBox::ItemIndex() const
{
    db::Field *f = Field();
    // With a field the answer comes from its text, not from the box; only without one does the
    // box's own index count.
    return f ? findText(withoutTrailingBlanks(f->AsString())) : currentIndex();
}

void TDBComboBox::pick(int index)
{
    // m_showing is left alone, so the change handler treats this as a pick. Choosing the index
    // that is already current emits no signal and writes nothing.
    setCurrentIndex(index);
}

void TDBComboBox::show(const QString &text)
{
    // The former value is put back rather than false, so a call made while the flag is already up
    // does not lower it too early.
    const bool showing = m_showing;
    m_showing = true;
    setCurrentIndex(findText(withoutTrailingBlanks(text)));
    m_showing = showing;
}

void TDBComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    QComboBox::mouseReleaseEvent(event);
    fire(this, OnClick);
}

} // namespace vexor::ui
