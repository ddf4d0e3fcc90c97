#pragma once
// The animal-product transit guide of the Pelmora plant: the full-layout
// procedure with this form's tables and no departure (issue date falling
// back to today, vehicle from PLACAS, no program markers). Widest start
// column 150, last line 51.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kGuiaTransitoPelmora;

// Export ex_impressao_guia_transito_pelmora.
void ImprimeGuiaTransitoPelmora(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
