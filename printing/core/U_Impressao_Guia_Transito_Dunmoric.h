#pragma once
// The animal-product transit guide of the Dunmoric plant: the full-layout
// procedure on a form of its own geometry (48 lines, 136 columns, 8 lines
// and 17 characters per inch), written before the edibility check so that
// it stays after an abort; one layout for edible and inedible products;
// columns shifted by -7; observation rows of 131 characters; the issue date
// falling back to the first row's DATA_EMISSAO. The city line (49) lies
// below the 48 lines set: the page grows to hold it.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kGuiaTransitoDunmoric;

// Export ex_impressao_guia_transito_dunmoric.
void ImprimeGuiaTransitoDunmoric(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
