#pragma once
// The transit guide of the Quendor plant on RDprint2 (GuiaPlanta.h): 10 rows a
// page from line 15, footer on lines 25 to 35, the typed or issue date.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_quendor.
void ImprimeGuiaTransitoQuendor(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
