/*
 * Describes the maritime records to the SOAP runtime as constant tables: one member table per
 * record, then a record table and an array table that gather them. Types refer to each other by
 * contract name, not by pointer, so Viagem can name ArrayOfSchedule, and Container can name
 * TipoContainer, before those tables appear; the names are looked up in the catalogue at run time.
 * The two functions at the end hand out views of the tables, which freightGroups() puts into one
 * group. A new record needs both a member table and a row in kRecords, because the registration
 * code walks the rows alone.
 */
#include "contracts/freight/PortsShips.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

// Shared by the eight records and three arrays below. A type keeps this namespace wherever it is
// used: a Porto inside an order of another namespace still carries this one, since the namespace
// is read from the type's own descriptor. The URI itself is built later by soap::namespaceUri().
constexpr soap::Namespace kNsEmbarcadorCarga{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Carga"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

// Localidade of a port is an address record, not a municipality.
constexpr soap::Member kPorto[] = {
//   XML name                                 kind           type                          flags
    {"AtivarDespachanteComoConsignatario",    Kind::Boolean, {},                           Optional},
    {"Atualizar",                             Kind::Boolean, {},                           Optional},
    {"Codigo",                                Kind::Int,     {},                           Optional},
    {"CodigoDocumento",                       Kind::String,  {},                           Optional | Nillable},
    {"CodigoIATA",                            Kind::String,  {},                           Optional | Nillable},
    {"CodigoIntegracao",                      Kind::Int,     {},                           Optional},
    {"CodigoMercante",                        Kind::String,  {},                           Optional | Nillable},
    {"Descricao",                             Kind::String,  {},                           Optional | Nillable},
    {"DiasAntesDoPodParaEnvioDaDocumentacao", Kind::Int,     {},                           Optional | Nillable},
    {"Empresa",                               Kind::Record,  "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"InativarCadastro",                      Kind::Boolean, {},                           Optional},
    {"Localidade",                            Kind::Record,  "Endereco",                   Optional | Nillable},
    {"QuantidadeHorasFaturamentoAutomatico",  Kind::Int,     {},                           Optional},
};

// Terminal is a Pessoa record here, while the member of the same name in Transbordo is a
// TerminalPorto, so a member's type can't be told from its name. CodigoDocumento and
// CodigoMercante are text and may be nil; Codigo and CodigoIntegracao are ints that may be left
// out but not sent as nil.
constexpr soap::Member kTerminalPorto[] = {
//   XML name                           kind           type      flags
    {"Atualizar",                       Kind::Boolean, {},       Optional},
    {"Codigo",                          Kind::Int,     {},       Optional},
    {"CodigoDocumento",                 Kind::String,  {},       Optional | Nillable},
    {"CodigoIntegracao",                Kind::Int,     {},       Optional},
    {"CodigoMercante",                  Kind::String,  {},       Optional | Nillable},
    {"CodigoObservacaoContribuinte",    Kind::String,  {},       Optional | Nillable},
    {"CodigoTerminal",                  Kind::String,  {},       Optional | Nillable},
    {"Descricao",                       Kind::String,  {},       Optional | Nillable},
    {"InativarCadastro",                Kind::Boolean, {},       Optional},
    {"Porto",                           Kind::Record,  "Porto",  Optional | Nillable},
    {"QuantidadeDiasEnvioDocumentacao", Kind::Int,     {},       Optional},
    {"Terminal",                        Kind::Record,  "Pessoa", Optional | Nillable},
};

// The three names starting with CodigoI show the ordering rule: after that prefix come M, R and n,
// and capitals sort first, so CodigoIMO and CodigoIRIN stand before CodigoIntegracao. A sort that
// ignores case would put CodigoIntegracao between them and break the wire order.
constexpr soap::Member kNavio[] = {
//   XML name            kind           type              flags
    {"Atualizar",        Kind::Boolean, {},               Optional},
    {"Codigo",           Kind::Int,     {},               Optional},
    {"CodigoDocumento",  Kind::String,  {},               Optional | Nillable},
    {"CodigoEmbarcacao", Kind::String,  {},               Optional | Nillable},
    {"CodigoIMO",        Kind::String,  {},               Optional | Nillable},
    {"CodigoIRIN",       Kind::String,  {},               Optional | Nillable},
    {"CodigoIntegracao", Kind::Int,     {},               Optional},
    {"Descricao",        Kind::String,  {},               Optional | Nillable},
    {"InativarCadastro", Kind::Boolean, {},               Optional},
    {"TipoEmbarcacao",   Kind::Enum,    "TipoEmbarcacao", Optional},
};

// Schedules has the only item name in this file: each element inside it is written as Schedule,
// while ArrayOfSchedule names the array type. That name adds one registration of its own, so
// Viagem plans three entries (type, item name, element type) where the other records here plan
// two. The three Data members are strings, so their text passes without date conversion and its
// format is the caller's concern.
constexpr soap::Member kViagem[] = {
//   XML name                    kind           type                       flags                item name
    {"Atualizar",                Kind::Boolean, {},                        Optional},
    {"Codigo",                   Kind::Int,     {},                        Optional},
    {"CodigoIntegracao",         Kind::Int,     {},                        Optional},
    {"DataDeadLine",             Kind::String,  {},                        Optional | Nillable},
    {"DataPrevisaoChegadaNavio", Kind::String,  {},                        Optional | Nillable},
    {"DataPrevisaoSaidaNavio",   Kind::String,  {},                        Optional | Nillable},
    {"Descricao",                Kind::String,  {},                        Optional | Nillable},
    {"Direcao",                  Kind::Enum,    "DirecaoViagemMultimodal", Optional},
    {"ETAConfirmado",            Kind::Boolean, {},                        Optional},
    {"ETSConfirmado",            Kind::Boolean, {},                        Optional},
    {"InativarCadastro",         Kind::Boolean, {},                        Optional},
    {"Navio",                    Kind::Record,  "Navio",                   Optional | Nillable},
    {"NumeroViagem",             Kind::Int,     {},                        Optional},
    {"PortoAtracacao",           Kind::Record,  "Porto",                   Optional | Nillable},
    {"Schedules",                Kind::Array,   "ArrayOfSchedule",         Optional | Nillable, "Schedule"},
    {"TerminalAtracacao",        Kind::Record,  "TerminalPorto",           Optional | Nillable},
};

// All nine members also occur in Viagem with the same kinds, types and flags; Viagem adds seven
// more, among them Navio and the Schedules array itself. A change to one of the shared members
// usually has to be considered in both tables, as neither is derived from the other.
constexpr soap::Member kSchedule[] = {
//   XML name                    kind           type             flags
    {"Atualizar",                Kind::Boolean, {},              Optional},
    {"DataDeadLine",             Kind::String,  {},              Optional | Nillable},
    {"DataPrevisaoChegadaNavio", Kind::String,  {},              Optional | Nillable},
    {"DataPrevisaoSaidaNavio",   Kind::String,  {},              Optional | Nillable},
    {"ETAConfirmado",            Kind::Boolean, {},              Optional},
    {"ETSConfirmado",            Kind::Boolean, {},              Optional},
    {"InativarCadastro",         Kind::Boolean, {},              Optional},
    {"PortoAtracacao",           Kind::Record,  "Porto",         Optional | Nillable},
    {"TerminalAtracacao",        Kind::Record,  "TerminalPorto", Optional | Nillable},
};

// One transhipment can name a ship twice, directly through Navio and again through the Navio
// inside Viagem; nothing in the table ties the two together. Sequencia is a plain member: the
// position of an item in ArrayOfTransbordo does not set it, so the code that fills the record
// must.
constexpr soap::Member kTransbordo[] = {
//   XML name            kind          type             flags
    {"CodigoIntegracao", Kind::Int,    {},              Optional},
    {"Navio",            Kind::Record, "Navio",         Optional | Nillable},
    {"Porto",            Kind::Record, "Porto",         Optional | Nillable},
    {"Sequencia",        Kind::Int,    {},              Optional},
    {"Terminal",         Kind::Record, "TerminalPorto", Optional | Nillable},
    {"Viagem",           Kind::Record, "Viagem",        Optional | Nillable},
};

// DencidadeProduto is the service's spelling; Tara is an int here, a decimal in
// TipoContainer.
constexpr soap::Member kContainer[] = {
//   XML name            kind           type                        flags
    {"Atualizar",        Kind::Boolean, {},                         Optional},
    {"Codigo",           Kind::Int,     {},                         Optional},
    {"CodigoIntegracao", Kind::Int,     {},                         Optional},
    {"DencidadeProduto", Kind::Decimal, {},                         Optional},
    {"Descricao",        Kind::String,  {},                         Optional | Nillable},
    {"InativarCadastro", Kind::Boolean, {},                         Optional},
    {"Lacre1",           Kind::String,  {},                         Optional | Nillable},
    {"Lacre2",           Kind::String,  {},                         Optional | Nillable},
    {"Lacre3",           Kind::String,  {},                         Optional | Nillable},
    {"Numero",           Kind::String,  {},                         Optional | Nillable},
    {"PesoLiquido",      Kind::Decimal, {},                         Optional},
    {"Tara",             Kind::Int,     {},                         Optional},
    {"TipoContainer",    Kind::Record,  "TipoContainer",            Optional | Nillable},
    {"TipoPropriedade",  Kind::Enum,    "TipoPropriedadeContainer", Optional},
    {"Volume",           Kind::Decimal, {},                         Optional},
};

// TEU stands before Tara because the capital E sorts before the small a. TEU and FFE are strings
// although the sizes and weights around them are decimals, so a numeric value has to be turned
// into text before it is put there.
constexpr soap::Member kTipoContainer[] = {
//   XML name            kind           type flags
    {"Atualizar",        Kind::Boolean, {},  Optional},
    {"Codigo",           Kind::Int,     {},  Optional},
    {"CodigoDocumento",  Kind::String,  {},  Optional | Nillable},
    {"CodigoIntegracao", Kind::Int,     {},  Optional},
    {"Descricao",        Kind::String,  {},  Optional | Nillable},
    {"FFE",              Kind::String,  {},  Optional | Nillable},
    {"InativarCadastro", Kind::Boolean, {},  Optional},
    {"MetrosCubicos",    Kind::Decimal, {},  Optional},
    {"PesoLiquido",      Kind::Decimal, {},  Optional},
    {"PesoMaximo",       Kind::Decimal, {},  Optional},
    {"TEU",              Kind::String,  {},  Optional | Nillable},
    {"Tara",             Kind::Decimal, {},  Optional},
    {"Valor",            Kind::Decimal, {},  Optional},
};

// Each row ties a contract name, which other tables use as a type, to its namespace and member
// table. Rows are registered from top to bottom, so moving one changes the load order. This group
// plans 20 entries: two for each of the 8 records, one for the item name in Viagem and one for
// each of the 3 arrays.
constexpr soap::RecordDesc kRecords[] = {
//   contract name    namespace           members
    {"Porto",         kNsEmbarcadorCarga, kPorto},
    {"TerminalPorto", kNsEmbarcadorCarga, kTerminalPorto},
    {"Navio",         kNsEmbarcadorCarga, kNavio},
    {"Viagem",        kNsEmbarcadorCarga, kViagem},
    {"Schedule",      kNsEmbarcadorCarga, kSchedule},
    {"Transbordo",    kNsEmbarcadorCarga, kTransbordo},
    {"Container",     kNsEmbarcadorCarga, kContainer},
    {"TipoContainer", kNsEmbarcadorCarga, kTipoContainer},
};

// The item type must match a contract name in a record table, here one of kRecords above; the
// compiler sees only text and can't catch a misspelling. Porto, TerminalPorto, Navio, Viagem and
// TipoContainer have no array in this table, so a list of them would need a new row first.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name        namespace           item kind     item type
    {"ArrayOfContainer",  kNsEmbarcadorCarga, Kind::Record, "Container"},
    {"ArrayOfSchedule",   kNsEmbarcadorCarga, Kind::Record, "Schedule"},
    {"ArrayOfTransbordo", kNsEmbarcadorCarga, Kind::Record, "Transbordo"},
};

} // namespace

// The view stays valid after the call because the tables have static storage. They are also
// constant-initialized, so they can be read by the static initializer that registers the unit at
// load.
std::span<const soap::RecordDesc> portsShipsRecords()
{
    // The span takes its length from the array, so a new row is picked up without a count to
    // maintain.
    return kRecords;
}

// Kept apart from the records because a group's arrays are planned after all of its records.
std::span<const soap::ArrayDesc> portsShipsArrays()
{
    return kArrays;
}

} // namespace vexor::contracts::freight
