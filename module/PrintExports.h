#pragma once
// The print exports, one row each: the export's exact name, the print
// procedure it calls and the host screen whose variable the host passes.
// Exports.cpp turns every row into an extern "C" function of that name that
// hands the address of the host's variable, unchanged, to the procedure
// (`void Procedure(Screen *&)`), and into a row of printExports().
//
// A print unit adds its rows here and the header that declares its
// procedures and host screen to the includes below; nothing else changes.
// Each generated export loads the module if needed and refuses a missing
// variable or one that holds no screen; what the procedure raises goes to
// the host as the export's result (ModuleApi.h).
//
/*
     #define VEXOR_PRINT_EXPORTS(X)                                                          \
         X(ex_impressao_guia_transito_pelmora, vexor::printing::ImprimeGuiaTransitoPelmora,   \
           vexor::printing::TF_CertificadoInspecao)                                          \
         X(ex_ImpressaoGuiaTransitoHalvern, vexor::printing::ImprimeGuiaTransitoHalvern,     \
           vexor::printing::TF_CertificadoInspecao)
*/
//
// The names keep their mixed spellings (ex_ImpressaoGuiaTransitoHalvern,
// ex_impressao_guia_transito_olvenciabeef for ImprimeGuiaTransitoOlvencia).

#include "frame/Exports.h"
#include "module/Exports.h"
#include "module/ModuleApi.h"

// --- headers of the print procedures (added with their rows) ---
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"

// --- the table ---
#define VEXOR_PRINT_EXPORTS(X) /* export name, print procedure, host screen */                           \
    X(ex_impressao_guia_transito_pelmora, vexor::printing::ImprimeGuiaTransitoPelmora,                        \
      vexor::printing::TF_CertificadoInspecao)

// --- what Exports.cpp makes of each row ---
#define VEXOR_PRINT_EXPORT_FUNCTION(exportName, procedure, Screen)                                             \
    VEXOR_EXPORT int exportName(void *screenVariable)                                                        \
    {                                                                                                         \
        return vexor::module::runExport([screenVariable] {                                                     \
            vexor::frame::ensureModuleLoaded();                                                           \
            vexor::frame::runPrintExport(#exportName, screenVariable,                                         \
                                         [](void *v) { procedure(*static_cast<Screen **>(v)); });             \
        });                                                                                                   \
    }
#define VEXOR_PRINT_EXPORT_ROW(exportName, procedure, Screen) vexor::module::PrintExport{#exportName, #procedure, #Screen},
