#pragma once
// The result wrapper RetornoOf<T> and the page PaginacaoOf<T> of the freight
// service, and the instances the cargo interface registers. Every instance is
// a record of its own in namespace path VUZ.WebService, under the service's
// literal XML name ("RetornoOfArrayOfCargaVQbIXuKl"); its contract name is
// that XML name.
#include "platform/soap/Descriptor.h"
#include "platform/soap/Namespaces.h"

#include <array>
#include <span>
#include <string_view>

namespace vexor::contracts::freight {

inline constexpr soap::Namespace kWrapperNamespace = soap::dataContract("VUZ.WebService");

// The T of an instance: a primitive kind, or a record, array or enumeration
// by contract name; an array payload names its item elements.
struct Payload {
    soap::Kind kind;
    std::string_view type = {};
    std::string_view itemName = {};
};

// CodigoMensagem, DataRetorno, Mensagem, Objeto, Status; all optional.
// Objeto is also nillable when T is a record, an array or a string.
constexpr std::array<soap::Member, 5> RetornoOf(Payload objeto)
{
    using soap::Kind;
    const bool nillable = objeto.kind == Kind::Record || objeto.kind == Kind::Array || objeto.kind == Kind::String;
    return {{
        {"CodigoMensagem", Kind::Int,     {},          soap::Optional},
        {"DataRetorno",    Kind::String,  {},          soap::Optional | soap::Nillable},
        {"Mensagem",       Kind::String,  {},          soap::Optional | soap::Nillable},
        {"Objeto",         objeto.kind,   objeto.type, std::uint8_t(soap::Optional | (nillable ? soap::Nillable : 0)),
                                                       objeto.itemName},
        {"Status",         Kind::Boolean, {},          soap::Optional},
    }};
}

// Itens (the array of T, optional and nillable), NumeroTotalDeRegistro.
constexpr std::array<soap::Member, 2> PaginacaoOf(Payload itens)
{
    using soap::Kind;
    return {{
        {"Itens",                 Kind::Array, itens.type, soap::Optional | soap::Nillable, itens.itemName},
        {"NumeroTotalDeRegistro", Kind::Int,   {},         soap::Optional},
    }};
}

// The 29 result wrappers and 9 pages of the cargo interface, in the order of
// their registration (wrappers first).
std::span<const soap::RecordDesc> wrapperRecords();

} // namespace vexor::contracts::freight
