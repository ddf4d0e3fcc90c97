/*
 * Describes, as compile-time tables, the records, arrays and enumerations for correction letters,
 * invoices, titles, CT-e situations and payment returns. A member of a structured kind names its
 * type as text; that name leads to a row in one of the three lists at the end, and an array row
 * leads on to its item record. For example, CCe has a member of type ArrayOfCampoCCe, whose items
 * are CampoCCe records. Nothing checks these names at compile time, so a rename has to be made in
 * each place. The three functions at the end only expose the lists.
 */
#include "contracts/services/CteLettersInvoices.h"

#include "platform/soap/Namespaces.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Namespace of eight of the nine records and of all five arrays below.
constexpr soap::Namespace kNsWebServiceCTe = soap::dataContract("Dominio.ObjetosDeValor.WebService.CTe");
// Only RetornoIntegracaoPagamento lives here; putting it with the other records would change its
// qualified name.
constexpr soap::Namespace kNsEscrituracao = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Escrituracao");
// Holds the two correction-letter enumerations, StatusCCe and TipoCampoCCe. The other three use
// the Embarcador namespace below, so a new enumeration needs its namespace checked, not copied
// from its neighbour.
constexpr soap::Namespace kNsEnumeradores = soap::dataContract("Dominio.Enumeradores");
constexpr soap::Namespace kNsEmbarcadorEnumeradores = soap::dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores");

// Members stand in wire order, the character-code order of their names.
// Every member is optional; strings, records, arrays and dateTimes are also
// nillable, and so is the invoice situation. Dates carried as text are strings.

constexpr soap::Member kCamposCCe[] = {
//   XML name                       kind            type                 flags                item name
    {"CampoCCe",                    Kind::Array,    "ArrayOfCampoCCe",   Optional | Nillable, "CampoCCe"},
};

// One item of ArrayOfCampoCCe. The numbers and the boolean are optional but not nillable: they can
// be left out, yet not sent as nil. TipoCampo is the one member here that names a type, because
// the other kinds are complete in themselves. ValorAlterado stays text whatever TipoCampo says, so
// the descriptor puts no numeric or date form on it.
constexpr soap::Member kCampoCCe[] = {
    {"Descricao",                   Kind::String,   {},                  Optional | Nillable},
    {"GrupoCampo",                  Kind::String,   {},                  Optional | Nillable},
    {"IndicadorRepeticao",          Kind::Boolean,  {},                  Optional},
    {"NomeCampo",                   Kind::String,   {},                  Optional | Nillable},
    {"NumeroItemAlterado",          Kind::Int,      {},                  Optional},
    {"QuantidadeCaracteres",        Kind::Int,      {},                  Optional},
    {"QuantidadeDecimais",          Kind::Int,      {},                  Optional},
    {"QuantidadeInteiros",          Kind::Int,      {},                  Optional},
    {"TipoCampo",                   Kind::Enum,     "TipoCampoCCe",      Optional},
    {"ValorAlterado",               Kind::String,   {},                  Optional | Nillable},
};

// Holds the same CampoCCe array as CamposCCe, so both records share one item contract and a change
// to it reaches GerarCCe and EnviarCCe alike. The two dates are real dateTimes here, unlike the
// text dates of the invoice records below. A new member must go in by character code:
// CodigoErroSefaz comes before CodigoIntegrador because E sorts before I.
constexpr soap::Member kCCe[] = {
    {"CampoCCe",                    Kind::Array,    "ArrayOfCampoCCe",   Optional | Nillable, "CampoCCe"},
    {"ChaveCTe",                    Kind::String,   {},                  Optional | Nillable},
    {"CodigoErroSefaz",             Kind::Int,      {},                  Optional},
    {"CodigoIntegrador",            Kind::Int,      {},                  Optional},
    {"DataEmissao",                 Kind::DateTime, {},                  Optional | Nillable},
    {"DataRetornoSefaz",            Kind::DateTime, {},                  Optional | Nillable},
    {"Log",                         Kind::String,   {},                  Optional | Nillable},
    {"MensagemRetornoSefaz",        Kind::String,   {},                  Optional | Nillable},
    {"NumeroSequencialEvento",      Kind::Int,      {},                  Optional},
    {"Protocolo",                   Kind::String,   {},                  Optional | Nillable},
    {"Status",                      Kind::Enum,     "StatusCCe",         Optional},
};

// The invoice view of one CT-e, with the grouped invoices nested under Faturas. Issue and due
// dates are strings, each with a second Formatado string beside it; a shorter name sorts before a
// longer one that starts with it, so DataEmissao precedes DataEmissaoFormatado. Faturas comes
// before Favorecido because t sorts before v. The PDF members are strings too, not a binary kind.
constexpr soap::Member kFaturasCTe[] = {
    {"Banco",                       Kind::String,   {},                            Optional | Nillable},
    {"Chave",                       Kind::String,   {},                            Optional | Nillable},
    {"DataEmissao",                 Kind::String,   {},                            Optional | Nillable},
    {"DataEmissaoFormatado",        Kind::String,   {},                            Optional | Nillable},
    {"DataVencimento",              Kind::String,   {},                            Optional | Nillable},
    {"DataVencimentoFormatado",     Kind::String,   {},                            Optional | Nillable},
    {"Desconto",                    Kind::Decimal,  {},                            Optional},
    {"Empresa",                     Kind::Record,   "Embarcador.Pessoas.Empresa",  Optional | Nillable},
    {"Faturas",                     Kind::Array,    "ArrayOfFaturas",              Optional | Nillable, "Faturas"},
    {"Favorecido",                  Kind::Record,   "Pessoa",                      Optional | Nillable},
    {"Numero",                      Kind::Int,      {},                            Optional},
    {"NumeroBoleto",                Kind::String,   {},                            Optional | Nillable},
    {"NumeroControle",              Kind::String,   {},                            Optional | Nillable},
    {"NumeroFaturaIndividual",      Kind::Int,      {},                            Optional},
    {"PDFBoleto",                   Kind::String,   {},                            Optional | Nillable},
    {"PDFCTe",                      Kind::String,   {},                            Optional | Nillable},
    {"Protocolo",                   Kind::Int,      {},                            Optional},
    {"ValorIndividual",             Kind::Decimal,  {},                            Optional},
    {"ValorTotal",                  Kind::Decimal,  {},                            Optional},
    {"Viagem",                      Kind::Record,   "Viagem",                      Optional | Nillable},
};

// One item of FaturasCTe.Faturas. These six members also appear flattened in kCTeFatura: the 20 of
// FaturasCTe, less Faturas, plus these 6 give its 25. A change to a member here or above therefore
// has to be repeated there, at the place its name sorts to. DataEmissaoFatura is a dateTime while
// DataEmissao of the parent is text, so the two are not interchangeable.
constexpr soap::Member kFaturas[] = {
    {"DataEmissaoFatura",           Kind::DateTime, {},                            Optional | Nillable},
    {"DataEmissaoFaturaFormatado",  Kind::String,   {},                            Optional | Nillable},
    {"NumeroFaturaAgrupado",        Kind::Int,      {},                            Optional},
    {"PDFFatura",                   Kind::String,   {},                            Optional | Nillable},
    {"SituacaoFatura",              Kind::Enum,     "SituacaoFatura",              Optional | Nillable},
    {"ValorAgrupado",               Kind::Decimal,  {},                            Optional},
};

// The members of FaturasCTe without the grouped list, with those of one grouped invoice.
constexpr soap::Member kCTeFatura[] = {
    {"Banco",                       Kind::String,   {},                            Optional | Nillable},
    {"Chave",                       Kind::String,   {},                            Optional | Nillable},
    {"DataEmissao",                 Kind::String,   {},                            Optional | Nillable},
    {"DataEmissaoFatura",           Kind::DateTime, {},                            Optional | Nillable},
    {"DataEmissaoFaturaFormatado",  Kind::String,   {},                            Optional | Nillable},
    {"DataEmissaoFormatado",        Kind::String,   {},                            Optional | Nillable},
    {"DataVencimento",              Kind::String,   {},                            Optional | Nillable},
    {"DataVencimentoFormatado",     Kind::String,   {},                            Optional | Nillable},
    {"Desconto",                    Kind::Decimal,  {},                            Optional},
    {"Empresa",                     Kind::Record,   "Embarcador.Pessoas.Empresa",  Optional | Nillable},
    {"Favorecido",                  Kind::Record,   "Pessoa",                      Optional | Nillable},
    {"Numero",                      Kind::Int,      {},                            Optional},
    {"NumeroBoleto",                Kind::String,   {},                            Optional | Nillable},
    {"NumeroControle",              Kind::String,   {},                            Optional | Nillable},
    {"NumeroFaturaAgrupado",        Kind::Int,      {},                            Optional},
    {"NumeroFaturaIndividual",      Kind::Int,      {},                            Optional},
    {"PDFBoleto",                   Kind::String,   {},                            Optional | Nillable},
    {"PDFCTe",                      Kind::String,   {},                            Optional | Nillable},
    {"PDFFatura",                   Kind::String,   {},                            Optional | Nillable},
    {"Protocolo",                   Kind::Int,      {},                            Optional},
    {"SituacaoFatura",              Kind::Enum,     "SituacaoFatura",              Optional | Nillable},
    {"ValorAgrupado",               Kind::Decimal,  {},                            Optional},
    {"ValorIndividual",             Kind::Decimal,  {},                            Optional},
    {"ValorTotal",                  Kind::Decimal,  {},                            Optional},
    {"Viagem",                      Kind::Record,   "Viagem",                      Optional | Nillable},
};

// A title carries the whole CT-e record, not just its key, so a page of titles also brings in the
// WebService.CTe.CTe contract. The member StatusPagamento has the type StatusTitulo: the member
// name goes on the wire, while the type name must match the row in kEnums. Both dates are text.
constexpr soap::Member kTitulo[] = {
    {"CTe",                         Kind::Record,   "WebService.CTe.CTe",          Optional | Nillable},
    {"DataPagamento",               Kind::String,   {},                            Optional | Nillable},
    {"DataVencimento",              Kind::String,   {},                            Optional | Nillable},
    {"StatusPagamento",             Kind::Enum,     "StatusTitulo",                Optional},
    {"ValorTitulo",                 Kind::Decimal,  {},                            Optional},
};

// One item of the array that VerificarSituacaoCTe returns. The key can be nil, but the protocol
// and the situation can only be present or left out, so a reader must tell an absent number from
// zero by its presence.
constexpr soap::Member kSituacaoCTe[] = {
    {"ChaveCTe",                    Kind::String,   {},                            Optional | Nillable},
    {"ProtocoloCTe",                Kind::Int,      {},                            Optional},
    {"SituacaoDocumento",           Kind::Enum,     "SituacaoDocumento",           Optional},
};

// ProtolocoIntegracao is the service's spelling.
constexpr soap::Member kRetornoIntegracaoPagamento[] = {
    {"MensagemRetorno",             Kind::String,   {},                            Optional | Nillable},
    {"ProcessadoSucesso",           Kind::Boolean,  {},                            Optional},
    {"ProtolocoIntegracao",         Kind::Int,      {},                            Optional},
};

// The first column is the name by which members, arrays and parameters elsewhere refer to a
// record, and it must match them exactly. The last column must be the member table of that same
// record: the tables share one element type, so a mix-up such as kFaturas for kFaturasCTe would
// compile.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                  namespace          members
    {"CamposCCe",                   kNsWebServiceCTe,  kCamposCCe},
    {"CampoCCe",                    kNsWebServiceCTe,  kCampoCCe},
    {"CCe",                         kNsWebServiceCTe,  kCCe},
    {"FaturasCTe",                  kNsWebServiceCTe,  kFaturasCTe},
    {"Faturas",                     kNsWebServiceCTe,  kFaturas},
    {"CTeFatura",                   kNsWebServiceCTe,  kCTeFatura},
    {"Titulo",                      kNsWebServiceCTe,  kTitulo},
    {"SituacaoCTe",                 kNsWebServiceCTe,  kSituacaoCTe},
    {"RetornoIntegracaoPagamento",  kNsEscrituracao,   kRetornoIntegracaoPagamento},
};

// Each item type must be a record name from the list above. The element name of an item is not
// stored here; the member that uses the array supplies it. Only the first two arrays are used by
// records of this list; the other three are used by the page and result wrappers of the CT-e
// interface.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name            namespace          item kind     item type
    {"ArrayOfCampoCCe",       kNsWebServiceCTe,  Kind::Record, "CampoCCe"},
    {"ArrayOfFaturas",        kNsWebServiceCTe,  Kind::Record, "Faturas"},
    {"ArrayOfCTeFatura",      kNsWebServiceCTe,  Kind::Record, "CTeFatura"},
    {"ArrayOfTitulo",         kNsWebServiceCTe,  Kind::Record, "Titulo"},
    {"ArrayOfSituacaoCTe",    kNsWebServiceCTe,  Kind::Record, "SituacaoCTe"},
};

// Values letter for letter, the service's misspellings (EmAntamento, Atrazada) included.
constexpr std::string_view kStatusCCe[] = {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"};
// Names the kind of a changed field, for CampoCCe.TipoCampo.
constexpr std::string_view kTipoCampoCCe[] = {"Texto", "Inteiro", "Decimal", "Selecao", "Data"};
// Values are not in alphabetical order, and their position is part of the table: Cancelado is at
// index 2 here. Inserting a value in the middle moves the index of those after it.
constexpr std::string_view kSituacaoFatura[] = {
    "EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento",
    "SemRegraAprovacao", "AguardandoAprovacao", "AprovacaoRejeitada"};
// Shares the text Cancelado with SituacaoFatura, but at index 4 instead of 2, so an index from one
// enumeration must not be used with the other.
constexpr std::string_view kStatusTitulo[] = {
    "Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"};
// The situation of one queried CT-e. NaoLocalizado stands first, at index 0.
constexpr std::string_view kSituacaoDocumento[] = {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"};

// The contract name must equal the type given by the Enum members above. The array of values
// carries its own length, so adding a value needs no change here.
constexpr soap::EnumDesc kEnums[] = {
//   contract name          namespace                   values
    {"StatusCCe",           kNsEnumeradores,            kStatusCCe},
    {"TipoCampoCCe",        kNsEnumeradores,            kTipoCampoCCe},
    {"SituacaoFatura",      kNsEmbarcadorEnumeradores,  kSituacaoFatura},
    {"StatusTitulo",        kNsEmbarcadorEnumeradores,  kStatusTitulo},
    {"SituacaoDocumento",   kNsEmbarcadorEnumeradores,  kSituacaoDocumento},
};

} // namespace

// These three return views of static tables, so they can be called at any time and in any order,
// and nothing is copied.
std::span<const soap::RecordDesc> cteLettersInvoicesRecords() { return kRecords; }
std::span<const soap::ArrayDesc> cteLettersInvoicesArrays() { return kArrays; }
// A record member of kind Enum finds its values through this list, so a caller needs it along with
// the records.
std::span<const soap::EnumDesc> cteLettersInvoicesEnums() { return kEnums; }

} // namespace vexor::contracts::services
