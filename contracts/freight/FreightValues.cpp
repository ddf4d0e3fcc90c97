/*
 * Holds the descriptor tables for freight amounts and gives them out through freightValueRecords()
 * and freightValueArrays(). FreteValor is the root of one tree: it refers by name to ICMS, to ISS
 * and to ArrayOfComponenteAdicional, whose items lead on to Componente. FreteRota stands alone,
 * with no reference to or from the other records here. The references are strings which the
 * compiler doesn't check, so a key in kRecords or kArrays and its uses have to change together.
 */
#include "contracts/freight/FreightValues.h"

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::Nillable;
using soap::Optional;

// Namespace of four of the six records and of the array; the two tax records have their own.
constexpr soap::Namespace kNsEmbarcadorFrete{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Frete"};
// Used by the ICMS record alone, even though FreteValor, which holds it, is in the Frete
// namespace.
constexpr soap::Namespace kNsEmbarcadorICMS{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.ICMS"};
// Used by the ISS record alone, in the same way.
constexpr soap::Namespace kNsEmbarcadorISS{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.ISS"};

// The item name ComponenteAdicional belongs to this member, not to the array contract. ICMS
// precedes ISS because C (67) comes before S (83).
constexpr soap::Member kFreteValor[] = {
//   name                              kind           type                          flags                item name
    {"ComponentesAdicionais",          Kind::Array,   "ArrayOfComponenteAdicional", Optional | Nillable, "ComponenteAdicional"},
    {"FreteFilialEmissora",            Kind::Decimal, {},                           Optional},
    {"FreteProprio",                   Kind::Decimal, {},                           Optional},
    {"ICMS",                           Kind::Record,  "ICMS",                       Optional | Nillable},
    {"ISS",                            Kind::Record,  "ISS",                        Optional | Nillable},
    {"ValorAReceberSemImpostoIncluso", Kind::Decimal, {},                           Optional},
    {"ValorPrestacaoServico",          Kind::Decimal, {},                           Optional},
    {"ValorTotalAReceber",             Kind::Decimal, {},                           Optional},
};

// CST and ObservacaoCTe are the only nillable members. Amounts, percentages and switches can be
// left out, but aren't marked as able to travel as nil.
constexpr soap::Member kICMS[] = {
//   name                     kind           type  flags
    {"Aliquota",              Kind::Decimal, {},   Optional},
    {"CST",                   Kind::String,  {},   Optional | Nillable},
    {"ExibirNaDacte",         Kind::Boolean, {},   Optional},
    {"IncluirICMSBC",         Kind::Boolean, {},   Optional},
    {"ObservacaoCTe",         Kind::String,  {},   Optional | Nillable},
    {"PercentualInclusaoBC",  Kind::Decimal, {},   Optional},
    {"PercentualReducaoBC",   Kind::Decimal, {},   Optional},
    {"SimplesNacional",       Kind::Boolean, {},   Optional},
    {"ValorBaseCalculoICMS",  Kind::Decimal, {},   Optional},
    {"ValorCreditoPresumido", Kind::Decimal, {},   Optional},
    {"ValorICMS",             Kind::Decimal, {},   Optional},
    {"ValorTotalTributos",    Kind::Decimal, {},   Optional},
};

// Has no nillable member, since there are only decimals and booleans. Aliquota also occurs in
// ICMS, but each record declares its own.
constexpr soap::Member kISS[] = {
//   name                     kind           type  flags
    {"Aliquota",              Kind::Decimal, {},   Optional},
    {"IncluirISSBaseCalculo", Kind::Boolean, {},   Optional},
    {"PercentualRetencao",    Kind::Decimal, {},   Optional},
    {"ValorBaseCalculoISS",   Kind::Decimal, {},   Optional},
    {"ValorISS",              Kind::Decimal, {},   Optional},
    {"ValorRetencaoISS",      Kind::Decimal, {},   Optional},
};

// Pairs an amount with the nested Componente record; the two booleans belong to this entry and not
// to Componente.
constexpr soap::Member kComponenteAdicional[] = {
//   name                           kind           type          flags
    {"Componente",                  Kind::Record,  "Componente", Optional | Nillable},
    {"DescontarValorTotalAReceber", Kind::Boolean, {},           Optional},
    {"IncluirBaseCalculoICMS",      Kind::Boolean, {},           Optional},
    {"ValorComponente",             Kind::Decimal, {},           Optional},
};

// TipoComponenteFrete is both the member name and its enumeration's contract name, so renaming one
// doesn't imply renaming the other.
constexpr soap::Member kComponente[] = {
//   name                   kind          type                   flags
    {"CodigoIntegracao",    Kind::String, {},                    Optional | Nillable},
    {"Descricao",           Kind::String, {},                    Optional | Nillable},
    {"TipoComponenteFrete", Kind::Enum,   "TipoComponenteFrete", Optional},
};

// rotaSemFrete and tabelas are AnyType, so the table names no contract for their content. Tabela
// and tabelas are two different members. Codigo is a String here.
constexpr soap::Member kFreteRota[] = {
//   name                     kind           type                        flags
    {"Codigo",                Kind::String,  {},                         Optional | Nillable},
    {"DescricaoDestinos",     Kind::String,  {},                         Optional | Nillable},
    {"Destino",               Kind::String,  {},                         Optional | Nillable},
    {"ModeloVeicularCarga",   Kind::String,  {},                         Optional | Nillable},
    {"Origem",                Kind::String,  {},                         Optional | Nillable},
    {"Tabela",                Kind::String,  {},                         Optional | Nillable},
    {"TipoCarga",             Kind::String,  {},                         Optional | Nillable},
    {"ValorFrete",            Kind::Decimal, {},                         Optional},
    {"ValorFreteAPagar",      Kind::Decimal, {},                         Optional},
    {"ValorFreteLeilao",      Kind::Decimal, {},                         Optional},
    {"ValorFreteOperador",    Kind::Decimal, {},                         Optional},
    {"ValorFreteTabelaFrete", Kind::Decimal, {},                         Optional},
    {"ValorPedagio",          Kind::Decimal, {},                         Optional},
    {"rotaSemFrete",          Kind::AnyType, {},                         Optional | Nillable},
    {"situacao",              Kind::Enum,    "SituacaoRetornoFreteRota", Optional},
    {"tabelas",               Kind::AnyType, {},                         Optional | Nillable},
};

// The namespace column matters: ICMS and ISS differ from their neighbours, so a row copied from
// above needs it checked.
constexpr soap::RecordDesc kRecords[] = {
//   contract name          namespace           members
    {"FreteValor",          kNsEmbarcadorFrete, kFreteValor},
    {"ICMS",                kNsEmbarcadorICMS,  kICMS},
    {"ISS",                 kNsEmbarcadorISS,   kISS},
    {"ComponenteAdicional", kNsEmbarcadorFrete, kComponenteAdicional},
    {"Componente",          kNsEmbarcadorFrete, kComponente},
    {"FreteRota",           kNsEmbarcadorFrete, kFreteRota},
};

// The name has to equal the type given by ComponentesAdicionais in FreteValor.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name                 namespace           items         item type
    {"ArrayOfComponenteAdicional", kNsEmbarcadorFrete, Kind::Record, "ComponenteAdicional"},
};

} // namespace

// The only way to the record tables from outside, as they are local to this source file.
std::span<const soap::RecordDesc> freightValueRecords()
{
    // A view of the 6 static entries; the caller owns nothing.
    return kRecords;
}

// Needed together with the records, because FreteValor refers to the array.
std::span<const soap::ArrayDesc> freightValueArrays()
{
    // A span of length 1, valid for the whole run.
    return kArrays;
}

} // namespace vexor::contracts::freight
