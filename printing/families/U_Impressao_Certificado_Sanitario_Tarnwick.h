#pragma once
// The classic sanitary certificate of the Tarnwick plant (CertificadoClassico.h).
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_certificado_sanitario_tarnwick.
void ImprimeCertificadoSanitarioTarnwick(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
