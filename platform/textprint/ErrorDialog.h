#pragma once
// Where the text printer shows an error that no error event takes: one
// process-wide hook. Until one is installed the message is written to
// standard error, so a host without screens still sees it. The module's
// frame installs a hook that opens its error dialog; tests install one that
// records.
#include <QString>
#include <functional>

namespace vexor::textprint {

using ErrorDialogHook = std::function<void(const QString &message)>;

// Installs the hook and returns the one it replaces; an empty hook restores
// the default (standard error).
ErrorDialogHook setErrorDialogHook(ErrorDialogHook hook);

// Shows the message through the installed hook. Never throws: an exception
// from the hook is swallowed, a printer error must not become one.
void showErrorDialog(const QString &message);

} // namespace vexor::textprint
