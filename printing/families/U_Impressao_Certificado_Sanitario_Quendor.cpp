/*
 * Describes the certificate as data and lets runClassicoSegundoGrupo print it. One table places
 * the footer fields, one constant sets the item rows, observation, date and printers, and the
 * exported function joins them to the form.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Quendor.h"

namespace vexor::printing {

namespace {

using C = CampoRodape;
constexpr textprint::FontSet k10 = textprint::font::kPitch10;
constexpr textprint::FontSet k17 = textprint::font::kPitch17;

// Values left out at the end of a row take the defaults of CelulaRodape, so a later value, such as
// the printer, can be given only after font and split. PesoPagina and QuantidadePagina share
// columns 68 and 92 with the weight and quantity of the items.
constexpr CelulaRodape kRodape[] = {
//   field                line column font    split  printer
    {C::Notas,            25,  22},
    {C::Serie,            25,  52},
    {C::PesoPagina,       25,  68},
    {C::QuantidadePagina, 25,  92},
    {C::Remetente,        27,  90, k17,    true},
    {C::Marca,            28,  28, k17,    true},
    {C::Consignatario,    28,  90},
    {C::Origem,           29,  35, k17,    true},
    {C::Embarcador,       29,  90, k17,    true,  Impressora::RDprint2, true},
    {C::Placa,            30,  52},
    {C::Destino,          30,  90},
    {C::HoraLacre,        31,  35},
    {C::NumeroLacre,      31,  90},
    {C::ViasNumero,       33,  71, kComImp},
    {C::PontoEmbarque,    35,  54, k10,    true},
    {C::Dia,              35,  92, k10},
    {C::Mes,              35, 102, k10},
    {C::AnoYY,            35, 132, k10},
};

} // namespace

constexpr ClassicoSegundoGrupo kCertificadoQuendor{
    .impressora = Impressora::RDprint1,
    .geometria = {.impressora = Impressora::RDprint2, .tamanho = textprint::CharSize::S17cpp},
    .primeiraLinha = 15, .linhasPorPagina = 10,
    .descricao = {6}, .peso = {68, 15}, .quantidade = {92, 10}, .natureza = {110},
    .continuaDeslocamento = 0, .continuaColuna = 124, .continuaFonte = k17,
    .asteriscos = 73, .asteriscosColuna = 6, .asteriscosFonte = k10,
    .condicaoAsteriscos = CondicaoAsteriscos::MemoTemLinha,
    .obsLargura = 126, .obsColuna = 6, .obsFonte = k17, .obsMaxLinhas = 0, .temperaturaAposTerceira = false,
    .temperaturaColuna = 6,
    .textosPorSif = true,
    .data = DataDocumento::Emissao,
    .rodape = kRodape,
};

void ImprimeCertificadoSanitarioQuendor(TF_CertificadoInspecao *&Form)
{
    runClassicoSegundoGrupo(*Form, kCertificadoQuendor);
}

} // namespace vexor::printing
