/*
 * Prints a stand-alone document from the rows of Q_Certificado_Avulsa and the edits of the screen.
 * Impressao::run() prints the items, a row of asterisks and the padded observation, calling
 * quebraPagina() when an area is full and rodape() at the end. linha is the current print line,
 * and linhas(), its distance from the layout's first line, drives the page tests. The weight and
 * volume totals belong to one page: rodape() prints them, and only then may quebraPagina() clear
 * them.
 */
#include "printing/families/DocumentoAvulso.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"

#include <cstdint>

namespace vexor::printing::avulso {

namespace {

constexpr textprint::FontSet kTexto = textprint::font::kPitch17;   // 0x40
constexpr textprint::FontSet kData = textprint::font::kPitch10;    // 0x10
constexpr textprint::TColor kSemCor = textprint::kColorNone;
constexpr int kLarguraObservacao = 126;

QString peso(double v) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.000"), v), 15); }
QString volume(double v, int width) { return frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), v), width); }

class Impressao {
public:
    Impressao(TF_CertificadoInspecaoAvulsa &form, const DocumentoAvulso &layout)
        : F(form), L(layout), rd(*form.RDprint1), linha(layout.firstLine)
    {
    }

    void run()
    {
        db::Query &Q = *F.Q_Certificado_Avulsa;
        Q.First();
        // Read once: every footer block prints these.
        consignatario = F.Edit2->Text();
        destino = F.Edit4->Text();
        remetente = F.Edit13->Text();
        embarcador = F.Edit15->Text();

        while (!Q.Eof()) {
            // linha rises by one per item, so the equality cannot be stepped over. Testing before
            // printing means that exactly itemRows products cause no break in this loop.
            if (linhas() == L.itemRows)
                quebraPagina();
            const double p = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double v = Q.FieldByName(QStringLiteral("VOLUME"))->AsFloat();
            rd.ImpF(linha, L.colDescricao, Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), kTexto, kSemCor);
            rd.ImpF(linha, 76, peso(p), kTexto, kSemCor);
            rd.ImpF(linha, L.colVolume, volume(v, L.volumeWidth), kTexto, kSemCor);
            rd.ImpF(linha, L.colNatureza, Q.FieldByName(QStringLiteral("NATUREZA"))->AsString(), kTexto, kSemCor);
            ultimaLinhaItem = linha;
            // Added after the page test above, so an item that opens a new page counts in that
            // page's totals and not in the footer just printed.
            totalVolume += v;
            totalPeso += p;
            Q.Next();
            ++linha;
        }

        // On a full page this step breaks first, and linha is then back at the first line, so the
        // asterisks are left out. They appear only below something already printed on the page.
        if (L.stepFourAlways || !F.Memo1->Lines().isEmpty() || linhas() < L.itemRows) {
            if (linhas() == L.itemRows)
                quebraPagina();
            if (linha != L.firstLine) {
                rd.ImpF(linha, L.colAsteriscos, frame::Replicate(QLatin1Char('*'), L.asteriscos), kData, kSemCor);
                ++linha;
            }
        }

        QString texto = F.Memo1->Text().trimmed();
        if (L.obsPrefix && !texto.isEmpty())
            texto = QStringLiteral("OBS:") + texto;
        // The observation is printed only when rows are left in its area. The loop then runs until
        // the text is used up and the area is filled: with 17 of 20 rows used, an empty text gives
        // three rows of "X", and 300 characters give two full rows and one of 48 characters and 78
        // "X". With 18 used, the third row goes to a new page, which is filled to its twentieth
        // row as well.
        if (linhas() < L.observationRows) {
            do {
                if (linhas() == L.observationRows)
                    quebraPagina();
                if (texto.size() < kLarguraObservacao)
                    texto += frame::Replicate(QLatin1Char('X'), kLarguraObservacao - static_cast<int>(texto.size()));
                // The piece is cut before its line breaks are removed, so breaks count towards the
                // 126 characters.
                rd.ImpF(linha, L.colObservacao,
                        TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(texto.left(kLarguraObservacao).trimmed()), kTexto,
                        kSemCor);
                texto.remove(0, kLarguraObservacao);
                ++linha;
            } while (!texto.isEmpty() || linhas() < L.observationRows);
        }
        rodape();
    }

private:
    int linhas() const { return linha - L.firstLine; }

    // The footer comes first because it prints the totals cleared below, and "CONTINUA..." must
    // precede NovaPagina to stay on the old page. A break during the observation still marks the
    // last item's line.
    void quebraPagina()
    {
        rodape();
        if (L.continua)
            rd.ImpF(ultimaLinhaItem, 124, QStringLiteral("CONTINUA..."), kTexto, kSemCor);
        linha = L.firstLine;
        rd.NovaPagina();
        totalPeso = 0;
        totalVolume = 0;
    }

    // The four parties kept by run() come from members; the other edits are read again for each
    // footer. The two volume entries differ only in alignment width.
    QString texto(Rodape fonte, ui::TDateTime hoje) const
    {
        switch (fonte) {
        case Rodape::Nota: return F.Edit8->Text();
        case Rodape::Serie: return F.Edit9->Text();
        case Rodape::Peso: return peso(totalPeso);
        case Rodape::Volume9: return volume(totalVolume, 9);
        case Rodape::Volume10: return volume(totalVolume, 10);
        case Rodape::Graus: return F.Edit10->Text() + QLatin1Char(' ') + F.Edit11->Text();
        case Rodape::Ponto: return F.Edit12->Text();
        case Rodape::Remetente: return remetente;
        case Rodape::Carimbo: return QStringLiteral("CARIMBO OFICIAL");
        case Rodape::Consignatario: return consignatario;
        case Rodape::Origem: return F.Edit14->Text();
        case Rodape::Embarcador: return embarcador;
        case Rodape::Transporte: return F.Edit3->Text();
        case Rodape::Destino: return destino;
        case Rodape::Hora: return F.Edit5->Text();
        case Rodape::Lacre: return F.Edit6->Text() + QStringLiteral(" / ") + F.Edit14->Text();
        case Rodape::Vias: return F.Edit7->Text();
        case Rodape::Cidade: return F.Q_Empresa->FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString();
        case Rodape::Dia: return ui::FormatDateTime(QStringLiteral("DD"), hoje);
        case Rodape::Mes: return frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(hoje).Mes));
        case Rodape::Ano2: return ui::FormatDateTime(QStringLiteral("YY"), hoje);
        case Rodape::Ano4: return ui::FormatDateTime(QStringLiteral("YYYY"), hoje);
        }
        return {};
    }

    void rodape()
    {
        // Taken once per footer, so the day, month and year cells of one block agree even if
        // midnight passes while it prints.
        const ui::TDateTime hoje = ui::Date();
        for (const Celula &c : L.rodape) {
            const bool data = c.fonte == Rodape::Dia || c.fonte == Rodape::Mes || c.fonte == Rodape::Ano2 ||
                              c.fonte == Rodape::Ano4;
            // Cells carry their own absolute line and column, so the footer neither depends on
            // linha nor moves it. The date parts use the wider pitch.
            rd.ImpF(c.linha, c.coluna, texto(c.fonte, hoje), data ? kData : kTexto, kSemCor);
        }
    }

    TF_CertificadoInspecaoAvulsa &F;
    const DocumentoAvulso &L;
    textprint::TRDprint &rd;
    int linha;
    // An absolute print line, like linha, and not a count of rows.
    int ultimaLinhaItem = 0;
    double totalPeso = 0;
    double totalVolume = 0;
    QString consignatario, destino, remetente, embarcador;
};

} // namespace

void imprime(TF_CertificadoInspecaoAvulsa &Form, const DocumentoAvulso &layout)
{
    Impressao(Form, layout).run();
}

} // namespace vexor::printing::avulso
