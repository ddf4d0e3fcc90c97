#pragma once
// The transit guide of the Pelmora Fenwarel plant: the full-layout
// procedure with the vehicle from PLACA_VEICULO, whose column depends on
// the footer copy in the inedible layout, and the year two columns left on
// the edible last page under the print flag. Issue date falling back to
// today, no program markers. Widest start column 150, last line 47.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kGuiaTransitoPelmoraFenwarel;

// Export ex_impressao_guia_transito_pelmora_fenwarel.
void ImprimeGuiaTransitoPelmoraFenwarel(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
