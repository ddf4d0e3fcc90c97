#include "printing/families/U_Impressao_Certificado_Sanitario_Avulso_Olvencia.h"

#include "printing/families/DocumentoAvulso.h"

namespace vexor::printing {

namespace {

constexpr avulso::DocumentoAvulso kCertificado{
    .firstLine = 11, .itemRows = 12, .observationRows = 12,
    .colDescricao = 9, .colVolume = 97, .volumeWidth = 10, .colNatureza = 110,
    .stepFourAlways = true, .asteriscos = 73, .colAsteriscos = 9,
    .obsPrefix = false, .colObservacao = 9, .continua = true,
    .footer = {
        .linhaTotais = 24, .colNota = 22, .colSerie = 52, .colVolume = 97, .volumeWidth = 10, .colGraus = 116,
        .linhaRemetente = 26, .colRemetente = 86,
        .linhaConsignatario = 27, .colConsignatario = 86,
        .linhaOrigem = 28, .colOrigem = 36, .colEmbarcador = 86,
        .linhaTransporte = 29, .colTransporte = 29, .colDestino = 86,
        .linhaLacre = 30, .colHora = 30, .colLacre = 86,
        .linhaVias = 31, .colVias = 61,
        .linhaData = 34, .colDia = 76, .colMes = 86, .colAno = 126, .formatoAno = "YY",
        .linhaPonto = 0, .colPonto = 0,
        .linhaCarimbo = 0, .colCarimbo = 0,
        .colCidade = 0,
    },
};

} // namespace

void ImprimeCertificadoSanitarioAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form)
{
    avulso::imprime(*Form, kCertificado);
}

} // namespace vexor::printing
