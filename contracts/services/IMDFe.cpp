/*
 * Puts the MDF-e interface and the contracts its messages use into the SOAP registries when the
 * program loads. The table holds only step kinds and contract names; the descriptors behind the
 * names come from a catalogue that has to be filled before the table is turned into a registration
 * plan. Control runs from the load object at the end to the initializer, which asks the unit
 * counter whether to go on, marks the log and calls the registration routine on the process-wide
 * registries. That routine can also be called directly with other registries, and then neither the
 * counter nor the log mark is involved.
 */
#include "contracts/services/IMDFe.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/ICTe.h"
#include "platform/soap/RegistrationLog.h"

namespace vexor::contracts::services {

namespace {

// The type list as the service registers it: arrays and enumerations once
// each; a record type with the item names of its array members (noted on the
// right), its element type right after it or where the list places it.
constexpr TypeStep kTypeSteps[] = {
//   step                 contract name
    {Step::Array,         "MDFe.ArrayOfValePedagio"},
    {Step::Array,         "Embarcador.Frota.ArrayOfVeiculo"},
    {Step::Array,         "ArrayOfEquipamento"},
    {Step::Array,         "ArrayOfCIOT"},
    {Step::Array,         "ArrayOfMDFe"},
    {Step::Enumeration,   "TipoInclusaoPedagioBaseCalculoICMS"},
    {Step::Enumeration,   "TipoModalMDFe"},
    {Step::Enumeration,   "DirecaoViagemMultimodal"},
    {Step::Enumeration,   "TipoEmbarcacao"},
    {Step::Enumeration,   "ModoCompraValePedagioTarget"},
    {Step::Enumeration,   "TipoVeiculo"},
    {Step::Enumeration,   "TipoMotorista"},
    {Step::Enumeration,   "TipoCarroceria"},
    {Step::Enumeration,   "TipoRodado"},
    {Step::Enumeration,   "TipoPropriedadeVeiculo"},
    {Step::Enumeration,   "TipoProprietarioVeiculo"},
    {Step::Enumeration,   "StatusMDFe"},
    {Step::Enumeration,   "Enumeradores.UnidadeMedida"},
    {Step::Enumeration,   "TipoCompraValePedagio"},
    {Step::Enumeration,   "TipoPessoa"},
    {Step::Enumeration,   "TipoModeloVeicularCarga"},
    {Step::Enumeration,   "TipoDocumentoRetorno"},
    {Step::Enumeration,   "ModalPropostaMultimodal"},
    {Step::Enumeration,   "TipoPropostaMultimodal"},
    {Step::Enumeration,   "TipoCobrancaMultimodal"},
    {Step::Array,         "ArrayOfstring"},
    {Step::Record,        "TipoComunicacaoRastreador"},
    {Step::Element,       "TipoComunicacaoRastreador"},
    {Step::Record,        "CIOT"},
    {Step::Element,       "CIOT"},
    {Step::Record,        "Banco"},
    {Step::Element,       "Banco"},
    {Step::Record,        "Proprietario"},
    {Step::Element,       "Proprietario"},
    {Step::Array,         "ArrayOfint"},
    {Step::Record,        "Regiao"},
    {Step::Record,        "Pais"},
    {Step::Record,        "SegmentoVeiculo"},
    {Step::Element,       "SegmentoVeiculo"},
    {Step::Record,        "TecnologiaRastreador"},
    {Step::Element,       "TecnologiaRastreador"},
    {Step::Record,        "PaginacaoOfMDFeUBGeyIFJ"},                           // then Itens
    {Step::Element,       "PaginacaoOfMDFeUBGeyIFJ"},
    {Step::Record,        "ProtocoloMDFeManual"},
    {Step::Element,       "ProtocoloMDFeManual"},
    {Step::Record,        "Embarcador.Financeiro.CentroResultado"},
    {Step::Element,       "Embarcador.Financeiro.CentroResultado"},
    {Step::Record,        "MDFe.ValePedagio"},
    {Step::Element,       "MDFe.ValePedagio"},
    {Step::Scalar,        "StreamBody"},
    {Step::Record,        "MDFe"},                                              // then ChavesDeCTe, ProtocolosDeCTe
    {Step::Element,       "MDFe"},
    {Step::Record,        "ObjetosDeValor.Empresa"},
    {Step::Record,        "Localidade"},
    {Step::Element,       "Localidade"},
    {Step::Record,        "Equipamento"},
    {Step::Element,       "Equipamento"},
    {Step::Record,        "Marca"},
    {Step::Element,       "Marca"},
    {Step::Record,        "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {Step::Element,       "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"},
    {Step::Record,        "RetornoOfStatusMDFeCgwIm_SdB"},
    {Step::Element,       "RetornoOfStatusMDFeCgwIm_SdB"},
    {Step::Record,        "RetornoOfboolean"},
    {Step::Element,       "RetornoOfboolean"},
    {Step::Record,        "RetornoOfstring"},
    {Step::Element,       "RetornoOfstring"},
    {Step::Record,        "RetornoOfMDFeUBGeyIFJ"},
    {Step::Element,       "RetornoOfMDFeUBGeyIFJ"},
    {Step::Record,        "RetornoOfProtocoloMDFeManualUBGeyIFJ"},
    {Step::Element,       "RetornoOfProtocoloMDFeManualUBGeyIFJ"},
    {Step::Record,        "Certificado"},
    {Step::Element,       "Certificado"},
    {Step::Record,        "Modelo"},
    {Step::Element,       "Modelo"},
    {Step::Enumeration,   "TipoContaBanco"},
    {Step::Enumeration,   "TipoPagamentoCIOT"},
    {Step::Enumeration,   "Escolaridade"},
    {Step::Enumeration,   "TipoParentesco"},
    {Step::Enumeration,   "EstadoCivil"},
    {Step::Enumeration,   "TipoFavorecidoCIOT"},
    {Step::Enumeration,   "IndicadorIE"},
    {Step::Enumeration,   "TipoServicoMultimodal"},
    {Step::Enumeration,   "ParametroRateioFormula"},
    {Step::Enumeration,   "TipoEmissaoCTeDocumentos"},
    {Step::Enumeration,   "RegimeTributario"},
    {Step::Element,       "ObjetosDeValor.Empresa"},
    {Step::Record,        "Pessoa"},
    {Step::Element,       "Pessoa"},
    {Step::Record,        "Navio"},
    {Step::Record,        "Schedule"},
    {Step::Element,       "Schedule"},
    {Step::Array,         "ArrayOfSchedule"},
    {Step::Record,        "Viagem"},                                            // then Schedules
    {Step::Record,        "TerminalPorto"},
    {Step::Array,         "ArrayOfAnexo"},
    {Step::Record,        "MotoristaContato"},
    {Step::Record,        "Anexo"},
    {Step::Array,         "ArrayOfTerminalPorto"},
    {Step::Record,        "MDFeAquaviario"},                                    // then TerminaisDestino, TerminaisOrigem
    {Step::Element,       "MDFeAquaviario"},
    {Step::Record,        "Porto"},
    {Step::Element,       "Porto"},
    {Step::Element,       "Anexo"},
    {Step::Element,       "TerminalPorto"},
    {Step::Element,       "Navio"},
    {Step::Element,       "Viagem"},
    {Step::Element,       "MotoristaContato"},
    {Step::Record,        "MesoRegiao"},
    {Step::Element,       "MesoRegiao"},
    {Step::Enumeration,   "OrgaoEmissorRG"},
    {Step::Array,         "ArrayOfModeloVeicular"},
    {Step::Record,        "EnderecoDadosComplementares"},
    {Step::Element,       "EnderecoDadosComplementares"},
    {Step::Record,        "Endereco"},
    {Step::Element,       "Endereco"},
    {Step::Element,       "Regiao"},
    {Step::Element,       "Pais"},
    {Step::Record,        "DadosBancarios"},
    {Step::Element,       "DadosBancarios"},
    {Step::Array,         "ArrayOfMotoristaContato"},
    {Step::Record,        "Embarcador.Pessoas.Empresa"},
    {Step::Element,       "Embarcador.Pessoas.Empresa"},
    {Step::Array,         "ArrayOfDadosBancarios"},
    {Step::Record,        "Embarcador.Carga.Motorista"},                        // then ListaContatos, ListaDadosBancarios
    {Step::Element,       "Embarcador.Carga.Motorista"},
    {Step::Array,         "Embarcador.Carga.ArrayOfMotorista"},
    {Step::Record,        "MDFeManual"},                                        // then ListaCIOT, ListaValePedagio, Motoristas, ProtocolosDasCargas
    {Step::Element,       "MDFeManual"},
    {Step::Record,        "Embarcador.Frota.Veiculo"},                          // then Anexos, Equipamentos, Motoristas, Reboques
    {Step::Element,       "Embarcador.Frota.Veiculo"},
    {Step::Record,        "DivisaoCapacidadeModeloVeicular"},
    {Step::Element,       "DivisaoCapacidadeModeloVeicular"},
    {Step::Array,         "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {Step::Record,        "ModeloVeicular"},                                    // then DivisaoCapacidade
    {Step::Element,       "ModeloVeicular"},
    {Step::Record,        "UnidadeDeMedida"},
    {Step::Element,       "UnidadeDeMedida"},
    {Step::Record,        "TipoOperacao"},                                      // then CNPJsDaOperacao, CNPJsDestinatariosNaoAutorizados
    {Step::Element,       "TipoOperacao"},
    {Step::Array,         "ArrayOfTipoOperacao"},
    {Step::Record,        "GrupoPessoa"},                                       // then ModelosVeiculares, TiposOperacaoes
    {Step::Element,       "GrupoPessoa"},
};

// Shared by the initializer, the finalizer and the count query. It carries no init_priority while
// s_load does, so s_load is constructed ahead of any load-time constructor this object might have.
// The counter's starting state must therefore come from static initialization; otherwise a later
// constructor would reset a count already taken.
UnitCounter s_count;

} // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole program
// and is readable during load. The table has 143 rows, and its Record rows note 21 array item
// names; together they make the 164 registrations the header states. Viagem, for example, is one
// row but two registrations: the record, then Schedules. Adding a row or an array member changes
// that total.
std::span<const TypeStep> mdfeTypeSteps() { return kTypeSteps; }

// Builds on the CT-e catalogue, which itself takes in the freight and NF-e contracts, so one call
// covers names from all four sources. Repeated calls are harmless because adding a contract again
// changes nothing.
void addMdfeCatalogue(soap::Catalogue &catalogue)
{
    addCteCatalogue(catalogue); // StreamBody, MDFe.ValePedagio, TipoCompraValePedagio, TipoDocumentoRetorno
    catalogue.add(mdfeRecords());
    catalogue.add(mdfeArrays());
    // These sets hold just what IMDFe alone uses, such as TipoModalMDFe. A shared enumeration in
    // the table, such as TipoDocumentoRetorno, is found through the CT-e call above.
    catalogue.add(mdfeEnums());
}

// The registries are parameters but the catalogue is not: even a call with private registries adds
// contracts to the process-wide catalogue.
void registerMdfeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    // Must come before planSteps, which receives names and no catalogue of its own. Filling it
    // here also means the lookup does not rely on the CT-e unit having been loaded first.
    addMdfeCatalogue(soap::catalogue());
    freight::registerFreightInterface(interfaces, IMDFe());
    soap::RegistrationPlan plan;
    // The plan follows the table's order, so moving a row moves its registration. Regiao shows
    // that a record and its element need not be neighbours: the element row stands well below the
    // record row.
    planSteps(plan, kTypeSteps); // a step naming no contract is a table fault the tests catch
    soap::run(types, plan);
}

// Runs its body only when the counter lets it in, so a repeated call during the same load neither
// marks the log nor registers again.
void initializeMdfeUnit()
{
    if (!s_count.enter())
        return;
    // Written ahead of the registrations, so that the log shows the unit name before the work done
    // under it.
    soap::registrationLog().markUnit(kMdfeUnitName);
    registerMdfeUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

// Gives back the counter entry and nothing more: no interface or type is taken out of the
// registries here.
void finalizeMdfeUnit() { s_count.leave(); }

int mdfeUnitInitCount() { return s_count.count(); }

namespace {

// Nothing refers to this object by name; it exists for what its construction and destruction
// trigger. Lower init_priority values are constructed first, so kLoadMdfe has to stay above the
// CT-e unit's value to keep this unit after it. Removing the attribute would leave the order
// between source files unspecified.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadMdfe))){initializeMdfeUnit, finalizeMdfeUnit};

} // namespace

} // namespace vexor::contracts::services
