#pragma once
// The addresses of the outside services whose namespaces begin with them,
// read from the environment once, as their units load. Unset or blank takes
// the default; surrounding blanks and trailing "/" are trimmed, so that one
// "/" joins the suffix; anything else is used as given.
//
//   VEXOR_TRIP_MONITORING_URL  namespace: address + "/sivirafull/Service.asmx"
//   VEXOR_TRACEABILITY_URL     namespace: address + "/"
//   VEXOR_PAYMENT_URL          namespace: address (no trailing "/")
#include <string>
#include <string_view>

namespace vexor::contracts::services {

struct AddressSetting {
    std::string_view variable;
    std::string_view defaultAddress;
};

inline constexpr AddressSetting kTripMonitoringUrl{"VEXOR_TRIP_MONITORING_URL", "http://ravex.example"};
inline constexpr AddressSetting kTraceabilityUrl{"VEXOR_TRACEABILITY_URL", "http://safetrace.example"};
inline constexpr AddressSetting kPaymentUrl{"VEXOR_PAYMENT_URL", "http://pamcard.example"};

// The address a raw value gives: trimmed, without trailing "/"; the default
// when nothing is left.
std::string serviceAddress(std::string_view raw, std::string_view defaultAddress);

// The setting's address from the environment.
std::string readAddress(const AddressSetting &setting);

std::string tripMonitoringNamespace(std::string_view address);
std::string traceabilityNamespace(std::string_view address);
std::string paymentNamespace(std::string_view address);

} // namespace vexor::contracts::services
