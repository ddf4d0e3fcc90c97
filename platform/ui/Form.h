#pragma once
// The base of every screen: a window with the original form's events, modal
// runs and close sequence.
//
// Creation is two-phase: the most-derived constructor binds the handlers
// (OnCreate = [this](QObject *s) { FormCreate(s); }, ...), then Create<T>()
// or Application::CreateForm() runs OnCreate. Free() runs OnDestroy first.
// The owner is the Qt parent; the form stays a window of its own.
//
// Events and when they fire:
//   OnCreate       after construction (AfterConstruction)
//   OnShow         when the form is about to become visible (Show, ShowModal)
//   OnActivate     when it becomes the active window; ShowModal fires it at once
//   OnDeactivate   when another window becomes active
//   OnCloseQuery   first step of closing; CanClose = false keeps it open
//   OnClose        after OnCloseQuery; Action caNone keeps it open, caHide
//                  hides, caFree releases, caMinimize minimizes
//   OnHide         when it is hidden
//   OnDestroy      in Free(), before the object goes
//   OnKeyDown / OnKeyPress / OnKeyUp   keys of the form itself, and with
//                  KeyPreview every key of its controls first (KeyDispatch.h)
//   FilterEvent    events of the objects the form watches
//                  (watched->installEventFilter(form)): a control's own key
//                  or double click; runs through the application's guard
//
// Closing: Close() on a modal form sets ModalResult to mrCancel; otherwise it
// runs OnCloseQuery and OnClose and then hides or releases the form. A modal
// run ends when ModalResult becomes non-zero after the event that set it:
// the form then runs OnCloseQuery and OnClose, and a refusal (or an error in
// them, which goes to the exception handler) sets ModalResult back to 0 and
// the run goes on. The window's close box is Close().
#include "platform/ui/Component.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QEventLoop;

namespace vexor::ui {

class PopupMenu;

class Form : public QWidget, public Component {
    Q_OBJECT
public:
    explicit Form(QWidget *owner = nullptr);
    ~Form() override;

    // --- events -------------------------------------------------------------------
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // The form sees every key of its controls before they do.
    bool KeyPreview = false;

    // --- original class -----------------------------------------------------------
    QString originalClassName() const;
    bool inheritsOriginal(QStringView ancestor) const;

    // --- showing and closing --------------------------------------------------------
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    void Show();
    void Hide();
    // Shows the form modally and returns its ModalResult. Raises an error when
    // the form is visible already.
    int ShowModal();
    void Close();
    // Frees the form once the events pending now are handled.
    void Release();
    bool isModal() const { return m_modal; }

    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result);

    // For the dialog service: waits in an event loop until the modal run ends.
    int execModalLoop();
    // For the dialog service: ends the run when ModalResult asks for it and the
    // close sequence agrees; returns true when the run is over.
    bool checkModalClose();

    // --- focus ----------------------------------------------------------------------------
    // The control that has (or will get) the focus within this form.
    QWidget *ActiveControl() const;
    // Gives `control` the focus; nullptr takes the focus from every control
    // (the form keeps it), so an edit writes its pending text. A move that
    // the left control's check or exit handler refuses ends in the silent abort.
    void setActiveControl(QWidget *control);
    // Moves the focus to the control after (before) `current` in tab order,
    // wrapping around; with checkTabStop only controls that take Tab focus.
    void SelectNext(QWidget *current, bool goForward = true, bool checkTabStop = true);
    // The control SelectNext would choose, or nullptr.
    QWidget *FindNextControl(QWidget *current, bool goForward, bool checkTabStop) const;

    // --- context menu ------------------------------------------------------------------------
    PopupMenu *popupMenu() const;
    void setPopupMenu(PopupMenu *menu);

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Fires OnActivate now unless the form counts as active already.
    void activate();

protected:
    // A screen's handlers for the events of the objects it watches. They run
    // through the application's guard: one that raises has its event taken,
    // and the silent abort ends that handler alone. Screens override this;
    // eventFilter itself is closed, so no screen runs a handler outside the
    // guard.
    virtual bool FilterEvent(QObject *watched, QEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) final;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool closeQuery();
    void doClose(TCloseAction &action);
    void fireShow();

    int m_modalResult = mrNone;
    bool m_modal = false;
    bool m_active = false;
    bool m_showFired = false;
    bool m_checkPosted = false;
    QEventLoop *m_loop = nullptr;
};

} // namespace vexor::ui
