#pragma once
// The other load contracts of the freight service (namespace
// Dominio.ObjetosDeValor.WebService.Carga): the listed and the complete load,
// look-up codes and protocols, situation, grouped loads, cancellation details,
// documents, transport data, roll-over, route, freight pre-calculation, toll
// vouchers, order dates, container boarding and postal postings, with their nine
// array types. Descriptor tables only; the cargo unit registers them at load.
// Members stand in wire order (character-code order of their names).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> loadContractRecords();
std::span<const soap::ArrayDesc> loadContractArrays();

} // namespace vexor::contracts::freight
