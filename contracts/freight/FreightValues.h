#pragma once
// Money records of the freight service: the freight value (FreteValor) with its
// ICMS and ISS tax data and additional components, and the freight found for a
// route (FreteRota). Descriptor tables only; the cargo unit registers them at
// load. Members stand in wire order (character-code order of their names, so
// the three lower-case members of FreteRota come last).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> freightValueRecords();
std::span<const soap::ArrayDesc> freightValueArrays();

} // namespace vexor::contracts::freight
