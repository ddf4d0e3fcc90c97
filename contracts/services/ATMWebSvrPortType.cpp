/*
 * Describes the cargo-insurance interface as constant tables and registers it when the program
 * loads. Parameter lists feed the operation table, which feeds the one interface descriptor that
 * registerBinding enters in the registry. The load object at the end is given the initialise and
 * finalise functions, and a shared counter keeps repeated initialisation from registering twice.
 * registerATMWebSvrPortTypeUnit bypasses that counter and can fill registries of the caller's
 * choice.
 */
#include "contracts/services/ATMWebSvrPortType.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

// usuario, senha and codatm: the caller's user, password and code at the insurer.
#define VEXOR_INSURER {"usuario", Kind::String}, {"senha", Kind::String}, {"codatm", Kind::String}

// The macro expands to three entries, so this list has four parameters: the three credentials and
// then the document.
constexpr ParamDesc kAverbaCTe[] = {
    VEXOR_INSURER,
    {"xmlCTe",                          Kind::String},
};
constexpr ParamDesc kAverbaNFe[] = {
    VEXOR_INSURER,
    {"xmlNFe",                          Kind::String},
};
// The three credentials and 46 fields make 49 parameters. Amounts, dates and flags are declared as
// strings too, so the descriptor gives them no numeric or date form. In rpc style a parameter's
// name is its element name in the request, which makes spellings such as ValorContainner part of
// the contract.
constexpr ParamDesc kAverbaATM[] = {
    VEXOR_INSURER,
    {"Serie",                           Kind::String},
    {"Numero",                          Kind::String},
    {"UFOrigem",                        Kind::String},
    {"UFDestino",                       Kind::String},
    {"Urbano",                          Kind::String},
    {"TipoMercadoria",                  Kind::String},
    {"ValorMercadoria",                 Kind::String},
    {"Placa",                           Kind::String},
    {"CodigoLiberacao",                 Kind::String},
    {"CPFMotorista",                    Kind::String},
    {"CNPJEmissor",                     Kind::String},
    {"OCD",                             Kind::String},
    {"IC",                              Kind::String},
    {"RI",                              Kind::String},
    {"TranspProprio",                   Kind::String},
    {"DataEmissao",                     Kind::String},
    {"TipoDocto",                       Kind::String},
    {"TipoTransporte",                  Kind::String},
    {"TipoMovimento",                   Kind::String},
    {"TaxaRCFDC",                       Kind::String},
    {"PercursoComplementar",            Kind::String},
    {"PercursoComplementarTransporte",  Kind::String},
    {"PercursoComplementarUFOrigem",    Kind::String},
    {"PercursoComplementarUFDestino",   Kind::String},
    {"RGMotorista",                     Kind::String},
    {"Ramo",                            Kind::String},
    {"Filial",                          Kind::String},
    {"Rastreado",                       Kind::String},
    {"Escolta",                         Kind::String},
    {"Observacoes",                     Kind::String},
    {"ValorContainner",                 Kind::String},
    {"ValorAcessorios",                 Kind::String},
    {"MeiosProprios",                   Kind::String},
    {"DataEmbarque",                    Kind::String},
    {"ValorFrete",                      Kind::String},
    {"ValorDespesas",                   Kind::String},
    {"ValorImpostos",                   Kind::String},
    {"ValorLucrosEsperados",            Kind::String},
    {"ValorAvarias",                    Kind::String},
    {"CodigoDaMercadoria",              Kind::String},
    {"HoraEmbarque",                    Kind::String},
    {"CEPOrigem",                       Kind::String},
    {"CEPDestino",                      Kind::String},
    {"CNPJDDR",                         Kind::String},
    {"MercadoriaNova",                  Kind::String},
    {"TipoDeViagem",                    Kind::String},
};
// Takes the credentials alone.
constexpr ParamDesc kListaErros[] = {VEXOR_INSURER};
constexpr ParamDesc kAddBackMail[] = {
    VEXOR_INSURER,
    {"aplicacao",                       Kind::String},
    {"assunto",                         Kind::String},
    {"remetentes",                      Kind::String},
    {"destinatarios",                   Kind::String},
    {"corpo",                           Kind::String},
    {"chave",                           Kind::String},
    {"chaveresp",                       Kind::String},
};

#undef VEXOR_INSURER

// averbaCTe and averbaCTe20 share one parameter list, as do averbaNFe and averbaNFe20, so a change
// to either list alters both of its operations.
constexpr OperationDesc kOperations[] = {
    {"averbaCTe",   kAverbaCTe,   Kind::String},
    {"averbaCTe20", kAverbaCTe,   Kind::String},
    {"averbaNFe",   kAverbaNFe,   Kind::String},
    {"averbaNFe20", kAverbaNFe,   Kind::String},
    {"averbaATM",   kAverbaATM,   Kind::String},
    {"listaErros",  kListaErros,  Kind::String},
    {"AddBackMail", kAddBackMail, Kind::String},
};

constexpr soap::InterfaceDesc kInterface{"ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", kOperations};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &ATMWebSvrPortType() { return kInterface; }

void registerATMWebSvrPortTypeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    // The placeholder stands for the operation called, so averbaCTe20 is sent with
    // urn:ATMWebSvr#averbaCTe20. Nothing goes into the type registry, because all parameters and
    // results are plain strings.
    registerBinding(interfaces, kInterface, "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%",
                    Style::Rpc);
}

void initializeATMWebSvrPortTypeUnit()
{
    // Only the call for which enter returns true goes on to register; later calls are merely
    // counted.
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kATMWebSvrPortTypeUnitName);
    registerATMWebSvrPortTypeUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

// Lowers the count only; the interface stays registered.
void finalizeATMWebSvrPortTypeUnit() { s_count.leave(); }

int aTMWebSvrPortTypeUnitInitCount() { return s_count.count(); }

namespace {

// The priority places this object ahead of ordinary dynamic initialisers, so whatever the
// initialiser uses must already be constant-initialised, as kInterface is, or be created on first
// use.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadCargoInsurance))){initializeATMWebSvrPortTypeUnit, finalizeATMWebSvrPortTypeUnit};

} // namespace

} // namespace vexor::contracts::services
