#pragma once
// The cargo unit's registration: the interface ICargas and every contract of
// the freight service (records with their element types and item names,
// arrays, enumerations, wrappers), entered into the SOAP registries once at
// module load by a static initializer. A counter makes every later call of
// initializeCargoUnit() return at once; finalization only counts it back,
// and the module's unload releases the registries' entries with the
// descriptors they point at.
//
// Type registrations run in the order in which the contract groups build on
// each other (primitive arrays, enumerations, parties and places, fleet,
// loading, ports, notas fiscais, orders, freight values, CT-e documents, CT-e
// queries, the load record, web-service orders, other load contracts,
// bookings, other requests, wrappers); within a group each record type is
// followed by its item names and its element type, then come the group's
// arrays. They run in seven consecutive batches of kTypeBatchSizes.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "platform/soap/TypeRegistration.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace vexor::contracts::freight {

// One group of contracts as its unit declares them.
struct ContractGroup {
    std::string_view name;
    std::span<const soap::RecordDesc> records;
    std::span<const soap::ArrayDesc> arrays;
    std::span<const soap::EnumDesc> enums;
};

// Every group of the freight service, in registration order.
std::vector<ContractGroup> freightGroups();

// Adds every freight descriptor to the catalogue (adding again is a no-op).
void addFreightCatalogue(soap::Catalogue &catalogue);

inline constexpr std::array<int, 7> kTypeBatchSizes = {100, 116, 122, 109, 130, 133, 55};

// The type registrations in load order, cut into the seven batches (a plan
// of another length keeps its surplus in, or leaves short, the last batch).
std::vector<soap::RegistrationPlan> freightTypeBatches();

// The registration rule of the freight service's interfaces: default service
// namespace, "utf-8", SOAPAction "<namespace><interface>/%operationName%",
// document style; per operation its result name "<operation>Result" (optional,
// nillable), the parameters that carry a namespace, an item name or the
// nillable flag, then the result element in the wrapper namespace, nillable.
// Types are resolved through the catalogue.
void registerFreightInterface(soap::TInvokableClassRegistry &registry, const soap::InterfaceDesc &intf,
                              const soap::Catalogue &catalogue = soap::catalogue());

// The whole cargo unit into the given registries: ICargas, then the types.
void registerCargoUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

// Static-initialization priorities (GCC init_priority) of the module's
// contract units, so that they register in the catalogue's load order
// whatever the link order: trip monitoring, meat traceability, postal codes,
// the freight service's four interfaces, the remaining bindings, the boleto
// map, last the insurance binding. Lower runs first; every unit runs before
// the module's unprioritised static objects. The registry release comes
// before every unit, so that it is destroyed after all of them.
enum ContractLoadPriority : int {
    kLoadRegistryRelease = 2000,
    kLoadTripMonitoring = 2010,
    kLoadMeatTraceability = 2020,
    kLoadPostalCodes = 2030,
    kLoadCargo = 2040,
    kLoadNotaFiscal = 2050,
    kLoadCte = 2060,
    kLoadMdfe = 2070,
    kLoadInvoiceData = 2080,
    kLoadReceivedNotas = 2090,
    kLoadRouting = 2100,
    kLoadFreightPayment = 2110,
    kLoadBoletoMap = 2120,
    kLoadCargoInsurance = 2130,
};

// The unit's name in the registration log's load order.
inline constexpr std::string_view kCargoUnitName = "ICargas";

// The load-time entry: once per load into the process-wide registries.
void initializeCargoUnit();
void finalizeCargoUnit();
int cargoUnitInitCount();

} // namespace vexor::contracts::freight
