#pragma once
// The sanitary certificate of the Sadrevo plant: the full-layout procedure
// with every column shifted by 4 (the tables hold them before the shift),
// the issue date falling back to the first row's DATA_EMISSAO, the memo
// joined untrimmed, today's date on the city line unless
// IMPRIME_DADOS_CERTIFICADO is 1, and in the inedible layout the shipper
// named after the company (CODIGO_EMPRESA 2 or 6). Widest start column 154
// (the inedible year), last line 49.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioSadrevo;

// Export ex_impressao_certificado_sanitario_sadrevo.
void ImprimeCertificadoSanitarioSadrevo(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
