/*
 * Holds the constant tables that describe INFe's SOAP operations: a parameter table for each call
 * shape, then one row per operation that ties its name to such a table, a result kind and a result
 * wrapper. No service logic runs here; INFe() hands out the finished descriptor for the unit's
 * registration to use. Records, arrays and wrappers are referred to by text, so the compiler
 * checks none of those names against the contracts they point to. Operations with identical
 * parameters share a table, and an edit to a shared table changes every operation that uses it.
 */
#include "contracts/services/INFe.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::OperationDesc;
using soap::ParamDesc;

// Parameters per operation, in order. Strings, the delivery date, records and
// arrays travel nillable; the streams carry only their namespace; ints and
// decimals are not registered.

constexpr ParamDesc kBuscarNotasFiscaisVinculadas[] = {
    {"protocoloCarga",             Kind::Int,      {}},
    {"protocoloPedido",            Kind::Int,      {}},
    {"chaveCTe",                   Kind::String,   {},                                    Nillable},
    {"inicio",                     Kind::Int,      {}},
    {"limite",                     Kind::Int,      {}},
};
// Shared by EnviarStreamImagemCanhoto and EnviarStreamImagemOcorrencia. The stream is the sole
// parameter, so neither call says which receipt or occurrence the image belongs to.
constexpr ParamDesc kImagem[] = {
    {"imagem",                     Kind::Stream,   "StreamBody"},
};
// Same shape as kImagem but kept apart because the parameter name is part of the description:
// "arquivo" here, "imagem" there. EnviarArquivoXMLNFe and EnviarXMLNotaFiscal both use it.
constexpr ParamDesc kArquivo[] = {
    {"arquivo",                    Kind::Stream,   "StreamBody"},
};
// The image is not carried here: the call takes a string, tokenImagem, where kImagem takes the
// stream itself.
constexpr ParamDesc kEnviarImagemCanhotoLeituraOCR[] = {
    {"usuario",                    Kind::Int,      {}},
    {"tokenImagem",                Kind::String,   {},                                    Nillable},
};
// Coordinates travel as text, and dataEntregaNotaCliente is the one DateTime parameter in these
// tables. The four Int rows are not nillable, so a sender can leave the key or the issuer nil but
// has no nil for the user, receipt, number or series.
constexpr ParamDesc kEnviarImagemCanhoto[] = {
    {"latitude",                   Kind::String,   {},                                    Nillable},
    {"longitude",                  Kind::String,   {},                                    Nillable},
    {"usuario",                    Kind::Int,      {}},
    {"canhoto",                    Kind::Int,      {}},
    {"tokenImagem",                Kind::String,   {},                                    Nillable},
    {"dataEntregaNotaCliente",     Kind::DateTime, {},                                    Nillable},
    {"chaveNFe",                   Kind::String,   {},                                    Nillable},
    {"numeroNota",                 Kind::Int,      {}},
    {"serieNota",                  Kind::Int,      {}},
    {"cnpjCpfEmissor",             Kind::String,   {},                                    Nillable},
};
// The paging pair comes before the filter here, while kBuscarNotasFiscaisVinculadas and
// kBuscarCanhotosAvulsos put it last. The tables keep parameter order, so lining them up would
// change the described signature.
constexpr ParamDesc kBuscarCargasAguardandoNotasFiscais[] = {
    {"inicio",                     Kind::Int,      {}},
    {"limite",                     Kind::Int,      {}},
    {"codigoTipoOperacao",         Kind::String,   {},                                    Nillable},
};
// Swapping this table with kProtocoloNumero in an operation row would still compile: both hold one
// parameter named "protocolo" and differ only in kind and type.
constexpr ParamDesc kProtocoloCarga[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
};
// Names mix upper and lower case, and XML names are case-sensitive, so "TokensXMLNotasFiscais" has
// to keep its capital T beside the lower-case "protocolo".
constexpr ParamDesc kIntegrarNotasFiscais[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"TokensXMLNotasFiscais",      Kind::Array,    "ArrayOfTokenNF",                      Nillable},
};
// Repeats both rows of kIntegrarNotasFiscais and appends two records; the tables are not composed,
// so a change to the common part has to be made in both. The first field is the parameter name and
// the third the type name: they coincide for Averbacao but not for ValePedagio, whose type is
// "MDFe.ValePedagio".
constexpr ParamDesc kIntegrarNotasFiscaisComAverbacaoeValePedagio[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"TokensXMLNotasFiscais",      Kind::Array,    "ArrayOfTokenNF",                      Nillable},
    {"Averbacao",                  Kind::Record,   "Averbacao",                           Nillable},
    {"ValePedagio",                Kind::Record,   "MDFe.ValePedagio",                    Nillable},
};
// One token and no load protocol, where kIntegrarNotasFiscais takes a protocol and an array of
// tokens. Its operation is also the only one that answers with RetornoOfint.
constexpr ParamDesc kIntegrarNotaFiscal[] = {
    {"tokenXML",                   Kind::Record,   "TokenNF",                             Nillable},
};
// Shared by InformarCancelamentoNotaFiscal and
// ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario.
constexpr ParamDesc kProtocoloNFe[] = {
    {"protocoloNFe",               Kind::Int,      {}},
};
// The token has the same type as in kIntegrarNotaFiscal but another parameter name, so the two
// rows cannot stand in for each other.
constexpr ParamDesc kIntegrarNotaFiscalPorPedido[] = {
    {"Pedido",                     Kind::Record,   "WebService.Carga.Pedido",             Nillable},
    {"TokenXMLNotaFiscal",         Kind::Record,   "TokenNF",                             Nillable},
};
// The load is given as a bare number here, while the kIntegrarNotasFiscais tables take the
// Protocolos record.
constexpr ParamDesc kSolicitarNotasFiscais[] = {
    {"protocoloCarga",             Kind::Int,      {}},
};
// Ends with the two rows of kPagina, written out again because a table holds the full parameter
// list of its operation.
constexpr ParamDesc kBuscarCanhotosAvulsos[] = {
    {"protocoloIntegracaoCarga",   Kind::Int,      {}},
    {"inicio",                     Kind::Int,      {}},
    {"limite",                     Kind::Int,      {}},
};
// For the paged queries that take no filter:
// BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario and
// BuscarCanhotosNotasFiscaisDigitalizados.
constexpr ParamDesc kPagina[] = {
    {"inicio",                     Kind::Int,      {}},
    {"limite",                     Kind::Int,      {}},
};
// Differs from kExcluirNotaFiscal only in how the nota is named: by its text key here, by a number
// there. Both also take the protocol record.
constexpr ParamDesc kExcluirNotaFiscalPorChave[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"chaveNFe",                   Kind::String,   {},                                    Nillable},
};
constexpr ParamDesc kExcluirNotaFiscal[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"protocoloNotaFiscal",        Kind::Int,      {}},
};
// Takes a whole NotaFiscal record, with neither a protocol nor a key beside it. This is the
// WebService.Carga type, not the element type suggested by "Embarcador.NFe.ArrayOfNotaFiscal" in
// the tables below.
constexpr ParamDesc kRemoverNotaFiscal[] = {
    {"notaFiscal",                 Kind::Record,   "WebService.Carga.NotaFiscal",         Nillable},
};
// In this array name the prefix stands before "ArrayOf", whereas "ArrayOfTokenNF" and
// "ArrayOfstring" have none. The name has to be copied whole.
constexpr ParamDesc kInformarNotasFiscaisPorNumeroControle[] = {
    {"notasFiscais",               Kind::Array,    "Embarcador.NFe.ArrayOfNotaFiscal",    Nillable},
    {"NumeroControle",             Kind::String,   {},                                    Nillable},
};
// The same array row as in the tables before and after it, but alone: no control number and no
// protocol goes with it.
constexpr ParamDesc kInformarDadosContabeisNotaFiscal[] = {
    {"notasFiscais",               Kind::Array,    "Embarcador.NFe.ArrayOfNotaFiscal",    Nillable},
};
constexpr ParamDesc kIntegrarDadosNotasFiscais[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"notasFiscais",               Kind::Array,    "Embarcador.NFe.ArrayOfNotaFiscal",    Nillable},
};
// The receipt travels as a full Canhoto record, whereas "canhoto" in kEnviarImagemCanhoto is just
// an Int.
constexpr ParamDesc kEnviarDigitalizacaoCanhoto[] = {
    {"canhotoIntegracao",          Kind::Record,   "Canhoto",                             Nillable},
};
// The rows of kEnviarImagemCanhotoLeituraOCR with the occurrence number placed between them, not
// appended.
constexpr ParamDesc kEnviarImagemOcorrencia[] = {
    {"usuario",                    Kind::Int,      {}},
    {"ocorrencia",                 Kind::Int,      {}},
    {"tokenImagem",                Kind::String,   {},                                    Nillable},
};
// Here the protocol is a plain number, not the load's protocol record.
constexpr ParamDesc kProtocoloNumero[] = {
    {"protocolo",                  Kind::Int,      {}},
};
// Looks up by key what BuscarCanhoto looks up by number; both operations answer with the same
// wrapper.
constexpr ParamDesc kBuscarCanhotoPorChaveNFe[] = {
    {"chaveNFe",                   Kind::String,   {},                                    Nillable},
};
// The reason may be nil, the order's protocol may not. The reply is a wrapper used by this
// operation alone, not the usual RetornoOfboolean.
constexpr ParamDesc kSolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido",  Kind::Int,      {}},
    {"motivoDoCancelamento",       Kind::String,   {},                                    Nillable},
};
// Both lists have the same type, so only their names tell seals from keys. The tare is the one
// Decimal in these tables and is not nillable, so a sender without a tare has no nil to send.
constexpr ParamDesc kEnvioNFeColeta[] = {
    {"numeroOS",                   Kind::String,   {},                                    Nillable},
    {"numeroContainer",            Kind::String,   {},                                    Nillable},
    {"taraContainer",              Kind::Decimal,  {}},
    {"listaLacres",                Kind::Array,    "ArrayOfstring",                       Nillable},
    {"listaChaves",                Kind::Array,    "ArrayOfstring",                       Nillable},
};
// The creation dates are strings here, unlike the DateTime in kEnviarImagemCanhoto. The reply is a
// page wrapper although the call takes neither inicio nor limite.
constexpr ParamDesc kBuscarNotasPorNumeroCarga[] = {
    {"numerosCarga",               Kind::Array,    "ArrayOfstring",                       Nillable},
    {"dataCriacaoCargaInicial",    Kind::String,   {},                                    Nillable},
    {"dataCriacaoCargaFinal",      Kind::String,   {},                                    Nillable},
    {"codigoIntegracaoFilial",     Kind::String,   {},                                    Nillable},
    {"destinatario",               Kind::String,   {},                                    Nillable},
    {"codigoTipoOperacao",         Kind::String,   {},                                    Nillable},
};
// The keys travel as an array of NotaFiscalChave, not as the plain string array that
// kEnvioNFeColeta uses for listaChaves.
constexpr ParamDesc kVincularNotaFiscal[] = {
    {"protocolo",                  Kind::Record,   "WebService.Carga.Protocolos",         Nillable},
    {"listaNotasFiscaisChaves",    Kind::Array,    "ArrayOfNotaFiscalChave",              Nillable},
};

// Each row reads name, parameter table, result kind, wrapper. BuscarCanhoto, for example, leads to
// kProtocoloNumero, hence one Int called "protocolo", and answers with the record
// RetornoOfCanhotoNotaFiscal6G1AQy_Sx. Suffixes such as 6G1AQy_Sx51p1vPsU belong to the wrapper
// names and must be kept to the letter. A row paired with the wrong table still compiles.
constexpr OperationDesc kOperations[] = {
//   operation                                                                parameters                                      result kind   result wrapper
    {"BuscarNotasFiscaisVinculadas",                                         kBuscarNotasFiscaisVinculadas,                  Kind::Record, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"},
    {"EnviarStreamImagemCanhoto",                                            kImagem,                                        Kind::Record, "RetornoOfstring"},
    {"EnviarImagemCanhotoLeituraOCR",                                        kEnviarImagemCanhotoLeituraOCR,                 Kind::Record, "RetornoOfboolean"},
    {"EnviarImagemCanhoto",                                                  kEnviarImagemCanhoto,                           Kind::Record, "RetornoOfboolean"},
    {"BuscarCargasAguardandoNotasFiscais",                                   kBuscarCargasAguardandoNotasFiscais,            Kind::Record, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",                      kProtocoloCarga,                                Kind::Record, "RetornoOfboolean"},
    {"EnviarArquivoXMLNFe",                                                  kArquivo,                                       Kind::Record, "RetornoOfstring"},
    {"IntegrarNotasFiscais",                                                 kIntegrarNotasFiscais,                          Kind::Record, "RetornoOfboolean"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio",                         kIntegrarNotasFiscaisComAverbacaoeValePedagio,  Kind::Record, "RetornoOfboolean"},
    {"IntegrarNotaFiscal",                                                   kIntegrarNotaFiscal,                            Kind::Record, "RetornoOfint"},
    {"InformarCancelamentoNotaFiscal",                                       kProtocoloNFe,                                  Kind::Record, "RetornoOfboolean"},
    {"IntegrarNotaFiscalPorPedido",                                          kIntegrarNotaFiscalPorPedido,                   Kind::Record, "RetornoOfboolean"},
    {"SolicitarNotasFiscais",                                                kSolicitarNotasFiscais,                         Kind::Record, "RetornoOfboolean"},
    {"BuscarCanhotosAvulsos",                                                kBuscarCanhotosAvulsos,                         Kind::Record, "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",             kPagina,                                        Kind::Record, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", kProtocoloNFe,                                  Kind::Record, "RetornoOfboolean"},
    {"ExcluirNotaFiscalPorChave",                                            kExcluirNotaFiscalPorChave,                     Kind::Record, "RetornoOfboolean"},
    {"ExcluirNotaFiscal",                                                    kExcluirNotaFiscal,                             Kind::Record, "RetornoOfboolean"},
    {"RemoverNotaFiscal",                                                    kRemoverNotaFiscal,                             Kind::Record, "RetornoOfboolean"},
    {"InformarNotasFiscaisPorNumeroControle",                                kInformarNotasFiscaisPorNumeroControle,         Kind::Record, "RetornoOfboolean"},
    {"InformarDadosContabeisNotaFiscal",                                     kInformarDadosContabeisNotaFiscal,              Kind::Record, "RetornoOfboolean"},
    {"IntegrarDadosNotasFiscais",                                            kIntegrarDadosNotasFiscais,                     Kind::Record, "RetornoOfboolean"},
    {"EnviarStreamImagemOcorrencia",                                         kImagem,                                        Kind::Record, "RetornoOfstring"},
    {"EnviarDigitalizacaoCanhoto",                                           kEnviarDigitalizacaoCanhoto,                    Kind::Record, "RetornoOfboolean"},
    {"EnviarImagemOcorrencia",                                               kEnviarImagemOcorrencia,                        Kind::Record, "RetornoOfboolean"},
    {"BuscarCanhotosNotasFiscaisDigitalizados",                              kPagina,                                        Kind::Record, "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",                  kProtocoloNumero,                               Kind::Record, "RetornoOfboolean"},
    {"BuscarCanhoto",                                                        kProtocoloNumero,                               Kind::Record, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"},
    {"BuscarCanhotoPorChaveNFe",                                             kBuscarCanhotoPorChaveNFe,                      Kind::Record, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"},
    {"SolicitarCancelamentoDoPedido",                                        kSolicitarCancelamentoDoPedido,                 Kind::Record, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {"EnvioNFeColeta",                                                       kEnvioNFeColeta,                                Kind::Record, "RetornoOfboolean"},
    {"BuscarNotasPorNumeroCarga",                                            kBuscarNotasPorNumeroCarga,                     Kind::Record, "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"},
    {"EnviarXMLNotaFiscal",                                                  kArquivo,                                       Kind::Record, "RetornoOfstring"},
    {"VincularNotaFiscal",                                                   kVincularNotaFiscal,                            Kind::Record, "RetornoOfboolean"},
};
// Stops the build when a row is added or lost without the number being changed too. It counts rows
// only, so a duplicate or a misspelt name passes.
static_assert(std::size(kOperations) == 34);

// A compile-time constant, so it is ready before any load-time registration asks for it. The
// tables it is built from have static storage and live as long as the program.
constexpr soap::InterfaceDesc kINFe{"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", kOperations};

} // namespace

// Hands out the same object on each call, so callers may keep the reference.
const soap::InterfaceDesc &INFe() { return kINFe; }

} // namespace vexor::contracts::services
