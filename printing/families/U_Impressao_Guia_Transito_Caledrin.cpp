/*
 * Prints the guide by running the shared compact band over one constant layout, with the memo's
 * lines as the observation.
 */
#include "printing/families/U_Impressao_Guia_Transito_Caledrin.h"

#include "printing/families/CompactBand.h"

namespace vexor::printing {

using namespace compact;

namespace {

constexpr Observation kLinhasMemo{.kind = ObservationKind::MemoLines, .column = 6, .separatorWidth = 73,
                                  .separatorColumn = 8};

} // namespace

namespace {
constexpr CompactBand kGuiaTransitoCaledrin{
    .firstLine = 13, .itemFull = {PageFull::Equal, 9}, .bandFull = {PageFull::Equal, 9},
    .consignee = Party::TypedOrFirstRow,
    .items = {10, 71, 92, 108, 9},
    .observation = kLinhasMemo,
    .footer = {.routine = &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoCaledrin},
    .footerChoice = FooterChoice::SimpleWhenDataWithoutFreight,
    .simpleFooter = {.routine = &TF_CertificadoInspecao::ImprimeRodapeGuiaSimples},
};
} // namespace

void ImprimeGuiaTransitoCaledrin(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoCaledrin);
}

} // namespace vexor::printing
