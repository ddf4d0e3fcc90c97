/*
 * Describes one web service as constant tables and enters them in the SOAP registries when the
 * unit loads. Member tables feed kRecords, kArrays gives the item type of each list, and members,
 * parameters, results and type steps refer to both by contract name, so a rename must be made
 * wherever the name is spelled. At load the namespace is built from the environment setting, the
 * catalogue is filled, one SOAP and two HTTP interfaces are registered, and kTypeSteps becomes a
 * plan that is run against the type registry. A unit counter decides whether an initialise call
 * registers anything.
 */
#include "contracts/services/SiviraFullWebService.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/ServiceSettings.h"

#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::Member;
using soap::NoFlags;
using soap::Nillable;
using soap::Optional;
using soap::Ref;

// The service namespace comes from a setting; registration passes it.
constexpr soap::Namespace kNs{soap::NsKind::Binding};

// The columns are element name, kind, contract type for a record or array, flags and, for some
// arrays, a fifth value equal to the item type in kArrays. Throughout these tables strings,
// records and arrays are Optional, while numbers, dates and booleans are NoFlags or Nillable. A
// Nillable member such as vlPeso can tell null from 0.
constexpr Member kProgramacao[] = {
    {"nrProgramacao",             Kind::String,   {},                               Optional},
    {"cdProduto",                 Kind::String,   {},                               Optional},
    {"vlPeso",                    Kind::Decimal,  {},                               Nillable},
    {"cdTipoCarga",               Kind::String,   {},                               Optional},
    {"nrCGCCPFLocalCarregamento", Kind::String,   {},                               Optional},
    {"dtPrevIniCarreg",           Kind::DateTime, {},                               NoFlags},
    {"dtPrevFimCarreg",           Kind::DateTime, {},                               NoFlags},
    {"dtConfirmacao",             Kind::DateTime, {},                               NoFlags},
    {"destinatarios",             Kind::Array,    "ArrayOfDestinatarioProgramacao", Optional, "DestinatarioProgramacao"},
};
// Item of the destinatarios list above, reached through ArrayOfDestinatarioProgramacao.
// flTrocaNota is a String here, not a Boolean, so its text passes as it stands.
constexpr Member kDestinatarioProgramacao[] = {
    {"nrCGCCPFLocalDescarga",  Kind::String,   {}, Optional},
    {"dsCliDestino",           Kind::String,   {}, Optional},
    {"cdCidDestino",           Kind::String,   {}, Optional},
    {"dtPrevChegada",          Kind::DateTime, {}, NoFlags},
    {"cdProdutoDestinatario",  Kind::String,   {}, Optional},
    {"vlProdutoDestinatario",  Kind::Decimal,  {}, Nillable},
    {"nrControleProgramacao1", Kind::String,   {}, Optional},
    {"Observacao",             Kind::String,   {}, Optional},
    {"flTrocaNota",            Kind::String,   {}, Optional},
};
// Result of both sgrImportarProgramacao and sgrAdicionarProgramacao, so a change here alters two
// operations. The type of ReturnDataset is qualified with the outer name because the edit result
// has a dataset type with the same short name.
constexpr Member kSgrAdicionarProgramacaoResult[] = {
    {"ReturnID",          Kind::Int,    {},                                            NoFlags},
    {"ReturnDescription", Kind::String, {},                                            Optional},
    {"ReturnDataset",     Kind::Record, "sgrAdicionarProgramacaoResult.ReturnDataset", Optional},
};
// Has the same three members as the result above but needs its own table, because its
// ReturnDataset names another contract type. Only sgrEditarProgramacao returns it.
constexpr Member kSgrEditarProgramacaoResult[] = {
    {"ReturnID",          Kind::Int,    {},                                         NoFlags},
    {"ReturnDescription", Kind::String, {},                                         Optional},
    {"ReturnDataset",     Kind::Record, "sgrEditarProgramacaoResult.ReturnDataset", Optional},
};
// Used by two rows of kRecords, one for each qualified ReturnDataset name, so both contract types
// get the same content from one table.
constexpr Member kReturnDataset[] = {
    {"schema", Kind::XmlDocument, {}, Ref}, // the dataset's schema element, by reference
};
// Uses Codigo and Mensagem where the add and edit results use ReturnID and ReturnDescription, and
// has no dataset. Code that reads the three results therefore cannot share member names.
constexpr Member kSgrCancelaProgramacaoResult[] = {
    {"Codigo",   Kind::Int,    {}, NoFlags},
    {"Mensagem", Kind::String, {}, Optional},
};
// Outermost of the nested reservation types: this result holds one sgrRetornaReservasCliente,
// whose Table member is an ArrayOfTable1, whose items are Table1 records. The inner record has the
// same name as the operation, but the two live in separate tables and do not clash.
constexpr Member kSgrRetornaReservasClienteResult[] = {
    {"sgrRetornaReservasCliente", Kind::Record, "sgrRetornaReservasCliente", Optional},
};
// The member is called Table while its items are called Table1, so the fifth value cannot be
// derived from the member name.
constexpr Member kSgrRetornaReservasCliente[] = {
    {"Table", Kind::Array, "ArrayOfTable1", Optional, "Table1"},
};
// One row of the reservation answer. The control numbers run from 1 to 4 and then 6, so they
// cannot be walked with a plain running index. The four dates carry no flag, while the other
// members are Optional strings, including NRPLACA and FLSITUACAO.
constexpr Member kTable1[] = {
    {"CDMONIT",                Kind::String,   {}, Optional},
    {"CDPROGRAMACAO",          Kind::String,   {}, Optional},
    {"NRPLACA",                Kind::String,   {}, Optional},
    {"CARRETA1",               Kind::String,   {}, Optional},
    {"NRCPFMOT",               Kind::String,   {}, Optional},
    {"DSMOT",                  Kind::String,   {}, Optional},
    {"FLSITUACAO",             Kind::String,   {}, Optional},
    {"DSFLSITUACAO",           Kind::String,   {}, Optional},
    {"CDCIDORIG",              Kind::String,   {}, Optional},
    {"DSNOMECIDORIG",          Kind::String,   {}, Optional},
    {"CDCIDDEST",              Kind::String,   {}, Optional},
    {"DSNOMECIDDEST",          Kind::String,   {}, Optional},
    {"NRCONTROLEPROGRAMACAO1", Kind::String,   {}, Optional},
    {"NRCONTROLEPROGRAMACAO2", Kind::String,   {}, Optional},
    {"NRCONTROLEPROGRAMACAO3", Kind::String,   {}, Optional},
    {"NRCONTROLEPROGRAMACAO4", Kind::String,   {}, Optional},
    {"NRCONTROLEPROGRAMACAO6", Kind::String,   {}, Optional},
    {"DTINCL",                 Kind::DateTime, {}, NoFlags},
    {"CARACTERISTICAVEICULO",  Kind::String,   {}, Optional},
    {"DSNOMEDESTINATARIO",     Kind::String,   {}, Optional},
    {"DTPREVORIG",             Kind::DateTime, {}, NoFlags},
    {"DTPREVCHEGADA",          Kind::DateTime, {}, NoFlags},
    {"DTULTPOS",               Kind::DateTime, {}, NoFlags},
    {"PROGRAMADORINCLUSAO",    Kind::String,   {}, Optional},
};
// Common answer of Autenticar and of the operations whose names begin with Importar or Cancelar. A
// change here reaches all of them, and also the HTTP bindings, which return the same record as an
// element.
constexpr Member kRetorno[] = {
    {"Id",            Kind::Int,    {}, NoFlags},
    {"Mensagem",      Kind::String, {}, Optional},
    {"Identificador", Kind::String, {}, Optional},
};
// Root of the deepest request: Entregas leads through ArrayOfEntrega to Entrega, its NotasFiscais
// to WSIntegracaoRavex.NotaFiscal, and the Itens of that to Item. Motorista and Produto are plain
// strings here and have nothing to do with the records of the same short names. The two
// temperatures are Nillable, which keeps a real 0 apart from no value. ViagemPrioritaria is an Int
// although PossuiOrdemEspecial is a Boolean.
constexpr Member kWSIntegracaoRavex_Viagem[] = {
    {"Identificador",           Kind::String,   {},               Optional},
    {"EstimativaInicio",        Kind::DateTime, {},               NoFlags},
    {"EstimativaFim",           Kind::DateTime, {},               NoFlags},
    {"IdCliente",               Kind::Int,      {},               Nillable},
    {"IdEmbarcador",            Kind::Int,      {},               Nillable},
    {"IdUnidade",               Kind::Int,      {},               Nillable},
    {"CNPJUnidade",             Kind::String,   {},               Optional},
    {"IdCooperativa",           Kind::Int,      {},               Nillable},
    {"IdTransportadora",        Kind::Int,      {},               Nillable},
    {"CodigoOrigem",            Kind::String,   {},               Optional},
    {"Origem",                  Kind::String,   {},               Optional},
    {"CodigoDestino",           Kind::String,   {},               Optional},
    {"Destino",                 Kind::String,   {},               Optional},
    {"TemperaturaMinima",       Kind::Int,      {},               Nillable},
    {"TemperaturaMaxima",       Kind::Int,      {},               Nillable},
    {"Produto",                 Kind::String,   {},               Optional},
    {"Observacoes",             Kind::String,   {},               Optional},
    {"Motorista",               Kind::String,   {},               Optional},
    {"Placa",                   Kind::String,   {},               Optional},
    {"FoneMotorista",           Kind::String,   {},               Optional},
    {"Tipo",                    Kind::String,   {},               Optional},
    {"Peso",                    Kind::Decimal,  {},               Nillable},
    {"Valor",                   Kind::Decimal,  {},               Nillable},
    {"Cubagem",                 Kind::Decimal,  {},               Nillable},
    {"ViagemPrioritaria",       Kind::Int,      {},               NoFlags},
    {"Entregas",                Kind::Array,    "ArrayOfEntrega", Optional},
    {"NumeroOrdemCarregamento", Kind::String,   {},               Optional},
    {"QtdCaixas",               Kind::Int,      {},               NoFlags},
    {"PossuiOrdemEspecial",     Kind::Boolean,  {},               NoFlags},
    {"InicioCarregamento",      Kind::DateTime, {},               Nillable},
    {"FimCarregamento",         Kind::DateTime, {},               Nillable},
    {"InicioPreFrio",           Kind::DateTime, {},               Nillable},
};
// Second level of a Viagem. Latitude and Longitude are Nillable, since 0 is a valid coordinate and
// could not stand for an unknown position. The four members from IniRecebManha to FimRecebTarde
// are strings rather than DateTime, so nothing in this table fixes their format. NotasFiscais
// needs the qualified array name, as that is how kArrays spells it.
constexpr Member kEntrega[] = {
    {"Sequencia",        Kind::Short,    {},                                    NoFlags},
    {"Codigo",           Kind::String,   {},                                    Optional},
    {"Referencia",       Kind::String,   {},                                    Optional},
    {"Latitude",         Kind::Decimal,  {},                                    Nillable},
    {"Longitude",        Kind::Decimal,  {},                                    Nillable},
    {"EstimativaInicio", Kind::DateTime, {},                                    NoFlags},
    {"EstimativaFim",    Kind::DateTime, {},                                    NoFlags},
    {"Peso",             Kind::Decimal,  {},                                    Nillable},
    {"Cubagem",          Kind::Decimal,  {},                                    Nillable},
    {"Valor",            Kind::Decimal,  {},                                    Nillable},
    {"Endereco",         Kind::String,   {},                                    Optional},
    {"Bairro",           Kind::String,   {},                                    Optional},
    {"Cidade",           Kind::String,   {},                                    Optional},
    {"TipoCliente",      Kind::String,   {},                                    Optional},
    {"NotasFiscais",     Kind::Array,    "WSIntegracaoRavex.ArrayOfNotaFiscal", Optional},
    {"QtdCaixas",        Kind::Int,      {},                                    NoFlags},
    {"TempoEntrega",     Kind::Int,      {},                                    Nillable},
    {"IniRecebManha",    Kind::String,   {},                                    Optional},
    {"FimRecebManha",    Kind::String,   {},                                    Optional},
    {"IniRecebTarde",    Kind::String,   {},                                    Optional},
    {"FimRecebTarde",    Kind::String,   {},                                    Optional},
};
// Third level of a Viagem. Sequencia is a Short, as in Entrega, but an UnsignedByte one level
// further down. Serie is a Nillable Int here, whereas kAnomalia carries its SerieNF as a String,
// so comparing the two needs a conversion. IdVendedor, IdPromotor and IdGerente are strings
// despite the prefix that marks Int members elsewhere.
constexpr Member kWSIntegracaoRavex_NotaFiscal[] = {
    {"Sequencia",          Kind::Short,    {},            NoFlags},
    {"Numero",             Kind::String,   {},            Optional},
    {"Serie",              Kind::Int,      {},            Nillable},
    {"TipoOperacao",       Kind::String,   {},            Optional},
    {"Referencia",         Kind::String,   {},            Optional},
    {"EstimativaInicio",   Kind::DateTime, {},            NoFlags},
    {"EstimativaFim",      Kind::DateTime, {},            NoFlags},
    {"Peso",               Kind::Decimal,  {},            Nillable},
    {"PesoLiquido",        Kind::Decimal,  {},            Nillable},
    {"Cubagem",            Kind::Decimal,  {},            Nillable},
    {"Valor",              Kind::Decimal,  {},            Nillable},
    {"Observacoes",        Kind::String,   {},            Optional},
    {"CodigoVendedor",     Kind::String,   {},            Optional},
    {"CodigoPromotor",     Kind::String,   {},            Optional},
    {"CodigoSupervisor",   Kind::String,   {},            Optional},
    {"CodigoGerente",      Kind::String,   {},            Optional},
    {"IdVendedor",         Kind::String,   {},            Optional},
    {"NomeVendedor",       Kind::String,   {},            Optional},
    {"FoneVendedor",       Kind::String,   {},            Optional},
    {"EmailVendedor",      Kind::String,   {},            Optional},
    {"NomeSupervisor",     Kind::String,   {},            Optional},
    {"FoneSupervisor",     Kind::String,   {},            Optional},
    {"EmailSupervisor",    Kind::String,   {},            Optional},
    {"IdPromotor",         Kind::String,   {},            Optional},
    {"NomePromotor",       Kind::String,   {},            Optional},
    {"FonePromotor",       Kind::String,   {},            Optional},
    {"EmailPromotor",      Kind::String,   {},            Optional},
    {"IdGerente",          Kind::String,   {},            Optional},
    {"NomeGerente",        Kind::String,   {},            Optional},
    {"FoneGerente",        Kind::String,   {},            Optional},
    {"EmailGerente",       Kind::String,   {},            Optional},
    {"Itens",              Kind::Array,    "ArrayOfItem", Optional},
    {"DivisaoEmpresarial", Kind::Int,      {},            Nillable},
    {"NumeroOrdem",        Kind::String,   {},            Optional},
    {"QtdCaixas",          Kind::Int,      {},            NoFlags},
    {"OrdemEspecial",      Kind::Boolean,  {},            NoFlags},
    {"NumeroPedido",       Kind::Int,      {},            Nillable},
};
// Innermost level of a Viagem. Sequencia is an unsignedByte, whose largest value is 255, so a list
// numbered from 1 has room for 255 items in one NotaFiscal. The decimals carry no flag, unlike
// those of the level above, so a 0 here cannot be told from a value that was not supplied.
constexpr Member kItem[] = {
    {"Sequencia",           Kind::UnsignedByte, {}, NoFlags},
    {"Codigo",              Kind::String,       {}, Optional},
    {"Descricao",           Kind::String,       {}, Optional},
    {"Unidade",             Kind::String,       {}, Optional},
    {"Quantidade",          Kind::Decimal,      {}, NoFlags},
    {"ValorUnitario",       Kind::Decimal,      {}, NoFlags},
    {"PesoUnitario",        Kind::Decimal,      {}, NoFlags},
    {"PesoTotalBruto",      Kind::Decimal,      {}, NoFlags},
    {"PesoTotalLiquido",    Kind::Decimal,      {}, NoFlags},
    {"PesoLiquidoUnitario", Kind::Decimal,      {}, NoFlags},
    {"CubagemUnitaria",     Kind::Decimal,      {}, NoFlags},
    {"Lote",                Kind::String,       {}, Optional},
    {"ValidoAte",           Kind::DateTime,     {}, Nillable},
    {"FabricadoEm",         Kind::DateTime,     {}, Nillable},
    {"DiasValidade",        Kind::Int,          {}, NoFlags},
};
// Request record of ImportarViagemPlanejada, separate from WSIntegracaoRavex.Viagem even where
// member names agree. Its Entregas member points to ArrayOfEntregaPlanejada, not ArrayOfEntrega,
// so the two lists cannot be exchanged. The totals are members of their own, and nothing in these
// tables ties them to the sums over the items.
constexpr Member kViagemPlanejada[] = {
    {"Id",               Kind::Int,      {},                        NoFlags},
    {"Identificador",    Kind::String,   {},                        Optional},
    {"DataCriacao",      Kind::DateTime, {},                        NoFlags},
    {"DataEstimada",     Kind::DateTime, {},                        NoFlags},
    {"CodigoRota",       Kind::String,   {},                        Optional},
    {"IdVeiculo",        Kind::Int,      {},                        NoFlags},
    {"PesoTotal",        Kind::Decimal,  {},                        NoFlags},
    {"PesoLiquidoTotal", Kind::Decimal,  {},                        NoFlags},
    {"CubagemTotal",     Kind::Decimal,  {},                        NoFlags},
    {"ValorTotal",       Kind::Decimal,  {},                        NoFlags},
    {"QtdCaixas",        Kind::Int,      {},                        NoFlags},
    {"QtdEntregas",      Kind::Int,      {},                        NoFlags},
    {"DataConfirmacao",  Kind::DateTime, {},                        Nillable},
    {"Observacoes",      Kind::String,   {},                        Optional},
    {"IdEmbarcador",     Kind::Int,      {},                        Nillable},
    {"IdUnidade",        Kind::Int,      {},                        Nillable},
    {"IdCooperativa",    Kind::Int,      {},                        Nillable},
    {"IdTransportadora", Kind::Int,      {},                        Nillable},
    {"Status",           Kind::Int,      {},                        NoFlags},
    {"Placa",            Kind::String,   {},                        Optional},
    {"CNPJUnidade",      Kind::String,   {},                        Optional},
    {"OrdemEmbarque",    Kind::String,   {},                        Optional},
    {"Doca",             Kind::String,   {},                        Optional},
    {"Entregas",         Kind::Array,    "ArrayOfEntregaPlanejada", Optional, "EntregaPlanejada"},
};
// Last level of a ViagemPlanejada: it has no list of its own, so no NotaFiscal or Item hangs below
// it. Sequencia is an Int here, but a Short in Entrega.
constexpr Member kEntregaPlanejada[] = {
    {"Id",               Kind::Int,      {}, NoFlags},
    {"DataCriacao",      Kind::DateTime, {}, NoFlags},
    {"CodigoCliente",    Kind::String,   {}, Optional},
    {"IdReferencia",     Kind::Int,      {}, NoFlags},
    {"PesoTotal",        Kind::Decimal,  {}, NoFlags},
    {"PesoLiquidoTotal", Kind::Decimal,  {}, NoFlags},
    {"CubagemTotal",     Kind::Decimal,  {}, NoFlags},
    {"ValorTotal",       Kind::Decimal,  {}, NoFlags},
    {"QtdCaixas",        Kind::Int,      {}, NoFlags},
    {"Sequencia",        Kind::Int,      {}, NoFlags},
    {"Observacoes",      Kind::String,   {}, Optional},
    {"Status",           Kind::Int,      {}, NoFlags},
    {"EstimativaInicio", Kind::DateTime, {}, NoFlags},
    {"EstimativaFim",    Kind::DateTime, {}, NoFlags},
};
// Request record of ImportarRoteiroViagem. It has no numeric id, only Identificador and Placa,
// both of them Optional strings.
constexpr Member kRoteiroViagem[] = {
    {"Identificador", Kind::String, {},                         Optional},
    {"Placa",         Kind::String, {},                         Optional},
    {"Coordenadas",   Kind::Array,  "ArrayOfCoordenadaRoteiro", Optional, "CoordenadaRoteiro"},
    {"Observacoes",   Kind::String, {},                         Optional},
};
// Both coordinates are without a flag, whereas Entrega has them as Nillable: a point on a route
// has no way to say that its position is unknown. Orderm is the element name and must keep this
// spelling to match the contract.
constexpr Member kCoordenadaRoteiro[] = {
    {"Latitude",  Kind::Decimal, {}, NoFlags},
    {"Longitude", Kind::Decimal, {}, NoFlags},
    {"Orderm",    Kind::Int,     {}, NoFlags},
};
// Used by four operations: ImportarVendedor, ImportarGerente, ImportarSupervisor and
// ImportarPromotor. The record does not say which role is meant; only the operation and its
// parameter name do. A member added here appears in all four requests.
constexpr Member kWSIntegracaoRavex_Pessoa[] = {
    {"Cargo",   Kind::String, {}, Optional},
    {"Celular", Kind::String, {}, Optional},
    {"Codigo",  Kind::String, {}, Optional},
    {"Email",   Kind::String, {}, Optional},
    {"Fone",    Kind::String, {}, Optional},
    {"Nome",    Kind::String, {}, Optional},
};
// Request record of ImportarMotorista. Of the dates, all five are Nillable, so an open one such as
// DataDemissao can be sent as null instead of a made-up date. Ativo and TempoServico have no such
// form and go out with whatever value they hold.
constexpr Member kWSIntegracaoRavex_Motorista[] = {
    {"Apelido",                    Kind::String,   {}, Optional},
    {"Nome",                       Kind::String,   {}, Optional},
    {"Endereco",                   Kind::String,   {}, Optional},
    {"Complemento",                Kind::String,   {}, Optional},
    {"Cep",                        Kind::String,   {}, Optional},
    {"Cidade",                     Kind::String,   {}, Optional},
    {"Estado",                     Kind::String,   {}, Optional},
    {"RG",                         Kind::String,   {}, Optional},
    {"CPF",                        Kind::String,   {}, Optional},
    {"CNH",                        Kind::String,   {}, Optional},
    {"Categoria",                  Kind::String,   {}, Optional},
    {"TelefoneCasa",               Kind::String,   {}, Optional},
    {"Celular",                    Kind::String,   {}, Optional},
    {"Email",                      Kind::String,   {}, Optional},
    {"DataAdmissao",               Kind::DateTime, {}, Nillable},
    {"DataDemissao",               Kind::DateTime, {}, Nillable},
    {"Ativo",                      Kind::Boolean,  {}, NoFlags},
    {"LicencaMotoristaVencimento", Kind::DateTime, {}, Nillable},
    {"DataLicenca",                Kind::DateTime, {}, Nillable},
    {"NomePai",                    Kind::String,   {}, Optional},
    {"NomeMae",                    Kind::String,   {}, Optional},
    {"TempoServico",               Kind::Int,      {}, NoFlags},
    {"DataValidadeCNH",            Kind::DateTime, {}, Nillable},
    {"TelefoneTrabalho",           Kind::String,   {}, Optional},
};
// Request record of ImportarCliente. Latitude and Longitude carry no flag, so an unset position
// would read as the point 0, 0, unlike in Entrega, where both can be null.
constexpr Member kWSIntegracaoRavex_Cliente[] = {
    {"Latitude",  Kind::Decimal, {}, NoFlags},
    {"Longitude", Kind::Decimal, {}, NoFlags},
    {"Nome",      Kind::String,  {}, Optional},
    {"Cidade",    Kind::String,  {}, Optional},
    {"Codigo",    Kind::String,  {}, Optional},
    {"Endereco",  Kind::String,  {}, Optional},
    {"Email",     Kind::String,  {}, Optional},
    {"Telefone",  Kind::String,  {}, Optional},
    {"Cep",       Kind::String,  {}, Optional},
    {"Bairro",    Kind::String,  {}, Optional},
};
// Request record of ImportarTransportadora, and one of the contract names without a qualifier.
// Unidade is a Boolean here but a String in Item and in WSIntegracaoRavex.Produto, so the member
// name alone does not settle its kind.
constexpr Member kTransportadora[] = {
    {"Nome",         Kind::String,  {}, Optional},
    {"NomeFantasia", Kind::String,  {}, Optional},
    {"CNPJ",         Kind::String,  {}, Optional},
    {"Endereco",     Kind::String,  {}, Optional},
    {"Complemento",  Kind::String,  {}, Optional},
    {"CEP",          Kind::String,  {}, Optional},
    {"Cidade",       Kind::String,  {}, Optional},
    {"Estado",       Kind::String,  {}, Optional},
    {"Fone",         Kind::String,  {}, Optional},
    {"Fax",          Kind::String,  {}, Optional},
    {"Celular",      Kind::String,  {}, Optional},
    {"Fone2",        Kind::String,  {}, Optional},
    {"Email",        Kind::String,  {}, Optional},
    {"Skype",        Kind::String,  {}, Optional},
    {"Email2",       Kind::String,  {}, Optional},
    {"EmailsPanico", Kind::String,  {}, Optional},
    {"Observacoes",  Kind::String,  {}, Optional},
    {"Website",      Kind::String,  {}, Optional},
    {"Unidade",      Kind::Boolean, {}, NoFlags},
    {"Cooperativa",  Kind::Boolean, {}, NoFlags},
};
// Request record of ImportarProduto. Its three decimals are Nillable and Status is a plain Int, so
// Status has no null form.
constexpr Member kWSIntegracaoRavex_Produto[] = {
    {"Codigo",    Kind::String,  {}, Optional},
    {"Descricao", Kind::String,  {}, Optional},
    {"Peso",      Kind::Decimal, {}, Nillable},
    {"Cubagem",   Kind::Decimal, {}, Nillable},
    {"Valor",     Kind::Decimal, {}, Nillable},
    {"Unidade",   Kind::String,  {}, Optional},
    {"Status",    Kind::Int,     {}, NoFlags},
};
// Item of the list that RetornarAnomalias returns. The Anomalia parameter of the two cancel
// operations is a String and not this record. ItensDevolvidos leads to ItemAnomalia, while the
// member of the same name in kRetornoDevolucao leads to ItemDevolucao.
constexpr Member kAnomalia[] = {
    {"TipoRetorno",       Kind::Int,     {},                    NoFlags},
    {"SenhaControle",     Kind::String,  {},                    Optional},
    {"CodigoMotivo",      Kind::String,  {},                    Optional},
    {"Motivo",            Kind::String,  {},                    Optional},
    {"IdSetor",           Kind::Int,     {},                    NoFlags},
    {"Setor",             Kind::String,  {},                    Optional},
    {"IdArea",            Kind::Int,     {},                    NoFlags},
    {"Area",              Kind::String,  {},                    Optional},
    {"Observacao",        Kind::String,  {},                    Optional},
    {"IdUsuario",         Kind::Int,     {},                    NoFlags},
    {"IdOperador",        Kind::Int,     {},                    NoFlags},
    {"LoginUsuario",      Kind::String,  {},                    Optional},
    {"Operador",          Kind::String,  {},                    Optional},
    {"NumeroViagem",      Kind::String,  {},                    Optional},
    {"CNPJUnidade",       Kind::String,  {},                    Optional},
    {"NumeroNF",          Kind::String,  {},                    Optional},
    {"SerieNF",           Kind::String,  {},                    Optional},
    {"Placa",             Kind::String,  {},                    Optional},
    {"IdViagem",          Kind::Int,     {},                    NoFlags},
    {"DevolucaoContabil", Kind::Boolean, {},                    NoFlags},
    {"ItensDevolvidos",   Kind::Array,   "ArrayOfItemAnomalia", Optional, "ItemAnomalia"},
};
// Repeats the reason, sector and area members of its parent for the single item, so the two levels
// can hold different values. The quantities and weights are Nillable, which keeps "not stated"
// apart from a return of 0.
constexpr Member kItemAnomalia[] = {
    {"Codigo",               Kind::String,  {}, Optional},
    {"QtdeDevolvida",        Kind::Decimal, {}, Nillable},
    {"PesoBrutoDevolvido",   Kind::Decimal, {}, Nillable},
    {"PesoLiquidoDevolvido", Kind::Decimal, {}, Nillable},
    {"NFDevolucao",          Kind::String,  {}, Optional},
    {"SerieNFDevolucao",     Kind::String,  {}, Optional},
    {"CodigoMotivo",         Kind::String,  {}, Optional},
    {"Motivo",               Kind::String,  {}, Optional},
    {"IdSetor",              Kind::Int,     {}, NoFlags},
    {"Setor",                Kind::String,  {}, Optional},
    {"IdArea",               Kind::Int,     {}, NoFlags},
    {"Area",                 Kind::String,  {}, Optional},
};
// Item of the list that RetornarViagemDevolucao returns. Every member name here also occurs in
// kAnomalia, but that record has more members and another item type, so the two are not
// interchangeable.
constexpr Member kRetornoDevolucao[] = {
    {"TipoRetorno",     Kind::Int,    {},                     NoFlags},
    {"SenhaControle",   Kind::String, {},                     Optional},
    {"CodigoMotivo",    Kind::String, {},                     Optional},
    {"Motivo",          Kind::String, {},                     Optional},
    {"NumeroViagem",    Kind::String, {},                     Optional},
    {"CNPJUnidade",     Kind::String, {},                     Optional},
    {"NumeroNF",        Kind::String, {},                     Optional},
    {"Placa",           Kind::String, {},                     Optional},
    {"IdViagem",        Kind::Int,    {},                     NoFlags},
    {"ItensDevolvidos", Kind::Array,  "ArrayOfItemDevolucao", Optional, "ItemDevolucao"},
};
// Close to ItemAnomalia, but with ValorDevolvido and CubagemDevolida in place of the reason,
// sector and area members. CubagemDevolida is the element name and must stay spelled this way to
// match the contract.
constexpr Member kItemDevolucao[] = {
    {"Codigo",               Kind::String,  {}, Optional},
    {"QtdeDevolvida",        Kind::Decimal, {}, Nillable},
    {"ValorDevolvido",       Kind::Decimal, {}, Nillable},
    {"PesoBrutoDevolvido",   Kind::Decimal, {}, Nillable},
    {"PesoLiquidoDevolvido", Kind::Decimal, {}, Nillable},
    {"CubagemDevolida",      Kind::Decimal, {}, Nillable},
    {"NFDevolucao",          Kind::String,  {}, Optional},
    {"SerieNFDevolucao",     Kind::String,  {}, Optional},
};
// Item of the list that RetornarNFsEntregues returns. Serie is an Int without a flag here, but
// Nillable in WSIntegracaoRavex.NotaFiscal, so a null there has no counterpart in this record.
constexpr Member kNotaEntregue[] = {
    {"Identificador",    Kind::String,   {}, Optional},
    {"IdViagem",         Kind::Int,      {}, NoFlags},
    {"Placa",            Kind::String,   {}, Optional},
    {"NotaFiscal",       Kind::String,   {}, Optional},
    {"Serie",            Kind::Int,      {}, NoFlags},
    {"InicioEntrega",    Kind::DateTime, {}, NoFlags},
    {"ConclusaoEntrega", Kind::DateTime, {}, NoFlags},
    {"EntregaManual",    Kind::Boolean,  {}, NoFlags},
    {"IdOperador",       Kind::Int,      {}, NoFlags},
    {"Operador",         Kind::String,   {}, Optional},
};
// Answer of both RetornarStatusVeiculo and ConsultarPlacaDisponivel. Status is text and
// CodigoStatus a number, and nothing in the table ties one to the other.
constexpr Member kStatusVeiculo[] = {
    {"Placa",        Kind::String, {}, Optional},
    {"Status",       Kind::String, {}, Optional},
    {"CodigoStatus", Kind::Int,    {}, NoFlags},
};
// Item of the list that ConsultaIndicadores returns, an operation of the SOAP interface alone. The
// figures are Decimal without a flag, so 0 may be a measured value and cannot serve as a sign that
// a figure is absent.
constexpr Member kIndicadores[] = {
    {"TripId",               Kind::Int,     {}, NoFlags},
    {"EfetividadeNF",        Kind::Decimal, {}, NoFlags},
    {"Devolucao",            Kind::Decimal, {}, NoFlags},
    {"Reentrega",            Kind::Decimal, {}, NoFlags},
    {"ViagensAprovadasFrio", Kind::Decimal, {}, NoFlags},
    {"Homologacao",          Kind::Decimal, {}, NoFlags},
    {"Largada",              Kind::Decimal, {}, NoFlags},
    {"Motivo",               Kind::String,  {}, Optional},
};

// Binds each contract name to its member table. The name in the first column is the one that
// members, kArrays, parameters, results and kTypeSteps must spell, qualifier included:
// "WSIntegracaoRavex.Viagem", not "Viagem". kNs is the same in each row, so the real namespace
// comes in with registration and the rows stay constant. A new record needs its member table, a
// row here and a Step::Record in kTypeSteps.
constexpr soap::RecordDesc kRecords[] = {
    {"programacao",                                 kNs, kProgramacao},
    {"DestinatarioProgramacao",                     kNs, kDestinatarioProgramacao},
    {"sgrAdicionarProgramacaoResult",               kNs, kSgrAdicionarProgramacaoResult},
    {"sgrEditarProgramacaoResult",                  kNs, kSgrEditarProgramacaoResult},
    {"sgrAdicionarProgramacaoResult.ReturnDataset", kNs, kReturnDataset},
    {"sgrEditarProgramacaoResult.ReturnDataset",    kNs, kReturnDataset},
    {"sgrCancelaProgramacaoResult",                 kNs, kSgrCancelaProgramacaoResult},
    {"sgrRetornaReservasClienteResult",             kNs, kSgrRetornaReservasClienteResult},
    {"sgrRetornaReservasCliente",                   kNs, kSgrRetornaReservasCliente},
    {"Table1",                                      kNs, kTable1},
    {"Retorno",                                     kNs, kRetorno},
    {"WSIntegracaoRavex.Viagem",                    kNs, kWSIntegracaoRavex_Viagem},
    {"Entrega",                                     kNs, kEntrega},
    {"WSIntegracaoRavex.NotaFiscal",                kNs, kWSIntegracaoRavex_NotaFiscal},
    {"Item",                                        kNs, kItem},
    {"ViagemPlanejada",                             kNs, kViagemPlanejada},
    {"EntregaPlanejada",                            kNs, kEntregaPlanejada},
    {"RoteiroViagem",                               kNs, kRoteiroViagem},
    {"CoordenadaRoteiro",                           kNs, kCoordenadaRoteiro},
    {"WSIntegracaoRavex.Pessoa",                    kNs, kWSIntegracaoRavex_Pessoa},
    {"WSIntegracaoRavex.Motorista",                 kNs, kWSIntegracaoRavex_Motorista},
    {"WSIntegracaoRavex.Cliente",                   kNs, kWSIntegracaoRavex_Cliente},
    {"Transportadora",                              kNs, kTransportadora},
    {"WSIntegracaoRavex.Produto",                   kNs, kWSIntegracaoRavex_Produto},
    {"Anomalia",                                    kNs, kAnomalia},
    {"ItemAnomalia",                                kNs, kItemAnomalia},
    {"RetornoDevolucao",                            kNs, kRetornoDevolucao},
    {"ItemDevolucao",                               kNs, kItemDevolucao},
    {"NotaEntregue",                                kNs, kNotaEntregue},
    {"StatusVeiculo",                               kNs, kStatusVeiculo},
    {"Indicadores",                                 kNs, kIndicadores},
};

// Each list type names its item type, which must be a row of kRecords. The last four lists are
// operation results and not members of any record; the other nine are reached through a member.
// Array names follow their own qualifier, as WSIntegracaoRavex.ArrayOfNotaFiscal shows beside
// ArrayOfEntrega.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                          namespace  item kind     item type
    {"ArrayOfDestinatarioProgramacao",      kNs,       Kind::Record, "DestinatarioProgramacao"},
    {"ArrayOfTable1",                       kNs,       Kind::Record, "Table1"},
    {"ArrayOfEntrega",                      kNs,       Kind::Record, "Entrega"},
    {"WSIntegracaoRavex.ArrayOfNotaFiscal", kNs,       Kind::Record, "WSIntegracaoRavex.NotaFiscal"},
    {"ArrayOfItem",                         kNs,       Kind::Record, "Item"},
    {"ArrayOfEntregaPlanejada",             kNs,       Kind::Record, "EntregaPlanejada"},
    {"ArrayOfCoordenadaRoteiro",            kNs,       Kind::Record, "CoordenadaRoteiro"},
    {"ArrayOfItemAnomalia",                 kNs,       Kind::Record, "ItemAnomalia"},
    {"ArrayOfItemDevolucao",                kNs,       Kind::Record, "ItemDevolucao"},
    {"ArrayOfAnomalia",                     kNs,       Kind::Record, "Anomalia"},
    {"ArrayOfNotaEntregue",                 kNs,       Kind::Record, "NotaEntregue"},
    {"ArrayOfRetornoDevolucao",             kNs,       Kind::Record, "RetornoDevolucao"},
    {"ArrayOfIndicadores",                  kNs,       Kind::Record, "Indicadores"},
};

// Each record and each array above has exactly one Record or Array step here. The seven types that
// the HTTP operations return as elements have a second step, Element or ArrayElement, placed after
// the first; ArrayOfIndicadores has none, since only the SOAP interface returns it. The order is
// not that of nesting: ArrayOfEntrega comes well before Entrega.
constexpr TypeStep kTypeSteps[] = {
    {Step::Record,       "sgrRetornaReservasClienteResult"},
    {Step::Record,       "sgrAdicionarProgramacaoResult.ReturnDataset"},
    {Step::Record,       "sgrEditarProgramacaoResult.ReturnDataset"},
    {Step::Array,        "ArrayOfEntrega"},
    {Step::Array,        "ArrayOfTable1"},
    {Step::Record,       "sgrRetornaReservasCliente"},
    {Step::Element,      "sgrRetornaReservasClienteResult"},
    {Step::Array,        "ArrayOfDestinatarioProgramacao"},
    {Step::Record,       "sgrAdicionarProgramacaoResult"},
    {Step::Record,       "Retorno"},
    {Step::Element,      "Retorno"},
    {Step::Record,       "Table1"},
    {Step::Record,       "sgrCancelaProgramacaoResult"},
    {Step::Element,      "sgrCancelaProgramacaoResult"},
    {Step::Record,       "sgrEditarProgramacaoResult"},
    {Step::Record,       "programacao"},
    {Step::Record,       "DestinatarioProgramacao"},
    {Step::Record,       "WSIntegracaoRavex.Viagem"},
    {Step::Array,        "ArrayOfAnomalia"},
    {Step::ArrayElement, "ArrayOfAnomalia"},
    {Step::Array,        "ArrayOfItemAnomalia"},
    {Step::Record,       "Anomalia"},
    {Step::Record,       "CoordenadaRoteiro"},
    {Step::Record,       "Indicadores"},
    {Step::Array,        "ArrayOfCoordenadaRoteiro"},
    {Step::Record,       "RoteiroViagem"},
    {Step::Array,        "ArrayOfEntregaPlanejada"},
    {Step::Record,       "ViagemPlanejada"},
    {Step::Record,       "EntregaPlanejada"},
    {Step::Record,       "StatusVeiculo"},
    {Step::Element,      "StatusVeiculo"},
    {Step::Record,       "ItemAnomalia"},
    {Step::Array,        "ArrayOfNotaEntregue"},
    {Step::ArrayElement, "ArrayOfNotaEntregue"},
    {Step::Record,       "NotaEntregue"},
    {Step::Array,        "ArrayOfIndicadores"},
    {Step::Record,       "WSIntegracaoRavex.Pessoa"},
    {Step::Record,       "WSIntegracaoRavex.Motorista"},
    {Step::Record,       "Item"},
    {Step::Array,        "WSIntegracaoRavex.ArrayOfNotaFiscal"},
    {Step::Record,       "Entrega"},
    {Step::Array,        "ArrayOfItem"},
    {Step::Record,       "WSIntegracaoRavex.NotaFiscal"},
    {Step::Array,        "ArrayOfItemDevolucao"},
    {Step::Record,       "RetornoDevolucao"},
    {Step::Record,       "ItemDevolucao"},
    {Step::Array,        "ArrayOfRetornoDevolucao"},
    {Step::ArrayElement, "ArrayOfRetornoDevolucao"},
    {Step::Record,       "WSIntegracaoRavex.Cliente"},
    {Step::Record,       "Transportadora"},
    {Step::Record,       "WSIntegracaoRavex.Produto"},
};

// Operations of the SOAP binding. Every one takes Login and Senha first.
using soap::OperationDesc;
using soap::ParamDesc;
using soap::ResultForm;

// Expands to the first two entries of a parameter table. It is a macro because an array
// initialiser cannot splice in another array. Macros ignore namespaces, hence the long prefix and
// the #undef after the last table that uses it.
#define VEXOR_CREDENTIALS {"Login", Kind::String}, {"Senha", Kind::String}

// Shared by sgrImportarProgramacao, sgrAdicionarProgramacao and sgrEditarProgramacao, so the three
// always take the same parameters. An entry gives name and kind, plus the contract type when the
// kind is Record.
constexpr ParamDesc kProgramacaoParams[] = {
    VEXOR_CREDENTIALS,
    {"CNPJUnidade",          Kind::String},
    {"IdUnidade",            Kind::Int},
    {"programacao",          Kind::Record,   "programacao"},
};
// Parameters for the SOAP interface only: IdUnidade is an Int here and a String in
// kHttpSgrCancelaProgramacao. A parameter added to one table has to be added to the other by hand.
constexpr ParamDesc kSgrCancelaProgramacao[] = {
    VEXOR_CREDENTIALS,
    {"CNPJUnidade",          Kind::String},
    {"IdUnidade",            Kind::Int},
    {"cdProgramacao",        Kind::String},
    {"cdMotivoCancelaProg",  Kind::String},
    {"dsDetalhamentoCancela", Kind::String},
    {"dsEmail",              Kind::String},
};
// The period is given as two DateTime values; the HTTP twin, kHttpSgrRetornaReservasCliente, takes
// the same names as strings.
constexpr ParamDesc kReservasParams[] = {
    VEXOR_CREDENTIALS,
    {"CNPJUnidade",          Kind::String},
    {"IdUnidade",            Kind::Int},
    {"dtInicial",            Kind::DateTime},
    {"dtFinal",              Kind::DateTime},
};
// Autenticar uses this table in both the SOAP and the HTTP lists. It needs no HTTP twin because
// both of its parameters are strings already; the same holds for kGravarLog and kPlaca.
constexpr ParamDesc kCredentialsOnly[] = {VEXOR_CREDENTIALS};
// Serves ImportarViagem and ImportarViagemFaturada, which differ in the operation name but not in
// what they are sent.
constexpr ParamDesc kImportarViagem[] = {VEXOR_CREDENTIALS, {"Viagem", Kind::Record, "WSIntegracaoRavex.Viagem"}};
// This table and the next three differ only in the parameter name. They cannot be merged, because
// that name is part of the request.
constexpr ParamDesc kImportarVendedor[] = {VEXOR_CREDENTIALS, {"Vendedor", Kind::Record, "WSIntegracaoRavex.Pessoa"}};
constexpr ParamDesc kImportarGerente[] = {VEXOR_CREDENTIALS, {"Gerente", Kind::Record, "WSIntegracaoRavex.Pessoa"}};
constexpr ParamDesc kImportarSupervisor[] = {VEXOR_CREDENTIALS,
                                             {"Supervisor", Kind::Record, "WSIntegracaoRavex.Pessoa"}};
constexpr ParamDesc kImportarPromotor[] = {VEXOR_CREDENTIALS, {"Promotor", Kind::Record, "WSIntegracaoRavex.Pessoa"}};
constexpr ParamDesc kImportarMotorista[] = {VEXOR_CREDENTIALS,
                                            {"Motorista", Kind::Record, "WSIntegracaoRavex.Motorista"}};
constexpr ParamDesc kGravarLog[] = {VEXOR_CREDENTIALS, {"Texto", Kind::String}, {"Arquivo", Kind::String}};
constexpr ParamDesc kImportarCliente[] = {VEXOR_CREDENTIALS, {"Cliente", Kind::Record, "WSIntegracaoRavex.Cliente"}};
constexpr ParamDesc kImportarTransportadora[] = {VEXOR_CREDENTIALS,
                                                 {"Transportadora", Kind::Record, "Transportadora"}};
constexpr ParamDesc kImportarProduto[] = {VEXOR_CREDENTIALS, {"Produto", Kind::Record, "WSIntegracaoRavex.Produto"}};
// Shared by RetornarViagemDevolucao and RetornarAnomalias, which take the same filter but return
// different lists. The period is one Int, periodoHoras, not a pair of dates as in kReservasParams.
constexpr ParamDesc kRetornoPorPeriodo[] = {
    VEXOR_CREDENTIALS,
    {"CNPJEmissor",          Kind::String},
    {"viagemFechadas",       Kind::Boolean},
    {"viagensCanceladas",    Kind::Boolean},
    {"periodoHoras",         Kind::Int},
};
// Offers both a numeric IdViagem and a textual Identificador, and the table does not say which one
// wins when both are filled.
constexpr ParamDesc kCancelarViagem[] = {
    VEXOR_CREDENTIALS,
    {"IdViagem",             Kind::Int},
    {"Identificador",        Kind::String},
    {"Cnpj",                 Kind::String},
    {"Anomalia",             Kind::String},
};
// TipoRetorno is a String parameter here but an Int member in Anomalia and RetornoDevolucao, so
// the values cannot be passed across without a conversion.
constexpr ParamDesc kConsultaIndicadores[] = {
    VEXOR_CREDENTIALS,
    {"IdUnidade",            Kind::Int},
    {"TipoRetorno",          Kind::String},
    {"CNPJTransportadora",   Kind::String},
    {"InicioPeriodo",        Kind::DateTime},
    {"FimPeriodo",           Kind::DateTime},
};
constexpr ParamDesc kImportarRoteiroViagem[] = {VEXOR_CREDENTIALS, {"Roteiro", Kind::Record, "RoteiroViagem"}};
// The same as kRetornoPorPeriodo without viagensCanceladas, which is why RetornarNFsEntregues
// cannot share that table.
constexpr ParamDesc kRetornarNFsEntregues[] = {
    VEXOR_CREDENTIALS,
    {"CNPJEmissor",          Kind::String},
    {"viagemFechadas",       Kind::Boolean},
    {"periodoHoras",         Kind::Int},
};
// Used by RetornarStatusVeiculo and ConsultarPlacaDisponivel in the SOAP and the HTTP lists alike,
// so a change here touches four rows.
constexpr ParamDesc kPlaca[] = {VEXOR_CREDENTIALS, {"Placa", Kind::String}};
constexpr ParamDesc kImportarViagemPlanejada[] = {VEXOR_CREDENTIALS,
                                                  {"ViagemPlanejada", Kind::Record, "ViagemPlanejada"}};
// Like kCancelarViagem but without Cnpj, so the two cancel operations need separate tables.
constexpr ParamDesc kCancelarViagemPlanejada[] = {
    VEXOR_CREDENTIALS,
    {"IdViagem",             Kind::Int},
    {"Identificador",        Kind::String},
    {"Anomalia",             Kind::String},
};

// Rows that stop after the result type leave the form at the default of OperationDesc. GravarLog
// is the exception: it returns nothing, so its type is empty, its form is None and its
// Kind::Record has no type to refer to. Each result type named here must be a row of kRecords or
// kArrays, in line with the kind beside it.
constexpr OperationDesc kSoapOperations[] = {
//   operation                    parameters                 result kind    result type                        form
    {"sgrImportarProgramacao",    kProgramacaoParams,        Kind::Record,  "sgrAdicionarProgramacaoResult"},
    {"sgrAdicionarProgramacao",   kProgramacaoParams,        Kind::Record,  "sgrAdicionarProgramacaoResult"},
    {"sgrCancelaProgramacao",     kSgrCancelaProgramacao,    Kind::Record,  "sgrCancelaProgramacaoResult"},
    {"sgrEditarProgramacao",      kProgramacaoParams,        Kind::Record,  "sgrEditarProgramacaoResult"},
    {"sgrRetornaReservasCliente", kReservasParams,           Kind::Record,  "sgrRetornaReservasClienteResult"},
    {"Autenticar",                kCredentialsOnly,          Kind::Record,  "Retorno"},
    {"ImportarViagem",            kImportarViagem,           Kind::Record,  "Retorno"},
    {"ImportarVendedor",          kImportarVendedor,         Kind::Record,  "Retorno"},
    {"ImportarGerente",           kImportarGerente,          Kind::Record,  "Retorno"},
    {"ImportarSupervisor",        kImportarSupervisor,       Kind::Record,  "Retorno"},
    {"ImportarPromotor",          kImportarPromotor,         Kind::Record,  "Retorno"},
    {"ImportarMotorista",         kImportarMotorista,        Kind::Record,  "Retorno"},
    {"GravarLog",                 kGravarLog,                Kind::Record,  {},                                 ResultForm::None},
    {"ImportarCliente",           kImportarCliente,          Kind::Record,  "Retorno"},
    {"ImportarTransportadora",    kImportarTransportadora,   Kind::Record,  "Retorno"},
    {"ImportarProduto",           kImportarProduto,          Kind::Record,  "Retorno"},
    {"RetornarViagemDevolucao",   kRetornoPorPeriodo,        Kind::Array,   "ArrayOfRetornoDevolucao"},
    {"CancelarViagem",            kCancelarViagem,           Kind::Record,  "Retorno"},
    {"ConsultaIndicadores",       kConsultaIndicadores,      Kind::Array,   "ArrayOfIndicadores"},
    {"ImportarRoteiroViagem",     kImportarRoteiroViagem,    Kind::Record,  "Retorno"},
    {"RetornarAnomalias",         kRetornoPorPeriodo,        Kind::Array,   "ArrayOfAnomalia"},
    {"RetornarNFsEntregues",      kRetornarNFsEntregues,     Kind::Array,   "ArrayOfNotaEntregue"},
    {"RetornarStatusVeiculo",     kPlaca,                    Kind::Record,  "StatusVeiculo"},
    {"ConsultarPlacaDisponivel",  kPlaca,                    Kind::Record,  "StatusVeiculo"},
    {"ImportarViagemFaturada",    kImportarViagem,           Kind::Record,  "Retorno"},
    {"ImportarViagemPlanejada",   kImportarViagemPlanejada,  Kind::Record,  "Retorno"},
    {"CancelarViagemPlanejada",   kCancelarViagemPlanejada,  Kind::Record,  "Retorno"},
};

// The HTTP bindings: the same parameter names, every one a string.
constexpr ParamDesc kHttpSgrCancelaProgramacao[] = {
    VEXOR_CREDENTIALS,
    {"CNPJUnidade",          Kind::String},
    {"IdUnidade",            Kind::String},
    {"cdProgramacao",        Kind::String},
    {"cdMotivoCancelaProg",  Kind::String},
    {"dsDetalhamentoCancela", Kind::String},
    {"dsEmail",              Kind::String},
};
// Dates go as text here, so the caller has to format dtInicial and dtFinal itself; the table does
// not state a format.
constexpr ParamDesc kHttpSgrRetornaReservasCliente[] = {
    VEXOR_CREDENTIALS,
    {"CNPJUnidade",          Kind::String},
    {"IdUnidade",            Kind::String},
    {"dtInicial",            Kind::String},
    {"dtFinal",              Kind::String},
};
// Twin of kRetornoPorPeriodo with the two Booleans and the Int turned into strings. As there, two
// operations share it.
constexpr ParamDesc kHttpRetornoPorPeriodo[] = {
    VEXOR_CREDENTIALS,
    {"CNPJEmissor",          Kind::String},
    {"viagemFechadas",       Kind::String},
    {"viagensCanceladas",    Kind::String},
    {"periodoHoras",         Kind::String},
};
// Twin of kCancelarViagem; only IdViagem changes its kind, from Int to String.
constexpr ParamDesc kHttpCancelarViagem[] = {
    VEXOR_CREDENTIALS,
    {"IdViagem",             Kind::String},
    {"Identificador",        Kind::String},
    {"Cnpj",                 Kind::String},
    {"Anomalia",             Kind::String},
};
// Twin of kRetornarNFsEntregues, again without viagensCanceladas.
constexpr ParamDesc kHttpRetornarNFsEntregues[] = {
    VEXOR_CREDENTIALS,
    {"CNPJEmissor",          Kind::String},
    {"viagemFechadas",       Kind::String},
    {"periodoHoras",         Kind::String},
};
// Twin of kCancelarViagemPlanejada and the last table to use the credentials macro. A new table
// that needs the macro must stand above the #undef.
constexpr ParamDesc kHttpCancelarViagemPlanejada[] = {
    VEXOR_CREDENTIALS,
    {"IdViagem",             Kind::String},
    {"Identificador",        Kind::String},
    {"Anomalia",             Kind::String},
};

#undef VEXOR_CREDENTIALS

// Short name that keeps the rows below within their columns. Element is the form for a result that
// arrives as a bare XML element, and it goes together with the Element and ArrayElement steps in
// kTypeSteps.
constexpr auto kElement = ResultForm::Element;

// Holds eleven operations, none with a record parameter, since plain name and value pairs cannot
// carry a nested record. ConsultaIndicadores has simple parameters but is offered by the SOAP
// interface alone. If a row with a new element result is added, its type also needs an Element or
// ArrayElement step, as the present seven types have.
constexpr OperationDesc kHttpOperations[] = {
//   operation                    parameters                       result kind    result type                        form
    {"sgrCancelaProgramacao",     kHttpSgrCancelaProgramacao,      Kind::Record,  "sgrCancelaProgramacaoResult",     kElement},
    {"sgrRetornaReservasCliente", kHttpSgrRetornaReservasCliente,  Kind::Record,  "sgrRetornaReservasClienteResult", kElement},
    {"Autenticar",                kCredentialsOnly,                Kind::Record,  "Retorno",                         kElement},
    {"GravarLog",                 kGravarLog,                      Kind::Record,  {},                                ResultForm::None},
    {"RetornarViagemDevolucao",   kHttpRetornoPorPeriodo,          Kind::Array,   "ArrayOfRetornoDevolucao",         kElement},
    {"CancelarViagem",            kHttpCancelarViagem,             Kind::Record,  "Retorno",                         kElement},
    {"RetornarAnomalias",         kHttpRetornoPorPeriodo,          Kind::Array,   "ArrayOfAnomalia",                 kElement},
    {"RetornarNFsEntregues",      kHttpRetornarNFsEntregues,       Kind::Array,   "ArrayOfNotaEntregue",             kElement},
    {"RetornarStatusVeiculo",     kPlaca,                          Kind::Record,  "StatusVeiculo",                   kElement},
    {"ConsultarPlacaDisponivel",  kPlaca,                          Kind::Record,  "StatusVeiculo",                   kElement},
    {"CancelarViagemPlanejada",   kHttpCancelarViagemPlanejada,    Kind::Record,  "Retorno",                         kElement},
};

// Ties an interface name and its GUID to an operation table. The GUID is the interface's identity,
// so it must differ from the two below and must not change while anything looks the interface up
// by it.
constexpr soap::InterfaceDesc kSoap{"SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}",
                                    kSoapOperations};
// Shares its operation table with kHttpPost; the two differ only in name and GUID, so an edit to
// kHttpOperations reaches both.
constexpr soap::InterfaceDesc kHttpGet{"SiviraFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}",
                                       kHttpOperations};
constexpr soap::InterfaceDesc kHttpPost{"SiviraFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}",
                                        kHttpOperations};

// Counts the initialise and finalise calls of this unit. s_load has an init_priority and so runs
// before namespace-scope objects without one, such as this. The counter must therefore be usable
// without a constructor that runs at start-up, or its count would be set again after the first
// enter().
UnitCounter s_count;

} // namespace

// The descriptors have internal linkage, so other units reach them through these three functions.
// The reference is to the same constant object that registration passes on, and it stays valid for
// the whole run.
const soap::InterfaceDesc &SiviraFullWebServiceSoap() { return kSoap; }
const soap::InterfaceDesc &SiviraFullWebServiceHttpGet() { return kHttpGet; }
const soap::InterfaceDesc &SiviraFullWebServiceHttpPost() { return kHttpPost; }

// The three spans view constant tables with static storage, so the caller owns nothing and may
// keep them. They can be read before the unit is initialised, since the tables do not depend on
// registration.
std::span<const soap::RecordDesc> tripMonitoringRecords() { return kRecords; }
std::span<const soap::ArrayDesc> tripMonitoringArrays() { return kArrays; }
std::span<const TypeStep> tripMonitoringTypeSteps() { return kTypeSteps; }

// Kept apart from registration so that a catalogue other than the shared one can be filled without
// touching the registries. It needs no namespace, because the rows carry only kNs.
void addTripMonitoringCatalogue(soap::Catalogue &catalogue)
{
    catalogue.add(kRecords);
    catalogue.add(kArrays);
}

// Has no guard of its own: each call registers everything again, and the count is checked in
// initializeTripMonitoringUnit. The registries are parameters, but the catalogue is the shared
// one, so a call with private registries still adds to it. serviceNamespace is only a view, and
// its text must live until the call returns.
void registerTripMonitoringUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                                std::string_view serviceNamespace)
{
    // Must come before planSteps, which looks up the step names in this same catalogue.
    addTripMonitoringCatalogue(soap::catalogue());
    interfaces.RegisterInterface(kSoap, serviceNamespace, "utf-8");
    // The action is a pattern with the operation name filled in for each call: with namespace N,
    // Autenticar is sent as N/Autenticar. The explicit std::string is needed because a string_view
    // cannot be joined with +.
    interfaces.RegisterDefaultSOAPAction(kSoap, std::string(serviceNamespace) + "/%operationName%");
    // Marks the SOAP interface as document style. The two HTTP interfaces get no invoke options,
    // as they do not send SOAP envelopes.
    interfaces.RegisterInvokeOptions(kSoap, soap::ioDocument);
    // Loops over pointers, so the registry is given the named descriptors themselves and not
    // copies held by a temporary list.
    for (const soap::InterfaceDesc *http : {&kHttpGet, &kHttpPost}) {
        interfaces.RegisterInterface(*http, serviceNamespace, "utf-8");
        // The action is left empty because SOAPAction belongs to SOAP requests, and these two
        // bindings are plain GET and POST.
        interfaces.RegisterDefaultSOAPAction(*http, {});
    }
    // The type steps are first gathered in a local plan and then run in one go. The types registry
    // is not touched before run, so it sees nothing if planning ends with an exception, although
    // the interfaces are registered by then.
    soap::RegistrationPlan plan;
    planSteps(plan, kTypeSteps, soap::catalogue(), serviceNamespace);
    soap::run(types, plan);
}

// Entry point that s_load hands over for loading and that may also be called directly. The setting
// is read inside the guarded part, so a change to the environment after registration does not
// alter the namespace.
void initializeTripMonitoringUnit()
{
    // When enter() returns false the call ends here, with no log mark and no registration.
    if (!s_count.enter())
        return;
    // The mark is set before the registrations, so that what follows in the log comes after this
    // unit's name.
    soap::registrationLog().markUnit(kTripMonitoringUnitName);
    // The namespace is a temporary string that lives until the end of this statement, which covers
    // the whole call. Anything that keeps the namespace longer needs a copy of its own.
    registerTripMonitoringUnit(soap::InvRegistry(), soap::RemClassRegistry(),
                               tripMonitoringNamespace(readAddress(kTripMonitoringUrl)));
}

// Only lowers the count. Interfaces, types and catalogue entries stay registered, so calls to
// initialise and finalise should be paired for the count to mean anything.
void finalizeTripMonitoringUnit() { s_count.leave(); }

// Lets a caller see the current count, for example to check that each initialise call was matched
// by a finalise call.
int tripMonitoringUnitInitCount() { return s_count.count(); }

namespace {

// Passes the pair of functions to UnitLoad, which ties them to the life of this object. With the
// GNU init_priority attribute a lower number is constructed earlier, also across translation
// units, and destruction runs in the reverse order. kLoadTripMonitoring thus fixes this unit's
// place among the others. The tables above are constexpr and so are ready at any priority.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadTripMonitoring))){initializeTripMonitoringUnit,
                                                                                   finalizeTripMonitoringUnit};

} // namespace

} // namespace vexor::contracts::services
