#pragma once
// Keys as the original framework dispatched them, for every widget inside a
// Form (one application-wide event filter, installed by the first Form):
//
//  1. Menu shortcuts: from the focused control up to its form, the first
//     attached popup menu holding an item with the key's shortcut takes the
//     key (the innermost wins); the item fires when it and its parent items
//     are enabled, a disabled one never fires.
//  2. Key preview: when the form's KeyPreview is on, its OnKeyDown sees the
//     key before the control, then (for a key that types a character) its
//     OnKeyPress. Setting the key to 0 takes it; changing the character sends
//     the control the changed character instead.
//  3. The control gets the key.
//
// Text that arrives without a key (an input method's commit, or a key event
// with text and no key code) is typed characters only: no menu shortcut and no
// OnKeyDown/OnKeyUp see it, while with key preview OnKeyPress sees each
// character and may change or take it, as for typed keys.
//
// Tab and Shift+Tab stay Qt's focus moves. Handlers run through the
// application's guard; a key whose handler raised is taken.
//
// Known difference: a control's own OnKeyDown runs after the form's
// OnKeyPress (the original ran it before); no screen depends on that order.
#include <QChar>
#include <QKeySequence>
#include <QObject>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace vexor::ui {

class Form;

class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    // Installs the dispatcher on the QApplication once (again after a new QApplication).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyDispatcher(QObject *parent);
    bool dispatchPress(QWidget *target, QKeyEvent *event);
    bool dispatchRelease(QWidget *target, QKeyEvent *event);
    bool dispatchText(QWidget *target, QInputMethodEvent *event);
    void resend(QWidget *target, QEvent *event);
    bool m_resending = false;
};

// The character a key event types, as the original's key-press events see it:
// the text typed, Backspace 8, Enter 13, Esc 27, Ctrl+letter its control
// character (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24); QChar(0) for keys that type
// nothing (arrows, Delete, Home, function keys, Tab).
QChar keyChar(const QKeyEvent *event);
// The key as a shortcut (keypad Enter counts as Enter).
QKeySequence shortcutOf(const QKeyEvent *event);
// The key code that types `ch` (for a re-sent key); beyond ASCII, the code of
// its capital letter, as the platform's keyboard mapping reports it.
int keyCodeOf(char32_t ch);

// The form a widget belongs to (itself when it is one), or nullptr.
Form *formOf(QWidget *widget);

// The original's Enter rule for a form's OnKeyPress: on Enter (13), when the
// focused control is a data grid (original class TCustomDBGrid, a Qt item
// view) the current column moves one to the right, wrapping to the first, and
// the key goes on to the grid; when it is a memo (TCustomMemo) and
// memoKeepsEnter, nothing happens; otherwise the key is taken and the focus
// moves to the next control in tab order.
void applyEnterRule(Form &form, QChar &key, bool memoKeepsEnter);

} // namespace vexor::ui
