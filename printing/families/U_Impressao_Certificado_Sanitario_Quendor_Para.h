#pragma once
// The classic sanitary certificate of the quendor para plant (CertificadoQuendor.h).
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CertificadoQuendor.h"

namespace vexor::printing {

extern const ClassicoSegundoGrupo kCertificadoQuendorPara;

// Export ex_impressao_certificado_sanitario_quendor_para.
void ImprimeCertificadoSanitarioQuendorPara(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
