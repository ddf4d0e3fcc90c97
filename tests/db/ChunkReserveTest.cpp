// The reserve that keeps the memory of closed datasets for the next ones:
// pieces come back only to a taker of the same size and kind, the cap holds,
// and datasets built on reused memory read their own values while texts
// handed out earlier keep theirs.
#include "platform/db/ChunkReserve_p.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vexor::db::test {
namespace {

void freeIt(void *p) { std::free(p); }
void freeItToo(void *p) { std::free(p); }

TEST(ChunkReserve, GivesBackOnlyTheSameSizeAndKind)
{
    ChunkReserve reserve(1024);
    void *a = std::malloc(100);
    ASSERT_TRUE(reserve.give(a, 100, &freeIt));
    EXPECT_EQ(reserve.keptBytes(), 100u);
    EXPECT_EQ(reserve.take(64, &freeIt), nullptr);
    EXPECT_EQ(reserve.take(100, &freeItToo), nullptr);
    EXPECT_EQ(reserve.take(100, &freeIt), a);
    EXPECT_EQ(reserve.keptBytes(), 0u);
    EXPECT_EQ(reserve.take(100, &freeIt), nullptr);
    std::free(a);
}

TEST(ChunkReserve, KeepsNoMoreThanItsCap)
{
    ChunkReserve reserve(250);
    void *a = std::malloc(100), *b = std::malloc(100), *c = std::malloc(100);
    EXPECT_TRUE(reserve.give(a, 100, &freeIt));
    EXPECT_TRUE(reserve.give(b, 100, &freeIt));
    EXPECT_FALSE(reserve.give(c, 100, &freeIt));
    EXPECT_EQ(reserve.keptBytes(), 200u);
    std::free(c);
    reserve.drop();   // frees a and b
    EXPECT_EQ(reserve.keptBytes(), 0u);
}

void fill(MemoryDataset &m, int rows, const QString &prefix, int base)
{
    m.FieldDefs = {{QStringLiteral("NAME"), ftString, 40}, {QStringLiteral("QTY"), ftInteger}};
    m.CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        m.Append();
        m.FieldByName(QStringLiteral("NAME"))->setAsString(prefix + QString::number(i));
        m.FieldByName(QStringLiteral("QTY"))->setAsInteger(base + i);
        m.Post();
    }
}

TEST(ChunkReserve, DatasetsOnReusedMemoryReadTheirOwnValues)
{
    // Enough rows for several chunks of rows, cells and texts.
    constexpr int kRows = 5000;
    const QString longPrefix = QStringLiteral("a rather long name, to fill text blocks quickly: ");
    QString kept;
    {
        MemoryDataset first;
        fill(first, kRows, longPrefix, 0);
        first.First();
        first.MoveBy(1234);
        kept = first.FieldByName(QStringLiteral("NAME"))->AsString();
        first.Close();
    }
    EXPECT_GT(ChunkReserve::shared().keptBytes(), 0u);
    for (int round = 0; round < 3; ++round) {
        MemoryDataset m;
        const QString prefix = QStringLiteral("round %1 row ").arg(round) + longPrefix;
        fill(m, kRows, prefix, round * 100000);
        int i = 0;
        for (m.First(); !m.Eof(); m.Next(), ++i) {
            ASSERT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), prefix + QString::number(i));
            ASSERT_EQ(m.FieldByName(QStringLiteral("QTY"))->AsInteger(), round * 100000 + i);
        }
        EXPECT_EQ(i, kRows);
        m.Close();
    }
    EXPECT_EQ(kept, longPrefix + QString::number(1234));
    EXPECT_LE(ChunkReserve::shared().keptBytes(), ChunkReserve::shared().cap());
}

} // namespace
} // namespace vexor::db::test
