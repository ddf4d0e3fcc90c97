#pragma once
// The transit guide of the Yarrowel plant on RDprint2 (GuiaPlanta.h): 68
// lines at 8 a inch, 19 rows a page from line 19, volumes and packing, the
// typed or billing date; the DIVERSOS flags cleared at the end.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_yarrowel.
void ImprimeGuiaTransitoYarrowel(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
