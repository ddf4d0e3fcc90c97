#pragma once
// INFe, the nota-fiscal interface of the freight-management service: 34
// operations, each answering with a result wrapper, and the contracts it is
// the first to register (stand-alone and digitised receipt stubs, nota-fiscal
// tokens and keys, the MDF-e toll voucher, the byte stream StreamBody, their
// pages and wrappers). Its unit registers, once per load and after the cargo
// unit, the interface by the freight service's rule and then its own type
// list, in which the shared contracts come again under their landed
// descriptors (the registry ignores those repeats).
#include "contracts/services/TypeSteps.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

inline constexpr std::string_view kNfeUnitName = "INFe";

const soap::InterfaceDesc &INFe();

// The contracts INFe is the first to register.
std::span<const soap::RecordDesc> nfeRecords();
std::span<const soap::ArrayDesc> nfeArrays();
std::span<const soap::EnumDesc> nfeEnums();
std::span<const soap::ScalarDesc> nfeScalars(); // StreamBody, in the message namespace

// The interface's type list, in registration order (286 registrations).
std::span<const TypeStep> nfeTypeSteps();

// The freight catalogue and the contracts above (adding again is a no-op).
void addNfeCatalogue(soap::Catalogue &catalogue);

// The whole unit into the given registries: INFe, then its type list.
void registerNfeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

// The load-time entry: once per load into the process-wide registries.
void initializeNfeUnit();
void finalizeNfeUnit();
int nfeUnitInitCount();

} // namespace vexor::contracts::services
