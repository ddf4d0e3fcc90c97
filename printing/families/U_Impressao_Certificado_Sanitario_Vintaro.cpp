/*
 * Prints this plant's certificate through runClassicoSegundoGrupo, from a footer table and a
 * layout held as constants. Here the page size is given in full, 44 lines by 94 columns, so each
 * position has to fit inside it.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Vintaro.h"

namespace vexor::printing {

namespace {

using C = CampoRodape;
constexpr textprint::FontSet k17 = textprint::font::kPitch17;
constexpr textprint::FontSet kImp = kComImp;

// Cells are filled by position, so the Literal row must spell out split, printer and the flag
// after it before it can give its text. There is no cell for page weight or quantity.
constexpr CelulaRodape kRodape[] = {
//   field                line column font
    {C::Notas,            24,  12, kImp},
    {C::Serie,            24,  45, kImp},
    {C::Temperatura,      24,  75, kImp},
    {C::Remetente,        26,  18, kImp},
    {C::Consignatario,    26,  56, kImp},
    {C::SifVintaros,      27,  17, kImp},
    {C::Literal,          28,  23, kImp, false, {}, false, "VIN TAROS"},
    {C::NomeEmpresa,      28,  56, kImp},
    {C::Placa,            29,  18, kImp},
    {C::Destino,          29,  53, kImp},
    {C::HoraLacre,        30,  24, kImp},
    {C::NumeroLacre,      31,  13, kImp},
    {C::ViasTexto,        32,  55, kImp},
    {C::PontoEmbarque,    34,  47, k17},
    {C::Dia,              34,  66, kImp},
    {C::Mes,              34,  71, kImp},
    {C::AnoYY,            34,  89, kImp},
};

} // namespace

// The item columns just fit side by side: at one column a character, a description of 50 from
// column 4 ends at 53, the weight takes 55 to 64 and the quantity 66 to 72. The 90 asterisks from
// column 3 end at 92, within the 94 of the page.
constexpr ClassicoSegundoGrupo kCertificadoVintaro{
    .impressora = Impressora::RDprint1,
    .geometria = {.impressora = Impressora::RDprint1, .linhas = 44, .colunas = 94,
                  .tamanho = textprint::CharSize::S10cpp},
    .primeiraLinha = 12, .linhasPorPagina = 10,
    .descricao = {4}, .peso = {55, 10, kImp}, .quantidade = {66, 7, kImp}, .natureza = {78, 0, kImp},
    .descricaoMaxima = 50,
    .continuaDeslocamento = 1, .continuaColuna = 4, .continuaFonte = kImp,
    .asteriscos = 90, .asteriscosColuna = 3, .asteriscosFonte = kImp,
    .condicaoAsteriscos = CondicaoAsteriscos::ObservacaoPreenchida,
    .obsLargura = 86, .obsColuna = 4, .obsFonte = kImp, .obsMaxLinhas = 3, .temperaturaAposTerceira = false,
    .temperaturaColuna = 0,
    .textosPorSif = false,
    .data = DataDocumento::Faturamento,
    .rodape = kRodape,
};

void ImprimeCertificadoSanitarioVintaro(TF_CertificadoInspecao *&Form)
{
    runClassicoSegundoGrupo(*Form, kCertificadoVintaro);
}

} // namespace vexor::printing
