#pragma once
// Enter and exit as the original framework fired them, in one place for
// every control that has OnEnter/OnExit (data-aware edits, memos, combo
// boxes, check box, date edit, the numeric edit, the plain memo, the grids).
//
// Each window remembers the control that last got the focus in it (the
// original form's focused control). An exit fires when the focus moves from
// that control to another control of the same window, or to the window
// itself (ActiveControl := nil); then the enter of the new control fires.
// Containers that have the events (a grid around its view) get theirs when
// the focus crosses their border: exits innermost first, enters outermost
// first.
//
// Nothing fires when the window loses the activation to another window (a
// dialog, an error screen) or to a pop-up (a combo box's list, a menu), nor
// when it comes back: the remembered control never changed. Hiding or
// closing a window fires no exit either; it forgets its control, so the next
// show fires the enter of the control that then gets the focus.
//
// A control may refuse a leave (CanExit: a value out of range, a text its
// field will not take): the focus goes back to it and neither its exit nor
// the next control's enter fires. Handlers run through the application's
// guard. An exit handler that raises (a silent abort included) cancels the
// move as well: the focus goes back to the control that was left and the
// next control's enter does not fire. A control that its own check or exit
// handler deleted cannot take the focus back: the move then goes on.
#include "platform/ui/Events.h"

class QWidget;

namespace vexor::ui {

class FocusEvents {
public:
    TNotifyEvent OnEnter, OnExit;

    FocusEvents(const FocusEvents &) = delete;
    FocusEvents &operator=(const FocusEvents &) = delete;

protected:
    explicit FocusEvents(QWidget *control);
    virtual ~FocusEvents();

    // The focus came in: the control's own work, then OnEnter.
    virtual void DoEnter();
    // The focus is about to leave for another control of the window; false
    // keeps it here (the control says why itself).
    virtual bool CanExit() { return true; }
    // The focus left: the control's own work, then OnExit; false when the
    // handler raised, which cancels the move.
    virtual bool DoExit();
    // Its window hid while it was the focused control: no exit fires, but the
    // control no longer counts as focused.
    virtual void FocusForgotten() {}

    QWidget *control() const { return m_control; }

private:
    friend class FocusDispatcher;
    QWidget *m_control;
};

// The window hides: it forgets its focused control without an exit.
void forgetFocusedControl(QWidget *window);

// How many moves a check or an exit handler refused so far: code that moves
// the focus compares it before and after to learn that its move was refused.
unsigned refusedFocusMoves();

} // namespace vexor::ui
