#include "platform/ui/Application.h"

#include "platform/db/Error.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

namespace vexor::ui {

Component::~Component() = default;

void Free(QObject *obj)
{
    if (!obj)
        return;
    if (auto *c = dynamic_cast<Component *>(obj)) {
        if (c->m_destroying)
            return; // already on its way out
        c->m_destroying = true;
        c->BeforeDestruction();
    }
    delete obj;
}

Application &Application::instance()
{
    static Application *app = new Application; // never destroyed: shared by host and module
    return *app;
}

Application::Application()
{
    // Every QApplication made from now on (and the one alive now) gets our
    // start-up and clean-up routines.
    qAddPreRoutine(&Application::onQtStartUp);
    if (QCoreApplication::instance())
        qAddPostRoutine(&Application::onQtCleanUp);
}

Application::~Application() = default;

void Application::onQtStartUp()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    qAddPostRoutine(&Application::onQtCleanUp);
    // Load routines kept for later run once the event loop turns.
    QMetaObject::invokeMethod(app, [] {
        Application &a = instance();
        if (a.IsReady())
            a.Guard(nullptr, [&] { a.runPending(); });
    }, Qt::QueuedConnection);
}

void Application::onQtCleanUp()
{
    // Widgets must go before the QApplication does.
    instance().FreeOwned();
}

// --- exception handling -------------------------------------------------------

bool Application::Guard(QObject *sender, const std::function<void()> &fn) noexcept
{
    try {
        fn();
        return true;
    } catch (...) {
        HandleException(sender, std::current_exception());
        return false;
    }
}

void Application::HandleException(QObject *sender) noexcept
{
    HandleException(sender, std::current_exception());
}

void Application::HandleException(QObject *sender, std::exception_ptr error) noexcept
{
    if (!error)
        return;
    // What the handler itself raises gets the plain report, never the handler
    // again: that covers the handlers of the events its own dialog runs, or an
    // error while the error dialog shows would open it again without end.
    auto tell = [&](const std::exception &e) {
        if (OnReport)
            OnReport(e);
    };
    auto deliver = [&](const std::exception &e) {
        tell(e);
        if (!OnException || m_inHandler) {
            ShowException(e);
            return;
        }
        struct InHandler {
            bool &flag;
            explicit InHandler(bool &f) : flag(f) { flag = true; }
            ~InHandler() { flag = false; }
        } inHandler(m_inHandler);
        try {
            OnException(sender, e);
        } catch (const vexor::Abort &) {
        } catch (const std::exception &inner) {
            tell(inner);
            ShowException(inner);
        } catch (...) {
            ShowException(db::Error(QStringLiteral("Unknown exception")));
        }
    };
    try {
        try {
            std::rethrow_exception(error);
        } catch (const vexor::Abort &) {
            // the silent abort: its message was shown already
        } catch (const std::exception &e) {
            deliver(e);
        } catch (...) {
            deliver(db::Error(QStringLiteral("Unknown exception")));
        }
    } catch (...) {
        // Even the plain report failed (no dialogs possible): last resort.
        std::fprintf(stderr, "vexor: unhandled exception while reporting an error\n");
    }
}

void Application::ShowException(const std::exception &E)
{
    QString msg;
    if (const auto *dbe = dynamic_cast<const db::Error *>(&E))
        msg = QString::fromUtf8(dbe->what());
    else
        msg = QString::fromUtf8(E.what());
    // The original's report ends the message with a full stop.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    Dialogs().MessageDlg(msg, mtError, mbOK, Title);
}

// --- owned objects ---------------------------------------------------------------

void Application::adopt(QObject *obj)
{
    if (obj)
        m_owned.emplace_back(obj);
}

std::vector<QObject *> Application::owned() const
{
    std::vector<QObject *> out;
    for (const QPointer<QObject> &p : m_owned)
        if (p)
            out.push_back(p);
    return out;
}

void Application::FreeOwned()
{
    // An object's destruction event may create or free others: take the list first.
    std::vector<QPointer<QObject>> list;
    list.swap(m_owned);
    for (QPointer<QObject> &p : list)
        if (p)
            Free(p.data());
    for (QPointer<QObject> &p : m_owned) // made while freeing
        if (p)
            Free(p.data());
    m_owned.clear();
    delete m_handle.data();
}

// --- window handle --------------------------------------------------------------

void Application::CreateHandle()
{
    if (m_handle)
        return;
    if (!IsReady())
        throw db::Error(QStringLiteral("Cannot create the application's window before the QApplication"));
    auto *w = new QWidget(nullptr, Qt::Tool);
    w->setObjectName(QStringLiteral("vexorApplicationWindow"));
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->winId(); // the native window exists from now on
    m_handle = w;
}

// --- readiness ---------------------------------------------------------------------

bool Application::IsReady() const
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void Application::WhenReady(std::function<void()> routine, const void *owner)
{
    if (!routine)
        return;
    if (IsReady() && m_pending.empty()) {
        routine();
        return;
    }
    m_pending.push_back({owner, std::move(routine)});
    if (IsReady())
        runPending();
}

void Application::DropPending(const void *owner)
{
    std::erase_if(m_pending, [owner](const Pending &p) { return p.owner == owner; });
}

void Application::EnsureReady()
{
    if (!IsReady())
        throw db::Error(QStringLiteral("The module needs the host's QApplication"));
    runPending();
}

void Application::runPending()
{
    while (!m_pending.empty()) {
        std::function<void()> r = std::move(m_pending.front().routine);
        m_pending.erase(m_pending.begin());
        r();
    }
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents();
}

// --- cursor ---------------------------------------------------------------------------

HourGlass::HourGlass()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_set = true;
    }
}

HourGlass::~HourGlass()
{
    if (m_set && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

bool hourGlassShown()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace vexor::ui
