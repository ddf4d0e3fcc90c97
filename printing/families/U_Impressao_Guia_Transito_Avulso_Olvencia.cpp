/*
 * Prints the stand-alone guide by passing the form and one constant layout to avulso::imprime, the
 * routine that also prints the plant's stand-alone certificate. A change to that routine therefore
 * reaches both documents, while a change to the tables here touches the guide alone.
 */
#include "printing/families/U_Impressao_Guia_Transito_Avulso_Olvencia.h"

#include "printing/families/DocumentoAvulso.h"

namespace vexor::printing {

namespace {

using avulso::Rodape;

// The first footer line is the one right after the items, which end on 12 + 15 - 1 = 26. One more
// item row would print over it.
constexpr avulso::Celula kRodape[] = {
//   source                 line col
    {Rodape::Nota,           27,  18},
    {Rodape::Serie,          27,  58},
    {Rodape::Peso,           27,  76},
    {Rodape::Volume9,        27,  96},
    {Rodape::Graus,          27, 122},
    {Rodape::Ponto,          29,  28},
    {Rodape::Remetente,      29,  84},
    {Rodape::Carimbo,        31,  28},
    {Rodape::Consignatario,  31,  84},
    {Rodape::Origem,         32,  35},
    {Rodape::Embarcador,     32,  86},
    {Rodape::Transporte,     34,  33},
    {Rodape::Destino,        34,  84},
    {Rodape::Hora,           35,  35},
    {Rodape::Lacre,          35,  84},
    {Rodape::Vias,           37,  74},
    {Rodape::Cidade,         39,  72},
    {Rodape::Dia,            39,  98},
    {Rodape::Mes,            39, 110},
    {Rodape::Ano4,           39, 128},
};

// Volume column 96 and width 9 go with the Volume9 cell of the footer. The observation has its own
// limit, 14 rows against 15 for items.
constexpr avulso::DocumentoAvulso kGuia{
    .firstLine = 12, .itemRows = 15, .observationRows = 14,
    .colDescricao = 5, .colVolume = 96, .volumeWidth = 9, .colNatureza = 115,
    .stepFourAlways = false, .asteriscos = 74, .colAsteriscos = 5,
    .obsPrefix = true, .colObservacao = 5, .continua = false,
    .rodape = kRodape,
};

} // namespace

void ImprimeGuiaTransitoAvulsoOlvencia(TF_CertificadoInspecaoAvulsa *&Form)
{
    avulso::imprime(*Form, kGuia);
}

} // namespace vexor::printing
