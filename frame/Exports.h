#pragma once
// The module's face towards the host, on the C++ side: load, the steps of
// the exports, unload. The extern "C" exports themselves (module/) are thin
// wrappers that run these and turn an exception into a result code.
//
// Load: InicializaModulo makes the load-time globals, owned by the
// application object, in this order, and stores each in its global at once:
//   F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
//   F_PesquisaGlobalXE, F_Erro, DataModule_Library
// (the search dialogs and F_Erro take their places with their own units);
// then it sets the short date format "dd/mm/yyyy". It runs when the module
// is loaded into a process whose QApplication exists, else at the first
// export; an export after LibExit loads the module again first. A failure
// frees what it had made and leaves the module unloaded.
//
// Unload: LibExit sets each global to nil and frees its object, in creation
// order, and takes the error screen's exception handler off the application
// object. Proforma lists left open by non-modal runs stay with the
// application object; they go when the QApplication does or when the module
// is unloaded from the process.
#include <QDateTime>
#include <QString>

#include <functional>

namespace vexor::ui {
class Form;
}

namespace vexor::frame {

void InicializaModulo();
// True while the load-time globals made by InicializaModulo are alive.
bool moduleLoaded();
// Runs InicializaModulo unless the module is loaded; throws when the
// QApplication does not exist yet.
void ensureModuleLoaded();

// DBSync's steps: the application's window handle, the error screen's
// exception handler, Database1 closed and attached to `handle`, the session
// parameter rows taken over, the active language set from LANGUAGE. A
// refused handle raises db::Error; the steps before it stay done.
void syncDatabase(void *handle);

// The rows of VEXOR.VEXOR_SESSION whose NAME starts with "*BDE*", in N_VALUE
// order, as "NAME=C_VALUE" lines ended by CR LF with every "*BDE*" taken out
// of the name; the rows are deleted (no commit: the connection's mode rules).
QString ParametrosSessaoBDE();

// LibExit's steps.
void releaseModule();

// The clocks ExibeProforma compares; empty members use DataHoraServidor and
// the computer's clock. Tests replace them.
struct ProformaClocks {
    std::function<QDateTime()> server;
    std::function<QDateTime()> local;
};
ProformaClocks &proformaClocks();

// Shows a new proforma list `Tela`. The server's time is read first, modal
// or not; when that fails the screen is freed and the error goes to the
// caller. Modal: when the server's and the computer's clocks differ by more
// than 3 hours (0.125 day) the warning "Data/hora do servidor é muito
// diferente do computador local." is shown instead of the screen; either
// way the screen is freed afterwards and `Liberada` runs first (it sets the
// global to nil). Not modal: the screen is shown and kept.
void ExibeProforma(ui::Form *Tela, bool Modal, const std::function<void()> &Liberada);
template <class TScreen>
void ExibeProforma(TScreen *&Global, bool Modal)
{
    ExibeProforma(Global, Modal, [&Global] { Global = nullptr; });
}

// The body of every print export: refuses a missing screen variable or an
// empty one, then runs `print` with the variable's address.
void runPrintExport(const char *exportName, void *screenVariable, void (*print)(void *screenVariable));

} // namespace vexor::frame
