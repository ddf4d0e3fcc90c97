#pragma once
// The sanitary certificate of the Plovar Alimentos plant, printed per load:
// 11 rows from line 12, own footer from line 24, the consignee cut to 34.
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kCertificadoSanitarioPlovarAlimentos;

// Export ex_impressao_certificado_sanitario_plovar_alimentos.
void ImprimeCertificadoSanitarioPlovarAlimentos(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
