#pragma once
// The CT-e as the freight service exchanges it with a load (Embarcador.CTe.CTe)
// and the records around it: transport modes, carried documents, complement,
// substitution and annulment, cargo data, insurance and observations; beside
// them the observation of Dominio.ObjetosDeValor.CTe and the shipment
// documentation records of Dominio.ObjetosDeValor.Embarcador.Documentos.
// Descriptor tables only; the cargo unit registers them at load.
// Members stand in wire order (character-code order of their names).
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::RecordDesc> cteDocumentRecords();
std::span<const soap::ArrayDesc> cteDocumentArrays();

} // namespace vexor::contracts::freight
