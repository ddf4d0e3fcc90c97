#include "module/Exports.h"

#include "frame/Exports.h"
#include "module/ModuleApi.h"
#include "module/PrintExports.h"
#include "platform/db/Error.h"

#include <exception>
#include <iterator>
#include <string>

namespace vexor::module {

namespace {
thread_local std::string t_lastError;
} // namespace

std::span<const PrintExport> printExports()
{
    static constexpr PrintExport kRows[] = {VEXOR_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_ROW){nullptr, nullptr, nullptr}};
    return {kRows, std::size(kRows) - 1};
}

int runExport(const std::function<void()> &body) noexcept
{
    try {
        t_lastError.clear();
        body();
        return VEXOR_OK;
    } catch (const vexor::Abort &) {
        return VEXOR_ABORTED;
    } catch (const std::exception &e) {
        try {
            t_lastError = e.what();
        } catch (...) {
        }
        return VEXOR_FAILED;
    } catch (...) {
        try {
            t_lastError = "Erro desconhecido no módulo";
        } catch (...) {
        }
        return VEXOR_FAILED;
    }
}

const char *lastError() noexcept
{
    return t_lastError.c_str();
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
    return vexor::module::runExport([] { vexor::frame::releaseModule(); });
}

VEXOR_EXPORT const char *VexorLastError(void)
{
    return vexor::module::lastError();
}

VEXOR_PRINT_EXPORTS(VEXOR_PRINT_EXPORT_FUNCTION)

} // extern "C"
