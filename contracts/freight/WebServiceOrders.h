#pragma once
// The order of a load as the freight service lists it (WebService.Carga.Pedido)
// and the short nota fiscal it carries (WebService.Carga.NotaFiscal), with their
// arrays. Both XML names live in other namespaces too, hence the qualified
// contract names. Descriptor tables only; registered at load by the cargo unit
// and again, unchanged, by the nota-fiscal interface.
// Members stand in wire order (character-code order of their names).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> webServiceOrderRecords();
std::span<const soap::ArrayDesc> webServiceOrderArrays();

} // namespace vexor::contracts::freight
