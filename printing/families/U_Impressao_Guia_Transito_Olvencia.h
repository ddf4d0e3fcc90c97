#pragma once
// The transit guide of the Olvencia plant (GuiaPedido.h): key 0 rebuilt from
// the order grid, one guide per invoice closed by the invoice footer, the
// observation after the last invoice's items.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_olvenciabeef.
void ImprimeGuiaTransitoOlvencia(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
