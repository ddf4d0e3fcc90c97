#pragma once
// The sanitary certificate of the Zelbrant plant, printed per load: 10 rows
// from line 14, own footer from line 24.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kCertificadoSanitarioZelbrant;

// Export ex_impressao_certificado_sanitario_zelbrant.
void ImprimeCertificadoSanitarioZelbrant(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
