/*
 * Prints an in-memory dataset of forty rows through the report to a PDF and checks the outcome in
 * two ways. The text taken back out of the PDF shows that captions, rows and page numbers were
 * drawn, while the laid-out items of the first page give exact positions that text cannot. The
 * dataset, data source and owner object are created before the report and so outlive its use of
 * them.
 */
#include "../report/ReportTestSupport.h"

#include "frame/screens/RelatorioInconsistencia.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::frame;

TEST(RelatorioInconsistencia, PdfCarriesHeaderRowsMemoAndFooterOverTwoPages)
{
    db::MemoryDataset rows;
    rows.FieldDefs = {{QStringLiteral("CODIGO_EMPRESA"), db::ftFloat, 0}, {QStringLiteral("DATA"), db::ftDateTime, 0},
                      {QStringLiteral("CHAVE"), db::ftFloat, 0},          {QStringLiteral("ESPECIE"), db::ftString, 30},
                      {QStringLiteral("DOCUMENTO"), db::ftString, 30},    {QStringLiteral("DESCRICAO_ERRO"), db::ftString, 4000}};
    rows.CreateDataSet();
    for (int i = 1; i <= 40; ++i) {
        rows.Append();
        rows.Fields[0]->setAsFloat(1);
        rows.Fields[1]->setAsDateTime(QDateTime(QDate(2025, 1, 6), QTime(0, 0)));
        rows.Fields[2]->setAsFloat(9000 + i);
        rows.Fields[3]->setAsString(QStringLiteral("NOTA FISCAL SAIDA"));
        // Numbers run from NF 4501 to NF 4540, so finding "NF 4540" in the PDF later shows that
        // printing reached the last row.
        rows.Fields[4]->setAsString(QStringLiteral("NF %1").arg(4500 + i));
        // The second row carries the multi-line memo. Being near the start, it lands on the first
        // page, where the position check looks for it.
        rows.Fields[5]->setAsString(i == 2 ? QStringLiteral("Conta contábil não informada.\r\n\r\nProduto 101 sem conta de receita para a operação de venda interestadual.")
                                           : QStringLiteral("Centro de custo inativo no período do lançamento contábil de saída %1.").arg(i));
        rows.Post();
    }
    db::DataSource source;
    source.setDataSet(&rows);
    QObject owner;
    RelatorioInconsistencia r = criaRelatorioInconsistencia(&owner, &source);
    // Print calls this hook, so the captions are set before the page header is drawn.
    r.Relatorio->BeforePrint = [&](report::Report &, bool &) {
        r.pplbEmpresa->Caption = QStringLiteral("FRIGORIFICO PELMORA S/A");
        r.pplbPeriodo->Caption = QStringLiteral("06/01/2025 a 06/01/2025");
    };
    QTemporaryDir dir;
    r.Relatorio->DeviceType = QStringLiteral("PDFFile");
    r.Relatorio->TextFileName = dir.filePath(QStringLiteral("inc.pdf"));
    r.Relatorio->Print();
    ASSERT_EQ(r.Relatorio->PageCount(), 2);
    const QString text = test::pdfText(r.Relatorio->TextFileName);
    for (const char *expected : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO PELMORA S/A",
                                 "Período:", "06/01/2025 a 06/01/2025", "Espécie", "Documento", "Descrição",
                                 "NOTA FISCAL SAIDA", "NF 4540", "Vexor - Sistemas Corporativos - RB", "Emissão:"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Two pages and two titles: the header is repeated on the second page.
    EXPECT_EQ(text.count(QStringLiteral("Relação Inconsistências Contabilização")), 2);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+1\\b"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+2\\b"))));
    // The memo keeps its empty line: its third line is two lines below the first.
    const report::ReportDocument &doc = r.Relatorio->document();
    // Tops start at -1, which no placed line is expected to have, so the checks after the loop
    // fail if a line was not found.
    double first = -1, third = -1;
    for (const report::Primitive &p : doc.pages[0].items) {
        if (p.text == QStringLiteral("Conta contábil não informada."))
            first = p.rect.top();
        if (p.text.startsWith(QStringLiteral("Produto 101")))
            third = p.rect.top();
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(third, 0);
    // With line height h, the lines sit at t, t + h (empty) and t + 2h. Dropping the empty line
    // would give a difference of h and fail.
    EXPECT_NEAR(third - first, 2 * report::lineHeightMm(report::TextStyle{QStringLiteral("Arial"), 8}), 1e-6);
}
