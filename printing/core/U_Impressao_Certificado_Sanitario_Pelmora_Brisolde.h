#pragma once
// The sanitary certificate of the Pelmora Brisolde plant: the full-layout
// procedure with the consignee cut to 36 characters ("DIVERSOS" whole),
// "XXXXXX" for a missing seal time, a two-digit year, and consignee,
// destination and seal number columns that depend on the layout, the
// footer copy and whether the text was typed; program marker 6111 on the
// stamping block's cursor. Issue date falling back to today, vehicle from
// PLACAS. Widest start column 150, last line 53.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioPelmoraBrisolde;

// Export ex_impressao_certificado_sanitario_pelmora_brisolde.
void ImprimeCertificadoSanitarioPelmoraBrisolde(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
