#pragma once
// The map from the columns of a boleto dataset to the fields of the boleto
// API's JSON records: five lists of TDeDadosParaJSON entries, one per group of
// fields, built once as the module loads and released as it unloads.
// Nothing in the module reads them; the host lists them through the module's
// read-only C export.
//
// - CamposTitulo (58) and CamposImpressao (1) are keyed by dataset column
//   (empty where none is mapped); CamposCedente (11), CamposConta (10) and
//   CamposConvenio (15) by JSON name, with empty column and JSON name.
// - A list keeps its (key, entry) pairs in insertion order; keys may repeat.
// - Unload (when the unit's count reaches 0), lists 1 to 5: a list never
//   created is skipped; each entry is released from the first to the last,
//   an error while fetching or releasing one is swallowed and the next goes
//   on; then the variable is cleared and the list freed. Nothing is freed twice.
#include <QString>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vexor::contracts::services {

// The JSON kind of a field (ordinals 0 to 6).
enum TJSONTipoCampo : int { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// "tpString" ... "tpMoney"; empty for an ordinal out of range.
std::string_view tipoCampoName(int kind);

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    TDeDadosParaJSON(const TDeDadosParaJSON &) = delete;
    TDeDadosParaJSON &operator=(const TDeDadosParaJSON &) = delete;

    static std::unique_ptr<TDeDadosParaJSON> Create(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                                                    TJSONTipoCampo ATipoDoCampoJSon);

    const QString &NomeColunaDataSet() const { return m_nomeColunaDataSet; }
    const QString &NomeColunaAPI() const { return m_nomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipoDoCampoJSON; }
    // The setters only store the new value.
    void SetNomeColunaDataSet(const QString &v) { m_nomeColunaDataSet = v; }
    void SetNomeColunaAPI(const QString &v) { m_nomeColunaAPI = v; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { m_tipoDoCampoJSON = v; }

    // Entries alive in the process (to prove that unload releases them all).
    static int liveCount();

private:
    QString m_nomeColunaDataSet;
    QString m_nomeColunaAPI;
    TJSONTipoCampo m_tipoDoCampoJSON;
};

// An unsorted list of (key, entry) pairs in insertion order; it owns its entries.
class TCamposJSON {
public:
    int Count() const { return int(m_items.size()); }
    const QString &Key(int index) const;                  // throws db::Error out of range
    const TDeDadosParaJSON *Entry(int index) const;       // throws db::Error out of range
    void AddObject(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry);
    // Takes the entry out of its slot (the slot stays, empty).
    std::unique_ptr<TDeDadosParaJSON> TakeEntry(int index); // throws db::Error out of range

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_items;
};

// The five lists by number, 1 to 5 (CamposTitulo ... CamposConvenio); null
// before load, after unload, or for a number out of range.
const TCamposJSON *boletoFieldList(int number);
// The list's name ("CamposTitulo"); empty out of range.
std::string_view boletoFieldListName(int number);
inline constexpr int kBoletoFieldLists = 5;

const TCamposJSON *CamposTitulo();
const TCamposJSON *CamposImpressao();
const TCamposJSON *CamposCedente();
const TCamposJSON *CamposConta();
const TCamposJSON *CamposConvenio();

// Builds the lists (the unit's load step) and releases them (its unload step).
void buildBoletoFieldMap();
void releaseBoletoFieldMap();

// A seam for tests: called before each entry is fetched and released, with
// the list number and index; what it throws is swallowed like any failure of
// that entry. Null removes it.
using BoletoEntryFault = void (*)(int list, int index);
void setBoletoEntryReleaseFault(BoletoEntryFault fault);

inline constexpr std::string_view kBoletoMapUnitName = "boleto field map";

// Once per load; finalization releases the lists when the count reaches 0.
void initializeBoletoMapUnit();
void finalizeBoletoMapUnit();
int boletoMapUnitInitCount();

} // namespace vexor::contracts::services
