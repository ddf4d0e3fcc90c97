#pragma once
// The transit guide of the Morvessa plant, per load: items and validity rows
// from line 15, the memo in rows of 150, its own footer at lines 38 to 51
// (the certificate's positions; Q_SIF reopened), "CONTINUA..." after it.
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

// Export ex_impressao_guia_transito_morvessa.
void ImprimeGuiaTransitoMorvessa(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
