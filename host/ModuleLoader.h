#pragma once
// The module as the ERP loads it, and the set-up every module command shares.
//
// ModuleLoader: dlopen of libvexormodule.so from the folder of the running
// vexor-host binary (or a path given), exports resolved by name, calls made
// through the C interface of module/ModuleApi.h. A name resolves only to a
// symbol the module file itself defines: dlsym on the handle would also find
// the symbols of the module's dependencies (abort, sleep, ...). print()
// calls only the names of the module's print-export table
// (VexorPrintExports) and throws NotAPrintExport for any other name. A call
// whose export reports
// VEXOR_FAILED throws ModuleError with the module's text (VexorLastError);
// VEXOR_ABORTED throws ModuleAborted (the module has shown its message).
// The destructor unloads the library (dlclose); LibExit is the caller's.
// mapped() tells whether the loader still holds a library after that.
//
// HostSession: what a command needs before it calls a module export:
//
//     HostSession s({.dbDir = dir, .sessionParams = {{"LANGUAGE", "2"}}});
//     s.module().print("ex_impressao_guia_transito_pelmora", &screen);
//     s.close();                                      // LibExit, unload
//
// It makes the QApplication (offscreen when there is no display), opens the
// host database of `dbDir` through the data layer's session (the embedded
// Oracle stand-in), loads the module, runs `beforeHandOver`, replaces the
// session parameter rows "*BDE*<name>" of VEXOR.VEXOR_SESSION by its own and
// calls DBSync with the connection's handle. Unless `interactiveDialogs`, the module's message
// dialogs go to stderr and are answered as Esc would.
#include "module/ModuleApi.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vexor::db {
class Connection;
}

namespace vexor::host {

struct ModuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ModuleAborted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The name given to print() is not in the module's print-export table.
struct NotAPrintExport : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class ModuleLoader {
public:
    // Loads the module; std::runtime_error with dlerror's text when it cannot.
    explicit ModuleLoader(const std::string &path = besideExecutable());
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader &) = delete;
    ModuleLoader &operator=(const ModuleLoader &) = delete;

    // libvexormodule.so in the folder of the running executable.
    static std::string besideExecutable();
    // True while the library at `path` is loaded in this process.
    static bool mapped(const std::string &path);
    const std::string &path() const { return m_path; }

    // An export's address; nullptr when the module file defines no symbol
    // of that name (a symbol of one of its dependencies does not count).
    void *find(const char *name) const;
    // The same, but a missing export throws std::runtime_error naming it.
    void *symbol(const char *name) const;
    template <class Fn>
    Fn resolve(const char *name) const
    {
        return reinterpret_cast<Fn>(symbol(name));
    }

    // The exports.
    void DBSync(void *handle) const;
    void LibExit() const;
    // The print-export table as the module gives it (VexorPrintExports).
    std::vector<VexorPrintExportRow> printExports() const;
    // The host screen (VexorHostScreen) a print export takes; throws
    // NotAPrintExport ("NAME is not a print export") for any other name.
    int printExportScreen(const char *exportName) const;
    // Calls a print export; throws NotAPrintExport as printExportScreen.
    void print(const char *exportName, void *screenVariable) const;

    // Turns an export's result into an exception (see the header comment).
    void check(const char *exportName, int result) const;
    // An export's result as a screen command's exit code: 0; 1 with the
    // module's text on standard error; 3 aborted after its own message.
    int exitCode(int result) const;

private:
    std::string m_path;
    void *m_lib = nullptr;
    const void *m_linkMap = nullptr; // the module file's entry in the loader's list
};

class HostSession {
public:
    struct Options {
        std::string dbDir;
        // Session parameter rows, in N_VALUE order: name without the "*BDE*" prefix, value.
        std::vector<std::pair<QString, QString>> sessionParams;
        bool interactiveDialogs = false;
        std::string modulePath = ModuleLoader::besideExecutable();
        // Runs once the module is loaded, before the session rows are
        // written and DBSync is called: a check that throws leaves the
        // database untouched.
        std::function<void(const ModuleLoader &)> beforeHandOver = {};
    };

    explicit HostSession(Options options);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    db::Connection &connection() const;
    ModuleLoader &module() const;
    // Moves the module's clock (ui::Now, ui::Date) and the host database's
    // (SYSDATE, and so DataHoraServidor) by the same offset in milliseconds.
    void setClockOffset(qint64 msecs);
    // LibExit, then unloads the module and closes the connection. Errors of
    // LibExit are thrown after the rest is done.
    void close();
    // After close(): whether dlclose took the module out of the process.
    bool moduleUnloaded() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::host
