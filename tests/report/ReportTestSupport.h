#pragma once
// Rows for report tests: a memory dataset of items with a group key, a
// weight, an amount, an advance and a description.
#include "platform/db/MemoryDataset.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vexor::test {

inline std::unique_ptr<db::MemoryDataset> itemRows(int count, int perGroup = 1000000)
{
    auto m = std::make_unique<db::MemoryDataset>();
    m->FieldDefs = {{QStringLiteral("GRUPO"), db::ftString, 10},
                    {QStringLiteral("DESCRICAO"), db::ftString, 200},
                    {QStringLiteral("WEIGHT"), db::ftFloat, 0},
                    {QStringLiteral("AMOUNT"), db::ftFloat, 0},
                    {QStringLiteral("ADVANCED"), db::ftFloat, 0}};
    m->CreateDataSet();
    for (int i = 0; i < count; ++i) {
        m->Append();
        m->FieldByName(QStringLiteral("GRUPO"))->setAsString(QStringLiteral("G%1").arg(i / perGroup));
        m->FieldByName(QStringLiteral("DESCRICAO"))->setAsString(QStringLiteral("ITEM %1").arg(i + 1));
        m->FieldByName(QStringLiteral("WEIGHT"))->setAsFloat(1.5 * (i + 1));
        m->FieldByName(QStringLiteral("AMOUNT"))->setAsFloat(100.0 * (i + 1));
        m->FieldByName(QStringLiteral("ADVANCED"))->setAsFloat(i == 1 ? 300 : 0);
        m->Post();
    }
    m->First();
    return m;
}

// The standard output of a poppler tool ("" when it cannot run).
inline QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext -layout of a PDF file ("" when it cannot run).
inline QString pdfText(const QString &pdf)
{
    return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace vexor::test
