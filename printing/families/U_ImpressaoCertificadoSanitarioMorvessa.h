#pragma once
// The sanitary certificate of the Morvessa plant, printed per load: 22
// lines of items and validity rows from line 15, own footer at lines 38 to
// 51 (widest column 156).
#include "printing/core/TF_CertificadoInspecao.h"
#include "printing/families/CompactBand.h"

namespace vexor::printing {

extern const compact::CompactBand kCertificadoSanitarioMorvessa;

// Export ex_impressao_certificado_sanitario_morvessa.
void ImprimeCertificadoSanitarioMorvessa(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
