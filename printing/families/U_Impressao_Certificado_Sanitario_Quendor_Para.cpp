/*
 * Prints through the same runClassicoSegundoGrupo routine as the other layouts of type
 * ClassicoSegundoGrupo, with everything particular to this form held in two constants. The footer
 * table is filled first because the layout refers to it. Changing positions or limits here needs
 * no change to the printing routine.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor_Para.h"

namespace vexor::printing {

namespace {

using C = CampoRodape;
constexpr textprint::FontSet k10 = textprint::font::kPitch10;
constexpr textprint::FontSet k17 = textprint::font::kPitch17;

// The Remetente row names RDprint1 although the layout names RDprint2, so its printer has to stay
// with it when the row is edited. Weight and quantity stand at 66 and 85, as in the item rows.
constexpr CelulaRodape kRodape[] = {
//   field                line column font    split  printer
    {C::Notas,            30,  23},
    {C::Serie,            30,  53},
    {C::PesoPagina,       30,  66},
    {C::QuantidadePagina, 30,  85},
    {C::Remetente,        32,  88, k17,    true,  Impressora::RDprint1},
    {C::Consignatario,    33,  88},
    {C::Origem,           34,  36, k17,    true},
    {C::Embarcador,       34,  88, k17,    true},
    {C::Placa,            35,  50},
    {C::Destino,          35,  88},
    {C::HoraLacre,        36,  35},
    {C::NumeroLacre,      36,  88},
    {C::Dia,              40,  75, k10},
    {C::Mes,              40,  98, k10},
    {C::AnoYYYY,          40, 125, k10},
};

} // namespace

constexpr ClassicoSegundoGrupo kCertificadoQuendorPara{
    .impressora = Impressora::RDprint2,
    .geometria = {.impressora = Impressora::RDprint2, .tamanho = textprint::CharSize::S17cpp},
    .primeiraLinha = 15, .linhasPorPagina = 14,
    .descricao = {4}, .peso = {66, 15}, .quantidade = {85, 10}, .natureza = {108},
    .continuaDeslocamento = 0, .continuaColuna = 122, .continuaFonte = k17,
    .asteriscos = 73, .asteriscosColuna = 4, .asteriscosFonte = k10,
    .condicaoAsteriscos = CondicaoAsteriscos::ObservacaoPreenchida,
    .obsLargura = 126, .obsColuna = 4, .obsFonte = k17, .obsMaxLinhas = 3, .temperaturaAposTerceira = true,
    .temperaturaColuna = 4,
    .textosPorSif = true,
    .data = DataDocumento::Emissao,
    .rodape = kRodape,
};

void ImprimeCertificadoSanitarioQuendorPara(TF_CertificadoInspecao *&Form)
{
    runClassicoSegundoGrupo(*Form, kCertificadoQuendorPara);
}

} // namespace vexor::printing
