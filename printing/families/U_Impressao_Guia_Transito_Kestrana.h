#pragma once
// The transit guide of the Kestrana plant on RDprint2 (GuiaPlanta.h): 10 rows
// a page from line 14, sender and shipper of each footer's row, the city
// through RDprint1, the issue date when the company is billing.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_kestrana.
void ImprimeGuiaTransitoKestrana(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
