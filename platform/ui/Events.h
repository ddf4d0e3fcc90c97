#pragma once
// Event slots in the original framework's shapes. Events are public
// std::function members: code reads them, clears them and reassigns them at
// run time, as the screens do ("keep the descendant's OnClick, put a wrapper
// in its place"); an empty slot means no handler.
//
// Keys: Key is a Qt::Key value (0 = the key was taken); Shift the modifiers.
// A key character is a QChar; QChar(0) means no key.
#include <QChar>
#include <QObject>

#include <functional>

namespace vexor::ui {

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TKeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

// What closing a form does (OnClose may change it).
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(QObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(QObject *Sender, bool &CanClose)>;

} // namespace vexor::ui
