/*
 * Loads the module library, calls its exports and turns their result codes into exceptions or exit
 * codes. A session builds on that: it sets up the application, the dialog service, the database
 * connection and the module in that order, writes the session rows, and only then calls DBSync
 * with the connection's handle. close() undoes these steps, starting with LibExit, and serves the
 * destructor and a failed constructor alike. Calls through the loader are valid only while it
 * exists, because its destructor unloads the library.
 */
#include "host/ModuleLoader.h"

#include "host/Messages.h"
#include "host/OutputFiles.h"

#include "host/Command.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Params.h"
#include "platform/db/Session.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SysUtils.h"

#include <QApplication>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace vexor::host {

// --- ModuleLoader ------------------------------------------------------------------------

std::string ModuleLoader::besideExecutable()
{
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot read /proc/self/exe");
    const std::string exe(buf, std::size_t(n));
    // Keeps everything up to and including the last slash: /opt/v/vexor-host gives
    // /opt/v/libvexormodule.so.
    return exe.substr(0, exe.rfind('/') + 1) + "libvexormodule.so";
}

bool ModuleLoader::mapped(const std::string &path)
{
    // RTLD_NOLOAD loads nothing and yields a handle only if the library is already resident. That
    // handle still counts as a reference, so it must be released or the probe itself would keep
    // the library in the process.
    void *lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        return false;
    dlclose(lib);
    return true;
}

ModuleLoader::ModuleLoader(const std::string &path) : m_path(path)
{
    // RTLD_NOW makes an unresolved function fail here instead of at its first call, and RTLD_LOCAL
    // keeps the module's symbols from resolving those of libraries loaded later.
    m_lib = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_lib)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    link_map *map = nullptr;
    if (dlinfo(m_lib, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        // The text is copied before dlclose, which may replace it. The library is released by hand
        // because the destructor does not run for an object whose constructor throws.
        const std::string error = dlerror();
        dlclose(m_lib);
        m_lib = nullptr;
        throw std::runtime_error("cannot inspect the module: " + error);
    }
    m_linkMap = map;
}

ModuleLoader::~ModuleLoader()
{
    if (m_lib)
        dlclose(m_lib);
}

void *ModuleLoader::find(const char *name) const
{
    void *p = dlsym(m_lib, name);
    if (!p)
        return nullptr;
    Dl_info info;
    link_map *definedIn = nullptr;
    // dladdr1 reports which loaded object holds the address. Comparing its link map with the one
    // saved at load time rejects symbols that dlsym found in a dependency.
    if (!dladdr1(p, &info, reinterpret_cast<void **>(&definedIn), RTLD_DL_LINKMAP) || definedIn != m_linkMap)
        return nullptr;
    return p;
}

void *ModuleLoader::symbol(const char *name) const
{
    void *p = find(name);
    if (!p)
        throw std::runtime_error(std::string("the module has no export ") + name);
    return p;
}

void ModuleLoader::check(const char *exportName, int result) const
{
    if (result == VEXOR_OK)
        return;
    if (result == VEXOR_ABORTED)
        throw ModuleAborted(std::string(exportName) + ": aborted");
    std::string text;
    // Uses find rather than symbol, so a module without VexorLastError still gives a ModuleError
    // ending in "failed" instead of an error about the missing export.
    if (void *p = find("VexorLastError"))
        text = reinterpret_cast<VexorLastErrorFn>(p)();
    throw ModuleError(std::string(exportName) + ": " + (text.empty() ? "failed" : text));
}

int ModuleLoader::exitCode(int result) const
{
    if (result == VEXOR_ABORTED)
        return 3;
    if (result != VEXOR_FAILED)
        return 0;
    printMessage(std::string("vexor-host: ") + resolve<VexorLastErrorFn>("VexorLastError")());
    return 1;
}

void ModuleLoader::DBSync(void *handle) const
{
    check("DBSync", resolve<VexorDBSyncFn>("DBSync")(nullptr, handle, nullptr));
}

void ModuleLoader::LibExit() const
{
    check("LibExit", resolve<VexorLibExitFn>("LibExit")());
}

std::vector<VexorPrintExportRow> ModuleLoader::printExports() const
{
    const VexorPrintExportRow *rows = nullptr;
    int count = 0;
    check("VexorPrintExports", resolve<VexorPrintExportsFn>("VexorPrintExports")(&rows, &count));
    // A negative count would make an invalid range for the copy below. A null table is accepted
    // with a count of 0 and gives an empty list.
    if (count < 0 || (count > 0 && !rows))
        throw ModuleError("VexorPrintExports: the module gave no table");
    std::vector<VexorPrintExportRow> out(rows, rows + count);
    // printExportScreen hands each name to strcmp, which must not get a null pointer.
    for (const VexorPrintExportRow &row : out)
        if (!row.name)
            throw ModuleError("VexorPrintExports: a row without a name");
    return out;
}

int ModuleLoader::printExportScreen(const char *exportName) const
{
    for (const VexorPrintExportRow &row : printExports())
        if (std::strcmp(row.name, exportName) == 0)
            return row.hostScreen;
    throw NotAPrintExport(std::string(exportName) + " is not a print export");
}

void ModuleLoader::print(const char *exportName, void *screenVariable) const
{
    // Called for its exception alone. It must precede resolve, which would accept any symbol the
    // module defines and cast it to a print function.
    printExportScreen(exportName);
    check(exportName, resolve<VexorPrintFn>(exportName)(screenVariable));
}

// --- HostSession ----------------------------------------------------------------------------

namespace {

// Message dialogs of a batch run: the text goes to stderr and the dialog is
// answered as a user closing it would; nothing waits for a user.
class ConsoleDialogs : public ui::QtDialogService {
public:
    int MessageDlg(const QString &Msg, ui::TMsgDlgType, ui::TMsgDlgButtons Buttons, const QString &Caption) override
    {
        printMessage(QStringLiteral("[%1] %2").arg(Caption, Msg));
        return ui::resultOf(ui::cancelButton(Buttons));
    }
    // Forms, file choices and the print dialog are answered as cancelled, an empty file name
    // standing for no choice.
    int RunModal(ui::Form &) override { return ui::mrCancel; }
    QString OpenFileName(const ui::FileDialogOptions &) override { return {}; }
    QString SaveFileName(const ui::FileDialogOptions &) override { return {}; }
    bool PrintDialog(QPrinter &, bool) override { return false; }
};

// Returns null when a QApplication already exists; that one stays with its owner and is not
// destroyed by close(). A plain QCoreApplication cannot be upgraded, hence the exception.
std::unique_ptr<QApplication> makeApplication()
{
    if (auto *existing = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication *>(existing))
            throw std::runtime_error("the process has a QCoreApplication; the module needs a QApplication");
        return nullptr;
    }
    // Must happen before the QApplication is built, since Qt picks its platform plug-in then. A
    // platform chosen by the user is left alone.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vexor-host";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

// What a session holds, in the order it is acquired. The connection and the previous dialog
// service are plain pointers that are not deleted here, and the module's path is kept apart
// because moduleUnloaded() needs it once the loader is gone.
struct HostSession::Private {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ConsoleDialogs> dialogs;
    ui::DialogService *previousDialogs = nullptr;
    std::optional<hostdb::HostDatabase> host;
    db::Connection *connection = nullptr;
    std::unique_ptr<ModuleLoader> module;
    std::string modulePath;
    bool libExitDone = false;
};

HostSession::HostSession(Options options) : d(std::make_unique<Private>())
{
    try {
        d->app = makeApplication();
        if (!options.interactiveDialogs) {
            d->dialogs = std::make_unique<ConsoleDialogs>();
            // Installed before the module is loaded, so dialogs raised during the hand-over
            // already go to standard error.
            d->previousDialogs = ui::InstallDialogService(d->dialogs.get());
        }

        const QString folder = QString::fromStdString(options.dbDir);
        if (!hostdb::HostDatabase::existsInFolder(folder))
            throw std::runtime_error(noDatabaseMessage(options.dbDir));
        d->host = hostdb::HostDatabase::openFolder(folder);
        d->connection = &d->host->open();
        // What a command killed part-way left of its outputs, first.
        recoverOutputs(*d->connection, folder);

        d->modulePath = options.modulePath;
        d->module = std::make_unique<ModuleLoader>(options.modulePath);
        if (options.beforeHandOver)
            options.beforeHandOver(*d->module);

        // The rows of this hand-over only: whatever an earlier run left goes first.
        d->connection->ExecSQL(QStringLiteral("DELETE VEXOR.VEXOR_SESSION WHERE NAME LIKE '*BDE*%'"));
        int order = 1;
        // The first pair gets N_VALUE 1, the next 2, and so on: LANGUAGE in first place is stored
        // as *BDE*LANGUAGE with 1.
        for (const auto &[name, value] : options.sessionParams) {
            db::Params p;
            p.CreateParam(db::ftString, QStringLiteral("NAME"))->setAsString(QStringLiteral("*BDE*") + name);
            p.CreateParam(db::ftString, QStringLiteral("C_VALUE"))->setAsString(value);
            p.CreateParam(db::ftFloat, QStringLiteral("N_VALUE"))->setAsFloat(order++);
            d->connection->ExecSQL(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) "
                                                  "VALUES (:NAME, :C_VALUE, :N_VALUE)"),
                                   &p);
        }

        d->module->DBSync(d->connection->Handle());
    } catch (...) {
        // The destructor does not run when the constructor throws, so whatever was set up is
        // released here. An error from close() is dropped so that the original one reaches the
        // caller.
        try {
            close();
        } catch (...) {
        }
        throw;
    }
}

HostSession::~HostSession()
{
    // An exception leaving a destructor would end the process, so a LibExit error is only printed.
    // After an explicit close() this second call finds nothing left to do.
    try {
        close();
    } catch (const std::exception &e) {
        printMessage(std::string("vexor-host: ") + e.what());
    }
}

db::Connection &HostSession::connection() const
{
    if (!d->connection)
        throw std::runtime_error("the host session is closed");
    return *d->connection;
}

void HostSession::setClockOffset(qint64 msecs)
{
    ui::SetClockOffset(msecs);
    if (d->host)
        d->host->dialect()->setClockOffset(msecs);
}

bool HostSession::moduleUnloaded() const
{
    return !d->module && !ModuleLoader::mapped(d->modulePath);
}

ModuleLoader &HostSession::module() const
{
    if (!d->module)
        throw std::runtime_error("the module is not loaded");
    return *d->module;
}

void HostSession::close()
{
    std::exception_ptr error;
    if (d->module && !d->libExitDone) {
        // Set before the call, so a LibExit that throws is not tried again by a later close().
        d->libExitDone = true;
        try {
            d->module->LibExit();
        } catch (...) {
            error = std::current_exception();
        }
    }
    // The module was given the connection's handle, so it is unloaded before the connection is
    // closed, and the database object goes after both.
    d->module.reset();
    if (d->connection) {
        db::Session::instance().close(*d->connection);
        d->connection = nullptr;
    }
    d->host.reset();
    if (d->dialogs) {
        // The earlier service is put back before ours is destroyed, so the installed pointer does
        // not dangle.
        ui::InstallDialogService(d->previousDialogs);
        d->dialogs.reset();
    }
    d->app.reset();
    // Rethrown last, so a failing LibExit does not keep the rest from being released.
    if (error)
        std::rethrow_exception(error);
}

} // namespace vexor::host
