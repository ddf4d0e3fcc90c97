#pragma once
// The stand-alone transit guide of the Olvencia plant (DocumentoAvulso.h):
// 15 product rows a page from line 12, "OBS:" before the observation, the
// city and today's date ("YYYY") on line 39.
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_avulso_olvencia.
void ImprimeGuiaTransitoAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form);

} // namespace vexor::printing
