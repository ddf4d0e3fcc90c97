/*
 * Lists the eleven manifest operations with their parameters and result wrappers and binds them to
 * the interface's name and identifier. Parameter lists are shared where operations take the same
 * input, and the result column points by name at record contracts described elsewhere. Nothing
 * runs here: the tables are constants, reached through the one accessor at the end.
 */
#include "contracts/services/IMDFe.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::OperationDesc;
using soap::ParamDesc;

// Parameters per operation, in order. Strings and records travel nillable;
// the enumerations and the stream carry only their namespace; ints and the
// event's dateTime are not registered.

constexpr ParamDesc kPorCarga[] = {
    {"protocoloIntegracaoCarga",       Kind::Int,      {}},
    {"tipoDocumentoRetorno",           Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                         Kind::Int,      {}},
    {"limite",                         Kind::Int,      {}},
};
// The period limits are nillable text, unlike dataEvento further down, which is a dateTime. inicio
// and limite close each parameter list whose operation answers a page.
constexpr ParamDesc kPorPeriodo[] = {
    {"dataInicial",                    Kind::String,   {},                      Nillable},
    {"dataFinal",                      Kind::String,   {},                      Nillable},
    {"tipoDocumentoRetorno",           Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                         Kind::Int,      {}},
    {"limite",                         Kind::Int,      {}},
};
// Names a single manifest, so its operation answers RetornoOfMDFeUBGeyIFJ without a page and the
// list has no inicio or limite.
constexpr ParamDesc kPorProtocolo[] = {
    {"protocoloMDFe",                  Kind::Int,      {}},
    {"tipoDocumentoRetorno",           Kind::Enum,     "TipoDocumentoRetorno"},
};
// Shared by the closing request and the status query; a parameter added here changes both.
constexpr ParamDesc kChaveCTe[] = {
    {"chaveCTe",                       Kind::String,   {},                      Nillable},
};
// StreamBody is the scalar described with the nota-fiscal contracts, so this operation depends on
// that table as well.
constexpr ParamDesc kArquivo[] = {
    {"arquivo",                        Kind::Stream,   "StreamBody"},
};
constexpr ParamDesc kSolicitarEmissaoMDFe[] = {
    {"mdfeManual",                     Kind::Record,   "MDFeManual",            Nillable},
};
// Differs from kPorCarga only in the first name, but needs its own list because the parameter name
// is part of the description.
constexpr ParamDesc kPorMDFeManual[] = {
    {"protocoloIntegracaoMDFeManual",  Kind::Int,      {}},
    {"tipoDocumentoRetorno",           Kind::Enum,     "TipoDocumentoRetorno"},
    {"inicio",                         Kind::Int,      {}},
    {"limite",                         Kind::Int,      {}},
};
constexpr ParamDesc kEnviarMDFeAquaviario[] = {
    {"mdfeAquaviario",                 Kind::Record,   "MDFeAquaviario",        Nillable},
};
// protocolo is nillable text here, whereas protocoloMDFe above is an int. The status and the
// event's time cannot be nil.
constexpr ParamDesc kAtualizarSituacaoMDFeAquaviario[] = {
    {"chaveMDFe",                      Kind::String,   {},                      Nillable},
    {"statusMDFe",                     Kind::Enum,     "StatusMDFe"},
    {"protocolo",                      Kind::String,   {},                      Nillable},
    {"dataEvento",                     Kind::DateTime, {}},
    {"mensagemRetornoSefaz",           Kind::String,   {},                      Nillable},
    {"motivo",                         Kind::String,   {},                      Nillable},
};

// Each result is a record, even for a simple value: a boolean comes inside RetornoOfboolean. The
// first two rows have the same parameters and result and differ in name alone.
constexpr OperationDesc kOperations[] = {
//   operation                                  parameters                         result kind   result wrapper
    {"BuscarMDFes",                             kPorCarga,                         Kind::Record, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {"BuscarMDFesPorCarga",                     kPorCarga,                         Kind::Record, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {"BuscarMDFesPorPeriodo",                   kPorPeriodo,                       Kind::Record, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {"BuscarMDFePorProtocolo",                  kPorProtocolo,                     Kind::Record, "RetornoOfMDFeUBGeyIFJ"},
    {"SolicitarEncerramentoMDFePorChaveCTe",    kChaveCTe,                         Kind::Record, "RetornoOfboolean"},
    {"EnviarArquivoXMLMDFe",                    kArquivo,                          Kind::Record, "RetornoOfstring"},
    {"ConsultaStatusMDFePorChaveCTe",           kChaveCTe,                         Kind::Record, "RetornoOfStatusMDFeCgwIm_SdB"},
    {"SolicitarEmissaoMDFe",                    kSolicitarEmissaoMDFe,             Kind::Record, "RetornoOfProtocoloMDFeManualUBGeyIFJ"},
    {"BuscarMDFesPorMDFeManual",                kPorMDFeManual,                    Kind::Record, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {"EnviarMDFeAquaviario",                    kEnviarMDFeAquaviario,             Kind::Record, "RetornoOfboolean"},
    {"AtualizarSituacaoMDFeAquaviario",         kAtualizarSituacaoMDFeAquaviario,  Kind::Record, "RetornoOfboolean"},
};
// Guards the table's length, so an operation cannot be added or lost without touching this count.
static_assert(std::size(kOperations) == 11);

constexpr soap::InterfaceDesc kIMDFe{"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", kOperations};

} // namespace

// Returns a reference to a constant with static storage, so its address stays the same for the
// whole load.
const soap::InterfaceDesc &IMDFe() { return kIMDFe; }

} // namespace vexor::contracts::services
