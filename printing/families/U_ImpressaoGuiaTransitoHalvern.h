#pragma once
// The transit guide of the Halvern plant, per load: 12 item rows from line
// 11, the memo's lines, the screen's complete or simple guide footer.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_ImpressaoGuiaTransitoHalvern.
void ImprimeGuiaTransitoHalvern(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
