#include "contracts/freight/OrdersProducts.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::Optional;
using soap::Nillable;

constexpr soap::Namespace kNsEmbarcadorPedido  {NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Pedido"};
constexpr soap::Namespace kNsEmbarcadorProdutos{NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Produtos"};

// Members stand in wire order, which for these records is the character-code order
// of their names (capitals before small letters). Names keep the service's own
// spelling, misspellings included. Tables keep the catalogue's order.

// CodigoEAN and CodigocEAN are two members; MetroCubito and QtdPalet are the
// service's spellings.
constexpr soap::Member kEmbarcadorPedidoProduto[] = {
//   XML name                            kind           type                               flags                item name
    {"Altura",                           Kind::Decimal, {},                                Optional},
    {"AlturaCM",                         Kind::Decimal, {},                                Optional},
    {"Atualizar",                        Kind::Boolean, {},                                Optional},
    {"CSTICMS",                          Kind::String,  {},                                Optional | Nillable},
    {"Camada",                           Kind::Decimal, {},                                Optional},
    {"Canal",                            Kind::String,  {},                                Optional | Nillable},
    {"CanalDistribuicao",                Kind::String,  {},                                Optional | Nillable},
    {"ClasseLogistica",                  Kind::String,  {},                                Optional | Nillable},
    {"Codigo",                           Kind::Int,     {},                                Optional},
    {"CodigoDocumentacao",               Kind::String,  {},                                Optional | Nillable},
    {"CodigoEAN",                        Kind::String,  {},                                Optional | Nillable},
    {"CodigoGrupoProduto",               Kind::String,  {},                                Optional | Nillable},
    {"CodigoNCM",                        Kind::String,  {},                                Optional | Nillable},
    {"CodigoNFCI",                       Kind::String,  {},                                Optional | Nillable},
    {"CodigoOrganizacao",                Kind::String,  {},                                Optional | Nillable},
    {"CodigoProduto",                    Kind::String,  {},                                Optional | Nillable},
    {"CodigocEAN",                       Kind::String,  {},                                Optional | Nillable},
    {"Comprimento",                      Kind::Decimal, {},                                Optional},
    {"ComprimentoCM",                    Kind::Decimal, {},                                Optional},
    {"DescricaoGrupoProduto",            Kind::String,  {},                                Optional | Nillable},
    {"DescricaoProduto",                 Kind::String,  {},                                Optional | Nillable},
    {"EnderecoProduto",                  Kind::Record,  "EnderecoProduto",                 Optional | Nillable},
    {"Filiais",                          Kind::Array,   "ArrayOfFiliais",                  Optional | Nillable, "Filiais"},
    {"FinalidadeProduto",                Kind::Record,  "FinalidadeProduto",               Optional | Nillable},
    {"IdDemanda",                        Kind::String,  {},                                Optional | Nillable},
    {"Imuno",                            Kind::Int,     {},                                Optional | Nillable},
    {"InativarCadastro",                 Kind::Boolean, {},                                Optional},
    {"Largura",                          Kind::Decimal, {},                                Optional},
    {"LarguraCM",                        Kind::Decimal, {},                                Optional},
    {"Lastro",                           Kind::Decimal, {},                                Optional},
    {"LinhaSeparacao",                   Kind::Record,  "LinhaSeparacao",                  Optional | Nillable},
    {"MarcaProduto",                     Kind::Record,  "MarcaProduto",                    Optional | Nillable},
    {"MetroCubito",                      Kind::Decimal, {},                                Optional},
    {"Observacao",                       Kind::String,  {},                                Optional | Nillable},
    {"ObservacaoCarga",                  Kind::String,  {},                                Optional | Nillable},
    {"Organizacao",                      Kind::Array,   "ArrayOfOrganizacao",              Optional | Nillable, "Organizacao"},
    {"OrigemMercadoria",                 Kind::String,  {},                                Optional | Nillable},
    {"PalletFechado",                    Kind::Boolean, {},                                Optional},
    {"PesoLiquidoUnitario",              Kind::Decimal, {},                                Optional},
    {"PesoTotalEmbalagem",               Kind::Decimal, {},                                Optional},
    {"PesoUnitario",                     Kind::Decimal, {},                                Optional},
    {"ProdutoDivisoesCapacidade",        Kind::Array,   "ArrayOfProdutoDivisaoCapacidade", Optional | Nillable, "ProdutoDivisaoCapacidade"},
    {"ProdutoLotes",                     Kind::Array,   "ArrayOfLote",                     Optional | Nillable, "Lote"},
    {"QtdPalet",                         Kind::Decimal, {},                                Optional},
    {"Quantidade",                       Kind::Decimal, {},                                Optional},
    {"QuantidadeCaixa",                  Kind::Int,     {},                                Optional},
    {"QuantidadeCaixaPorPallet",         Kind::Int,     {},                                Optional},
    {"QuantidadeCaixasVazias",           Kind::Int,     {},                                Optional},
    {"QuantidadeCaixasVaziasPlanejadas", Kind::Int,     {},                                Optional},
    {"QuantidadeEmbalagem",              Kind::Decimal, {},                                Optional},
    {"QuantidadePallet",                 Kind::Decimal, {},                                Optional},
    {"QuantidadePlanejada",              Kind::Decimal, {},                                Optional},
    {"QuantidadePorCaixa",               Kind::Int,     {},                                Optional},
    {"Setor",                            Kind::String,  {},                                Optional | Nillable},
    {"SetorLogistica",                   Kind::String,  {},                                Optional | Nillable},
    {"SiglaModalidade",                  Kind::String,  {},                                Optional | Nillable},
    {"SiglaUnidade",                     Kind::String,  {},                                Optional | Nillable},
    {"TemperaturaTransporte",            Kind::String,  {},                                Optional | Nillable},
    {"TipoEmbalagem",                    Kind::Record,  "TipoEmbalagem",                   Optional | Nillable},
    {"UnidadeMedida",                    Kind::String,  {},                                Optional | Nillable},
    {"ValorDesconto",                    Kind::Decimal, {},                                Optional},
    {"ValorTotal",                       Kind::Decimal, {},                                Optional},
    {"ValorUnitario",                    Kind::Decimal, {},                                Optional},
};

constexpr soap::Member kProdutoDivisaoCapacidade[] = {
//   XML name               kind           type               flags
    {"Capacidade",          Kind::Decimal, {},                Optional},
    {"Coluna",              Kind::Int,     {},                Optional | Nillable},
    {"Descricao",           Kind::String,  {},                Optional | Nillable},
    {"Piso",                Kind::Int,     {},                Optional | Nillable},
    {"Quantidade",          Kind::Decimal, {},                Optional},
    {"QuantidadePlanejada", Kind::Decimal, {},                Optional},
    {"UnidadeDeMedida",     Kind::Record,  "UnidadeDeMedida", Optional | Nillable},
};

constexpr soap::Member kFinalidadeProduto[] = {
//   XML name             kind          type            flags
    {"CodigoIntegracao",  Kind::String, {},             Optional | Nillable},
    {"Descricao",         Kind::String, {},             Optional | Nillable},
    {"PlanoContaCredito", Kind::Record, "PlanoDeConta", Optional | Nillable},
    {"PlanoContaDebito",  Kind::Record, "PlanoDeConta", Optional | Nillable},
};

constexpr soap::Member kLinhaSeparacao[] = {
//   XML name            kind           type                        flags
    {"CodigoIntegracao", Kind::String,  {},                         Optional | Nillable},
    {"Descricao",        Kind::String,  {},                         Optional | Nillable},
    {"Filial",           Kind::Record,  "Embarcador.Filial.Filial", Optional | Nillable},
    {"NivelPrioridade",  Kind::Int,     {},                         Optional},
    {"Roteiriza",        Kind::Boolean, {},                         Optional},
};

constexpr soap::Member kEnderecoProduto[] = {
//   XML name            kind          type                        flags
    {"CodigoIntegracao", Kind::String, {},                         Optional | Nillable},
    {"Descricao",        Kind::String, {},                         Optional | Nillable},
    {"Filial",           Kind::Record, "Embarcador.Filial.Filial", Optional | Nillable},
    {"NivelPrioridade",  Kind::Int,    {},                         Optional},
};

// CanalEntrega and CanalVenda share one shape.
constexpr soap::Member kCanal[] = {
//   XML name            kind          type                        flags
    {"CodigoIntegracao", Kind::String, {},                         Optional | Nillable},
    {"Descricao",        Kind::String, {},                         Optional | Nillable},
    {"Filial",           Kind::Record, "Embarcador.Filial.Filial", Optional | Nillable},
};

// The code-and-description records share this shape.
constexpr soap::Member kCodigoDescricao[] = {
//   XML name            kind          type flags
    {"CodigoIntegracao", Kind::String, {},  Optional | Nillable},
    {"Descricao",        Kind::String, {},  Optional | Nillable},
};

constexpr soap::Member kBlocosPedidosCarregamento[] = {
//   XML name              kind         type                                                       flags                item name
    {"BlocosCarregamento", Kind::Array, "Embarcador.Carga.MontagemCarga.ArrayOfBlocoCarregamento", Optional | Nillable, "BlocoCarregamento"},
    {"ProtocoloPedido",    Kind::Int,   {},                                                        Optional},
};

constexpr soap::Member kRateioFreteProduto[] = {
//   XML name                    kind           type                                    flags                item name
    {"ChaveNFe",                 Kind::String,  {},                                     Optional | Nillable},
    {"CodigoProduto",            Kind::String,  {},                                     Optional | Nillable},
    {"DescricaoProduto",         Kind::String,  {},                                     Optional | Nillable},
    {"ListaRateioComponentes",   Kind::Array,   "ArrayOfRateioFreteProdutoComponentes", Optional | Nillable, "RateioFreteProdutoComponentes"},
    {"NumeroCarga",              Kind::String,  {},                                     Optional | Nillable},
    {"NumeroPedido",             Kind::String,  {},                                     Optional | Nillable},
    {"ValorRateado",             Kind::Decimal, {},                                     Optional},
    {"ValorRateadoFreteLiquido", Kind::Decimal, {},                                     Optional},
    {"ValorRateadoICMS",         Kind::Decimal, {},                                     Optional},
    {"ValorRateadoValePedagio",  Kind::Decimal, {},                                     Optional},
};

// ValorRateadoComponete is the service's spelling.
constexpr soap::Member kRateioFreteProdutoComponentes[] = {
//   XML name                      kind           type flags
    {"CodigoIntegracaoComponente", Kind::String,  {},  Optional | Nillable},
    {"DescricaoComponente",        Kind::String,  {},  Optional | Nillable},
    {"ValorRateadoComponete",      Kind::Decimal, {},  Optional},
};

constexpr soap::RecordDesc kRecords[] = {
//   contract name                    namespace              members
    {"Embarcador.Pedido.Produto",     kNsEmbarcadorPedido,   kEmbarcadorPedidoProduto},
    {"ProdutoDivisaoCapacidade",      kNsEmbarcadorPedido,   kProdutoDivisaoCapacidade},
    {"FinalidadeProduto",             kNsEmbarcadorPedido,   kFinalidadeProduto},
    {"LinhaSeparacao",                kNsEmbarcadorPedido,   kLinhaSeparacao},
    {"EnderecoProduto",               kNsEmbarcadorProdutos, kEnderecoProduto},
    {"CanalEntrega",                  kNsEmbarcadorPedido,   kCanal},
    {"CanalVenda",                    kNsEmbarcadorPedido,   kCanal},
    {"MarcaProduto",                  kNsEmbarcadorPedido,   kCodigoDescricao},
    {"TipoEmbalagem",                 kNsEmbarcadorPedido,   kCodigoDescricao},
    {"Deposito",                      kNsEmbarcadorPedido,   kCodigoDescricao},
    {"BlocosPedidosCarregamento",     kNsEmbarcadorPedido,   kBlocosPedidosCarregamento},
    {"RateioFreteProduto",            kNsEmbarcadorPedido,   kRateioFreteProduto},
    {"RateioFreteProdutoComponentes", kNsEmbarcadorPedido,   kRateioFreteProdutoComponentes},
};

constexpr soap::ArrayDesc kArrays[] = {
//   contract name                           namespace            item kind     item type
    {"Embarcador.Pedido.ArrayOfProduto",     kNsEmbarcadorPedido, Kind::Record, "Embarcador.Pedido.Produto"},
    {"ArrayOfProdutoDivisaoCapacidade",      kNsEmbarcadorPedido, Kind::Record, "ProdutoDivisaoCapacidade"},
    {"ArrayOfBlocosPedidosCarregamento",     kNsEmbarcadorPedido, Kind::Record, "BlocosPedidosCarregamento"},
    {"ArrayOfRateioFreteProduto",            kNsEmbarcadorPedido, Kind::Record, "RateioFreteProduto"},
    {"ArrayOfRateioFreteProdutoComponentes", kNsEmbarcadorPedido, Kind::Record, "RateioFreteProdutoComponentes"},
};

} // namespace

std::span<const soap::RecordDesc> ordersProductsRecords()
{
    return kRecords;
}

std::span<const soap::ArrayDesc> ordersProductsArrays()
{
    return kArrays;
}

} // namespace vexor::contracts::freight
