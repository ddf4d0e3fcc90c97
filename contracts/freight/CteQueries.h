#pragma once
// The flat CT-e that the freight service reports back (WebService.CTe.CTe) and
// the three records it is built from, with the four arrays of their namespace.
// Its dates travel as text. Descriptor tables only; the cargo unit registers
// them at load. Members stand in wire order (character-code order of their
// names).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> cteQueryRecords();
std::span<const soap::ArrayDesc> cteQueryArrays();

} // namespace vexor::contracts::freight
