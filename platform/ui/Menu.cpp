/*
 * Popup menus are tied to controls through a dynamic property, which popupMenuOf reads and
 * setPopupMenuOf writes. A key reaches an item through IsShortCut, which searches the item tree
 * with FindItem and then calls Click. A mouse choice arrives through Qt's triggered signal
 * instead, and both routes end in OnClick.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vexor::ui {

namespace {
constexpr char kPopupProperty[] = "vexorPopupMenu";
} // namespace

MenuItem::MenuItem(QObject *parent, const QString &caption, const QKeySequence &shortCut)
    : QAction(parent)
{
    declareOriginalClass(this, "TMenuItem");
    if (caption == QLatin1String("-"))
        setSeparator(true);
    else
        setText(caption);
    setShortCut(shortCut);
    connect(this, &QAction::triggered, this, [this] {
        // Chosen with the mouse or the keyboard in the open menu.
        Application::instance().Guard(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

void MenuItem::setShortCut(const QKeySequence &shortCut)
{
    m_shortCut = shortCut;
    // Shown in the menu; Qt's shortcut map must never act on it (only the
    // dispatcher resolves shortcuts), so its context is the hidden menu.
    setShortcutContext(Qt::WidgetShortcut);
    setShortcut(shortCut);
}

void MenuItem::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

QMenu *MenuItem::submenu()
{
    if (!menu()) {
        auto *sub = new QMenu(qobject_cast<QWidget *>(parent()));
        setMenu(sub);
    }
    return menu();
}

PopupMenu::PopupMenu(QWidget *parent)
    : QMenu(parent)
{
    declareOriginalClass(this, "TPopupMenu");
}

MenuItem *PopupMenu::addItem(const QString &objectName, const QString &caption, const QKeySequence &shortCut,
                             MenuItem *parentItem)
{
    // The popup owns the item even when it is displayed in a submenu. The parent link set below is
    // what IsShortCut climbs to test the enabled state.
    auto *item = new MenuItem(this, caption, shortCut);
    item->setObjectName(objectName);
    item->m_parentItem = parentItem;
    if (parentItem)
        parentItem->submenu()->addAction(item);
    else
        addAction(item);
    return item;
}

namespace {
void collect(const QMenu *menu, QList<MenuItem *> &out)
{
    for (QAction *a : menu->actions()) {
        auto *item = qobject_cast<MenuItem *>(a);
        if (!item)
            continue;
        // An item goes in before its sub-items, so among duplicate shortcuts the one listed first
        // is the one FindItem returns.
        out.append(item);
        if (item->menu())
            collect(item->menu(), out);
    }
}
} // namespace

QList<MenuItem *> PopupMenu::allItems() const
{
    QList<MenuItem *> out;
    collect(this, out);
    return out;
}

MenuItem *PopupMenu::FindItem(const QKeySequence &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (MenuItem *item : allItems())
        if (!item->ShortCut().isEmpty() && item->ShortCut() == key)
            return item;
    return nullptr;
}

bool PopupMenu::IsShortCut(const QKeySequence &key)
{
    MenuItem *item = FindItem(key);
    if (!item)
        return false;
    // An enabled item under a disabled parent still takes the key without firing. The search is
    // not resumed, so a later enabled item with the same shortcut does not fire either.
    for (MenuItem *p = item; p; p = p->parentItem())
        if (!p->isEnabled())
            return true; // taken, but a disabled item never fires
    item->Click();
    return true;
}

void PopupMenu::Popup(const QPoint &globalPos)
{
    popup(globalPos);
}

PopupMenu *popupMenuOf(const QWidget *control)
{
    if (!control)
        return nullptr;
    return qobject_cast<PopupMenu *>(control->property(kPopupProperty).value<QObject *>());
}

void setPopupMenuOf(QWidget *control, PopupMenu *menu)
{
    if (!control)
        return;
    // Drops the old menu's destroyed handler, which would otherwise clear the property after it
    // already points to the new menu.
    if (PopupMenu *old = popupMenuOf(control))
        QObject::disconnect(old, nullptr, control, nullptr);
    // Removes the earlier popup connection, so that one right click does not open two menus.
    QObject::disconnect(control, &QWidget::customContextMenuRequested, nullptr, nullptr);
    control->setProperty(kPopupProperty, QVariant::fromValue<QObject *>(menu));
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    // The property holds a bare pointer, so it must be cleared when the menu dies or popupMenuOf
    // would read a dead object.
    QObject::connect(menu, &QObject::destroyed, control, [control] {
        control->setProperty(kPopupProperty, QVariant());
    });
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<PopupMenu> m(menu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, m](const QPoint &pos) {
        if (m)
            m->Popup(control->mapToGlobal(pos));
    });
}

} // namespace vexor::ui
