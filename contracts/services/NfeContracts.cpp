/*
 * Holds the constant contract tables for the nota-fiscal services: member lists, the pages and
 * result wrappers around them, and the tables that name each contract and place it in a namespace.
 * Contracts point to each other by text name, so a name has to be spelled alike in the member
 * list, the wrapper and the table. Two entries also serve the manifest interface: the toll record
 * MDFe.ValePedagio and the stream scalar. The four accessors at the end expose the tables as views
 * and copy nothing.
 */
#include "contracts/services/INFe.h"

#include "contracts/freight/Wrappers.h"
#include "platform/soap/Namespaces.h"

namespace vexor::contracts::services {

namespace {

using freight::PaginacaoOf;
using freight::RetornoOf;
using soap::Kind;
using soap::Nillable;
using soap::Optional;

// DadosNotaFiscal and its array belong to this namespace, the other nota-fiscal records to the
// next one; the two differ only in the middle part of the name, so take care which is used for a
// new contract.
constexpr soap::Namespace kNsWebServiceNFe = soap::dataContract("Dominio.ObjetosDeValor.WebService.NFe");
constexpr soap::Namespace kNsEmbarcadorNFe = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.NFe");
constexpr soap::Namespace kNsMDFe = soap::dataContract("Dominio.ObjetosDeValor.MDFe");
// There are two enumeration namespaces. The toll purchase type uses this one, the other two
// enumerations of this file the next.
constexpr soap::Namespace kNsEnumeradores = soap::dataContract("Dominio.Enumeradores");
constexpr soap::Namespace kNsEmbarcadorEnumeradores = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
// Given by its kind alone, with no text, unlike the data-contract namespaces above.
constexpr soap::Namespace kNsMessage{soap::NsKind::Message};
constexpr auto kNsWrappers = freight::kWrapperNamespace;

// Members stand in wire order, the character-code order of their names.
// Every member is optional; strings, records and arrays are also nillable.

constexpr soap::Member kDadosNotaFiscal[] = {
//   XML name                          kind           type                       flags
    {"Chave",                          Kind::String,  {},                        Optional | Nillable},
    {"CodigoIntegracaoDestinatario",   Kind::String,  {},                        Optional | Nillable},
    {"CodigoIntegracaoEmitente",       Kind::String,  {},                        Optional | Nillable},
    {"Numero",                         Kind::Int,     {},                        Optional},
    {"NumeroCarga",                    Kind::String,  {},                        Optional | Nillable},
    {"Serie",                          Kind::String,  {},                        Optional | Nillable},
};

// The file's contents are a string member here and not a stream, so they travel inside the record
// together with the extension.
constexpr soap::Member kCanhotoNotaFiscal[] = {
    {"Arquivo",                        Kind::String,  {},                        Optional | Nillable},
    {"Extensao",                       Kind::String,  {},                        Optional | Nillable},
};

// Destinatario shows the difference between the columns: the first is the element's name, the
// third the contract looked up for it, here Pessoa.
constexpr soap::Member kCanhotoAvulso[] = {
    {"DataEmissao",                    Kind::String,  {},                        Optional | Nillable},
    {"Destinatario",                   Kind::Record,  "Pessoa",                  Optional | Nillable},
    {"Numero",                         Kind::Int,     {},                        Optional},
    {"PDF",                            Kind::String,  {},                        Optional | Nillable},
    {"SituacaoCanhoto",                Kind::Enum,    "SituacaoCanhoto",         Optional},
};

// TipoNotaFiscalIntegrada precedes Token because 'i' sorts before 'o'. The element AverbacaoNF
// uses the contract Averbacao, so the two names are not interchangeable.
constexpr soap::Member kTokenNF[] = {
    {"AverbacaoNF",                    Kind::Record,  "Averbacao",               Optional | Nillable},
    {"TipoNotaFiscalIntegrada",        Kind::Enum,    "TipoNotaFiscalIntegrada", Optional},
    {"Token",                          Kind::String,  {},                        Optional | Nillable},
};

// Status is the element's name and StatusNfe its enumeration. TipoNotaFiscalIntegrada is shared
// with kTokenNF, so a change to its values reaches both records.
constexpr soap::Member kNotaFiscalChave[] = {
    {"ChaveNFe",                       Kind::String,  {},                        Optional | Nillable},
    {"NumeroFatura",                   Kind::String,  {},                        Optional | Nillable},
    {"Status",                         Kind::Enum,    "StatusNfe",               Optional},
    {"TipoNotaFiscalIntegrada",        Kind::Enum,    "TipoNotaFiscalIntegrada", Optional},
};

// TipoCompra is the one enumeration member of these records that may be nil.
constexpr soap::Member kMDFeValePedagio[] = {
    {"CNPJFornecedor",                 Kind::String,  {},                        Optional | Nillable},
    {"CNPJResponsavel",                Kind::String,  {},                        Optional | Nillable},
    {"CodigoAgendamentoPorto",         Kind::String,  {},                        Optional | Nillable},
    {"NumeroComprovante",              Kind::String,  {},                        Optional | Nillable},
    {"QuantidadeEixos",                Kind::Int,     {},                        Optional},
    {"TipoCompra",                     Kind::Enum,    "TipoCompraValePedagio",   Optional | Nillable},
    {"ValorValePedagio",               Kind::Decimal, {},                        Optional},
};

// Pages and result wrappers of the nota-fiscal answers.
constexpr auto kPagNotaFiscal    = PaginacaoOf({Kind::Array, "Embarcador.NFe.ArrayOfNotaFiscal", "NotaFiscal"});
// The last value is the name of one item's element, here Canhoto, and the middle one the array
// contract that holds the items.
constexpr auto kPagCanhoto       = PaginacaoOf({Kind::Array, "ArrayOfCanhoto", "Canhoto"});
constexpr auto kPagCanhotoAvulso = PaginacaoOf({Kind::Array, "ArrayOfCanhotoAvulso", "CanhotoAvulso"});
constexpr auto kPagDadosNota     = PaginacaoOf({Kind::Array, "ArrayOfDadosNotaFiscal", "DadosNotaFiscal"});

// Each page gets a result wrapper that refers to it by contract name. For this one the chain is
// result, PaginacaoOfNotaFiscal6G1AQy_Sx, Embarcador.NFe.ArrayOfNotaFiscal, then NotaFiscal items.
constexpr auto kRetPagNotaFiscal    = RetornoOf({Kind::Record, "PaginacaoOfNotaFiscal6G1AQy_Sx"});
constexpr auto kRetPagCanhoto       = RetornoOf({Kind::Record, "PaginacaoOfCanhoto6G1AQy_Sx"});
constexpr auto kRetPagCanhotoAvulso = RetornoOf({Kind::Record, "PaginacaoOfCanhotoAvulso6G1AQy_Sx"});
constexpr auto kRetPagDadosNota     = RetornoOf({Kind::Record, "PaginacaoOfDadosNotaFiscalgj5B5PAD"});
// The only result here without a page: it wraps one CanhotoNotaFiscal record directly.
constexpr auto kRetCanhotoNota      = RetornoOf({Kind::Record, "CanhotoNotaFiscal"});

// The names are lookup keys, endings included. The pages do not all end alike, as
// PaginacaoOfDadosNotaFiscalgj5B5PAD shows, so an ending cannot be carried over from a
// neighbouring row. MDFe.ValePedagio keeps its prefix because the manifest's toll array asks for
// it under that name.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                                          namespace          members
    {"DadosNotaFiscal",                                     kNsWebServiceNFe,  kDadosNotaFiscal},
    {"CanhotoNotaFiscal",                                   kNsEmbarcadorNFe,  kCanhotoNotaFiscal},
    {"CanhotoAvulso",                                       kNsEmbarcadorNFe,  kCanhotoAvulso},
    {"TokenNF",                                             kNsEmbarcadorNFe,  kTokenNF},
    {"NotaFiscalChave",                                     kNsEmbarcadorNFe,  kNotaFiscalChave},
    {"MDFe.ValePedagio",                                    kNsMDFe,           kMDFeValePedagio},
    {"PaginacaoOfNotaFiscal6G1AQy_Sx",                      kNsWrappers,       kPagNotaFiscal},
    {"PaginacaoOfCanhoto6G1AQy_Sx",                         kNsWrappers,       kPagCanhoto},
    {"PaginacaoOfCanhotoAvulso6G1AQy_Sx",                   kNsWrappers,       kPagCanhotoAvulso},
    {"PaginacaoOfDadosNotaFiscalgj5B5PAD",                  kNsWrappers,       kPagDadosNota},
    {"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU",     kNsWrappers,       kRetPagNotaFiscal},
    {"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU",        kNsWrappers,       kRetPagCanhoto},
    {"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",  kNsWrappers,       kRetPagCanhotoAvulso},
    {"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", kNsWrappers,       kRetPagDadosNota},
    {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx",                 kNsWrappers,       kRetCanhotoNota},
};
// Five data records, the toll record, four pages and five results make up the 15; a new contract
// needs the number raised with it.
static_assert(std::size(kRecords) == 15);

// An array takes the namespace of its item's record: ArrayOfDadosNotaFiscal stands in
// kNsWebServiceNFe like DadosNotaFiscal, the others in kNsEmbarcadorNFe.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name               namespace          item kind     item type
    {"ArrayOfNotaFiscalChave",   kNsEmbarcadorNFe,  Kind::Record, "NotaFiscalChave"},
    {"ArrayOfCanhoto",           kNsEmbarcadorNFe,  Kind::Record, "Canhoto"},
    {"ArrayOfCanhotoAvulso",     kNsEmbarcadorNFe,  Kind::Record, "CanhotoAvulso"},
    {"ArrayOfTokenNF",           kNsEmbarcadorNFe,  Kind::Record, "TokenNF"},
    {"ArrayOfDadosNotaFiscal",   kNsWebServiceNFe,  Kind::Record, "DadosNotaFiscal"},
};

// These lists carry names without numbers, so reordering one moves its values: Autorizado is at 0
// and Cancelado at 1.
constexpr std::string_view kStatusNfe[] = {"Autorizado", "Cancelado"};
constexpr std::string_view kTipoNotaFiscalIntegrada[] = {"Faturamento", "RemessaPallet"};
// Nenhum is a value of its own. Since TipoCompra is optional and nillable, a left-out member, a
// nil one and one holding Nenhum are three different contents.
constexpr std::string_view kTipoCompraValePedagio[] = {"Nenhum", "Cartao", "Tag", "Cupom"};

// The namespace is part of a type's identity, so the third row must keep kNsEnumeradores although
// the two above use the other namespace.
constexpr soap::EnumDesc kEnums[] = {
//   contract name               namespace                   values
    {"StatusNfe",                kNsEmbarcadorEnumeradores,  kStatusNfe},
    {"TipoNotaFiscalIntegrada",  kNsEmbarcadorEnumeradores,  kTipoNotaFiscalIntegrada},
    {"TipoCompraValePedagio",    kNsEnumeradores,            kTipoCompraValePedagio},
};

// The body of the streaming operations: the whole file as base64Binary.
constexpr soap::ScalarDesc kScalars[] = {
    {"StreamBody",               kNsMessage,                 Kind::Stream},
};

} // namespace

// The spans refer to constants of this module and stay valid until it unloads; callers must not
// keep them beyond that.
std::span<const soap::RecordDesc> nfeRecords() { return kRecords; }
std::span<const soap::ArrayDesc> nfeArrays() { return kArrays; }
std::span<const soap::EnumDesc> nfeEnums() { return kEnums; }
// Besides the streaming operations of this interface, the manifest upload EnviarArquivoXMLMDFe
// relies on the one entry returned here.
std::span<const soap::ScalarDesc> nfeScalars() { return kScalars; }

} // namespace vexor::contracts::services
