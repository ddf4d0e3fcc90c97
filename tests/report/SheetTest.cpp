/*
 * Writes workbooks through XLS into a temporary folder and checks them by reading parts of the
 * xlsx zip as text. One object is written, cleared and written again, so the later checks depend
 * on the earlier steps.
 */
#include "../common/ZipRead.h"

#include "platform/db/Error.h"
#include "platform/sheet/XLS.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexor;

TEST(XLS, WritesSheetsAndCellTypes)
{
    QTemporaryDir dir;
    sheet::XLS x;
    x.Filename = dir.filePath(QStringLiteral("a.xlsx"));
    // A new XLS already has one sheet, so this makes the second, whose name stays the default
    // Sheet2.
    x.Add();
    x[0].Name = QStringLiteral("Relatório");
    x[0].setAsString(0, 0, QStringLiteral("NOME"));
    x[0].setAsFloat(1, 1, 2.5);
    // Indexes are zero-based, column first and row second: (2, 1) is cell C2.
    x[0].setAsInteger(2, 1, 42);
    x[0].setAsDateTime(3, 1, QDateTime(QDate(2025, 1, 6), QTime(0, 0)));
    x[0].setAsString(4, 1, QString());
    x.Write();
    const QString workbook = QString::fromUtf8(test::zipMember(x.Filename, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Relatório\"")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Sheet2\"")));
    const QString s1 = QString::fromUtf8(test::zipMember(x.Filename, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(s1.contains(QStringLiteral("<c r=\"A1\" t=\"s\">")));
    EXPECT_TRUE(s1.contains(QStringLiteral("<c r=\"B2\"><v>2.5</v></c>")));
    EXPECT_TRUE(s1.contains(QStringLiteral("<c r=\"C2\"><v>42</v></c>")));
    EXPECT_TRUE(s1.contains(QStringLiteral("<v>45663</v>")));   // 06/01/2025 as a serial date
    const QString strings = QString::fromUtf8(test::zipMember(x.Filename, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("NOME")));

    // Written again: the file is replaced.
    x.Clear();
    // Clear leaves sheet 0 usable without another Add.
    x[0].setAsString(0, 0, QStringLiteral("OUTRO"));
    x.Write();
    EXPECT_FALSE(QString::fromUtf8(test::zipMember(x.Filename, QStringLiteral("xl/workbook.xml")))
                     .contains(QStringLiteral("Relatório")));

    // Write does not create missing folders; it throws instead.
    x.Filename = dir.filePath(QStringLiteral("no/such/folder/a.xlsx"));
    EXPECT_THROW(x.Write(), db::Error);
    EXPECT_THROW(x.Sheet(5), db::Error);
}
