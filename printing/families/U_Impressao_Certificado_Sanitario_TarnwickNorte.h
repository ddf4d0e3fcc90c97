#pragma once
// The classic sanitary certificate of the TarnwickNorte plant (CertificadoClassico.h).
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_certificado_sanitario_tarnwicknorte.
void ImprimeCertificadoSanitarioTarnwickNorte(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
