/*
 * Describes this plant's guide as constant tables, the page layout in kGuia and the footer cells
 * in kRodape, and leaves the printing to planta::imprime.
 */
#include "printing/families/U_Impressao_Guia_Transito_Quendor.h"

#include "printing/families/GuiaPlanta.h"

namespace vexor::printing {

namespace {

using namespace planta;
using R = Rodape;

// A cell without a font takes Celula's default; the last four ask for 0x10.
constexpr Celula kRodape[] = {
//   source              line col  font
    {R::Notas,           25,  22},
    {R::Serie,           25,  52},
    {R::Peso,            25,  70},
    {R::Quantidade9,     25,  90},
    {R::Temperatura,     25, 110},
    {R::RemetenteSif,    27,  90},
    {R::MarcaNomeSif,    28,  25},
    {R::Consignatario,   28,  90},
    {R::Origem,          29,  35},
    {R::EmbarcadorSif,   29,  90},
    {R::Placa,           30,  50},
    {R::Destino,         30,  90},
    {R::HoraLacre,       31,  35},
    {R::LacreSif,        31,  90},
    {R::Ponto21,         35,  54, 0x10},
    {R::Dia,             35,  91, 0x10},
    {R::Mes,             35, 103, 0x10},
    {R::Ano2,            35, 132, 0x10},
};

constexpr GuiaPlanta kGuia{
    .primeiraLinha = 15, .linhasPorPagina = 10,
    .partes = Partes::DigitadasOuColuna, .aba = Aba::SeMarcada, .data = Data::DigitadaOuEmissao,
    .colDescricao = 6, .colPeso = 70, .colQuantidade = 90, .colNatureza = 110, .volumes = false,
    .asteriscos = 74, .colAsteriscos = 6,
    .colObs = 6, .fonteObs = 0x40,
    .observacao = Observacao::Justifica, .larguraObservacao = 72, .colObservacao = 12, .fonteObservacao = 0x40,
    .memo = MemoDeVolta::Salvo, .limpaDiversos = false,
    .rodape = kRodape,
};

} // namespace

void ImprimeGuiaTransitoQuendor(TF_CertificadoInspecao *&Form)
{
    planta::imprime(*Form, kGuia);
}

} // namespace vexor::printing
