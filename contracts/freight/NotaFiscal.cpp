#include "contracts/freight/NotaFiscal.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

constexpr soap::Namespace kNsEmbarcadorNFe{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.NFe"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

// DataHoraCriacaoEmbrcador is the service's spelling.
constexpr soap::Member kEmbarcadorNFeNotaFiscal[] = {
//   XML name                            kind           type                                flags                item name
    {"AliquotaICMS",                     Kind::Decimal, {},                                 Optional},
    {"BaseCalculoICMS",                  Kind::Decimal, {},                                 Optional},
    {"BaseCalculoST",                    Kind::Decimal, {},                                 Optional},
    {"CFOPPredominante",                 Kind::String,  {},                                 Optional | Nillable},
    {"Canhoto",                          Kind::Record,  "Canhoto",                          Optional | Nillable},
    {"Chave",                            Kind::String,  {},                                 Optional | Nillable},
    {"ChaveCTe",                         Kind::String,  {},                                 Optional | Nillable},
    {"ClassificacaoNFe",                 Kind::Enum,    "ClassificacaoNFe",                 Optional | Nillable},
    {"CodigoIntegracaoCliente",          Kind::String,  {},                                 Optional | Nillable},
    {"CodigoProduto",                    Kind::String,  {},                                 Optional | Nillable},
    {"Contabilizacao",                   Kind::Record,  "NotaFiscalContabilizacao",         Optional | Nillable},
    {"Containeres",                      Kind::Array,   "ArrayOfContainer",                 Optional | Nillable, "Container"},
    {"Cubagem",                          Kind::Decimal, {},                                 Optional},
    {"DataEmissao",                      Kind::String,  {},                                 Optional | Nillable},
    {"DataEmissaoDT",                    Kind::String,  {},                                 Optional | Nillable},
    {"DataHoraCriacaoEmbrcador",         Kind::String,  {},                                 Optional | Nillable},
    {"DataPrevisao",                     Kind::String,  {},                                 Optional | Nillable},
    {"DescricaoMercadoria",              Kind::String,  {},                                 Optional | Nillable},
    {"Destinatario",                     Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"DocumentoRecebidoViaNOTFIS",       Kind::Boolean, {},                                 Optional},
    {"Emitente",                         Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"Expedidor",                        Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"GrauRisco",                        Kind::String,  {},                                 Optional | Nillable},
    {"IBGEInicioPrestacao",              Kind::String,  {},                                 Optional | Nillable},
    {"InformacoesComplementares",        Kind::String,  {},                                 Optional | Nillable},
    {"KMRota",                           Kind::Decimal, {},                                 Optional},
    {"MasterBL",                         Kind::String,  {},                                 Optional | Nillable},
    {"MetroCubico",                      Kind::Decimal, {},                                 Optional},
    {"ModalidadeFrete",                  Kind::Enum,    "ModalidadePagamentoFrete",         Optional},
    {"Modelo",                           Kind::String,  {},                                 Optional | Nillable},
    {"ModeloVeicular",                   Kind::String,  {},                                 Optional | Nillable},
    {"NCMPredominante",                  Kind::String,  {},                                 Optional | Nillable},
    {"NaturezaOP",                       Kind::String,  {},                                 Optional | Nillable},
    {"Numero",                           Kind::Int,     {},                                 Optional},
    {"NumeroCanhoto",                    Kind::String,  {},                                 Optional | Nillable},
    {"NumeroCarregamento",               Kind::String,  {},                                 Optional | Nillable},
    {"NumeroControleCliente",            Kind::String,  {},                                 Optional | Nillable},
    {"NumeroDT",                         Kind::String,  {},                                 Optional | Nillable},
    {"NumeroDocumentoEmbarcador",        Kind::String,  {},                                 Optional | Nillable},
    {"NumeroOutroDocumento",             Kind::String,  {},                                 Optional | Nillable},
    {"NumeroPedido",                     Kind::String,  {},                                 Optional | Nillable},
    {"NumeroReferenciaEDI",              Kind::String,  {},                                 Optional | Nillable},
    {"NumeroRomaneio",                   Kind::String,  {},                                 Optional | Nillable},
    {"NumeroSolicitacao",                Kind::String,  {},                                 Optional | Nillable},
    {"NumeroTransporte",                 Kind::String,  {},                                 Optional | Nillable},
    {"ObsPlaca",                         Kind::String,  {},                                 Optional | Nillable},
    {"ObsTransporte",                    Kind::String,  {},                                 Optional | Nillable},
    {"Observacao",                       Kind::String,  {},                                 Optional | Nillable},
    {"PINSuframa",                       Kind::String,  {},                                 Optional | Nillable},
    {"PesoAferido",                      Kind::Decimal, {},                                 Optional},
    {"PesoBruto",                        Kind::Decimal, {},                                 Optional},
    {"PesoLiquido",                      Kind::Decimal, {},                                 Optional},
    {"PesoMiligrama",                    Kind::String,  {},                                 Optional | Nillable},
    {"Produtos",                         Kind::Array,   "Embarcador.Pedido.ArrayOfProduto", Optional | Nillable, "Produto"},
    {"Protocolo",                        Kind::Int,     {},                                 Optional},
    {"QuantidadePallets",                Kind::Decimal, {},                                 Optional},
    {"Recebedor",                        Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"Rota",                             Kind::String,  {},                                 Optional | Nillable},
    {"Serie",                            Kind::String,  {},                                 Optional | Nillable},
    {"SituacaoNFeSefaz",                 Kind::Enum,    "SituacaoNFeSefaz",                 Optional},
    {"SubRota",                          Kind::String,  {},                                 Optional | Nillable},
    {"TipoCarga",                        Kind::Record,  "TipoCargaEmbarcador",              Optional | Nillable},
    {"TipoDeCarga",                      Kind::String,  {},                                 Optional | Nillable},
    {"TipoDocumento",                    Kind::String,  {},                                 Optional | Nillable},
    {"TipoOperacao",                     Kind::String,  {},                                 Optional | Nillable},
    {"TipoOperacaoNotaFiscal",           Kind::Enum,    "TipoOperacaoNotaFiscal",           Optional},
    {"Tomador",                          Kind::Record,  "Pessoa",                           Optional | Nillable},
    {"Transportador",                    Kind::Record,  "Embarcador.Pessoas.Empresa",       Optional | Nillable},
    {"Ultimos7DigitosNumeroPedido",      Kind::String,  {},                                 Optional | Nillable},
    {"Valor",                            Kind::Decimal, {},                                 Optional},
    {"ValorCOFINS",                      Kind::Decimal, {},                                 Optional},
    {"ValorComponenteAdValorem",         Kind::Decimal, {},                                 Optional},
    {"ValorComponenteAdicionalEntrega",  Kind::Decimal, {},                                 Optional},
    {"ValorComponenteDescarga",          Kind::Decimal, {},                                 Optional},
    {"ValorComponenteFreteCrossDocking", Kind::Decimal, {},                                 Optional},
    {"ValorComponentePedagio",           Kind::Decimal, {},                                 Optional},
    {"ValorDesconto",                    Kind::Decimal, {},                                 Optional},
    {"ValorFrete",                       Kind::Decimal, {},                                 Optional},
    {"ValorFreteLiquido",                Kind::Decimal, {},                                 Optional},
    {"ValorICMS",                        Kind::Decimal, {},                                 Optional},
    {"ValorIPI",                         Kind::Decimal, {},                                 Optional},
    {"ValorImpostoImportacao",           Kind::Decimal, {},                                 Optional},
    {"ValorOutros",                      Kind::Decimal, {},                                 Optional},
    {"ValorPIS",                         Kind::Decimal, {},                                 Optional},
    {"ValorST",                          Kind::Decimal, {},                                 Optional},
    {"ValorSeguro",                      Kind::Decimal, {},                                 Optional},
    {"ValorTotalProdutos",               Kind::Decimal, {},                                 Optional},
    {"Veiculo",                          Kind::Record,  "Embarcador.Frota.Veiculo",         Optional | Nillable},
    {"Volumes",                          Kind::Array,   "ArrayOfVolume",                    Optional | Nillable, "Volume"},
    {"VolumesTotal",                     Kind::Decimal, {},                                 Optional},
};

constexpr soap::Member kNotaFiscalContabilizacao[] = {
//   XML name                      kind           type flags
    {"CFOPEntrada",                Kind::String,  {},  Optional | Nillable},
    {"CalcularPisCofins",          Kind::Boolean, {},  Optional},
    {"CodigoEmpresa",              Kind::Int,     {},  Optional},
    {"CodigoTransacaoRecebimento", Kind::String,  {},  Optional | Nillable},
    {"CodigoUnicoNF",              Kind::String,  {},  Optional | Nillable},
    {"ContaTransacao",             Kind::String,  {},  Optional | Nillable},
    {"DataContabilizacao",         Kind::String,  {},  Optional | Nillable},
    {"DataOrdemVenda",             Kind::String,  {},  Optional | Nillable},
    {"DataRecebimentoFisico",      Kind::String,  {},  Optional | Nillable},
    {"Especie",                    Kind::String,  {},  Optional | Nillable},
    {"EstruturaVenda",             Kind::String,  {},  Optional | Nillable},
    {"ItemFrete",                  Kind::String,  {},  Optional | Nillable},
    {"NomeEmpresa",                Kind::String,  {},  Optional | Nillable},
    {"NumeroRecebimento",          Kind::Int,     {},  Optional},
    {"OrdemVenda",                 Kind::String,  {},  Optional | Nillable},
    {"ReversaoRecebimento",        Kind::Boolean, {},  Optional},
    {"TransacaoRecebimento",       Kind::String,  {},  Optional | Nillable},
    {"UC",                         Kind::String,  {},  Optional | Nillable},
};

constexpr soap::Member kCanhoto[] = {
//   XML name                        kind          type                            flags
    {"ChaveAcesso",                  Kind::String, {},                             Optional | Nillable},
    {"DataEntregaNota",              Kind::String, {},                             Optional | Nillable},
    {"DataEnvioCanhoto",             Kind::String, {},                             Optional | Nillable},
    {"ImagemCanhotoBase64",          Kind::String, {},                             Optional | Nillable},
    {"Latitude",                     Kind::String, {},                             Optional | Nillable},
    {"Longitude",                    Kind::String, {},                             Optional | Nillable},
    {"NomeImagemCanhoto",            Kind::String, {},                             Optional | Nillable},
    {"Observacao",                   Kind::String, {},                             Optional | Nillable},
    {"Protocolo",                    Kind::Int,    {},                             Optional},
    {"SituacaoCanhoto",              Kind::Enum,   "SituacaoCanhoto",              Optional},
    {"SituacaoDigitalizacaoCanhoto", Kind::Enum,   "SituacaoDigitalizacaoCanhoto", Optional},
    {"TipoCanhoto",                  Kind::Enum,   "TipoCanhoto",                  Optional},
};

constexpr soap::Member kVolume[] = {
//   XML name       kind           type flags
    {"Especie",     Kind::String,  {},  Optional | Nillable},
    {"MarcaVolume", Kind::String,  {},  Optional | Nillable},
    {"Numeracao",   Kind::String,  {},  Optional | Nillable},
    {"NumeroLacre", Kind::String,  {},  Optional | Nillable},
    {"PesoBruto",   Kind::Decimal, {},  Optional},
    {"PesoLiquido", Kind::Decimal, {},  Optional},
    {"Quantidade",  Kind::Int,     {},  Optional},
};

constexpr soap::Member kLote[] = {
//   XML name          kind            type flags
    {"DataFabricacao", Kind::DateTime, {},  Optional},
    {"DataValidade",   Kind::DateTime, {},  Optional},
    {"NumeroLote",     Kind::String,   {},  Optional | Nillable},
    {"QuantidadeLote", Kind::Decimal,  {},  Optional},
};

constexpr soap::RecordDesc kRecords[] = {
//   contract name                namespace         members
    {"Embarcador.NFe.NotaFiscal", kNsEmbarcadorNFe, kEmbarcadorNFeNotaFiscal},
    {"NotaFiscalContabilizacao",  kNsEmbarcadorNFe, kNotaFiscalContabilizacao},
    {"Canhoto",                   kNsEmbarcadorNFe, kCanhoto},
    {"Volume",                    kNsEmbarcadorNFe, kVolume},
    {"Lote",                      kNsEmbarcadorNFe, kLote},
};

constexpr soap::ArrayDesc kArrays[] = {
//   contract name                       namespace         item kind     item type
    {"Embarcador.NFe.ArrayOfNotaFiscal", kNsEmbarcadorNFe, Kind::Record, "Embarcador.NFe.NotaFiscal"},
    {"ArrayOfVolume",                    kNsEmbarcadorNFe, Kind::Record, "Volume"},
    {"ArrayOfLote",                      kNsEmbarcadorNFe, Kind::Record, "Lote"},
};

} // namespace

std::span<const soap::RecordDesc> notaFiscalRecords()
{
    return kRecords;
}

std::span<const soap::ArrayDesc> notaFiscalArrays()
{
    return kArrays;
}

} // namespace vexor::contracts::freight
