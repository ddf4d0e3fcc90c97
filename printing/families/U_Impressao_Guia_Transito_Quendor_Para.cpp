/*
 * Supplies planta::imprime with a layout held in constants: rows and columns in kGuia, footer
 * positions in kRodape, two of them with a second column for observation breaks.
 */
#include "printing/families/U_Impressao_Guia_Transito_Quendor_Para.h"

#include "printing/families/GuiaPlanta.h"

namespace vexor::printing {

namespace {

using namespace planta;
using R = Rodape;

// Invoice numbers and series move left in a footer closing a page of
// observation rows.
constexpr Celula kRodape[] = {
//   source              line col  font  at an observation break
    {R::Notas,           30,  23, 0x40,  27},
    {R::Serie,           30,  53, 0x40,  50},
    {R::Peso,            30,  66},
    {R::Quantidade10,    30,  85},
    {R::Temperatura,     30, 108},
    {R::RemetenteSif,    32,  88},
    {R::Consignatario,   33,  88},
    {R::EmbarcadorSif,   34,  90},
    {R::Placa,           35,  50},
    {R::Destino,         35,  88},
    {R::HoraLacre,       36,  35},
    {R::LacreSif,        36,  88},
    {R::Dia,             40,  75, 0x10},
    {R::Mes,             40,  98, 0x10},
    {R::Ano4,            40, 125, 0x10},
};

constexpr GuiaPlanta kGuia{
    .primeiraLinha = 15, .linhasPorPagina = 14,
    .partes = Partes::DigitadasOuColuna, .aba = Aba::SeMarcada, .data = Data::DigitadaOuEmissao,
    .colDescricao = 4, .colPeso = 66, .colQuantidade = 85, .colNatureza = 108, .volumes = false,
    .asteriscos = 74, .colAsteriscos = 4,
    .colObs = 4, .fonteObs = 0x10,
    .observacao = Observacao::Justifica, .larguraObservacao = 72, .colObservacao = 10, .fonteObservacao = 0x10,
    .memo = MemoDeVolta::SalvoAparado, .limpaDiversos = false,
    .rodape = kRodape,
};

} // namespace

void ImprimeGuiaTransitoQuendorPara(TF_CertificadoInspecao *&Form)
{
    planta::imprime(*Form, kGuia);
}

} // namespace vexor::printing
