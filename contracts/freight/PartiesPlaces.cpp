/*
 * Describes the people, companies, addresses, branches and accounting items of the freight service
 * as constant tables, so that SOAP messages can be handled from data rather than from a class per
 * record. Each member table lists the elements of one record, and kRecords binds that table to a
 * contract name and a namespace, while kArrays does the same for lists. Records refer to each
 * other by contract name as text, so a renamed entry must be renamed in each member that points to
 * it. The two functions at the end hand out read-only views; there is no mutable state and no
 * required call order.
 */
#include "contracts/freight/PartiesPlaces.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

// Shared by the first six entries of kRecords and by ArrayOfDadosBancarios. The text is part of
// the wire identity of those types, so an edit here changes all of them at once and must match the
// service letter for letter, case included.
constexpr soap::Namespace kNsEmbarcadorPessoas             {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Pessoas"};
// Holds Endereco, EnderecoDadosComplementares, Pais and Regiao. The Localidade record is not among
// them in spite of the last segment: it is registered under kNsObjetosDeValor.
constexpr soap::Namespace kNsEmbarcadorLocalidade          {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Localidade"};
// Used by MesoRegiao alone, which therefore does not share a namespace with Regiao although the
// two records look alike.
constexpr soap::Namespace kNsWebService                    {NsKind::DataContract, "Dominio.ObjetosDeValor.WebService"};
// This text is a prefix of the Embarcador namespaces, but XML compares namespace names as whole
// strings, so nothing is inherited between them. A record moved from one to the other becomes a
// different type on the wire.
constexpr soap::Namespace kNsObjetosDeValor                {NsKind::DataContract, "Dominio.ObjetosDeValor"};
// The last segment equals the name of the record it holds, which is why that record's contract
// name reads Embarcador.Filial.Filial: namespace tail first, then type.
constexpr soap::Namespace kNsEmbarcadorFilial              {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Filial"};
// PerfilAcesso is the one record placed here.
constexpr soap::Namespace kNsEmbarcadorUsuarios            {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Usuarios"};
// One of two namespaces with a CentroResultado. The other is kNsEmbarcadorConfiguracaoContabil,
// and the two records have different members, so the constants cannot be swapped.
constexpr soap::Namespace kNsEmbarcadorFinanceiro          {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Financeiro"};
// Covers ContaContabil, its array, and the CentroResultado that carries a Valor.
constexpr soap::Namespace kNsEmbarcadorConfiguracaoContabil{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

// ExigirNumeroNumeroReferenciaCliente is the service's spelling.
constexpr soap::Member kPessoa[] = {
//   XML name                                   kind           type                        flags
    {"AdicionarComoOutroEndereco",              Kind::Boolean, {},                         Optional},
    {"AtualizarEnderecoPessoa",                 Kind::Boolean, {},                         Optional},
    {"CNAE",                                    Kind::String,  {},                         Optional | Nillable},
    {"CPFCNPJ",                                 Kind::String,  {},                         Optional | Nillable},
    {"Cliente",                                 Kind::Boolean, {},                         Optional},
    {"ClienteExterior",                         Kind::Boolean, {},                         Optional},
    {"Codigo",                                  Kind::String,  {},                         Optional | Nillable},
    {"CodigoAtividade",                         Kind::Int,     {},                         Optional},
    {"CodigoCategoria",                         Kind::String,  {},                         Optional | Nillable},
    {"CodigoDocumento",                         Kind::String,  {},                         Optional | Nillable},
    {"CodigoDocumentoFornecedor",               Kind::String,  {},                         Optional | Nillable},
    {"CodigoIntegracao",                        Kind::String,  {},                         Optional | Nillable},
    {"DadosBancarios",                          Kind::Record,  "DadosBancarios",           Optional | Nillable},
    {"Email",                                   Kind::String,  {},                         Optional | Nillable},
    {"EmailFatura",                             Kind::String,  {},                         Optional | Nillable},
    {"Endereco",                                Kind::Record,  "Endereco",                 Optional | Nillable},
    {"ExigeAgendamento",                        Kind::Boolean, {},                         Optional | Nillable},
    {"ExigirNumeroControleCliente",             Kind::Boolean, {},                         Optional},
    {"ExigirNumeroNumeroReferenciaCliente",     Kind::Boolean, {},                         Optional},
    {"Fornecedor",                              Kind::Boolean, {},                         Optional},
    {"GerarCIOT",                               Kind::Boolean, {},                         Optional | Nillable},
    {"GrupoPessoa",                             Kind::Record,  "GrupoPessoa",              Optional | Nillable},
    {"IM",                                      Kind::String,  {},                         Optional | Nillable},
    {"InativarCliente",                         Kind::Boolean, {},                         Optional},
    {"IndicadorIE",                             Kind::Enum,    "IndicadorIE",              Optional | Nillable},
    {"MesoRegiao",                              Kind::Record,  "MesoRegiao",               Optional | Nillable},
    {"NaoEObrigatorioInformarNfeNaColeta",      Kind::Boolean, {},                         Optional | Nillable},
    {"NaoEnviarParaDocsys",                     Kind::Boolean, {},                         Optional},
    {"NaoExigePreenchimentoDeChecklistEntrega", Kind::Boolean, {},                         Optional | Nillable},
    {"NomeFantasia",                            Kind::String,  {},                         Optional | Nillable},
    {"NumeroCUITRUIT",                          Kind::String,  {},                         Optional | Nillable},
    {"NumeroCartaoCIOT",                        Kind::String,  {},                         Optional | Nillable},
    {"Observacao",                              Kind::String,  {},                         Optional | Nillable},
    {"ParametroRateioFormulaExclusivo",         Kind::Enum,    "ParametroRateioFormula",   Optional},
    {"RGIE",                                    Kind::String,  {},                         Optional | Nillable},
    {"RNTRC",                                   Kind::String,  {},                         Optional | Nillable},
    {"RaioEmMetros",                            Kind::Int,     {},                         Optional},
    {"RazaoSocial",                             Kind::String,  {},                         Optional | Nillable},
    {"RegimeTributario",                        Kind::Enum,    "RegimeTributario",         Optional},
    {"TipoEmissaoCTeDocumentosExclusivo",       Kind::Enum,    "TipoEmissaoCTeDocumentos", Optional},
    {"TipoFavorecidoCIOT",                      Kind::Enum,    "TipoFavorecidoCIOT",       Optional | Nillable},
    {"TipoPagamentoCIOT",                       Kind::Enum,    "TipoPagamentoCIOT",        Optional | Nillable},
    {"TipoPessoa",                              Kind::Enum,    "TipoPessoa",               Optional},
};

// Company record with nested address, bank and certificate records, unlike the flat
// kObjetosDeValorEmpresa. Insert new members by character code: CNPJ precedes Certificado because
// 'N' (0x4E) is below 'e' (0x65), and RNTRC precedes RazaoSocial for the same reason. A .NET data
// contract reader expects this order and can skip an element that arrives out of place without an
// error. Ativo is a nillable Boolean, so it has a third state besides true and false; the other
// Booleans here can only be left out.
constexpr soap::Member kEmbarcadorPessoasEmpresa[] = {
//   XML name                            kind           type                flags
    {"Atividade",                        Kind::Int,     {},                 Optional},
    {"Ativo",                            Kind::Boolean, {},                 Optional | Nillable},
    {"CNPJ",                             Kind::String,  {},                 Optional | Nillable},
    {"Certificado",                      Kind::Record,  "Certificado",      Optional | Nillable},
    {"CodigoDocumento",                  Kind::String,  {},                 Optional | Nillable},
    {"CodigoIntegracao",                 Kind::String,  {},                 Optional | Nillable},
    {"DadosBancarios",                   Kind::Record,  "DadosBancarios",   Optional | Nillable},
    {"Emails",                           Kind::String,  {},                 Optional | Nillable},
    {"EmissaoDocumentosForaDoSistema",   Kind::Boolean, {},                 Optional},
    {"Endereco",                         Kind::Record,  "Endereco",         Optional | Nillable},
    {"IE",                               Kind::String,  {},                 Optional | Nillable},
    {"InscricaoMunicipal",               Kind::String,  {},                 Optional | Nillable},
    {"InscricaoST",                      Kind::String,  {},                 Optional | Nillable},
    {"LiberacaoParaPagamentoAutomatico", Kind::Boolean, {},                 Optional},
    {"NomeFantasia",                     Kind::String,  {},                 Optional | Nillable},
    {"RNTRC",                            Kind::String,  {},                 Optional | Nillable},
    {"RazaoSocial",                      Kind::String,  {},                 Optional | Nillable},
    {"RegimeTributario",                 Kind::Enum,    "RegimeTributario", Optional},
    {"SimplesNacional",                  Kind::Boolean, {},                 Optional},
};

// TiposOperacaoes is the service's spelling.
constexpr soap::Member kGrupoPessoa[] = {
//   XML name             kind          type                     flags                item name
    {"CodigoIntegracao",  Kind::String, {},                      Optional | Nillable},
    {"Descricao",         Kind::String, {},                      Optional | Nillable},
    {"ModelosVeiculares", Kind::Array,  "ArrayOfModeloVeicular", Optional | Nillable, "ModeloVeicular"},
    {"TiposOperacaoes",   Kind::Array,  "ArrayOfTipoOperacao",   Optional | Nillable, "TipoOperacao"},
};

// PortadorConta points back to Pessoa, whose own DadosBancarios points here, so the two contracts
// form a cycle: Pessoa, DadosBancarios, PortadorConta, Pessoa. Linking by name makes that
// possible, since neither table has to exist before the other. Code that walks the types must
// remember which ones it has visited, while a message ends the chain by omitting one of the two
// members or sending it as nil. The enum TipoContaBanco is Optional without Nillable, so absence
// is its only way to say "no value".
constexpr soap::Member kDadosBancarios[] = {
//   XML name          kind          type              flags
    {"Agencia",        Kind::String, {},               Optional | Nillable},
    {"Banco",          Kind::Record, "Banco",          Optional | Nillable},
    {"DigitoAgencia",  Kind::String, {},               Optional | Nillable},
    {"NumeroConta",    Kind::String, {},               Optional | Nillable},
    {"PortadorConta",  Kind::Record, "Pessoa",         Optional | Nillable},
    {"TipoContaBanco", Kind::Enum,   "TipoContaBanco", Optional},
};

// Reached through the Banco member of DadosBancarios. Codes here are strings, so leading zeros
// survive: "001" stays "001", where an Int would carry 1.
constexpr soap::Member kBanco[] = {
//   XML name       kind          type flags
    {"CodigoBanco", Kind::String, {},  Optional | Nillable},
    {"NomeBanco",   Kind::String, {},  Optional | Nillable},
};

// DataFim stands before DataInicio because 'F' sorts below 'I'; swapping them into calendar order
// would break the wire order. Both are real DateTime values, whereas kObjetosDeValorEmpresa
// carries its certificate dates as strings, so the two forms need different conversion. None of
// the three members may be nil: an unknown date has to be left out.
constexpr soap::Member kCertificado[] = {
//   XML name            kind            type flags
    {"CertificadoAtivo", Kind::Boolean,  {},  Optional},
    {"DataFim",          Kind::DateTime, {},  Optional},
    {"DataInicio",       Kind::DateTime, {},  Optional},
};

// Structured address used by Pessoa, by the Embarcador company and by the Embarcador branch.
// Cidade is a whole Localidade record, so a country name is found at Endereco, Cidade, Pais,
// NomePais. That path leaves this namespace for kNsObjetosDeValor and comes back to it at Pais.
// Under data contract rules an element takes the namespace of the record that declares it: Cidade
// itself is in the Endereco namespace, its children are in that of Localidade. Latitude and
// Longitude are strings here but doubles in kCliente, so copying between the two needs a parse or
// a format step.
constexpr soap::Member kEndereco[] = {
//   XML name                kind          type                           flags
    {"Bairro",               Kind::String, {},                            Optional | Nillable},
    {"CEP",                  Kind::String, {},                            Optional | Nillable},
    {"CEPSemFormato",        Kind::String, {},                            Optional | Nillable},
    {"Cidade",               Kind::Record, "Localidade",                  Optional | Nillable},
    {"CodigoIntegracao",     Kind::String, {},                            Optional | Nillable},
    {"CodigoTelefonicoPais", Kind::String, {},                            Optional | Nillable},
    {"Complemento",          Kind::String, {},                            Optional | Nillable},
    {"DDDTelefone",          Kind::String, {},                            Optional | Nillable},
    {"DadosComplementares",  Kind::Record, "EnderecoDadosComplementares", Optional | Nillable},
    {"EnderecoConcatenado",  Kind::String, {},                            Optional | Nillable},
    {"InscricaoEstadual",    Kind::String, {},                            Optional | Nillable},
    {"Latitude",             Kind::String, {},                            Optional | Nillable},
    {"Logradouro",           Kind::String, {},                            Optional | Nillable},
    {"Longitude",            Kind::String, {},                            Optional | Nillable},
    {"Numero",               Kind::String, {},                            Optional | Nillable},
    {"Telefone",             Kind::String, {},                            Optional | Nillable},
    {"Telefone2",            Kind::String, {},                            Optional | Nillable},
    {"UF",                   Kind::String, {},                            Optional | Nillable},
};

// A second set of address text that hangs off Endereco through DadosComplementares. Its own
// Endereco member is a plain string, not the record of that name, so the nesting stops here.
// Bairro and Complemento also exist in the parent, and the same name at two levels means two
// separate values.
constexpr soap::Member kEnderecoDadosComplementares[] = {
//   XML name       kind          type flags
    {"Bairro",      Kind::String, {},  Optional | Nillable},
    {"Complemento", Kind::String, {},  Optional | Nillable},
    {"Endereco",    Kind::String, {},  Optional | Nillable},
    {"NumeroLote",  Kind::String, {},  Optional | Nillable},
};

// CodigoPais is an Int without Nillable, so a missing code is shown by leaving the element out;
// sending 0 would be a value. The two text members may be either absent or nil, and a reader has
// to accept both forms.
constexpr soap::Member kPais[] = {
//   XML name      kind          type flags
    {"CodigoPais", Kind::Int,    {},  Optional},
    {"NomePais",   Kind::String, {},  Optional | Nillable},
    {"SiglaPais",  Kind::String, {},  Optional | Nillable},
};

// CodigoIntegracaoLocalidadePolo and IBGELocalidadePolo are plain values, not a nested Localidade.
// Localidade already holds a Regiao, so a record here would have closed a loop like the one
// between Pessoa and DadosBancarios.
constexpr soap::Member kRegiao[] = {
//   XML name                          kind          type flags
    {"CodigoIntegracao",               Kind::String, {},  Optional | Nillable},
    {"CodigoIntegracaoLocalidadePolo", Kind::String, {},  Optional | Nillable},
    {"Descricao",                      Kind::String, {},  Optional | Nillable},
    {"IBGELocalidadePolo",             Kind::Int,    {},  Optional},
};

// Its two members are also found in Regiao, but the contract is separate, with its own namespace,
// and Pessoa refers to it by this name. Pointing that member at Regiao instead would change both
// the namespace and the set of elements expected.
constexpr soap::Member kMesoRegiao[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Sits between Endereco and the Pais and Regiao records: Endereco reaches it through Cidade, and
// it reaches them in turn. Codigo and IBGE are Ints, while CodigoDocumento and CodigoIntegracao
// are strings, so the identifiers are not interchangeable in type. IBGE comes after Descricao and
// before Pais by first letter alone, 'D', 'I', 'P'.
constexpr soap::Member kLocalidade[] = {
//   XML name            kind           type      flags
    {"Atualizar",        Kind::Boolean, {},       Optional},
    {"Codigo",           Kind::Int,     {},       Optional},
    {"CodigoDocumento",  Kind::String,  {},       Optional | Nillable},
    {"CodigoIntegracao", Kind::String,  {},       Optional | Nillable},
    {"Descricao",        Kind::String,  {},       Optional | Nillable},
    {"IBGE",             Kind::Int,     {},       Optional},
    {"Pais",             Kind::Record,  "Pais",   Optional | Nillable},
    {"Regiao",           Kind::Record,  "Regiao", Optional | Nillable},
    {"SiglaUF",          Kind::String,  {},       Optional | Nillable},
};

// Flat counterpart of Pessoa: address parts are direct members, and Endereco and Cidade are
// strings rather than records. Localidade is an Int with an empty type column, so it does not
// refer to the Localidade contract. Codigo is a Double, which holds whole numbers exactly up to
// 9007199254740992; a 14-digit code fits, but it must not be formatted with an exponent or
// rounded. Array members need the fifth column as well, because the list type and the element
// repeated inside it have different names: Subareas is an ArrayOfSubareaCliente made of
// SubareaCliente elements.
constexpr soap::Member kCliente[] = {
//   XML name                     kind           type                     flags                item name
    {"Area",                      Kind::String,  {},                      Optional | Nillable},
    {"Bairro",                    Kind::String,  {},                      Optional | Nillable},
    {"CEP",                       Kind::String,  {},                      Optional | Nillable},
    {"CPFCNPJ",                   Kind::String,  {},                      Optional | Nillable},
    {"Cidade",                    Kind::String,  {},                      Optional | Nillable},
    {"Cidades",                   Kind::Array,   "ArrayOfanyType",        Optional | Nillable, "anyType"},
    {"ClassificacaoPessoaCor",    Kind::String,  {},                      Optional | Nillable},
    {"Codigo",                    Kind::Double,  {},                      Optional},
    {"CodigoAtividade",           Kind::Int,     {},                      Optional},
    {"CodigoIntegracao",          Kind::String,  {},                      Optional | Nillable},
    {"CodigoPais",                Kind::Int,     {},                      Optional},
    {"Complemento",               Kind::String,  {},                      Optional | Nillable},
    {"DataCadastro",              Kind::String,  {},                      Optional | Nillable},
    {"DescricaoAtividade",        Kind::String,  {},                      Optional | Nillable},
    {"DescricaoPais",             Kind::String,  {},                      Optional | Nillable},
    {"Emails",                    Kind::String,  {},                      Optional | Nillable},
    {"EmailsContador",            Kind::String,  {},                      Optional | Nillable},
    {"EmailsContato",             Kind::String,  {},                      Optional | Nillable},
    {"EmailsTransportador",       Kind::String,  {},                      Optional | Nillable},
    {"Endereco",                  Kind::String,  {},                      Optional | Nillable},
    {"Exportacao",                Kind::Boolean, {},                      Optional},
    {"IM",                        Kind::String,  {},                      Optional | Nillable},
    {"InscricaoSuframa",          Kind::String,  {},                      Optional | Nillable},
    {"Latitude",                  Kind::Double,  {},                      Optional},
    {"Localidade",                Kind::Int,     {},                      Optional},
    {"Longitude",                 Kind::Double,  {},                      Optional},
    {"Nome",                      Kind::String,  {},                      Optional | Nillable},
    {"NomeFantasia",              Kind::String,  {},                      Optional | Nillable},
    {"Numero",                    Kind::String,  {},                      Optional | Nillable},
    {"NumeroDocumentoExportacao", Kind::String,  {},                      Optional | Nillable},
    {"PontoTransbordo",           Kind::Boolean, {},                      Optional},
    {"RGIE",                      Kind::String,  {},                      Optional | Nillable},
    {"Raio",                      Kind::Int,     {},                      Optional},
    {"RazaoSocial",               Kind::String,  {},                      Optional | Nillable},
    {"SalvarEndereco",            Kind::Boolean, {},                      Optional},
    {"SiglaPais",                 Kind::String,  {},                      Optional | Nillable},
    {"StatusEmails",              Kind::Boolean, {},                      Optional},
    {"StatusEmailsContador",      Kind::Boolean, {},                      Optional},
    {"StatusEmailsContato",       Kind::Boolean, {},                      Optional},
    {"StatusEmailsTransportador", Kind::Boolean, {},                      Optional},
    {"Subareas",                  Kind::Array,   "ArrayOfSubareaCliente", Optional | Nillable, "SubareaCliente"},
    {"Telefone1",                 Kind::String,  {},                      Optional | Nillable},
    {"Telefone2",                 Kind::String,  {},                      Optional | Nillable},
    {"Tipo",                      Kind::String,  {},                      Optional | Nillable},
    {"TipoArea",                  Kind::Enum,    "TipoArea",              Optional},
    {"UF",                        Kind::String,  {},                      Optional | Nillable},
};

// Inscricao_ST here, InscricaoST in the other Empresa.
constexpr soap::Member kObjetosDeValorEmpresa[] = {
//   XML name                              kind           type                                  flags
    {"ANTT",                               Kind::String,  {},                                   Optional | Nillable},
    {"Bairro",                             Kind::String,  {},                                   Optional | Nillable},
    {"CEP",                                Kind::String,  {},                                   Optional | Nillable},
    {"CNAE",                               Kind::String,  {},                                   Optional | Nillable},
    {"CNPJ",                               Kind::String,  {},                                   Optional | Nillable},
    {"CodigoIBGECidade",                   Kind::Int,     {},                                   Optional},
    {"CodigoIntegracao",                   Kind::String,  {},                                   Optional | Nillable},
    {"Complemento",                        Kind::String,  {},                                   Optional | Nillable},
    {"Contato",                            Kind::String,  {},                                   Optional | Nillable},
    {"DataEmissaoANTT",                    Kind::String,  {},                                   Optional | Nillable},
    {"DataFinalCertificado",               Kind::String,  {},                                   Optional | Nillable},
    {"DataInicialCertificado",             Kind::String,  {},                                   Optional | Nillable},
    {"DataValidadeANTT",                   Kind::String,  {},                                   Optional | Nillable},
    {"Email",                              Kind::String,  {},                                   Optional | Nillable},
    {"EmailAdministrativo",                Kind::String,  {},                                   Optional | Nillable},
    {"EmailContador",                      Kind::String,  {},                                   Optional | Nillable},
    {"Endereco",                           Kind::String,  {},                                   Optional | Nillable},
    {"Fax",                                Kind::String,  {},                                   Optional | Nillable},
    {"InscricaoEstadual",                  Kind::String,  {},                                   Optional | Nillable},
    {"Inscricao_ST",                       Kind::String,  {},                                   Optional | Nillable},
    {"NomeContador",                       Kind::String,  {},                                   Optional | Nillable},
    {"NomeFantasia",                       Kind::String,  {},                                   Optional | Nillable},
    {"Numero",                             Kind::String,  {},                                   Optional | Nillable},
    {"OptanteSimplesNacional",             Kind::Boolean, {},                                   Optional | Nillable},
    {"RazaoSocial",                        Kind::String,  {},                                   Optional | Nillable},
    {"Responsavel",                        Kind::String,  {},                                   Optional | Nillable},
    {"SenhaCertificado",                   Kind::String,  {},                                   Optional | Nillable},
    {"SerieCertificado",                   Kind::String,  {},                                   Optional | Nillable},
    {"Status",                             Kind::String,  {},                                   Optional | Nillable},
    {"StatusEmail",                        Kind::Boolean, {},                                   Optional},
    {"StatusEmailAdministrativo",          Kind::Boolean, {},                                   Optional},
    {"StatusEmailContador",                Kind::Boolean, {},                                   Optional},
    {"Suframa",                            Kind::String,  {},                                   Optional | Nillable},
    {"Telefone",                           Kind::String,  {},                                   Optional | Nillable},
    {"TelefoneContador",                   Kind::String,  {},                                   Optional | Nillable},
    {"TelefoneContato",                    Kind::String,  {},                                   Optional | Nillable},
    {"TipoInclusaoPedagioBaseCalculoICMS", Kind::Enum,    "TipoInclusaoPedagioBaseCalculoICMS", Optional},
};

// Branch in its short form, with an Int Codigo and two name fields. kEmbarcadorFilialFilial
// describes a different branch contract that has CodigoIntegracao and Descricao instead; CNPJ is
// the one member the two share, so one table cannot stand in for the other.
constexpr soap::Member kObjetosDeValorFilial[] = {
//   XML name        kind          type flags
    {"CNPJ",         Kind::String, {},  Optional | Nillable},
    {"Codigo",       Kind::Int,    {},  Optional},
    {"NomeFantasia", Kind::String, {},  Optional | Nillable},
    {"RazaoSocial",  Kind::String, {},  Optional | Nillable},
};

// Item type of ObjetosDeValor.ArrayOfMotorista in kArrays. CPF sorts ahead of Codigo because 'P'
// is a capital and 'o' is not. Ativo and Excluir are separate flags that may each be omitted, so a
// reader has to tell a missing flag from one sent as false if the difference matters to it.
constexpr soap::Member kObjetosDeValorMotorista[] = {
//   XML name   kind           type flags
    {"Ativo",   Kind::Boolean, {},  Optional},
    {"CPF",     Kind::String,  {},  Optional | Nillable},
    {"Codigo",  Kind::Int,     {},  Optional},
    {"Excluir", Kind::Boolean, {},  Optional},
    {"Nome",    Kind::String,  {},  Optional | Nillable},
};

// Here Endereco is the full record, so a city is given as a Localidade and not as text. TipoFilial
// names an enum of the same name: the first column is the element, the third is the type, and they
// may differ, as with PortadorConta and Pessoa in kDadosBancarios.
constexpr soap::Member kEmbarcadorFilialFilial[] = {
//   XML name            kind           type          flags
    {"Ativo",            Kind::Boolean, {},           Optional},
    {"CNPJ",             Kind::String,  {},           Optional | Nillable},
    {"CodigoAtividade",  Kind::Int,     {},           Optional},
    {"CodigoIntegracao", Kind::String,  {},           Optional | Nillable},
    {"Descricao",        Kind::String,  {},           Optional | Nillable},
    {"Endereco",         Kind::Record,  "Endereco",   Optional | Nillable},
    {"TipoFilial",       Kind::Enum,    "TipoFilial", Optional},
};

// HorarioFinalAcesso precedes HorarioInicioAcesso since 'F' is below 'I', so code that fills
// members by position meets the end of the period first. Both times are strings, and the table
// sets no format for them; Situacao is likewise text and not an enum.
constexpr soap::Member kPerfilAcesso[] = {
//   XML name               kind          type flags
    {"CodigoIntegracao",    Kind::String, {},  Optional | Nillable},
    {"Descricao",           Kind::String, {},  Optional | Nillable},
    {"HorarioFinalAcesso",  Kind::String, {},  Optional | Nillable},
    {"HorarioInicioAcesso", Kind::String, {},  Optional | Nillable},
    {"Protocolo",           Kind::Int,    {},  Optional},
    {"Situacao",            Kind::String, {},  Optional | Nillable},
};

// The Codigo and Descricao version of CentroResultado. The array name carries the namespace path
// because a second table for the same short name follows below.
constexpr soap::Member kEmbarcadorFinanceiroCentroResultado[] = {
//   XML name     kind          type flags
    {"Codigo",    Kind::Int,    {},  Optional},
    {"Descricao", Kind::String, {},  Optional | Nillable},
};

// Has both an Int Codigo, which can be omitted but not nil, and a string CodigoIntegracao, which
// can be either. Plano is plain text, not a link to another record.
constexpr soap::Member kPlanoDeConta[] = {
//   XML name            kind          type flags
    {"Codigo",           Kind::Int,    {},  Optional},
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
    {"Plano",            Kind::String, {},  Optional | Nillable},
};

// CodigoIntegradao is the service's spelling.
constexpr soap::Member kJustificativa[] = {
//   XML name            kind          type flags
    {"Codigo",           Kind::Int,    {},  Optional},
    {"CodigoIntegradao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// A record with a single member is still a record: the value is wrapped in its own
// CodigoIntegracao element. Turning it into a bare string would remove that level from the XML,
// including inside each item of ArrayOfContaContabil.
constexpr soap::Member kContaContabil[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
};

// Shares no member with the CentroResultado of kNsEmbarcadorFinanceiro: this one has a string code
// and an amount. Valor is a Decimal, unlike the Double coordinates of kCliente, so it should not
// pass through binary floating point, where a value such as 0.1 has no exact form.
constexpr soap::Member kEmbarcadorConfiguracaoContabilCentroResultado[] = {
//   XML name            kind           type flags
    {"CodigoIntegracao", Kind::String,  {},  Optional | Nillable},
    {"Valor",            Kind::Decimal, {},  Optional},
};

// Binds each member table to its contract name and namespace, grouped by namespace in the order
// the constants are declared. The member tables must stand above this one because it names them. A
// short name that occurs in two namespaces is qualified: Empresa under
// Dominio.ObjetosDeValor.Embarcador.Pessoas becomes Embarcador.Pessoas.Empresa, and the one under
// Dominio.ObjetosDeValor becomes ObjetosDeValor.Empresa. References from members and arrays use
// these exact strings, so "Empresa" alone would match neither entry. A new record needs a row here
// as well as its table, or it will not be in the span handed out below.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                                      namespace                          members
    {"Pessoa",                                          kNsEmbarcadorPessoas,              kPessoa},
    {"Embarcador.Pessoas.Empresa",                      kNsEmbarcadorPessoas,              kEmbarcadorPessoasEmpresa},
    {"GrupoPessoa",                                     kNsEmbarcadorPessoas,              kGrupoPessoa},
    {"DadosBancarios",                                  kNsEmbarcadorPessoas,              kDadosBancarios},
    {"Banco",                                           kNsEmbarcadorPessoas,              kBanco},
    {"Certificado",                                     kNsEmbarcadorPessoas,              kCertificado},
    {"Endereco",                                        kNsEmbarcadorLocalidade,           kEndereco},
    {"EnderecoDadosComplementares",                     kNsEmbarcadorLocalidade,           kEnderecoDadosComplementares},
    {"Pais",                                            kNsEmbarcadorLocalidade,           kPais},
    {"Regiao",                                          kNsEmbarcadorLocalidade,           kRegiao},
    {"MesoRegiao",                                      kNsWebService,                     kMesoRegiao},
    {"Localidade",                                      kNsObjetosDeValor,                 kLocalidade},
    {"Cliente",                                         kNsObjetosDeValor,                 kCliente},
    {"ObjetosDeValor.Empresa",                          kNsObjetosDeValor,                 kObjetosDeValorEmpresa},
    {"ObjetosDeValor.Filial",                           kNsObjetosDeValor,                 kObjetosDeValorFilial},
    {"ObjetosDeValor.Motorista",                        kNsObjetosDeValor,                 kObjetosDeValorMotorista},
    {"Embarcador.Filial.Filial",                        kNsEmbarcadorFilial,               kEmbarcadorFilialFilial},
    {"PerfilAcesso",                                    kNsEmbarcadorUsuarios,             kPerfilAcesso},
    {"Embarcador.Financeiro.CentroResultado",           kNsEmbarcadorFinanceiro,           kEmbarcadorFinanceiroCentroResultado},
    {"PlanoDeConta",                                    kNsEmbarcadorFinanceiro,           kPlanoDeConta},
    {"Justificativa",                                   kNsEmbarcadorFinanceiro,           kJustificativa},
    {"ContaContabil",                                   kNsEmbarcadorConfiguracaoContabil, kContaContabil},
    {"Embarcador.ConfiguracaoContabil.CentroResultado", kNsEmbarcadorConfiguracaoContabil, kEmbarcadorConfiguracaoContabilCentroResultado},
};

// Each array is placed in the namespace of its item record, and the last column repeats that
// record's contract name from kRecords. Qualification goes in front of the whole name, giving
// ObjetosDeValor.ArrayOfMotorista for items of ObjetosDeValor.Motorista. Item kind and item type
// belong together: with Kind::Record the type must name a record.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                      namespace                          item kind     item type
    {"ArrayOfDadosBancarios",           kNsEmbarcadorPessoas,              Kind::Record, "DadosBancarios"},
    {"ObjetosDeValor.ArrayOfMotorista", kNsObjetosDeValor,                 Kind::Record, "ObjetosDeValor.Motorista"},
    {"ArrayOfContaContabil",            kNsEmbarcadorConfiguracaoContabil, Kind::Record, "ContaContabil"},
};

} // namespace

// The tables are constexpr and so are initialised at compile time, which lets this be called even
// from the initialiser of a static object in another source file.
std::span<const soap::RecordDesc> partiesPlacesRecords()
{
    // The array converts to a span that takes its length from the declaration, so added rows are
    // counted without a separate constant. Nothing is copied; the view stays valid for the whole
    // run because the table has static storage.
    return kRecords;
}

// Arrays are handed out apart from records because their descriptor has another shape, an item
// kind and type in place of a member table. Neither call depends on the other having been made.
std::span<const soap::ArrayDesc> partiesPlacesArrays()
{
    // The caller gets a view of constant elements and owns nothing, so there is nothing to free,
    // and concurrent reads need no lock.
    return kArrays;
}

} // namespace vexor::contracts::freight
