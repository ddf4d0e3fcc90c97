// The read-only export of the boleto field map.
#include "contracts/services/BoletoFieldMap.h"
#include "module/Exports.h"
#include "module/ModuleApi.h"
#include "platform/db/Error.h"

#include <string>

namespace {

// The texts handed out, valid until the next call on this thread.
thread_local std::string t_list, t_key, t_column, t_json, t_kind;

} // namespace

extern "C" {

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
        if (index < 0 || index >= fields->Count())
            throw vexor::db::Error(QStringLiteral("Entrada %1 fora dos limites da lista %2 (%3 entradas)")
                                       .arg(index)
                                       .arg(QString::fromUtf8(boletoFieldListName(list).data(),
                                                              qsizetype(boletoFieldListName(list).size())))
                                       .arg(fields->Count()));
        const TDeDadosParaJSON *e = fields->Entry(index);
        t_list = boletoFieldListName(list);
        t_key = fields->Key(index).toStdString();
        t_column = e ? e->NomeColunaDataSet().toStdString() : std::string();
        t_json = e ? e->NomeColunaAPI().toStdString() : std::string();
        t_kind = e ? tipoCampoName(e->TipoDoCampoJSON()) : std::string_view();
        *out = {t_list.c_str(), fields->Count(), t_key.c_str(), t_column.c_str(), t_json.c_str(),
                e ? int(e->TipoDoCampoJSON()) : -1, t_kind.c_str()};
    });
}

} // extern "C"
