/*
 * Describes the service interface ICargas as constant data: its operations, their parameters and
 * the record each one returns. Every operation with input has a parameter table of its own;
 * kOperations ties that table to the operation's name and result wrapper, and kICargas ties the
 * operations to the interface. ICargas() hands out the finished descriptor. Contract names are
 * strings the compiler can't check, so a wrong letter shows up only at run time. Each result is a
 * record whose name starts with RetornoOf, also where the answer is just a boolean or an int.
 */
#include "contracts/freight/ICargas.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::OperationDesc;
using soap::ParamDesc;

// Parameters per operation, in order. Records, arrays and strings travel
// nillable; ints, booleans and decimals only where the service marks them.

constexpr ParamDesc kGerarEncaixeRetira[] = {
    {"carregamentoIntegracao",              Kind::Record,   "WebService.Carregamento.EncaixeRetira.Carregamento",   Nillable},
};
// The spelling "Obejto" also stands in the operation's name in kOperations, and that string is the
// one that counts; the C++ name merely follows it. A parameter of kind Array names only its array
// contract, with no item name column as record members have.
constexpr ParamDesc kAtualizarPLPeObejtoPostalCorreios[] = {
    {"postagensCorreios",                   Kind::Array,    "ArrayOfPostagemCorreios",                              Nillable},
};
// The contract Booking is what this operation receives. CallbackIntegracaoBooking takes a
// different one, RetornoBooking, although both answer with RetornoOfboolean.
constexpr ParamDesc kRecebimentoBooking[] = {
    {"booking",                             Kind::Record,   "Booking",                                              Nillable},
};
// Parameter name and contract name are independent: the element is cargaIntegracaoPreCalculo, the
// type CargaPreCalculoFrete. The answer is only a RetornoOfboolean, so no calculated amount comes
// back from this call.
constexpr ParamDesc kSolicitarPreCalculoCarga[] = {
    {"cargaIntegracaoPreCalculo",           Kind::Record,   "CargaPreCalculoFrete",                                 Nillable},
};
// Another pair of unlike names: rotaFrete is the element, CargaRotaFrete its contract. The record
// is the sole input, so there is no separate protocol parameter beside it.
constexpr ParamDesc kInformarRotaCarga[] = {
    {"rotaFrete",                           Kind::Record,   "CargaRotaFrete",                                       Nillable},
};
// Uses the qualified key WebService.Carga.ValePedagio. The operation returns a boolean wrapper;
// ValePedagio entries are read back through BuscarDetalhesValePedagio, which has its own table
// further down.
constexpr ParamDesc kIntegrarValePedagioCarga[] = {
    {"integracaoValePedagio",               Kind::Record,   "WebService.Carga.ValePedagio",                         Nillable},
};
// One record carries everything, so new input for this call belongs in the contract
// DadosTransporte and not in a second row here.
constexpr ParamDesc kInformarDadosTransporteCarga[] = {
    {"dadosTransporte",                     Kind::Record,   "DadosTransporte",                                      Nillable},
};
// Same shape as its neighbours: a single nillable record in, RetornoOfboolean out. Element and
// contract differ only in the first letter's case, which still matters.
constexpr ParamDesc kInformarEmbarqueContainer[] = {
    {"embarqueContainer",                   Kind::Record,   "EmbarqueContainer",                                    Nillable},
};
// Two contracts end in Carregamento, so both are qualified. This call takes
// Embarcador.Carga.Carregamento and returns RetornoOfint; GerarEncaixeRetira takes the one under
// WebService.Carregamento.EncaixeRetira and returns an array of Protocolos. Shortening either key
// would lose the difference.
constexpr ParamDesc kGerarCarregamento[] = {
    {"carregamento",                        Kind::Record,   "Embarcador.Carga.Carregamento",                        Nillable},
};
// The record is the only input, so whatever selects the order to adjust has to travel inside
// AjusteDatasPedido.
constexpr ParamDesc kAjustarDatasPedido[] = {
    {"ajusteDatasPedido",                   Kind::Record,   "AjusteDatasPedido",                                    Nillable},
};
// Declared like any other operation of the interface: the name says callback, but nothing in its
// descriptor sets it apart from the rest.
constexpr ParamDesc kCallbackIntegracaoBooking[] = {
    {"retornoBooking",                      Kind::Record,   "RetornoBooking",                                       Nillable},
};
// Answers with RetornoOfint, unlike most single-record operations around it, which answer with
// RetornoOfboolean. A caller has to read a number here.
constexpr ParamDesc kSalvarDocumentoTransporte[] = {
    {"documentoTransporte",                 Kind::Record,   "DocumentoTransporte",                                  Nillable},
};
// Takes CargaIntegracaoCompleta and returns RetornoOfint. AdicionarCarga, by contrast, takes
// CargaIntegracao and returns a Protocolos record, so the two aren't interchangeable for a caller.
constexpr ParamDesc kAdicionarCargaCompleta[] = {
    {"cargaIntegracaoCompleta",             Kind::Record,   "CargaIntegracaoCompleta",                              Nillable},
};
// A record-based cancellation with a plain boolean answer. SolicitarCancelamentoDaCarga further
// down takes separate values instead and returns a RetornoSolicitacaoCancelamento wrapper.
constexpr ParamDesc kEnviarCancelamentoCarga[] = {
    {"envioCancelamentoCarga",              Kind::Record,   "EnvioCancelamentoCarga",                               Nillable},
};
// The contract CargaDocumentos is the whole input. As with the other single-record calls, the wire
// element is the parameter name, here with a small first letter.
constexpr ParamDesc kEnviarCargaDocumentos[] = {
    {"cargaDocumentos",                     Kind::Record,   "CargaDocumentos",                                      Nillable},
};
// Here protocolo is a record, WebService.Carga.Protocolos. The same parameter name is a plain Int
// in other operations, for example in the next table, so its kind has to be looked up for each
// operation.
constexpr ParamDesc kConfirmarFrete[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// The rows end after the empty type, which leaves the flags at their default, so none of the three
// values is nillable and a caller has to supply real numbers and a real boolean. In this table
// protocolo is an Int, not the Protocolos record.
constexpr ParamDesc kInformarSeparacaoMercadoria[] = {
    {"protocolo",                           Kind::Int,      {}},
    {"percentualSeparacao",                 Kind::Int,      {}},
    {"separacaoMercadoriaConfirmada",       Kind::Boolean,  {}},
};
// The operation's long name has no echo in its input: the one element is viagem, of contract
// Viagem.
constexpr ParamDesc kSalvarNavioViagemDirecao[] = {
    {"viagem",                              Kind::Record,   "Viagem",                                               Nillable},
};
// The value to set comes first and the string that identifies the booking second. Only
// numeroBooking is nillable. There is no codigoBooking here, unlike in AverbarCarga.
constexpr ParamDesc kAlterarQuantidadeContainerBooking[] = {
    {"novaQuantidade",                      Kind::Int,      {}},
    {"numeroBooking",                       Kind::String,   {},                                                     Nillable},
};
// The only nillable Boolean among all parameters, so a caller can send nil as a third state
// besides true and false. BuscarCargasPorTransportador, without V2, has no parameters at all but
// returns the same wrapper, so one piece of result handling fits both.
constexpr ParamDesc kBuscarCargasPorTransportadorV2[] = {
    {"naoRetornarCargasComplementares",     Kind::Boolean,  {},                                                     Nillable},
};
// Takes a plain Int and answers with RetornoOfstring. Most operations named Confirmar answer with
// RetornoOfboolean, so a check for true or false doesn't fit here.
constexpr ParamDesc kConfirmarIntegracaoCargaTransportador[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// ObservacaoEncerramento starts with a capital, unlike the parameter above it. Element names are
// case-sensitive in XML, so evening out the style would change the message.
constexpr ParamDesc kEncerrarCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"ObservacaoEncerramento",              Kind::String,   {},                                                     Nillable},
};
// The operation is called Busca, not Buscar as its neighbours are. The pair inicio and limite
// marks a paged query: each operation that takes both returns a wrapper whose name starts with
// RetornoOfPaginacaoOf.
constexpr ParamDesc kBuscaTiposDeOperacao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Equal to the table before it, row for row. Each operation has its own copy, so one can gain a
// parameter without changing the others.
constexpr ParamDesc kBuscarModelosVeiculares[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Same paging pair again. The three operations in a row differ only in name and in the item type
// inside their page wrapper: TipoOperacao, ModeloVeicular and TipoCargaEmbarcador.
constexpr ParamDesc kBuscarTiposDeCargaEmbarcador[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Turns a number held as text into a single Protocolos record, which is the type many later
// operations take as protocolo. Sending nil leaves the search without a number.
constexpr ParamDesc kConsultarCargaAtivaPorNumero[] = {
    {"numeroCarga",                         Kind::String,   {},                                                     Nillable},
};
// The two protocols are separate Ints here, although AtualizarCarga and AdicionarPedido pass them
// as one Protocolos record. The CargaIntegracao record is called dadosIntegracao in this operation
// and cargaIntegracao in those, so the rows can't be copied across.
constexpr ParamDesc kAtualizarPedido[] = {
    {"dadosIntegracao",                     Kind::Record,   "CargaIntegracao",                                      Nillable},
    {"protocoloCarga",                      Kind::Int,      {}},
    {"protocoloPedido",                     Kind::Int,      {}},
};
// The returned Protocolos record has the same contract as the protocolo parameter of
// AtualizarCarga, BuscarCarga and others, so a caller can keep the answer for those calls.
constexpr ParamDesc kAdicionarCarga[] = {
    {"cargaIntegracao",                     Kind::Record,   "CargaIntegracao",                                      Nillable},
};
// The element is Agrupador with a capital, exactly like its contract name. The answer is a single
// number, RetornoOfint.
constexpr ParamDesc kAdicionarAgrupamentoDeCargas[] = {
    {"Agrupador",                           Kind::Record,   "Agrupador",                                            Nillable},
};
// Does not use Protocolos records: the input is ArrayOfint, an array of plain numbers, and the
// answer one more number. VincularCargas further down takes an array of records instead.
constexpr ParamDesc kAgruparCargas[] = {
    {"ProtocoloCargas",                     Kind::Array,    "ArrayOfint",                                           Nillable},
};
// The data stands first and protocolo second. AdicionarPedido has the same two contracts in the
// opposite order, so the position of a parameter can't be inferred from a sister operation.
constexpr ParamDesc kAtualizarCarga[] = {
    {"cargaIntegracao",                     Kind::Record,   "CargaIntegracao",                                      Nillable},
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Here protocolo comes first. FreteValor is the record that nests ICMS, ISS and the additional
// components, so one call can carry the amounts together with their taxes.
constexpr ParamDesc kAtualizarValorFrete[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
    {"valorFrete",                          Kind::Record,   "FreteValor",                                           Nillable},
};
// One protocol and an array of steps, so several AtualizacaoStatusEtapa items can be sent in one
// call for the same record.
constexpr ParamDesc kAtualizarStatusPreCarga[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
    {"etapas",                              Kind::Array,    "ArrayOfAtualizacaoStatusEtapa",                        Nillable},
};
// The order is turned round compared with AtualizarStatusPreCarga: the data record leads and
// protocolo follows. Both rows are nillable records, so nothing but the names would reveal a swap.
constexpr ParamDesc kAtualizarRolagemCarga[] = {
    {"cargaAtualizacaoRolagem",             Kind::Record,   "CargaAtualizacaoRolagem",                              Nillable},
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Returns an array of CargaIntegracao although it takes a single Protocolos record, so a caller
// has to expect zero, one or several entries. The item type is the one AdicionarCarga accepts as
// input.
constexpr ParamDesc kBuscarCarga[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Takes a list of plain numbers in one call, where ConfirmarIntegracaoCarga takes a single
// Protocolos record. It follows BuscarCargasAgrupadasAguardandoIntegracao, which has no table
// because it has no parameters.
constexpr ParamDesc kConfirmarIntegracaoCargasAgrupadas[] = {
    {"ListaProtocoloCarga",                 Kind::Array,    "ArrayOfint",                                           Nillable},
};
// Input identical to that of BuscarCarga; only the result differs, with CargaSituacao items in
// place of CargaIntegracao.
constexpr ParamDesc kBuscarSituacaoCarga[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// This protocolo is Embarcador.Documentos.Protocolos, a different contract from the
// WebService.Carga.Protocolos used around it. Both have the same short name, so a row copied from
// a neighbour would compile and still describe the wrong record.
constexpr ParamDesc kBuscarDocumentacao[] = {
    {"protocolo",                           Kind::Record,   "Embarcador.Documentos.Protocolos",                     Nillable},
};
// The page wrapper of this operation and that of BuscarCargasPendentesIntegracao both start with
// RetornoOfPaginacaoOfProtocolos and differ only in the letters after it. Those letters have to be
// copied exactly, as they alone tell the two apart.
constexpr ParamDesc kBuscarDocumentacoesPendentesIntegracao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Adds two nillable strings after the paging pair. Both can be nil at once, which leaves inicio
// and limite as the only values given.
constexpr ParamDesc kBuscarCargasPendentesIntegracao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
    {"codigoIntegracaoTipoOperacao",        Kind::String,   {},                                                     Nillable},
    {"codigoIntegracaoFilial",              Kind::String,   {},                                                     Nillable},
};
// Same result wrapper as BuscarCargasPendentesIntegracao, but without its two strings, so a caller
// can't pass those codes here.
constexpr ParamDesc kBuscarCargasRedespachoPendenteIntegracao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Leads with protocolo and ends with the data, and returns a Protocolos record, not a boolean. The
// caller therefore gets one such record in and another one out.
constexpr ParamDesc kAdicionarPedido[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
    {"cargaIntegracao",                     Kind::Record,   "CargaIntegracao",                                      Nillable},
};
// Two parameters of the same contract and flags: only the names protocoloOriginal and
// protocoloFinal, and their order, say which side is which. Swapping the rows would still compile.
constexpr ParamDesc kTransferirPedidoEntreCargas[] = {
    {"protocoloOriginal",                   Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
    {"protocoloFinal",                      Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Identifies what to remove with one Protocolos record, where SolicitarCancelamentoDoPedido uses
// an Int and a text.
constexpr ParamDesc kRemoverPedido[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Same single row as RemoverPedido and BuscarCarga, so the operation name alone decides the effect
// of an otherwise equal message body.
constexpr ParamDesc kConfirmarIntegracaoCarga[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// A bare Int named protocoloIntegracaoCarga, not a Protocolos record. The operations down to
// SolicitarCancelamentoDosDocumentosDaCarga that share this name use the same kind for it.
constexpr ParamDesc kFecharCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
};
// The longest parameter list of the interface, with seven rows. forma is the only Enum parameter
// here and isn't nillable, so a value of FormaAverbacaoCTE has to be chosen; the Int codes have no
// nil either, while the two numbers held as text do. "Orgem" in numeroOrgemServico is the wire
// spelling.
constexpr ParamDesc kAverbarCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"codigoBooking",                       Kind::Int,      {}},
    {"numeroBooking",                       Kind::String,   {},                                                     Nillable},
    {"codigoOrdemServico",                  Kind::Int,      {}},
    {"numeroOrgemServico",                  Kind::String,   {},                                                     Nillable},
    {"forma",                               Kind::Enum,     "FormaAverbacaoCTE"},
    {"novoValorMercadoria",                 Kind::Decimal,  {}},
};
// Repeats the first five rows of AverbarCarga in the same order and spelling, and leaves out forma
// and novoValorMercadoria. A change to the shared five has to be made in each table by itself.
constexpr ParamDesc kBloquearCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"codigoBooking",                       Kind::Int,      {}},
    {"numeroBooking",                       Kind::String,   {},                                                     Nillable},
    {"codigoOrdemServico",                  Kind::Int,      {}},
    {"numeroOrgemServico",                  Kind::String,   {},                                                     Nillable},
};
// The same five rows plus chaveCTe at the end. "Sinitro" is the spelling of the operation's name
// in kOperations too, so both stay as they are.
constexpr ParamDesc kInformarSinitroAvariaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"codigoBooking",                       Kind::Int,      {}},
    {"numeroBooking",                       Kind::String,   {},                                                     Nillable},
    {"codigoOrdemServico",                  Kind::Int,      {}},
    {"numeroOrgemServico",                  Kind::String,   {},                                                     Nillable},
    {"chaveCTe",                            Kind::String,   {},                                                     Nillable},
};
// The page holds plain ints, not records, so details need a further call, such as
// ConsultarDetalhesCancelamentoDaCarga, which takes one Int.
constexpr ParamDesc kBuscarCargasAguardandoConfirmacaoCancelamento[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Confirms one number per call; there is no array form, so a caller with a whole page from the
// query before it has to call once for each entry.
constexpr ParamDesc kConfirmarRecebimentoCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
};
// Both texts are nillable, so the descriptor allows a request without a reason or a user. The
// answer is a RetornoSolicitacaoCancelamento wrapper, which says more than a boolean.
constexpr ParamDesc kSolicitarCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"motivoDoCancelamento",                Kind::String,   {},                                                     Nillable},
    {"usuarioERPSolicitouCancelamento",     Kind::String,   {},                                                     Nillable},
};
// Row for row the same as SolicitarCancelamentoDaCarga, with the same result wrapper. Only the
// operation name separates cancelling the documents from cancelling the load, so a mix-up raises
// no type error.
constexpr ParamDesc kSolicitarCancelamentoDosDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"motivoDoCancelamento",                Kind::String,   {},                                                     Nillable},
    {"usuarioERPSolicitouCancelamento",     Kind::String,   {},                                                     Nillable},
};
// The number is protocoloIntegracaoPedido here, not protocoloIntegracaoCarga; both are Ints, so
// passing the wrong one isn't caught by its kind. There is no user parameter, though the result
// wrapper is the same as for the two operations above.
constexpr ParamDesc kSolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido",           Kind::Int,      {}},
    {"motivoDoCancelamento",                Kind::String,   {},                                                     Nillable},
};
// Reads by the same Int that SolicitarCancelamentoDaCarga takes, and returns a CargaCancelamento
// record.
constexpr ParamDesc kConsultarDetalhesCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
};
// Shares input and result wrapper with the operation above, so one reader fits both answers, but
// the answers themselves have to be kept apart by the caller.
constexpr ParamDesc kConsultarDetalhesCancelamentoDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
};
// Goes back to the Protocolos record as input and returns an array wrapper with RateioFreteProduto
// items, without paging.
constexpr ParamDesc kConsultarRateioFreteProdutos[] = {
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Looks up by a CodigosIntegracao record where BuscarCarga uses Protocolos, yet both return the
// same array wrapper of CargaIntegracao.
constexpr ParamDesc kBuscarCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao",                   Kind::Record,   "CodigosIntegracao",                                    Nillable},
};
// Same input as above but a single Carga comes back, not an array. Its wrapper differs in the
// closing letters from the RetornoOfCarga wrapper of BuscarCargaPorTransportador, so the two are
// separate contracts despite the common start.
constexpr ParamDesc kBuscarResumoCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao",                   Kind::Record,   "CodigosIntegracao",                                    Nillable},
};
// Pages through Carregamento records. Its matching confirmation by name is
// ConfirmarIntegracaoCarregamentoEmMontagem, which takes a single Int.
constexpr ParamDesc kBuscarCarregamentoEmMontagemPendenteIntegracao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Same rows and the same page wrapper as the query before it; the result type doesn't tell a
// caller which of the two lists it came from.
constexpr ParamDesc kBuscarCarregamentosPendentesIntegracao[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// The Int has a name of its own, protocoloPreCarga, and the result is one CarregamentoPreCarga
// record, so there is neither list nor page to walk.
constexpr ParamDesc kBuscarPreCarga[] = {
    {"protocoloPreCarga",                   Kind::Int,      {}},
};
// This protocolo is an Int, unlike in ConfirmarIntegracaoCarga, where the same name is a record.
constexpr ParamDesc kConfirmarIntegracaoCarregamento[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// Equal to the table above; it has to be used for entries of the EmMontagem query, since the
// number itself doesn't show its source.
constexpr ParamDesc kConfirmarIntegracaoCarregamentoEmMontagem[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// An array of Protocolos records under a qualified key. AgruparCargas takes ArrayOfint for its
// list, so one list can't be passed to both.
constexpr ParamDesc kVincularCargas[] = {
    {"protocolos",                          Kind::Array,    "WebService.Carga.ArrayOfProtocolos",                   Nillable},
};
// First half of a pair with LiberarCargaFilaCarregamento. The state isn't a parameter: to change
// it back, a caller uses the other operation with the same kind of number.
constexpr ParamDesc kBloquearCargaFilaCarregamento[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// Takes the same single Int as its counterpart and also returns a boolean wrapper.
constexpr ParamDesc kLiberarCargaFilaCarregamento[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// Only the number is sent, and being an Int without Nillable it can't be nil; there is no place
// for a reason or a user as in the cancellation calls.
constexpr ParamDesc kLiberarEmissaoSemNFe[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
};
// emails is one string despite its plural name, not an array. The descriptor therefore says
// nothing about how several addresses would be held in it.
constexpr ParamDesc kSolicitarEnvioEmailDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga",            Kind::Int,      {}},
    {"emails",                              Kind::String,   {},                                                     Nillable},
};
// Another confirmation with the bare Int form of protocolo and a boolean wrapper as its answer.
constexpr ParamDesc kConfirmarImpressaoCarga[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// Takes one number, while BuscarCargasComCanhotosDigitalizados returns a page of ints, so a page
// is confirmed entry by entry.
constexpr ParamDesc kConfirmarIntegracaoCargaComCanhotosDigitalizados[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// The load is picked by the Int protocoloCarga, and numeroCarga is the text to apply. The number
// that identifies and the number shown are different values of different kinds.
constexpr ParamDesc kAlterarNumeroCarga[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
    {"numeroCarga",                         Kind::String,   {},                                                     Nillable},
};
// Has the same rows as AlterarNumeroCarga; what happens to numeroCarga depends entirely on which
// operation is named in the message.
constexpr ParamDesc kRemoverOutrosNumerosCarga[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
    {"numeroCarga",                         Kind::String,   {},                                                     Nillable},
};
// Returns RetornoOfboolean although its name suggests a query, so a caller gets a yes or no and no
// record.
constexpr ParamDesc kConsultarCargaPedido[] = {
    {"protocoloPedido",                     Kind::Int,      {}},
};
// dataHora travels as a String; these parameter tables use no date kind anywhere. The type alone
// therefore doesn't enforce a date format, and nil is allowed.
constexpr ParamDesc kInformarInicioViagemCarga[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
    {"dataHora",                            Kind::String,   {},                                                     Nillable},
};
// Answers with RetornoOfstring, as ConfirmarIntegracaoCargaTransportador does.
// BuscarCargasCanceladasPorTransportador, just before it in kOperations, has no parameters and so
// no table.
constexpr ParamDesc kConfirmarIntegracaoCancelamentoTransportador[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// The answer is one string and not a record, so any structure has to be found within the text
// itself.
constexpr ParamDesc kBuscarDiarioBordo[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// Everything travels in one AlteracaoPedido record. AtualizarPedido, which sounds alike, takes a
// CargaIntegracao record and two Ints, so the two need different messages.
constexpr ParamDesc kAlterarPedido[] = {
    {"alteracaoPedido",                     Kind::Record,   "AlteracaoPedido",                                      Nillable},
};
// ModeloVeicular is the contract the vehicle record also refers to, so a change to that contract
// reaches both. The data comes first and protocolo second, as in AtualizarCarga.
constexpr ParamDesc kAtualizarModeloVeicularCarga[] = {
    {"modeloVeicular",                      Kind::Record,   "ModeloVeicular",                                       Nillable},
    {"protocolo",                           Kind::Record,   "WebService.Carga.Protocolos",                          Nillable},
};
// Returns a single string; the next operation takes the same number and returns an array of
// strings.
constexpr ParamDesc kBuscarReciboValePedagio[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// The list form of the query above. Its wrapper is RetornoOfArrayOfstring with further letters, so
// code that reads RetornoOfstring can't read this answer.
constexpr ParamDesc kBuscarListaReciboValePedagio[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// Same input and the same RetornoOfstring wrapper as BuscarReciboValePedagio, so the text returned
// carries no type mark to tell the two documents apart.
constexpr ParamDesc kBuscarDocumentoCIOT[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// Pages of RetornoAlteracaoPedido. Its confirmation,
// ConfirmarConsultaAlteracoesPedidosFinalizadas, takes an array, so a whole page can be
// acknowledged in one call.
constexpr ParamDesc kConsultarAlteracoesPedidosFinalizadas[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Returns a page of ints with the same wrapper as BuscarCargasAguardandoConfirmacaoCancelamento.
constexpr ParamDesc kBuscarCargasComCanhotosDigitalizados[] = {
    {"inicio",                              Kind::Int,      {}},
    {"limite",                              Kind::Int,      {}},
};
// Both limits are plain Decimals without Nillable, so a new range has to be given in full. A limit
// of 0 is an ordinary value here and can't stand for "not given".
constexpr ParamDesc kCriarFaixaTemperatura[] = {
    {"codigoIntegracao",                    Kind::String,   {},                                                     Nillable},
    {"descricao",                           Kind::String,   {},                                                     Nillable},
    {"faixaInicial",                        Kind::Decimal,  {}},
    {"faixaFinal",                          Kind::Decimal,  {}},
};
// Same four names as in CriarFaixaTemperatura, but here the two decimals are nillable, so a caller
// can send nil for a limit instead of a number. Sharing one table between the two operations would
// lose that difference.
constexpr ParamDesc kAtualizarFaixaTemperatura[] = {
    {"codigoIntegracao",                    Kind::String,   {},                                                     Nillable},
    {"descricao",                           Kind::String,   {},                                                     Nillable},
    {"faixaInicial",                        Kind::Decimal,  {},                                                     Nillable},
    {"faixaFinal",                          Kind::Decimal,  {},                                                     Nillable},
};
// One start time as text and no paging: the result is a plain array of EDINotfis, so its length
// isn't bounded by anything the caller passes.
constexpr ParamDesc kBuscarEDINotfisCargas[] = {
    {"dataHoraInicio",                      Kind::String,   {},                                                     Nillable},
};
// One number in, one AgrupamentoCarga record out, without an array even though the name speaks of
// a group.
constexpr ParamDesc kBuscarAgrupamentoCarga[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// ArrayOfint with the element name protocolosIntegracaoPedido. An array lets one call cover many
// entries, unlike the confirmations that take a single Int.
constexpr ParamDesc kConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    {"protocolosIntegracaoPedido",          Kind::Array,    "ArrayOfint",                                           Nillable},
};
// Returns a page wrapper although it takes neither inicio nor limite, the only operation here to
// do so. A caller can't ask for a second page through these parameters.
constexpr ParamDesc kBuscarDetalhesValePedagio[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// Confirms by one Int. The query it belongs to by name, BuscarCargaPedidoDestinado, needs no input
// and returns an array of Carga.
constexpr ParamDesc kConfirmarIntegracaoCargaPedidoDestinado[] = {
    {"protocolo",                           Kind::Int,      {}},
};
// The array key is qualified as WebService.Carga.ArrayOfPedido, and the answer is one boolean
// wrapper for the whole list, with no result per entry.
constexpr ParamDesc kDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    {"pedidos",                             Kind::Array,    "WebService.Carga.ArrayOfPedido",                       Nillable},
};
// Returns a single Carga, while the operations named BuscarCargasPorTransportador, with and
// without V2, return arrays of it.
constexpr ParamDesc kBuscarCargaPorTransportador[] = {
    {"protocoloCarga",                      Kind::Int,      {}},
};
// Uses the qualified key Embarcador.Pedido.Produto. The answer is a boolean wrapper, so no number
// for the saved record comes back, unlike with SalvarDocumentoTransporte.
constexpr ParamDesc kSalvarProduto[] = {
    {"produto",                             Kind::Record,   "Embarcador.Pedido.Produto",                            Nillable},
};
// Identified by the text chaveCTe and not by a protocol number, as in the two tables that follow.
// Every row is nillable, so the descriptor itself makes no value mandatory.
constexpr ParamDesc kIniciarViagem[] = {
    {"chaveCTe",                            Kind::String,   {},                                                     Nillable},
    {"dataInicioViagem",                    Kind::String,   {},                                                     Nillable},
    {"nomeEmpurrador",                      Kind::String,   {},                                                     Nillable},
};
// Mirrors IniciarViagem without nomeEmpurrador. The date element has its own name,
// dataFinalViagem, where the start call has dataInicioViagem.
constexpr ParamDesc kFinalizarViagem[] = {
    {"chaveCTe",                            Kind::String,   {},                                                     Nillable},
    {"dataFinalViagem",                     Kind::String,   {},                                                     Nillable},
};
// Has the shape of FinalizarViagem, a key and a date as text, and differs only in the second name.
// It is last here and last in kOperations.
constexpr ParamDesc kAtualizarPrevisaoEntrega[] = {
    {"chaveCTe",                            Kind::String,   {},                                                     Nillable},
    {"dataPrevisaoEntrega",                 Kind::String,   {},                                                     Nillable},
};

// Declaration order, which is also the order of registration.
constexpr OperationDesc kOperations[] = {
//   operation                                            parameters                                             result kind   result wrapper
    {"GerarEncaixeRetira",                               kGerarEncaixeRetira,                                   Kind::Record, "RetornoOfArrayOfProtocolosVQbIXuKl"},
    {"AtualizarPLPeObejtoPostalCorreios",                kAtualizarPLPeObejtoPostalCorreios,                    Kind::Record, "RetornoOfboolean"},
    {"RecebimentoBooking",                               kRecebimentoBooking,                                   Kind::Record, "RetornoOfboolean"},
    {"SolicitarPreCalculoCarga",                         kSolicitarPreCalculoCarga,                             Kind::Record, "RetornoOfboolean"},
    {"InformarRotaCarga",                                kInformarRotaCarga,                                    Kind::Record, "RetornoOfboolean"},
    {"IntegrarValePedagioCarga",                         kIntegrarValePedagioCarga,                             Kind::Record, "RetornoOfboolean"},
    {"InformarDadosTransporteCarga",                     kInformarDadosTransporteCarga,                         Kind::Record, "RetornoOfboolean"},
    {"InformarEmbarqueContainer",                        kInformarEmbarqueContainer,                            Kind::Record, "RetornoOfboolean"},
    {"GerarCarregamento",                                kGerarCarregamento,                                    Kind::Record, "RetornoOfint"},
    {"AjustarDatasPedido",                               kAjustarDatasPedido,                                   Kind::Record, "RetornoOfboolean"},
    {"CallbackIntegracaoBooking",                        kCallbackIntegracaoBooking,                            Kind::Record, "RetornoOfboolean"},
    {"SalvarDocumentoTransporte",                        kSalvarDocumentoTransporte,                            Kind::Record, "RetornoOfint"},
    {"AdicionarCargaCompleta",                           kAdicionarCargaCompleta,                               Kind::Record, "RetornoOfint"},
    {"EnviarCancelamentoCarga",                          kEnviarCancelamentoCarga,                              Kind::Record, "RetornoOfboolean"},
    {"EnviarCargaDocumentos",                            kEnviarCargaDocumentos,                                Kind::Record, "RetornoOfboolean"},
    {"ConfirmarFrete",                                   kConfirmarFrete,                                       Kind::Record, "RetornoOfboolean"},
    {"InformarSeparacaoMercadoria",                      kInformarSeparacaoMercadoria,                          Kind::Record, "RetornoOfboolean"},
    {"SalvarNavioViagemDirecao",                         kSalvarNavioViagemDirecao,                             Kind::Record, "RetornoOfboolean"},
    {"AlterarQuantidadeContainerBooking",                kAlterarQuantidadeContainerBooking,                    Kind::Record, "RetornoOfboolean"},
    {"BuscarCargasPorTransportador",                     {},                                                    Kind::Record, "RetornoOfArrayOfCargaVQbIXuKl"},
    {"BuscarCargasPorTransportadorV2",                   kBuscarCargasPorTransportadorV2,                       Kind::Record, "RetornoOfArrayOfCargaVQbIXuKl"},
    {"ConfirmarIntegracaoCargaTransportador",            kConfirmarIntegracaoCargaTransportador,                Kind::Record, "RetornoOfstring"},
    {"EncerrarCarga",                                    kEncerrarCarga,                                        Kind::Record, "RetornoOfboolean"},
    {"BuscaTiposDeOperacao",                             kBuscaTiposDeOperacao,                                 Kind::Record, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"},
    {"BuscarModelosVeiculares",                          kBuscarModelosVeiculares,                              Kind::Record, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"},
    {"BuscarTiposDeCargaEmbarcador",                     kBuscarTiposDeCargaEmbarcador,                         Kind::Record, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"},
    {"ConsultarCargaAtivaPorNumero",                     kConsultarCargaAtivaPorNumero,                         Kind::Record, "RetornoOfProtocolosVQbIXuKl"},
    {"AtualizarPedido",                                  kAtualizarPedido,                                      Kind::Record, "RetornoOfboolean"},
    {"AdicionarCarga",                                   kAdicionarCarga,                                       Kind::Record, "RetornoOfProtocolosVQbIXuKl"},
    {"AdicionarAgrupamentoDeCargas",                     kAdicionarAgrupamentoDeCargas,                         Kind::Record, "RetornoOfint"},
    {"AgruparCargas",                                    kAgruparCargas,                                        Kind::Record, "RetornoOfint"},
    {"AtualizarCarga",                                   kAtualizarCarga,                                       Kind::Record, "RetornoOfboolean"},
    {"AtualizarValorFrete",                              kAtualizarValorFrete,                                  Kind::Record, "RetornoOfboolean"},
    {"AtualizarStatusPreCarga",                          kAtualizarStatusPreCarga,                              Kind::Record, "RetornoOfboolean"},
    {"AtualizarRolagemCarga",                            kAtualizarRolagemCarga,                                Kind::Record, "RetornoOfboolean"},
    {"BuscarCarga",                                      kBuscarCarga,                                          Kind::Record, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"},
    {"BuscarCargasAgrupadasAguardandoIntegracao",        {},                                                    Kind::Record, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"},
    {"ConfirmarIntegracaoCargasAgrupadas",               kConfirmarIntegracaoCargasAgrupadas,                   Kind::Record, "RetornoOfboolean"},
    {"BuscarSituacaoCarga",                              kBuscarSituacaoCarga,                                  Kind::Record, "RetornoOfArrayOfCargaSituacaoVQbIXuKl"},
    {"BuscarDocumentacao",                               kBuscarDocumentacao,                                   Kind::Record, "RetornoOfArrayOfDocumentacaooGuvdyq5"},
    {"BuscarDocumentacoesPendentesIntegracao",           kBuscarDocumentacoesPendentesIntegracao,               Kind::Record, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"},
    {"BuscarCargasPendentesIntegracao",                  kBuscarCargasPendentesIntegracao,                      Kind::Record, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {"BuscarCargasRedespachoPendenteIntegracao",         kBuscarCargasRedespachoPendenteIntegracao,             Kind::Record, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {"AdicionarPedido",                                  kAdicionarPedido,                                      Kind::Record, "RetornoOfProtocolosVQbIXuKl"},
    {"TransferirPedidoEntreCargas",                      kTransferirPedidoEntreCargas,                          Kind::Record, "RetornoOfboolean"},
    {"RemoverPedido",                                    kRemoverPedido,                                        Kind::Record, "RetornoOfboolean"},
    {"ConfirmarIntegracaoCarga",                         kConfirmarIntegracaoCarga,                             Kind::Record, "RetornoOfboolean"},
    {"FecharCarga",                                      kFecharCarga,                                          Kind::Record, "RetornoOfboolean"},
    {"AverbarCarga",                                     kAverbarCarga,                                         Kind::Record, "RetornoOfboolean"},
    {"BloquearCancelamentoCarga",                        kBloquearCancelamentoCarga,                            Kind::Record, "RetornoOfboolean"},
    {"InformarSinitroAvariaCarga",                       kInformarSinitroAvariaCarga,                           Kind::Record, "RetornoOfboolean"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento",    kBuscarCargasAguardandoConfirmacaoCancelamento,        Kind::Record, "RetornoOfPaginacaoOfint51p1vPsU"},
    {"ConfirmarRecebimentoCancelamentoCarga",            kConfirmarRecebimentoCancelamentoCarga,                Kind::Record, "RetornoOfboolean"},
    {"SolicitarCancelamentoDaCarga",                     kSolicitarCancelamentoDaCarga,                         Kind::Record, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {"SolicitarCancelamentoDosDocumentosDaCarga",        kSolicitarCancelamentoDosDocumentosDaCarga,            Kind::Record, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {"SolicitarCancelamentoDoPedido",                    kSolicitarCancelamentoDoPedido,                        Kind::Record, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {"ConsultarDetalhesCancelamentoDaCarga",             kConsultarDetalhesCancelamentoDaCarga,                 Kind::Record, "RetornoOfCargaCancelamentoVQbIXuKl"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga",   kConsultarDetalhesCancelamentoDocumentosDaCarga,       Kind::Record, "RetornoOfCargaCancelamentoVQbIXuKl"},
    {"ConsultarRateioFreteProdutos",                     kConsultarRateioFreteProdutos,                         Kind::Record, "RetornoOfArrayOfRateioFreteProdutoknUzgH84"},
    {"BuscarCargaPorCodigosIntegracao",                  kBuscarCargaPorCodigosIntegracao,                      Kind::Record, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"},
    {"BuscarResumoCargaPorCodigosIntegracao",            kBuscarResumoCargaPorCodigosIntegracao,                Kind::Record, "RetornoOfCargapqvO6z3K"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao",   kBuscarCarregamentoEmMontagemPendenteIntegracao,       Kind::Record, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"},
    {"BuscarCarregamentosPendentesIntegracao",           kBuscarCarregamentosPendentesIntegracao,               Kind::Record, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"},
    {"BuscarPreCarga",                                   kBuscarPreCarga,                                       Kind::Record, "RetornoOfCarregamentoPreCargaYCIsJlsP"},
    {"ConfirmarIntegracaoCarregamento",                  kConfirmarIntegracaoCarregamento,                      Kind::Record, "RetornoOfboolean"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem",        kConfirmarIntegracaoCarregamentoEmMontagem,            Kind::Record, "RetornoOfboolean"},
    {"VincularCargas",                                   kVincularCargas,                                       Kind::Record, "RetornoOfboolean"},
    {"BloquearCargaFilaCarregamento",                    kBloquearCargaFilaCarregamento,                        Kind::Record, "RetornoOfboolean"},
    {"LiberarCargaFilaCarregamento",                     kLiberarCargaFilaCarregamento,                         Kind::Record, "RetornoOfboolean"},
    {"LiberarEmissaoSemNFe",                             kLiberarEmissaoSemNFe,                                 Kind::Record, "RetornoOfboolean"},
    {"SolicitarEnvioEmailDocumentosDaCarga",             kSolicitarEnvioEmailDocumentosDaCarga,                 Kind::Record, "RetornoOfboolean"},
    {"ConfirmarImpressaoCarga",                          kConfirmarImpressaoCarga,                              Kind::Record, "RetornoOfboolean"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", kConfirmarIntegracaoCargaComCanhotosDigitalizados,     Kind::Record, "RetornoOfboolean"},
    {"AlterarNumeroCarga",                               kAlterarNumeroCarga,                                   Kind::Record, "RetornoOfboolean"},
    {"RemoverOutrosNumerosCarga",                        kRemoverOutrosNumerosCarga,                            Kind::Record, "RetornoOfboolean"},
    {"ConsultarCargaPedido",                             kConsultarCargaPedido,                                 Kind::Record, "RetornoOfboolean"},
    {"InformarInicioViagemCarga",                        kInformarInicioViagemCarga,                            Kind::Record, "RetornoOfboolean"},
    {"BuscarCargasCanceladasPorTransportador",           {},                                                    Kind::Record, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"},
    {"ConfirmarIntegracaoCancelamentoTransportador",     kConfirmarIntegracaoCancelamentoTransportador,         Kind::Record, "RetornoOfstring"},
    {"BuscarDiarioBordo",                                kBuscarDiarioBordo,                                    Kind::Record, "RetornoOfstring"},
    {"AlterarPedido",                                    kAlterarPedido,                                        Kind::Record, "RetornoOfboolean"},
    {"AtualizarModeloVeicularCarga",                     kAtualizarModeloVeicularCarga,                         Kind::Record, "RetornoOfboolean"},
    {"BuscarReciboValePedagio",                          kBuscarReciboValePedagio,                              Kind::Record, "RetornoOfstring"},
    {"BuscarListaReciboValePedagio",                     kBuscarListaReciboValePedagio,                         Kind::Record, "RetornoOfArrayOfstringuHEDJ7Dj"},
    {"BuscarDocumentoCIOT",                              kBuscarDocumentoCIOT,                                  Kind::Record, "RetornoOfstring"},
    {"ConsultarAlteracoesPedidosFinalizadas",            kConsultarAlteracoesPedidosFinalizadas,                Kind::Record, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"},
    {"BuscarCargasComCanhotosDigitalizados",             kBuscarCargasComCanhotosDigitalizados,                 Kind::Record, "RetornoOfPaginacaoOfint51p1vPsU"},
    {"CriarFaixaTemperatura",                            kCriarFaixaTemperatura,                                Kind::Record, "RetornoOfboolean"},
    {"AtualizarFaixaTemperatura",                        kAtualizarFaixaTemperatura,                            Kind::Record, "RetornoOfboolean"},
    {"BuscarEDINotfisCargas",                            kBuscarEDINotfisCargas,                                Kind::Record, "RetornoOfArrayOfEDINotfisYCIsJlsP"},
    {"BuscarAgrupamentoCarga",                           kBuscarAgrupamentoCarga,                               Kind::Record, "RetornoOfAgrupamentoCargaYCIsJlsP"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas",    kConfirmarConsultaAlteracoesPedidosFinalizadas,        Kind::Record, "RetornoOfboolean"},
    {"BuscarCargaPedidoDestinado",                       {},                                                    Kind::Record, "RetornoOfArrayOfCargaVQbIXuKl"},
    {"BuscarDetalhesValePedagio",                        kBuscarDetalhesValePedagio,                            Kind::Record, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"},
    {"ConfirmarIntegracaoCargaPedidoDestinado",          kConfirmarIntegracaoCargaPedidoDestinado,              Kind::Record, "RetornoOfboolean"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao", kDisponibilizarCargaPedidosDestinadoParaSeparacao,     Kind::Record, "RetornoOfboolean"},
    {"BuscarCargaPorTransportador",                      kBuscarCargaPorTransportador,                          Kind::Record, "RetornoOfCargaVQbIXuKl"},
    {"SalvarProduto",                                    kSalvarProduto,                                        Kind::Record, "RetornoOfboolean"},
    {"IniciarViagem",                                    kIniciarViagem,                                        Kind::Record, "RetornoOfboolean"},
    {"FinalizarViagem",                                  kFinalizarViagem,                                      Kind::Record, "RetornoOfboolean"},
    {"AtualizarPrevisaoEntrega",                         kAtualizarPrevisaoEntrega,                             Kind::Record, "RetornoOfboolean"},
};

// Stops the build when a row is added or dropped without changing this number: with 100 rows the
// comparison is 100 == 101 and fails. It guards the count only, so a misspelt name, a wrong
// parameter table or two swapped rows still pass.
static_assert(std::size(kOperations) == 101);

// Brings the interface name, its identifier in braces and the operations together. The identifier
// is plain text that nothing here checks, so it has to be kept character for character. The
// descriptor refers to tables of static storage and is itself constant, so no set-up step is
// needed before use.
constexpr soap::InterfaceDesc kICargas{"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", kOperations};

} // namespace

// Gives out the one descriptor by reference: no copy is made, the caller owns nothing, and the
// reference stays valid for the whole run. The function has the same name as the interface string,
// but callers get at the tables only through it.
const soap::InterfaceDesc &ICargas() { return kICargas; }

} // namespace vexor::contracts::freight
