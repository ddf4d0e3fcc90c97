/*
 * Holds the constant contract tables behind the manifest operations: member lists first, then the
 * page and result wrappers built from them, then the record, array and enumeration tables that
 * give each a contract name and a namespace. References between contracts are text names, so the
 * compiler does not notice a misspelled one. Some names cross over to the nota-fiscal contracts,
 * such as the toll record MDFe.ValePedagio, so both sets have to be in the catalogue for the
 * references to resolve. The accessors at the end hand out views of the tables.
 */
#include "contracts/services/IMDFe.h"

#include "contracts/freight/Wrappers.h"
#include "platform/soap/Namespaces.h"

namespace vexor::contracts::services {

namespace {

using freight::PaginacaoOf;
using freight::RetornoOf;
using soap::Kind;
using soap::Nillable;
using soap::Optional;

// This namespace and the next both end in MDFe but are different: CIOT and the toll array belong
// to the first, the manifest records to the second. Swapping them changes the qualified name of a
// type and so its contract.
constexpr soap::Namespace kNsMDFe = soap::dataContract("Dominio.ObjetosDeValor.MDFe");
constexpr soap::Namespace kNsWebServiceMDFe = soap::dataContract("Dominio.ObjetosDeValor.WebService.MDFe");
constexpr soap::Namespace kNsEmbarcadorCarga = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Carga");
constexpr soap::Namespace kNsEmbarcadorEnumeradores = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
// Taken from the shared wrapper header, so pages and results here stay in the same namespace as
// the other wrappers built from it.
constexpr auto kNsWrappers = freight::kWrapperNamespace;

// Members stand in wire order, the character-code order of their names; every
// member is optional. DataEmissao of a manifest is text, DataAutorizacao a dateTime.

constexpr soap::Member kCIOT[] = {
//   XML name                    kind            type                                 flags                item name
    {"CNPJCPFResponsavel",       Kind::String,   {},                                  Optional | Nillable},
    {"Numero",                   Kind::String,   {},                                  Optional | Nillable},
};

// The lower-case first letter is part of the member's name; XML names are case-sensitive, so it
// must not be aligned with the record's own name.
constexpr soap::Member kProtocoloMDFeManual[] = {
    {"protocoloMDFeManual",      Kind::Int,      {},                                  Optional},
};

// Upper-case letters sort before lower-case ones, which fixes where a new member goes: PDF
// precedes Protocolo because 'D' is 68 and 'r' is 114, and ProtocoloAutorizacao precedes
// ProtocolosDeCTe because 'A' is 65 and 's' is 115. Numbers, the dateTime and the enumeration are
// optional without being nillable, so they can be left out but not sent as nil. For the two lists
// the last column names the element of each item.
constexpr soap::Member kMDFe[] = {
    {"Chave",                    Kind::String,   {},                                  Optional | Nillable},
    {"ChavesDeCTe",              Kind::Array,    "ArrayOfstring",                     Optional | Nillable, "string"},
    {"DataAutorizacao",          Kind::DateTime, {},                                  Optional},
    {"DataEmissao",              Kind::String,   {},                                  Optional | Nillable},
    {"Numero",                   Kind::Int,      {},                                  Optional},
    {"PDF",                      Kind::String,   {},                                  Optional | Nillable},
    {"Protocolo",                Kind::Int,      {},                                  Optional},
    {"ProtocoloAutorizacao",     Kind::String,   {},                                  Optional | Nillable},
    {"ProtocolosDeCTe",          Kind::Array,    "ArrayOfint",                        Optional | Nillable, "int"},
    {"Serie",                    Kind::Int,      {},                                  Optional},
    {"StatusMDFe",               Kind::Enum,     "StatusMDFe",                        Optional},
    {"TransportadoraEmitente",   Kind::Record,   "Embarcador.Pessoas.Empresa",        Optional | Nillable},
    {"UFDestino",                Kind::String,   {},                                  Optional | Nillable},
    {"UFOrigem",                 Kind::String,   {},                                  Optional | Nillable},
    {"XML",                      Kind::String,   {},                                  Optional | Nillable},
    {"XMLAutorizacao",           Kind::String,   {},                                  Optional | Nillable},
};

// The type column holds catalogue names, whose prefixes tell apart contracts with the same short
// name; the item name stays short. The tolls are thus looked up as MDFe.ArrayOfValePedagio while
// each item element is called ValePedagio.
constexpr soap::Member kMDFeManual[] = {
    {"ListaCIOT",                Kind::Array,    "ArrayOfCIOT",                       Optional | Nillable, "CIOT"},
    {"ListaValePedagio",         Kind::Array,    "MDFe.ArrayOfValePedagio",           Optional | Nillable, "ValePedagio"},
    {"Motoristas",               Kind::Array,    "Embarcador.Carga.ArrayOfMotorista", Optional | Nillable, "Motorista"},
    {"ProtocolosDasCargas",      Kind::Array,    "ArrayOfint",                        Optional | Nillable, "int"},
    {"Veiculo",                  Kind::Record,   "Embarcador.Frota.Veiculo",          Optional | Nillable},
};

// Its carrier is the company record of the root namespace, not MDFe's.
constexpr soap::Member kMDFeAquaviario[] = {
    {"Destino",                  Kind::Record,   "Localidade",                        Optional | Nillable},
    {"MDFe",                     Kind::Record,   "MDFe",                              Optional | Nillable},
    {"Origem",                   Kind::Record,   "Localidade",                        Optional | Nillable},
    {"PortoDesembarque",         Kind::Record,   "Porto",                             Optional | Nillable},
    {"PortoEmbarque",            Kind::Record,   "Porto",                             Optional | Nillable},
    {"TerminaisDestino",         Kind::Array,    "ArrayOfTerminalPorto",              Optional | Nillable, "TerminalPorto"},
    {"TerminaisOrigem",          Kind::Array,    "ArrayOfTerminalPorto",              Optional | Nillable, "TerminalPorto"},
    {"TipoModalMDFe",            Kind::Enum,     "TipoModalMDFe",                     Optional},
    {"TransportadoraEmitente",   Kind::Record,   "ObjetosDeValor.Empresa",            Optional | Nillable},
    {"UsarDadosCTe",             Kind::Boolean,  {},                                  Optional},
    {"UsarSeguroCTe",            Kind::Boolean,  {},                                  Optional},
    {"Viagem",                   Kind::Record,   "Viagem",                            Optional | Nillable},
};

// The initializer gives kind, array contract and item name of the page's contents. The result is
// kept in a named constant because the record table refers to the member list rather than holding
// it.
constexpr auto kPagMDFe          = PaginacaoOf({Kind::Array, "ArrayOfMDFe", "MDFe"});
// A paged answer nests by name: this wrapper holds PaginacaoOfMDFeUBGeyIFJ, which holds
// ArrayOfMDFe, whose items are MDFe records.
constexpr auto kRetPagMDFe       = RetornoOf({Kind::Record, "PaginacaoOfMDFeUBGeyIFJ"});
constexpr auto kRetMDFe          = RetornoOf({Kind::Record, "MDFe"});
constexpr auto kRetProtocoloMan  = RetornoOf({Kind::Record, "ProtocoloMDFeManual"});
// Wraps the enumeration value directly, with no record between the wrapper and the status.
constexpr auto kRetStatusMDFe    = RetornoOf({Kind::Enum,   "StatusMDFe"});

// The contract names, endings included, are matched as text by the wrappers above and by the
// result column of the operation table, so they have to be kept letter for letter.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                               namespace           members
    {"CIOT",                                     kNsMDFe,            kCIOT},
    {"ProtocoloMDFeManual",                      kNsWebServiceMDFe,  kProtocoloMDFeManual},
    {"MDFe",                                     kNsWebServiceMDFe,  kMDFe},
    {"MDFeManual",                               kNsWebServiceMDFe,  kMDFeManual},
    {"MDFeAquaviario",                           kNsWebServiceMDFe,  kMDFeAquaviario},
    {"PaginacaoOfMDFeUBGeyIFJ",                  kNsWrappers,        kPagMDFe},
    {"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", kNsWrappers,        kRetPagMDFe},
    {"RetornoOfMDFeUBGeyIFJ",                    kNsWrappers,        kRetMDFe},
    {"RetornoOfProtocoloMDFeManualUBGeyIFJ",     kNsWrappers,        kRetProtocoloMan},
    {"RetornoOfStatusMDFeCgwIm_SdB",             kNsWrappers,        kRetStatusMDFe},
};
// Adding or dropping a record stops the build until this number is changed too, so the table
// cannot shrink or grow unnoticed.
static_assert(std::size(kRecords) == 10);

// ArrayOfTerminalPorto lives in the loading namespace although only this interface uses it.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name               namespace            item kind     item type
    {"ArrayOfCIOT",              kNsMDFe,             Kind::Record, "CIOT"},
    {"MDFe.ArrayOfValePedagio",  kNsMDFe,             Kind::Record, "MDFe.ValePedagio"},
    {"ArrayOfMDFe",              kNsWebServiceMDFe,   Kind::Record, "MDFe"},
    {"ArrayOfTerminalPorto",     kNsEmbarcadorCarga,  Kind::Record, "TerminalPorto"},
};

constexpr std::string_view kTipoModalMDFe[] = {"Todos", "Rodoviario", "Aquaviario"};

constexpr soap::EnumDesc kEnums[] = {
//   contract name      namespace                   values
    {"TipoModalMDFe",   kNsEmbarcadorEnumeradores,  kTipoModalMDFe},
};

} // namespace

// The spans view constants with static storage, so callers own nothing and may keep them as long
// as the module is loaded.
std::span<const soap::RecordDesc> mdfeRecords() { return kRecords; }
std::span<const soap::ArrayDesc> mdfeArrays() { return kArrays; }
std::span<const soap::EnumDesc> mdfeEnums() { return kEnums; }

} // namespace vexor::contracts::services
