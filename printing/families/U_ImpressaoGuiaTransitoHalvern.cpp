/*
 * Sets up a page whose rows come from a constant band and whose footer is printed by one of two
 * member routines of the form, both handed to runCompactBand as pointers to members.
 */
#include "printing/families/U_ImpressaoGuiaTransitoHalvern.h"

#include "printing/families/CompactBand.h"

namespace vexor::printing {

using namespace compact;

namespace {

constexpr Observation kLinhasMemo{.kind = ObservationKind::MemoLines, .column = 6, .separatorWidth = 73,
                                  .separatorColumn = 8};

} // namespace

namespace {
constexpr CompactBand kGuiaTransitoHalvern{
    .firstLine = 11, .itemFull = {PageFull::Equal, 12}, .bandFull = {PageFull::Equal, 12},
    .items = {10, 68, 92, 108, 9},
    .observation = kLinhasMemo,
    .footer = {.routine = &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern},
    .footerChoice = FooterChoice::SimpleWhenDataWithoutFreight,
    .simpleFooter = {.routine = &TF_CertificadoInspecao::ImprimeRodapeGuiaSimples},
};
} // namespace

void ImprimeGuiaTransitoHalvern(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoHalvern);
}

} // namespace vexor::printing
