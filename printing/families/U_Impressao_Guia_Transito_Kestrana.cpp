/*
 * Prints the guide by passing the form and one constant layout to planta::imprime. The footer
 * table and the item columns are separate data that have to agree, since nothing here derives one
 * from the other.
 */
#include "printing/families/U_Impressao_Guia_Transito_Kestrana.h"

#include "printing/families/GuiaPlanta.h"

namespace vexor::printing {

namespace {

using namespace planta;
using R = Rodape;

// Peso, Quantidade9 and Temperatura stand at 70, 90 and 110, the columns of weight, quantity and
// nature in the item rows. Cells without a font take the default of Celula.
constexpr Celula kRodape[] = {
//   source              line col  font
    {R::Notas,           24,  25},
    {R::Serie,           24,  52},
    {R::Peso,            24,  70},
    {R::Quantidade9,     24,  90},
    {R::Temperatura,     24, 110},
    {R::Ponto21,         27,  31},
    {R::RemetenteLinha,  27,  90},
    {R::MarcaKestrana,   28,  25},
    {R::Consignatario,   28,  90},
    {R::Origem,          29,  35},
    {R::EmbarcadorLinha, 29,  90},
    {R::Placa,           30,  50},
    {R::Destino,         30,  90},
    {R::HoraLacre,       31,  39},
    {R::LacreSif,        31,  90},
    {R::ViasTexto,       32,  80},
    {R::CidadeEmpresa,   35,  33, 0x10},
    {R::Dia,             35,  88, 0x10},
    {R::Mes,             35,  99, 0x10},
    {R::Ano2,            35, 126, 0x10},
};

constexpr GuiaPlanta kGuia{
    .primeiraLinha = 14, .linhasPorPagina = 10,
    .partes = Partes::Kestrana, .aba = Aba::SeMarcadaENaoVazia, .data = Data::FaturamentoEmissao,
    .colDescricao = 6, .colPeso = 70, .colQuantidade = 90, .colNatureza = 110, .volumes = false,
    .asteriscos = 74, .colAsteriscos = 6,
    .colObs = 6, .fonteObs = 0x40,
    .observacao = Observacao::Primeiros, .larguraObservacao = 72, .colObservacao = 12, .fonteObservacao = 0x40,
    .memo = MemoDeVolta::Salvo, .limpaDiversos = false,
    .rodape = kRodape,
};

} // namespace

void ImprimeGuiaTransitoKestrana(TF_CertificadoInspecao *&Form)
{
    planta::imprime(*Form, kGuia);
}

} // namespace vexor::printing
