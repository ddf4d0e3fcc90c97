/*
 * Builds the constant descriptors of the cargo interface's result wrappers and pages. The
 * RetornoOf and PaginacaoOf templates turn a payload into a member array at compile time;
 * kWrappers then binds each array to its literal XML name, and wrapperRecords hands the whole
 * table out. Links between records are plain text: a wrapper around a page names that page by
 * contract name, which must equal the XML name of a page row in the same table. Nothing here is
 * allocated or changed at run time, so the table has no initialisation order to observe.
 */
#include "contracts/freight/Wrappers.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::RecordDesc;

// Result wrappers.
constexpr auto kRetPagProtocolosCarga  = RetornoOf({Kind::Record, "PaginacaoOfProtocolosVQbIXuKl"});
// Two different Protocolos pages exist, told apart by the suffix of the name alone. This one leads
// to the page whose items are Embarcador.Documentos.ArrayOfProtocolos, the one above to
// WebService.Carga.ArrayOfProtocolos; swapping the suffixes still compiles but describes the wrong
// items.
constexpr auto kRetPagProtocolosDocs   = RetornoOf({Kind::Record, "PaginacaoOfProtocolosoGuvdyq5"});
// The payload is the page record and not an integer, so Objeto is nillable here, whereas in
// kRetInt it is not.
constexpr auto kRetPagInt              = RetornoOf({Kind::Record, "PaginacaoOfint"});
// An array payload carries a third value, the element name of each item. It cannot be left out for
// Kind::Array, as RetornoOf copies it unchanged and an omitted one would stay empty.
constexpr auto kRetDocumentacao        = RetornoOf({Kind::Array,  "ArrayOfDocumentacao", "Documentacao"});
constexpr auto kRetPagTipoCarga        = RetornoOf({Kind::Record, "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP"});
constexpr auto kRetProtocolos          = RetornoOf({Kind::Record, "WebService.Carga.Protocolos"});
constexpr auto kRetCargaSituacao       = RetornoOf({Kind::Array,  "ArrayOfCargaSituacao", "CargaSituacao"});
constexpr auto kRetCargaAgrupada       = RetornoOf({Kind::Array,  "ArrayOfCargaAgrupadaAguardandoIntegracao",
                                                                  "CargaAgrupadaAguardandoIntegracao"});
constexpr auto kRetCargaIntegracao     = RetornoOf({Kind::Array,  "ArrayOfCargaIntegracao", "CargaIntegracao"});
constexpr auto kRetCargaCancelamento   = RetornoOf({Kind::Record, "WebService.Carga.CargaCancelamento"});
constexpr auto kRetAgrupamentoCarga    = RetornoOf({Kind::Record, "AgrupamentoCarga"});
constexpr auto kRetPagValePedagio      = RetornoOf({Kind::Record, "PaginacaoOfValePedagioVQbIXuKl"});
constexpr auto kRetCarga               = RetornoOf({Kind::Record, "WebService.Carga.Carga"});
constexpr auto kRetPagAlteracaoPedido  = RetornoOf({Kind::Record, "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H"});
constexpr auto kRetPagCarregamento     = RetornoOf({Kind::Record, "PaginacaoOfCarregamentoYCIsJlsP"});
// A second Carga record, from the Resumo namespace. Its wrapper is RetornoOfCargapqvO6z3K, while
// kRetCarga belongs to RetornoOfCargaVQbIXuKl, so the suffix is what keeps the two XML names
// distinct.
constexpr auto kRetResumoCarga         = RetornoOf({Kind::Record, "WebService.Carga.Resumo.Carga"});
constexpr auto kRetStrings             = RetornoOf({Kind::Array,  "ArrayOfstring", "string"});
constexpr auto kRetCargasCanceladas    = RetornoOf({Kind::Array,  "ArrayOfCargaCancelamento", "CargaCancelamento"});
constexpr auto kRetCarregamentoPre     = RetornoOf({Kind::Record, "CarregamentoPreCarga"});
constexpr auto kRetCargas              = RetornoOf({Kind::Array,  "ArrayOfCarga", "Carga"});
// A primitive payload needs no type name. For Kind::Int the nillable test in RetornoOf is false,
// so Objeto is only optional: a missing value is expressed by leaving the element out.
constexpr auto kRetInt                 = RetornoOf({Kind::Int});
constexpr auto kRetBoolean             = RetornoOf({Kind::Boolean});
// Unlike the integer and boolean payloads, a string makes Objeto both optional and nillable.
constexpr auto kRetString              = RetornoOf({Kind::String});
constexpr auto kRetPagModeloVeicular   = RetornoOf({Kind::Record, "PaginacaoOfModeloVeicularYCIsJlsP"});
constexpr auto kRetPagTipoOperacao     = RetornoOf({Kind::Record, "PaginacaoOfTipoOperacaoYCIsJlsP"});
// An enumeration is named by contract like a record, but RetornoOf does not count it among the
// nillable kinds, so Objeto is only optional.
constexpr auto kRetSolicitacaoCancel   = RetornoOf({Kind::Enum,   "RetornoSolicitacaoCancelamento"});
constexpr auto kRetArrayProtocolos     = RetornoOf({Kind::Array,  "WebService.Carga.ArrayOfProtocolos", "Protocolos"});
constexpr auto kRetRateioFrete         = RetornoOf({Kind::Array,  "ArrayOfRateioFreteProduto", "RateioFreteProduto"});
constexpr auto kRetEDINotfis           = RetornoOf({Kind::Array,  "ArrayOfEDINotfis", "EDINotfis"});

// Pages.
constexpr auto kPagProtocolosDocs  = PaginacaoOf({Kind::Array, "Embarcador.Documentos.ArrayOfProtocolos", "Protocolos"});
// PaginacaoOf reads only the type and item name; Itens is Kind::Array whatever kind is passed.
// Pages of primitives therefore still need a named array, here ArrayOfint with int items.
constexpr auto kPagInt             = PaginacaoOf({Kind::Array, "ArrayOfint", "int"});
constexpr auto kPagModeloVeicular  = PaginacaoOf({Kind::Array, "ArrayOfModeloVeicular", "ModeloVeicular"});
constexpr auto kPagAlteracao       = PaginacaoOf({Kind::Array, "ArrayOfRetornoAlteracaoPedido", "RetornoAlteracaoPedido"});
constexpr auto kPagValePedagio     = PaginacaoOf({Kind::Array, "WebService.Carga.ArrayOfValePedagio", "ValePedagio"});
constexpr auto kPagTipoOperacao    = PaginacaoOf({Kind::Array, "ArrayOfTipoOperacao", "TipoOperacao"});
constexpr auto kPagProtocolosCarga = PaginacaoOf({Kind::Array, "WebService.Carga.ArrayOfProtocolos", "Protocolos"});
constexpr auto kPagTipoCarga       = PaginacaoOf({Kind::Array, "ArrayOfTipoCargaEmbarcador", "TipoCargaEmbarcador"});
constexpr auto kPagCarregamento    = PaginacaoOf({Kind::Array, "ArrayOfCarregamento", "Carregamento"});

// Every row takes this one namespace, even where the payload's own type name points to another
// one.
constexpr auto kNs = kWrapperNamespace;

// Row order is the registration order, wrappers first and pages after them. The rows refer to the
// member arrays above, of five members for a wrapper and two for a page, so those arrays have to
// remain constants with static storage.
constexpr RecordDesc kWrappers[] = {
//   XML name                                                       namespace  members
    {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",              kNs,       kRetPagProtocolosCarga},
    {"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",              kNs,       kRetPagProtocolosDocs},
    {"RetornoOfPaginacaoOfint51p1vPsU",                             kNs,       kRetPagInt},
    {"RetornoOfArrayOfDocumentacaooGuvdyq5",                        kNs,       kRetDocumentacao},
    {"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",     kNs,       kRetPagTipoCarga},
    {"RetornoOfProtocolosVQbIXuKl",                                 kNs,       kRetProtocolos},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl",                       kNs,       kRetCargaSituacao},
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl",   kNs,       kRetCargaAgrupada},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl",                     kNs,       kRetCargaIntegracao},
    {"RetornoOfCargaCancelamentoVQbIXuKl",                          kNs,       kRetCargaCancelamento},
    {"RetornoOfAgrupamentoCargaYCIsJlsP",                           kNs,       kRetAgrupamentoCarga},
    {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU",             kNs,       kRetPagValePedagio},
    {"RetornoOfCargaVQbIXuKl",                                      kNs,       kRetCarga},
    {"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",  kNs,       kRetPagAlteracaoPedido},
    {"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",            kNs,       kRetPagCarregamento},
    {"RetornoOfCargapqvO6z3K",                                      kNs,       kRetResumoCarga},
    {"RetornoOfArrayOfstringuHEDJ7Dj",                              kNs,       kRetStrings},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",                  kNs,       kRetCargasCanceladas},
    {"RetornoOfCarregamentoPreCargaYCIsJlsP",                       kNs,       kRetCarregamentoPre},
    {"RetornoOfArrayOfCargaVQbIXuKl",                               kNs,       kRetCargas},
    {"RetornoOfint",                                                kNs,       kRetInt},
    {"RetornoOfboolean",                                            kNs,       kRetBoolean},
    {"RetornoOfstring",                                             kNs,       kRetString},
    {"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",          kNs,       kRetPagModeloVeicular},
    {"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU",            kNs,       kRetPagTipoOperacao},
    {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",             kNs,       kRetSolicitacaoCancel},
    {"RetornoOfArrayOfProtocolosVQbIXuKl",                          kNs,       kRetArrayProtocolos},
    {"RetornoOfArrayOfRateioFreteProdutoknUzgH84",                  kNs,       kRetRateioFrete},
    {"RetornoOfArrayOfEDINotfisYCIsJlsP",                           kNs,       kRetEDINotfis},

    {"PaginacaoOfProtocolosoGuvdyq5",                               kNs,       kPagProtocolosDocs},
    {"PaginacaoOfint",                                              kNs,       kPagInt},
    {"PaginacaoOfModeloVeicularYCIsJlsP",                           kNs,       kPagModeloVeicular},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H",                   kNs,       kPagAlteracao},
    {"PaginacaoOfValePedagioVQbIXuKl",                              kNs,       kPagValePedagio},
    {"PaginacaoOfTipoOperacaoYCIsJlsP",                             kNs,       kPagTipoOperacao},
    {"PaginacaoOfProtocolosVQbIXuKl",                               kNs,       kPagProtocolosCarga},
    {"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP",                      kNs,       kPagTipoCarga},
    {"PaginacaoOfCarregamentoYCIsJlsP",                             kNs,       kPagCarregamento},
};

// 29 wrappers and 9 pages. The check catches a lost or added row, but not a row paired with the
// wrong members or a misspelt name; a new instance needs its constant, its row and a new total
// here.
static_assert(std::size(kWrappers) == 38);

} // namespace

// The span views static constant data, so it stays valid for the whole run and callers own
// nothing.
std::span<const soap::RecordDesc> wrapperRecords() { return kWrappers; }

} // namespace vexor::contracts::freight
