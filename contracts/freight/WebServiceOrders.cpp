/*
 * Describes two web-service contracts, an order and the nota fiscal it carries, together with
 * their array types, as constant tables for the SOAP runtime. The order reaches its notas through
 * NotasFiscais, and both records reach products through the same array type; parties, places,
 * ports, ships and enumerations are named by contract name and come from the tables of other
 * groups. The two functions at the end give freightGroups() views of the record and array tables.
 * All freight tables enter the catalogue before the registration plan is built, so a name may
 * refer to a type that is registered later.
 */
#include "contracts/freight/WebServiceOrders.h"

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Applies to the two records and two arrays declared here, not to the types of their members. An
// order's Container, for example, keeps the namespace of its own descriptor. A data-contract
// namespace is part of the type's identity on the wire, so changing this text would make the
// service see different types even if every member stayed the same.
constexpr soap::Namespace kNsWebServiceCarga{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carga"};

// Members must stay in character-code order, since a data-contract reader may treat an element out
// of its place as absent: CNPJsDestinatariosNaoAutorizados comes before
// CargaRefrigeradaPrecisaEnergia because N sorts before a, and NumeroBL before NumeroBooking
// because L sorts before o. Strings, records and arrays may be nil; ints, decimals, booleans and
// enumerations may not, except ExecaoCap and TipoServicoCarga, where nil can be told from false or
// from a first enumeration value. Names don't give types: TipoRateio is a
// TipoEmissaoCTeDocumentos, Transbordo is an array, and TransportadoraEmitente and
// TransportadoraEmitentePedido use two different Empresa contracts.
constexpr soap::Member kWebServiceCargaPedido[] = {
//   name                                       kind           type                                  flags                item name
    {"CNPJsDestinatariosNaoAutorizados",        Kind::Array,   "ArrayOfstring",                      Optional | Nillable, "string"},
    {"CargaRefrigeradaPrecisaEnergia",          Kind::Boolean, {},                                   Optional},
    {"CentroCusto",                             Kind::Record,  "CentroCusto",                        Optional | Nillable},
    {"CodigoBooking",                           Kind::Int,     {},                                   Optional},
    {"CodigoOrdemServico",                      Kind::Int,     {},                                   Optional},
    {"Container",                               Kind::Record,  "Container",                          Optional | Nillable},
    {"ContainerADefinir",                       Kind::Boolean, {},                                   Optional},
    {"ContemCargaPerigosa",                     Kind::Boolean, {},                                   Optional},
    {"ContemCargaRefrigerada",                  Kind::Boolean, {},                                   Optional},
    {"CubagemTotal",                            Kind::Decimal, {},                                   Optional},
    {"DataFinalCarregamento",                   Kind::String,  {},                                   Optional | Nillable},
    {"DataInicioCarregamento",                  Kind::String,  {},                                   Optional | Nillable},
    {"DataPrevisaoEntrega",                     Kind::String,  {},                                   Optional | Nillable},
    {"DescricaoCarrierNavioViagem",             Kind::String,  {},                                   Optional | Nillable},
    {"DescricaoTipoPropostaFeeder",             Kind::String,  {},                                   Optional | Nillable},
    {"Destinatario",                            Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"Destino",                                 Kind::Record,  "Endereco",                           Optional | Nillable},
    {"Embarcador",                              Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"EmpresaResponsavel",                      Kind::Record,  "ObjetosDeValor.Empresa",             Optional | Nillable},
    {"ExecaoCap",                               Kind::Boolean, {},                                   Optional | Nillable},
    {"Expedidor",                               Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"FormaAverbacaoCTE",                       Kind::Enum,    "FormaAverbacaoCTE",                  Optional},
    {"NecessitaAverbacao",                      Kind::Boolean, {},                                   Optional},
    {"NotasFiscais",                            Kind::Array,   "WebService.Carga.ArrayOfNotaFiscal", Optional | Nillable, "NotaFiscal"},
    {"NumeroBL",                                Kind::String,  {},                                   Optional | Nillable},
    {"NumeroBooking",                           Kind::String,  {},                                   Optional | Nillable},
    {"NumeroLacre1",                            Kind::String,  {},                                   Optional | Nillable},
    {"NumeroLacre2",                            Kind::String,  {},                                   Optional | Nillable},
    {"NumeroLacre3",                            Kind::String,  {},                                   Optional | Nillable},
    {"NumeroOrdemServico",                      Kind::String,  {},                                   Optional | Nillable},
    {"NumeroPedido",                            Kind::String,  {},                                   Optional | Nillable},
    {"NumeroPedidoEmbarcador",                  Kind::String,  {},                                   Optional | Nillable},
    {"Observacao",                              Kind::String,  {},                                   Optional | Nillable},
    {"ObservacaoLocalEntrega",                  Kind::String,  {},                                   Optional | Nillable},
    {"ObservacaoProposta",                      Kind::String,  {},                                   Optional | Nillable},
    {"Ordem",                                   Kind::String,  {},                                   Optional | Nillable},
    {"Origem",                                  Kind::Record,  "Endereco",                           Optional | Nillable},
    {"PalletAgrupamento",                       Kind::String,  {},                                   Optional | Nillable},
    {"PedidoCancelado",                         Kind::Boolean, {},                                   Optional},
    {"PercentualADValorem",                     Kind::Decimal, {},                                   Optional},
    {"PesoBruto",                               Kind::Decimal, {},                                   Optional},
    {"PortoDestino",                            Kind::Record,  "Porto",                              Optional | Nillable},
    {"PortoOrigem",                             Kind::Record,  "Porto",                              Optional | Nillable},
    {"PossuiCTe",                               Kind::Boolean, {},                                   Optional},
    {"PossuiNFS",                               Kind::Boolean, {},                                   Optional},
    {"PossuiNFSManual",                         Kind::Boolean, {},                                   Optional},
    {"Produtos",                                Kind::Array,   "ArrayOfCargaPedidoProduto",          Optional | Nillable, "CargaPedidoProduto"},
    {"ProdutosPedido",                          Kind::Array,   "Embarcador.Pedido.ArrayOfProduto",   Optional | Nillable, "Produto"},
    {"PropostaComercial",                       Kind::Record,  "PropostaComercial",                  Optional | Nillable},
    {"Protocolo",                               Kind::Int,     {},                                   Optional},
    {"ProvedorOS",                              Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"QuantidadeConhecimentosTaxaDocumentacao", Kind::Int,     {},                                   Optional},
    {"QuantidadeContainerBooking",              Kind::Int,     {},                                   Optional},
    {"QuantidadeTipoContainerReserva",          Kind::Int,     {},                                   Optional},
    {"QuantidadeVolumes",                       Kind::Int,     {},                                   Optional},
    {"RealizarCobrancaTaxaDocumentacao",        Kind::Boolean, {},                                   Optional},
    {"Recebedor",                               Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"Remetente",                               Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"TaraContainer",                           Kind::Int,     {},                                   Optional},
    {"Temperatura",                             Kind::String,  {},                                   Optional | Nillable},
    {"TemperaturaObservacao",                   Kind::String,  {},                                   Optional | Nillable},
    {"TerminalPortoDestino",                    Kind::Record,  "TerminalPorto",                      Optional | Nillable},
    {"TerminalPortoOrigem",                     Kind::Record,  "TerminalPorto",                      Optional | Nillable},
    {"TipoCargaEmbarcador",                     Kind::Record,  "TipoCargaEmbarcador",                Optional | Nillable},
    {"TipoContainerReserva",                    Kind::Record,  "TipoContainer",                      Optional | Nillable},
    {"TipoDocumentoAverbacao",                  Kind::Enum,    "TipoDocumentoAverbacao",             Optional},
    {"TipoOperacao",                            Kind::Record,  "TipoOperacao",                       Optional | Nillable},
    {"TipoPagamento",                           Kind::Enum,    "TipoPagamento",                      Optional},
    {"TipoPropostaFeeder",                      Kind::Enum,    "TipoPropostaFeeder",                 Optional},
    {"TipoRateio",                              Kind::Enum,    "TipoEmissaoCTeDocumentos",           Optional},
    {"TipoServicoCarga",                        Kind::Enum,    "TipoServicoCarga",                   Optional | Nillable},
    {"TipoTomador",                             Kind::Enum,    "TipoTomador",                        Optional},
    {"Tomador",                                 Kind::Record,  "Pessoa",                             Optional | Nillable},
    {"Transbordo",                              Kind::Array,   "ArrayOfTransbordo",                  Optional | Nillable, "Transbordo"},
    {"TransportadoraEmitente",                  Kind::Record,  "ObjetosDeValor.Empresa",             Optional | Nillable},
    {"TransportadoraEmitentePedido",            Kind::Record,  "Embarcador.Pessoas.Empresa",         Optional | Nillable},
    {"UsarOutroEnderecoDestino",                Kind::Boolean, {},                                   Optional},
    {"UsarOutroEnderecoOrigem",                 Kind::Boolean, {},                                   Optional},
    {"ValidarNumeroContainer",                  Kind::Boolean, {},                                   Optional},
    {"ValorDescarga",                           Kind::Decimal, {},                                   Optional},
    {"ValorFrete",                              Kind::Record,  "FreteValor",                         Optional | Nillable},
    {"ValorFreteCalculado",                     Kind::Boolean, {},                                   Optional},
    {"ValorPedagio",                            Kind::Decimal, {},                                   Optional},
    {"ValorTaxaDocumento",                      Kind::Decimal, {},                                   Optional},
    {"ValorTotalPaletes",                       Kind::Decimal, {},                                   Optional},
    {"Viagem",                                  Kind::Record,  "Viagem",                             Optional | Nillable},
    {"ViagemJaFoiFinalizada",                   Kind::Boolean, {},                                   Optional},
    {"ViagemLongoCurso",                        Kind::Record,  "Viagem",                             Optional | Nillable},
};

// Some members share a name with the order but not a type, so values can't be copied across by
// name: ValorFrete is a decimal here and a FreteValor record in the order. DataEmissao is a real
// date-time, whereas the order sends its dates as strings, and it isn't nillable, so an unknown
// date has to be left out rather than sent as nil. Produtos uses the array type that the order
// calls ProdutosPedido; the order's own Produtos holds CargaPedidoProduto items. PossuiCTe,
// PossuiNFS and PossuiNFSManual are three separate flags, and the table doesn't make them exclude
// each other.
constexpr soap::Member kWebServiceCargaNotaFiscal[] = {
//   name                      kind            type                                flags                item name
    {"Chave",                  Kind::String,   {},                                 Optional | Nillable},
    {"DataEmissao",            Kind::DateTime, {},                                 Optional},
    {"Destinatario",           Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"Emitente",               Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"Numero",                 Kind::Int,      {},                                 Optional},
    {"Peso",                   Kind::Decimal,  {},                                 Optional},
    {"PossuiCTe",              Kind::Boolean,  {},                                 Optional},
    {"PossuiNFS",              Kind::Boolean,  {},                                 Optional},
    {"PossuiNFSManual",        Kind::Boolean,  {},                                 Optional},
    {"Produtos",               Kind::Array,    "Embarcador.Pedido.ArrayOfProduto", Optional | Nillable, "Produto"},
    {"Serie",                  Kind::String,   {},                                 Optional | Nillable},
    {"TipoOperacaoNotaFiscal", Kind::Enum,     "TipoOperacaoNotaFiscal",           Optional},
    {"Valor",                  Kind::Decimal,  {},                                 Optional},
    {"ValorFrete",             Kind::Decimal,  {},                                 Optional},
    {"Volumes",                Kind::Int,      {},                                 Optional},
};

// The contract names carry the WebService.Carga prefix so that they stay distinct in the
// catalogue, where a type is found by this name. Other tables have to use the full form; the short
// NotaFiscal appears only as the item name of an element. The order plans seven entries: its type,
// five item names (one for each array member) and its element type. The nota fiscal plans three,
// as Produtos is its one array.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                  namespace           members
    {"WebService.Carga.Pedido",     kNsWebServiceCarga, kWebServiceCargaPedido},
    {"WebService.Carga.NotaFiscal", kNsWebServiceCarga, kWebServiceCargaNotaFiscal},
};

// NotasFiscais in the order refers to the second row by its full name, so the two texts must be
// changed together; a mismatch would compile and show only when the name is looked up.
// ArrayOfPedido isn't used by a member here, but a parameter or another record can name it. With
// these two rows the group plans 12 entries: 7 for the order, 3 for the nota fiscal and 2 for the
// arrays.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                         namespace           items         item type
    {"WebService.Carga.ArrayOfPedido",     kNsWebServiceCarga, Kind::Record, "WebService.Carga.Pedido"},
    {"WebService.Carga.ArrayOfNotaFiscal", kNsWebServiceCarga, Kind::Record, "WebService.Carga.NotaFiscal"},
};

} // namespace

// Rows come out in the order in which they are registered: the order with its item names and
// element type, then the nota fiscal. The group itself runs after the load integration contracts
// and before the other load contracts, a position set in freightGroups() and not here.
std::span<const soap::RecordDesc> webServiceOrderRecords()
{
    // No copy is made: the span refers to the table in static storage and stays usable for as long
    // as the module is loaded. Registry entries may point at these descriptors, so the table must
    // not become a local variable.
    return kRecords;
}

// Within the group the arrays are planned after both records, so ArrayOfNotaFiscal is registered
// later than the order that uses it. That works because the type is found by name in the
// catalogue, which is filled beforehand.
std::span<const soap::ArrayDesc> webServiceOrderArrays()
{
    // The length follows the table, so a further array type needs just a row above. It also makes
    // the plan one entry longer, which moves the batch borders for everything behind it.
    return kArrays;
}

} // namespace vexor::contracts::freight
