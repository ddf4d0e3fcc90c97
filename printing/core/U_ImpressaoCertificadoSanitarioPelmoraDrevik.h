#pragma once
// The sanitary certificate of the Pelmora Drevik plant: the full-layout
// procedure with one layout for edible and inedible products and the
// program marker 8274 on the stamping block's cursor and update. Issue date
// falling back to today, vehicle from PLACAS. Widest start column 150, last
// line 50.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioPelmoraDrevik;

// Export ex_ImpressaoCertificadoSanitarioPelmoraDrevik.
void ImprimeCertificadoSanitarioPelmoraDrevik(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
