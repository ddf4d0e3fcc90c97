/*
 * Registers the NF-e invoice interface with the SOAP layer at program load, followed by the
 * records, arrays, enumerations and scalar its messages are made of. The work is driven by a table
 * of names: the catalogue is filled with descriptors first, then the table is expanded into a
 * plan, and the plan is run against the type registry. A load object at the end starts this
 * through the initializer, where a counter keeps the work to once per load. The CT-e and MDF-e
 * units build on the contracts catalogued here, so a change to them reaches those units too.
 */
#include "contracts/services/INFe.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"

#include "platform/soap/RegistrationLog.h"

namespace vexor::contracts::services {

namespace {

// The type list as the service registers it: arrays and enumerations once
// each; a record type with the item names of its array members (noted on the
// right), its element type right after it or where the list places it.
constexpr TypeStep kTypeSteps[] = {
//   step                 contract name
    {Step::Array,         "Embarcador.NFe.ArrayOfNotaFiscal"},
    {Step::Array,         "ArrayOfNotaFiscalChave"},
    {Step::Array,         "ArrayOfCanhoto"},
    {Step::Array,         "ArrayOfVolume"},
    {Step::Array,         "ArrayOfCanhotoAvulso"},
    {Step::Array,         "ArrayOfTokenNF"},
    {Step::Array,         "WebService.Carga.ArrayOfProtocolos"},
    {Step::Array,         "WebService.Carga.ArrayOfNotaFiscal"},
    {Step::Array,         "ArrayOfComponenteAdicional"},
    {Step::Array,         "ArrayOfDadosNotaFiscal"},
    {Step::Enumeration,   "TipoTomador"},
    {Step::Enumeration,   "TipoPropostaFeeder"},
    {Step::Enumeration,   "Enumeradores.UnidadeMedida"},
    {Step::Enumeration,   "TipoPessoa"},
    {Step::Enumeration,   "StatusNfe"},
    {Step::Enumeration,   "TipoComponenteFrete"},
    {Step::Enumeration,   "RetornoSolicitacaoCancelamento"},
    {Step::Enumeration,   "TipoDocumentoAverbacao"},
    {Step::Enumeration,   "TipoPagamento"},
    {Step::Enumeration,   "FormaAverbacaoCTE"},
    {Step::Enumeration,   "TipoProprietarioVeiculo"},
    {Step::Enumeration,   "TipoCompraValePedagio"},
    {Step::Array,         "ArrayOfDadosBancarios"},
    {Step::Array,         "ArrayOfTipoOperacao"},
    {Step::Array,         "ArrayOfModeloVeicular"},
    {Step::Enumeration,   "DirecaoViagemMultimodal"},
    {Step::Enumeration,   "TipoCobrancaMultimodal"},
    {Step::Enumeration,   "TipoPropostaMultimodal"},
    {Step::Enumeration,   "ModalPropostaMultimodal"},
    {Step::Enumeration,   "TipoContaBanco"},
    {Step::Enumeration,   "TipoModeloVeicularCarga"},
    {Step::Enumeration,   "RegimeTributario"},
    {Step::Enumeration,   "TipoEmissaoCTeDocumentos"},
    {Step::Enumeration,   "ParametroRateioFormula"},
    {Step::Enumeration,   "TipoServicoMultimodal"},
    {Step::Enumeration,   "IndicadorIE"},
    {Step::Enumeration,   "TipoPropriedadeContainer"},
    {Step::Record,        "Certificado"},
    {Step::Element,       "Certificado"},
    {Step::Scalar,        "StreamBody"},
    {Step::Record,        "PaginacaoOfProtocolosVQbIXuKl"},                     // then Itens
    {Step::Element,       "PaginacaoOfProtocolosVQbIXuKl"},
    {Step::Record,        "PaginacaoOfNotaFiscal6G1AQy_Sx"},                    // then Itens
    {Step::Element,       "PaginacaoOfNotaFiscal6G1AQy_Sx"},
    {Step::Record,        "PaginacaoOfCanhoto6G1AQy_Sx"},                       // then Itens
    {Step::Element,       "PaginacaoOfCanhoto6G1AQy_Sx"},
    {Step::Record,        "PaginacaoOfCanhotoAvulso6G1AQy_Sx"},                 // then Itens
    {Step::Element,       "PaginacaoOfCanhotoAvulso6G1AQy_Sx"},
    {Step::Record,        "PaginacaoOfDadosNotaFiscalgj5B5PAD"},                // then Itens
    {Step::Element,       "PaginacaoOfDadosNotaFiscalgj5B5PAD"},
    {Step::Record,        "DadosBancarios"},
    {Step::Element,       "DadosBancarios"},
    {Step::Record,        "Banco"},
    {Step::Element,       "Banco"},
    {Step::Record,        "GrupoPessoa"},                                       // then ModelosVeiculares, TiposOperacaoes
    {Step::Element,       "GrupoPessoa"},
    {Step::Record,        "MesoRegiao"},
    {Step::Element,       "MesoRegiao"},
    {Step::Record,        "Embarcador.Pessoas.Empresa"},
    {Step::Element,       "Embarcador.Pessoas.Empresa"},
    {Step::Record,        "EnderecoDadosComplementares"},
    {Step::Element,       "EnderecoDadosComplementares"},
    {Step::Record,        "Endereco"},
    {Step::Element,       "Endereco"},
    {Step::Array,         "ArrayOfstring"},
    {Step::Record,        "Localidade"},
    {Step::Element,       "Localidade"},
    {Step::Record,        "Regiao"},
    {Step::Element,       "Regiao"},
    {Step::Record,        "Pais"},
    {Step::Element,       "Pais"},
    {Step::Record,        "TipoComunicacaoRastreador"},
    {Step::Element,       "TipoComunicacaoRastreador"},
    {Step::Record,        "DadosNotaFiscal"},
    {Step::Element,       "DadosNotaFiscal"},
    {Step::Record,        "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"},
    {Step::Record,        "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {Step::Record,        "RetornoOfint"},
    {Step::Element,       "RetornoOfint"},
    {Step::Record,        "RetornoOfstring"},
    {Step::Element,       "RetornoOfstring"},
    {Step::Record,        "RetornoOfboolean"},
    {Step::Element,       "RetornoOfboolean"},
    {Step::Record,        "Componente"},
    {Step::Element,       "Componente"},
    {Step::Record,        "WebService.Carga.Protocolos"},
    {Step::Element,       "WebService.Carga.Protocolos"},
    {Step::Record,        "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"},
    {Step::Element,       "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"},
    {Step::Record,        "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {Step::Element,       "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {Step::Record,        "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"},
    {Step::Record,        "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"},
    {Step::Record,        "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"},
    {Step::Record,        "CanhotoNotaFiscal"},
    {Step::Element,       "CanhotoNotaFiscal"},
    {Step::Record,        "NotaFiscalContabilizacao"},
    {Step::Element,       "NotaFiscalContabilizacao"},
    {Step::Enumeration,   "TipoCanhoto"},
    {Step::Enumeration,   "ClassificacaoNFe"},
    {Step::Enumeration,   "SituacaoDigitalizacaoCanhoto"},
    {Step::Record,        "ComponenteAdicional"},
    {Step::Element,       "ComponenteAdicional"},
    {Step::Record,        "FreteValor"},                                        // then ComponentesAdicionais
    {Step::Element,       "FreteValor"},
    {Step::Record,        "MDFe.ValePedagio"},
    {Step::Element,       "MDFe.ValePedagio"},
    {Step::Record,        "ISS"},
    {Step::Element,       "ISS"},
    {Step::Record,        "Lote"},
    {Step::Element,       "Lote"},
    {Step::Record,        "Volume"},
    {Step::Element,       "Volume"},
    {Step::Record,        "Equipamento"},
    {Step::Element,       "Equipamento"},
    {Step::Record,        "ICMS"},
    {Step::Element,       "ICMS"},
    {Step::Enumeration,   "SituacaoCanhoto"},
    {Step::Record,        "CanhotoAvulso"},
    {Step::Element,       "CanhotoAvulso"},
    {Step::Record,        "Canhoto"},
    {Step::Element,       "Canhoto"},
    {Step::Enumeration,   "TipoPropriedadeVeiculo"},
    {Step::Enumeration,   "TipoRodado"},
    {Step::Enumeration,   "TipoCarroceria"},
    {Step::Enumeration,   "TipoParentesco"},
    {Step::Enumeration,   "TipoMotorista"},
    {Step::Enumeration,   "TipoServicoCarga"},
    {Step::Enumeration,   "TipoEmbarcacao"},
    {Step::Enumeration,   "TipoInclusaoPedagioBaseCalculoICMS"},
    {Step::Record,        "ObjetosDeValor.Empresa"},
    {Step::Element,       "ObjetosDeValor.Empresa"},
    {Step::Enumeration,   "ModoCompraValePedagioTarget"},
    {Step::Enumeration,   "TipoNotaFiscalIntegrada"},
    {Step::Record,        "TokenNF"},
    {Step::Element,       "TokenNF"},
    {Step::Record,        "NotaFiscalChave"},
    {Step::Element,       "NotaFiscalChave"},
    {Step::Enumeration,   "EstadoCivil"},
    {Step::Enumeration,   "TipoFilial"},
    {Step::Enumeration,   "SituacaoFilial"},
    {Step::Enumeration,   "ModalidadePagamentoFrete"},
    {Step::Enumeration,   "TipoFavorecidoCIOT"},
    {Step::Enumeration,   "TipoPagamentoCIOT"},
    {Step::Record,        "Pessoa"},
    {Step::Element,       "Pessoa"},
    {Step::Enumeration,   "TipoVeiculo"},
    {Step::Record,        "Marca"},
    {Step::Element,       "Marca"},
    {Step::Enumeration,   "Escolaridade"},
    {Step::Enumeration,   "TipoOperacaoNotaFiscal"},
    {Step::Enumeration,   "UsoMaterial"},
    {Step::Enumeration,   "SituacaoNFeSefaz"},
    {Step::Record,        "Organizacao"},
    {Step::Element,       "Organizacao"},
    {Step::Record,        "Filiais"},
    {Step::Element,       "Filiais"},
    {Step::Array,         "ArrayOfOrganizacao"},
    {Step::Array,         "Embarcador.Pedido.ArrayOfProduto"},
    {Step::Record,        "WebService.Carga.NotaFiscal"},                       // then Produtos
    {Step::Element,       "WebService.Carga.NotaFiscal"},
    {Step::Record,        "PlanoDeConta"},
    {Step::Element,       "PlanoDeConta"},
    {Step::Record,        "Embarcador.Financeiro.CentroResultado"},
    {Step::Element,       "Embarcador.Financeiro.CentroResultado"},
    {Step::Array,         "ArrayOfFiliais"},
    {Step::Record,        "EnderecoProduto"},
    {Step::Element,       "EnderecoProduto"},
    {Step::Record,        "Embarcador.Filial.Filial"},
    {Step::Element,       "Embarcador.Filial.Filial"},
    {Step::Array,         "ArrayOfEquipamento"},
    {Step::Record,        "SegmentoVeiculo"},
    {Step::Element,       "SegmentoVeiculo"},
    {Step::Record,        "TecnologiaRastreador"},
    {Step::Element,       "TecnologiaRastreador"},
    {Step::Array,         "Embarcador.Frota.ArrayOfVeiculo"},
    {Step::Record,        "Modelo"},
    {Step::Element,       "Modelo"},
    {Step::Record,        "Proprietario"},
    {Step::Element,       "Proprietario"},
    {Step::Record,        "MarcaProduto"},
    {Step::Element,       "MarcaProduto"},
    {Step::Array,         "ArrayOfProdutoDivisaoCapacidade"},
    {Step::Record,        "LinhaSeparacao"},
    {Step::Element,       "LinhaSeparacao"},
    {Step::Record,        "FinalidadeProduto"},
    {Step::Element,       "FinalidadeProduto"},
    {Step::Record,        "ProdutoDivisaoCapacidade"},
    {Step::Element,       "ProdutoDivisaoCapacidade"},
    {Step::Array,         "ArrayOfLote"},
    {Step::Record,        "Embarcador.Pedido.Produto"},                         // then Filiais, Organizacao, ProdutoDivisoesCapacidade, ProdutoLotes
    {Step::Element,       "Embarcador.Pedido.Produto"},
    {Step::Record,        "TipoEmbalagem"},
    {Step::Element,       "TipoEmbalagem"},
    {Step::Array,         "ArrayOfMotoristaContato"},
    {Step::Record,        "MotoristaContato"},
    {Step::Record,        "Anexo"},
    {Step::Array,         "Embarcador.Carga.ArrayOfMotorista"},
    {Step::Array,         "ArrayOfCargaPedidoProduto"},
    {Step::Record,        "CargaPedidoProduto"},
    {Step::Element,       "CargaPedidoProduto"},
    {Step::Record,        "Porto"},
    {Step::Record,        "Averbacao"},
    {Step::Record,        "CentroCusto"},
    {Step::Array,         "ArrayOfAnexo"},
    {Step::Record,        "Embarcador.Frota.Veiculo"},                          // then Anexos, Equipamentos, Motoristas, Reboques
    {Step::Element,       "Embarcador.Frota.Veiculo"},
    {Step::Record,        "TipoContainer"},
    {Step::Record,        "Container"},
    {Step::Enumeration,   "OrgaoEmissorRG"},
    {Step::Record,        "Embarcador.Carga.Motorista"},                        // then ListaContatos, ListaDadosBancarios
    {Step::Array,         "ArrayOfContainer"},
    {Step::Record,        "Embarcador.NFe.NotaFiscal"},                         // then Containeres, Produtos, Volumes
    {Step::Element,       "Embarcador.NFe.NotaFiscal"},
    {Step::Record,        "TipoOperacao"},                                      // then CNPJsDaOperacao, CNPJsDestinatariosNaoAutorizados
    {Step::Record,        "TipoCargaEmbarcador"},                               // then CNPJsDoTipoCargaNoEmbarcador
    {Step::Record,        "UnidadeDeMedida"},
    {Step::Array,         "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {Step::Record,        "ModeloVeicular"},                                    // then DivisaoCapacidade
    {Step::Record,        "DivisaoCapacidadeModeloVeicular"},
    {Step::Element,       "TipoCargaEmbarcador"},
    {Step::Element,       "Anexo"},
    {Step::Element,       "TipoOperacao"},
    {Step::Element,       "DivisaoCapacidadeModeloVeicular"},
    {Step::Element,       "UnidadeDeMedida"},
    {Step::Element,       "CentroCusto"},
    {Step::Element,       "Porto"},
    {Step::Element,       "Averbacao"},
    {Step::Element,       "Embarcador.Carga.Motorista"},
    {Step::Element,       "MotoristaContato"},
    {Step::Element,       "ModeloVeicular"},
    {Step::Record,        "Transbordo"},
    {Step::Element,       "Transbordo"},
    {Step::Record,        "Navio"},
    {Step::Element,       "Navio"},
    {Step::Array,         "ArrayOfTransbordo"},
    {Step::Record,        "WebService.Carga.Pedido"},                           // then CNPJsDestinatariosNaoAutorizados, NotasFiscais, Produtos, ProdutosPedido, Transbordo
    {Step::Element,       "WebService.Carga.Pedido"},
    {Step::Record,        "PropostaComercial"},
    {Step::Element,       "PropostaComercial"},
    {Step::Record,        "TerminalPorto"},
    {Step::Element,       "TerminalPorto"},
    {Step::Element,       "Container"},
    {Step::Element,       "TipoContainer"},
    {Step::Record,        "Schedule"},
    {Step::Element,       "Schedule"},
    {Step::Array,         "ArrayOfSchedule"},
    {Step::Record,        "Viagem"},                                            // then Schedules
    {Step::Element,       "Viagem"},
};

// Holds the load state that the initializer, finalizer and count query share. Because s_load has
// an init_priority and this object has none, s_load is constructed first and reaches the counter
// before any load-time constructor could run on it. UnitCounter must therefore be ready through
// static initialization alone. If it gained a constructor that runs at load, that constructor
// would run after the first enter() and overwrite its result, and a later initialize call could
// register everything a second time.
UnitCounter s_count;

} // namespace

// Exposes the table without copying it; the array is constexpr with static storage, so the span
// never dangles and can be read before other load-time objects exist. Rows and registrations are
// different counts. There are 254 rows, and the Record rows note 32 array item names, which gives
// 286 registrations when each name counts as one. Embarcador.NFe.NotaFiscal alone accounts for
// four: the record, then Containeres, Produtos and Volumes.
std::span<const TypeStep> nfeTypeSteps() { return kTypeSteps; }

// Collects every descriptor source the type list draws on into the catalogue passed in. The CT-e
// catalogue includes these contracts as well, so the same sets arrive more than once in a program
// that loads several units; adding them again has no effect.
void addNfeCatalogue(soap::Catalogue &catalogue)
{
    // The freight contracts are the common base shared by the service's interfaces. The table
    // names many types that are not particular to invoices, so the sets added below are not meant
    // to cover it by themselves.
    freight::addFreightCatalogue(catalogue);
    catalogue.add(nfeRecords());
    catalogue.add(nfeArrays());
    catalogue.add(nfeEnums());
    // Scalars are a separate kind of contract with their own step. StreamBody is the one Scalar
    // row in the table, and the MDF-e table names it too, relying on the chain of catalogue calls
    // to supply it.
    catalogue.add(nfeScalars());
}

// Does the whole registration for whichever registries the caller supplies, which lets it run
// apart from the load-time path. It has no guard of its own: each call registers the interface and
// the full list again, and the once-per-load rule is kept by initializeNfeUnit. The registries are
// the caller's choice, but the catalogue it fills is the process-wide one, so a call with private
// registries still has that shared effect.
void registerNfeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    // Comes first because the table carries bare names, and planSteps is given no catalogue to
    // look them up in. Every name has to be present by the time the plan is built. As the unit
    // fills the catalogue itself, it needs no other unit to have run before it.
    addNfeCatalogue(soap::catalogue());
    // The interface goes in ahead of its types and straight into its registry, outside the plan.
    // The plan below therefore covers the type list only.
    freight::registerFreightInterface(interfaces, INFe());
    // Starts empty on every call and lives only until the function returns, so no steps carry over
    // from one registration to the next.
    soap::RegistrationPlan plan;
    // Expands rows in table order, which is the order the service uses and must be kept when
    // editing. Kinds are not grouped: TipoOperacao has its Record row first, and its Element row
    // follows only after several other types. A name that also stands in another unit's table,
    // such as Pessoa, is not a spare duplicate, because each unit registers its own full list.
    planSteps(plan, kTypeSteps); // a step naming no contract is a table fault the tests catch
    // Planning and running are separate steps: the type registry is not handed over until the
    // whole table has been planned.
    soap::run(types, plan);
}

// The guarded way in, meant for the load object. Unlike registerNfeUnit it takes no registries and
// works on the process-wide ones.
void initializeNfeUnit()
{
    // A refused entry returns before the log mark, so a repeated call leaves no second unit
    // heading with nothing under it.
    if (!s_count.enter())
        return;
    // The mark has to precede the registrations; swapped with the next line, the unit's name would
    // appear in the log after its own entries.
    soap::registrationLog().markUnit(kNfeUnitName);
    registerNfeUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

// Only releases the counter. What was registered stays in the registries, and no registry is
// touched here, so this can run late in shutdown without depending on whether they still exist.
// Removing types here would add that dependency.
void finalizeNfeUnit() { s_count.leave(); }

// Reads the counter without changing it, so it can be called at any point, before or after load.
int nfeUnitInitCount() { return s_count.count(); }

namespace {

// Ties the initializer and finalizer to the lifetime of a static object. With init_priority a
// lower value is constructed earlier, and kLoadNotaFiscal must stay below the CT-e unit's value,
// since that unit is to register after this one. Objects without the attribute are constructed
// later still, so whatever the initializer reaches must be statically initialized, built on first
// use or given an earlier priority. The attribute orders objects within one linked program or
// shared library, not across several.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadNotaFiscal))){initializeNfeUnit, finalizeNfeUnit};

} // namespace

} // namespace vexor::contracts::services
