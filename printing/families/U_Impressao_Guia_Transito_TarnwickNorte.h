#pragma once
// The transit guide of the Tarnwick north plant (GuiaPedido.h): the host's
// rows, 12 a page from line 11, the short footer; the memo is rewritten to
// eight display lines with the " X" filler and stays so.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_tarnwicknorte.
void ImprimeGuiaTransitoTarnwickNorte(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
