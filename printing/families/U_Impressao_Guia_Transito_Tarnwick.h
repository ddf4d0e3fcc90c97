#pragma once
// The transit guide of the Tarnwick plant (GuiaPedido.h): its own statement
// (one row per product and order, the invoices as a range), 15 rows a page
// from line 12, the observation at the foot of every page the items fill.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_tarnwick.
void ImprimeGuiaTransitoTarnwick(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
