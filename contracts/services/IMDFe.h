#pragma once
// IMDFe, the MDF-e (cargo manifest) interface of the freight-management
// service: 11 operations, each answering with a result wrapper, with the
// manifest, CIOT, manual and waterway manifest requests, their arrays, the
// enumeration TipoModalMDFe, the page and the wrappers. Its unit registers,
// once per load and after ICTe's, the interface by the freight service's rule
// and then its own type list; shared contracts come again under their landed
// descriptors.
#include "contracts/services/TypeSteps.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

inline constexpr std::string_view kMdfeUnitName = "IMDFe";

const soap::InterfaceDesc &IMDFe();

// The contracts only IMDFe uses.
std::span<const soap::RecordDesc> mdfeRecords();
std::span<const soap::ArrayDesc> mdfeArrays();
std::span<const soap::EnumDesc> mdfeEnums();

// The interface's type list, in registration order (164 registrations).
std::span<const TypeStep> mdfeTypeSteps();

// The freight catalogue, INFe's and ICTe's contracts and IMDFe's (adding
// again is a no-op).
void addMdfeCatalogue(soap::Catalogue &catalogue);

// The whole unit into the given registries: IMDFe, then its type list.
void registerMdfeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

// The load-time entry: once per load into the process-wide registries.
void initializeMdfeUnit();
void finalizeMdfeUnit();
int mdfeUnitInitCount();

} // namespace vexor::contracts::services
