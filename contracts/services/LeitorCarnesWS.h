#pragma once
// The meat-traceability binding LeitorCarnesWS: one operation, xml, that
// sends a company's XML document. Its namespace is the traceability
// service's address (VEXOR_TRACEABILITY_URL, read once at load) followed by
// "/"; encoding "UTF-8"; SOAPAction registered empty; document style.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &LeitorCarnesWS();

// The unit into the given registries.
void registerLeitorCarnesWSUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                  std::string_view serviceNamespace);

inline constexpr std::string_view kLeitorCarnesWSUnitName = "LeitorCarnesWS";

// Once per load into the process-wide registries.
void initializeLeitorCarnesWSUnit();
void finalizeLeitorCarnesWSUnit();
int leitorCarnesWSUnitInitCount();

} // namespace vexor::contracts::services
