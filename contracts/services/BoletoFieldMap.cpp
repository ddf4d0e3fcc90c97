/*
 * Keeps the five lists that relate boleto data to JSON fields and their kinds. At load,
 * initializeBoletoMapUnit turns the constant rows into heap-built lists through fieldList and
 * keyList and stores them in s_lists; readers borrow them through the accessors, which return null
 * before the build and after the release. The last finalizeBoletoMapUnit frees them entry by
 * entry. The list pointers have no locking, so building and releasing must not overlap with
 * reading; only the count of live entries is atomic.
 */
#include "contracts/services/BoletoFieldMap.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"
#include "platform/db/Error.h"
#include "platform/soap/RegistrationLog.h"

#include <atomic>
#include <span>
#include <string>

namespace vexor::contracts::services {

namespace {

// A row for fieldList, where the column serves both as the list key and as the entry's dataset
// column.
struct FieldRow {
    std::string_view column;
    std::string_view json;
    TJSONTipoCampo kind;
};

// A row for keyList, where only the key and the kind are known.
struct KeyRow {
    std::string_view key;
    TJSONTipoCampo kind;
};

// The boleto, its payer and the beneficiary's numbers as the boleto carries
// them, in list order; the column is also the key, empty where none is mapped.
constexpr FieldRow kCamposTitulo[] = {
//   dataset column (key)             JSON name                          kind
    {"LOCAL_PAGAMENTO",               "TituloLocalPagamento",           tpString},
    {"CONTA_CORRENTE_DEFAULT",        "CedenteContaNumero",             tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV",           tpString},
    {"ID_ESPECIE_COBRANCA",           "CedenteConvenioNumero",          tpString},
    {"CODIGO_BANCO",                  "CedenteContaCodigoBanco",        tpString},
    {"CNPJ_CLIENTE",                  "SacadoCPFCNPJ",                  tpString},
    {"EMAIL_FINANCEIRO",              "SacadoEmail",                    tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO",    "SacadoEnderecoNumero",           tpString},
    {"BAIRRO",                        "SacadoEnderecoBairro",           tpString},
    {"CEP",                           "SacadoEnderecoCep",              tpString},
    {"CIDADE",                        "SacadoEnderecoCidade",           tpString},
    {"COMPLEMENTO_CEDENTE",           "SacadoEnderecoComplemento",      tpString},
    {"ENDERECO",                      "SacadoEnderecoLogradouro",       tpString},
    {"SacadoEnderecoPais",            "SacadoEnderecoPais",             tpString},
    {"UF",                            "SacadoEnderecoUf",               tpString},
    {"NOME_CLIENTE",                  "SacadoNome",                     tpString},
    {"SacadoTelefone",                "SacadoTelefone",                 tpString},
    {"SacadoCelular",                 "SacadoCelular",                  tpString},
    {"DATA_EMISSAO",                  "TituloDataEmissao",              tpString},
    {"DATA_VENCIMENTO",               "TituloDataVencimento",           tpString},
    {"NUMERO_TITULO_BANCO",           "TituloNossoNumero",              tpString},
    {"NUMERO_TITULO",                 "TituloNumeroDocumento",          tpString},
    {"VALOR",                         "TituloValor",                    tpMoney},
    {"ACEITE_COBRANCA",               "TituloAceite",                   tpString},
    {"TituloDocEspecie",              "TituloDocEspecie",               tpString},
    {{},                              "TituloCodDesconto",              tpString},
    {"DATA_DESCONTO",                 "TituloDataDesconto",             tpString},
    {"DESCONTO",                      "TituloValorDescontoTaxa",        tpString},
    {{},                              "TituloCodDesconto2",             tpString},
    {{},                              "TituloDataDesconto2",            tpString},
    {{},                              "TituloValorDescontoTaxa2",       tpString},
    {{},                              "TituloCodigoJuros",              tpString},
    {{},                              "TituloDataJuros",                tpString},
    {{},                              "TituloValorJuros",               tpString},
    {"TituloCodigoMulta",             "TituloCodigoMulta",              tpString},
    {"TituloDataMulta",               "TituloDataMulta",                tpString},
    {"MULTA",                         "TituloValorMultaTaxa",           tpString},
    {"TituloCodProtesto",             "TituloCodProtesto",              tpString},
    {"DIAS_PROTESTO",                 "TituloPrazoProtesto",            tpString},
    {{},                              "TituloCodBaixaDevolucao",        tpString},
    {{},                              "TituloPrazoBaixa",               tpString},
    {{},                              "TituloSacadorAvalista",          tpString},
    {{},                              "TituloSacadorAvalistaEndereco",  tpString},
    {{},                              "TituloSacadorAvalistaCidade",    tpString},
    {{},                              "TituloSacadorAvalistaCEP",       tpString},
    {{},                              "TituloSacadorAvalistaUF",        tpString},
    {{},                              "TituloInscricaoSacadorAvalista", tpString},
    {{},                              "TituloEmissaoBoleto",            tpString},
    {{},                              "TituloCategoria",                tpString},
    {{},                              "TituloPostagemBoleto",           tpString},
    {{},                              "TituloCodEmissaoBloqueto",       tpString},
    {{},                              "TituloOutrosAcrescimos",         tpString},
    {{},                              "TituloInformacoesAdicionais",    tpString},
    {{},                              "TituloInstrucoes",               tpString},
    {{},                              "TituloParcela",                  tpString},
    {{},                              "TituloVariacaoCarteira",         tpString},
    {{},                              "TituloCodigoReferencia",         tpString},
    {{},                              "TituloTipoCobranca",             tpString},
};

// A list of its own with a single entry, so index 0 is its only valid position.
constexpr FieldRow kCamposImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// Keyed by JSON name; column and JSON name stay empty.
constexpr KeyRow kCamposCedente[] = {
    {"CedenteRazaoSocial",         tpString},
    {"CedenteNomeFantasia",        tpString},
    {"CedenteCPFCNPJ",             tpString},
    {"CedenteEnderecoLogradouro",  tpString},
    {"CedenteEnderecoNumero",      tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro",      tpString},
    {"CedenteEnderecoCEP",         tpString},
    {"CedenteEnderecoCidadeIBGE",  tpString},
    {"CedenteTelefone",            tpString},
    {"CedenteEmail",               tpString},
};
// The position in the table is the index in the list: ContaValidacaoAtiva is entry 8, the first
// boolean after eight strings.
constexpr KeyRow kCamposConta[] = {
    {"ContaCodigoBanco",         tpString},
    {"ContaAgencia",             tpString},
    {"ContaAgenciaDV",           tpString},
    {"ContaNumero",              tpString},
    {"ContaNumeroDV",            tpString},
    {"ContaTipo",                tpString},
    {"ContaCodigoBeneficiario",  tpString},
    {"ContaCodigoEmpresa",       tpString},
    {"ContaValidacaoAtiva",      tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};
constexpr KeyRow kCamposConvenio[] = {
    {"ConvenioNumero",               tpString},
    {"ConvenioDescricao",            tpString},
    {"ConvenioCarteira",             tpString},
    {"ConvenioEspecie",              tpString},
    {"ConvenioPadraoCNAB",           tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa",        tpString},
    {"ConvenioUtilizaVan",           tpBoolean},
    {"Conta",                        tpInteger},
    {"ConvenioDensidaDeRemessa",     tpInteger},
    {"ConvenioApiId",                tpString},
    {"ConvenioApiKey",               tpString},
    {"ConvenioApiSecret",            tpString},
    {"ConvenioEstacao",              tpString},
    {"ConvenioNossoNumeroBanco",     tpBoolean},
};

// Indexed by the numeric value of TJSONTipoCampo, so the order must follow that enumeration; a new
// kind needs its name at the matching position.
constexpr std::string_view kKindNames[] = {"tpString", "tpNumeric", "tpInteger", "tpBoolean",
                                           "tpDate",   "tpDateTime", "tpMoney"};
// Same order as s_lists, so list number n is found at n - 1 in both.
constexpr std::string_view kListNames[] = {"CamposTitulo", "CamposImpressao", "CamposCedente", "CamposConta",
                                           "CamposConvenio"};

// Counts every TDeDadosParaJSON alive in the process, whether or not a list holds it. One build
// adds 95 entries (58 + 1 + 11 + 10 + 15), and a full release takes the same number off again.
std::atomic<int> s_live{0};

// The module-wide variables, lists 1 to 5. Plain pointers, so that static
// destruction never frees them behind the unit's own release.
TCamposJSON *s_lists[kBoletoFieldLists] = {};

// Null by default. When set, it is called before each entry is freed, with the list number from 1
// and the entry index from 0, and it may throw to simulate a release that fails.
BoletoEntryFault s_releaseFault = nullptr;

// Passes the length explicitly, since a string_view need not end in a zero byte. An empty view, as
// in rows without a column, gives an empty QString.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Always throws, so callers can index straight after their check. The message shows index and
// count: Key(1) on the one-entry CamposImpressao list reports 1 de 1.
void outOfRange(int index, int count)
{
    throw db::Error(QStringLiteral("Índice de lista fora dos limites (%1 de %2)").arg(index).arg(count));
}

// Rows without a column are added under an empty key, so that key occurs many times and cannot
// identify an entry. TituloCodDesconto, for instance, is reached by its index 25 or by its JSON
// name. The list is owned by a unique_ptr until it is complete, so a throw on the way frees what
// was built.
std::unique_ptr<TCamposJSON> fieldList(std::span<const FieldRow> rows)
{
    auto list = std::make_unique<TCamposJSON>();
    for (const FieldRow &r : rows)
        list->AddObject(text(r.column), TDeDadosParaJSON::Create(text(r.column), text(r.json), r.kind));
    return list;
}

// The entry keeps only the kind, both of its names being empty. A reader of these lists has to
// take the JSON name from Key(i), not from the entry.
std::unique_ptr<TCamposJSON> keyList(std::span<const KeyRow> rows)
{
    auto list = std::make_unique<TCamposJSON>();
    for (const KeyRow &r : rows)
        list->AddObject(text(r.key), TDeDadosParaJSON::Create(QString(), QString(), r.kind));
    return list;
}

UnitCounter s_count;

} // namespace

// Takes an int so that values outside the enumeration can be asked for as well: 6 gives tpMoney,
// while -1 and 7 give an empty view.
std::string_view tipoCampoName(int kind)
{
    return kind >= 0 && kind < int(std::size(kKindNames)) ? kKindNames[kind] : std::string_view();
}

TDeDadosParaJSON::TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : m_nomeColunaDataSet(ANomeColunaDataSet), m_nomeColunaAPI(ANomeColunaAPI), m_tipoDoCampoJSON(ATipoDoCampoJSon)
{
    // Paired with the decrement in the destructor; liveCount reads the difference.
    ++s_live;
}

TDeDadosParaJSON::~TDeDadosParaJSON() { --s_live; }

std::unique_ptr<TDeDadosParaJSON> TDeDadosParaJSON::Create(const QString &ANomeColunaDataSet,
                                                           const QString &ANomeColunaAPI,
                                                           TJSONTipoCampo ATipoDoCampoJSon)
{
    return std::make_unique<TDeDadosParaJSON>(ANomeColunaDataSet, ANomeColunaAPI, ATipoDoCampoJSon);
}

int TDeDadosParaJSON::liveCount() { return s_live; }

const QString &TCamposJSON::Key(int index) const
{
    if (index < 0 || index >= Count())
        outOfRange(index, Count());
    return m_items[std::size_t(index)].first;
}

// The pointer is borrowed and lasts only as long as the entry. It is null for a position already
// emptied by TakeEntry.
const TDeDadosParaJSON *TCamposJSON::Entry(int index) const
{
    if (index < 0 || index >= Count())
        outOfRange(index, Count());
    return m_items[std::size_t(index)].second.get();
}

// Appends without looking for an equal key, which is what lets the many empty keys coexist and
// keeps the table order.
void TCamposJSON::AddObject(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_items.emplace_back(key, std::move(entry));
}

// Moves the entry out but leaves its key and an empty slot behind, so the indexes of the remaining
// entries do not shift. The release loop depends on this while it counts upwards.
std::unique_ptr<TDeDadosParaJSON> TCamposJSON::TakeEntry(int index)
{
    if (index < 0 || index >= Count())
        outOfRange(index, Count());
    return std::move(m_items[std::size_t(index)].second);
}

// Numbers run from 1 to kBoletoFieldLists. A null result means either a number outside that range
// or a list that is not built at the moment.
const TCamposJSON *boletoFieldList(int number)
{
    return number >= 1 && number <= kBoletoFieldLists ? s_lists[number - 1] : nullptr;
}

std::string_view boletoFieldListName(int number)
{
    return number >= 1 && number <= kBoletoFieldLists ? kListNames[number - 1] : std::string_view();
}

// The fixed positions of these five accessors must match the order in buildBoletoFieldMap:
// CamposTitulo is list 1, CamposConvenio list 5.
const TCamposJSON *CamposTitulo() { return s_lists[0]; }
const TCamposJSON *CamposImpressao() { return s_lists[1]; }
const TCamposJSON *CamposCedente() { return s_lists[2]; }
const TCamposJSON *CamposConta() { return s_lists[3]; }
const TCamposJSON *CamposConvenio() { return s_lists[4]; }

// Expects the five pointers to be null: they are overwritten, not freed, so a second build needs
// releaseBoletoFieldMap first. Each pointer is set only once its list is complete; if a later list
// throws, the earlier ones stay in place for the release to free.
void buildBoletoFieldMap()
{
    // Each list is created just before its entries.
    s_lists[0] = fieldList(kCamposTitulo).release();
    s_lists[1] = fieldList(kCamposImpressao).release();
    s_lists[2] = keyList(kCamposCedente).release();
    s_lists[3] = keyList(kCamposConta).release();
    s_lists[4] = keyList(kCamposConvenio).release();
}

void releaseBoletoFieldMap()
{
    for (int n = 1; n <= kBoletoFieldLists; ++n) {
        TCamposJSON *list = s_lists[n - 1];
        // A list never built or already released is skipped, which makes a second release
        // harmless.
        if (!list)
            continue;
        for (int i = 0; i < list->Count(); ++i) {
            try {
                // The hook runs before the entry is taken, so when it throws the entry is still in
                // the list and is freed by the delete below.
                if (s_releaseFault)
                    s_releaseFault(n, i);
                list->TakeEntry(i).reset();
            } catch (...) {
                // One entry that fails to go must not keep the others.
            }
        }
        // The variable is cleared before the list goes; an entry left behind goes with the list.
        s_lists[n - 1] = nullptr;
        delete list;
    }
}

// Affects later releases only; passing null switches the hook off.
void setBoletoEntryReleaseFault(BoletoEntryFault fault) { s_releaseFault = fault; }

void initializeBoletoMapUnit()
{
    // A repeated initialisation must stop here, as building again would overwrite the pointers to
    // the live lists.
    if (!s_count.enter())
        return;
    // Marked before the build, so the log names the unit even if building throws.
    soap::registrationLog().markUnit(kBoletoMapUnitName);
    buildBoletoFieldMap();
}

void finalizeBoletoMapUnit()
{
    s_count.leave();
    // The lists go only when the count is back at zero. After two initialisations, the first
    // finalisation leaves them usable and the second frees them.
    if (s_count.count() == 0)
        releaseBoletoFieldMap();
}

int boletoMapUnitInitCount() { return s_count.count(); }

namespace {

// Runs ahead of ordinary dynamic initialisers because of its priority. The row tables, s_lists and
// s_live are constant-initialised and so are ready by then; anything added to the build has to
// meet the same condition.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadBoletoMap))){initializeBoletoMapUnit,
                                                                              finalizeBoletoMapUnit};

} // namespace

} // namespace vexor::contracts::services
