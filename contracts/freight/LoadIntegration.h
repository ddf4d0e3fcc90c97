#pragma once
// The load integration record of the freight service: CargaIntegracao (one load
// with one of its orders), the seven small records that occur only inside it and
// its array type. Descriptor tables only; the cargo unit registers them at load.
// Records are listed CargaIntegracao first, then its small records; members stand
// in wire order (character-code order of their names).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> loadIntegrationRecords();
std::span<const soap::ArrayDesc> loadIntegrationArrays();

} // namespace vexor::contracts::freight
