/*
 * Holds the plant's guide as data for planta::imprime, which does the printing: paper setup and
 * row layout in kGuia, footer cells in kRodape.
 */
#include "printing/families/U_Impressao_Guia_Transito_Yarrowel.h"

#include "printing/families/GuiaPlanta.h"

namespace vexor::printing {

namespace {

using namespace planta;
using R = Rodape;

// A Texto cell carries its own literal; the values are positional, so the 0 before it has to be
// written out to reach the last one.
constexpr Celula kRodape[] = {
//   source               line col  font
    {R::Notas,            39,  19},
    {R::Serie,            39,  56},
    {R::Peso,             39,  73},
    {R::Quantidade10,     39,  95},
    {R::Ponto,            42,  23, 0x80},
    {R::Remetente,        42,  84, 0x80},
    {R::Texto,            44,  23, 0x80, 0, "YARROWEL"},
    {R::Consignatario,    44,  88, 0x80},
    {R::Texto,            46,  33, 0x80, 0, "S.I.F.: 3852"},
    {R::Embarcador,       46,  88, 0x80},
    {R::MeioTransporte,   48,  26, 0x80},
    {R::Destino,          48,  84, 0x80},
    {R::HoraLacre,        50,  23, 0x80},
    {R::LacreSifSeHouver, 50,  84, 0x80},
    {R::ViasValor,        51,  71},
    {R::Cidade20,         54,  66},
    {R::Dia,              54,  97},
    {R::Mes,              54, 107},
    {R::Ano4,             54, 127},
};

constexpr GuiaPlanta kGuia{
    .tamanhoFonte = 3, .lpp = 1, .linhasPagina = 68,
    .primeiraLinha = 19, .linhasPorPagina = 19,
    .partes = Partes::DigitadasOuColuna, .aba = Aba::SeMarcada, .data = Data::DigitadaOuFaturamento,
    .colDescricao = 4, .colPeso = 73, .colQuantidade = 95, .colNatureza = 115, .volumes = true,
    .asteriscos = 78, .colAsteriscos = 2,
    .colObs = 4, .fonteObs = 0x40,
    .observacao = Observacao::Justifica, .larguraObservacao = 74, .colObservacao = 8, .fonteObservacao = 0x40,
    .memo = MemoDeVolta::SalvoAparado, .limpaDiversos = true,
    .rodape = kRodape,
};

} // namespace

void ImprimeGuiaTransitoYarrowel(TF_CertificadoInspecao *&Form)
{
    planta::imprime(*Form, kGuia);
}

} // namespace vexor::printing
