/*
 * Describes transport documents, with their cargo, transport modes and attached papers, as
 * constant tables for a SOAP runtime to read. The tables are joined by text: a member names a
 * record or array type, an array in kArrays names its item type, and that item type is a contract
 * name in kRecords. Members stand in character-code order, capitals before small letters, and each
 * carries Optional; texts, records and arrays are Nillable too. Numbers, dates, booleans and enums
 * are Nillable just where marked, so copying a row from one table to another can change what may
 * be nil. The two functions at the end expose the record and array lists.
 */
#include "contracts/freight/CteDocuments.h"

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Used by 30 of the 33 records and by most of the arrays. It says where a type is defined, not who
// uses it: a member's type may belong to another namespace.
constexpr soap::Namespace kNsEmbarcadorCTe{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.CTe"};
// Differs from the namespace above by the missing middle part, and both define an Observacao. The
// two must not be swapped, since the local name alone does not tell those types apart.
constexpr soap::Namespace kNsCTe{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.CTe"};
// Holds the two tracking records, Documentacao and Embarcador.Documentos.Protocolos, together with
// their arrays.
constexpr soap::Namespace kNsEmbarcadorDocumentos{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Documentos"};

// The root of the document tree. A list takes two steps: NotasFiscais names
// Embarcador.CTe.ArrayOfNotaFiscal, that array's items are Embarcador.CTe.NotaFiscal records, and
// the last column gives each item element the short name NotaFiscal. The six Modal records stand
// side by side, and nothing in the table ties them to TipoModal. Containers sits at this level and
// not inside ModalAquaviario, although its items are of an Aquaviario type. DataCancelamento and
// IndicadorIETomador are the two value members that may be nil.
constexpr soap::Member kEmbarcadorCTeCTe[] = {
//   name                                 kind            type                                flags                item name
    {"CFOP",                              Kind::Int,      {},                                 Optional},
    {"CTeAnulacao",                       Kind::Record,   "CTeAnulacao",                      Optional | Nillable},
    {"CTeComplementar",                   Kind::Record,   "Embarcador.CTe.CTeComplementar",   Optional | Nillable},
    {"CTeSubstituicao",                   Kind::Record,   "CTeSubstituicao",                  Optional | Nillable},
    {"Chave",                             Kind::String,   {},                                 Optional | Nillable},
    {"ChaveCTEReferenciado",              Kind::String,   {},                                 Optional | Nillable},
    {"ChaveCTeComplementado",             Kind::String,   {},                                 Optional | Nillable},
    {"Codigo",                            Kind::Int,      {},                                 Optional},
    {"CodigoDuplicado",                   Kind::Int,      {},                                 Optional},
    {"Containers",                        Kind::Array,    "ArrayOfModalAquaviarioContainer",  Optional | Nillable, "ModalAquaviarioContainer"},
    {"DataCancelamento",                  Kind::DateTime, {},                                 Optional | Nillable},
    {"DataEmissao",                       Kind::DateTime, {},                                 Optional},
    {"Destinatario",                      Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"DetalhesRetira",                    Kind::String,   {},                                 Optional | Nillable},
    {"DocumentosAnteriores",              Kind::Array,    "ArrayOfDocumentoAnterior",         Optional | Nillable, "DocumentoAnterior"},
    {"DocumentosAnterioresDePapel",       Kind::Array,    "ArrayOfDocumentoAnteriorPapel",    Optional | Nillable, "DocumentoAnteriorPapel"},
    {"Duplicata",                         Kind::Record,   "Duplicata",                        Optional | Nillable},
    {"Emitente",                          Kind::Record,   "Embarcador.Pessoas.Empresa",       Optional | Nillable},
    {"Expedidor",                         Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"IndicadorGlobalizado",              Kind::Enum,     "OpcaoSimNao",                      Optional},
    {"IndicadorIETomador",                Kind::Enum,     "IndicadorIE",                      Optional | Nillable},
    {"InformacaoAdicionalContribuinte",   Kind::String,   {},                                 Optional | Nillable},
    {"InformacaoAdicionalFisco",          Kind::String,   {},                                 Optional | Nillable},
    {"InformacaoCarga",                   Kind::Record,   "InformacaoCarga",                  Optional | Nillable},
    {"InformacaoModal",                   Kind::Record,   "InformacaoModal",                  Optional | Nillable},
    {"LocalidadeFimPrestacao",            Kind::Record,   "Localidade",                       Optional | Nillable},
    {"LocalidadeInicioPrestacao",         Kind::Record,   "Localidade",                       Optional | Nillable},
    {"MensagemRetornoSefaz",              Kind::String,   {},                                 Optional | Nillable},
    {"ModalAereo",                        Kind::Record,   "ModalAereo",                       Optional | Nillable},
    {"ModalAquaviario",                   Kind::Record,   "ModalAquaviario",                  Optional | Nillable},
    {"ModalDutoviario",                   Kind::Record,   "ModalDutoviario",                  Optional | Nillable},
    {"ModalFerroviario",                  Kind::Record,   "ModalFerroviario",                 Optional | Nillable},
    {"ModalMultimodal",                   Kind::Record,   "ModalMultimodal",                  Optional | Nillable},
    {"ModalRodoviario",                   Kind::Record,   "ModalRodoviario",                  Optional | Nillable},
    {"NFEs",                              Kind::Array,    "ArrayOfNFe",                       Optional | Nillable, "NFe"},
    {"NaturezaOP",                        Kind::String,   {},                                 Optional | Nillable},
    {"NotasFiscais",                      Kind::Array,    "Embarcador.CTe.ArrayOfNotaFiscal", Optional | Nillable, "NotaFiscal"},
    {"Numero",                            Kind::Int,      {},                                 Optional},
    {"NumeroPedido",                      Kind::String,   {},                                 Optional | Nillable},
    {"NumeroRomaneio",                    Kind::String,   {},                                 Optional | Nillable},
    {"NumeroViagem",                      Kind::String,   {},                                 Optional | Nillable},
    {"ObservacoesContribuinte",           Kind::Array,    "Embarcador.CTe.ArrayOfObservacao", Optional | Nillable, "Observacao"},
    {"ObservacoesFisco",                  Kind::Array,    "Embarcador.CTe.ArrayOfObservacao", Optional | Nillable, "Observacao"},
    {"ObservacoesGeral",                  Kind::Record,   "Embarcador.CTe.Observacao",        Optional | Nillable},
    {"OutrosDocumentos",                  Kind::Array,    "ArrayOfOutroDocumento",            Optional | Nillable, "OutroDocumento"},
    {"PesoTotal",                         Kind::Decimal,  {},                                 Optional},
    {"ProdutosPerigosos",                 Kind::Array,    "ArrayOfProdutoPerigoso",           Optional | Nillable, "ProdutoPerigoso"},
    {"Protocolo",                         Kind::String,   {},                                 Optional | Nillable},
    {"ProtocoloCancelamentoInutilizacao", Kind::String,   {},                                 Optional | Nillable},
    {"QuantidadesCarga",                  Kind::Array,    "ArrayOfQuantidadeCarga",           Optional | Nillable, "QuantidadeCarga"},
    {"Recebedor",                         Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"Remetente",                         Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"Retira",                            Kind::Boolean,  {},                                 Optional},
    {"Seguros",                           Kind::Array,    "ArrayOfSeguro",                    Optional | Nillable, "Seguro"},
    {"Serie",                             Kind::String,   {},                                 Optional | Nillable},
    {"SituacaoCTeSefaz",                  Kind::Enum,     "SituacaoCTeSefaz",                 Optional},
    {"TipoAmbiente",                      Kind::Enum,     "TipoAmbiente",                     Optional},
    {"TipoCTE",                           Kind::Enum,     "TipoCTE",                          Optional},
    {"TipoImpressao",                     Kind::Enum,     "TipoImpressao",                    Optional},
    {"TipoModal",                         Kind::Enum,     "TipoModal",                        Optional},
    {"TipoPagamento",                     Kind::Enum,     "TipoPagamento",                    Optional},
    {"TipoServico",                       Kind::Enum,     "TipoServico",                      Optional},
    {"TipoTomador",                       Kind::Enum,     "TipoTomador",                      Optional},
    {"Tomador",                           Kind::Record,   "Pessoa",                           Optional | Nillable},
    {"ValorFrete",                        Kind::Record,   "FreteValor",                       Optional | Nillable},
    {"Versao",                            Kind::String,   {},                                 Optional | Nillable},
    {"Xml",                               Kind::String,   {},                                 Optional | Nillable},
};

// One text in a record of its own. The parent also has a plain ChaveCTeComplementado text, so the
// same name occurs at two levels and the two are filled separately.
constexpr soap::Member kEmbarcadorCTeCTeComplementar[] = {
//   name                     kind          type  flags
    {"ChaveCTeComplementado", Kind::String, {},   Optional | Nillable},
};

// Emitente is a Double here but a company record in the main document. A double keeps whole
// numbers exactly up to 9007199254740992, so any 15-digit number fits, but leading zeros are lost
// and have to be put back when it is shown as text. Numero is a String here and an Int in the main
// document.
constexpr soap::Member kCTeSubstituicao[] = {
//   name                     kind            type                     flags
    {"Chave",                 Kind::String,   {},                      Optional | Nillable},
    {"ChaveCTeSubstituido",   Kind::String,   {},                      Optional | Nillable},
    {"ContribuinteICMS",      Kind::Enum,     "OpcaoSimNao",           Optional},
    {"DataEmissao",           Kind::DateTime, {},                      Optional},
    {"Emitente",              Kind::Double,   {},                      Optional},
    {"ModeloDocumentoFiscal", Kind::Int,      {},                      Optional},
    {"Numero",                Kind::String,   {},                      Optional | Nillable},
    {"Serie",                 Kind::String,   {},                      Optional | Nillable},
    {"Subserie",              Kind::String,   {},                      Optional | Nillable},
    {"Tipo",                  Kind::Enum,     "TipoDocumentoAnulacao", Optional},
    {"Valor",                 Kind::Decimal,  {},                      Optional},
};

// The key may be absent or nil. The date may only be absent, so a document without one leaves the
// element out and does not send it as nil.
constexpr soap::Member kCTeAnulacao[] = {
//   name               kind            type  flags
    {"ChaveCTeAnulado", Kind::String,   {},   Optional | Nillable},
    {"DataAnulacao",    Kind::DateTime, {},   Optional},
};

// Container is free text here, while the container records further down use an Int under the same
// name. DataEntregaContainer and both amounts are not Nillable: leaving them out is the one way to
// say there is no value, and a zero amount counts as a real amount.
constexpr soap::Member kInformacaoCarga[] = {
//   name                        kind            type  flags
    {"CaracteristicaServico",    Kind::String,   {},   Optional | Nillable},
    {"CaracteristicaTransporte", Kind::String,   {},   Optional | Nillable},
    {"Container",                Kind::String,   {},   Optional | Nillable},
    {"DataEntregaContainer",     Kind::DateTime, {},   Optional},
    {"NumeroLacreContainer",     Kind::String,   {},   Optional | Nillable},
    {"OutrasCaracteristicas",    Kind::String,   {},   Optional | Nillable},
    {"ProdutoPredominante",      Kind::String,   {},   Optional | Nillable},
    {"ValorCargaAverbacao",      Kind::Decimal,  {},   Optional},
    {"ValorTotalCarga",          Kind::Decimal,  {},   Optional},
};

// Seven ports and two terminals each appear twice, once as a documentation code in text and once
// as an Int, for example CodigoDocumentacaoPortoOrigem and PortoOrigem. The five PortoPassagem
// members stand in spelling order, Cinco, Dois, Quatro, Tres, Um, and not in travel order. Code
// that walks the table to list the stops must sort them itself. Moving them into counting order
// would break the order kept by these tables.
constexpr soap::Member kInformacaoModal[] = {
//   name                                     kind           type                  flags
    {"CodigoDocumentacaoPortoDestino",        Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoOrigem",         Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoPassagemCinco",  Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoPassagemDois",   Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoPassagemQuatro", Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoPassagemTres",   Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoPortoPassagemUm",     Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoTerminalDestino",     Kind::String,  {},                   Optional | Nillable},
    {"CodigoDocumentacaoTerminalOrigem",      Kind::String,  {},                   Optional | Nillable},
    {"DescricaoCarrier",                      Kind::String,  {},                   Optional | Nillable},
    {"DescricaoViagem",                       Kind::String,  {},                   Optional | Nillable},
    {"NumeroBooking",                         Kind::String,  {},                   Optional | Nillable},
    {"NumeroControle",                        Kind::String,  {},                   Optional | Nillable},
    {"OcorreuSinistroAvaria",                 Kind::Boolean, {},                   Optional},
    {"PortoDestino",                          Kind::Int,     {},                   Optional},
    {"PortoOrigem",                           Kind::Int,     {},                   Optional},
    {"PortoPassagemCinco",                    Kind::Int,     {},                   Optional},
    {"PortoPassagemDois",                     Kind::Int,     {},                   Optional},
    {"PortoPassagemQuatro",                   Kind::Int,     {},                   Optional},
    {"PortoPassagemTres",                     Kind::Int,     {},                   Optional},
    {"PortoPassagemUm",                       Kind::Int,     {},                   Optional},
    {"TerminalDestino",                       Kind::Int,     {},                   Optional},
    {"TerminalOrigem",                        Kind::Int,     {},                   Optional},
    {"TipoPropostaFeeder",                    Kind::Enum,    "TipoPropostaFeeder", Optional},
    {"Viagem",                                Kind::Int,     {},                   Optional},
};

// Holds values only, none of them Nillable. A document without a Duplicata leaves out the record
// or makes it nil at the parent, which allows both.
constexpr soap::Member kDuplicata[] = {
//   name              kind            type  flags
    {"DataDuplicata",  Kind::DateTime, {},   Optional},
    {"Parcela",        Kind::Int,      {},   Optional},
    {"ValorDuplicata", Kind::Decimal,  {},   Optional},
};

// DataEntrega is a String, unlike the DateTime members elsewhere, so this table gives its content
// no date form. The two arrays use qualified catalogue names, but their item elements keep the
// short names Motorista and Veiculo; the two columns are not interchangeable.
constexpr soap::Member kModalRodoviario[] = {
//   name           kind           type                               flags                item name
    {"CIOT",        Kind::String,  {},                                Optional | Nillable},
    {"DataEntrega", Kind::String,  {},                                Optional | Nillable},
    {"Lotacao",     Kind::Boolean, {},                                Optional},
    {"Motoristas",  Kind::Array,   "ObjetosDeValor.ArrayOfMotorista", Optional | Nillable, "Motorista"},
    {"RNTRC",       Kind::String,  {},                                Optional | Nillable},
    {"Veiculos",    Kind::Array,   "Embarcador.Frota.ArrayOfVeiculo", Optional | Nillable, "Veiculo"},
};

// The two Afrmm amounts are Nillable decimals, so nil, absent and 0 are three different states,
// and a reader that turns nil into 0 loses one of them. Navio is an Int, whereas NumeroViagem is
// text and can keep letters and leading zeros.
constexpr soap::Member kModalAquaviario[] = {
//   name                   kind           type                           flags                item name
    {"Balsas",              Kind::Array,   "ArrayOfModalAquaviarioBalsa", Optional | Nillable, "ModalAquaviarioBalsa"},
    {"Direcao",             Kind::String,  {},                            Optional | Nillable},
    {"Navio",               Kind::Int,     {},                            Optional},
    {"NumeroViagem",        Kind::String,  {},                            Optional | Nillable},
    {"ValorAdicionalAfrmm", Kind::Decimal, {},                            Optional | Nillable},
    {"ValorPrestacaoAfrmm", Kind::Decimal, {},                            Optional | Nillable},
};

// Wraps one text so that the list in ModalAquaviario has records as items. Each entry is thus a
// ModalAquaviarioBalsa element with a Balsa element inside it, and not a bare string.
constexpr soap::Member kModalAquaviarioBalsa[] = {
//   name     kind          type  flags
    {"Balsa", Kind::String, {},   Optional | Nillable},
};

// Reached from the Containers list of the main document. It has the members of
// ModalMultimodalContainer and also NumeroContainer, and its Documentos list has its own item
// type. The seals are three fixed text members, so a fourth seal has no place here.
constexpr soap::Member kModalAquaviarioContainer[] = {
//   name               kind          type                                        flags                item name
    {"Container",       Kind::Int,    {},                                         Optional},
    {"Documentos",      Kind::Array,  "ArrayOfModalAquaviarioContainerDocumento", Optional | Nillable, "ModalAquaviarioContainerDocumento"},
    {"Lacre1",          Kind::String, {},                                         Optional | Nillable},
    {"Lacre2",          Kind::String, {},                                         Optional | Nillable},
    {"Lacre3",          Kind::String, {},                                         Optional | Nillable},
    {"NumeroContainer", Kind::String, {},                                         Optional | Nillable},
};

// Equal, member for member, to ModalMultimodalContainerDocumento. They remain two types because
// the contract name and the item element differ; a member added to one must be added to the other
// by hand if it applies to both.
constexpr soap::Member kModalAquaviarioContainerDocumento[] = {
//   name                    kind           type                flags
    {"Chave",                Kind::String,  {},                 Optional | Nillable},
    {"Numero",               Kind::String,  {},                 Optional | Nillable},
    {"Serie",                Kind::String,  {},                 Optional | Nillable},
    {"TipoDocumento",        Kind::Enum,    "TipoDocumentoCTe", Optional},
    {"UnidadeMedidaRateada", Kind::Decimal, {},                 Optional},
};

// Both numbers are Long, so values above 2147483647 fit, and both may be nil, as may the tariff.
// DataPrevistaEntrega is not Nillable: a flight without a planned date leaves the element out.
constexpr soap::Member kModalAereo[] = {
//   name                                  kind            type                         flags                item name
    {"ClasseTarifa",                       Kind::String,   {},                          Optional | Nillable},
    {"CodigoTarifa",                       Kind::String,   {},                          Optional | Nillable},
    {"DataPrevistaEntrega",                Kind::DateTime, {},                          Optional},
    {"Dimensao",                           Kind::String,   {},                          Optional | Nillable},
    {"Manuseios",                          Kind::Array,    "ArrayOfModalAereoManuseio", Optional | Nillable, "ModalAereoManuseio"},
    {"NumeroMinuta",                       Kind::Long,     {},                          Optional | Nillable},
    {"NumeroOperacionalConhecimentoAereo", Kind::Long,     {},                          Optional | Nillable},
    {"ValorTarifa",                        Kind::Decimal,  {},                          Optional | Nillable},
};

// Wraps one enum value, so several handling codes travel as a list of records with one value each.
// The member and its enum type share a name but are looked up as different things.
constexpr soap::Member kModalAereoManuseio[] = {
//   name                  kind        type                  flags
    {"InformacaoManuseio", Kind::Enum, "InformacaoManuseio", Optional},
};

// FerroviaEmitente and ResponsavelFaturamento take their values from the same enum and both may be
// nil, while TipoTrafego may only be left out. ValorFrete is a plain Decimal here; in the main
// document the same name is a FreteValor record, so the two cannot be copied across directly.
constexpr soap::Member kModalFerroviario[] = {
//   name                      kind           type                               flags                item name
    {"ChaveCTeFerroviaOrigem", Kind::String,  {},                                Optional | Nillable},
    {"FerroviaEmitente",       Kind::Enum,    "FerroviaResponsavel",             Optional | Nillable},
    {"Ferrovias",              Kind::Array,   "ArrayOfModalFerroviarioFerrovia", Optional | Nillable, "ModalFerroviarioFerrovia"},
    {"NumeroFluxoFerroviario", Kind::String,  {},                                Optional | Nillable},
    {"ResponsavelFaturamento", Kind::Enum,    "FerroviaResponsavel",             Optional | Nillable},
    {"TipoTrafego",            Kind::Enum,    "TipoTrafego",                     Optional},
    {"ValorFrete",             Kind::Decimal, {},                                Optional},
};

// A railway is given as a single Double, with the same limits as Emitente in CTeSubstituicao:
// exact for whole numbers of up to 15 digits, and without leading zeros.
constexpr soap::Member kModalFerroviarioFerrovia[] = {
//   name        kind          type  flags
    {"Ferrovia", Kind::Double, {},   Optional},
};

// The two dates and the tariff may all be nil as well as absent, which is not the usual rule for
// value members in these tables. A start date can thus be sent while the end date is nil.
constexpr soap::Member kModalDutoviario[] = {
//   name                          kind            type  flags
    {"DataFimPrestacaoServico",    Kind::DateTime, {},   Optional | Nillable},
    {"DataInicioPrestacaoServico", Kind::DateTime, {},   Optional | Nillable},
    {"ValorTarifa",                Kind::Decimal,  {},   Optional | Nillable},
};

// IndicadorNegociavel may be nil, yet ContribuinteICMS and IndicadorGlobalizado use the same
// OpcaoSimNao enum without Nillable. Whether nil is allowed belongs to the member and not to its
// type, so it has to be looked up here for each one.
constexpr soap::Member kModalMultimodal[] = {
//   name                   kind          type                               flags                item name
    {"Containers",          Kind::Array,  "ArrayOfModalMultimodalContainer", Optional | Nillable, "ModalMultimodalContainer"},
    {"IndicadorNegociavel", Kind::Enum,   "OpcaoSimNao",                     Optional | Nillable},
    {"NumeroCOTM",          Kind::String, {},                                Optional | Nillable},
};

// Similar to ModalAquaviarioContainer but without NumeroContainer; the container is identified by
// the Int alone. Its Documentos items are ModalMultimodalContainerDocumento records, so a document
// list from the other container type does not fit.
constexpr soap::Member kModalMultimodalContainer[] = {
//   name          kind          type                                        flags                item name
    {"Container",  Kind::Int,    {},                                         Optional},
    {"Documentos", Kind::Array,  "ArrayOfModalMultimodalContainerDocumento", Optional | Nillable, "ModalMultimodalContainerDocumento"},
    {"Lacre1",     Kind::String, {},                                         Optional | Nillable},
    {"Lacre2",     Kind::String, {},                                         Optional | Nillable},
    {"Lacre3",     Kind::String, {},                                         Optional | Nillable},
};

// TipoDocumento uses the same TipoDocumentoCTe enum as the Aquaviario document record, so a change
// to that enum affects both. The rated measure is a Decimal that may be left out but not be nil.
constexpr soap::Member kModalMultimodalContainerDocumento[] = {
//   name                    kind           type                flags
    {"Chave",                Kind::String,  {},                 Optional | Nillable},
    {"Numero",               Kind::String,  {},                 Optional | Nillable},
    {"Serie",                Kind::String,  {},                 Optional | Nillable},
    {"TipoDocumento",        Kind::Enum,    "TipoDocumentoCTe", Optional},
    {"UnidadeMedidaRateada", Kind::Decimal, {},                 Optional},
};

// Numero is an Int and CFOP a String, the reverse of what Embarcador.CTe.NotaFiscal and the main
// document respectively use for those names. Volumes is a Decimal, so a fraction is possible where
// a count might be expected. Transportador is the one nested record, of the same company type as
// Emitente in the main document.
constexpr soap::Member kNFe[] = {
//   name                     kind            type                          flags
    {"CFOP",                  Kind::String,   {},                           Optional | Nillable},
    {"Chave",                 Kind::String,   {},                           Optional | Nillable},
    {"DataEmissao",           Kind::DateTime, {},                           Optional},
    {"NCMPredominante",       Kind::String,   {},                           Optional | Nillable},
    {"Numero",                Kind::Int,      {},                           Optional},
    {"NumeroControleCliente", Kind::String,   {},                           Optional | Nillable},
    {"NumeroPedido",          Kind::String,   {},                           Optional | Nillable},
    {"NumeroReferenciaEDI",   Kind::String,   {},                           Optional | Nillable},
    {"NumeroRomaneio",        Kind::String,   {},                           Optional | Nillable},
    {"PINSuframa",            Kind::String,   {},                           Optional | Nillable},
    {"Peso",                  Kind::Decimal,  {},                           Optional},
    {"PesoCubado",            Kind::Decimal,  {},                           Optional},
    {"Protocolo",             Kind::String,   {},                           Optional | Nillable},
    {"Transportador",         Kind::Record,   "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"Valor",                 Kind::Decimal,  {},                           Optional},
    {"Volumes",               Kind::Decimal,  {},                           Optional},
};

// Unlike NFe it has no Chave, so a note is told apart by its Numero, Serie and ModeloNotaFiscal;
// in return it carries the ICMS bases and amounts. Numero is text here. PIN and PINSuframa are two
// separate members, and PIN comes first because it is a prefix of the other name.
constexpr soap::Member kEmbarcadorCTeNotaFiscal[] = {
//   name                     kind            type                flags
    {"BaseCalculoICMS",       Kind::Decimal,  {},                 Optional},
    {"BaseCalculoICMSST",     Kind::Decimal,  {},                 Optional},
    {"CFOP",                  Kind::String,   {},                 Optional | Nillable},
    {"DataEmissao",           Kind::DateTime, {},                 Optional},
    {"ModeloNotaFiscal",      Kind::Enum,     "ModeloNotaFiscal", Optional},
    {"NCMPredominante",       Kind::String,   {},                 Optional | Nillable},
    {"Numero",                Kind::String,   {},                 Optional | Nillable},
    {"NumeroControleCliente", Kind::String,   {},                 Optional | Nillable},
    {"NumeroReferenciaEDI",   Kind::String,   {},                 Optional | Nillable},
    {"PIN",                   Kind::String,   {},                 Optional | Nillable},
    {"PINSuframa",            Kind::String,   {},                 Optional | Nillable},
    {"Peso",                  Kind::Decimal,  {},                 Optional},
    {"Serie",                 Kind::String,   {},                 Optional | Nillable},
    {"Valor",                 Kind::Decimal,  {},                 Optional},
    {"ValorICMS",             Kind::Decimal,  {},                 Optional},
    {"ValorICMSST",           Kind::Decimal,  {},                 Optional},
    {"ValorProdutos",         Kind::Decimal,  {},                 Optional},
};

// For papers that are neither of the two note types above: Tipo picks an enum value and Descricao
// adds free text. No key and no series exist here, which leaves Numero, as text, to identify the
// paper.
constexpr soap::Member kOutroDocumento[] = {
//   name                     kind            type                  flags
    {"CFOP",                  Kind::String,   {},                   Optional | Nillable},
    {"DataEmissao",           Kind::DateTime, {},                   Optional},
    {"Descricao",             Kind::String,   {},                   Optional | Nillable},
    {"NCMPredominante",       Kind::String,   {},                   Optional | Nillable},
    {"Numero",                Kind::String,   {},                   Optional | Nillable},
    {"NumeroControleCliente", Kind::String,   {},                   Optional | Nillable},
    {"NumeroReferenciaEDI",   Kind::String,   {},                   Optional | Nillable},
    {"PINSuframa",            Kind::String,   {},                   Optional | Nillable},
    {"Peso",                  Kind::Decimal,  {},                   Optional},
    {"Tipo",                  Kind::Enum,     "TipoOutroDocumento", Optional},
    {"Valor",                 Kind::Decimal,  {},                   Optional},
};

// Refers to an earlier document by its access key and issuer alone. When there is no key, the
// number, series and date go in DocumentoAnteriorPapel, which the main document holds in a
// separate list.
constexpr soap::Member kDocumentoAnterior[] = {
//   name           kind          type      flags
    {"ChaveAcesso", Kind::String, {},       Optional | Nillable},
    {"Emitente",    Kind::Record, "Pessoa", Optional | Nillable},
};

// Carries the details that a key would otherwise stand for. TipoDocumentoTransportaAnteriorPapel
// is a String and not an enum, so this table sets no list of allowed values; its spelling is the
// element name and has to stay as it is.
constexpr soap::Member kDocumentoAnteriorPapel[] = {
//   name                                    kind            type      flags
    {"DataEmissao",                          Kind::DateTime, {},       Optional},
    {"Emitente",                             Kind::Record,   "Pessoa", Optional | Nillable},
    {"Numero",                               Kind::String,   {},       Optional | Nillable},
    {"Serie",                                Kind::String,   {},       Optional | Nillable},
    {"TipoDocumentoTransportaAnteriorPapel", Kind::String,   {},       Optional | Nillable},
};

// Quantidade and Volumes are free text while QuantidadeTotal is a Decimal that may be nil, so only
// the total can be added up without parsing. NumeroONU is an Int: 0336 becomes 336, and the zero
// has to be restored for display. UnidadeDeMedida uses its own enum, not the one in
// QuantidadeCarga.
constexpr soap::Member kProdutoPerigoso[] = {
//   name               kind           type                       flags
    {"ClasseRisco",     Kind::String,  {},                        Optional | Nillable},
    {"Grupo",           Kind::String,  {},                        Optional | Nillable},
    {"NomeApropriado",  Kind::String,  {},                        Optional | Nillable},
    {"NumeroONU",       Kind::Int,     {},                        Optional},
    {"PontoFulgor",     Kind::String,  {},                        Optional | Nillable},
    {"Quantidade",      Kind::String,  {},                        Optional | Nillable},
    {"QuantidadeTotal", Kind::Decimal, {},                        Optional | Nillable},
    {"UnidadeDeMedida", Kind::Enum,    "UnidadeDeMedidaCTeAereo", Optional | Nillable},
    {"Volumes",         Kind::String,  {},                        Optional | Nillable},
};

// ResponsavelSeguro and Valor may be absent but not nil; the other four are texts that can be
// either. CNPJSeguradora is a String, so it keeps leading zeros, which a numeric member would
// drop.
constexpr soap::Member kSeguro[] = {
//   name                 kind           type          flags
    {"Apolice",           Kind::String,  {},           Optional | Nillable},
    {"Averbacao",         Kind::String,  {},           Optional | Nillable},
    {"CNPJSeguradora",    Kind::String,  {},           Optional | Nillable},
    {"ResponsavelSeguro", Kind::Enum,    "TipoSeguro", Optional},
    {"Seguradora",        Kind::String,  {},           Optional | Nillable},
    {"Valor",             Kind::Decimal, {},           Optional},
};

// Unidade and UnidadeMedida are easily confused. The first is an enum value of type
// Enumeradores.UnidadeMedida, the second a record of type Embarcador.CTe.UnidadeMedida with a code
// and a text. The prefixes keep the two types apart, and nothing here makes their values agree.
constexpr soap::Member kQuantidadeCarga[] = {
//   name             kind           type                            flags
    {"Medida",        Kind::String,  {},                             Optional | Nillable},
    {"Quantidade",    Kind::Decimal, {},                             Optional},
    {"Unidade",       Kind::Enum,    "Enumeradores.UnidadeMedida",   Optional},
    {"UnidadeMedida", Kind::Record,  "Embarcador.CTe.UnidadeMedida", Optional | Nillable},
};

// Codigo is an Int of its own; the table does not link it to the enum value that stands next to
// this record in QuantidadeCarga.
constexpr soap::Member kEmbarcadorCTeUnidadeMedida[] = {
//   name         kind          type  flags
    {"Codigo",    Kind::Int,    {},   Optional},
    {"Descricao", Kind::String, {},   Optional | Nillable},
};

// A name and text pair. The main document uses it three times: as list items for
// ObservacoesContribuinte and ObservacoesFisco, which share one array type, and as a single record
// for ObservacoesGeral. A change here reaches all three.
constexpr soap::Member kEmbarcadorCTeObservacao[] = {
//   name     kind          type  flags
    {"Campo", Kind::String, {},   Optional | Nillable},
    {"Texto", Kind::String, {},   Optional | Nillable},
};

// The other Observacao, from the shorter namespace and with different member names. Its catalogue
// name CTe.Observacao keeps it apart from Embarcador.CTe.Observacao, although both end in the same
// local name.
constexpr soap::Member kCTeObservacao[] = {
//   name             kind          type  flags
    {"Descricao",     Kind::String, {},   Optional | Nillable},
    {"Identificador", Kind::String, {},   Optional | Nillable},
};

// Several names have other types here than above: PortoDestino, PortoOrigem and Viagem are records
// and not Ints as in InformacaoModal, and Protocolo is a Long and not text as in the main
// document. DataGeracao is a String. EmailOperadorTrakingDocumentacao lacks the c that the
// Tracking members have; it is an element name, so correcting the spelling would change the
// message.
constexpr soap::Member kDocumentacao[] = {
//   name                                kind           type                            flags
    {"CPFOperadorCarga",                 Kind::String,  {},                             Optional | Nillable},
    {"CargaIMO",                         Kind::Boolean, {},                             Optional},
    {"DataGeracao",                      Kind::String,  {},                             Optional | Nillable},
    {"EmailOperadorCarga",               Kind::String,  {},                             Optional | Nillable},
    {"EmailOperadorTrakingDocumentacao", Kind::String,  {},                             Optional | Nillable},
    {"NomeOperadorCarga",                Kind::String,  {},                             Optional | Nillable},
    {"PortoDestino",                     Kind::Record,  "Porto",                        Optional | Nillable},
    {"PortoOrigem",                      Kind::Record,  "Porto",                        Optional | Nillable},
    {"Protocolo",                        Kind::Long,    {},                             Optional},
    {"SituacaoTrackingDocumentacao",     Kind::Enum,    "SituacaoTrackingDocumentacao", Optional},
    {"TipoIMO",                          Kind::Enum,    "TipoIMO",                      Optional},
    {"TipoTrackingDocumentacao",         Kind::Enum,    "TipoTrackingDocumentacao",     Optional},
    {"Viagem",                           Kind::Record,  "Viagem",                       Optional | Nillable},
};

// Holds one number in spite of its plural name; several come as an
// Embarcador.Documentos.ArrayOfProtocolos. The Long may be left out, so a reader has to tell a
// missing number from zero.
constexpr soap::Member kEmbarcadorDocumentosProtocolos[] = {
//   name         kind        type  flags
    {"Protocolo", Kind::Long, {},   Optional},
};

constexpr soap::RecordDesc kRecords[] = {
//   contract name                        namespace                members
    {"Embarcador.CTe.CTe",                kNsEmbarcadorCTe,        kEmbarcadorCTeCTe},
    {"Embarcador.CTe.CTeComplementar",    kNsEmbarcadorCTe,        kEmbarcadorCTeCTeComplementar},
    {"CTeSubstituicao",                   kNsEmbarcadorCTe,        kCTeSubstituicao},
    {"CTeAnulacao",                       kNsEmbarcadorCTe,        kCTeAnulacao},
    {"InformacaoCarga",                   kNsEmbarcadorCTe,        kInformacaoCarga},
    {"InformacaoModal",                   kNsEmbarcadorCTe,        kInformacaoModal},
    {"Duplicata",                         kNsEmbarcadorCTe,        kDuplicata},
    {"ModalRodoviario",                   kNsEmbarcadorCTe,        kModalRodoviario},
    {"ModalAquaviario",                   kNsEmbarcadorCTe,        kModalAquaviario},
    {"ModalAquaviarioBalsa",              kNsEmbarcadorCTe,        kModalAquaviarioBalsa},
    {"ModalAquaviarioContainer",          kNsEmbarcadorCTe,        kModalAquaviarioContainer},
    {"ModalAquaviarioContainerDocumento", kNsEmbarcadorCTe,        kModalAquaviarioContainerDocumento},
    {"ModalAereo",                        kNsEmbarcadorCTe,        kModalAereo},
    {"ModalAereoManuseio",                kNsEmbarcadorCTe,        kModalAereoManuseio},
    {"ModalFerroviario",                  kNsEmbarcadorCTe,        kModalFerroviario},
    {"ModalFerroviarioFerrovia",          kNsEmbarcadorCTe,        kModalFerroviarioFerrovia},
    {"ModalDutoviario",                   kNsEmbarcadorCTe,        kModalDutoviario},
    {"ModalMultimodal",                   kNsEmbarcadorCTe,        kModalMultimodal},
    {"ModalMultimodalContainer",          kNsEmbarcadorCTe,        kModalMultimodalContainer},
    {"ModalMultimodalContainerDocumento", kNsEmbarcadorCTe,        kModalMultimodalContainerDocumento},
    {"NFe",                               kNsEmbarcadorCTe,        kNFe},
    {"Embarcador.CTe.NotaFiscal",         kNsEmbarcadorCTe,        kEmbarcadorCTeNotaFiscal},
    {"OutroDocumento",                    kNsEmbarcadorCTe,        kOutroDocumento},
    {"DocumentoAnterior",                 kNsEmbarcadorCTe,        kDocumentoAnterior},
    {"DocumentoAnteriorPapel",            kNsEmbarcadorCTe,        kDocumentoAnteriorPapel},
    {"ProdutoPerigoso",                   kNsEmbarcadorCTe,        kProdutoPerigoso},
    {"Seguro",                            kNsEmbarcadorCTe,        kSeguro},
    {"QuantidadeCarga",                   kNsEmbarcadorCTe,        kQuantidadeCarga},
    {"Embarcador.CTe.UnidadeMedida",      kNsEmbarcadorCTe,        kEmbarcadorCTeUnidadeMedida},
    {"Embarcador.CTe.Observacao",         kNsEmbarcadorCTe,        kEmbarcadorCTeObservacao},
    {"CTe.Observacao",                    kNsCTe,                  kCTeObservacao},
    {"Documentacao",                      kNsEmbarcadorDocumentos, kDocumentacao},
    {"Embarcador.Documentos.Protocolos",  kNsEmbarcadorDocumentos, kEmbarcadorDocumentosProtocolos},
};

// Each item is a record whose type name occurs in kRecords, and each array has the same namespace
// as its item type. To add a list, add the item record, then its array row, then the member with
// kind Array and an item name. The item element name is not given here but at the member that uses
// the array, so a row does not show how its items are called in a message.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                               namespace                items         item type
    {"Embarcador.CTe.ArrayOfCTe",                kNsEmbarcadorCTe,        Kind::Record, "Embarcador.CTe.CTe"},
    {"ArrayOfDocumentoAnterior",                 kNsEmbarcadorCTe,        Kind::Record, "DocumentoAnterior"},
    {"ArrayOfDocumentoAnteriorPapel",            kNsEmbarcadorCTe,        Kind::Record, "DocumentoAnteriorPapel"},
    {"ArrayOfModalAereoManuseio",                kNsEmbarcadorCTe,        Kind::Record, "ModalAereoManuseio"},
    {"ArrayOfModalAquaviarioBalsa",              kNsEmbarcadorCTe,        Kind::Record, "ModalAquaviarioBalsa"},
    {"ArrayOfModalAquaviarioContainer",          kNsEmbarcadorCTe,        Kind::Record, "ModalAquaviarioContainer"},
    {"ArrayOfModalAquaviarioContainerDocumento", kNsEmbarcadorCTe,        Kind::Record, "ModalAquaviarioContainerDocumento"},
    {"ArrayOfModalFerroviarioFerrovia",          kNsEmbarcadorCTe,        Kind::Record, "ModalFerroviarioFerrovia"},
    {"ArrayOfModalMultimodalContainer",          kNsEmbarcadorCTe,        Kind::Record, "ModalMultimodalContainer"},
    {"ArrayOfModalMultimodalContainerDocumento", kNsEmbarcadorCTe,        Kind::Record, "ModalMultimodalContainerDocumento"},
    {"ArrayOfNFe",                               kNsEmbarcadorCTe,        Kind::Record, "NFe"},
    {"Embarcador.CTe.ArrayOfNotaFiscal",         kNsEmbarcadorCTe,        Kind::Record, "Embarcador.CTe.NotaFiscal"},
    {"Embarcador.CTe.ArrayOfObservacao",         kNsEmbarcadorCTe,        Kind::Record, "Embarcador.CTe.Observacao"},
    {"ArrayOfOutroDocumento",                    kNsEmbarcadorCTe,        Kind::Record, "OutroDocumento"},
    {"ArrayOfProdutoPerigoso",                   kNsEmbarcadorCTe,        Kind::Record, "ProdutoPerigoso"},
    {"ArrayOfQuantidadeCarga",                   kNsEmbarcadorCTe,        Kind::Record, "QuantidadeCarga"},
    {"ArrayOfSeguro",                            kNsEmbarcadorCTe,        Kind::Record, "Seguro"},
    {"CTe.ArrayOfObservacao",                    kNsCTe,                  Kind::Record, "CTe.Observacao"},
    {"ArrayOfDocumentacao",                      kNsEmbarcadorDocumentos, Kind::Record, "Documentacao"},
    {"Embarcador.Documentos.ArrayOfProtocolos",  kNsEmbarcadorDocumentos, Kind::Record, "Embarcador.Documentos.Protocolos"},
};

} // namespace

// Returns a view of static constant data, valid for the whole run and free of any copy. Names of
// array types found in these records are to be looked up in cteDocumentArrays(), so a user of the
// tables needs both lists.
std::span<const soap::RecordDesc> cteDocumentRecords()
{
    return kRecords;
}

// Meant to be read together with cteDocumentRecords(), since each row's item type is a contract
// name from that list. The length follows the table, and a new row is included without further
// change.
std::span<const soap::ArrayDesc> cteDocumentArrays()
{
    return kArrays;
}

} // namespace vexor::contracts::freight
