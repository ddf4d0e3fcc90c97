#pragma once
// The freight-payment binding WSTransacional: one generic transaction,
// execute, taking a requestTO (a context and key-value fields) and answering
// responseTO, a list of fieldTO. Its namespace is the payment service's
// address (VEXOR_PAYMENT_URL, read once at load), no trailing "/"; no
// encoding registered; SOAPAction registered empty; document style. The only
// binding that registers its operation: return name "return" (optional,
// unqualified), arg0 unqualified, the result "return" unqualified with item
// name "fields". Every member is optional and unqualified; requestTO.fields
// is also unbounded and nillable, its items written as repeated "fields"
// elements; requestTO owns its fieldTO items.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &WSTransacional();

// The unit's contracts, as the catalogue holds them.
std::span<const soap::RecordDesc> wSTransacionalRecords();
std::span<const soap::ArrayDesc> wSTransacionalArrays();
std::span<const soap::ScalarDesc> wSTransacionalScalars();
void addWSTransacionalCatalogue(soap::Catalogue &catalogue);

// The unit into the given registries.
void registerWSTransacionalUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                  std::string_view serviceNamespace);

inline constexpr std::string_view kWSTransacionalUnitName = "WSTransacional";

// Once per load into the process-wide registries.
void initializeWSTransacionalUnit();
void finalizeWSTransacionalUnit();
int wSTransacionalUnitInitCount();

} // namespace vexor::contracts::services
