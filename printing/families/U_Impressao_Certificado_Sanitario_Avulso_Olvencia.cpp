/*
 * Prints the stand-alone certificate by handing the form and one constant layout to the shared
 * avulso::imprime. The layout names the footer table, so a field is moved by editing data, not
 * code.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Avulso_Olvencia.h"

#include "printing/families/DocumentoAvulso.h"

namespace vexor::printing {

namespace {

using avulso::Rodape;

constexpr avulso::Celula kRodape[] = {
//   source                 line col
    {Rodape::Nota,           24,  22},
    {Rodape::Serie,          24,  52},
    {Rodape::Peso,           24,  76},
    {Rodape::Volume10,       24,  97},
    {Rodape::Graus,          24, 116},
    {Rodape::Remetente,      26,  86},
    {Rodape::Consignatario,  27,  86},
    {Rodape::Origem,         28,  36},
    {Rodape::Embarcador,     28,  86},
    {Rodape::Transporte,     29,  29},
    {Rodape::Destino,        29,  86},
    {Rodape::Hora,           30,  30},
    {Rodape::Lacre,          30,  86},
    {Rodape::Vias,           31,  61},
    {Rodape::Dia,            34,  76},
    {Rodape::Mes,            34,  86},
    {Rodape::Ano2,           34, 126},
};

// Column 97 and width 10 match the Volume10 footer cell, which keeps both volumes aligned; move
// them together.
constexpr avulso::DocumentoAvulso kCertificado{
    .firstLine = 11, .itemRows = 12, .observationRows = 12,
    .colDescricao = 9, .colVolume = 97, .volumeWidth = 10, .colNatureza = 110,
    .stepFourAlways = true, .asteriscos = 73, .colAsteriscos = 9,
    .obsPrefix = false, .colObservacao = 9, .continua = true,
    .rodape = kRodape,
};

} // namespace

void ImprimeCertificadoSanitarioAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form)
{
    avulso::imprime(*Form, kCertificado);
}

} // namespace vexor::printing
