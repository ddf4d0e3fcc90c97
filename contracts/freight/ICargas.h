#pragma once
// ICargas, the cargo-integration interface of the freight-management service:
// 101 operations, each answering with a result wrapper. The interface is its
// descriptor: the registry takes name, GUID, operations and parameters from it.
#include "platform/soap/Descriptor.h"

namespace vexor::contracts::freight {

const soap::InterfaceDesc &ICargas();

} // namespace vexor::contracts::freight
