#pragma once
// The process-wide SOAP registries as one unit: the interface registry, the
// type registry, their shared log and the catalogue.
#include "platform/soap/Catalogue.h"
#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace vexor::soap {

// Releases the entries of both process-wide registries, as the unload of the
// module that made them does (their descriptors go with it). The log stays.
void releaseRegistries();

} // namespace vexor::soap
