#include "platform/ui/FocusEvents.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <vector>

namespace vexor::ui {

// Follows QApplication::focusChanged and keeps, per window, the control the
// window counts as focused.
class FocusDispatcher : public QObject {
public:
    static FocusDispatcher *instance(bool create)
    {
        static QPointer<FocusDispatcher> d;
        QCoreApplication *app = QCoreApplication::instance();
        if (!d && create && qobject_cast<QApplication *>(app)) {
            d = new FocusDispatcher(app);
            connect(qApp, &QApplication::focusChanged, d.data(),
                    [dispatcher = d.data()](QWidget *, QWidget *now) { dispatcher->changed(now); });
        }
        return d;
    }

    void forget(QWidget *window)
    {
        auto it = m_entered.find(window);
        if (it == m_entered.end())
            return;
        const QPointer<QWidget> previous = it.value();
        it.value() = nullptr;
        for (QWidget *w = previous; w && w != window; w = w->parentWidget())
            if (FocusEvents *e = events(w))
                e->FocusForgotten();
    }

private:
    explicit FocusDispatcher(QObject *parent) : QObject(parent) {}

    static FocusEvents *events(QWidget *w) { return w ? dynamic_cast<FocusEvents *>(w) : nullptr; }

    QPointer<QWidget> &entered(QWidget *window)
    {
        auto it = m_entered.find(window);
        if (it == m_entered.end()) {
            connect(window, &QObject::destroyed, this, [this, window] { m_entered.remove(window); });
            it = m_entered.insert(window, nullptr);
        }
        return it.value();
    }

    void changed(QWidget *now)
    {
        // Another window taking the activation leaves this one's control as it was.
        if (!now)
            return;
        QWidget *window = now->window();
        if (window->windowType() == Qt::Popup)
            return;
        QPointer<QWidget> previous = entered(window);
        if (previous == now)
            return;
        if (previous && previous->window() != window)
            previous = nullptr;

        std::vector<QPointer<QWidget>> leaving;
        for (QWidget *w = previous; w && w != window; w = w->parentWidget())
            if (w != now && !w->isAncestorOf(now) && events(w))
                leaving.emplace_back(w);
        for (const QPointer<QWidget> &w : leaving) {
            if (!w || !w->isVisible() || !w->isEnabled())
                continue;
            // A check that raised refuses the leave too, after its report.
            bool canExit = false;
            try {
                canExit = events(w)->CanExit();
            } catch (...) {
                // The check may have deleted its control: the report gets it only alive.
                Application::instance().HandleException(w, std::current_exception());
            }
            if (!canExit && keepFocus(window, previous))
                return;
        }

        entered(window) = now;
        for (const QPointer<QWidget> &w : leaving) {
            FocusEvents *e = events(w);
            if (e && !e->DoExit() && keepFocus(window, previous))
                return;
        }
        // An exit handler that moved the focus on had that move handled already.
        if (entered(window) != now)
            return;

        std::vector<QPointer<QWidget>> entering;
        for (QWidget *w = now; w && w != window; w = w->parentWidget())
            if (w != previous.data() && !(previous && w->isAncestorOf(previous)) && events(w))
                entering.emplace_back(w);
        std::reverse(entering.begin(), entering.end());
        for (const QPointer<QWidget> &w : entering) {
            if (entered(window) != now)
                return;
            if (FocusEvents *e = events(w))
                e->DoEnter();
        }
    }

    // A refused leave: the focus goes back to the control that was left,
    // unless its own handler deleted it (then the move goes on).
    bool keepFocus(QWidget *window, const QPointer<QWidget> &previous)
    {
        if (!previous)
            return false;
        ++m_refused;
        entered(window) = previous;
        previous->setFocus(Qt::OtherFocusReason);
        return true;
    }

    QHash<QWidget *, QPointer<QWidget>> m_entered;

public:
    unsigned m_refused = 0;
};

FocusEvents::FocusEvents(QWidget *control)
    : m_control(control)
{
    FocusDispatcher::instance(true);
}

FocusEvents::~FocusEvents() = default;

void FocusEvents::DoEnter()
{
    if (OnEnter)
        Application::instance().Guard(m_control, [this] { OnEnter(m_control); });
}

bool FocusEvents::DoExit()
{
    if (!OnExit)
        return true;
    // The handler may delete the control (and this with it): the report gets
    // the control only while it lives.
    const QPointer<QWidget> control = m_control;
    const TNotifyEvent handler = OnExit;
    try {
        handler(control);
        return true;
    } catch (...) {
        Application::instance().HandleException(control, std::current_exception());
        return false;
    }
}

void forgetFocusedControl(QWidget *window)
{
    if (FocusDispatcher *d = FocusDispatcher::instance(false))
        d->forget(window);
}

unsigned refusedFocusMoves()
{
    FocusDispatcher *d = FocusDispatcher::instance(false);
    return d ? d->m_refused : 0;
}

} // namespace vexor::ui
