#pragma once
// The classic sanitary certificate of the quendor plant (CertificadoQuendor.h).
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CertificadoQuendor.h"

namespace vexor::printing {

extern const ClassicoSegundoGrupo kCertificadoQuendor;

// Export ex_impressao_certificado_sanitario_quendor.
void ImprimeCertificadoSanitarioQuendor(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
