#include "printing/families/U_Impressao_Guia_Transito_Drevik.h"

#include "frame/U_Vexor.h"
#include "printing/families/CompactBand.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SysUtils.h"

namespace vexor::printing {

using namespace compact;

namespace {

// The separator only under item rows, when the memo has a line or fewer
// than 9 rows were printed.
constexpr Observation kLinhasMemo{.kind = ObservationKind::MemoLines, .column = 6, .separatorWidth = 73,
                                  .separatorColumn = 6, .separatorBelowItems = 9};

} // namespace

namespace {
// One page: rows beyond the form's twelve run on towards the footer.
constexpr CompactBand kGuiaTransitoDrevik{
    .firstLine = 15, .itemFull = {PageFull::Never, 0}, .bandFull = {PageFull::Never, 0},
    .consignee = Party::TrimmedOrFirstRow,
    .items = {7, 80, 101, 117, 9},
    .observation = kLinhasMemo,
    .footer = {.routine = &TF_CertificadoInspecao::ImprimeRodapeGuiaPaginaUnica},
};
} // namespace

void ImprimeGuiaTransitoDrevik(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    F.Q_Relatorio->First();
    const QString anterior = frame::TextoEmUmaLinha(F.Memo1->Text());
    const QString observacao = F.Q_Relatorio->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString();
    // The memo goes back to its one-line form on every way out, or a reprint
    // would carry the order's observation twice.
    struct Restore {
        TMemo *memo;
        const QString &text;
        ~Restore() { memo->setText(text); }
    } restore{F.Memo1, anterior};
    if (!ui::Trim(observacao).isEmpty())
        F.Memo1->setText(ui::Trim(ui::Trim(F.Memo1->Text()) + QLatin1Char(' ') + observacao));
    runCompactBand(F, kGuiaTransitoDrevik);
}

} // namespace vexor::printing
