#pragma once
// The classic sanitary certificate of the Olvencia plant (CertificadoClassico.h).
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_certificado_sanitario_olvencia.
void ImprimeCertificadoSanitarioOlvencia(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
