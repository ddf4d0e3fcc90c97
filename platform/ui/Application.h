#pragma once
// The module's application object: one per process, in libvexorplatform, so
// the host and the module share it.
//
// - Owns the global objects the module makes at load (CreateForm); they are
//   freed in the order of their creation by FreeOwned(), which the module
//   calls before it is unloaded and which also runs when the QApplication
//   goes, since widgets must not outlive it.
// - A window handle of its own (CreateHandle / HandleAllocated), made on
//   request: a hidden widget.
// - The guard every event handler runs through (Guard / guarded): the silent
//   abort (vexor::Abort) is swallowed; any other exception goes to the
//   installed exception handler OnException, or, before one is installed, to
//   a plain report (an error message dialog with the application's title).
//   An exception that the handler itself raises, or that any guarded handler
//   raises while it runs (the events of its error dialog), gets the plain
//   report and never reaches the handler again. No
//   exception leaves the guard, so none crosses the Qt event loop.
// - Widgets exist only once a QApplication exists: WhenReady() runs a load
//   routine at once when it does, else keeps it until EnsureReady() (called
//   by the exports) or the start of the QApplication's event loop. A
//   library that goes before its routine ran takes it back (DropPending).
#include "platform/ui/Component.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace vexor::ui {

class Application {
public:
    static Application &instance();

    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // --- exception handling ---------------------------------------------------
    // The installed handler (the module installs its error screen's Translate).
    std::function<void(QObject *Sender, const std::exception &E)> OnException;
    // Told of each error the guard reports, before the handler or the plain
    // report shows it (the silent abort is none): the host's runner learns
    // of a database that failed. Must not raise.
    std::function<void(const std::exception &E)> OnReport;

    // Runs `fn` as an event handler. Returns false when it raised (whatever
    // happened to the exception), true when it ran through.
    bool Guard(QObject *sender, const std::function<void()> &fn) noexcept;
    // Handles the exception being handled now (call inside a catch block).
    void HandleException(QObject *sender) noexcept;
    // Handles `error` as the guard does.
    void HandleException(QObject *sender, std::exception_ptr error) noexcept;
    // The plain report: the message (a full stop added unless it ends in one)
    // in an error dialog with the application's title.
    void ShowException(const std::exception &E);

    // --- owned objects ----------------------------------------------------------
    // Makes a T owned by the application: constructs it, stores it in `ref`,
    // then runs its creation event (Component::AfterConstruction). When the
    // constructor throws, `ref` stays nil and the error goes to the caller.
    template <class T>
    T *CreateForm(T *&ref)
    {
        ref = nullptr;
        T *obj = new T();
        ref = obj;
        adopt(obj);
        obj->AfterConstruction();
        return ref;
    }
    // Takes ownership of `obj` (freed by FreeOwned in creation order).
    void adopt(QObject *obj);
    // The owned objects still alive, in creation order.
    std::vector<QObject *> owned() const;
    // Frees every owned object still alive, in creation order, and the window handle.
    void FreeOwned();

    // --- window handle --------------------------------------------------------
    void CreateHandle();
    bool HandleAllocated() const { return !m_handle.isNull(); }
    QWidget *Handle() const { return m_handle; }

    // --- readiness --------------------------------------------------------------
    bool IsReady() const; // a QApplication exists
    // `owner` tags the routine for DropPending.
    void WhenReady(std::function<void()> routine, const void *owner = nullptr);
    // Forgets the routines of `owner` that have not run yet.
    void DropPending(const void *owner);
    // Runs the pending load routines; throws db::Error when no QApplication exists.
    void EnsureReady();

    // --- misc ------------------------------------------------------------------
    QString Title = QStringLiteral("Vexor");
    // Lets the application handle its pending events once.
    void ProcessMessages();

private:
    Application();
    ~Application();
    void runPending();
    static void onQtStartUp();
    static void onQtCleanUp();

    std::vector<QPointer<QObject>> m_owned;
    QPointer<QWidget> m_handle;
    struct Pending {
        const void *owner;
        std::function<void()> routine;
    };
    std::vector<Pending> m_pending;
    bool m_inHandler = false; // OnException is running
};

// Wraps a slot for QObject::connect so that it runs through the guard:
//   connect(button, &QAbstractButton::clicked, button, guarded(button, [=] { ... }));
template <class F>
auto guarded(QObject *sender, F fn)
{
    return [sender, fn = std::move(fn)](auto &&...args) mutable {
        Application::instance().Guard(sender, [&] { fn(std::forward<decltype(args)>(args)...); });
    };
}

// The hourglass while an object of this class lives; the normal cursor
// afterwards, on every path.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;

private:
    bool m_set = false;
};
// True while the hourglass shows.
bool hourGlassShown();

} // namespace vexor::ui
