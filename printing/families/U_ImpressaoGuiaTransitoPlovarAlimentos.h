#pragma once
// The transit guide of the Plovar Alimentos plant, printed per load: 12
// rows from line 12; both guide models print the same footer.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kGuiaTransitoPlovarAlimentos;

// Export ex_impressao_guia_transito_plovar_alimentos.
void ImprimeGuiaTransitoPlovarAlimentos(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
