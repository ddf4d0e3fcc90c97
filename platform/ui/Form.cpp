/*
 * Takes a window through creation, showing, activation, modal run, closing and destruction, firing
 * the bound handlers at each stage. Handlers reached from Qt events run inside Application's
 * Guard, while those fired directly by Show(), ShowModal() and Close() can throw to the caller. A
 * modal run goes from ShowModal() through the dialog service to execModalLoop(); setModalResult()
 * queues checkModalClose(), which asks the close handlers and then ends the loop or clears the
 * result. The remaining code handles the form's own keys and walks the focus chain for tab moves.
 */
#include "platform/ui/Form.h"

#include "platform/db/DataSource.h"

#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QPointer>

namespace vexor::ui {

namespace {
void bringToFront(QWidget *w)
{
    // The off-screen platform has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
    w->activateWindow();
}
} // namespace

Form::Form(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    declareOriginalClass(this, "TForm", "TCustomForm");
    KeyDispatcher::install();
}

Form::~Form()
{
    // The loop lives on the stack of execModalLoop(). When control returns there, its QPointer to
    // this form is null and the run answers mrCancel without touching a member.
    if (m_loop)
        m_loop->exit();
    // Owned components get their destruction event while they are whole.
    QList<QPointer<QObject>> owned;
    // Freeing one component can delete others and changes children(), so the list is gathered
    // first, and each QPointer turns null if its object went earlier.
    for (QObject *child : children())
        if (dynamic_cast<Component *>(child))
            owned.append(child);
    for (QPointer<QObject> &c : owned)
        if (c)
            Free(c.data());
    // The datasets go with the form, in any order: their closing must not
    // reach controls of a window that is coming apart.
    for (db::DataSource *source : findChildren<db::DataSource *>())
        source->disconnect();
}

QString Form::originalClassName() const
{
    return ui::originalClassName(this);
}

bool Form::inheritsOriginal(QStringView ancestor) const
{
    return ui::inheritsOriginal(this, ancestor);
}

void Form::AfterConstruction()
{
    if (OnCreate)
        Application::instance().Guard(this, [&] { OnCreate(this); });
}

void Form::BeforeDestruction()
{
    if (OnDestroy)
        Application::instance().Guard(this, [&] { OnDestroy(this); });
}

// --- showing ---------------------------------------------------------------------------

void Form::fireShow()
{
    // Set before the window is shown so that showEvent() does not fire OnShow a second time.
    // Show() on a hidden form sets it, QWidget::show() enters showEvent(), and that skips the
    // handler and clears the flag. A throwing OnShow resets it, or a later setVisible(true) would
    // go without its OnShow.
    m_showFired = true;
    try {
        if (OnShow)
            OnShow(this);
    } catch (...) {
        m_showFired = false;
        throw;
    }
}

void Form::Show()
{
    if (!isVisible())
        fireShow();
    QWidget::show();
    bringToFront(this);
}

void Form::Hide()
{
    QWidget::hide();
}

void Form::showEvent(QShowEvent *event)
{
    // Shown by Qt directly (setVisible): the show event still fires.
    if (!m_showFired && OnShow)
        Application::instance().Guard(this, [&] { OnShow(this); });
    m_showFired = false;
    QWidget::showEvent(event);
}

void Form::hideEvent(QHideEvent *event)
{
    // Cleared so that the next activation after the form is shown again fires OnActivate.
    m_active = false;
    forgetFocusedControl(this);
    if (OnHide)
        Application::instance().Guard(this, [&] { OnHide(this); });
    QWidget::hideEvent(event);
}

void Form::activate()
{
    // ShowModal() and the WindowActivate event both come here; the first one fires OnActivate and
    // the other finds the flag set.
    if (m_active)
        return;
    m_active = true;
    if (OnActivate)
        OnActivate(this);
}

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        Application::instance().Guard(this, [&] { activate(); });
        break;
    case QEvent::WindowDeactivate:
        if (m_active) {
            m_active = false;
            if (OnDeactivate)
                Application::instance().Guard(this, [&] { OnDeactivate(this); });
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// --- modal runs ---------------------------------------------------------------------------

int Form::ShowModal()
{
    if (isVisible() || m_modal)
        throw db::Error(QStringLiteral("Cannot make a visible window modal"));
    // The form may be freed during the run, so restore() touches members only while self still
    // holds.
    QPointer<Form> self(this);
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    auto restore = [&] {
        if (!self)
            return;
        m_modal = false;
        m_active = false;
        QWidget::hide();
        setWindowModality(Qt::NonModal);
    };
    int result = mrCancel;
    try {
        fireShow();
        QWidget::show();
        m_modal = true;
        bringToFront(this);
        activate();
        // A result set while showing does not end the run, as in the original.
        m_modalResult = mrNone;
        result = Dialogs().RunModal(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    // The run ends after the event that set the result, as the original's loop checks it.
    if (m_modal && m_loop && result != mrNone && !m_checkPosted) {
        // One check serves several results set in the same event: with 1 and then 2 set before the
        // event loop turns, the single queued check sees 2.
        m_checkPosted = true;
        QMetaObject::invokeMethod(this, [this] { checkModalClose(); }, Qt::QueuedConnection);
    }
}

bool Form::checkModalClose()
{
    m_checkPosted = false;
    if (m_modalResult == mrNone)
        return false;
    // Stays caNone when closeQuery() answers false, which makes it the mark of a refusal: a result
    // of 2 then goes back to 0 and the loop keeps running.
    TCloseAction action = caNone;
    const bool ran = Application::instance().Guard(this, [&] {
        if (closeQuery()) {
            action = caHide;
            doClose(action);
        }
    });
    // OnClose may throw after action was already set to caHide; the error still has to count as a
    // refusal.
    if (!ran)
        action = caNone;
    if (action == caNone)
        m_modalResult = mrNone;
    else if (action == caFree)
        Release();
    const bool over = m_modalResult != mrNone;
    if (over && m_loop)
        m_loop->exit();
    return over;
}

int Form::execModalLoop()
{
    QPointer<Form> self(this);
    QEventLoop loop;
    m_loop = &loop;
    // Tested again after each return of exec(), so a loop that ended without a result is entered
    // again while the form is alive and modal.
    while (self && m_modal && m_modalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    m_loop = nullptr;
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

// --- closing ---------------------------------------------------------------------------------

bool Form::closeQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void Form::doClose(TCloseAction &action)
{
    if (OnClose)
        OnClose(this, action);
}

void Form::Close()
{
    // A modal Close() only records mrCancel; the close handlers run later, from checkModalClose().
    if (m_modal) {
        setModalResult(mrCancel);
        return;
    }
    if (!closeQuery())
        return;
    TCloseAction action = caHide;
    doClose(action);
    switch (action) {
    case caNone:
        break;
    case caHide:
        Hide();
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        // Hidden at once but freed from the event loop, so code further up the stack, such as the
        // handler that called Close(), still has a live object.
        Hide();
        Release();
        break;
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // The close box goes through the form's own close sequence.
    event->ignore();
    Application::instance().Guard(this, [&] { Close(); });
}

void Form::Release()
{
    QMetaObject::invokeMethod(this, [this] { Free(this); }, Qt::QueuedConnection);
}

// --- keys -------------------------------------------------------------------------------------

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    bool taken = false;
    // A handler that raised took its event: the control never sees the key.
    if (!Application::instance().Guard(watched, [&] { taken = FilterEvent(watched, event); }))
        return true;
    return taken;
}

bool Form::FilterEvent(QObject *watched, QEvent *event) { return QWidget::eventFilter(watched, event); }

void Form::keyPressEvent(QKeyEvent *event)
{
    // Only keys aimed at the form itself: a control's key that comes up here
    // unhandled was previewed by the dispatcher already.
    QWidget *fw = focusWidget();
    if (fw && fw != this) {
        QWidget::keyPressEvent(event);
        return;
    }
    Application::instance().Guard(this, [&] {
        int key = event->key();
        if (OnKeyDown)
            OnKeyDown(this, key, event->modifiers());
        // A key of 0 after OnKeyDown means the handler swallowed it, and OnKeyPress is not fired.
        if (key == 0)
            return;
        QChar ch = keyChar(event);
        if (!ch.isNull() && OnKeyPress)
            OnKeyPress(this, ch);
    });
    event->accept();
}

void Form::keyReleaseEvent(QKeyEvent *event)
{
    QWidget *fw = focusWidget();
    if ((!fw || fw == this) && OnKeyUp) {
        Application::instance().Guard(this, [&] {
            int key = event->key();
            OnKeyUp(this, key, event->modifiers());
        });
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// --- focus ---------------------------------------------------------------------------------------

QWidget *Form::ActiveControl() const
{
    QWidget *fw = focusWidget();
    return fw == this ? nullptr : fw;
}

void Form::setActiveControl(QWidget *control)
{
    // A check or exit handler that refuses the move has said why already; the
    // code that moved the focus ends there silently, as it would had the
    // handler's exception reached it.
    const unsigned refused = refusedFocusMoves();
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    else if (QWidget *fw = focusWidget(); fw && fw != this)
        setFocus(Qt::OtherFocusReason);
    if (refusedFocusMoves() != refused)
        throw Abort();
}

QWidget *Form::FindNextControl(QWidget *current, bool goForward, bool checkTabStop) const
{
    // Without a current control the walk starts at the form. The focus chain is a ring, so meeting
    // start again means no other control qualifies; the step limit bounds a walk that never comes
    // back to it.
    QWidget *start = current ? current : const_cast<Form *>(this);
    QWidget *w = start;
    for (int step = 0; step < 100000; ++step) {
        w = goForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return nullptr;
        // A widget with a focus proxy is passed over because setFocus() on it would land on the
        // proxy. The window() test leaves out widgets of windows owned by this form.
        if (w == this || w->isWindow() || w->window() != this || w->focusProxy())
            continue;
        // isVisibleTo() asks whether the widget would show once the form does, so the search also
        // works while the form is hidden.
        if (!w->isEnabled() || !w->isVisibleTo(const_cast<Form *>(this)))
            continue;
        const Qt::FocusPolicy policy = w->focusPolicy();
        // With checkTabStop the Tab bit must be set: ClickFocus (2) & TabFocus (1) gives 0 and is
        // skipped, StrongFocus (11) passes. Without it, any policy but NoFocus will do.
        if (checkTabStop ? (policy & Qt::TabFocus) != Qt::TabFocus : policy == Qt::NoFocus)
            continue;
        return w;
    }
    return nullptr;
}

void Form::SelectNext(QWidget *current, bool goForward, bool checkTabStop)
{
    if (QWidget *next = FindNextControl(current, goForward, checkTabStop))
        next->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// --- context menu -------------------------------------------------------------------------------

PopupMenu *Form::popupMenu() const
{
    return popupMenuOf(this);
}

void Form::setPopupMenu(PopupMenu *menu)
{
    setPopupMenuOf(this, menu);
}

} // namespace vexor::ui
