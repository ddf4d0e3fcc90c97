#pragma once
// The transit guide of the Drevik plant, per load, on one page: item rows
// from line 15 that never break the page, the memo with the first order's
// observation added, the screen's one-page footer. The memo holds its former
// text on one line afterwards, whatever happens.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_drevik.
void ImprimeGuiaTransitoDrevik(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
