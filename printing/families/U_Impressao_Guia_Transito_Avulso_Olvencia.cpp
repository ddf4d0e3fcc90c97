#include "printing/families/U_Impressao_Guia_Transito_Avulso_Olvencia.h"

#include "printing/families/DocumentoAvulso.h"

namespace vexor::printing {

namespace {

constexpr avulso::DocumentoAvulso kGuia{
    .firstLine = 12, .itemRows = 15, .observationRows = 14,
    .colDescricao = 5, .colVolume = 96, .volumeWidth = 9, .colNatureza = 115,
    .stepFourAlways = false, .asteriscos = 74, .colAsteriscos = 5,
    .obsPrefix = true, .colObservacao = 5, .continua = false,
    .footer = {
        .linhaTotais = 27, .colNota = 18, .colSerie = 58, .colVolume = 96, .volumeWidth = 9, .colGraus = 122,
        .linhaRemetente = 29, .colRemetente = 84,
        .linhaConsignatario = 31, .colConsignatario = 84,
        .linhaOrigem = 32, .colOrigem = 35, .colEmbarcador = 86,
        .linhaTransporte = 34, .colTransporte = 33, .colDestino = 84,
        .linhaLacre = 35, .colHora = 35, .colLacre = 84,
        .linhaVias = 37, .colVias = 74,
        .linhaData = 39, .colDia = 98, .colMes = 110, .colAno = 128, .formatoAno = "YYYY",
        .linhaPonto = 29, .colPonto = 28,
        .linhaCarimbo = 31, .colCarimbo = 28,
        .colCidade = 72,
    },
};

} // namespace

void ImprimeGuiaTransitoAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form)
{
    avulso::imprime(*Form, kGuia);
}

} // namespace vexor::printing
