#pragma once
// The transit guide of the Zelbrant plant, printed per load on one of two
// forms: ModeloGuia 0 the first (9 rows from line 15), any other value the
// second (12 rows from line 16), each with its own footer.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kGuiaTransitoZelbrantModelo1;
extern const compact::CompactBand kGuiaTransitoZelbrantModelo2;

// Export ex_impressao_guia_transito_zelbrant.
void ImprimeGuiaTransitoZelbrant(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
