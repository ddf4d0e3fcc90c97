/*
 * Binds the thirteen contract units of the module into one constant table that a caller can walk
 * without knowing each unit. A row joins a unit's name and priority to three function pointers:
 * start it, stop it, read its start count. The table is built at compile time and keeps no state,
 * so listing the units runs none of their code. Order is carried by the position of the rows, and
 * contractUnits() hands them out as they stand.
 */
#include "contracts/services/ContractUnits.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/ATMWebSvrPortType.h"
#include "contracts/services/BoletoFieldMap.h"
#include "contracts/services/ICTe.h"
#include "contracts/services/IMDFe.h"
#include "contracts/services/INFe.h"
#include "contracts/services/IVelqor.h"
#include "contracts/services/IVelqorCep.h"
#include "contracts/services/InvoiceCareServicesSoap.h"
#include "contracts/services/LeitorCarnesWS.h"
#include "contracts/services/SiviraFullWebService.h"
#include "contracts/services/VisiLog_Rotas_PRO_WSSoap.h"
#include "contracts/services/WSTransacional.h"

namespace vexor::contracts::services {

namespace {

using namespace freight;

// Nothing here sorts by priority, so a new unit must be put in its place by hand, with the kLoad
// constant that fits that place. The three functions of a row must belong to the same unit. The
// compiler checks only their signatures, so swapping initialize and finalize, both void(), would
// still build and turn a load into an unload.
constexpr ContractUnit kUnits[] = {
//   unit                            priority               initialize / finalize / count
    {kTripMonitoringUnitName,        kLoadTripMonitoring,   initializeTripMonitoringUnit, finalizeTripMonitoringUnit,
                                                            tripMonitoringUnitInitCount},
    {kLeitorCarnesWSUnitName,        kLoadMeatTraceability, initializeLeitorCarnesWSUnit, finalizeLeitorCarnesWSUnit,
                                                            leitorCarnesWSUnitInitCount},
    {kIVelqorCepUnitName,            kLoadPostalCodes,      initializeIVelqorCepUnit, finalizeIVelqorCepUnit,
                                                            iVelqorCepUnitInitCount},
    {kCargoUnitName,                 kLoadCargo,            initializeCargoUnit, finalizeCargoUnit, cargoUnitInitCount},
    {kNfeUnitName,                   kLoadNotaFiscal,       initializeNfeUnit, finalizeNfeUnit, nfeUnitInitCount},
    {kCteUnitName,                   kLoadCte,              initializeCteUnit, finalizeCteUnit, cteUnitInitCount},
    {kMdfeUnitName,                  kLoadMdfe,             initializeMdfeUnit, finalizeMdfeUnit, mdfeUnitInitCount},
    {kInvoiceCareServicesSoapUnitName, kLoadInvoiceData,    initializeInvoiceCareServicesSoapUnit,
                                                            finalizeInvoiceCareServicesSoapUnit,
                                                            invoiceCareServicesSoapUnitInitCount},
    {kIVelqorUnitName,               kLoadReceivedNotas,    initializeIVelqorUnit, finalizeIVelqorUnit,
                                                            iVelqorUnitInitCount},
    {kVisiLog_Rotas_PRO_WSSoapUnitName, kLoadRouting,       initializeVisiLog_Rotas_PRO_WSSoapUnit,
                                                            finalizeVisiLog_Rotas_PRO_WSSoapUnit,
                                                            visiLog_Rotas_PRO_WSSoapUnitInitCount},
    {kWSTransacionalUnitName,        kLoadFreightPayment,   initializeWSTransacionalUnit, finalizeWSTransacionalUnit,
                                                            wSTransacionalUnitInitCount},
    {kBoletoMapUnitName,             kLoadBoletoMap,        initializeBoletoMapUnit, finalizeBoletoMapUnit,
                                                            boletoMapUnitInitCount},
    {kATMWebSvrPortTypeUnitName,     kLoadCargoInsurance,   initializeATMWebSvrPortTypeUnit,
                                                            finalizeATMWebSvrPortTypeUnit,
                                                            aTMWebSvrPortTypeUnitInitCount},
};

} // namespace

// The span views the static array, so it stays valid for the whole run and the caller frees
// nothing. Its length follows the table, 13 rows now.
std::span<const ContractUnit> contractUnits() { return kUnits; }

} // namespace vexor::contracts::services
