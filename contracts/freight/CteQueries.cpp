/*
 * Describes, as constant data, how a CT-e and its nested documents are laid out in the
 * DataContract messages of the Dominio.ObjetosDeValor.WebService.CTe namespace. Member tables give
 * the elements of each record, record rows tie a contract name and namespace to such a table, and
 * array rows say what a list contains. The links between them are contract names held as strings,
 * so a reader goes from a member to an array row, then to a record row and its members. Nothing
 * here parses or writes XML. Two accessors expose the tables, which are immutable and need no
 * initialisation call.
 */
#include "contracts/freight/CteQueries.h"

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Shared by every record and array row below, so changing this string moves all of them to another
// XML namespace at once. A DataContract namespace is part of an element's identity: a peer that
// expects a different one doesn't recognise the element even when its local name matches. The text
// follows the service's own type namespace and has to agree with it exactly, including case. It
// applies to the rows that carry it, while types named by members, such as Pessoa, are linked by
// name only.
constexpr soap::Namespace kNsWebServiceCTe{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.CTe"};

// Rows are sorted by character code, where capitals come before lower case: AliquotaISS precedes
// AliquotaIcmsDestinatario because 'S' is less than 'c', and NumeroCTeSubstituto precedes
// NumeroCarga. A DataContract reader expects this order and may silently skip an element that
// arrives late, so insert new rows by ordinal comparison, not dictionary order. Names are the wire
// spelling and must stay as they are, FlagIsendoContribuicoes and InticativoRetencaoIss included.
// Strings, records and arrays are Nillable; booleans, numbers and enums are only Optional, so they
// can be left out but not sent as nil. ValorFrete is a nested record, unlike the other Valor
// members, which are decimals.
constexpr soap::Member kWebServiceCTeCTe[] = {
//   name                                 kind           type                                               flags                item name
    {"Afretamento",                       Kind::Boolean, {},                                                Optional},
    {"AliquotaCofins",                    Kind::Decimal, {},                                                Optional},
    {"AliquotaISS",                       Kind::Decimal, {},                                                Optional},
    {"AliquotaIcmsDestinatario",          Kind::Decimal, {},                                                Optional},
    {"AliquotaIcmsPobreza",               Kind::Decimal, {},                                                Optional},
    {"AliquotaIcmsRemetente",             Kind::Decimal, {},                                                Optional},
    {"AliquotaPis",                       Kind::Decimal, {},                                                Optional},
    {"CFOP",                              Kind::Int,     {},                                                Optional},
    {"CTeFaturadoExclusivamente",         Kind::Boolean, {},                                                Optional},
    {"CentroResultado",                   Kind::Record,  "Embarcador.ConfiguracaoContabil.CentroResultado", Optional | Nillable},
    {"CentroResultadoDestinatario",       Kind::Record,  "Embarcador.ConfiguracaoContabil.CentroResultado", Optional | Nillable},
    {"CentroResultadoEscrituracao",       Kind::Record,  "Embarcador.ConfiguracaoContabil.CentroResultado", Optional | Nillable},
    {"Chave",                             Kind::String,  {},                                                Optional | Nillable},
    {"ChaveCTeVinculado",                 Kind::String,  {},                                                Optional | Nillable},
    {"Containeres",                       Kind::Array,   "ArrayOfContainer",                                Optional | Nillable, "Container"},
    {"ContasContabeis",                   Kind::Array,   "ArrayOfContaContabil",                            Optional | Nillable, "ContaContabil"},
    {"DataAnulacao",                      Kind::String,  {},                                                Optional | Nillable},
    {"DataAutorizacao",                   Kind::String,  {},                                                Optional | Nillable},
    {"DataCancelamento",                  Kind::String,  {},                                                Optional | Nillable},
    {"DataColeta",                        Kind::String,  {},                                                Optional | Nillable},
    {"DataETA",                           Kind::String,  {},                                                Optional | Nillable},
    {"DataEmbarque",                      Kind::String,  {},                                                Optional | Nillable},
    {"DataEmissao",                       Kind::String,  {},                                                Optional | Nillable},
    {"DataEmissaoBoleto",                 Kind::String,  {},                                                Optional | Nillable},
    {"DataEmissaoFatura",                 Kind::String,  {},                                                Optional | Nillable},
    {"DataEmissaoMDFeVinculado",          Kind::String,  {},                                                Optional | Nillable},
    {"DataEntrega",                       Kind::String,  {},                                                Optional | Nillable},
    {"DataPreviaVencimento",              Kind::String,  {},                                                Optional | Nillable},
    {"DataPrevisaoEntrega",               Kind::String,  {},                                                Optional | Nillable},
    {"Destinatario",                      Kind::Record,  "Pessoa",                                          Optional | Nillable},
    {"DocumentoGlobalizado",              Kind::Boolean, {},                                                Optional},
    {"Documentos",                        Kind::Array,   "ArrayOfDocumentosCTe",                            Optional | Nillable, "DocumentosCTe"},
    {"DocumentosAnterior",                Kind::Array,   "ArrayOfCTeAnterior",                              Optional | Nillable, "CTeAnterior"},
    {"Expedidor",                         Kind::Record,  "Pessoa",                                          Optional | Nillable},
    {"FlagDebitoIcms",                    Kind::Boolean, {},                                                Optional},
    {"FlagDebitoPisCofins",               Kind::Boolean, {},                                                Optional},
    {"FlagIsendoContribuicoes",           Kind::Boolean, {},                                                Optional},
    {"FlagIsentoIcms",                    Kind::Boolean, {},                                                Optional},
    {"FlagIsentoPisCofins",               Kind::Boolean, {},                                                Optional},
    {"InticativoRetencaoIss",             Kind::Boolean, {},                                                Optional},
    {"ItemServico",                       Kind::String,  {},                                                Optional | Nillable},
    {"LocalidadeFimPrestacao",            Kind::Record,  "Localidade",                                      Optional | Nillable},
    {"LocalidadeInicioPrestacao",         Kind::Record,  "Localidade",                                      Optional | Nillable},
    {"Lotacao",                           Kind::Boolean, {},                                                Optional},
    {"MensagemRetornoSefaz",              Kind::String,  {},                                                Optional | Nillable},
    {"Modelo",                            Kind::String,  {},                                                Optional | Nillable},
    {"MotivoCancelamento",                Kind::String,  {},                                                Optional | Nillable},
    {"Motoristas",                        Kind::Array,   "Embarcador.Carga.ArrayOfMotorista",               Optional | Nillable, "Motorista"},
    {"MunicipioColeta",                   Kind::String,  {},                                                Optional | Nillable},
    {"MunicipioEntrega",                  Kind::String,  {},                                                Optional | Nillable},
    {"MunicipioRemetente",                Kind::String,  {},                                                Optional | Nillable},
    {"NaturezaOperacao",                  Kind::String,  {},                                                Optional | Nillable},
    {"NaturezaServico",                   Kind::String,  {},                                                Optional | Nillable},
    {"Numero",                            Kind::Int,     {},                                                Optional},
    {"NumeroBoleto",                      Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCEFEEDER",                    Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCEMercante",                  Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCTeAnulacao",                 Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCTeComplementar",             Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCTeDuplicado",                Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCTeOriginal",                 Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCTeSubstituto",               Kind::String,  {},                                                Optional | Nillable},
    {"NumeroCarga",                       Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControle",                    Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControleCTeAnulacao",         Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControleCTeComplementar",     Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControleCTeDuplicado",        Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControleCTeOriginal",         Kind::String,  {},                                                Optional | Nillable},
    {"NumeroControleCTeSubstituto",       Kind::String,  {},                                                Optional | Nillable},
    {"NumeroMDFeVinculado",               Kind::String,  {},                                                Optional | Nillable},
    {"NumeroManifesto",                   Kind::String,  {},                                                Optional | Nillable},
    {"NumeroManifestoFEEDER",             Kind::String,  {},                                                Optional | Nillable},
    {"NumeroManifestoTransbordo",         Kind::String,  {},                                                Optional | Nillable},
    {"NumeroNFSePrefeitura",              Kind::String,  {},                                                Optional | Nillable},
    {"NumeroProtocoloANTAQ",              Kind::String,  {},                                                Optional | Nillable},
    {"NumeroTitulo",                      Kind::Int,     {},                                                Optional},
    {"ObservacoesContribuinte",           Kind::Array,   "CTe.ArrayOfObservacao",                           Optional | Nillable, "Observacao"},
    {"OcorreuSinistroAvaria",             Kind::Boolean, {},                                                Optional},
    {"PDF",                               Kind::String,  {},                                                Optional | Nillable},
    {"PDFBoleto",                         Kind::String,  {},                                                Optional | Nillable},
    {"PercentualIcmsDestinatario",        Kind::Decimal, {},                                                Optional},
    {"PercentualIcmsRemetente",           Kind::Decimal, {},                                                Optional},
    {"Peso",                              Kind::Decimal, {},                                                Optional},
    {"PesoCubado",                        Kind::Decimal, {},                                                Optional},
    {"PesoFaturado",                      Kind::Decimal, {},                                                Optional},
    {"PossuiCTeComplementar",             Kind::Boolean, {},                                                Optional},
    {"PrazoPgtoCliente",                  Kind::String,  {},                                                Optional | Nillable},
    {"PrazoPgtoSacado",                   Kind::String,  {},                                                Optional | Nillable},
    {"ProdutoPredominante",               Kind::String,  {},                                                Optional | Nillable},
    {"Protocolo",                         Kind::Int,     {},                                                Optional},
    {"ProtocoloAutorizacao",              Kind::String,  {},                                                Optional | Nillable},
    {"ProtocoloCancelamentoInutilizacao", Kind::String,  {},                                                Optional | Nillable},
    {"ProtocoloCarga",                    Kind::Int,     {},                                                Optional},
    {"ProtocolosDePedidos",               Kind::Array,   "ArrayOfint",                                      Optional | Nillable, "int"},
    {"Recebedor",                         Kind::Record,  "Pessoa",                                          Optional | Nillable},
    {"Remetente",                         Kind::Record,  "Pessoa",                                          Optional | Nillable},
    {"SFCSacado",                         Kind::String,  {},                                                Optional | Nillable},
    {"Serie",                             Kind::Int,     {},                                                Optional},
    {"SituacaoCTeSefaz",                  Kind::Enum,    "SituacaoCTeSefaz",                                Optional},
    {"StatusMDFeVinculado",               Kind::Enum,    "StatusMDFe",                                      Optional},
    {"TipoCTE",                           Kind::Enum,    "TipoCTE",                                         Optional},
    {"TipoDocumentoFiscal",               Kind::String,  {},                                                Optional | Nillable},
    {"TipoIcms",                          Kind::String,  {},                                                Optional | Nillable},
    {"TipoModal",                         Kind::Enum,    "TipoModal",                                       Optional},
    {"TipoOperacao",                      Kind::Record,  "TipoOperacao",                                    Optional | Nillable},
    {"TipoServico",                       Kind::Enum,    "TipoServico",                                     Optional},
    {"TipoTomador",                       Kind::Enum,    "TipoTomador",                                     Optional},
    {"Tomador",                           Kind::Record,  "Pessoa",                                          Optional | Nillable},
    {"TransportadoraEmitente",            Kind::Record,  "Embarcador.Pessoas.Empresa",                      Optional | Nillable},
    {"ValorBaseIcms",                     Kind::Decimal, {},                                                Optional},
    {"ValorBaseIcmsDestinatario",         Kind::Decimal, {},                                                Optional},
    {"ValorBaseIcmsPobreza",              Kind::Decimal, {},                                                Optional},
    {"ValorBaseIcmsRemetente",            Kind::Decimal, {},                                                Optional},
    {"ValorFrete",                        Kind::Record,  "FreteValor",                                      Optional | Nillable},
    {"ValorIcmsDestinatario",             Kind::Decimal, {},                                                Optional},
    {"ValorIcmsPobreza",                  Kind::Decimal, {},                                                Optional},
    {"ValorIcmsReduzido",                 Kind::Decimal, {},                                                Optional},
    {"ValorIcmsRemetente",                Kind::Decimal, {},                                                Optional},
    {"ValorIss",                          Kind::Decimal, {},                                                Optional},
    {"ValorReducao",                      Kind::Decimal, {},                                                Optional},
    {"ValorTaxaFeeder",                   Kind::Decimal, {},                                                Optional},
    {"ValorTotalMercadoria",              Kind::Decimal, {},                                                Optional},
    {"Veiculo",                           Kind::Record,  "Embarcador.Frota.Veiculo",                        Optional | Nillable},
    {"VersaoCTE",                         Kind::String,  {},                                                Optional | Nillable},
    {"XML",                               Kind::String,  {},                                                Optional | Nillable},
    {"XMLAutorizacao",                    Kind::String,  {},                                                Optional | Nillable},
    {"XMLCancelamento",                   Kind::String,  {},                                                Optional | Nillable},
};

// Reached from the CT-e through DocumentosAnterior, whose type ArrayOfCTeAnterior has this record
// as its item. Notas goes one level deeper in the same way: the member names
// ArrayOfCTeAnteriorNota and gives CTeAnteriorNota as the element name of each entry. Numero is an
// Int here but Serie is a String, whereas the CT-e itself declares both as Int, so values can't be
// compared across the two records without converting. CNPJCPF stays text because such identifiers
// can begin with zero. A new member called Modelo would belong between IERG and Notas.
constexpr soap::Member kCTeAnterior[] = {
//   name               kind           type                      flags                item name
    {"CNPJCPF",         Kind::String,  {},                       Optional | Nillable},
    {"ChaveCTe",        Kind::String,  {},                       Optional | Nillable},
    {"DataHoraEmissao", Kind::String,  {},                       Optional | Nillable},
    {"IERG",            Kind::String,  {},                       Optional | Nillable},
    {"Notas",           Kind::Array,   "ArrayOfCTeAnteriorNota", Optional | Nillable, "CTeAnteriorNota"},
    {"Numero",          Kind::Int,     {},                       Optional},
    {"PesoTotal",       Kind::Decimal, {},                       Optional},
    {"Serie",           Kind::String,  {},                       Optional | Nillable},
    {"TipoDocumento",   Kind::String,  {},                       Optional | Nillable},
    {"ValorMercadoria", Kind::Decimal, {},                       Optional},
    {"ValorTotal",      Kind::Decimal, {},                       Optional},
};

// One entry of the Notas list of a CTeAnterior. Every member is a nullable string, Numero and
// Serie included, so an entry can carry an absent, nil or empty value for each, and code that
// needs a number has to convert it and cope with text that isn't one. ChaveNFe couldn't be an
// integer in any case, since an NF-e key has 44 characters. PINSuframa comes before ReferenciaEDI
// by its first letter, and a new member called Peso would go between them, as 'I' sorts before
// 'e'.
constexpr soap::Member kCTeAnteriorNota[] = {
//   name               kind          type  flags
    {"ChaveNFe",        Kind::String, {},   Optional | Nillable},
    {"CodigoProduto",   Kind::String, {},   Optional | Nillable},
    {"NCMPredominante", Kind::String, {},   Optional | Nillable},
    {"Numero",          Kind::String, {},   Optional | Nillable},
    {"PINSuframa",      Kind::String, {},   Optional | Nillable},
    {"ReferenciaEDI",   Kind::String, {},   Optional | Nillable},
    {"Serie",           Kind::String, {},   Optional | Nillable},
};

// Item of the CT-e's Documentos list. It shares six member names with CTeAnteriorNota but is a
// separate contract, and the tables aren't interchangeable: the EDI reference is
// NumeroReferenciaEDI here and ReferenciaEDI there, which also changes its position relative to
// PINSuframa. A change to one record therefore doesn't carry over to the other. XML is declared as
// a plain string, so a document in it travels as escaped text inside the element and its inner
// structure isn't described by any descriptor. NCMPredominante precedes Numero because 'C' sorts
// before 'u'.
constexpr soap::Member kDocumentosCTe[] = {
//   name                     kind          type  flags
    {"ChaveNFe",              Kind::String, {},   Optional | Nillable},
    {"CodigoProduto",         Kind::String, {},   Optional | Nillable},
    {"Descricao",             Kind::String, {},   Optional | Nillable},
    {"NCMPredominante",       Kind::String, {},   Optional | Nillable},
    {"Numero",                Kind::String, {},   Optional | Nillable},
    {"NumeroCanhoto",         Kind::String, {},   Optional | Nillable},
    {"NumeroControleCliente", Kind::String, {},   Optional | Nillable},
    {"NumeroReferenciaEDI",   Kind::String, {},   Optional | Nillable},
    {"PINSuframa",            Kind::String, {},   Optional | Nillable},
    {"Serie",                 Kind::String, {},   Optional | Nillable},
    {"XML",                   Kind::String, {},   Optional | Nillable},
};

// Binds each contract name to its namespace and member table; a member table without a row here
// can't be found by name. The first name is qualified as WebService.CTe.CTe because the freight
// contracts also have Embarcador.CTe.CTe, and a bare CTe wouldn't tell the two apart. The strings
// must match the references exactly: CTeAnterior is named again by the ArrayOfCTeAnterior row, so
// renaming it here alone would break that link without a compile error from these tables. Rows
// refer to the member arrays, which is why those are declared first.
constexpr soap::RecordDesc kRecords[] = {
//   contract name         namespace         members
    {"WebService.CTe.CTe", kNsWebServiceCTe, kWebServiceCTeCTe},
    {"CTeAnterior",        kNsWebServiceCTe, kCTeAnterior},
    {"CTeAnteriorNota",    kNsWebServiceCTe, kCTeAnteriorNota},
    {"DocumentosCTe",      kNsWebServiceCTe, kDocumentosCTe},
};

// Resolves the type names that Kind::Array members use. For example, Documentos names
// ArrayOfDocumentosCTe, this table turns that into records of type DocumentosCTe, and kRecords
// supplies their members. The element name of an entry isn't stored here but in the last column of
// the member that uses the list, so a new list needs both a row here and an item name there.
// WebService.CTe.ArrayOfCTe is the exception in that no member above refers to it: it describes a
// list of whole CT-e records, and is qualified for the same reason as its item type.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                namespace         items         item type
    {"WebService.CTe.ArrayOfCTe", kNsWebServiceCTe, Kind::Record, "WebService.CTe.CTe"},
    {"ArrayOfCTeAnterior",        kNsWebServiceCTe, Kind::Record, "CTeAnterior"},
    {"ArrayOfCTeAnteriorNota",    kNsWebServiceCTe, Kind::Record, "CTeAnteriorNota"},
    {"ArrayOfDocumentosCTe",      kNsWebServiceCTe, Kind::Record, "DocumentosCTe"},
};

} // namespace

// Gives read access to the record rows without exposing the tables themselves, which have internal
// linkage. The result covers only half of the contract: records contain lists whose types are
// described by cteQueryArrays, so a consumer that follows member types needs both spans. Neither
// call depends on the other, and repeated calls return a view of the same rows. Rows come in
// declaration order, not sorted by contract name, so a binary search over them would be wrong.
std::span<const soap::RecordDesc> cteQueryRecords()
{
    // The array converts to a span whose length comes from its declared extent, four at present,
    // so a row added to kRecords is included with no count to update. Nothing is copied. The view
    // stays valid after the return because the table has static storage duration; building the
    // rows in a local array here would leave the caller with a dangling span.
    return kRecords;
}

// Counterpart of cteQueryRecords for the list types. Without these rows a CT-e could still be
// looked up, but its Documentos and DocumentosAnterior members would name types with no
// description. The rows in turn depend on the records, since all four have Kind::Record items that
// are identified only by contract name. When both sets go into one lookup, finish adding them
// before resolving names, because records and arrays refer to each other in both directions.
std::span<const soap::ArrayDesc> cteQueryArrays()
{
    // The span is non-owning and its elements are const, so a caller can keep it for the life of
    // the program but can't adjust a row through it. Since the table is constexpr, its contents
    // exist before any dynamic initialisation runs, and calling this from another unit's static
    // initialiser therefore sees complete rows.
    return kArrays;
}

} // namespace vexor::contracts::freight
