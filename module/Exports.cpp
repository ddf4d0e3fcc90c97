/*
 * Forms the boundary between a C caller and the C++ module. The exports that do work pass a lambda
 * to runExport, which turns exceptions into result codes and leaves the text in a per-thread
 * string that VexorLastError reads later. VexorPrintExports and VexorLastError bypass that
 * wrapper, so calling them does not clear a kept message. The print table is expanded at compile
 * time into internal rows, into the shorter rows the host reads, and into one C function per row.
 */
#include "module/Exports.h"

#include "frame/Exports.h"
#include "frame/demo/Demo.h"
#include "module/ModuleApi.h"
#include "module/PrintExports.h"
#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "proforma/NotifyDemo.h"
#include "proforma/TF_Proforma.h"

#include <QStringList>

#include <array>
#include <exception>
#include <iterator>
#include <string>

namespace vexor::module {

namespace {
PerThread<std::string> s_lastError;

// The proforma's demos live above the shared screens; only the module sees both.
struct DemoRoute {
    const char *word;
    void (*run)(const QStringList &args);
};
constexpr DemoRoute kProformaDemos[] = {
    {"notify", proforma::runNotifyDemo},
    {"proforma-report", proforma::runProformaReportDemo},
};

void runDemo(const QStringList &args)
{
    // The matched word is cut off: the arguments "notify", "x" reach runNotifyDemo as "x" alone,
    // while frame::runDemo below gets the whole list, first word included.
    for (const DemoRoute &r : kProformaDemos)
        if (!args.isEmpty() && args.front() == QLatin1String(r.word))
            return r.run(args.mid(1));
    frame::runDemo(args);
}

} // namespace

namespace {

// Every expanded row ends in a comma, so the null row can close the list. It also keeps the array
// non-empty if the table has no rows, and kPrintExportCount leaves it out.
constexpr PrintExport kPrintExports[] = {VEXOR_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_ROW){nullptr, nullptr, nullptr, 0}};
constexpr std::size_t kPrintExportCount = std::size(kPrintExports) - 1;

constexpr bool everyRowHasAHostScreen()
{
    for (std::size_t i = 0; i < kPrintExportCount; ++i)
        if (kPrintExports[i].hostScreenKind == 0)
            return false;
    return true;
}
static_assert(everyRowHasAHostScreen(), "a print export takes a screen that has no kHostScreen");

// What the host reads through VexorPrintExports: names and kinds only.
constexpr auto kHostRows = [] {
    // The braces zero the extra last element, which the loop does not touch, so the array ends in
    // a row with a null name, one past the count the host is told.
    std::array<VexorPrintExportRow, kPrintExportCount + 1> rows{};
    for (std::size_t i = 0; i < kPrintExportCount; ++i)
        rows[i] = {kPrintExports[i].exportName, kPrintExports[i].hostScreenKind};
    return rows;
}();

} // namespace

std::span<const PrintExport> printExports()
{
    return {kPrintExports, kPrintExportCount};
}

int runExport(const std::function<void()> &body) noexcept
{
    try {
        // Clearing first is what makes lastError() give "" after a success or an abort. It stays
        // inside the try because mine() may have to allocate an entry on a thread's first call,
        // and that can throw.
        s_lastError.mine().clear();
        body();
        return VEXOR_OK;
    } catch (const vexor::Abort &) {
        return VEXOR_ABORTED;
    } catch (const std::exception &e) {
        // Storing the text can itself run out of memory. An exception leaving here would terminate
        // the process, as the function is noexcept, so it is dropped and the caller gets
        // VEXOR_FAILED without a text.
        try {
            s_lastError.mine() = e.what();
        } catch (...) {
        }
        return VEXOR_FAILED;
    } catch (...) {
        try {
            s_lastError.mine() = "Erro desconhecido no módulo";
        } catch (...) {
        }
        return VEXOR_FAILED;
    }
}

const char *lastError() noexcept
{
    try {
        // This points into the stored string and is not a copy: the next runExport on this thread
        // may change or free the characters.
        return s_lastError.mine().c_str();
    } catch (...) {
        return "";
    }
}

} // namespace vexor::module

// --- the exports -------------------------------------------------------------------------------------

extern "C" {

VEXOR_EXPORT int DBSync(void *, void *handle, void *)
{
    return vexor::module::runExport([handle] {
        vexor::frame::ensureModuleLoaded();
        vexor::frame::syncDatabase(handle);
    });
}

VEXOR_EXPORT int LibExit(void)
{
    // Does not call ensureModuleLoaded, unlike the exports around it: that could build the objects
    // only to release them.
    return vexor::module::runExport([] { vexor::frame::releaseModule(); });
}

VEXOR_EXPORT const char *VexorLastError(void)
{
    return vexor::module::lastError();
}

VEXOR_EXPORT int Ex_F_Proforma(void *, int modal)
{
    return vexor::module::runExport([modal] {
        vexor::frame::ensureModuleLoaded();
        // Each call makes another list, owned by the application; the global
        // names the latest.
        vexor::ui::Application::instance().CreateForm(vexor::proforma::F_Proforma);
        vexor::frame::ExibeProforma(vexor::proforma::F_Proforma, modal != 0);
    });
}

VEXOR_EXPORT int VexorDemo(int argc, const char *const *argv)
{
    return vexor::module::runExport([argc, argv] {
        vexor::frame::ensureModuleLoaded();
        QStringList args;
        // With argc 0 argv is not read, and the empty list goes on to frame::runDemo.
        for (int i = 0; i < argc; ++i)
            args << QString::fromUtf8(argv[i]);
        vexor::module::runDemo(args);
    });
}

VEXOR_EXPORT int VexorPrintExports(const VexorPrintExportRow **rows, int *count)
{
    // Either pointer may be null, so a host can ask for the count alone.
    if (rows)
        *rows = vexor::module::kHostRows.data();
    if (count)
        *count = static_cast<int>(vexor::module::kPrintExportCount);
    return VEXOR_OK;
}

// Defines the print functions. It must stay inside the extern "C" block, or their names would be
// mangled and a lookup by the plain name in the table would not find them.
VEXOR_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_FUNCTION)

} // extern "C"
