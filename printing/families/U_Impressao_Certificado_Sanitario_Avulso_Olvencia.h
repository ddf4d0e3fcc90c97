#pragma once
// The stand-alone sanitary certificate of the Olvencia plant
// (DocumentoAvulso.h): 12 product rows a page from line 11, "CONTINUA..."
// beside the last product row at every break, today's date ("YY") on line 34.
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

namespace vexor::printing {

// Export ex_impressao_certificado_sanitario_avulso_olvencia.
void ImprimeCertificadoSanitarioAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form);

} // namespace vexor::printing
