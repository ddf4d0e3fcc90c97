/*
 * Prints the certificate by running the shared compact band over one constant layout. The footer
 * is a member routine of the form, passed as a pointer, so its positions are not set here. The
 * header's extern declaration must come before the constexpr definition, or the constant would be
 * private to this file.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Caledrin.h"

#include "printing/families/LotesPorCarga.h"

namespace vexor::printing {

using namespace compact;

// The screen's certificate footer prints at its own columns; only the
// band's texts move left under "METODO_C".
constexpr CompactBand kCertificadoSanitarioCaledrin{
    .stampMarker = carga::kMarcadorLotes,
    .firstLine = 12, .itemFull = {PageFull::Equal, 10}, .bandFull = {PageFull::Equal, 10},
    .columnBaseMetodoC = -10,
    .items = {20, 98, 117, 137, 12},
    .observation = {.kind = ObservationKind::MemoRows126, .sources = obs::kMemo, .width = 126, .column = 15,
                    .separatorWidth = 89, .separatorColumn = 15, .separatorFont = fontset::kDate},
    .finishedColumn = 140,
    .footer = {.routine = &TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto},
    .continuaItems = {ContinuaAt::LastItem, 140}, .continuaObservation = {ContinuaAt::LastItem, 140},
};

void ImprimeCertificadoSanitarioCaledrin(TF_CertificadoInspecao *&Form)
{
    // The form is dereferenced here, so it must exist. Under "METODO_C" the base of -10 turns item
    // column 98 into 88.
    runCompactBand(*Form, kCertificadoSanitarioCaledrin);
}

} // namespace vexor::printing
