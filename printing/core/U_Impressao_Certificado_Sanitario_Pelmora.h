#pragma once
// The sanitary certificate of the Pelmora plant: the full-layout procedure
// with the issue date falling back to the first row's DATA_EMISSAO and the
// program marker 6111 on the stamping block's cursor. Vehicle from PLACAS.
// Widest start column 150, last line 50.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioPelmora;

// Export ex_impressao_certificado_sanitario_pelmora.
void ImprimeCertificadoSanitarioPelmora(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
