/*
 * Holds constant descriptor tables that give the XML shape of load, order, cancellation, grouping
 * and loading-slot messages exchanged with the freight service. Member tables list the elements of
 * one record, kRecords ties each table to a contract name and a namespace, and kArrays does the
 * same for list types. Types refer to one another by contract-name text, not by pointer, so a
 * misspelt name compiles and can only show up when the name is looked up. Two accessors at the end
 * hand out both tables as read-only views. Nothing here changes at run time.
 */
#include "contracts/freight/WebServiceRequests.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

// Records only, no array uses this namespace. Three of its four records are members of
// DocumentoTransporte, which sits in the Rest namespace, and TipoPercurso belongs to the Unilever
// order. Their inner elements must still be qualified with this namespace, not with that of the
// record that holds them.
constexpr soap::Namespace kNsWebService                         {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService"};
constexpr soap::Namespace kNsWebServicePedido                   {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Pedido"};
// CargaCancelamento is one segment here, while the next two constants have Carga and a further
// segment split by a dot. The constant names drop the dots and so hide the difference. Namespaces
// are compared as exact text, so writing Carga.Cancelamento would name another namespace and the
// elements would no longer match.
constexpr soap::Namespace kNsWebServiceCargaCancelamento        {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.CargaCancelamento"};
constexpr soap::Namespace kNsWebServiceCargaAgrupamento         {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"};
constexpr soap::Namespace kNsWebServiceCargaResumo              {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carga.Resumo"};
constexpr soap::Namespace kNsWebServiceRest                     {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Rest"};
// The Rest transport document holds a list typed in this namespace. By data-contract rules the
// Pedido member element takes the namespace of the record that declares it, Rest, while the Pedido
// items inside it take this one. Merging the two constants would therefore change the qualified
// names on the wire.
constexpr soap::Namespace kNsWebServiceRestUnilever             {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Rest.Unilever"};
constexpr soap::Namespace kNsWebServiceCarregamentoEncaixeRetira{NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"};
// Shared by one record and its array. The two entries have to keep the same namespace, since a
// data-contract list of a record type lives in the namespace of its item type.
constexpr soap::Namespace kNsWebServiceGestaoPatio              {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.GestaoPatio"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

constexpr soap::Member kInformacoesAdicionais[] = {
//   XML name        kind          type flags
    {"GlobalStatus", Kind::String, {},  Optional | Nillable},
};

// Same two members as kUnidadeNegocio, but a table of its own, because the contract name is bound
// to the table in kRecords. A member added to one does not reach the other.
constexpr soap::Member kTipoDT[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Both members are strings, so they may be left out or sent as an explicit nil. The flags follow
// the kind throughout these tables: strings, records, arrays and DateTime values are Optional and
// Nillable, while numbers, booleans and enumerations are Optional only.
constexpr soap::Member kUnidadeNegocio[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Keyed by an integer Codigo, unlike the string CodigoIntegracao of the two records above. Codigo
// may be absent but not nil: a nil marker on it would break the contract, whereas Descricao
// accepts one.
constexpr soap::Member kTipoPercurso[] = {
//   XML name     kind          type flags
    {"Codigo",    Kind::Int,    {},  Optional},
    {"Descricao", Kind::String, {},  Optional | Nillable},
};

// Dates such as DataPrevisaoEntrega and ETA are plain strings here, so the descriptor enforces no
// date format and the caller has to supply the text the service expects. The three parties,
// Destinatario, Recebedor and Remetente, share one contract, Pessoa, and differ only by element
// name. PesoBrutoTotal and ProtocoloIntegracaoPedido can be omitted but not set to nil, so an
// unknown weight is left out and not sent as an empty element.
constexpr soap::Member kAlteracaoPedido[] = {
//   XML name                     kind           type      flags
    {"Companhia",                 Kind::String,  {},       Optional | Nillable},
    {"DataPrevisaoEntrega",       Kind::String,  {},       Optional | Nillable},
    {"Destinatario",              Kind::Record,  "Pessoa", Optional | Nillable},
    {"ETA",                       Kind::String,  {},       Optional | Nillable},
    {"Navio",                     Kind::String,  {},       Optional | Nillable},
    {"Ordem",                     Kind::String,  {},       Optional | Nillable},
    {"PesoBrutoTotal",            Kind::Decimal, {},       Optional},
    {"PortoChegada",              Kind::String,  {},       Optional | Nillable},
    {"PortoSaida",                Kind::String,  {},       Optional | Nillable},
    {"ProtocoloIntegracaoPedido", Kind::Int,     {},       Optional},
    {"Recebedor",                 Kind::Record,  "Pessoa", Optional | Nillable},
    {"Remetente",                 Kind::Record,  "Pessoa", Optional | Nillable},
    {"Reserva",                   Kind::String,  {},       Optional | Nillable},
    {"Resumo",                    Kind::String,  {},       Optional | Nillable},
    {"Temperatura",               Kind::String,  {},       Optional | Nillable},
    {"TipoEmbarque",              Kind::String,  {},       Optional | Nillable},
    {"Vendedor",                  Kind::String,  {},       Optional | Nillable},
};

// ProtocoloIntegracaoPedido has the same name and kind as in kAlteracaoPedido, which lets an
// answer be matched to the change it belongs to. Situacao is an enumeration, so its type column
// must name the enumeration contract; the XML name alone would not identify it, as other records
// here have a Situacao of another type.
constexpr soap::Member kRetornoAlteracaoPedido[] = {
//   XML name                     kind          type                       flags
    {"MotivoRejeicao",            Kind::String, {},                        Optional | Nillable},
    {"ProtocoloIntegracaoPedido", Kind::Int,    {},                        Optional},
    {"Situacao",                  Kind::Enum,   "SituacaoAlteracaoPedido", Optional},
};

// Despite the plural name this describes one entry, and the list is ArrayOfFiliais in kArrays. NCM
// follows CodigoIntegracao and precedes Situacao because C, N and S are compared by character
// code. Both enumerations may be absent, but neither may be nil.
constexpr soap::Member kFiliais[] = {
//   XML name            kind          type              flags
    {"CodigoIntegracao", Kind::String, {},               Optional | Nillable},
    {"NCM",              Kind::String, {},               Optional | Nillable},
    {"Situacao",         Kind::Enum,   "SituacaoFilial", Optional},
    {"UsoMaterial",      Kind::Enum,   "UsoMaterial",    Optional},
};

// All members are strings, Nivel included, so a level such as 2 travels as text and gets no
// numeric check from the descriptor. The hierarchy is flat: DescricaoHierarquia and Hierarquia are
// text members, and no member refers back to another Organizacao.
constexpr soap::Member kOrganizacao[] = {
//   XML name               kind          type flags
    {"Canal",               Kind::String, {},  Optional | Nillable},
    {"CodigoIntegracao",    Kind::String, {},  Optional | Nillable},
    {"DescricaoHierarquia", Kind::String, {},  Optional | Nillable},
    {"Hierarquia",          Kind::String, {},  Optional | Nillable},
    {"Nivel",               Kind::String, {},  Optional | Nillable},
    {"Setor",               Kind::String, {},  Optional | Nillable},
};

// CTes stands before CancelarDocumentosEmitidosNoEmbarcador because capital T (84) sorts before
// small a (97); an alphabetical sort that ignores case would swap them. A data-contract reader
// walks members in order and may silently skip one that comes too early or too late. Situacao and
// SituacaoCargaNoCancelamento use different enumerations, the state of the cancellation and the
// state of the load, so their values must not be interchanged. Justificativa and
// JustificativaCancelamento are likewise two separate record types, not two spellings of one.
constexpr soap::Member kEnvioCancelamentoCarga[] = {
//   XML name                                  kind            type                                    flags                item name
    {"AverbacaoCTes",                          Kind::Array,    "ArrayOfEnvioCancelamentoAverbacaoCTe", Optional | Nillable, "EnvioCancelamentoAverbacaoCTe"},
    {"CTes",                                   Kind::Array,    "ArrayOfEnvioCancelamentoCTe",          Optional | Nillable, "EnvioCancelamentoCTe"},
    {"CancelarDocumentosEmitidosNoEmbarcador", Kind::Boolean,  {},                                     Optional},
    {"DataCancelamento",                       Kind::DateTime, {},                                     Optional | Nillable},
    {"DuplicarCarga",                          Kind::Boolean,  {},                                     Optional},
    {"EnviouAverbacoesCTesParaCancelamento",   Kind::Boolean,  {},                                     Optional},
    {"Justificativa",                          Kind::Record,   "Justificativa",                        Optional | Nillable},
    {"JustificativaCancelamento",              Kind::Record,   "JustificativaCancelamento",            Optional | Nillable},
    {"LiberarPedidosParaMontagemCarga",        Kind::Boolean,  {},                                     Optional},
    {"MotivoCancelamento",                     Kind::String,   {},                                     Optional | Nillable},
    {"OperadorResponsavel",                    Kind::String,   {},                                     Optional | Nillable},
    {"ProtocoloCarga",                         Kind::Int,      {},                                     Optional},
    {"Situacao",                               Kind::Enum,     "SituacaoCancelamentoCarga",            Optional},
    {"SituacaoCargaNoCancelamento",            Kind::Enum,     "SituacaoCarga",                        Optional},
    {"Tipo",                                   Kind::Enum,     "TipoCancelamentoCarga",                Optional},
    {"Usuario",                                Kind::String,   {},                                     Optional | Nillable},
};

// One item of the CTes list in kEnvioCancelamentoCarga. Its dates are DateTime and Nillable, so a
// step that has not happened can be nil instead of carrying a dummy date. Cancelado and Status are
// strings, not a boolean and an enumeration, so the descriptor does not restrict their values.
constexpr soap::Member kEnvioCancelamentoCTe[] = {
//   XML name                             kind            type flags
    {"Cancelado",                         Kind::String,   {},  Optional | Nillable},
    {"ChaveCTe",                          Kind::String,   {},  Optional | Nillable},
    {"DataAnulacao",                      Kind::DateTime, {},  Optional | Nillable},
    {"DataCancelamento",                  Kind::DateTime, {},  Optional | Nillable},
    {"DataRetornoSefaz",                  Kind::DateTime, {},  Optional | Nillable},
    {"MensagemRetornoSefaz",              Kind::String,   {},  Optional | Nillable},
    {"ObservacaoCancelamento",            Kind::String,   {},  Optional | Nillable},
    {"ProtocoloCancelamentoInutilizacao", Kind::String,   {},  Optional | Nillable},
    {"Status",                            Kind::String,   {},  Optional | Nillable},
};

// One item of the AverbacaoCTes list, with ChaveCTe as the member it shares with
// kEnvioCancelamentoCTe. CodigoIntegracao is an Int here but a String in records such as kTipoDT,
// so code that handles it by name alone would pick the wrong conversion. Status is an enumeration,
// while the Status of kEnvioCancelamentoCTe is free text.
constexpr soap::Member kEnvioCancelamentoAverbacaoCTe[] = {
//   XML name            kind            type                  flags
    {"ChaveCTe",         Kind::String,   {},                   Optional | Nillable},
    {"CodigoIntegracao", Kind::Int,      {},                   Optional},
    {"CodigoRetorno",    Kind::String,   {},                   Optional | Nillable},
    {"DataRetorno",      Kind::DateTime, {},                   Optional | Nillable},
    {"MensagemRetorno",  Kind::String,   {},                   Optional | Nillable},
    {"Protocolo",        Kind::String,   {},                   Optional | Nillable},
    {"Status",           Kind::Enum,     "StatusAverbacaoCTe", Optional},
    {"Tipo",             Kind::Enum,     "TipoAverbacaoCTe",   Optional},
};

// CodigoIntegradao is the service's spelling.
constexpr soap::Member kJustificativaCancelamento[] = {
//   XML name            kind          type flags
    {"Codigo",           Kind::Int,    {},  Optional},
    {"CodigoIntegradao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// The record is registered under the qualified name
// WebService.CargaCancelamento.CargaCancelamento, yet its list is plain ArrayOfCargaCancelamento.
// The array name can't be built by inserting ArrayOf into the record name, so look up the exact
// text in kArrays. ProtocoloCancelamento and ProtocoloCarga are both integers that can't be nil,
// and a swap between them would pass every type check.
constexpr soap::Member kWebServiceCargaCancelamentoCargaCancelamento[] = {
//   XML name                    kind            type flags
    {"DataCancelamento",         Kind::DateTime, {},  Optional | Nillable},
    {"MotivoCancelamento",       Kind::String,   {},  Optional | Nillable},
    {"PossuiDocumentoCancelado", Kind::Boolean,  {},  Optional},
    {"ProtocoloCancelamento",    Kind::Int,      {},  Optional},
    {"ProtocoloCarga",           Kind::Int,      {},  Optional},
};

// Shows how a list is resolved. Pedidos names ArrayOfPedidoAgrupamento; that entry in kArrays
// gives the item kind Record and the item type PedidoAgrupamento; kRecords then leads to
// kPedidoAgrupamento. The last column is the element name of each item, so two orders appear as
// two PedidoAgrupamento elements inside one Pedidos. Rows without a list leave that column out.
constexpr soap::Member kAgrupador[] = {
//   XML name                    kind          type                          flags                item name
    {"CodigoAgrupador",          Kind::String, {},                           Optional | Nillable},
    {"DataPrevisaoInicioViagem", Kind::String, {},                           Optional | Nillable},
    {"Pedidos",                  Kind::Array,  "ArrayOfPedidoAgrupamento",   Optional | Nillable, "PedidoAgrupamento"},
    {"Roteirizacao",             Kind::Array,  "ArrayOfRoteirizacao",        Optional | Nillable, "Roteirizacao"},
    {"TipoViagem",               Kind::String, {},                           Optional | Nillable},
    {"Transportadora",           Kind::Record, "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"Veiculo",                  Kind::Record, "Embarcador.Frota.Veiculo",   Optional | Nillable},
};

// NotasFiscal is the service's spelling.
constexpr soap::Member kPedidoAgrupamento[] = {
//   XML name               kind           type                                flags                item name
    {"DataCarregamento",    Kind::String,  {},                                 Optional | Nillable},
    {"DataPrevisaoEntrega", Kind::String,  {},                                 Optional | Nillable},
    {"Expedidor",           Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"IDIntegracao",        Kind::Int,     {},                                 Optional},
    {"NotasFiscal",         Kind::Array,   "Embarcador.NFe.ArrayOfNotaFiscal", Optional | Nillable, "NotaFiscal"},
    {"NumeroCarga",         Kind::String,  {},                                 Optional | Nillable},
    {"NumeroPedido",        Kind::String,  {},                                 Optional | Nillable},
    {"PedidoDeEncaixe",     Kind::Boolean, {},                                 Optional},
    {"Recebedor",           Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"Reentrega",           Kind::Boolean, {},                                 Optional},
};

// Sequencia is an integer member of its own, so the stop order can be read from the data and need
// not be inferred from the position in the list. TempoDescarregamentoMinutos is a whole number: an
// hour and a half is 90, not 1.5. Arrival and unloading times are strings, without a format set by
// the descriptor.
constexpr soap::Member kRoteirizacao[] = {
//   XML name                       kind          type      flags
    {"DataInicioDescarregamento",   Kind::String, {},       Optional | Nillable},
    {"DataPrevisaoChegada",         Kind::String, {},       Optional | Nillable},
    {"Destinatario",                Kind::Record, "Pessoa", Optional | Nillable},
    {"IdEntrega",                   Kind::String, {},       Optional | Nillable},
    {"JanelaDeRecebimento",         Kind::String, {},       Optional | Nillable},
    {"Sequencia",                   Kind::Int,    {},       Optional},
    {"TempoDescarregamentoMinutos", Kind::Int,    {},       Optional},
};

// Situacao is a String here, unlike the enumerations of the same name in the cancellation and
// order-change records, so it must not be converted through those. Pedidos needs the qualified
// array name, because ArrayOfPedido also exists for the Unilever and EncaixeRetira orders, each
// with different members.
constexpr soap::Member kWebServiceCargaResumoCarga[] = {
//   XML name       kind          type                                     flags                item name
    {"NumeroCarga", Kind::String, {},                                      Optional | Nillable},
    {"Pedidos",     Kind::Array,  "WebService.Carga.Resumo.ArrayOfPedido", Optional | Nillable, "Pedido"},
    {"Protocolo",   Kind::Int,    {},                                      Optional},
    {"Situacao",    Kind::String, {},                                      Optional | Nillable},
};

// CTe and NFSe share one array type and one item name, Documento. Only the enclosing element tells
// the two kinds of document apart, so a reader that flattens both lists loses that distinction.
// CTe sorts before NFSe, and NFSe before NumeroPedidoEmbarcador, since capital F precedes small u.
constexpr soap::Member kWebServiceCargaResumoPedido[] = {
//   XML name                  kind          type                flags                item name
    {"CTe",                    Kind::Array,  "ArrayOfDocumento", Optional | Nillable, "Documento"},
    {"NFSe",                   Kind::Array,  "ArrayOfDocumento", Optional | Nillable, "Documento"},
    {"NumeroPedidoEmbarcador", Kind::String, {},                 Optional | Nillable},
    {"Protocolo",              Kind::Int,    {},                 Optional},
};

// Used for the items of both lists in the order summary, so ChaveCTe keeps its name even when the
// entry sits under NFSe. Changing a member here changes both lists at once.
constexpr soap::Member kDocumento[] = {
//   XML name          kind          type flags
    {"ChaveCTe",       Kind::String, {},  Optional | Nillable},
    {"CodigoMensagem", Kind::String, {},  Optional | Nillable},
    {"Mensagem",       Kind::String, {},  Optional | Nillable},
    {"Status",         Kind::String, {},  Optional | Nillable},
};

// The order list is the singular Pedido, as the service names it.
constexpr soap::Member kDocumentoTransporte[] = {
//   XML name                   kind           type                                      flags                item name
    {"DataCriacaoCarga",        Kind::String,  {},                                       Optional | Nillable},
    {"DataInicioCarregamento",  Kind::String,  {},                                       Optional | Nillable},
    {"DataTerminoCarregamento", Kind::String,  {},                                       Optional | Nillable},
    {"DocumentoGlobalizado",    Kind::Boolean, {},                                       Optional},
    {"ExternalID1",             Kind::String,  {},                                       Optional | Nillable},
    {"ExternalID2",             Kind::String,  {},                                       Optional | Nillable},
    {"Filial",                  Kind::Record,  "ObjetosDeValor.Filial",                  Optional | Nillable},
    {"InformacoesAdicionais",   Kind::Record,  "InformacoesAdicionais",                  Optional | Nillable},
    {"Lacres",                  Kind::Array,   "ArrayOfstring",                          Optional | Nillable, "string"},
    {"Motoristas",              Kind::Array,   "WebService.Rest.ArrayOfMotorista",       Optional | Nillable, "Motorista"},
    {"NumeroCarga",             Kind::String,  {},                                       Optional | Nillable},
    {"Pedido",                  Kind::Array,   "WebService.Rest.Unilever.ArrayOfPedido", Optional | Nillable, "Pedido"},
    {"TipoCargaEmbarcador",     Kind::Record,  "TipoCargaEmbarcador",                    Optional | Nillable},
    {"TipoDT",                  Kind::Record,  "TipoDT",                                 Optional | Nillable},
    {"TipoOperacao",            Kind::Record,  "TipoOperacao",                           Optional | Nillable},
    {"TransportadoraEmitente",  Kind::Record,  "Embarcador.Pessoas.Empresa",             Optional | Nillable},
    {"UnidadeNegocio",          Kind::Record,  "UnidadeNegocio",                         Optional | Nillable},
    {"Veiculo",                 Kind::Record,  "WebService.Rest.Veiculo",                Optional | Nillable},
};

// Refers to itself: Reboques is a list of the same record, so a vehicle can hold trailers that
// have the same two members. Naming the type by text makes this possible without a circular
// initialiser. Code that expands types in advance has to remember those already visited, or it
// would never finish. This is not the Embarcador.Frota.Veiculo that kAgrupador uses.
constexpr soap::Member kWebServiceRestVeiculo[] = {
//   XML name    kind          type                              flags                item name
    {"Placa",    Kind::String, {},                               Optional | Nillable},
    {"Reboques", Kind::Array,  "WebService.Rest.ArrayOfVeiculo", Optional | Nillable, "Veiculo"},
};

// A two-member driver for the Rest messages, distinct from Embarcador.Carga.Motorista in the
// EncaixeRetira loading. CPF is a string, which preserves leading zeros that an integer would
// drop.
constexpr soap::Member kWebServiceRestMotorista[] = {
//   XML name kind          type flags
    {"CPF",   Kind::String, {},  Optional | Nillable},
    {"Nome",  Kind::String, {},  Optional | Nillable},
};

// The middle level of the transport document: DocumentoTransporte.Pedido lists these orders, and
// each order lists its stages in Stage. ProtocoloPedido is a String, although the protocol members
// in the cancellation and summary records for loads are integers. TipoPercurso is the record with
// Codigo and Descricao; the member of the same name in kStage has another kind.
constexpr soap::Member kWebServiceRestUnileverPedido[] = {
//   XML name           kind          type            flags                item name
    {"ProtocoloPedido", Kind::String, {},             Optional | Nillable},
    {"Stage",           Kind::Array,  "ArrayOfStage", Optional | Nillable, "Stage"},
    {"TipoPercurso",    Kind::Record, "TipoPercurso", Optional | Nillable},
};

// TipoPercurso here is the route-direction enumeration, not the TipoPercurso record.
constexpr soap::Member kStage[] = {
//   XML name                kind           type              flags
    {"Agrupamento",          Kind::String,  {},               Optional | Nillable},
    {"CanalEntrega",         Kind::Record,  "CanalEntrega",   Optional | Nillable},
    {"CanalVenda",           Kind::Record,  "CanalVenda",     Optional | Nillable},
    {"Distancia",            Kind::Decimal, {},               Optional},
    {"Expedidor",            Kind::Record,  "Cliente",        Optional | Nillable},
    {"ModeloVeicular",       Kind::Record,  "ModeloVeicular", Optional | Nillable},
    {"NaoPossuiValePedagio", Kind::Boolean, {},               Optional},
    {"NumeroStage",          Kind::String,  {},               Optional | Nillable},
    {"NumeroVeiculo",        Kind::Int,     {},               Optional},
    {"OrdemEntrega",         Kind::Int,     {},               Optional},
    {"Recebedor",            Kind::Record,  "Cliente",        Optional | Nillable},
    {"RelevanciaCusto",      Kind::Boolean, {},               Optional},
    {"TipoModal",            Kind::Enum,    "TipoModal",      Optional},
    {"TipoPercurso",         Kind::Enum,    "Vazio",          Optional},
};

// Driver and vehicle are single records, not lists as the drivers are in kDocumentoTransporte.
// Filial is Embarcador.Filial.Filial, while the transport document uses ObjetosDeValor.Filial, so
// the same XML name leads to different contracts. Only ModeloVeicular, TipoCargaEmbarcador and
// similar unqualified names are shared as they stand.
constexpr soap::Member kWebServiceCarregamentoEncaixeRetiraCarregamento[] = {
//   XML name           kind          type                                                   flags                item name
    {"DataHoraEncaixe", Kind::String, {},                                                    Optional | Nillable},
    {"Filial",          Kind::Record, "Embarcador.Filial.Filial",                            Optional | Nillable},
    {"ModeloVeicular",  Kind::Record, "ModeloVeicular",                                      Optional | Nillable},
    {"Motorista",       Kind::Record, "Embarcador.Carga.Motorista",                          Optional | Nillable},
    {"Pedidos",         Kind::Array,  "WebService.Carregamento.EncaixeRetira.ArrayOfPedido", Optional | Nillable, "Pedido"},
    {"TipoCarga",       Kind::Record, "TipoCargaEmbarcador",                                 Optional | Nillable},
    {"TipoOperacao",    Kind::Record, "TipoOperacao",                                        Optional | Nillable},
    {"Transportador",   Kind::Record, "Embarcador.Pessoas.Empresa",                          Optional | Nillable},
    {"Veiculo",         Kind::Record, "Embarcador.Frota.Veiculo",                            Optional | Nillable},
};

// The three identifiers are integers that may be omitted but not nil, so a missing lot or proposal
// is expressed by leaving the element out. Produtos goes through the qualified ArrayOfProduto to
// the product table below.
constexpr soap::Member kWebServiceCarregamentoEncaixeRetiraPedido[] = {
//   XML name            kind         type                                                    flags                item name
    {"CodigoIntegracao", Kind::Int,   {},                                                     Optional},
    {"IdLote",           Kind::Int,   {},                                                     Optional},
    {"IdProposta",       Kind::Int,   {},                                                     Optional},
    {"Produtos",         Kind::Array, "WebService.Carregamento.EncaixeRetira.ArrayOfProduto", Optional | Nillable, "Produto"},
};

// CodigoIntegracao is text here, while the order that contains the product has an integer of the
// same name. Quantidade is a decimal, so 2.5 units is a valid value; reading it as an integer
// would lose the half.
constexpr soap::Member kWebServiceCarregamentoEncaixeRetiraProduto[] = {
//   XML name            kind           type flags
    {"CodigoIntegracao", Kind::String,  {},  Optional | Nillable},
    {"Peso",             Kind::Decimal, {},  Optional},
    {"Quantidade",       Kind::Decimal, {},  Optional},
};

// Date and time travel as two separate strings. The descriptor neither ties them together nor
// requires both, so a consumer has to cope with a Data that comes without an Hora.
constexpr soap::Member kAtualizacaoStatusEtapa[] = {
//   XML name  kind          type flags
    {"Data",   Kind::String, {},  Optional | Nillable},
    {"Hora",   Kind::String, {},  Optional | Nillable},
    {"Status", Kind::String, {},  Optional | Nillable},
};

// The first column is the lookup key and must be unique within the table. Names are qualified
// where the XML name repeats: Pedido occurs three times below, under Resumo, Unilever and
// EncaixeRetira, and the bare name could not tell them apart. The last part of a key is the XML
// name, so WebService.Rest.Veiculo is written as Veiculo. The third column must be the member
// table of that very record; all the tables have the same type, so the compiler does not notice a
// mix-up.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                                         namespace                               members
    {"InformacoesAdicionais",                              kNsWebService,                          kInformacoesAdicionais},
    {"TipoDT",                                             kNsWebService,                          kTipoDT},
    {"UnidadeNegocio",                                     kNsWebService,                          kUnidadeNegocio},
    {"TipoPercurso",                                       kNsWebService,                          kTipoPercurso},
    {"AlteracaoPedido",                                    kNsWebServicePedido,                    kAlteracaoPedido},
    {"RetornoAlteracaoPedido",                             kNsWebServicePedido,                    kRetornoAlteracaoPedido},
    {"Filiais",                                            kNsWebServicePedido,                    kFiliais},
    {"Organizacao",                                        kNsWebServicePedido,                    kOrganizacao},
    {"EnvioCancelamentoCarga",                             kNsWebServiceCargaCancelamento,         kEnvioCancelamentoCarga},
    {"EnvioCancelamentoCTe",                               kNsWebServiceCargaCancelamento,         kEnvioCancelamentoCTe},
    {"EnvioCancelamentoAverbacaoCTe",                      kNsWebServiceCargaCancelamento,         kEnvioCancelamentoAverbacaoCTe},
    {"JustificativaCancelamento",                          kNsWebServiceCargaCancelamento,         kJustificativaCancelamento},
    {"WebService.CargaCancelamento.CargaCancelamento",     kNsWebServiceCargaCancelamento,         kWebServiceCargaCancelamentoCargaCancelamento},
    {"Agrupador",                                          kNsWebServiceCargaAgrupamento,          kAgrupador},
    {"PedidoAgrupamento",                                  kNsWebServiceCargaAgrupamento,          kPedidoAgrupamento},
    {"Roteirizacao",                                       kNsWebServiceCargaAgrupamento,          kRoteirizacao},
    {"WebService.Carga.Resumo.Carga",                      kNsWebServiceCargaResumo,               kWebServiceCargaResumoCarga},
    {"WebService.Carga.Resumo.Pedido",                     kNsWebServiceCargaResumo,               kWebServiceCargaResumoPedido},
    {"Documento",                                          kNsWebServiceCargaResumo,               kDocumento},
    {"DocumentoTransporte",                                kNsWebServiceRest,                      kDocumentoTransporte},
    {"WebService.Rest.Veiculo",                            kNsWebServiceRest,                      kWebServiceRestVeiculo},
    {"WebService.Rest.Motorista",                          kNsWebServiceRest,                      kWebServiceRestMotorista},
    {"WebService.Rest.Unilever.Pedido",                    kNsWebServiceRestUnilever,              kWebServiceRestUnileverPedido},
    {"Stage",                                              kNsWebServiceRestUnilever,              kStage},
    {"WebService.Carregamento.EncaixeRetira.Carregamento", kNsWebServiceCarregamentoEncaixeRetira, kWebServiceCarregamentoEncaixeRetiraCarregamento},
    {"WebService.Carregamento.EncaixeRetira.Pedido",       kNsWebServiceCarregamentoEncaixeRetira, kWebServiceCarregamentoEncaixeRetiraPedido},
    {"WebService.Carregamento.EncaixeRetira.Produto",      kNsWebServiceCarregamentoEncaixeRetira, kWebServiceCarregamentoEncaixeRetiraProduto},
    {"AtualizacaoStatusEtapa",                             kNsWebServiceGestaoPatio,               kAtualizacaoStatusEtapa},
};

// The item type must match a key of kRecords letter for letter, prefix included. ArrayOfFiliais,
// ArrayOfOrganizacao, ArrayOfRetornoAlteracaoPedido, ArrayOfCargaCancelamento and
// ArrayOfAtualizacaoStatusEtapa are not named by any member above; they stand as types in their
// own right, so a search through the member tables is no ground for removing them. Each array
// carries the namespace of its item record, and a move of one has to be matched in the other.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                                           namespace                               item kind     item type
    {"ArrayOfFiliais",                                       kNsWebServicePedido,                    Kind::Record, "Filiais"},
    {"ArrayOfOrganizacao",                                   kNsWebServicePedido,                    Kind::Record, "Organizacao"},
    {"ArrayOfRetornoAlteracaoPedido",                        kNsWebServicePedido,                    Kind::Record, "RetornoAlteracaoPedido"},
    {"ArrayOfEnvioCancelamentoCTe",                          kNsWebServiceCargaCancelamento,         Kind::Record, "EnvioCancelamentoCTe"},
    {"ArrayOfEnvioCancelamentoAverbacaoCTe",                 kNsWebServiceCargaCancelamento,         Kind::Record, "EnvioCancelamentoAverbacaoCTe"},
    {"ArrayOfCargaCancelamento",                             kNsWebServiceCargaCancelamento,         Kind::Record, "WebService.CargaCancelamento.CargaCancelamento"},
    {"ArrayOfPedidoAgrupamento",                             kNsWebServiceCargaAgrupamento,          Kind::Record, "PedidoAgrupamento"},
    {"ArrayOfRoteirizacao",                                  kNsWebServiceCargaAgrupamento,          Kind::Record, "Roteirizacao"},
    {"WebService.Carga.Resumo.ArrayOfPedido",                kNsWebServiceCargaResumo,               Kind::Record, "WebService.Carga.Resumo.Pedido"},
    {"ArrayOfDocumento",                                     kNsWebServiceCargaResumo,               Kind::Record, "Documento"},
    {"WebService.Rest.ArrayOfVeiculo",                       kNsWebServiceRest,                      Kind::Record, "WebService.Rest.Veiculo"},
    {"WebService.Rest.ArrayOfMotorista",                     kNsWebServiceRest,                      Kind::Record, "WebService.Rest.Motorista"},
    {"WebService.Rest.Unilever.ArrayOfPedido",               kNsWebServiceRestUnilever,              Kind::Record, "WebService.Rest.Unilever.Pedido"},
    {"ArrayOfStage",                                         kNsWebServiceRestUnilever,              Kind::Record, "Stage"},
    {"WebService.Carregamento.EncaixeRetira.ArrayOfPedido",  kNsWebServiceCarregamentoEncaixeRetira, Kind::Record, "WebService.Carregamento.EncaixeRetira.Pedido"},
    {"WebService.Carregamento.EncaixeRetira.ArrayOfProduto", kNsWebServiceCarregamentoEncaixeRetira, Kind::Record, "WebService.Carregamento.EncaixeRetira.Produto"},
    {"ArrayOfAtualizacaoStatusEtapa",                        kNsWebServiceGestaoPatio,               Kind::Record, "AtualizacaoStatusEtapa"},
};

} // namespace

// Returns a view, not a copy. The table is a constexpr array with static storage, so the span
// stays valid for the whole run and may be requested even while other units are still initialising
// their globals.
std::span<const soap::RecordDesc> webServiceRequestsRecords()
{
    // The span takes its length from the array type, so a new row in kRecords is included without
    // a count to update.
    return kRecords;
}

// Counterpart for the list types. A caller needs both views to resolve a list member, since
// kArrays gives only the item's contract name and the members are found through kRecords.
std::span<const soap::ArrayDesc> webServiceRequestsArrays()
{
    // Rows come out in table order, which groups them by namespace and is not sorted by name, so a
    // binary search on the contract name would miss entries.
    return kArrays;
}

} // namespace vexor::contracts::freight
