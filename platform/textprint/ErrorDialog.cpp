/*
 * Routes error messages to one replaceable process-wide hook, or to standard error while none is
 * set.
 */
#include "platform/textprint/ErrorDialog.h"

#include <cstdio>
#include <utility>

namespace vexor::textprint {

namespace {

ErrorDialogHook &installedHook()
{
    // Constructed on first use, so even a static initialiser in another source can install a hook.
    static ErrorDialogHook hook;
    return hook;
}

void writeToStandardError(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

ErrorDialogHook setErrorDialogHook(ErrorDialogHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

void showErrorDialog(const QString &message)
{
    try {
        if (const ErrorDialogHook &hook = installedHook())
            hook(message);
        else
            writeToStandardError(message);
    } catch (...) {
        // The hook may have failed before showing anything, so the message is written here
        // instead.
        writeToStandardError(message);
    }
}

} // namespace vexor::textprint
