#pragma once
// Menus as the original has them: a popup menu attached to a control, items
// with a click event and a shortcut.
//
// Shortcuts are the original's, not Qt's: a key is matched against the popup
// menus from the focused control upwards to its form (KeyDispatch.h); the
// innermost menu holding an item with that shortcut takes the key, and the
// item fires only when it and its parent items are enabled. Qt's own shortcut
// handling never sees these items.
//
// Click() fires OnClick only when the item is enabled. An error raised by a
// handler fired through a shortcut or the mouse goes to the exception handler.
#include "platform/ui/Events.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

class QWidget;

namespace vexor::ui {

class MenuItem : public QAction {
    Q_OBJECT
public:
    // A separator when caption is "-".
    explicit MenuItem(QObject *parent = nullptr, const QString &caption = {},
                      const QKeySequence &shortCut = {});

    TNotifyEvent OnClick;
    // Fires OnClick when the item is enabled.
    void Click();

    QKeySequence ShortCut() const { return m_shortCut; }
    void setShortCut(const QKeySequence &shortCut);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    // Sub-items (a submenu), made on first use.
    QMenu *submenu();
    MenuItem *parentItem() const { return m_parentItem; }

private:
    friend class PopupMenu;
    QKeySequence m_shortCut;
    MenuItem *m_parentItem = nullptr;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);

    // Adds an item (a separator when caption is "-").
    MenuItem *addItem(const QString &objectName, const QString &caption,
                      const QKeySequence &shortCut = {}, MenuItem *parentItem = nullptr);
    // The items in order, depth first (an item, then its sub-items).
    QList<MenuItem *> allItems() const;
    // The first item, depth first, whose shortcut is `key`.
    MenuItem *FindItem(const QKeySequence &key) const;
    // The original's shortcut test: true when an item holds the shortcut (the
    // key is taken); the item is clicked when it and its parents are enabled.
    bool IsShortCut(const QKeySequence &key);
    // Shows the menu at a global position.
    void Popup(const QPoint &globalPos);
};

// The popup menu attached to a control (nullptr when none).
PopupMenu *popupMenuOf(const QWidget *control);
// Attaches `menu` to `control`: right click shows it, its shortcuts act while
// the focus is in `control` or below it.
void setPopupMenuOf(QWidget *control, PopupMenu *menu);

} // namespace vexor::ui
