#pragma once
// The top of the module: the export table and the wrapper every extern "C"
// export runs its body in. Only this folder defines exports; it stands above
// every folder it exports from (frame, printing, and later the proforma and
// the contracts), which never include it.
#include <functional>
#include <span>

namespace vexor::module {

// One row of the print-export table (PrintExports.h).
struct PrintExport {
    const char *exportName;
    const char *procedure;
    const char *hostScreen;
    int hostScreenKind; // VexorHostScreen (ModuleApi.h)
};
std::span<const PrintExport> printExports();

// The exception-to-result wrapper of every export (ModuleApi.h): VEXOR_OK,
// VEXOR_ABORTED for the silent abort, VEXOR_FAILED with the error's text
// kept for VexorLastError.
int runExport(const std::function<void()> &body) noexcept;

// The text of the last failed export on the calling thread (VexorLastError).
const char *lastError() noexcept;

} // namespace vexor::module
