#pragma once
// The enumerations of the freight service: 91 closed lists of named values in
// three namespaces, and the one array of enumeration values (ArrayOfDiaSemana).
// A member holds a value's position; on the wire the value travels as its name,
// letter for letter (misspellings and accents of the service included).
//
// freightEnums() lists them by namespace (Dominio.Enumeradores,
// Dominio.ObjetosDeValor.Enumerador, Dominio.ObjetosDeValor.Embarcador.Enumeradores),
// within a namespace in the order the service registers them.
// Enumeradores.UnidadeMedida is qualified: a record of the same XML name exists.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

std::span<const soap::EnumDesc> freightEnums();
std::span<const soap::ArrayDesc> freightEnumArrays();

} // namespace vexor::contracts::freight
