/*
 * Builds at compile time the page and result wrappers that the CT-e operations return, and the
 * enumeration that selects the document kind. A list result is nested twice: an array goes into a
 * page record, and the page goes into a result record. The links between these levels are type
 * names held as text, so a misspelt name still compiles.
 */
#include "contracts/services/ICTe.h"

#include "contracts/freight/Wrappers.h"
#include "platform/soap/Namespaces.h"

namespace vexor::contracts::services {

namespace {

using freight::PaginacaoOf;
using freight::RetornoOf;
using soap::Kind;

// Used by the one enumeration below; the wrappers take kNs instead.
constexpr soap::Namespace kNsEmbarcadorEnumeradores = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
constexpr auto kNs = freight::kWrapperNamespace;

// Pages.
constexpr auto kPagCTe             = PaginacaoOf({Kind::Array, "WebService.CTe.ArrayOfCTe", "CTe"});
// The third value is the element name of one item, so it must match the item contract, not the
// array's name.
constexpr auto kPagCTeComplementar = PaginacaoOf({Kind::Array, "ArrayOfCTeComplementar", "CTeComplementar"});
constexpr auto kPagCTeAverbacao    = PaginacaoOf({Kind::Array, "ArrayOfCTeAverbacao", "CTeAverbacao"});
constexpr auto kPagCTeFatura       = PaginacaoOf({Kind::Array, "ArrayOfCTeFatura", "CTeFatura"});
constexpr auto kPagTitulo          = PaginacaoOf({Kind::Array, "ArrayOfTitulo", "Titulo"});

// Result wrappers.
constexpr auto kRetPagCTe             = RetornoOf({Kind::Record, "PaginacaoOfCTepIzbOyUQ"});
// The type named here must equal, letter for letter and suffix included, the page's own row in
// kRecords.
constexpr auto kRetPagCTeComplementar = RetornoOf({Kind::Record, "PaginacaoOfCTeComplementarpIzbOyUQ"});
constexpr auto kRetPagCTeAverbacao    = RetornoOf({Kind::Record, "PaginacaoOfCTeAverbacaopIzbOyUQ"});
constexpr auto kRetPagCTeFatura       = RetornoOf({Kind::Record, "PaginacaoOfCTeFaturapIzbOyUQ"});
constexpr auto kRetPagTitulo          = RetornoOf({Kind::Record, "PaginacaoOfTitulopIzbOyUQ"});
constexpr auto kRetCTeWebService      = RetornoOf({Kind::Record, "WebService.CTe.CTe"});
// Two contracts are called CTe, so both are written with their qualified names. Their wrappers
// differ only in the suffix: BuscarCTePorProtocolo returns the one above, BuscarCTePorChave this
// one.
constexpr auto kRetCTeEmbarcador      = RetornoOf({Kind::Record, "Embarcador.CTe.CTe"});
constexpr auto kRetDocumentosCTe      = RetornoOf({Kind::Record, "DocumentosCTe"});
constexpr auto kRetFaturasCTe         = RetornoOf({Kind::Record, "FaturasCTe"});
// A bare array in the result, with no page around it, so the item name is given here.
constexpr auto kRetSituacaoCTe        = RetornoOf({Kind::Array,  "ArrayOfSituacaoCTe", "SituacaoCTe"});
constexpr auto kRetDadosAverbacao     = RetornoOf({Kind::Array,  "ArrayOfDadosAverbacao", "DadosAverbacao"});

constexpr soap::RecordDesc kRecords[] = {
//   XML name                                               namespace  members
    {"PaginacaoOfCTepIzbOyUQ",                              kNs,       kPagCTe},
    {"PaginacaoOfCTeComplementarpIzbOyUQ",                  kNs,       kPagCTeComplementar},
    {"PaginacaoOfCTeAverbacaopIzbOyUQ",                     kNs,       kPagCTeAverbacao},
    {"PaginacaoOfCTeFaturapIzbOyUQ",                        kNs,       kPagCTeFatura},
    {"PaginacaoOfTitulopIzbOyUQ",                           kNs,       kPagTitulo},
    {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",             kNs,       kRetPagCTe},
    {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", kNs,       kRetPagCTeComplementar},
    {"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",    kNs,       kRetPagCTeAverbacao},
    {"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU",       kNs,       kRetPagCTeFatura},
    {"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",          kNs,       kRetPagTitulo},
    {"RetornoOfCTepIzbOyUQ",                                kNs,       kRetCTeWebService},
    {"RetornoOfCTe_S2VakUsz",                               kNs,       kRetCTeEmbarcador},
    {"RetornoOfDocumentosCTepIzbOyUQ",                      kNs,       kRetDocumentosCTe},
    {"RetornoOfFaturasCTepIzbOyUQ",                         kNs,       kRetFaturasCTe},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ",                 kNs,       kRetSituacaoCTe},
    {"RetornoOfArrayOfDadosAverbacao_S2VakUsz",             kNs,       kRetDadosAverbacao},
};
// Five pages and eleven result wrappers make 16. This catches a lost or extra row, not a wrong
// name or a swapped member table.
static_assert(std::size(kRecords) == 16);

// Which document of each CT-e or manifest a query returns.
constexpr std::string_view kTipoDocumentoRetorno[] = {"Nenhum", "PDF", "XML", "Todos"};

constexpr soap::EnumDesc kEnums[] = {
//   contract name            namespace                   values
    {"TipoDocumentoRetorno",  kNsEmbarcadorEnumeradores,  kTipoDocumentoRetorno},
};

} // namespace

// Views of static tables, valid for the whole run.
std::span<const soap::RecordDesc> cteWrapperRecords() { return kRecords; }
std::span<const soap::EnumDesc> cteEnums() { return kEnums; }

} // namespace vexor::contracts::services
