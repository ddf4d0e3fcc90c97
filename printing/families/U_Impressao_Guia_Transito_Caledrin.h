#pragma once
// The transit guide of the Caledrin plant, per load: 9 item rows from line
// 13, the memo's lines, the screen's complete or simple guide footer.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_caledrin.
void ImprimeGuiaTransitoCaledrin(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
