/*
 * Keeps the print exports in one macro table that is expanded with different row macros, so the C
 * functions and the rows describing them cannot drift apart. A generated function runs inside
 * runExport, loads the module, then gives runPrintExport its own name, the host's pointer and a
 * lambda. That lambda casts the pointer back to Screen ** and calls the procedure with a reference
 * to the host's own variable. The cast from void * is unchecked, so the type in a row must be the
 * one the host really holds; the number from kHostScreen is how the host learns which that is.
 */
#pragma once
// The print exports, one row each: the export's exact name, the print
// procedure it calls and the host screen whose variable the host passes.
// Exports.cpp turns every row into an extern "C" function of that name that
// hands the address of the host's variable, unchanged, to the procedure
// (`void Procedure(Screen *&)`), and into a row of printExports(), which
// VexorPrintExports hands to the host with the screen's kind (kHostScreen).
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

// --- the host screens a print export can take ---
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

namespace vexor::module {
// The kind the host is told for each screen type; a row whose screen has
// none does not compile (Exports.cpp checks the table).
template <class Screen>
inline constexpr int kHostScreen = 0;
// The general template gives 0, a number VexorHostScreen does not use, so everyRowHasAHostScreen
// can read 0 as "no kind"; this specialisation gives 1. The match is on the exact type: a row
// naming a class derived from TF_CertificadoInspecao would get 0, not 1, and stop the build. A
// further screen type needs a non-zero enum value and a specialisation here, before the table is
// expanded, because a specialisation must be declared before its first use. For example, the row
// of ex_impressao_guia_transito_pelmora names this type and reaches the host with kind 1.
template <>
inline constexpr int kHostScreen<printing::TF_CertificadoInspecao> = VEXOR_SCREEN_CERTIFICADO_INSPECAO;
// Gives 2 to the rows that name TF_CertificadoInspecaoAvulsa, such as
// ex_impressao_guia_transito_avulso_olvencia. The host picks the variable to pass by this number,
// so a wrong value here would have the generated function treat one screen's pointer as the other
// type, with no check at the cast. The numbers are compiled into the host as well, so changing one
// means rebuilding both sides. Each specialisation repeats inline because it does not take it over
// from the general template, and this header may be included in more than one source file.
template <>
inline constexpr int kHostScreen<printing::TF_CertificadoInspecaoAvulsa> = VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA;
} // namespace vexor::module

// --- headers of the print procedures (added with their rows) ---
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioMorvessa.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioPlovarAlimentos.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioRessaly.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioZelbrant.h"
#include "printing/families/U_ImpressaoGuiaTransitoHalvern.h"
#include "printing/families/U_ImpressaoGuiaTransitoHalvernLumbreth.h"
#include "printing/families/U_ImpressaoGuiaTransitoMorvessa.h"
#include "printing/families/U_ImpressaoGuiaTransitoPlovarAlimentos.h"
#include "printing/families/U_ImpressaoGuiaTransitoRessaly.h"
#include "printing/families/U_ImpressaoGuiaTransitoZelbrant.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Caledrin.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Olvencia.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor_Para.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Tarnwick.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_TarnwickNorte.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Vintaro.h"
#include "printing/families/U_Impressao_Guia_Transito_Caledrin.h"
#include "printing/families/U_Impressao_Guia_Transito_Drevik.h"
#include "printing/core/U_ImpressaoCertificadoSanitarioPelmoraDrevik.h"
#include "printing/core/U_ImpressaoGuiaTransitoPelmoraDrevik.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Brisolde.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Pelmora_Fenwarel.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Sadrevo.h"
#include "printing/core/U_Impressao_Certificado_Sanitario_Wistaro.h"
#include "printing/core/U_Impressao_Guia_Transito_Dunmoric.h"
#include "printing/core/U_Impressao_Guia_Transito_Pelmora_Fenwarel.h"
#include "printing/families/U_Impressao_Certificado_Sanitario_Avulso_Olvencia.h"
#include "printing/families/U_Impressao_Guia_Transito_Avulso_Olvencia.h"
#include "printing/families/U_Impressao_Guia_Transito_Kestrana.h"
#include "printing/families/U_Impressao_Guia_Transito_Olvencia.h"
#include "printing/families/U_Impressao_Guia_Transito_Tarnwick.h"
#include "printing/families/U_Impressao_Guia_Transito_TarnwickNorte.h"
#include "printing/families/U_Impressao_Guia_Transito_Quendor.h"
#include "printing/families/U_Impressao_Guia_Transito_Quendor_Para.h"
#include "printing/families/U_Impressao_Guia_Transito_Yarrowel.h"

// --- the table ---
#define VEXOR_PRINT_EXPORTS(X) /* export name, print procedure, host screen */                           \
    X(ex_impressao_guia_transito_pelmora, vexor::printing::ImprimeGuiaTransitoPelmora,                        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_ressaly, vexor::printing::ImprimeCertificadoSanitarioRessaly,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_morvessa, vexor::printing::ImprimeCertificadoSanitarioMorvessa,      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_caledrin, vexor::printing::ImprimeCertificadoSanitarioCaledrin,      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_zelbrant, vexor::printing::ImprimeCertificadoSanitarioZelbrant,      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_plovar_alimentos, vexor::printing::ImprimeCertificadoSanitarioPlovarAlimentos,\
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_zelbrant, vexor::printing::ImprimeGuiaTransitoZelbrant,                      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_plovar_alimentos, vexor::printing::ImprimeGuiaTransitoPlovarAlimentos,       \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_tarnwick, vexor::printing::ImprimeCertificadoSanitarioTarnwick,      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_tarnwicknorte, vexor::printing::ImprimeCertificadoSanitarioTarnwickNorte,\
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_olvencia, vexor::printing::ImprimeCertificadoSanitarioOlvencia,      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_quendor, vexor::printing::ImprimeCertificadoSanitarioQuendor,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_quendor_para, vexor::printing::ImprimeCertificadoSanitarioQuendorPara,\
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_vintaro, vexor::printing::ImprimeCertificadoSanitarioVintaro,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_ImpressaoGuiaTransitoHalvern, vexor::printing::ImprimeGuiaTransitoHalvern,                           \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_caledrin, vexor::printing::ImprimeGuiaTransitoCaledrin,                      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_drevik, vexor::printing::ImprimeGuiaTransitoDrevik,                          \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_halvern_lumbreth, vexor::printing::ImprimeGuiaTransitoHalvernLumbreth,       \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_morvessa, vexor::printing::ImprimeGuiaTransitoMorvessa,                      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_ImpressaoGuiaTransitoRessaly, vexor::printing::ImprimeGuiaTransitoRessaly,                           \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_pelmora, vexor::printing::ImprimeCertificadoSanitarioPelmora,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_pelmora_brisolde, vexor::printing::ImprimeCertificadoSanitarioPelmoraBrisolde, \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_pelmora_fenwarel, vexor::printing::ImprimeCertificadoSanitarioPelmoraFenwarel, \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_ImpressaoCertificadoSanitarioPelmoraDrevik, vexor::printing::ImprimeCertificadoSanitarioPelmoraDrevik, \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_sadrevo, vexor::printing::ImprimeCertificadoSanitarioSadrevo,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_wistaro, vexor::printing::ImprimeCertificadoSanitarioWistaro,        \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_dunmoric, vexor::printing::ImprimeGuiaTransitoDunmoric,                      \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_guia_transito_pelmora_fenwarel, vexor::printing::ImprimeGuiaTransitoPelmoraFenwarel,       \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_ImpressaoGuiaTransitoPelmoraDrevik, vexor::printing::ImprimeGuiaTransitoPelmoraDrevik,               \
      vexor::printing::TF_CertificadoInspecao)                                                                \
    X(ex_impressao_certificado_sanitario_avulso_olvencia, vexor::printing::ImprimeCertificadoSanitarioAvulsoOlvencia, \
      vexor::printing::TF_CertificadoInspecaoAvulsa)                                                          \
    X(ex_impressao_guia_transito_avulso_olvencia, vexor::printing::ImprimeGuiaTransitoAvulsoOlvencia,         \
      vexor::printing::TF_CertificadoInspecaoAvulsa)                                                          \
    X(ex_impressao_guia_transito_quendor, vexor::printing::ImprimeGuiaTransitoQuendor,                    \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_quendor_para, vexor::printing::ImprimeGuiaTransitoQuendorPara,           \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_kestrana, vexor::printing::ImprimeGuiaTransitoKestrana,                  \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_yarrowel, vexor::printing::ImprimeGuiaTransitoYarrowel,                  \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_tarnwick, vexor::printing::ImprimeGuiaTransitoTarnwick,                  \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_tarnwicknorte, vexor::printing::ImprimeGuiaTransitoTarnwickNorte,        \
      vexor::printing::TF_CertificadoInspecao)                                                            \
    X(ex_impressao_guia_transito_olvenciabeef, vexor::printing::ImprimeGuiaTransitoOlvencia,              \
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
// The # operator turns the arguments into text exactly as the table spells them, so the name the
// host looks up is the name of the generated function. The first row becomes
// {"ex_impressao_guia_transito_pelmora", "vexor::printing::ImprimeGuiaTransitoPelmora",
// "vexor::printing::TF_CertificadoInspecao", 1}. The values are matched to PrintExport's fields by
// position: swapping the procedure and screen texts would still compile, as both are const char *.
// The trailing comma separates the rows and must stay, since the table puts nothing between them.
// Names are fully qualified because the table is expanded both inside vexor::module and at global
// scope.
#define VEXOR_PRINT_EXPORT_ROW(exportName, procedure, Screen)                                                  \
    vexor::module::PrintExport{#exportName, #procedure, #Screen, vexor::module::kHostScreen<Screen>},
