#pragma once
// The transit guide of the Ressaly plant, per load: the edibility check as a
// guard, 10 item rows from line 15, the observation in rows of 132, its own
// footer from line 26, "CONTINUA..." after it.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_ImpressaoGuiaTransitoRessaly.
void ImprimeGuiaTransitoRessaly(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
