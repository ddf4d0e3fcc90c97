/*
 * Describes the request, complementary CT-e and insurance contracts as constant tables that link
 * to one another by name. A member row gives an element's name, kind and flags and, where it is
 * not a plain value, the contract name of its type. The record, array and enumeration tables then
 * bind each contract name to a namespace and to its members, item type or values. Three functions
 * hand these tables out as spans, which addCteCatalogue puts into a catalogue. Being constexpr,
 * the tables need no start-up code and can be read while other static objects are still being
 * built.
 */
#include "contracts/services/CteRequestsInsurance.h"

#include "platform/soap/Namespaces.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// These five values must be constexpr because the constexpr tables below are built from them. The
// same short name can occur in two namespaces: CTe exists as WebService.CTe.CTe and as
// Embarcador.CTe.CTe, so picking the wrong constant would describe a different type.
constexpr soap::Namespace kNsWebServiceCTe = soap::dataContract("Dominio.ObjetosDeValor.WebService.CTe");
// Serves the token, policy, insurer and DadosAverbacao contracts, while CTeAverbacao, despite its
// similar subject, belongs to the WebService namespace above.
constexpr soap::Namespace kNsEmbarcadorCTe = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.CTe");
// Shared by the occurrence, its order record and the array between them, so that the whole branch
// stays in one namespace.
constexpr soap::Namespace kNsOcorrencia = soap::dataContract("Dominio.ObjetosDeValor.WebService.Ocorrencia");
// Among the enumerations below, IntegradoraAverbacao alone takes this namespace; the other three
// take the next one.
constexpr soap::Namespace kNsEnumeradores = soap::dataContract("Dominio.Enumeradores");
constexpr soap::Namespace kNsEmbarcadorEnumeradores = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores");

// Members stand in wire order, the character-code order of their names
// (capitals first: CTe before ChaveCTe, tentativasIntegracao last). Every
// member is optional; strings, records, arrays and dateTimes are also nillable,
// except the policy's validity dates; of the decimals only Percentual is.

constexpr soap::Member kDadosDoMercante[] = {
//   XML name                        kind            type                           flags                item name
    {"ChaveCte",                     Kind::String,   {},                            Optional | Nillable},
    {"NumeroCe",                     Kind::String,   {},                            Optional | Nillable},
    {"NumeroManifesto",              Kind::String,   {},                            Optional | Nillable},
    {"NumeroManifestoTransbordo",    Kind::String,   {},                            Optional | Nillable},
};

// The key is spelled ChaveCte here and in DadosDoMercante but ChaveCTe in DadosAverbacao. XML
// names are case-sensitive, so the spellings must not be unified.
constexpr soap::Member kRequestAnulacaoGerencial[] = {
    {"ChaveCte",                     Kind::String,   {},                            Optional | Nillable},
    {"Motivo",                       Kind::String,   {},                            Optional | Nillable},
    {"ProtocoloCarga",               Kind::Int,      {},                            Optional},
};

// The last field of ListaCte names the repeated element inside the list, so each entry appears as
// CTe although the array contract is called Embarcador.CTe.ArrayOfCTe. Registering the DadosCTes
// record also registers that item name.
constexpr soap::Member kDadosCTes[] = {
    {"ListaCte",                     Kind::Array,    "Embarcador.CTe.ArrayOfCTe",   Optional | Nillable, "CTe"},
    {"ProtocoloDaCarga",             Kind::Int,      {},                            Optional},
};

// Reached as the item type of ArrayOfTokenCte, which has to name this contract with exactly the
// same spelling.
constexpr soap::Member kTokenCte[] = {
    {"Token",                        Kind::String,   {},                            Optional | Nillable},
};

// The CTe member refers to the WebService form of the document, whereas the member of the same
// name in DadosAverbacao refers to the Embarcador form. The qualified type string is what keeps
// them apart.
constexpr soap::Member kCTeComplementar[] = {
    {"CTe",                          Kind::Record,   "WebService.CTe.CTe",          Optional | Nillable},
    {"Ocorrencia",                   Kind::Record,   "Ocorrencia",                  Optional | Nillable},
    {"ProtocoloCTeComplementado",    Kind::Int,      {},                            Optional},
};

// CPFResponsavel precedes CodigoIntegracao because capital P (80) sorts before small o (111).
// Where one name begins another, the shorter comes first, so Protocolo precedes ProtocoloCarga. A
// new member has to be slotted in by the same comparison.
constexpr soap::Member kOcorrencia[] = {
    {"CPFResponsavel",               Kind::String,   {},                            Optional | Nillable},
    {"CodigoIntegracao",             Kind::String,   {},                            Optional | Nillable},
    {"Descricao",                    Kind::String,   {},                            Optional | Nillable},
    {"NomeResponsavel",              Kind::String,   {},                            Optional | Nillable},
    {"NumeroCargaEmbarcador",        Kind::String,   {},                            Optional | Nillable},
    {"NumeroOcorrencia",             Kind::Int,      {},                            Optional},
    {"Pedidos",                      Kind::Array,    "WebService.Ocorrencia.ArrayOfPedido", Optional | Nillable, "Pedido"},
    {"Protocolo",                    Kind::Int,      {},                            Optional},
    {"ProtocoloCarga",               Kind::Int,      {},                            Optional},
};

constexpr soap::Member kOcorrenciaPedido[] = {
    {"NumeroEmbarcador",             Kind::String,   {},                            Optional | Nillable},
    {"Protocolo",                    Kind::Int,      {},                            Optional},
};

// Protocolo is an Int here but a String in DadosAverbacao, so rows cannot be copied between the
// two tables without checking the kind.
constexpr soap::Member kCTeAverbacao[] = {
    {"Chave",                        Kind::String,   {},                            Optional | Nillable},
    {"Numero",                       Kind::Int,      {},                            Optional},
    {"NumeroControle",               Kind::String,   {},                            Optional | Nillable},
    {"Protocolo",                    Kind::Int,      {},                            Optional},
    {"XMLAverbacaoDefinitiva",       Kind::String,   {},                            Optional | Nillable},
    {"XMLAverbacaoProvisoria",       Kind::String,   {},                            Optional | Nillable},
};

// NummeroBooking is the service's spelling; SeguradoraAverbacao here is of
// the enumeration IntegradoraAverbacao (the policy's is SeguradoraAverbacao).
constexpr soap::Member kDadosAverbacao[] = {
    {"Adicional",                    Kind::Decimal,  {},                            Optional},
    {"ApoliceSeguroAverbacao",       Kind::Record,   "ApoliceSeguro",               Optional | Nillable},
    {"Averbacao",                    Kind::String,   {},                            Optional | Nillable},
    {"CTe",                          Kind::Record,   "Embarcador.CTe.CTe",          Optional | Nillable},
    {"ChaveCTe",                     Kind::String,   {},                            Optional | Nillable},
    {"ChaveNFe",                     Kind::String,   {},                            Optional | Nillable},
    {"CodigoIntegracao",             Kind::Int,      {},                            Optional},
    {"CodigoRetorno",                Kind::String,   {},                            Optional | Nillable},
    {"DataRetorno",                  Kind::DateTime, {},                            Optional | Nillable},
    {"Desconto",                     Kind::Decimal,  {},                            Optional},
    {"Forma",                        Kind::Enum,     "FormaAverbacaoCTE",           Optional},
    {"IOF",                          Kind::Decimal,  {},                            Optional},
    {"MensagemRetorno",              Kind::String,   {},                            Optional | Nillable},
    {"NumeroCarga",                  Kind::String,   {},                            Optional | Nillable},
    {"NumeroOS",                     Kind::String,   {},                            Optional | Nillable},
    {"NummeroBooking",               Kind::String,   {},                            Optional | Nillable},
    {"Percentual",                   Kind::Decimal,  {},                            Optional | Nillable},
    {"Protocolo",                    Kind::String,   {},                            Optional | Nillable},
    {"SeguradoraAverbacao",          Kind::Enum,     "IntegradoraAverbacao",        Optional},
    {"SituacaoFechamento",           Kind::Enum,     "SituacaoAverbacaoFechamento", Optional},
    {"Status",                       Kind::Enum,     "StatusAverbacaoCTe",          Optional},
    {"Tipo",                         Kind::Enum,     "TipoAverbacaoCTe",            Optional},
    {"tentativasIntegracao",         Kind::Int,      {},                            Optional},
};

// Reached from DadosAverbacao through ApoliceSeguroAverbacao. DataUltimoAlerta may be sent as nil,
// but FimVigencia and InicioVigencia can only be left out when they have no value. The Seguradora
// member is a record with the insurer's details, while SeguradoraAverbacao is an enumeration
// value; the two are independent.
constexpr soap::Member kApoliceSeguro[] = {
    {"DataUltimoAlerta",             Kind::DateTime, {},                            Optional | Nillable},
    {"Empresa",                      Kind::Record,   "Embarcador.Pessoas.Empresa",  Optional | Nillable},
    {"FimVigencia",                  Kind::DateTime, {},                            Optional},
    {"GrupoPessoa",                  Kind::Record,   "GrupoPessoa",                 Optional | Nillable},
    {"InicioVigencia",               Kind::DateTime, {},                            Optional},
    {"NumeroApolice",                Kind::String,   {},                            Optional | Nillable},
    {"NumeroAverbacao",              Kind::String,   {},                            Optional | Nillable},
    {"Observacao",                   Kind::String,   {},                            Optional | Nillable},
    {"Pessoa",                       Kind::Record,   "Pessoa",                      Optional | Nillable},
    {"Responsavel",                  Kind::Enum,     "ResponsavelSeguro",           Optional},
    {"Seguradora",                   Kind::Record,   "Seguradora",                  Optional | Nillable},
    {"SeguradoraAverbacao",          Kind::Enum,     "SeguradoraAverbacao",         Optional},
    {"ValorLimiteApolice",           Kind::Decimal,  {},                            Optional},
};

// The insurer's own details reuse the Pessoa contract, which the policy's Pessoa member uses as
// well, so a change to Pessoa shows up in both places.
constexpr soap::Member kSeguradora[] = {
    {"ClienteSeguradora",            Kind::Record,   "Pessoa",                      Optional | Nillable},
    {"Nome",                         Kind::String,   {},                            Optional | Nillable},
    {"Observacao",                   Kind::String,   {},                            Optional | Nillable},
};

// The first column is the key that member rows, array rows and the type steps of the CT-e unit
// use, so renaming a contract means changing all of those together. Row order carries no
// registration order: DadosAverbacao stands before ApoliceSeguro here, yet the type steps list
// ApoliceSeguro first.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                       namespace          members
    {"DadosDoMercante",                  kNsWebServiceCTe,  kDadosDoMercante},
    {"RequestAnulacaoGerencial",         kNsWebServiceCTe,  kRequestAnulacaoGerencial},
    {"DadosCTes",                        kNsWebServiceCTe,  kDadosCTes},
    {"TokenCte",                         kNsEmbarcadorCTe,  kTokenCte},
    {"WebService.CTe.CTeComplementar",   kNsWebServiceCTe,  kCTeComplementar},
    {"Ocorrencia",                       kNsOcorrencia,     kOcorrencia},
    {"WebService.Ocorrencia.Pedido",     kNsOcorrencia,     kOcorrenciaPedido},
    {"CTeAverbacao",                     kNsWebServiceCTe,  kCTeAverbacao},
    {"DadosAverbacao",                   kNsEmbarcadorCTe,  kDadosAverbacao},
    {"ApoliceSeguro",                    kNsEmbarcadorCTe,  kApoliceSeguro},
    {"Seguradora",                       kNsEmbarcadorCTe,  kSeguradora},
};

// In each row the array and its item record share a namespace. ArrayOfDadosAverbacao, for example,
// leads to DadosAverbacao, whose row in kRecords supplies the members. A new row also needs an
// Array step in the unit's type list to be registered.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                           namespace          item kind     item type
    {"ArrayOfTokenCte",                      kNsEmbarcadorCTe,  Kind::Record, "TokenCte"},
    {"ArrayOfCTeComplementar",               kNsWebServiceCTe,  Kind::Record, "WebService.CTe.CTeComplementar"},
    {"WebService.Ocorrencia.ArrayOfPedido",  kNsOcorrencia,     Kind::Record, "WebService.Ocorrencia.Pedido"},
    {"ArrayOfCTeAverbacao",                  kNsWebServiceCTe,  Kind::Record, "CTeAverbacao"},
    {"ArrayOfDadosAverbacao",                kNsEmbarcadorCTe,  Kind::Record, "DadosAverbacao"},
};

// The two registering parties differ in namespace and third value (Quorum, Bradesco).
constexpr std::string_view kIntegradoraAverbacao[] = {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"};
// Both lists hold six names and agree at every position but index 2: PortoSeguro, for instance, is
// index 3 in each. Keep them as two tables, since merging them would offer Quorum to policies or
// Bradesco to registrations.
constexpr std::string_view kSeguradoraAverbacao[] = {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"};
// Values of SituacaoFechamento in DadosAverbacao.
constexpr std::string_view kSituacaoAverbacaoFechamento[] = {"Todas", "EmAberto", "EmFechamento", "Finalizada"};
// There is no undefined value here, so a policy without a responsible party leaves the optional
// Responsavel element out.
constexpr std::string_view kResponsavelSeguro[] = {"Transportador", "Embarcador"};

// DadosAverbacao also uses FormaAverbacaoCTE, StatusAverbacaoCTe and TipoAverbacaoCTe, which have
// no row here; the catalogue has to receive them from another table.
constexpr soap::EnumDesc kEnums[] = {
//   contract name                   namespace                   values
    {"IntegradoraAverbacao",         kNsEnumeradores,            kIntegradoraAverbacao},
    {"SeguradoraAverbacao",          kNsEmbarcadorEnumeradores,  kSeguradoraAverbacao},
    {"SituacaoAverbacaoFechamento",  kNsEmbarcadorEnumeradores,  kSituacaoAverbacaoFechamento},
    {"ResponsavelSeguro",            kNsEmbarcadorEnumeradores,  kResponsavelSeguro},
};

} // namespace

// The span views a table with static storage, so callers may keep it for the whole run and own
// nothing. Its length follows from the table, so adding a row needs no change here.
std::span<const soap::RecordDesc> cteRequestsInsuranceRecords() { return kRecords; }
// Item types in these rows are plain names, so the records they refer to must reach the same
// catalogue.
std::span<const soap::ArrayDesc> cteRequestsInsuranceArrays() { return kArrays; }
std::span<const soap::EnumDesc> cteRequestsInsuranceEnums() { return kEnums; }

} // namespace vexor::contracts::services
