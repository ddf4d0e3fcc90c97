#pragma once
// The trip-monitoring service's binding: the SOAP binding
// SiviraFullWebServiceSoap (27 operations), the plain HTTP bindings
// SiviraFullWebServiceHttpGet and SiviraFullWebServiceHttpPost (11 each, every
// parameter a string, element forms as results), their 31 record classes and
// 13 arrays, all in the service namespace: the VEXOR_TRIP_MONITORING_URL
// address followed by "/sivirafull/Service.asmx", read once at load.
//
// Only members flagged optional have presence flags; required, nillable and
// ref members are always written. XML names that the freight service also
// uses are qualified by "WSIntegracaoRavex."; the dataset record
// ReturnDataset exists twice, once per schedule result.
// No operation or parameter is registered individually.
#include "contracts/services/TypeSteps.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &SiviraFullWebServiceSoap();
const soap::InterfaceDesc &SiviraFullWebServiceHttpGet();
const soap::InterfaceDesc &SiviraFullWebServiceHttpPost();

std::span<const soap::RecordDesc> tripMonitoringRecords();
std::span<const soap::ArrayDesc> tripMonitoringArrays();
void addTripMonitoringCatalogue(soap::Catalogue &catalogue);

// The type registrations, once for the three interfaces, in load order.
std::span<const TypeStep> tripMonitoringTypeSteps();

// The unit into the given registries under the given service namespace.
void registerTripMonitoringUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                                std::string_view serviceNamespace);

inline constexpr std::string_view kTripMonitoringUnitName = "SiviraFullWebService";

// Once per load into the process-wide registries, the namespace read from
// VEXOR_TRIP_MONITORING_URL.
void initializeTripMonitoringUnit();
void finalizeTripMonitoringUnit();
int tripMonitoringUnitInitCount();

} // namespace vexor::contracts::services
