/*
 * Registers the CT-e service interface and its data types with the SOAP registries when the
 * program starts. The static object at the end passes the initialize and finalize functions to
 * UnitLoad; initialization goes through a counter, marks the unit in the registration log and
 * calls registerCteUnit. That function first fills the shared catalogue with contract
 * descriptions, then registers the interface, and finally turns the ordered step list into a plan
 * and runs it on the type registry. The step list holds kinds and names only, so descriptions must
 * be in the catalogue before the plan is built.
 */
#include "contracts/services/ICTe.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/CteLettersInvoices.h"
#include "contracts/services/CteRequestsInsurance.h"
#include "contracts/services/INFe.h"
#include "platform/soap/RegistrationLog.h"

namespace vexor::contracts::services {

namespace {

// The type list as the service registers it: arrays and enumerations once
// each; a record type with the item names of its array members (noted on the
// right), its element type right after it or where the list places it.
constexpr TypeStep kTypeSteps[] = {
//   step                 contract name
    {Step::Array,         "ArrayOfCTeAnterior"},
    {Step::Array,         "ArrayOfDocumentosCTe"},
    {Step::Array,         "ArrayOfCTeAnteriorNota"},
    {Step::Array,         "ArrayOfCampoCCe"},
    {Step::Array,         "ArrayOfCTeComplementar"},
    {Step::Record,        "CamposCCe"},                                         // then CampoCCe
    {Step::Array,         "ArrayOfCTeAverbacao"},
    {Step::Array,         "WebService.CTe.ArrayOfCTe"},
    {Step::Array,         "ArrayOfCTeFatura"},
    {Step::Array,         "ArrayOfTitulo"},
    {Step::Array,         "ArrayOfSituacaoCTe"},
    {Step::Array,         "ArrayOfFaturas"},
    {Step::Element,       "CamposCCe"},
    {Step::Enumeration,   "TipoImpressao"},
    {Step::Enumeration,   "TipoPagamento"},
    {Step::Enumeration,   "FormaAverbacaoCTE"},
    {Step::Enumeration,   "TipoAmbiente"},
    {Step::Enumeration,   "TipoDocumentoCTe"},
    {Step::Enumeration,   "TipoPropostaFeeder"},
    {Step::Enumeration,   "TipoSeguro"},
    {Step::Enumeration,   "OrgaoEmissorRG"},
    {Step::Array,         "ArrayOfModeloVeicular"},
    {Step::Enumeration,   "IntegradoraAverbacao"},
    {Step::Enumeration,   "StatusAverbacaoCTe"},
    {Step::Enumeration,   "TipoAverbacaoCTe"},
    {Step::Enumeration,   "TipoDocumentoAnulacao"},
    {Step::Enumeration,   "Enumeradores.UnidadeMedida"},
    {Step::Enumeration,   "TipoPessoa"},
    {Step::Enumeration,   "StatusMDFe"},
    {Step::Enumeration,   "SeguradoraAverbacao"},
    {Step::Enumeration,   "SituacaoAverbacaoFechamento"},
    {Step::Enumeration,   "TipoCampoCCe"},
    {Step::Enumeration,   "StatusCCe"},
    {Step::Enumeration,   "OpcaoSimNao"},
    {Step::Enumeration,   "TipoProprietarioVeiculo"},
    {Step::Enumeration,   "TipoCTE"},
    {Step::Enumeration,   "TipoServico"},
    {Step::Enumeration,   "TipoTomador"},
    {Step::Array,         "ArrayOfSchedule"},
    {Step::Array,         "ArrayOfAnexo"},
    {Step::Array,         "ArrayOfTipoOperacao"},
    {Step::Array,         "ArrayOfContainer"},
    {Step::Array,         "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {Step::Array,         "ArrayOfMotoristaContato"},
    {Step::Array,         "ArrayOfDadosBancarios"},
    {Step::Array,         "Embarcador.Carga.ArrayOfMotorista"},
    {Step::Enumeration,   "ResponsavelSeguro"},
    {Step::Enumeration,   "TipoContaBanco"},
    {Step::Scalar,        "StreamBody"},
    {Step::Enumeration,   "TipoServicoMultimodal"},
    {Step::Enumeration,   "IndicadorIE"},
    {Step::Enumeration,   "ParametroRateioFormula"},
    {Step::Enumeration,   "TipoPropostaMultimodal"},
    {Step::Enumeration,   "TipoModeloVeicularCarga"},
    {Step::Enumeration,   "ModalPropostaMultimodal"},
    {Step::Enumeration,   "TipoCobrancaMultimodal"},
    {Step::Array,         "ObjetosDeValor.ArrayOfMotorista"},
    {Step::Record,        "DadosBancarios"},
    {Step::Record,        "Anexo"},
    {Step::Record,        "MesoRegiao"},
    {Step::Element,       "MesoRegiao"},
    {Step::Array,         "ArrayOfstring"},
    {Step::Record,        "DadosDoMercante"},
    {Step::Element,       "DadosDoMercante"},
    {Step::Record,        "CTeAnteriorNota"},
    {Step::Element,       "CTeAnteriorNota"},
    {Step::Record,        "DocumentosCTe"},
    {Step::Element,       "DocumentosCTe"},
    {Step::Record,        "TipoOperacao"},                                      // then CNPJsDaOperacao, CNPJsDestinatariosNaoAutorizados
    {Step::Element,       "TipoOperacao"},
    {Step::Record,        "Schedule"},
    {Step::Record,        "Localidade"},
    {Step::Record,        "Regiao"},
    {Step::Element,       "Regiao"},
    {Step::Record,        "Pais"},
    {Step::Record,        "TipoContainer"},
    {Step::Record,        "DivisaoCapacidadeModeloVeicular"},
    {Step::Element,       "DivisaoCapacidadeModeloVeicular"},
    {Step::Record,        "ModeloVeicular"},                                    // then DivisaoCapacidade
    {Step::Element,       "ModeloVeicular"},
    {Step::Record,        "UnidadeDeMedida"},
    {Step::Element,       "UnidadeDeMedida"},
    {Step::Record,        "TerminalPorto"},
    {Step::Record,        "Porto"},
    {Step::Array,         "ArrayOfint"},
    {Step::Record,        "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"},
    {Step::Record,        "PaginacaoOfCTepIzbOyUQ"},                            // then Itens
    {Step::Element,       "PaginacaoOfCTepIzbOyUQ"},
    {Step::Record,        "RetornoOfboolean"},
    {Step::Element,       "RetornoOfboolean"},
    {Step::Record,        "PaginacaoOfCTeComplementarpIzbOyUQ"},                // then Itens
    {Step::Element,       "PaginacaoOfCTeComplementarpIzbOyUQ"},
    {Step::Record,        "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {Step::Record,        "PaginacaoOfCTeAverbacaopIzbOyUQ"},                   // then Itens
    {Step::Element,       "PaginacaoOfCTeAverbacaopIzbOyUQ"},
    {Step::Record,        "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"},
    {Step::Record,        "FaturasCTe"},                                        // then Faturas
    {Step::Element,       "FaturasCTe"},
    {Step::Record,        "RequestAnulacaoGerencial"},
    {Step::Element,       "RequestAnulacaoGerencial"},
    {Step::Record,        "RetornoIntegracaoPagamento"},
    {Step::Element,       "RetornoIntegracaoPagamento"},
    {Step::Record,        "PaginacaoOfCTeFaturapIzbOyUQ"},                      // then Itens
    {Step::Element,       "PaginacaoOfCTeFaturapIzbOyUQ"},
    {Step::Record,        "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"},
    {Step::Record,        "RetornoOfDocumentosCTepIzbOyUQ"},
    {Step::Element,       "RetornoOfDocumentosCTepIzbOyUQ"},
    {Step::Record,        "RetornoOfFaturasCTepIzbOyUQ"},
    {Step::Element,       "RetornoOfFaturasCTepIzbOyUQ"},
    {Step::Record,        "PaginacaoOfTitulopIzbOyUQ"},                         // then Itens
    {Step::Element,       "PaginacaoOfTitulopIzbOyUQ"},
    {Step::Record,        "RetornoOfPaginacaoOfint51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfint51p1vPsU"},
    {Step::Record,        "RetornoOfCTepIzbOyUQ"},
    {Step::Element,       "RetornoOfCTepIzbOyUQ"},
    {Step::Record,        "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"},
    {Step::Record,        "PaginacaoOfint"},                                    // then Itens
    {Step::Element,       "PaginacaoOfint"},
    {Step::Record,        "RetornoOfstring"},
    {Step::Element,       "RetornoOfstring"},
    {Step::Record,        "RetornoOfArrayOfSituacaoCTepIzbOyUQ"},               // then Objeto
    {Step::Element,       "RetornoOfArrayOfSituacaoCTepIzbOyUQ"},
    {Step::Record,        "RetornoOfCTe_S2VakUsz"},
    {Step::Element,       "RetornoOfCTe_S2VakUsz"},
    {Step::Record,        "CTeAverbacao"},
    {Step::Element,       "CTeAverbacao"},
    {Step::Record,        "CCe"},                                               // then CampoCCe
    {Step::Element,       "CCe"},
    {Step::Record,        "WebService.CTe.CTeComplementar"},
    {Step::Element,       "WebService.CTe.CTeComplementar"},
    {Step::Record,        "CampoCCe"},
    {Step::Element,       "CampoCCe"},
    {Step::Record,        "CTeAnterior"},                                       // then Notas
    {Step::Element,       "CTeAnterior"},
    {Step::Record,        "EnderecoDadosComplementares"},
    {Step::Element,       "EnderecoDadosComplementares"},
    {Step::Element,       "Pais"},
    {Step::Record,        "Endereco"},
    {Step::Element,       "Endereco"},
    {Step::Record,        "ObjetosDeValor.Motorista"},
    {Step::Element,       "Localidade"},
    {Step::Element,       "ObjetosDeValor.Motorista"},
    {Step::Enumeration,   "SituacaoFatura"},
    {Step::Record,        "Faturas"},
    {Step::Element,       "Faturas"},
    {Step::Record,        "CTeFatura"},
    {Step::Element,       "CTeFatura"},
    {Step::Enumeration,   "DirecaoViagemMultimodal"},
    {Step::Record,        "Viagem"},                                            // then Schedules
    {Step::Enumeration,   "TipoEmbarcacao"},
    {Step::Record,        "Navio"},
    {Step::Enumeration,   "StatusTitulo"},
    {Step::Record,        "Titulo"},
    {Step::Element,       "Titulo"},
    {Step::Enumeration,   "TipoPropriedadeVeiculo"},
    {Step::Enumeration,   "TipoRodado"},
    {Step::Enumeration,   "ModoCompraValePedagioTarget"},
    {Step::Enumeration,   "ModeloNotaFiscal"},
    {Step::Enumeration,   "TipoOutroDocumento"},
    {Step::Enumeration,   "UnidadeDeMedidaCTeAereo"},
    {Step::Enumeration,   "TipoTrafego"},
    {Step::Enumeration,   "SituacaoDocumento"},
    {Step::Record,        "SituacaoCTe"},
    {Step::Element,       "SituacaoCTe"},
    {Step::Enumeration,   "InformacaoManuseio"},
    {Step::Enumeration,   "FerroviaResponsavel"},
    {Step::Enumeration,   "TipoCarroceria"},
    {Step::Enumeration,   "TipoDocumentoRetorno"},
    {Step::Enumeration,   "TipoPropriedadeContainer"},
    {Step::Record,        "Container"},
    {Step::Enumeration,   "Escolaridade"},
    {Step::Enumeration,   "TipoPagamentoCIOT"},
    {Step::Enumeration,   "RegimeTributario"},
    {Step::Record,        "Embarcador.Pessoas.Empresa"},
    {Step::Enumeration,   "TipoEmissaoCTeDocumentos"},
    {Step::Enumeration,   "TipoFavorecidoCIOT"},
    {Step::Record,        "Pessoa"},
    {Step::Enumeration,   "TipoModal"},
    {Step::Enumeration,   "TipoComponenteFrete"},
    {Step::Enumeration,   "TipoVeiculo"},
    {Step::Enumeration,   "SituacaoCTeSefaz"},
    {Step::Enumeration,   "EstadoCivil"},
    {Step::Enumeration,   "TipoParentesco"},
    {Step::Record,        "MotoristaContato"},
    {Step::Enumeration,   "TipoMotorista"},
    {Step::Record,        "Embarcador.Carga.Motorista"},                        // then ListaContatos, ListaDadosBancarios
    {Step::Element,       "Container"},
    {Step::Record,        "ModalDutoviario"},
    {Step::Element,       "ModalDutoviario"},
    {Step::Record,        "InformacaoModal"},
    {Step::Element,       "InformacaoModal"},
    {Step::Array,         "ArrayOfOutroDocumento"},
    {Step::Array,         "ArrayOfProdutoPerigoso"},
    {Step::Array,         "ArrayOfQuantidadeCarga"},
    {Step::Record,        "Embarcador.CTe.Observacao"},
    {Step::Element,       "Embarcador.CTe.Observacao"},
    {Step::Array,         "ArrayOfNFe"},
    {Step::Array,         "Embarcador.CTe.ArrayOfNotaFiscal"},
    {Step::Array,         "Embarcador.CTe.ArrayOfObservacao"},
    {Step::Record,        "InformacaoCarga"},
    {Step::Element,       "InformacaoCarga"},
    {Step::Array,         "Embarcador.CTe.ArrayOfCTe"},
    {Step::Record,        "DadosCTes"},                                         // then ListaCte
    {Step::Element,       "DadosCTes"},
    {Step::Array,         "WebService.Ocorrencia.ArrayOfPedido"},
    {Step::Record,        "Ocorrencia"},                                        // then Pedidos
    {Step::Element,       "Ocorrencia"},
    {Step::Record,        "WebService.Ocorrencia.Pedido"},
    {Step::Element,       "WebService.Ocorrencia.Pedido"},
    {Step::Array,         "ArrayOfDocumentoAnterior"},
    {Step::Array,         "ArrayOfDocumentoAnteriorPapel"},
    {Step::Record,        "Duplicata"},
    {Step::Element,       "Duplicata"},
    {Step::Array,         "ArrayOfModalAquaviarioContainer"},
    {Step::Record,        "CTeAnulacao"},
    {Step::Element,       "CTeAnulacao"},
    {Step::Record,        "Embarcador.CTe.CTeComplementar"},
    {Step::Element,       "Embarcador.CTe.CTeComplementar"},
    {Step::Record,        "CTeSubstituicao"},
    {Step::Element,       "CTeSubstituicao"},
    {Step::Record,        "ProdutoPerigoso"},
    {Step::Element,       "ProdutoPerigoso"},
    {Step::Record,        "QuantidadeCarga"},
    {Step::Element,       "QuantidadeCarga"},
    {Step::Record,        "Embarcador.CTe.UnidadeMedida"},
    {Step::Element,       "Embarcador.CTe.UnidadeMedida"},
    {Step::Record,        "OutroDocumento"},
    {Step::Element,       "OutroDocumento"},
    {Step::Record,        "ModalMultimodalContainerDocumento"},
    {Step::Element,       "ModalMultimodalContainerDocumento"},
    {Step::Record,        "NFe"},
    {Step::Element,       "NFe"},
    {Step::Record,        "Embarcador.CTe.NotaFiscal"},
    {Step::Element,       "Embarcador.CTe.NotaFiscal"},
    {Step::Record,        "ApoliceSeguro"},
    {Step::Element,       "ApoliceSeguro"},
    {Step::Record,        "Seguradora"},
    {Step::Element,       "Seguradora"},
    {Step::Array,         "ArrayOfDadosAverbacao"},
    {Step::Record,        "RetornoOfArrayOfDadosAverbacao_S2VakUsz"},           // then Objeto
    {Step::Element,       "RetornoOfArrayOfDadosAverbacao_S2VakUsz"},
    {Step::Record,        "DadosAverbacao"},
    {Step::Element,       "DadosAverbacao"},
    {Step::Record,        "Seguro"},
    {Step::Element,       "Seguro"},
    {Step::Array,         "ArrayOfTokenCte"},
    {Step::Record,        "TokenCte"},
    {Step::Element,       "TokenCte"},
    {Step::Array,         "ArrayOfModalMultimodalContainerDocumento"},
    {Step::Record,        "DocumentoAnterior"},
    {Step::Element,       "DocumentoAnterior"},
    {Step::Record,        "DocumentoAnteriorPapel"},
    {Step::Element,       "DocumentoAnteriorPapel"},
    {Step::Array,         "ArrayOfModalAereoManuseio"},
    {Step::Record,        "ModalAereo"},                                        // then Manuseios
    {Step::Element,       "ModalAereo"},
    {Step::Record,        "ModalAquaviarioContainerDocumento"},
    {Step::Element,       "ModalAquaviarioContainerDocumento"},
    {Step::Array,         "ArrayOfSeguro"},
    {Step::Record,        "Embarcador.CTe.CTe"},                                // then Containers, DocumentosAnteriores, DocumentosAnterioresDePapel, NFEs, NotasFiscais, ObservacoesContribuinte, ObservacoesFisco, OutrosDocumentos, ProdutosPerigosos, QuantidadesCarga, Seguros
    {Step::Element,       "Embarcador.CTe.CTe"},
    {Step::Array,         "ArrayOfModalAquaviarioContainerDocumento"},
    {Step::Record,        "ModalAquaviarioContainer"},                          // then Documentos
    {Step::Element,       "ModalAquaviarioContainer"},
    {Step::Record,        "ModalFerroviarioFerrovia"},
    {Step::Element,       "ModalFerroviarioFerrovia"},
    {Step::Array,         "ArrayOfModalMultimodalContainer"},
    {Step::Record,        "ModalMultimodal"},                                   // then Containers
    {Step::Element,       "ModalMultimodal"},
    {Step::Record,        "ModalMultimodalContainer"},                          // then Documentos
    {Step::Element,       "ModalMultimodalContainer"},
    {Step::Array,         "ArrayOfModalFerroviarioFerrovia"},
    {Step::Record,        "ModalFerroviario"},                                  // then Ferrovias
    {Step::Element,       "ModalFerroviario"},
    {Step::Record,        "ModalAereoManuseio"},
    {Step::Element,       "ModalAereoManuseio"},
    {Step::Array,         "ArrayOfModalAquaviarioBalsa"},
    {Step::Record,        "ModalAquaviario"},                                   // then Balsas
    {Step::Element,       "ModalAquaviario"},
    {Step::Record,        "ModalAquaviarioBalsa"},
    {Step::Element,       "ModalAquaviarioBalsa"},
    {Step::Record,        "Embarcador.ConfiguracaoContabil.CentroResultado"},
    {Step::Array,         "ArrayOfContaContabil"},
    {Step::Record,        "WebService.Carga.Protocolos"},
    {Step::Element,       "WebService.Carga.Protocolos"},
    {Step::Element,       "Embarcador.Pessoas.Empresa"},
    {Step::Record,        "CTe.Observacao"},
    {Step::Element,       "CTe.Observacao"},
    {Step::Record,        "ICMS"},
    {Step::Array,         "CTe.ArrayOfObservacao"},
    {Step::Record,        "WebService.CTe.CTe"},                                // then Containeres, ContasContabeis, Documentos, DocumentosAnterior, Motoristas, ObservacoesContribuinte, ProtocolosDePedidos
    {Step::Element,       "WebService.CTe.CTe"},
    {Step::Record,        "ContaContabil"},
    {Step::Element,       "Embarcador.ConfiguracaoContabil.CentroResultado"},
    {Step::Element,       "ContaContabil"},
    {Step::Element,       "Viagem"},
    {Step::Element,       "Navio"},
    {Step::Element,       "Porto"},
    {Step::Element,       "Anexo"},
    {Step::Element,       "TipoContainer"},
    {Step::Element,       "Embarcador.Carga.Motorista"},
    {Step::Element,       "MotoristaContato"},
    {Step::Record,        "Certificado"},
    {Step::Element,       "Certificado"},
    {Step::Element,       "Pessoa"},
    {Step::Element,       "DadosBancarios"},
    {Step::Record,        "Banco"},
    {Step::Element,       "Banco"},
    {Step::Element,       "Schedule"},
    {Step::Element,       "TerminalPorto"},
    {Step::Record,        "GrupoPessoa"},                                       // then ModelosVeiculares, TiposOperacaoes
    {Step::Element,       "GrupoPessoa"},
    {Step::Record,        "TipoComunicacaoRastreador"},
    {Step::Element,       "TipoComunicacaoRastreador"},
    {Step::Record,        "Equipamento"},
    {Step::Record,        "Marca"},
    {Step::Record,        "TecnologiaRastreador"},
    {Step::Record,        "Proprietario"},
    {Step::Array,         "Embarcador.Frota.ArrayOfVeiculo"},
    {Step::Record,        "ModalRodoviario"},                                   // then Motoristas, Veiculos
    {Step::Element,       "ModalRodoviario"},
    {Step::Record,        "SegmentoVeiculo"},
    {Step::Element,       "Proprietario"},
    {Step::Element,       "SegmentoVeiculo"},
    {Step::Element,       "TecnologiaRastreador"},
    {Step::Element,       "Marca"},
    {Step::Element,       "Equipamento"},
    {Step::Record,        "Modelo"},
    {Step::Element,       "Modelo"},
    {Step::Array,         "ArrayOfComponenteAdicional"},
    {Step::Record,        "ComponenteAdicional"},
    {Step::Record,        "Componente"},
    {Step::Record,        "FreteValor"},                                        // then ComponentesAdicionais
    {Step::Element,       "ICMS"},
    {Step::Record,        "ISS"},
    {Step::Element,       "ISS"},
    {Step::Array,         "ArrayOfEquipamento"},
    {Step::Record,        "Embarcador.Frota.Veiculo"},                          // then Anexos, Equipamentos, Motoristas, Reboques
    {Step::Element,       "Embarcador.Frota.Veiculo"},
    {Step::Record,        "Embarcador.Financeiro.CentroResultado"},
    {Step::Element,       "Embarcador.Financeiro.CentroResultado"},
    {Step::Element,       "FreteValor"},
    {Step::Element,       "ComponenteAdicional"},
    {Step::Element,       "Componente"},
};

// Shared by the initialize, finalize and count functions below. The load object at the end has an
// explicit priority and is therefore constructed before ordinary dynamic initialization, so the
// counter's starting state has to be in place without a run-time constructor; otherwise a later
// construction could overwrite a count already taken.
UnitCounter s_count;

} // namespace

// Gives callers the list in registration order, so a caller can compare names and sequence with a
// catalogue without registering anything. Order matters and a name may recur: CamposCCe is a
// Record step at index 5 and an Element step at index 12, with six array steps between them.
// Sorting the list or dropping repeated names would therefore change what is registered. The span
// refers to static data and stays valid for the whole run.
std::span<const TypeStep> cteTypeSteps() { return kTypeSteps; }

// Collects the descriptions behind the names in kTypeSteps. It writes to the catalogue it is
// given, so a caller can fill a separate one and check the steps against it without touching the
// registries. There is no guard against repeated calls here; what happens to a name that is
// already present is decided by the catalogue's add.
void addCteCatalogue(soap::Catalogue &catalogue)
{
    // Called directly instead of relying on the NFe unit having started first, so the descriptions
    // the two services share are present whatever order the units load in. Without it the Scalar
    // step in the type list would lack its description.
    addNfeCatalogue(catalogue); // StreamBody
    // Records, arrays and enumerations come as three separate spans for each group of contracts,
    // and all three are needed: a record's members refer to arrays and enumerations by name, and
    // those names have to be found in the catalogue too.
    catalogue.add(cteLettersInvoicesRecords());
    catalogue.add(cteLettersInvoicesArrays());
    catalogue.add(cteLettersInvoicesEnums());
    // These three calls supply the insurance and request contracts. To follow one case, the step
    // ArrayOfDadosAverbacao finds its row among the arrays, that row names DadosAverbacao as the
    // item type, and the record of that name leads on to ApoliceSeguro and Seguradora. Leaving out
    // one of the calls would break such a chain in the middle.
    catalogue.add(cteRequestsInsuranceRecords());
    catalogue.add(cteRequestsInsuranceArrays());
    catalogue.add(cteRequestsInsuranceEnums());
    // The last two calls add records and enumerations without an array table of their own. A new
    // contract used by the type list needs both a step there and a description in one of the
    // tables added to the catalogue.
    catalogue.add(cteWrapperRecords());
    catalogue.add(cteEnums());
}

// Does the registration without consulting the counter, so calling it directly bypasses the guard
// in initializeCteUnit. The two registries are parameters and can be replaced by the caller, but
// the catalogue is always the shared one, so even a call with private registries leaves its
// descriptions there. Nothing is returned; an exception from one of the calls goes straight to the
// caller, and the work done before it stays in place.
void registerCteUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    // Has to come first. The plan is built from steps that carry just a kind and a contract name,
    // and planSteps is handed no catalogue, so the shared one must already know every name in the
    // list.
    addCteCatalogue(soap::catalogue());
    // Uses the interface registry alone, whereas the plan below goes to the type registry. Because
    // it comes before the plan, the interface is already registered if building or running the
    // plan fails.
    freight::registerFreightInterface(interfaces, ICTe());
    // Lives only for this call: it is filled from the steps, run once and then destroyed, so
    // nothing may keep a reference to it after the function returns.
    soap::RegistrationPlan plan;
    // Turns the list into registrations in its own order. For DadosCTes, the Record step covers
    // the type and the item name CTe of its ListaCte member, and the Element step after it covers
    // the element type. The two need not be adjacent: Pessoa has its Record step among the
    // enumerations and its Element step much later, after Certificado. When adding a type, place
    // each step where the service's list has it instead of grouping by name.
    planSteps(plan, kTypeSteps); // a step naming no contract is a table fault the tests catch
    // The type registry is first touched here, once the whole plan exists, so a failure while
    // planning leaves that registry as it was.
    soap::run(types, plan);
}

// Entry point for start-up, also callable by hand. Each call goes through the counter, including
// those that then do nothing, so each should be matched by one call to finalizeCteUnit. If it runs
// while a static object is being constructed, an exception that escapes that construction ends the
// program through std::terminate, as there is no caller to catch it.
void initializeCteUnit()
{
    // Registration goes ahead only when enter reports true. On false the function leaves before
    // touching the log, the catalogue or the registries, which keeps a repeated call from adding
    // the same entries again.
    if (!s_count.enter())
        return;
    // Comes before the registration so that entries written to the log from here on follow this
    // unit's mark. With the two lines swapped, they would appear to belong to whichever unit was
    // marked before.
    soap::registrationLog().markUnit(kCteUnitName);
    // The process-wide registries are fetched at the moment of use through functions, not held in
    // variables of this unit, so no second static object here has to be ready first.
    registerCteUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

// Only steps the counter back. The interface, the types and the catalogue entries are not removed,
// so code that still looks them up during shutdown does not depend on this unit's count.
void finalizeCteUnit() { s_count.leave(); }

// Reads the counter without changing it, which lets a caller check that initialize and finalize
// calls balance.
int cteUnitInitCount() { return s_count.count(); }

namespace {

// Ties the unit to program start by handing over the initialize and finalize pair. The priority
// fixes its place among static objects across source files, where the language alone gives no
// order; lower numbers are constructed earlier and destroyed later. The attribute needs a constant
// integer expression, so kLoadCte must remain a compile-time value. No other code refers to this
// object by name, so if the unit is put in a static library, something must still reference a
// symbol of this object file, or the linker leaves it out and nothing is registered.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadCte))){initializeCteUnit, finalizeCteUnit};

} // namespace

} // namespace vexor::contracts::services
