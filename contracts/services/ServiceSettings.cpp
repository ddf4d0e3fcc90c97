/*
 * Turns a raw environment value into a service address and builds each service's XML namespace by
 * adding its suffix to that address.
 */
#include "contracts/services/ServiceSettings.h"

#include <cstdlib>

namespace vexor::contracts::services {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

std::string serviceAddress(std::string_view raw, std::string_view defaultAddress)
{
    while (!raw.empty() && isBlank(raw.front()))
        raw.remove_prefix(1);
    // Blanks and slashes are cut in one loop, so "x/ /" leaves "x".
    while (!raw.empty() && (isBlank(raw.back()) || raw.back() == '/'))
        raw.remove_suffix(1);
    return std::string(raw.empty() ? defaultAddress : raw);
}

std::string readAddress(const AddressSetting &setting)
{
    // getenv needs a terminated string, which a string_view does not promise; a null result counts
    // as empty.
    const char *v = std::getenv(std::string(setting.variable).c_str());
    return serviceAddress(v ? std::string_view(v) : std::string_view(), setting.defaultAddress);
}

std::string tripMonitoringNamespace(std::string_view address)
{
    return std::string(address) + "/sivirafull/Service.asmx";
}

std::string traceabilityNamespace(std::string_view address) { return std::string(address) + "/"; }

std::string paymentNamespace(std::string_view address) { return std::string(address); }

} // namespace vexor::contracts::services
