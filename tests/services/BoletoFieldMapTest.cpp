// The boleto field map as the module's load leaves it, its read-only export
// and its guarded release.
#include "contracts/services/BoletoFieldMap.h"
#include "module/ModuleApi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using Strings = std::vector<std::string>;

// Reads the lists built at load without building anything itself, so it needs the map loaded
// exactly once when it starts. The unload test ends by building the map again, which keeps this
// true in whichever order the tests run.
TEST(BoletoFieldMap, LoadFillsTheFiveListsInOrder)
{
    ASSERT_EQ(boletoMapUnitInitCount(), 1);
    // In list number order: list n, counted from 1, is checked against sizes[n - 1], and 58 + 1 +
    // 11 + 10 + 15 gives the 95 below.
    const int sizes[] = {58, 1, 11, 10, 15};
    int total = 0;
    for (int n = 1; n <= kBoletoFieldLists; ++n) {
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(boletoFieldList(n), nullptr);
        EXPECT_EQ(boletoFieldList(n)->Count(), sizes[n - 1]) << boletoFieldListName(n);
        total += boletoFieldList(n)->Count();
    }
    EXPECT_EQ(total, 95);
    // Equal to the sum of the list sizes, so no entry is alive outside the five lists; an entry
    // leaked by another test would show up here.
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 95);

    const TCamposJSON &titulo = *CamposTitulo();
    int emptyKeys = 0, notString = 0;
    std::string firstEmpty;
    for (int i = 0; i < titulo.Count(); ++i) {
        const TDeDadosParaJSON &e = *titulo.Entry(i);
        SCOPED_TRACE(e.NomeColunaAPI().toStdString());
        // Entries without a column therefore share the empty key. There are 26 of them in this
        // list, so a key does not identify an entry and the loop goes by index.
        EXPECT_EQ(titulo.Key(i), e.NomeColunaDataSet()); // keyed by column
        if (titulo.Key(i).isEmpty()) {
            ++emptyKeys;
            EXPECT_EQ(e.TipoDoCampoJSON(), tpString);
            if (firstEmpty.empty())
                firstEmpty = e.NomeColunaAPI().toStdString();
        }
        if (e.TipoDoCampoJSON() != tpString) {
            ++notString;
            EXPECT_EQ(titulo.Key(i), QStringLiteral("VALOR"));
            EXPECT_EQ(e.TipoDoCampoJSON(), tpMoney);
        }
    }
    EXPECT_EQ(emptyKeys, 26);
    EXPECT_EQ(notString, 1);
    EXPECT_EQ(firstEmpty, "TituloCodDesconto");
    EXPECT_EQ(titulo.Entry(0)->NomeColunaAPI(), QStringLiteral("TituloLocalPagamento"));
    EXPECT_EQ(titulo.Key(13), QStringLiteral("SacadoEnderecoPais")); // a column that bears the JSON name
    EXPECT_EQ(titulo.Entry(57)->NomeColunaAPI(), QStringLiteral("TituloTipoCobranca"));

    const TDeDadosParaJSON &impressao = *CamposImpressao()->Entry(0);
    EXPECT_EQ(CamposImpressao()->Key(0), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(impressao.NomeColunaAPI(), QStringLiteral("TipoImpressao"));
    EXPECT_EQ(impressao.TipoDoCampoJSON(), tpInteger);

    std::map<int, int> kinds;
    // In these three lists the column and the JSON name are both empty, yet the keys checked below
    // are not: here the key does not come from the column, as it does in CamposTitulo.
    for (const TCamposJSON *list : {CamposCedente(), CamposConta(), CamposConvenio()})
        for (int i = 0; i < list->Count(); ++i) {
            EXPECT_TRUE(list->Entry(i)->NomeColunaDataSet().isEmpty());
            EXPECT_TRUE(list->Entry(i)->NomeColunaAPI().isEmpty());
            ++kinds[list->Entry(i)->TipoDoCampoJSON()];
        }
    EXPECT_EQ(kinds[tpBoolean], 5);
    EXPECT_EQ(kinds[tpInteger], 2);
    // Indexing a std::map adds a missing kind with count 0, so kinds that never occurred can be
    // summed without a lookup first.
    EXPECT_EQ(kinds[tpNumeric] + kinds[tpDate] + kinds[tpDateTime], 0);
    EXPECT_EQ(CamposConvenio()->Key(9), QStringLiteral("ConvenioDensidaDeRemessa"));
    EXPECT_EQ(CamposConta()->Key(9), QStringLiteral("ContaImpressaoAtualizada"));
}

TEST(BoletoFieldMap, EntriesAreCreatedWithTheirValuesAndSettersOnlyStore)
{
    auto e = TDeDadosParaJSON::Create(QStringLiteral("COL"), QStringLiteral("Json"), tpDate);
    EXPECT_EQ(e->NomeColunaDataSet(), QStringLiteral("COL"));
    EXPECT_EQ(e->NomeColunaAPI(), QStringLiteral("Json"));
    EXPECT_EQ(e->TipoDoCampoJSON(), tpDate);
    // Clearing one name and changing the kind must leave the column alone: no setter derives one
    // value from another.
    e->SetNomeColunaAPI(QString());
    e->SetTipoDoCampoJSON(tpMoney);
    EXPECT_TRUE(e->NomeColunaAPI().isEmpty());
    EXPECT_EQ(e->NomeColunaDataSet(), QStringLiteral("COL"));
    EXPECT_EQ(tipoCampoName(tpMoney), "tpMoney");
    // A number with no kind behind it gives empty text, not an error.
    EXPECT_EQ(tipoCampoName(7), "");
}

TEST(BoletoFieldMap, TheExportReadsEntriesAndRefusesWhatIsOutOfRange)
{
    VexorBoletoField f{};
    // The list number counts from 1 but the index from 0: (1, 22) is the 23rd entry of
    // CamposTitulo, and (5, 14) further down is the last entry of the last list.
    ASSERT_EQ(VexorBoletoFieldMap(1, 22, &f), VEXOR_OK);
    EXPECT_STREQ(f.list, "CamposTitulo");
    EXPECT_EQ(f.listSize, 58);
    EXPECT_STREQ(f.key, "VALOR");
    EXPECT_STREQ(f.column, "VALOR");
    EXPECT_STREQ(f.jsonName, "TituloValor");
    EXPECT_EQ(f.kind, int(tpMoney));
    EXPECT_STREQ(f.kindName, "tpMoney");
    ASSERT_EQ(VexorBoletoFieldMap(5, 14, &f), VEXOR_OK);
    EXPECT_STREQ(f.key, "ConvenioNossoNumeroBanco");
    // An empty name comes out as an empty string, not a null pointer, so a caller can read it
    // without a test.
    EXPECT_STREQ(f.jsonName, "");
    EXPECT_STREQ(VexorLastError(), "");

    // The pairs sit just outside the limits: lists 0 and 6 around 1 to 5, index -1, and an index
    // equal to the list size (58, 1 and 15).
    struct Bad {
        int list, index;
    } const bad[] = {{0, 0}, {6, 0}, {-1, 0}, {1, -1}, {1, 58}, {2, 1}, {5, 15}};
    for (const Bad &b : bad) {
        SCOPED_TRACE(std::to_string(b.list) + ":" + std::to_string(b.index));
        VexorBoletoField untouched{};
        EXPECT_EQ(VexorBoletoFieldMap(b.list, b.index, &untouched), VEXOR_FAILED);
        EXPECT_STRNE(VexorLastError(), "");
        // A refused call leaves the list pointer of the caller's record as it was, here null from
        // the zero initialisation.
        EXPECT_EQ(untouched.list, nullptr);
    }
    EXPECT_EQ(VexorBoletoFieldMap(1, 0, nullptr), VEXOR_FAILED);
}

// At namespace scope because the fault hook below is a plain function pointer, and a lambda that
// captures cannot become one.
int s_faults = 0;

// Unload releases every list past a failing entry, and a later load builds afresh.
TEST(BoletoFieldMap, UnloadGoesPastAFailingEntryAndFreesNothingTwice)
{
    ASSERT_EQ(boletoMapUnitInitCount(), 1);
    // Loads are counted: this one raises the count to 2, the first finalize brings it back to 1
    // and keeps the lists, and only the second releases them.
    initializeBoletoMapUnit(); // a second load call builds nothing
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 95);
    finalizeBoletoMapUnit();
    EXPECT_NE(CamposTitulo(), nullptr); // the count is not yet 0

    s_faults = 0;
    setBoletoEntryReleaseFault(+[](int list, int index) {
        // One failure in the middle of list 1 and one at the very start of list 4, so the release
        // has to go on both within a list and across lists.
        if ((list == 1 && index == 25) || (list == 4 && index == 0)) {
            ++s_faults;
            throw std::runtime_error("entry refused");
        }
    });
    // The exceptions must stay inside this call; one that got out would fail the test before the
    // hook is cleared.
    finalizeBoletoMapUnit();
    setBoletoEntryReleaseFault(nullptr);
    // Exactly one attempt for each refusing entry: a retry would count higher, and stopping at the
    // first failure would leave 1.
    EXPECT_EQ(s_faults, 2);
    EXPECT_EQ(boletoMapUnitInitCount(), 0);
    for (int n = 1; n <= kBoletoFieldLists; ++n)
        EXPECT_EQ(boletoFieldList(n), nullptr);
    // The two entries whose release threw are gone as well.
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 0);
    VexorBoletoField f{};
    EXPECT_EQ(VexorBoletoFieldMap(1, 0, &f), VEXOR_FAILED); // not built

    releaseBoletoFieldMap(); // nothing left: nothing happens
    // Besides proving that a fresh build works, this puts back the loaded state the other tests in
    // this file start from.
    initializeBoletoMapUnit();
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 95);
    EXPECT_EQ(CamposTitulo()->Count(), 58);
}

} // namespace
} // namespace vexor::contracts::services
