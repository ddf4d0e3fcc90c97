#pragma once
// The classic sanitary certificate of the vintaro plant (CertificadoQuendor.h).
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CertificadoQuendor.h"

namespace vexor::printing {

extern const ClassicoSegundoGrupo kCertificadoVintaro;

// Export ex_impressao_certificado_sanitario_vintaro.
void ImprimeCertificadoSanitarioVintaro(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
