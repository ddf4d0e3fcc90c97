#pragma once
// The sanitary certificate of the Pelmora Fenwarel plant: the full-layout
// procedure with the vehicle from PLACA_VEICULO and the program marker 6111
// on the stamping block's cursor; the two layouts differ only in the city's
// column. Issue date falling back to today. Widest start column 150, last
// line 47.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioPelmoraFenwarel;

// Export ex_impressao_certificado_sanitario_pelmora_fenwarel.
void ImprimeCertificadoSanitarioPelmoraFenwarel(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
