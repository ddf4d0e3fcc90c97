/*
 * Describes the vehicle and the records that hang off it as constant tables, handed out as spans
 * by fleetRecords() and fleetArrays(). Links between contracts are plain strings: the vehicle's
 * Modelo names the entry "Modelo", whose Marca names "Marca", while Reboques leads through
 * Embarcador.Frota.ArrayOfVeiculo back to the vehicle itself. The compiler checks none of these
 * strings, so a renamed contract has to be changed at each reference by hand. Each member is
 * Optional; Nillable is added on strings, records and arrays, and also on the Boolean
 * PossuiTagValePedagio and the Enum TipoTagValePedagio.
 */
#include "contracts/freight/Fleet.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

// One constant serves all eight records and both arrays, so a change to this text moves every one
// of them to another XML namespace at once. Types that members only refer to, such as
// Embarcador.Pessoas.Empresa, are found by contract name and don't depend on it.
constexpr soap::Namespace kNsEmbarcadorFrota{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Frota"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

// Renavam here, Renavan in Equipamento; RNTC, not RNTRC.
constexpr soap::Member kEmbarcadorFrotaVeiculo[] = {
//   XML name                       kind           type                                     flags                item name
    {"Anexos",                      Kind::Array,   "ArrayOfAnexo",                          Optional | Nillable, "Anexo"},
    {"AnoFabricacao",               Kind::Int,     {},                                      Optional},
    {"AnoModelo",                   Kind::Int,     {},                                      Optional},
    {"Ativo",                       Kind::Boolean, {},                                      Optional},
    {"CapacidadeKG",                Kind::Int,     {},                                      Optional},
    {"CapacidadeM3",                Kind::Int,     {},                                      Optional},
    {"CapacidadeMaximaTanque",      Kind::Decimal, {},                                      Optional},
    {"CentroResultado",             Kind::Record,  "Embarcador.Financeiro.CentroResultado", Optional | Nillable},
    {"Codigo",                      Kind::Int,     {},                                      Optional},
    {"Cor",                         Kind::String,  {},                                      Optional | Nillable},
    {"DataAquisicao",               Kind::String,  {},                                      Optional | Nillable},
    {"DataRetiradaCtrn",            Kind::String,  {},                                      Optional | Nillable},
    {"DataSuspensaoFim",            Kind::String,  {},                                      Optional | Nillable},
    {"DataSuspensaoInicio",         Kind::String,  {},                                      Optional | Nillable},
    {"DataValidadeGR",              Kind::String,  {},                                      Optional | Nillable},
    {"DescricaoMarcaVeiculo",       Kind::String,  {},                                      Optional | Nillable},
    {"DescricaoModeloVeiculo",      Kind::String,  {},                                      Optional | Nillable},
    {"Equipamentos",                Kind::Array,   "ArrayOfEquipamento",                    Optional | Nillable, "Equipamento"},
    {"GrupoPessoaSegmento",         Kind::Record,  "GrupoPessoa",                           Optional | Nillable},
    {"KilometragemAtual",           Kind::Int,     {},                                      Optional},
    {"MaxGross",                    Kind::Int,     {},                                      Optional},
    {"Modelo",                      Kind::Record,  "Modelo",                                Optional | Nillable},
    {"ModeloVeicular",              Kind::Record,  "ModeloVeicular",                        Optional | Nillable},
    {"MotivoBloqueio",              Kind::String,  {},                                      Optional | Nillable},
    {"Motoristas",                  Kind::Array,   "Embarcador.Carga.ArrayOfMotorista",     Optional | Nillable, "Motorista"},
    {"NumeroCartaoValePedagio",     Kind::String,  {},                                      Optional | Nillable},
    {"NumeroChassi",                Kind::String,  {},                                      Optional | Nillable},
    {"NumeroContainer",             Kind::String,  {},                                      Optional | Nillable},
    {"NumeroEquipamentoRastreador", Kind::String,  {},                                      Optional | Nillable},
    {"NumeroFrota",                 Kind::String,  {},                                      Optional | Nillable},
    {"NumeroMotor",                 Kind::String,  {},                                      Optional | Nillable},
    {"OrdemReboque",                Kind::Int,     {},                                      Optional},
    {"Placa",                       Kind::String,  {},                                      Optional | Nillable},
    {"PossuiRastreador",            Kind::Boolean, {},                                      Optional},
    {"PossuiTagValePedagio",        Kind::Boolean, {},                                      Optional | Nillable},
    {"Proprietario",                Kind::Record,  "Proprietario",                          Optional | Nillable},
    {"RNTC",                        Kind::String,  {},                                      Optional | Nillable},
    {"Reboques",                    Kind::Array,   "Embarcador.Frota.ArrayOfVeiculo",       Optional | Nillable, "Veiculo"},
    {"Renavam",                     Kind::String,  {},                                      Optional | Nillable},
    {"SegmentoVeiculo",             Kind::Record,  "SegmentoVeiculo",                       Optional | Nillable},
    {"Tara",                        Kind::Int,     {},                                      Optional},
    {"TaraContainer",               Kind::Int,     {},                                      Optional},
    {"TecnologiaRastreador",        Kind::Record,  "TecnologiaRastreador",                  Optional | Nillable},
    {"TipoCarroceria",              Kind::Enum,    "TipoCarroceria",                        Optional},
    {"TipoComunicacaoRastreador",   Kind::Record,  "TipoComunicacaoRastreador",             Optional | Nillable},
    {"TipoPropriedadeVeiculo",      Kind::Enum,    "TipoPropriedadeVeiculo",                Optional},
    {"TipoRodado",                  Kind::Enum,    "TipoRodado",                            Optional},
    {"TipoTagValePedagio",          Kind::Enum,    "ModoCompraValePedagioTarget",           Optional | Nillable},
    {"TipoVeiculo",                 Kind::Enum,    "TipoVeiculo",                           Optional},
    {"Transportador",               Kind::Record,  "Embarcador.Pessoas.Empresa",            Optional | Nillable},
    {"UF",                          Kind::String,  {},                                      Optional | Nillable},
    {"ValorContainerAverbacao",     Kind::Decimal, {},                                      Optional},
    {"XCampo",                      Kind::String,  {},                                      Optional | Nillable},
    {"XTexto",                      Kind::String,  {},                                      Optional | Nillable},
};

// Reached from the vehicle's Proprietario member. FornecedorValePedagio and ResponsavelValePedagio
// share the contract Pessoa, while TransportadorTerceiro uses Embarcador.Pessoas.Empresa, the same
// contract as the vehicle's Transportador. TipoTACVeiculo shows that a member and its type may
// differ in name: the element is TipoTACVeiculo, the enumeration behind it is
// TipoProprietarioVeiculo, and neither can stand in for the other.
constexpr soap::Member kProprietario[] = {
//   XML name                   kind           type                          flags
    {"CIOT",                    Kind::String,  {},                           Optional | Nillable},
    {"FornecedorValePedagio",   Kind::Record,  "Pessoa",                     Optional | Nillable},
    {"NumeroCompraValePedagio", Kind::String,  {},                           Optional | Nillable},
    {"ResponsavelValePedagio",  Kind::Record,  "Pessoa",                     Optional | Nillable},
    {"TipoTACVeiculo",          Kind::Enum,    "TipoProprietarioVeiculo",    Optional},
    {"TransportadorTerceiro",   Kind::Record,  "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"ValorValePedagio",        Kind::Decimal, {},                           Optional},
};

// The middle link of the chain from vehicle to Modelo to Marca. The order is decided at the first
// differing character: CodigoFIPE and CodigoIntegracao share "Codigo", then F (70) comes before I
// (73). A new member has to be placed by the same comparison, not added at the end.
constexpr soap::Member kModelo[] = {
//   XML name            kind           type     flags
    {"Ativo",            Kind::Boolean, {},      Optional},
    {"CodigoFIPE",       Kind::String,  {},      Optional | Nillable},
    {"CodigoIntegracao", Kind::String,  {},      Optional | Nillable},
    {"Descricao",        Kind::String,  {},      Optional | Nillable},
    {"Marca",            Kind::Record,  "Marca", Optional | Nillable},
    {"NumeroEixos",      Kind::Int,     {},      Optional},
    {"PossuiArla32",     Kind::Boolean, {},      Optional},
};

// Reached only through Modelo in these tables; the vehicle has no Marca member of its own, just
// the string DescricaoMarcaVeiculo. TipoVeiculo uses the same enumeration as the vehicle's member
// of that name, so a change to its values touches both records.
constexpr soap::Member kMarca[] = {
//   XML name            kind           type           flags
    {"Ativo",            Kind::Boolean, {},            Optional},
    {"CodigoIntegracao", Kind::String,  {},            Optional | Nillable},
    {"Descricao",        Kind::String,  {},            Optional | Nillable},
    {"TipoVeiculo",      Kind::Enum,    "TipoVeiculo", Optional},
};

// Item type of ArrayOfEquipamento, which the vehicle's Equipamentos member uses. Several names
// match the vehicle's but not their kinds: Marca and Modelo are plain strings here, whereas the
// vehicle's Modelo is a record that holds a Marca record. Hodometro is a Decimal, while the
// vehicle's KilometragemAtual is an Int. Rows therefore can't be copied from one table to the
// other by name alone. CentroResultado is the exception, being the same record contract in both.
constexpr soap::Member kEquipamento[] = {
//   XML name            kind           type                                     flags
    {"AnoFabricacao",    Kind::Int,     {},                                      Optional},
    {"AnoModelo",        Kind::Int,     {},                                      Optional},
    {"Ativo",            Kind::Boolean, {},                                      Optional},
    {"CapacidadeTanque", Kind::Decimal, {},                                      Optional},
    {"CentroResultado",  Kind::Record,  "Embarcador.Financeiro.CentroResultado", Optional | Nillable},
    {"Chassi",           Kind::String,  {},                                      Optional | Nillable},
    {"Codigo",           Kind::Int,     {},                                      Optional},
    {"Cor",              Kind::String,  {},                                      Optional | Nillable},
    {"DataAquisicao",    Kind::String,  {},                                      Optional | Nillable},
    {"Descricao",        Kind::String,  {},                                      Optional | Nillable},
    {"Hodometro",        Kind::Decimal, {},                                      Optional},
    {"Horimetro",        Kind::Decimal, {},                                      Optional},
    {"Marca",            Kind::String,  {},                                      Optional | Nillable},
    {"Modelo",           Kind::String,  {},                                      Optional | Nillable},
    {"Numero",           Kind::String,  {},                                      Optional | Nillable},
    {"Renavan",          Kind::String,  {},                                      Optional | Nillable},
    {"Segmento",         Kind::String,  {},                                      Optional | Nillable},
};

// Used by the vehicle's SegmentoVeiculo member; the Segmento of Equipamento is a bare string and
// doesn't lead here. Codigo is an Int without Nillable, so it may be left out but isn't marked as
// able to travel as nil.
constexpr soap::Member kSegmentoVeiculo[] = {
//   XML name     kind          type flags
    {"Codigo",    Kind::Int,    {},  Optional},
    {"Descricao", Kind::String, {},  Optional | Nillable},
};

// CodigoIntegracao and CodigoInterno are separate values of different kinds, a String and an Int.
// Their order turns on the eleventh character: after the shared "CodigoInte", g (103) comes before
// r (114).
constexpr soap::Member kTecnologiaRastreador[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"CodigoInterno",    Kind::Int,    {},  Optional},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Nearly the shape of TecnologiaRastreador but without CodigoInterno, so the two can't share one
// member table. Both members are nillable strings, so a record of this type may arrive with
// neither of them filled.
constexpr soap::Member kTipoComunicacaoRastreador[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Joins each contract name to its namespace and members; a member table that isn't listed here
// never reaches the caller of fleetRecords(). The vehicle's key is qualified as
// Embarcador.Frota.Veiculo while the others are short, and references have to use the key exactly
// as written here. No row count is kept beside a member table, so adding a member needs no second
// edit.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                namespace           members
    {"Embarcador.Frota.Veiculo",  kNsEmbarcadorFrota, kEmbarcadorFrotaVeiculo},
    {"Proprietario",              kNsEmbarcadorFrota, kProprietario},
    {"Modelo",                    kNsEmbarcadorFrota, kModelo},
    {"Marca",                     kNsEmbarcadorFrota, kMarca},
    {"Equipamento",               kNsEmbarcadorFrota, kEquipamento},
    {"SegmentoVeiculo",           kNsEmbarcadorFrota, kSegmentoVeiculo},
    {"TecnologiaRastreador",      kNsEmbarcadorFrota, kTecnologiaRastreador},
    {"TipoComunicacaoRastreador", kNsEmbarcadorFrota, kTipoComunicacaoRastreador},
};

// An entry gives the type of the items, not the element name they travel under. That name stands
// in the member that uses the array: Reboques has the item name "Veiculo", although the item type
// is the longer key Embarcador.Frota.Veiculo. The second entry makes the vehicle recursive, so
// code that walks these types by following references has to stop at contracts it has already
// seen.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                      namespace           item kind     item type
    {"ArrayOfEquipamento",              kNsEmbarcadorFrota, Kind::Record, "Equipamento"},
    {"Embarcador.Frota.ArrayOfVeiculo", kNsEmbarcadorFrota, Kind::Record, "Embarcador.Frota.Veiculo"},
};

} // namespace

// Callers see only this span, because the tables are in an unnamed namespace. That also lets
// another source file have its own kRecords without a clash.
std::span<const soap::RecordDesc> fleetRecords()
{
    // The array converts to a span that carries its length, here 8. Nothing is copied, and the
    // array has static storage, so the span stays valid for the whole run and the caller frees
    // nothing.
    return kRecords;
}

// Kept apart from fleetRecords() because arrays have a descriptor type of their own. A caller
// needs both lists, since the vehicle record refers to the two arrays and these refer back to
// records.
std::span<const soap::ArrayDesc> fleetArrays()
{
    // Being constexpr, the table is initialised before any code runs, so the span of 2 entries can
    // be read even while other static objects are being set up.
    return kArrays;
}

} // namespace vexor::contracts::freight
