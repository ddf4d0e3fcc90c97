#pragma once
// The sanitary certificate of the Wistaro plant: the full-layout procedure
// on a form of its own geometry (57 lines, 155 columns, 8 lines and 20
// characters per inch), written once products were found, so an abort
// leaves the printer as it was. The sender is the plant's own name unless a
// transfer split is ticked; the origin never takes the typed SIF; the
// vehicle comes from PLACA_VEICULO; the issue date falls back to the first
// row's DATA_EMISSAO; the memo joins untrimmed; the seal time shares the
// vehicle line; the edible layout's page-break copies print today's date
// unless IMPRIME_DADOS_CERTIFICADO is 1. Widest start column 150, last
// line 53.
#include "printing/core/FullLayout.h"
#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

extern const FullLayoutMember kCertificadoSanitarioWistaro;

// Export ex_impressao_certificado_sanitario_wistaro.
void ImprimeCertificadoSanitarioWistaro(TF_CertificadoInspecao *&Form);

} // namespace vexor::printing
