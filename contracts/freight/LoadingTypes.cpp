/*
 * Describes, as constant data, the loading-side records of the freight service: what each one
 * carries on the wire, member by member. A member table gives the XML name, kind, type and flags
 * of the members; kRecords binds each table to a contract name and an XML namespace, and kArrays
 * declares lists of those records. Tables refer to each other by contract name as text, so
 * following a member to its type means matching strings, which the compiler does not check.
 * Nothing here changes at run time: the two functions at the end only hand out views of the
 * finished tables.
 */
#include "contracts/freight/LoadingTypes.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

// The text is the dotted type namespace alone; NsKind::DataContract says which sort of XML
// namespace it belongs to. An XML namespace is part of an element's identity, so a single changed
// character here would rename the elements of every record and array that uses the constant.
constexpr soap::Namespace kNsEmbarcadorCarga             {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Carga"};
// Kept apart from the namespace above because both hold a BlocoCarregamento, each with different
// members. In XML only the namespace tells the two apart.
constexpr soap::Namespace kNsEmbarcadorCargaMontagemCarga{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"};
// Used by the border and client sub-area entries at the end of kRecords and by the sub-area array.
constexpr soap::Namespace kNsEmbarcadorLogistica         {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Logistica"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

constexpr soap::Member kEmbarcadorCargaCarregamento[] = {
//   XML name                        kind          type                                flags                item name
    {"BlocosPedidosCarregamento",    Kind::Array,  "ArrayOfBlocosPedidosCarregamento", Optional | Nillable, "BlocosPedidosCarregamento"},
    {"CodigoIntegracaoFilial",       Kind::String, {},                                 Optional | Nillable},
    {"CodigoIntegracaoTipoCarga",    Kind::String, {},                                 Optional | Nillable},
    {"CodigoIntegracaoTipoOperacao", Kind::String, {},                                 Optional | Nillable},
    {"CodigoModeloVeicular",         Kind::String, {},                                 Optional | Nillable},
    {"Motorista",                    Kind::Record, "Embarcador.Carga.Motorista",       Optional | Nillable},
    {"NumeroCarregamento",           Kind::String, {},                                 Optional | Nillable},
    {"Observacao",                   Kind::String, {},                                 Optional | Nillable},
    {"ProtocoloCarregamento",        Kind::Int,    {},                                 Optional},
    {"ProtocoloIntegracaoCarga",     Kind::Int,    {},                                 Optional},
    {"ProtocoloPreCarga",            Kind::String, {},                                 Optional | Nillable},
    {"ProtocolosPedidos",            Kind::Array,  "ArrayOfint",                       Optional | Nillable, "int"},
    {"Reboque1",                     Kind::Record, "Embarcador.Frota.Veiculo",         Optional | Nillable},
    {"Veiculo",                      Kind::Record, "Embarcador.Frota.Veiculo",         Optional | Nillable},
};

// Takes a list of drivers where Embarcador.Carga.Carregamento takes a single Motorista record. The
// item name Motorista is the element written for each entry, while the type column holds the
// longer contract name: the list resolves through Embarcador.Carga.ArrayOfMotorista to
// Embarcador.Carga.Motorista. The two names serve different purposes and must not be swapped.
constexpr soap::Member kCarregamentoPreCarga[] = {
//   XML name          kind          type                                 flags                item name
    {"Motoristas",     Kind::Array,  "Embarcador.Carga.ArrayOfMotorista", Optional | Nillable, "Motorista"},
    {"NumeroPreCarga", Kind::String, {},                                  Optional | Nillable},
    {"Transportador",  Kind::Record, "Embarcador.Pessoas.Empresa",        Optional | Nillable},
    {"Veiculo",        Kind::Record, "Embarcador.Frota.Veiculo",          Optional | Nillable},
};

// Weights, quantities and values are Decimal rather than Double, so amounts such as 0.1 keep their
// exact base-ten form. The table states no relation between Quantidade, ValorUnitario and Valor;
// code that fills the record has to keep them consistent. A name that is the beginning of another
// sorts first, hence Quantidade before QuantidadePlanejada and Valor before ValorUnitario.
constexpr soap::Member kCargaPedidoProduto[] = {
//   XML name                       kind           type flags
    {"NumeroLotePedidoProdutoLote", Kind::String,  {},  Optional | Nillable},
    {"PesoTotalEmbalagem",          Kind::Decimal, {},  Optional},
    {"PesoUnitario",                Kind::Decimal, {},  Optional},
    {"Produto",                     Kind::String,  {},  Optional | Nillable},
    {"Quantidade",                  Kind::Decimal, {},  Optional},
    {"QuantidadePlanejada",         Kind::Decimal, {},  Optional},
    {"Valor",                       Kind::Decimal, {},  Optional},
    {"ValorUnitario",               Kind::Decimal, {},  Optional},
};

// The order of these two near-identical names is decided right after their common start
// ProtocoloCarga: the next character is A (65) in the first and s (115) in the second. The first
// member is one protocol number; the second is a list whose entries are written as int elements.
constexpr soap::Member kAgrupamentoCarga[] = {
//   XML name                    kind         type          flags                item name
    {"ProtocoloCargaAgrupadora", Kind::Int,   {},           Optional},
    {"ProtocoloCargasAgrupadas", Kind::Array, "ArrayOfint", Optional | Nillable, "int"},
};

// The three members are references to other records. All are Optional and Nillable, so a reader
// has to cope with a distribution in which none of them is present.
constexpr soap::Member kDistribuicao[] = {
//   XML name                     kind          type                          flags
    {"TipoOperacao",              Kind::Record, "TipoOperacao",               Optional | Nillable},
    {"TransportadorDistribuidor", Kind::Record, "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"Veiculo",                   Kind::Record, "Embarcador.Frota.Veiculo",   Optional | Nillable},
};

// The load is referred to by its Int protocol number, not by an embedded load record. The creation
// date and the EDI content both travel as plain strings, so this table fixes neither a date format
// nor a structure for the content.
constexpr soap::Member kEDINotfis[] = {
//   XML name          kind          type flags
    {"DataCriacaoEDI", Kind::String, {},  Optional | Nillable},
    {"EDI",            Kind::String, {},  Optional | Nillable},
    {"ProtocoloCarga", Kind::Int,    {},  Optional},
};

// The approvers are reached in two steps: Aprovadores names ArrayOfFreteNegociadoAprovador, which
// kArrays maps to the FreteNegociadoAprovador record below. Renaming that record means changing
// its row in kRecords and the item type in kArrays together. The operator, by contrast, is held
// flat in two strings.
constexpr soap::Member kFreteNegociado[] = {
//   XML name        kind          type                              flags                item name
    {"Aprovadores",  Kind::Array,  "ArrayOfFreteNegociadoAprovador", Optional | Nillable, "FreteNegociadoAprovador"},
    {"CPFOperador",  Kind::String, {},                               Optional | Nillable},
    {"NomeOperador", Kind::String, {},                               Optional | Nillable},
};

// Item record of the Aprovadores list. It has the same two facts as the operator members of
// kFreteNegociado, but under shorter XML names, so the two cannot share a table.
constexpr soap::Member kFreteNegociadoAprovador[] = {
//   XML name kind          type flags
    {"CPF",   Kind::String, {},  Optional | Nillable},
    {"Nome",  Kind::String, {},  Optional | Nillable},
};

// Policy and endorsement numbers are strings like the CNPJ members, which keeps leading zeros and
// any punctuation that an integer kind would lose. Nome sorts before Numero because they first
// differ at the third character, m before u.
constexpr soap::Member kAverbacao[] = {
//   XML name           kind          type flags
    {"CNPJResponsavel", Kind::String, {},  Optional | Nillable},
    {"CNPJSeguradora",  Kind::String, {},  Optional | Nillable},
    {"NomeSeguradora",  Kind::String, {},  Optional | Nillable},
    {"NumeroApolice",   Kind::String, {},  Optional | Nillable},
    {"NumeroAverbacao", Kind::String, {},  Optional | Nillable},
};

// Arquivo is declared as a String, not as a binary kind, so whoever fills it supplies text that
// XML can carry. The extension is a member of its own, separate from Nome.
constexpr soap::Member kAnexo[] = {
//   XML name    kind          type flags
    {"Arquivo",  Kind::String, {},  Optional | Nillable},
    {"Extensao", Kind::String, {},  Optional | Nillable},
    {"Nome",     Kind::String, {},  Optional | Nillable},
};

// CNPJsDoTipoCargaNoEmbarcador stands before ClasseONU although a dictionary would put it after:
// the second characters are N (78) and l (108), and character codes decide. Sorting this table
// without regard to case would break the wire order.
constexpr soap::Member kTipoCargaEmbarcador[] = {
//   XML name                        kind          type             flags                item name
    {"CNPJsDoTipoCargaNoEmbarcador", Kind::Array,  "ArrayOfstring", Optional | Nillable, "string"},
    {"ClasseONU",                    Kind::String, {},              Optional | Nillable},
    {"CodigoIntegracao",             Kind::String, {},              Optional | Nillable},
    {"CodigoPSNONU",                 Kind::String, {},              Optional | Nillable},
    {"Descricao",                    Kind::String, {},              Optional | Nillable},
    {"ObservacaoONU",                Kind::String, {},              Optional | Nillable},
    {"SequenciaONU",                 Kind::String, {},              Optional | Nillable},
};

// Boolean and Enum members here are Optional but not Nillable: they may be left out, but not sent
// as an explicit nil. Strings and arrays may be either. A caller therefore has to keep "absent"
// apart from false, above all for the two blocking switches. De sorts before Dos in their names,
// which fixes their order.
constexpr soap::Member kTipoOperacao[] = {
//   XML name                                kind           type                       flags                item name
    {"Atualizar",                            Kind::Boolean, {},                        Optional},
    {"BloquearEmissaoDeEntidadeSemCadastro", Kind::Boolean, {},                        Optional},
    {"BloquearEmissaoDosDestinatario",       Kind::Boolean, {},                        Optional},
    {"CNPJsDaOperacao",                      Kind::Array,   "ArrayOfstring",           Optional | Nillable, "string"},
    {"CNPJsDestinatariosNaoAutorizados",     Kind::Array,   "ArrayOfstring",           Optional | Nillable, "string"},
    {"CodigoIntegracao",                     Kind::String,  {},                        Optional | Nillable},
    {"Descricao",                            Kind::String,  {},                        Optional | Nillable},
    {"ModalPropostaMultimodal",              Kind::Enum,    "ModalPropostaMultimodal", Optional},
    {"TipoCobrancaMultimodal",               Kind::Enum,    "TipoCobrancaMultimodal",  Optional},
    {"TipoPropostaMultimodal",               Kind::Enum,    "TipoPropostaMultimodal",  Optional},
    {"TipoServicoMultimodal",                Kind::Enum,    "TipoServicoMultimodal",   Optional},
};

// DivisaoCapacidade opens the deepest chain in these tables: the array
// ArrayOfDivisaoCapacidadeModeloVeicular leads to the record DivisaoCapacidadeModeloVeicular, that
// one to UnidadeDeMedida, and its last member to an enumeration. CodigoIntegracao and
// CodigoInterno are two different codes, the first a String and the second an Int; they part at g
// against r, which gives their order.
constexpr soap::Member kModeloVeicular[] = {
//   XML name                            kind           type                                      flags                item name
    {"CodigoAgrupamentoCarga",           Kind::String,  {},                                       Optional | Nillable},
    {"CodigoIntegracao",                 Kind::String,  {},                                       Optional | Nillable},
    {"CodigoInterno",                    Kind::Int,     {},                                       Optional},
    {"Descricao",                        Kind::String,  {},                                       Optional | Nillable},
    {"DivisaoCapacidade",                Kind::Array,   "ArrayOfDivisaoCapacidadeModeloVeicular", Optional | Nillable, "DivisaoCapacidadeModeloVeicular"},
    {"QuantidadeExtraExcedenteTolerado", Kind::Decimal, {},                                       Optional},
    {"TipoModeloVeicular",               Kind::Enum,    "TipoModeloVeicularCarga",                Optional},
};

// Coluna and Piso are Nillable while Codigo, also an Int, is not. A division can thus say
// explicitly that it has no column or floor, and a reader must not turn that nil into 0, which
// would be a position of its own. Capacidade is only a number; its unit comes from
// UnidadeDeMedida, which may itself be absent.
constexpr soap::Member kDivisaoCapacidadeModeloVeicular[] = {
//   XML name           kind           type               flags
    {"Capacidade",      Kind::Decimal, {},                Optional},
    {"Codigo",          Kind::Int,     {},                Optional},
    {"Coluna",          Kind::Int,     {},                Optional | Nillable},
    {"Descricao",       Kind::String,  {},                Optional | Nillable},
    {"Piso",            Kind::Int,     {},                Optional | Nillable},
    {"UnidadeDeMedida", Kind::Record,  "UnidadeDeMedida", Optional | Nillable},
};

// The record and its last member have similar names but are distinct: UnidadeDeMedida is this
// record, and UnidadeMedida is an enumeration member inside it. The enumeration is referred to by
// the qualified contract name Enumeradores.UnidadeMedida, while the element on the wire is plain
// UnidadeMedida.
constexpr soap::Member kUnidadeDeMedida[] = {
//   XML name         kind          type                          flags
    {"Codigo",        Kind::Int,    {},                           Optional},
    {"Descricao",     Kind::String, {},                           Optional | Nillable},
    {"UnidadeMedida", Kind::Enum,   "Enumeradores.UnidadeMedida", Optional},
};

// tipoMotorista starts with a small letter and therefore comes last.
constexpr soap::Member kEmbarcadorCargaMotorista[] = {
//   XML name                     kind           type                          flags                item name
    {"Ativo",                     Kind::Boolean, {},                           Optional | Nillable},
    {"CPF",                       Kind::String,  {},                           Optional | Nillable},
    {"CategoriaCNH",              Kind::String,  {},                           Optional | Nillable},
    {"Codigo",                    Kind::Int,     {},                           Optional},
    {"CodigoIntegracao",          Kind::String,  {},                           Optional | Nillable},
    {"DadosBancarios",            Kind::Record,  "DadosBancarios",             Optional | Nillable},
    {"DataAdmissao",              Kind::String,  {},                           Optional | Nillable},
    {"DataEmissaoRG",             Kind::String,  {},                           Optional | Nillable},
    {"DataHabilitacao",           Kind::String,  {},                           Optional | Nillable},
    {"DataNascimento",            Kind::String,  {},                           Optional | Nillable},
    {"DataSuspensaoFim",          Kind::String,  {},                           Optional | Nillable},
    {"DataSuspensaoInicio",       Kind::String,  {},                           Optional | Nillable},
    {"DataValidadeGR",            Kind::String,  {},                           Optional | Nillable},
    {"DataVencimentoHabilitacao", Kind::String,  {},                           Optional | Nillable},
    {"Email",                     Kind::String,  {},                           Optional | Nillable},
    {"Endereco",                  Kind::Record,  "Endereco",                   Optional | Nillable},
    {"Escolaridade",              Kind::Enum,    "Escolaridade",               Optional | Nillable},
    {"EstadoCivil",               Kind::Enum,    "EstadoCivil",                Optional | Nillable},
    {"EstadoRG",                  Kind::String,  {},                           Optional | Nillable},
    {"ListaContatos",             Kind::Array,   "ArrayOfMotoristaContato",    Optional | Nillable, "MotoristaContato"},
    {"ListaDadosBancarios",       Kind::Array,   "ArrayOfDadosBancarios",      Optional | Nillable, "DadosBancarios"},
    {"MotivoBloqueio",            Kind::String,  {},                           Optional | Nillable},
    {"Nome",                      Kind::String,  {},                           Optional | Nillable},
    {"NumeroCartao",              Kind::String,  {},                           Optional | Nillable},
    {"NumeroHabilitacao",         Kind::String,  {},                           Optional | Nillable},
    {"NumeroPISPASEP",            Kind::String,  {},                           Optional | Nillable},
    {"OrgaoEmissorRG",            Kind::Enum,    "OrgaoEmissorRG",             Optional | Nillable},
    {"RG",                        Kind::String,  {},                           Optional | Nillable},
    {"Transportador",             Kind::Record,  "Embarcador.Pessoas.Empresa", Optional | Nillable},
    {"tipoMotorista",             Kind::Enum,    "TipoMotorista",              Optional},
};

// Item record of ListaContatos in the driver table above. TipoParentesco is the one member without
// Nillable: a contact with no known relationship leaves the element out instead of sending nil.
// The birth date is text, as the dates of the driver are.
constexpr soap::Member kMotoristaContato[] = {
//   XML name          kind          type              flags
    {"CPF",            Kind::String, {},               Optional | Nillable},
    {"DataNascimento", Kind::String, {},               Optional | Nillable},
    {"Email",          Kind::String, {},               Optional | Nillable},
    {"Nome",           Kind::String, {},               Optional | Nillable},
    {"Telefone",       Kind::String, {},               Optional | Nillable},
    {"TipoParentesco", Kind::Enum,   "TipoParentesco", Optional},
};

// CNPJ, CPF and CodigoIntegracao follow each other by their second characters: N (78), P (80), o
// (111). PerfilAcesso is a nested record and may be absent or nil, so the profile has to be tested
// before it is used.
constexpr soap::Member kFuncionario[] = {
//   XML name            kind          type             flags
    {"CNPJ",             Kind::String, {},              Optional | Nillable},
    {"CPF",              Kind::String, {},              Optional | Nillable},
    {"CodigoIntegracao", Kind::String, {},              Optional | Nillable},
    {"Email",            Kind::String, {},              Optional | Nillable},
    {"Login",            Kind::String, {},              Optional | Nillable},
    {"Nome",             Kind::String, {},              Optional | Nillable},
    {"PerfilAcesso",     Kind::Record, "PerfilAcesso",  Optional | Nillable},
    {"RG",               Kind::String, {},              Optional | Nillable},
    {"Telefone",         Kind::String, {},              Optional | Nillable},
    {"TipoComercial",    Kind::Enum,   "TipoComercial", Optional},
};

// Looks like the shared code-and-description table below, but CodigoIntegracao is an Int here and
// a String there. Merging the two would change the declared type of the code, and with it the
// flags, since the Int is not Nillable.
constexpr soap::Member kPropostaComercial[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::Int,    {},  Optional},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// The code-and-description records share this shape.
constexpr soap::Member kCodigoDescricao[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

// Carries the code alone, with no Descricao, and so has a table of its own instead of using
// kCodigoDescricao.
constexpr soap::Member kDoca[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
};

// Members of the BlocoCarregamento in the MontagemCarga namespace. The record of the same short
// name in the Carga namespace uses kCodigoDescricao, so a value of one cannot be written with the
// descriptor of the other. Here Codigo is an Int that may be absent but not nil.
constexpr soap::Member kEmbarcadorCargaMontagemCargaBlocoCarregamento[] = {
//   XML name  kind          type flags
    {"Bloco",  Kind::String, {},  Optional | Nillable},
    {"Codigo", Kind::Int,    {},  Optional},
};

// FronteiraOutroLado refers back to this same record, which works because the type is given by
// name and not by pointer. Since the member may be absent or nil, real data can end the chain;
// code that walks the types themselves has to remember which records it has visited, or Fronteira
// would lead to Fronteira without end.
constexpr soap::Member kFronteira[] = {
//   XML name                     kind          type          flags
    {"CodigoFronteiraEmbarcador", Kind::String, {},           Optional | Nillable},
    {"CodigoIntegracao",          Kind::String, {},           Optional | Nillable},
    {"Descricao",                 Kind::String, {},           Optional | Nillable},
    {"FronteiraOutroLado",        Kind::Record, "Fronteira",  Optional | Nillable},
    {"Localidade",                Kind::Record, "Localidade", Optional | Nillable},
};

// CodigoCliente is a Double while Codigo is an Int. A double holds whole numbers exactly up to
// 2^53, that is 9007199254740992, far beyond a 32-bit integer, but it must be written without
// rounding or a shortened exponent form to keep every digit of the code. For TipoSubarea the
// element name and the contract name of its enumeration differ, so each column has to be kept as
// it is.
constexpr soap::Member kSubareaCliente[] = {
//   XML name         kind          type                      flags
    {"Area",          Kind::String, {},                       Optional | Nillable},
    {"Codigo",        Kind::Int,    {},                       Optional},
    {"CodigoCliente", Kind::Double, {},                       Optional},
    {"Descricao",     Kind::String, {},                       Optional | Nillable},
    {"TipoSubarea",   Kind::Enum,   "TipoTipoSubareaCliente", Optional},
};

// Binds each contract name to its namespace and member table, and has to follow the tables because
// it names them. A contract name is the plain XML type name where that is enough and a qualified
// one where it is not: the two BlocoCarregamento records would otherwise collide. Five records,
// from CentroCusto to Embarcador.Carga.BlocoCarregamento, point at the one table kCodigoDescricao,
// so adding a member there changes all five. A record that needs a further member must first get a
// table of its own.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                                       namespace                        members
    {"Embarcador.Carga.Carregamento",                    kNsEmbarcadorCarga,              kEmbarcadorCargaCarregamento},
    {"CarregamentoPreCarga",                             kNsEmbarcadorCarga,              kCarregamentoPreCarga},
    {"CargaPedidoProduto",                               kNsEmbarcadorCarga,              kCargaPedidoProduto},
    {"AgrupamentoCarga",                                 kNsEmbarcadorCarga,              kAgrupamentoCarga},
    {"Distribuicao",                                     kNsEmbarcadorCarga,              kDistribuicao},
    {"EDINotfis",                                        kNsEmbarcadorCarga,              kEDINotfis},
    {"FreteNegociado",                                   kNsEmbarcadorCarga,              kFreteNegociado},
    {"FreteNegociadoAprovador",                          kNsEmbarcadorCarga,              kFreteNegociadoAprovador},
    {"Averbacao",                                        kNsEmbarcadorCarga,              kAverbacao},
    {"Anexo",                                            kNsEmbarcadorCarga,              kAnexo},
    {"TipoCargaEmbarcador",                              kNsEmbarcadorCarga,              kTipoCargaEmbarcador},
    {"TipoOperacao",                                     kNsEmbarcadorCarga,              kTipoOperacao},
    {"ModeloVeicular",                                   kNsEmbarcadorCarga,              kModeloVeicular},
    {"DivisaoCapacidadeModeloVeicular",                  kNsEmbarcadorCarga,              kDivisaoCapacidadeModeloVeicular},
    {"UnidadeDeMedida",                                  kNsEmbarcadorCarga,              kUnidadeDeMedida},
    {"Embarcador.Carga.Motorista",                       kNsEmbarcadorCarga,              kEmbarcadorCargaMotorista},
    {"MotoristaContato",                                 kNsEmbarcadorCarga,              kMotoristaContato},
    {"Funcionario",                                      kNsEmbarcadorCarga,              kFuncionario},
    {"PropostaComercial",                                kNsEmbarcadorCarga,              kPropostaComercial},
    {"CentroCusto",                                      kNsEmbarcadorCarga,              kCodigoDescricao},
    {"TipoDetalhe",                                      kNsEmbarcadorCarga,              kCodigoDescricao},
    {"FaixaTemperatura",                                 kNsEmbarcadorCarga,              kCodigoDescricao},
    {"EmpresaResponsavel",                               kNsEmbarcadorCarga,              kCodigoDescricao},
    {"Embarcador.Carga.BlocoCarregamento",               kNsEmbarcadorCarga,              kCodigoDescricao},
    {"Doca",                                             kNsEmbarcadorCarga,              kDoca},
    {"Embarcador.Carga.MontagemCarga.BlocoCarregamento", kNsEmbarcadorCargaMontagemCarga, kEmbarcadorCargaMontagemCargaBlocoCarregamento},
    {"Fronteira",                                        kNsEmbarcadorLogistica,          kFronteira},
    {"SubareaCliente",                                   kNsEmbarcadorLogistica,          kSubareaCliente},
};

// Each item type must repeat a contract name from kRecords exactly, qualification included:
// Embarcador.Carga.ArrayOfMotorista holds Embarcador.Carga.Motorista, not Motorista. The item kind
// is Record throughout, since lists of simple values such as ArrayOfint are only referred to by
// members here. The element name of an item is not stored in this table; a member that uses an
// array gives it in its last column. Array and item share a namespace in every row.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                                              namespace                        item kind     item type
    {"ArrayOfCarregamento",                                     kNsEmbarcadorCarga,              Kind::Record, "Embarcador.Carga.Carregamento"},
    {"ArrayOfCargaPedidoProduto",                               kNsEmbarcadorCarga,              Kind::Record, "CargaPedidoProduto"},
    {"ArrayOfDistribuicao",                                     kNsEmbarcadorCarga,              Kind::Record, "Distribuicao"},
    {"ArrayOfEDINotfis",                                        kNsEmbarcadorCarga,              Kind::Record, "EDINotfis"},
    {"ArrayOfFreteNegociadoAprovador",                          kNsEmbarcadorCarga,              Kind::Record, "FreteNegociadoAprovador"},
    {"ArrayOfAnexo",                                            kNsEmbarcadorCarga,              Kind::Record, "Anexo"},
    {"ArrayOfTipoCargaEmbarcador",                              kNsEmbarcadorCarga,              Kind::Record, "TipoCargaEmbarcador"},
    {"ArrayOfTipoOperacao",                                     kNsEmbarcadorCarga,              Kind::Record, "TipoOperacao"},
    {"ArrayOfModeloVeicular",                                   kNsEmbarcadorCarga,              Kind::Record, "ModeloVeicular"},
    {"ArrayOfDivisaoCapacidadeModeloVeicular",                  kNsEmbarcadorCarga,              Kind::Record, "DivisaoCapacidadeModeloVeicular"},
    {"Embarcador.Carga.ArrayOfMotorista",                       kNsEmbarcadorCarga,              Kind::Record, "Embarcador.Carga.Motorista"},
    {"ArrayOfMotoristaContato",                                 kNsEmbarcadorCarga,              Kind::Record, "MotoristaContato"},
    {"Embarcador.Carga.ArrayOfBlocoCarregamento",               kNsEmbarcadorCarga,              Kind::Record, "Embarcador.Carga.BlocoCarregamento"},
    {"Embarcador.Carga.MontagemCarga.ArrayOfBlocoCarregamento", kNsEmbarcadorCargaMontagemCarga, Kind::Record, "Embarcador.Carga.MontagemCarga.BlocoCarregamento"},
    {"ArrayOfSubareaCliente",                                   kNsEmbarcadorLogistica,          Kind::Record, "SubareaCliente"},
};

} // namespace

// Gives access to kRecords, which is otherwise private to this source file. The order of the
// entries is that of the table, so it stays the same on each call.
std::span<const soap::RecordDesc> loadingTypesRecords()
{
    // The array converts to a span that carries its length, so a new row needs no count to be
    // updated. The span does not own the rows, but they have static storage and stay valid for the
    // whole run. As constexpr data they are also ready before any dynamic initialisation, so a
    // call made during start-up already sees them complete.
    return kRecords;
}

// Counterpart of loadingTypesRecords for the list types. The two results belong together: the item
// types named here are found among the records returned there, so using the arrays alone leaves
// those names without a definition.
std::span<const soap::ArrayDesc> loadingTypesArrays()
{
    // Again a view and not a copy; the elements are const, so a caller that wants to alter a
    // descriptor has to copy it first.
    return kArrays;
}

} // namespace vexor::contracts::freight
