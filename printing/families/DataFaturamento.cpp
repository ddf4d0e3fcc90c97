/*
 * Fetches a company's billing date and falls back to today's. The code goes through codigoColavel
 * first, since DataFaturamentoSQL joins it to the statement as plain text; ConsultaDataFaturamento
 * runs the result, and DataFaturamentoOuHoje turns every missing outcome into one fallback.
 */
#include "printing/families/DataFaturamento.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

namespace vexor::printing {

namespace {

// The code as the statement may carry it: a whole number, nothing else.
std::optional<QString> codigoColavel(const db::Variant &codigo)
{
    if (codigo.isNumeric()) {
        const double v = codigo.toDouble();
        // A value of 12.0 becomes "12" and 12.5 is refused. The bound keeps the cast to qint64
        // within range.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(static_cast<qint64>(v));
        return std::nullopt;
    }
    if (codigo.isString()) {
        // Fifteen digits always fit toLongLong, which also drops leading zeros: " 007 " gives "7".
        static const QRegularExpression kInteiro(QStringLiteral("^-?[0-9]{1,15}$"));
        const QString t = codigo.toString().trimmed();
        if (kInteiro.match(t).hasMatch())
            return QString::number(t.toLongLong());
    }
    return std::nullopt;
}

} // namespace

QString DataFaturamentoSQL(const QString &CodigoEmpresa)
{
    return QStringLiteral("SELECT Vexor_ven.pkg_nota_saida.data_faturamento(") + CodigoEmpresa
           + QStringLiteral(") Data_Faturamento ") + QStringLiteral("  FROM dual ");
}

DataFaturamentoLida ConsultaDataFaturamento(const db::Variant &CodigoEmpresa)
{
    DataFaturamentoLida lida;
    const std::optional<QString> codigo = codigoColavel(CodigoEmpresa);
    if (!codigo)
        return lida;
    try {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(DataFaturamentoSQL(*codigo));
        q->Open();
        if (q->Eof())
            return lida;
        const db::Field *f = q->FieldByName(QStringLiteral("Data_Faturamento"));
        lida.linha = true;
        // A Null date still counts as a row, with data 0, so callers have to test both members.
        lida.data = f->IsNull() ? 0 : f->AsFloat();
    } catch (...) {
        // Any failure counts as no billing date.
        return {};
    }
    return lida;
}

ui::TDateTime DataFaturamentoOuHoje(const db::Variant &CodigoEmpresa)
{
    const DataFaturamentoLida lida = ConsultaDataFaturamento(CodigoEmpresa);
    return lida.linha && lida.data != 0 ? lida.data : ui::Date();
}

} // namespace vexor::printing
