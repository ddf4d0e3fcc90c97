#pragma once
// The sanitary certificate of the Ressaly plant, printed per load: two
// layouts chosen by the load's edibility (edible: 10 rows from line 15;
// inedible: 12 from line 12), own footer from line 25, today's date.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kCertificadoSanitarioRessaly;

// Export ex_impressao_certificado_sanitario_ressaly.
void ImprimeCertificadoSanitarioRessaly(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
