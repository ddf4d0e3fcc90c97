// vexor-host listing, export, screen report and error --print-to end to end,
// on a demo database made by `vexor-host init-db`.
#include "../common/HostRun.h"
#include "../common/ZipRead.h"
#include "../report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using vexor::test::HostRun;
using vexor::test::host;

class ReportCommands : public vexor::test::DemoDbTest {
protected:
    // Writes the text to script.txt in the fixture's folder and returns its path for --script. The
    // file object closes as the method returns, which flushes the text before the host process
    // starts reading. A second call in the same test replaces the first script.
    QString script(const QString &text) const
    {
        QFile f(file("script.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }
};

// The order of these five columns matters: the --widths values and the expected column lists below
// follow it.
const QString kLoads = QStringLiteral(
    "SELECT CODIGO_EMPRESA, NUMERO_ROMANEIO, DATA_ROMANEIO, PLACA_VEICULO, TRANSPORTADORA FROM VEXOR_VEN.ROMANEIO");

} // namespace

TEST_F(ReportCommands, ListingPrintsItsShapeAndWritesThePdf)
{
    struct Case {
        QStringList options;
        QString orientation, columns;
    };
    // The first case gives five widths adding up to 520 and expects portrait with all five
    // columns. The second starts with three widths of 400 and expects landscape without
    // DATA_ROMANEIO, the third column, while the two columns after it stay in the list.
    const Case cases[] = {
        {{QStringLiteral("--widths"), QStringLiteral("60,80,90,90,200")}, QStringLiteral("portrait"),
         QStringLiteral("CODIGO_EMPRESA, NUMERO_ROMANEIO, DATA_ROMANEIO, PLACA_VEICULO, TRANSPORTADORA")},
        {{QStringLiteral("--grid"), QStringLiteral("banded"), QStringLiteral("--widths"), QStringLiteral("400,400,400,100")},
         QStringLiteral("landscape"), QStringLiteral("CODIGO_EMPRESA, NUMERO_ROMANEIO, PLACA_VEICULO, TRANSPORTADORA")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const QString pdf = file("listing.pdf");
        // The case's options go between the fixed ones and the statement, which stays the last
        // argument.
        const HostRun r = host(QStringList{QStringLiteral("listing"), QStringLiteral("--db"), db(), QStringLiteral("--title"),
                                           QStringLiteral("Cargas do período"), QStringLiteral("--pdf"), pdf}
                               + c.options + QStringList{kLoads});
        // Both cases write to the same file name, so a failed run has to stop the test here,
        // before an older listing could be read as the new one.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("orientation: ") + c.orientation + QLatin1Char('\n'))) << r.out.toStdString();
        // The closing line break is part of the match: a list with a further column after the
        // expected ones would not pass.
        EXPECT_TRUE(r.out.contains(QStringLiteral("columns: ") + c.columns + QLatin1Char('\n'))) << r.out.toStdString();
        const QString text = vexor::test::pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Cargas do período")));
        // This value is in neither the statement nor the options, so finding it shows that a data
        // row was printed and not just the headings.
        EXPECT_TRUE(text.contains(QStringLiteral("MSA1B23")));
        EXPECT_TRUE(text.contains(QStringLiteral("VEXOR - Sistemas Corporativos")));
    }
    // Bad arguments are refused before anything runs.
    for (const QStringList &bad : {QStringList{QStringLiteral("--grid"), QStringLiteral("tree")},
                                   QStringList{QStringLiteral("--widths"), QStringLiteral("80,abc")},
                                   QStringList{QStringLiteral("--widths"), QStringLiteral("80,0")}}) {
        // An unknown grid kind, a width that is not a number and a width of zero all have to end
        // with exit code 2. The statement itself is valid, so the exit code comes from the option
        // under test.
        SCOPED_TRACE(bad.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(host(QStringList{QStringLiteral("listing"), QStringLiteral("--db"), db()} + bad + QStringList{kLoads})
                      .exitCode,
                  2);
    }
}

TEST_F(ReportCommands, ExportTypesFormatAndPathIntoTheDialog)
{
    // The PDF path is given without an extension and the file is then read as cargas.pdf. The
    // Excel run below passes cargas.xlsx complete and finds it under that same name.
    HostRun r = host({QStringLiteral("export"), QStringLiteral("--db"), db(), QStringLiteral("--format"), QStringLiteral("PDF"),
                      QStringLiteral("--path"), file("cargas"), kLoads});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Information: Relatório exportado com sucesso")));
    EXPECT_TRUE(vexor::test::pdfText(file("cargas.pdf")).contains(QStringLiteral("TRANSPORTADORA")));

    r = host({QStringLiteral("export"), QStringLiteral("--db"), db(), QStringLiteral("--format"), QStringLiteral("Excel"),
              QStringLiteral("--path"), file("cargas.xlsx"), kLoads});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The two formats end in different messages: an Information box for PDF, a Confirmation for
    // Excel.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Confirmation: Exportação concluída!")));
    // An xlsx file is a zip archive that can keep cell texts in a shared table, so a text value is
    // looked up in that member and not in the sheet.
    EXPECT_TRUE(QString::fromUtf8(vexor::test::zipMember(file("cargas.xlsx"), QStringLiteral("xl/sharedStrings.xml")))
                    .contains(QStringLiteral("MSA1B23")));
}

TEST_F(ReportCommands, ReportScreenPrintsToTheFile)
{
    // The script's click on B_Imprime starts the print, and --print-to names the file that
    // receives it in place of a printer.
    const HostRun r = host({QStringLiteral("screen"), QStringLiteral("report"), QStringLiteral("--db"), db(),
                            QStringLiteral("--print-to"), file("cargas.pdf"), QStringLiteral("--script"),
                            script(QStringLiteral("click B_Imprime\n"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("print: ") + file("cargas.pdf")));
    const QString text = vexor::test::pdfText(file("cargas.pdf"));
    // The title and the total come from opposite ends of the report, so a print that broke off
    // after the header would fail.
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Cargas")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de registros:")));
}

TEST_F(ReportCommands, InconsistencyReportOverTwoPages)
{
    // Thirty pending entries make the report run onto a second page, which the page number checks
    // need.
    const HostRun r = host({QStringLiteral("error"), QStringLiteral("--db"), db(), QStringLiteral("--pending"), QStringLiteral("30"),
                            QStringLiteral("--print-to"), file("inc.pdf"), QStringLiteral("--script"),
                            script(QStringLiteral("click B_Imprime\n")), QStringLiteral("ORA-20001: CTB_ONLINE")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = vexor::test::pdfText(file("inc.pdf"));
    for (const char *expected : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO PELMORA S/A",
                                 "Período:", "NOTA FISCAL SAIDA", "NF 4530", "Vexor - Sistemas Corporativos - RB",
                                 "Emissão:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The word boundary keeps "1" from matching the start of a longer number such as 10.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+1\\b"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+2\\b"))));
    // A description's empty line: "... congelada." then an empty line, then "Cadastre ...".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("congelada\\.\\s*\\n\\s*\\n\\s+Cadastre"))));
}
