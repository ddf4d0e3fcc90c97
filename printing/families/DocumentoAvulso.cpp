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
            if (linhas() == L.itemRows)
                quebraPagina();
            const double p = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double v = Q.FieldByName(QStringLiteral("VOLUME"))->AsFloat();
            rd.ImpF(linha, L.colDescricao, Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), kTexto, kSemCor);
            rd.ImpF(linha, 76, peso(p), kTexto, kSemCor);
            rd.ImpF(linha, L.colVolume, volume(v, L.volumeWidth), kTexto, kSemCor);
            rd.ImpF(linha, L.colNatureza, Q.FieldByName(QStringLiteral("NATUREZA"))->AsString(), kTexto, kSemCor);
            ultimaLinhaItem = linha;
            totalVolume += v;
            totalPeso += p;
            Q.Next();
            ++linha;
        }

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
        if (linhas() < L.observationRows) {
            do {
                if (linhas() == L.observationRows)
                    quebraPagina();
                if (texto.size() < kLarguraObservacao)
                    texto += frame::Replicate(QLatin1Char('X'), kLarguraObservacao - static_cast<int>(texto.size()));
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

    void rodape()
    {
        const FooterLayout &R = L.footer;
        rd.ImpF(R.linhaTotais, R.colNota, F.Edit8->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaTotais, R.colSerie, F.Edit9->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaTotais, 76, peso(totalPeso), kTexto, kSemCor);
        rd.ImpF(R.linhaTotais, R.colVolume, volume(totalVolume, R.volumeWidth), kTexto, kSemCor);
        rd.ImpF(R.linhaTotais, R.colGraus, F.Edit10->Text() + QLatin1Char(' ') + F.Edit11->Text(), kTexto, kSemCor);
        if (R.linhaPonto)
            rd.ImpF(R.linhaPonto, R.colPonto, F.Edit12->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaRemetente, R.colRemetente, remetente, kTexto, kSemCor);
        if (R.linhaCarimbo)
            rd.ImpF(R.linhaCarimbo, R.colCarimbo, QStringLiteral("CARIMBO OFICIAL"), kTexto, kSemCor);
        rd.ImpF(R.linhaConsignatario, R.colConsignatario, consignatario, kTexto, kSemCor);
        rd.ImpF(R.linhaOrigem, R.colOrigem, F.Edit14->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaOrigem, R.colEmbarcador, embarcador, kTexto, kSemCor);
        rd.ImpF(R.linhaTransporte, R.colTransporte, F.Edit3->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaTransporte, R.colDestino, destino, kTexto, kSemCor);
        rd.ImpF(R.linhaLacre, R.colHora, F.Edit5->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaLacre, R.colLacre, F.Edit6->Text() + QStringLiteral(" / ") + F.Edit14->Text(), kTexto, kSemCor);
        rd.ImpF(R.linhaVias, R.colVias, F.Edit7->Text(), kTexto, kSemCor);
        if (R.colCidade)
            rd.ImpF(R.linhaData, R.colCidade, F.Q_Empresa->FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString(),
                    kTexto, kSemCor);
        const ui::TDateTime hoje = ui::Date();
        rd.ImpF(R.linhaData, R.colDia, ui::FormatDateTime(QStringLiteral("DD"), hoje), kData, kSemCor);
        rd.ImpF(R.linhaData, R.colMes, frame::NomeMes(static_cast<std::uint8_t>(frame::DecodificaDataHora(hoje).Mes)),
                kData, kSemCor);
        rd.ImpF(R.linhaData, R.colAno, ui::FormatDateTime(QLatin1String(R.formatoAno), hoje), kData, kSemCor);
    }

    TF_CertificadoInspecaoAvulsa &F;
    const DocumentoAvulso &L;
    textprint::TRDprint &rd;
    int linha;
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
