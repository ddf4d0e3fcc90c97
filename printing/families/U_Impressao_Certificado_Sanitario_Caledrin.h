#pragma once
// The sanitary certificate of the Caledrin plant, printed per load: 10
// rows from line 12 (every own column 10 to the left under "METODO_C"), the
// memo in up to three rows, the screen's certificate footer.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kCertificadoSanitarioCaledrin;

// Export ex_impressao_certificado_sanitario_caledrin.
void ImprimeCertificadoSanitarioCaledrin(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
