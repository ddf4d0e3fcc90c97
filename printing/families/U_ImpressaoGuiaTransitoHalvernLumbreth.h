#pragma once
// The transit guide of the Halvern plant at Lumbreth, per load: 12 item
// rows from line 11, the memo's lines, its own footer at lines 24 to 36.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_halvern_lumbreth.
void ImprimeGuiaTransitoHalvernLumbreth(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
