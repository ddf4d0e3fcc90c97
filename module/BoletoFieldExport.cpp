// The read-only export of the boleto field map.
#include "contracts/services/BoletoFieldMap.h"
#include "module/Exports.h"
#include "module/ModuleApi.h"
#include "platform/db/Error.h"

#include <string>

namespace {

// The texts handed out, valid until the next call on this thread.
struct Texts {
    std::string list, key, column, json, kind;
};
vexor::module::PerThread<Texts> s_texts;

} // namespace

extern "C" {

// Lists count from 1 and entries from 0. Each successful call also reports the list's entry count,
// so a caller can read entry 0 first and then walk up to count - 1.
VEXOR_EXPORT int VexorBoletoFieldMap(int list, int index, VexorBoletoField *out)
{
    using namespace vexor::contracts::services;
    return vexor::module::runExport([=] {
        if (!out)
            throw vexor::db::Error(QStringLiteral("Nenhum destino para a entrada do mapa de campos"));
        if (list < 1 || list > kBoletoFieldLists)
            throw vexor::db::Error(QStringLiteral("Lista %1 do mapa de campos fora dos limites (1 a %2)")
                                       .arg(list)
                                       .arg(kBoletoFieldLists));
        const TCamposJSON *fields = boletoFieldList(list);
        if (!fields)
            throw vexor::db::Error(QStringLiteral("O mapa de campos não está carregado"));
        // With 3 entries, 0 to 2 pass and 3 is refused. An empty list refuses even 0, so its count
        // never reaches `out`.
        if (index < 0 || index >= fields->Count())
            throw vexor::db::Error(QStringLiteral("Entrada %1 fora dos limites da lista %2 (%3 entradas)")
                                       .arg(index)
                                       .arg(QString::fromUtf8(boletoFieldListName(list).data(),
                                                              qsizetype(boletoFieldListName(list).size())))
                                       .arg(fields->Count()));
        // The entry may be null: its key is still handed out, with empty column, JSON name and
        // kind, and type -1.
        const TDeDadosParaJSON *e = fields->Entry(index);
        Texts &t = s_texts.mine();
        // The texts are overwritten only after every check has passed, so a refused index leaves
        // the previous call's pointers usable.
        t.list = boletoFieldListName(list);
        t.key = fields->Key(index).toStdString();
        t.column = e ? e->NomeColunaDataSet().toStdString() : std::string();
        t.json = e ? e->NomeColunaAPI().toStdString() : std::string();
        // Copying the view into a std::string gives `c_str()` a terminated text that outlives this
        // call.
        t.kind = e ? tipoCampoName(e->TipoDoCampoJSON()) : std::string_view();
        *out = {t.list.c_str(), fields->Count(), t.key.c_str(), t.column.c_str(), t.json.c_str(),
                e ? int(e->TipoDoCampoJSON()) : -1, t.kind.c_str()};
    });
}

} // extern "C"
