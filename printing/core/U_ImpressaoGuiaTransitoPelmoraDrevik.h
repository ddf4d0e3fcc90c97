#pragma once
// The transit guide of the Pelmora Drevik plant: the full-layout procedure
// with the city and date line one line lower (51) in the edible layout's
// observation page-break copy, the year two columns left on the edible last
// page under the print flag, and the program marker 8273 on the edibility
// query and both lines of the stamping block. Issue date falling back to
// today, vehicle from PLACAS. Widest start column 150, last line 51.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kGuiaTransitoPelmoraDrevik;

// Export ex_ImpressaoGuiaTransitoPelmoraDrevik.
void ImprimeGuiaTransitoPelmoraDrevik(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
