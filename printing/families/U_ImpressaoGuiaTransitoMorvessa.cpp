#include "printing/families/U_ImpressaoGuiaTransitoMorvessa.h"

#include "printing/families/CompactBand.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioMorvessa.h"

namespace vexor::printing {

using namespace compact;

namespace {
// An item may take a second line (its validity): before an item the band is
// full once 21 lines are used or passed; the observation fills 22.
const CompactBand kGuiaTransitoMorvessa{
    .firstLine = 15, .itemFull = {PageFull::ReachOrPass, 21}, .bandFull = {PageFull::Equal, 22},
    .consignee = Party::TypedOrFirstRow, .senderShipper = Party::TypedOrFirstRow,
    .date = DocumentDate::TypedOrToday,
    .items = {7, 93, 113, 130, 9}, .validity = {150, 7},
    .observation = {.kind = ObservationKind::Chunks, .sources = obs::kMemo, .width = 150, .column = 7},
    .fillerWidth = 150, .fillerColumn = 7,
    .footer = {.cells = kRodapeMorvessa},   // ImprimeRodapeGuia: the morvessa certificate's cells
    .continuaItems = {ContinuaAt::CurrentLine, 135}, .continuaObservation = {ContinuaAt::CurrentLine, 135},
};
} // namespace

void ImprimeGuiaTransitoMorvessa(TF_CertificadoInspecao *&Form)
{
    runCompactBand(*Form, kGuiaTransitoMorvessa);
}

} // namespace vexor::printing
