/*
 * Static tables describe the SOAP data contracts for loads: member tables give the fields of each
 * record, kRecords binds those tables to contract names, and kArrays describes list types by their
 * item type. Tables refer to one another by contract name in text, so a field leads to an array
 * row and from there to a record row. Two accessors expose the finished record and array tables as
 * read-only views. Everything is constant data with no runtime state, so the accessors can be
 * called in any order and from several threads.
 */
#include "contracts/freight/LoadContracts.h"

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Shared by every row of kRecords and kArrays below. The text becomes part of each type's
// qualified XML name, so editing it changes the identity of all these contracts at once and breaks
// peers that still use the old one.
constexpr soap::Namespace kNsWebServiceCarga{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carga"};

// Members here and in the tables below stand in ordinal name order, the default element order of
// data contracts. Insert a new field at its sorted place, since a reader that expects this order
// can miss an element that arrives late. Scalars leave the type empty, while Record, Enum and
// Array rows must name one. Dates are plain strings, so this table enforces no date format.
constexpr soap::Member kWebServiceCargaCarga[] = {
//   name                   kind           type                                 flags                item name
    {"CargaDePreCarga",     Kind::Boolean, {},                                  Optional},
    {"DataCriacaoCarga",    Kind::String,  {},                                  Optional | Nillable},
    {"DataPrevisaoEntrega", Kind::String,  {},                                  Optional | Nillable},
    {"Destino",             Kind::String,  {},                                  Optional | Nillable},
    {"FilialOrigem",        Kind::String,  {},                                  Optional | Nillable},
    {"Motoristas",          Kind::Array,   "Embarcador.Carga.ArrayOfMotorista", Optional | Nillable, "Motorista"},
    {"NumeroCarga",         Kind::String,  {},                                  Optional | Nillable},
    {"Origem",              Kind::String,  {},                                  Optional | Nillable},
    {"Pedidos",             Kind::Array,   "WebService.Carga.ArrayOfPedido",    Optional | Nillable, "Pedido"},
    {"Protocolo",           Kind::Int,     {},                                  Optional},
    {"TipoCarga",           Kind::Record,  "TipoCargaEmbarcador",               Optional | Nillable},
    {"Transportador",       Kind::Record,  "Embarcador.Pessoas.Empresa",        Optional | Nillable},
    {"Veiculo",             Kind::Record,  "Embarcador.Frota.Veiculo",          Optional | Nillable},
};

// FecharCargaAutomaticamente is Nillable although it is a Boolean, unlike CargaDePreCarga above.
// That leaves four cases on the wire: absent, nil, false and true. Dropping the flag would make an
// explicit nil invalid for this field.
constexpr soap::Member kCargaIntegracaoCompleta[] = {
//   name                          kind           type                              flags                item name
    {"DataCriacaoCarga",           Kind::String,  {},                               Optional | Nillable},
    {"FecharCargaAutomaticamente", Kind::Boolean, {},                               Optional | Nillable},
    {"Filial",                     Kind::Record,  "Embarcador.Filial.Filial",       Optional | Nillable},
    {"NumeroCarga",                Kind::String,  {},                               Optional | Nillable},
    {"NumeroPreCarga",             Kind::String,  {},                               Optional | Nillable},
    {"Pedidos",                    Kind::Array,   "WebService.Carga.ArrayOfPedido", Optional | Nillable, "Pedido"},
};

// All three keys are Optional and Nillable, so a message with none of them still fits the
// contract. Code that needs at least one key has to check for it, because the descriptor cannot
// express that rule.
constexpr soap::Member kCodigosIntegracao[] = {
//   name                      kind          type  flags
    {"CodigoIntegracaoFilial", Kind::String, {},   Optional | Nillable},
    {"NumeroCarga",            Kind::String, {},   Optional | Nillable},
    {"NumeroPedidoEmbarcador", Kind::String, {},   Optional | Nillable},
};

// The two lowercase names come last because ordinal order puts uppercase letters first: Remetente
// precedes protocoloIntegracaoCarga. XML names are case-sensitive, so changing the first letter to
// match the other fields would create different elements and also break the sort.
constexpr soap::Member kWebServiceCargaProtocolos[] = {
//   name                             kind          type      flags
    {"Destinatario",                  Kind::Record, "Pessoa", Optional | Nillable},
    {"ParametroIdentificacaoCliente", Kind::String, {},       Optional | Nillable},
    {"RastreamentoPedido",            Kind::String, {},       Optional | Nillable},
    {"Remetente",                     Kind::Record, "Pessoa", Optional | Nillable},
    {"protocoloIntegracaoCarga",      Kind::Int,    {},       Optional},
    {"protocoloIntegracaoPedido",     Kind::Int,    {},       Optional},
};

// SituacaoCarga and ProtocoloCarga may be left out but may not be sent as nil, since they are
// Optional without Nillable. Value kinds follow this pattern throughout the tables, with two
// exceptions: FecharCargaAutomaticamente and TipoUltimoPontoRoteirizacao.
constexpr soap::Member kCargaSituacao[] = {
//   name              kind          type             flags
    {"Mensagem",       Kind::String, {},              Optional | Nillable},
    {"NumeroCarga",    Kind::String, {},              Optional | Nillable},
    {"ProtocoloCarga", Kind::Int,    {},              Optional},
    {"SituacaoCarga",  Kind::Enum,   "SituacaoCarga", Optional},
};

// CargasFilhas shows how a list is resolved. Its type names the row
// ArrayOfCargaFilhaAguardandoIntegracao in kArrays, that row names the record
// CargaFilhaAguardandoIntegracao, and kRecords leads to the member table below. The last column is
// the element name of each item: two children give two CargaFilhaAguardandoIntegracao elements
// inside one CargasFilhas.
constexpr soap::Member kCargaAgrupadaAguardandoIntegracao[] = {
//   name              kind         type                                     flags                item name
    {"CargasFilhas",   Kind::Array, "ArrayOfCargaFilhaAguardandoIntegracao", Optional | Nillable, "CargaFilhaAguardandoIntegracao"},
    {"ProtocoloCarga", Kind::Int,   {},                                      Optional},
};

// A child holds only its own protocol and has no list of children, so the grouping is one level
// deep.
constexpr soap::Member kCargaFilhaAguardandoIntegracao[] = {
//   name              kind       type  flags
    {"ProtocoloCarga", Kind::Int, {},   Optional},
};

// The record carries no load number or protocol, so it cannot by itself tell which load it
// concerns; that link has to come from the message around it.
constexpr soap::Member kWebServiceCargaCargaCancelamento[] = {
//   name                          kind          type                              flags
    {"DataCancelamento",           Kind::String, {},                               Optional | Nillable},
    {"MotivoCancelamento",         Kind::String, {},                               Optional | Nillable},
    {"MotivoRejeicaoCancelamento", Kind::String, {},                               Optional | Nillable},
    {"SituacaoCancelamento",       Kind::Enum,   "RetornoSolicitacaoCancelamento", Optional},
    {"UsuarioERP",                 Kind::String, {},                               Optional | Nillable},
    {"UsuarioRivororezorad",       Kind::String, {},                               Optional | Nillable},
};

// Weights and amounts use Decimal rather than a binary floating-point kind, which keeps values
// such as 0.10 exact. Each one is independently Optional, and the table ties no total to its
// parts, so a gross value may arrive without its net counterpart.
constexpr soap::Member kCargaDocumentos[] = {
//   name                    kind           type                         flags                item name
    {"Conhecimentos",        Kind::Array,   "WebService.CTe.ArrayOfCTe", Optional | Nillable, "CTe"},
    {"PesoBruto",            Kind::Decimal, {},                          Optional},
    {"PesoLiquido",          Kind::Decimal, {},                          Optional},
    {"ProtocoloCarga",       Kind::Int,     {},                          Optional},
    {"ValorFrete",           Kind::Decimal, {},                          Optional},
    {"ValorFreteAPagar",     Kind::Decimal, {},                          Optional},
    {"ValorFreteEmbarcador", Kind::Decimal, {},                          Optional},
    {"ValorFreteLiquido",    Kind::Decimal, {},                          Optional},
    {"ValorICMS",            Kind::Decimal, {},                          Optional},
};

// Veiculo, Reboque1 and Reboque2 share one record type and differ only by field name. The Reboque
// slots are fixed fields, not a list, so a third would need a new member and a contract change.
constexpr soap::Member kDadosTransporte[] = {
//   name              kind          type                                 flags                item name
    {"Motoristas",     Kind::Array,  "Embarcador.Carga.ArrayOfMotorista", Optional | Nillable, "Motorista"},
    {"NumeroCarga",    Kind::String, {},                                  Optional | Nillable},
    {"ProtocoloCarga", Kind::Int,    {},                                  Optional},
    {"Reboque1",       Kind::Record, "Embarcador.Frota.Veiculo",          Optional | Nillable},
    {"Reboque2",       Kind::Record, "Embarcador.Frota.Veiculo",          Optional | Nillable},
    {"Transportador",  Kind::Record, "Embarcador.Pessoas.Empresa",        Optional | Nillable},
    {"Veiculo",        Kind::Record, "Embarcador.Frota.Veiculo",          Optional | Nillable},
};

// Lacre1 to Lacre3 are separate strings, which caps them at three, while Transbordo is an array
// and has no limit here. Both ends of the route use the same Porto and TerminalPorto types, so
// only the field name separates origin from destination.
constexpr soap::Member kCargaAtualizacaoRolagem[] = {
//   name                    kind          type                 flags                item name
    {"Container",            Kind::Record, "Container",         Optional | Nillable},
    {"Lacre1",               Kind::String, {},                  Optional | Nillable},
    {"Lacre2",               Kind::String, {},                  Optional | Nillable},
    {"Lacre3",               Kind::String, {},                  Optional | Nillable},
    {"NumeroCarga",          Kind::String, {},                  Optional | Nillable},
    {"PortoDestino",         Kind::Record, "Porto",             Optional | Nillable},
    {"PortoOrigem",          Kind::Record, "Porto",             Optional | Nillable},
    {"ProtocoloCarga",       Kind::Int,    {},                  Optional},
    {"TerminalPortoDestino", Kind::Record, "TerminalPorto",     Optional | Nillable},
    {"TerminalPortoOrigem",  Kind::Record, "TerminalPorto",     Optional | Nillable},
    {"Transbordo",           Kind::Array,  "ArrayOfTransbordo", Optional | Nillable, "Transbordo"},
    {"Viagem",               Kind::Record, "Viagem",            Optional | Nillable},
};

// TipoUltimoPontoRoteirizacao is the one Enum in these tables that accepts nil, so readers must
// handle nil apart from the listed enum values. TempoViagemMinutos is a whole number, so fractions
// of a minute cannot be sent.
constexpr soap::Member kCargaRotaFrete[] = {
//   name                           kind          type                           flags
    {"Polilinha",                   Kind::String, {},                            Optional | Nillable},
    {"ProtocoloCarga",              Kind::Int,    {},                            Optional},
    {"TempoViagemMinutos",          Kind::Int,    {},                            Optional},
    {"TipoUltimoPontoRoteirizacao", Kind::Enum,   "TipoUltimoPontoRoteirizacao", Optional | Nillable},
};

// ProtocoloTipoOperacao is a String although ProtocoloCarga beside it is an Int. Do not align the
// two kinds, because non-numeric text and nil are valid for the first and not for the second.
constexpr soap::Member kCargaPreCalculoFrete[] = {
//   name                     kind          type                                      flags                item name
    {"DadosPedidos",          Kind::Array,  "ArrayOfCargaPreCalculoFreteDadosPedido", Optional | Nillable, "CargaPreCalculoFreteDadosPedido"},
    {"ProtocoloCarga",        Kind::Int,    {},                                       Optional},
    {"ProtocoloTipoOperacao", Kind::String, {},                                       Optional | Nillable},
};

// One item of DadosPedidos. A load with two orders sends two of these, each pairing its own weight
// with its order protocol; the load protocol stays in the parent and is not repeated.
constexpr soap::Member kCargaPreCalculoFreteDadosPedido[] = {
//   name               kind           type  flags
    {"PesoCargaPedido", Kind::Decimal, {},   Optional},
    {"ProtocoloPedido", Kind::Int,     {},   Optional},
};

// PracasValePedagio holds the individual PracaValePedagio entries, each with its own Valor, next
// to the separate ValorTotalValePedagio. Nothing here makes the total equal their sum: items of
// 10.50 and 4.50 with a total of 20.00 still fit the contract.
constexpr soap::Member kWebServiceCargaValePedagio[] = {
//   name                       kind           type                       flags                item name
    {"CompraComEixosSuspensos", Kind::Boolean, {},                        Optional},
    {"NumeroValePedagio",       Kind::String,  {},                        Optional | Nillable},
    {"Observacao",              Kind::String,  {},                        Optional | Nillable},
    {"PracasValePedagio",       Kind::Array,   "ArrayOfPracaValePedagio", Optional | Nillable, "PracaValePedagio"},
    {"ProtocoloCarga",          Kind::Int,     {},                        Optional},
    {"QuantidadeEixos",         Kind::Int,     {},                        Optional},
    {"TipoIntegradora",         Kind::Enum,    "TipoIntegracao",          Optional},
    {"ValorTotalValePedagio",   Kind::Decimal, {},                        Optional},
};

// Both codes are Int, so leading zeros do not survive: 007 is read as 7.
constexpr soap::Member kPracaValePedagio[] = {
//   name                    kind           type  flags
    {"CodigoPraca",          Kind::Int,     {},   Optional},
    {"ConcessionariaCodigo", Kind::Int,     {},   Optional},
    {"ConcessionariaNome",   Kind::String,  {},   Optional | Nillable},
    {"NomePraca",            Kind::String,  {},   Optional | Nillable},
    {"NomeRodovia",          Kind::String,  {},   Optional | Nillable},
    {"Valor",                Kind::Decimal, {},   Optional},
};

// Either date can be absent or nil while the other is filled in. The contract gives these two
// states no separate meaning, so any difference between leaving a date alone and clearing it must
// be decided by the code that handles the record.
constexpr soap::Member kAjusteDatasPedido[] = {
//   name                   kind          type  flags
    {"DataPrevisaoEntrega", Kind::String, {},   Optional | Nillable},
    {"DataValidade",        Kind::String, {},   Optional | Nillable},
    {"ProtocoloPedido",     Kind::Int,    {},   Optional},
};

// DataEmbarque is text like the other dates, and every field accepts nil, so an element with no
// content at all is still valid.
constexpr soap::Member kEmbarqueContainer[] = {
//   name                         kind          type  flags
    {"CodigoIntegracaoContainer", Kind::String, {},   Optional | Nillable},
    {"DataEmbarque",              Kind::String, {},   Optional | Nillable},
    {"Descricao",                 Kind::String, {},   Optional | Nillable},
};

// Every value is a String, which keeps leading zeros and letters in the label and order numbers
// intact.
constexpr soap::Member kPostagemCorreios[] = {
//   name                      kind          type  flags
    {"NumeroEtiqueta",         Kind::String, {},   Optional | Nillable},
    {"NumeroPedidoEmbarcador", Kind::String, {},   Optional | Nillable},
    {"PLP",                    Kind::String, {},   Optional | Nillable},
};

// The first column is the key that type columns refer to, so it must be unique and match them
// character for character. Some keys carry a WebService.Carga prefix and others do not; copy them
// as they stand. A member table without a row here is never published. These rows refer to the
// tables above, which must therefore be declared first.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                         namespace           members
    {"WebService.Carga.Carga",             kNsWebServiceCarga, kWebServiceCargaCarga},
    {"CargaIntegracaoCompleta",            kNsWebServiceCarga, kCargaIntegracaoCompleta},
    {"CodigosIntegracao",                  kNsWebServiceCarga, kCodigosIntegracao},
    {"WebService.Carga.Protocolos",        kNsWebServiceCarga, kWebServiceCargaProtocolos},
    {"CargaSituacao",                      kNsWebServiceCarga, kCargaSituacao},
    {"CargaAgrupadaAguardandoIntegracao",  kNsWebServiceCarga, kCargaAgrupadaAguardandoIntegracao},
    {"CargaFilhaAguardandoIntegracao",     kNsWebServiceCarga, kCargaFilhaAguardandoIntegracao},
    {"WebService.Carga.CargaCancelamento", kNsWebServiceCarga, kWebServiceCargaCargaCancelamento},
    {"CargaDocumentos",                    kNsWebServiceCarga, kCargaDocumentos},
    {"DadosTransporte",                    kNsWebServiceCarga, kDadosTransporte},
    {"CargaAtualizacaoRolagem",            kNsWebServiceCarga, kCargaAtualizacaoRolagem},
    {"CargaRotaFrete",                     kNsWebServiceCarga, kCargaRotaFrete},
    {"CargaPreCalculoFrete",               kNsWebServiceCarga, kCargaPreCalculoFrete},
    {"CargaPreCalculoFreteDadosPedido",    kNsWebServiceCarga, kCargaPreCalculoFreteDadosPedido},
    {"WebService.Carga.ValePedagio",       kNsWebServiceCarga, kWebServiceCargaValePedagio},
    {"PracaValePedagio",                   kNsWebServiceCarga, kPracaValePedagio},
    {"AjusteDatasPedido",                  kNsWebServiceCarga, kAjusteDatasPedido},
    {"EmbarqueContainer",                  kNsWebServiceCarga, kEmbarqueContainer},
    {"PostagemCorreios",                   kNsWebServiceCarga, kPostagemCorreios},
};

// A row gives the item type but not the item's element name, which comes from the member that uses
// the array. Prefixes of array and item can differ: ArrayOfCarga has none, yet its items are
// WebService.Carga.Carga. Renaming a record means updating its row here too, as the compiler does
// not check these strings.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                               namespace           items         item type
    {"ArrayOfCarga",                             kNsWebServiceCarga, Kind::Record, "WebService.Carga.Carga"},
    {"WebService.Carga.ArrayOfProtocolos",       kNsWebServiceCarga, Kind::Record, "WebService.Carga.Protocolos"},
    {"ArrayOfCargaSituacao",                     kNsWebServiceCarga, Kind::Record, "CargaSituacao"},
    {"ArrayOfCargaAgrupadaAguardandoIntegracao", kNsWebServiceCarga, Kind::Record, "CargaAgrupadaAguardandoIntegracao"},
    {"ArrayOfCargaFilhaAguardandoIntegracao",    kNsWebServiceCarga, Kind::Record, "CargaFilhaAguardandoIntegracao"},
    {"ArrayOfCargaPreCalculoFreteDadosPedido",   kNsWebServiceCarga, Kind::Record, "CargaPreCalculoFreteDadosPedido"},
    {"WebService.Carga.ArrayOfValePedagio",      kNsWebServiceCarga, Kind::Record, "WebService.Carga.ValePedagio"},
    {"ArrayOfPracaValePedagio",                  kNsWebServiceCarga, Kind::Record, "PracaValePedagio"},
    {"ArrayOfPostagemCorreios",                  kNsWebServiceCarga, Kind::Record, "PostagemCorreios"},
};

} // namespace

std::span<const soap::RecordDesc> loadContractRecords()
{
    // The span views kRecords without copying it. The table has static storage, so the view stays
    // valid for the whole run, and its length comes from the array type, so a new row is included
    // without touching a count.
    return kRecords;
}

std::span<const soap::ArrayDesc> loadContractArrays()
{
    // Being constexpr, the table is initialized before any dynamic initialization runs, so a
    // registry built from another file's static constructor already sees every row.
    return kArrays;
}

} // namespace vexor::contracts::freight
