/*
 * Prints all rows of Q_Relatorio as one certificate, breaking only when a page is full and not
 * when the invoice changes. The parties are set on the page before the first item, and the memo
 * observation and final footer follow the last.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Tarnwick.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "printing/families/CertificadoClassico.h"

namespace vexor::printing {

namespace {
// The date is left to each footer by this setting, so the function below sets none on the page.
constexpr ClassicForm kTarnwick{.quantityColumn = 97, .continua = LinhaContinua::UltimoItem,
                                .remetente = RemetenteRodape::FixoOuDesdobramento,
                                .data = DataRodape::HojeEmCadaRodape};
} // namespace

void ImprimeCertificadoSanitarioTarnwick(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    ClassicPage page(F, kTarnwick);

    // Consignee, sender and shipper are read from this first row and kept for the whole document.
    Q.First();
    page.consignatario = Q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    if (Q.FieldByName(QStringLiteral("REMETENTE"))->AsString() == QLatin1String(kRemetenteSoltavera)) {
        page.remetente = RazaoSocialEmpresa3();
        page.embarcador = QString::fromUtf8(kEmbarcadorSoltavera);
    } else {
        page.remetente = Q.FieldByName(QStringLiteral("REMETENTE"))->AsString();
        page.embarcador = Q.FieldByName(QStringLiteral("EMBARCADOR"))->AsString();
    }

    while (!Q.Eof()) {
        if (page.full())
            page.pageBreak();
        page.printItem();
        Q.Next();
        F.VerificaDiversos();
    }
    // Must come before the footer and after the loop, so the memo stands below the last item.
    page.printMemoObservation(false);
    page.printFooter();
}

} // namespace vexor::printing
