#pragma once
// The transit guide of the Quendor plant of Para on RDprint2 (GuiaPlanta.h):
// 14 rows a page from line 15, footer on lines 30 to 40, the memo set back
// trimmed.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_quendor_para.
void ImprimeGuiaTransitoQuendorPara(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
