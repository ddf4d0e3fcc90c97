#pragma once
// The process-wide SOAP registries as one unit: the interface registry, the
// type registry, their shared log and the catalogue.
#include "platform/soap/Catalogue.h"
#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace vexor::soap {

// Releases what the module's contract units entered, as the module unloads
// (the descriptors go with it): the entries of both process-wide registries,
// the catalogue but its primitive arrays, and the runtime's per-descriptor
// layouts. The log stays, without the classes of its calls (their
// descriptors go with the module). A later load registers afresh.
void releaseRegistries();

} // namespace vexor::soap
