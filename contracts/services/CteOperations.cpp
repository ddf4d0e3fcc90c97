/*
 * Describes the 42 operations of the ICTe SOAP interface: for each one its name, its parameters in
 * order and the record that wraps its result. Parameter tables come first, then the operation
 * table that points to them, then the interface descriptor that ICTe() returns. Several operations
 * share a parameter table when their names, kinds and order agree exactly, so editing one table
 * can change several calls. Results are records throughout, even where the content is a boolean, a
 * string or an array, because the content sits inside a Retorno wrapper. Types are linked by name,
 * which the compiler does not check.
 */
#include "contracts/services/ICTe.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::OperationDesc;
using soap::ParamDesc;

// Parameters per operation, in order. Strings, records and arrays travel
// nillable; the document kind and the stream carry only their namespace;
// ints and decimals are not registered.

constexpr ParamDesc kProtocoloPaginado[] = {
    {"protocolo",                    Kind::Record,   "WebService.Carga.Protocolos",  Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// The protocol query above with a token added third, before the paging pair. The period query with
// a token puts it last, so the position cannot be taken from one for the other.
constexpr ParamDesc kBuscarCTesTk[] = {
    {"protocolo",                    Kind::Record,   "WebService.Carga.Protocolos",  Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"token",                        Kind::String,   {},                             Nillable},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Takes an integer protocol in place of the Protocolos record, so the first parameter names no
// type and is not nillable. The result is the same page of CT-es as BuscarCTes.
constexpr ParamDesc kBuscarCTesPorCarga[] = {
    {"protocoloIntegracaoCarga",     Kind::Int,      {}},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Same kinds and order as the table above, but the first name differs. Parameter names are part of
// the contract, so the two cannot be merged.
constexpr ParamDesc kBuscarCTesPorOcorrencia[] = {
    {"protocoloIntegracaoOcorrencia", Kind::Int,     {}},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Slip number and bank number are both text, which keeps leading zeros: a bank sent as "001" stays
// three characters.
constexpr ParamDesc kBuscarCTesPorBoleto[] = {
    {"nossoNumeroBoleto",            Kind::String,   {},                             Nillable},
    {"numeroBanco",                  Kind::String,   {},                             Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// The two filters follow the paging pair instead of standing with the dates. The situation is
// plain text, not an enumeration, so this descriptor gives no list of accepted values.
constexpr ParamDesc kBuscarCTesPorPeriodo[] = {
    {"dataInicial",                  Kind::String,   {},                             Nillable},
    {"dataFinal",                    Kind::String,   {},                             Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
    {"codigoTipoOperacao",           Kind::String,   {},                             Nillable},
    {"situacao",                     Kind::String,   {},                             Nillable},
};
// Repeats the seven parameters of the table above in the same order and adds the token as the
// eighth. A change to one of the shared seven has to be made in both tables.
constexpr ParamDesc kBuscarCTesPorPeriodoTk[] = {
    {"dataInicial",                  Kind::String,   {},                             Nillable},
    {"dataFinal",                    Kind::String,   {},                             Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
    {"codigoTipoOperacao",           Kind::String,   {},                             Nillable},
    {"situacao",                     Kind::String,   {},                             Nillable},
    {"token",                        Kind::String,   {},                             Nillable},
};
// No key and no dates: only the document kind, an encoding choice and a page. codificarUTF8 is a
// string despite reading like a flag, so a boolean kind here would not match the contract.
constexpr ParamDesc kBuscarCTesComplementaresAguardandoIntegracao[] = {
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"codificarUTF8",                Kind::String,   {},                             Nillable},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Shared by five operations. Four confirm something and return RetornoOfboolean;
// BuscarFaturasCTePorProtocolo uses the same single integer but returns the FaturasCTe wrapper. A
// parameter added for one of them would be added to all five.
constexpr ParamDesc kProtocoloCTe[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
};
// The record with the changed fields comes first and the CT-e's protocol second. CamposCCe holds
// only the array of fields, so the protocol is what ties them to a document.
constexpr ParamDesc kGerarCCe[] = {
    {"camposCCe",                    Kind::Record,   "CamposCCe",                    Nillable},
    {"protocoloCTe",                 Kind::Int,      {}},
};
// Takes a complete letter. CCe has its own ChaveCTe member, so no protocol stands beside it as in
// the table above. The parameter is lower-case cce while its type is CCe.
constexpr ParamDesc kEnviarCCe[] = {
    {"cce",                          Kind::Record,   "CCe",                          Nillable},
};
// Returns a single CT-e, so there is no paging pair, unlike the other queries that take a document
// kind.
constexpr ParamDesc kBuscarCTePorProtocolo[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
};
// The date is text, so its format is not fixed by this descriptor. Both strings may be nil; the
// protocol may not.
constexpr ParamDesc kInformarPrevisaoPagamentoCTe[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
    {"dataPrevisaoPagamento",        Kind::String,   {},                             Nillable},
    {"observacao",                   Kind::String,   {},                             Nillable},
};
// Differs from the forecast table above only in the name of the date, dataPagamento instead of
// dataPrevisaoPagamento. That name is enough to need a table of its own.
constexpr ParamDesc kConfirmarPagamentoCTe[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
    {"dataPagamento",                Kind::String,   {},                             Nillable},
    {"observacao",                   Kind::String,   {},                             Nillable},
};
// Paging alone, for the two queries that list pending protocols. Both return a page of integers,
// not of CT-es, so a caller fetches the documents by protocol in a further call.
constexpr ParamDesc kPagina[] = {
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Here the paging pair comes before the dates, the reverse of the other period queries. Copying
// the order of one of those would put the dates in the place of the integers.
constexpr ParamDesc kBuscarTitulosPorPeriodo[] = {
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
    {"dataInicial",                  Kind::String,   {},                             Nillable},
    {"dataFinal",                    Kind::String,   {},                             Nillable},
};
// Returns the same wrapper as BuscarCTePorProtocolo, but the second parameter is a status held as
// text and there is no document kind.
constexpr ParamDesc kBuscarCTeCanceladoPorProtocolo[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
    {"statusCTe",                    Kind::String,   {},                             Nillable},
};
// The first five parameters of kBuscarCTesPorPeriodo, without its two filters. The result is also
// the same page of CT-es, so one reader of pages serves both.
constexpr ParamDesc kBuscarOutrosDocsPorPeriodo[] = {
    {"dataInicial",                  Kind::String,   {},                             Nillable},
    {"dataFinal",                    Kind::String,   {},                             Nillable},
    {"tipoDocumentoRetorno",         Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                       Kind::Int,      {}},
    {"limite",                       Kind::Int,      {}},
};
// Addition and discount are separate decimals, so a discount has its own field and need not be
// sent as a negative addition. They are not nillable. The title is identified by codigoTitulo, not
// by the CT-e's protocol.
constexpr ParamDesc kQuitarTituloCTe[] = {
    {"codigoTitulo",                 Kind::Int,      {}},
    {"dataPagamento",                Kind::String,   {},                             Nillable},
    {"observacao",                   Kind::String,   {},                             Nillable},
    {"valorAcrescimo",               Kind::Decimal,  {}},
    {"valorDesconto",                Kind::Decimal,  {}},
};
// Searches by the key of an NF-e, not of a CT-e, and returns the DocumentosCTe wrapper. It must
// not be merged with kChaveCTe below, which has the same shape but another name.
constexpr ParamDesc kBuscarNotaFiscal[] = {
    {"chaveNFe",                     Kind::String,   {},                             Nillable},
};
// Several keys go in one call, as an array of strings, and the result is an array of situations
// without paging. The type name has a lower-case s, ArrayOfstring, and must keep it.
constexpr ParamDesc kVerificarSituacaoCTe[] = {
    {"chavesCTe",                    Kind::Array,    "ArrayOfstring",                Nillable},
};
// The file travels as a stream, not as text or base64 in a string parameter. This is the one
// operation here that returns RetornoOfstring.
constexpr ParamDesc kArquivo[] = {
    {"arquivo",                      Kind::Stream,   "StreamBody"},
};
// valorCTeSustituicao and observacaoCTeSustituicao are the service's spelling.
constexpr ParamDesc kAnularCTe[] = {
    {"protocoloCTe",                 Kind::Int,      {}},
    {"dataEventoDesacordo",          Kind::String,   {},                             Nillable},
    {"valorCTeSustituicao",          Kind::Decimal,  {}},
    {"cnpjTomador",                  Kind::String,   {},                             Nillable},
    {"observacaoCTeAnulacao",        Kind::String,   {},                             Nillable},
    {"observacaoCTeSustituicao",     Kind::String,   {},                             Nillable},
};
// The array name is qualified because there are two CTe contracts: this one sends Embarcador
// CT-es, while the pages of BuscarCTes return WebService ones. The parameter Ctes starts with a
// capital, unlike protocolo beside it.
constexpr ParamDesc kIntegrarDadosCTesAnteriores[] = {
    {"protocolo",                    Kind::Record,   "WebService.Carga.Protocolos",  Nillable},
    {"Ctes",                         Kind::Array,    "Embarcador.CTe.ArrayOfCTe",    Nillable},
};
// Sends tokens in place of the CT-e records of the table above, with the same Protocolos record in
// front. The capital T of TokensXMLCtes is part of the name.
constexpr ParamDesc kIntegrarCTesAnteriores[] = {
    {"protocolo",                    Kind::Record,   "WebService.Carga.Protocolos",  Nillable},
    {"TokensXMLCtes",                Kind::Array,    "ArrayOfTokenCte",              Nillable},
};
// Not the same name as protocoloIntegracaoCarga in the query by load, although both are one
// integer, so the tables stay apart.
constexpr ParamDesc kProtocoloCarga[] = {
    {"protocoloCarga",               Kind::Int,      {}},
};
// An input despite its name: the caller reports the outcome of a payment integration, and the
// service answers with a boolean. The record is the one in the Escrituracao namespace.
constexpr ParamDesc kRetornarIntegracaoPagamento[] = {
    {"retornoIntegracaoPagamento",   Kind::Record,   "RetornoIntegracaoPagamento",   Nillable},
};
// Shared by two operations with different results: BuscarCTePorChave returns one Embarcador CT-e,
// and BuscarDadosAverbacao returns an array of DadosAverbacao.
constexpr ParamDesc kChaveCTe[] = {
    {"chaveCTe",                     Kind::String,   {},                             Nillable},
};
// The CT-e is followed by three text references, each of which may be nil. This descriptor does
// not require that at least one be filled.
constexpr ParamDesc kEnviarCTeAnterior[] = {
    {"cte",                          Kind::Record,   "Embarcador.CTe.CTe",           Nillable},
    {"numeroCarga",                  Kind::String,   {},                             Nillable},
    {"numeroBooking",                Kind::String,   {},                             Nillable},
    {"numeroOS",                     Kind::String,   {},                             Nillable},
};
// The same three references as above, after an endorsement record in place of the CT-e. A new
// reference would have to go into both tables.
constexpr ParamDesc kEnviarDadosAverbacao[] = {
    {"dadosAverbacao",               Kind::Record,   "DadosAverbacao",               Nillable},
    {"numeroCarga",                  Kind::String,   {},                             Nillable},
    {"numeroBooking",                Kind::String,   {},                             Nillable},
    {"numeroOS",                     Kind::String,   {},                             Nillable},
};
// One record holds the whole request, so new data goes into the contract DadosDoMercante and this
// table stays as it is.
constexpr ParamDesc kSalvarDadosDoMercante[] = {
    {"dadosDoMercante",              Kind::Record,   "DadosDoMercante",              Nillable},
};
// One DadosCTes record, with no Protocolos record beside it, unlike kIntegrarDadosCTesAnteriores,
// whose name differs by a single s.
constexpr ParamDesc kIntegrarDadosCTeAnteriores[] = {
    {"dadosCtes",                    Kind::Record,   "DadosCTes",                    Nillable},
};
// The parameter is named requestAnulacao, but its type has the longer name
// RequestAnulacaoGerencial; the first goes on the wire, the second finds the contract.
constexpr ParamDesc kRealizarAnulacaoGerencial[] = {
    {"requestAnulacao",              Kind::Record,   "RequestAnulacaoGerencial",     Nillable},
};
// Starts with the same cte record as kEnviarCTeAnterior, but ties it to a load by an integer
// protocol instead of three text references.
constexpr ParamDesc kEnviarCTe[] = {
    {"cte",                          Kind::Record,   "Embarcador.CTe.CTe",           Nillable},
    {"protocoloCarga",               Kind::Int,      {}},
};

// IntegrarDadosCTesAnteriores (a protocol and an array of CT-es) and
// IntegrarDadosCTeAnteriores (one DadosCTes) are two operations.
constexpr OperationDesc kOperations[] = {
//   operation                                                   parameters                                      result kind   result wrapper
    {"BuscarAverbacaoCTes",                                     kProtocoloPaginado,                             Kind::Record, "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"},
    {"BuscarCTes",                                              kProtocoloPaginado,                             Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesTk",                                            kBuscarCTesTk,                                  Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesPorCarga",                                      kBuscarCTesPorCarga,                            Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesPorOcorrencia",                                 kBuscarCTesPorOcorrencia,                       Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesPorBoleto",                                     kBuscarCTesPorBoleto,                           Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesPorPeriodo",                                    kBuscarCTesPorPeriodo,                          Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesPorPeriodoTk",                                  kBuscarCTesPorPeriodoTk,                        Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarCTesComplementaresAguardandoIntegracao",            kBuscarCTesComplementaresAguardandoIntegracao,  Kind::Record, "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"},
    {"ConfirmarIntegracaoCTeComplementar",                      kProtocoloCTe,                                  Kind::Record, "RetornoOfboolean"},
    {"GerarCCe",                                                kGerarCCe,                                      Kind::Record, "RetornoOfboolean"},
    {"EnviarCCe",                                               kEnviarCCe,                                     Kind::Record, "RetornoOfboolean"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar",         kProtocoloCTe,                                  Kind::Record, "RetornoOfboolean"},
    {"BuscarCTePorProtocolo",                                   kBuscarCTePorProtocolo,                         Kind::Record, "RetornoOfCTepIzbOyUQ"},
    {"InformarPrevisaoPagamentoCTe",                            kInformarPrevisaoPagamentoCTe,                  Kind::Record, "RetornoOfboolean"},
    {"ConfirmarPagamentoCTe",                                   kConfirmarPagamentoCTe,                         Kind::Record, "RetornoOfboolean"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", kPagina,                                     Kind::Record, "RetornoOfPaginacaoOfint51p1vPsU"},
    {"BuscarTitulosPorPeriodo",                                 kBuscarTitulosPorPeriodo,                       Kind::Record, "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"},
    {"BuscarCTeCanceladoPorProtocolo",                          kBuscarCTeCanceladoPorProtocolo,                Kind::Record, "RetornoOfCTepIzbOyUQ"},
    {"ConfirmarConsultaCTeCancelado",                           kProtocoloCTe,                                  Kind::Record, "RetornoOfboolean"},
    {"BuscarOutrosDocsPorPeriodo",                              kBuscarOutrosDocsPorPeriodo,                    Kind::Record, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"BuscarFaturaCTes",                                        kProtocoloPaginado,                             Kind::Record, "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"},
    {"QuitarTituloCTe",                                         kQuitarTituloCTe,                               Kind::Record, "RetornoOfboolean"},
    {"BuscarFaturasCTePorProtocolo",                            kProtocoloCTe,                                  Kind::Record, "RetornoOfFaturasCTepIzbOyUQ"},
    {"BuscarNotaFiscal",                                        kBuscarNotaFiscal,                              Kind::Record, "RetornoOfDocumentosCTepIzbOyUQ"},
    {"BuscarCTesFaturadosPendenteDeIntegracao",                 kPagina,                                        Kind::Record, "RetornoOfPaginacaoOfint51p1vPsU"},
    {"ConfirmarIntegracaoCTeFaturado",                          kProtocoloCTe,                                  Kind::Record, "RetornoOfboolean"},
    {"VerificarSituacaoCTe",                                    kVerificarSituacaoCTe,                          Kind::Record, "RetornoOfArrayOfSituacaoCTepIzbOyUQ"},
    {"EnviarArquivoXMLCTe",                                     kArquivo,                                       Kind::Record, "RetornoOfstring"},
    {"AnularCTe",                                               kAnularCTe,                                     Kind::Record, "RetornoOfboolean"},
    {"IntegrarDadosCTesAnteriores",                             kIntegrarDadosCTesAnteriores,                   Kind::Record, "RetornoOfboolean"},
    {"IntegrarCTesAnteriores",                                  kIntegrarCTesAnteriores,                        Kind::Record, "RetornoOfboolean"},
    {"ReemitirCTesRejeitados",                                  kProtocoloCarga,                                Kind::Record, "RetornoOfboolean"},
    {"RetornarIntegracaoPagamento",                             kRetornarIntegracaoPagamento,                   Kind::Record, "RetornoOfboolean"},
    {"BuscarCTePorChave",                                       kChaveCTe,                                      Kind::Record, "RetornoOfCTe_S2VakUsz"},
    {"EnviarCTeAnterior",                                       kEnviarCTeAnterior,                             Kind::Record, "RetornoOfboolean"},
    {"EnviarDadosAverbacao",                                    kEnviarDadosAverbacao,                          Kind::Record, "RetornoOfboolean"},
    {"BuscarDadosAverbacao",                                    kChaveCTe,                                      Kind::Record, "RetornoOfArrayOfDadosAverbacao_S2VakUsz"},
    {"SalvarDadosDoMercante",                                   kSalvarDadosDoMercante,                         Kind::Record, "RetornoOfboolean"},
    {"IntegrarDadosCTeAnteriores",                              kIntegrarDadosCTeAnteriores,                    Kind::Record, "RetornoOfboolean"},
    {"RealizarAnulacaoGerencial",                               kRealizarAnulacaoGerencial,                     Kind::Record, "RetornoOfboolean"},
    {"EnviarCTe",                                               kEnviarCTe,                                     Kind::Record, "RetornoOfboolean"},
};
// Guards the number of rows only. A row with the wrong parameter table or wrapper name still
// passes, and so does a name entered twice, so a new operation needs those checked by eye as well
// as the count raised.
static_assert(std::size(kOperations) == 42);

// Ties the interface name and its identifier to the table above. The descriptor is a constant that
// refers to the operation table, so both must keep static storage.
constexpr soap::InterfaceDesc kICTe{"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", kOperations};

} // namespace

// Returns the same object at each call, by constant reference. It needs no prior setup, and the
// reference stays valid for the whole run.
const soap::InterfaceDesc &ICTe() { return kICTe; }

} // namespace vexor::contracts::services
