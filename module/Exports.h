#pragma once
// The top of the module: the export table and the wrapper every extern "C"
// export runs its body in. Only this folder defines exports; it stands above
// every folder it exports from (frame, printing, and later the proforma and
// the contracts), which never include it.
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <thread>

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

// A value per calling thread that goes when the module is unloaded. Not
// thread_local: a thread-local object with a destructor keeps the library
// mapped until its thread ends, and the host's UI thread outlives any unload.
template <class T>
class PerThread {
public:
    // The calling thread's value; it stays where it is while other threads add theirs.
    T &mine()
    {
        std::lock_guard lock(m_mutex);
        return m_values[std::this_thread::get_id()];
    }

private:
    std::mutex m_mutex;
    std::map<std::thread::id, T> m_values;
};

} // namespace vexor::module
