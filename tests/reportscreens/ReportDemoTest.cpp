/*
 * Runs the listing, export and report screen demos inside the test process, against a demo
 * database attached to the library module. Dialog answers are queued before a demo starts, because
 * the demo blocks in its modal forms and the queued handlers do the clicking from within. Results
 * are then read from captured standard output, from the text of the written PDFs and, for column
 * widths, from the report's own elements. The fixture attaches the database handle after loading
 * the module and releases the module before the database goes.
 */
#include "../module/ModuleTestSupport.h"
#include "../report/ReportTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "frame/demo/ReportDemo.h"
#include "frame/demo/TF_DemoRelatorio.h"
#include "frame/screens/TF_Listagem5.h"
#include "frame/screens/TF_Preview.h"
#include "frame/screens/TF_RelatorioExportar.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <algorithm>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::frame;

namespace {

class ReportDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the database must exist to supply a handle, and the module must be
        // loaded before Database1 can be given it.
        host = std::make_unique<moduletest::HostDb>(hostdb::HostDatabase::Content::DemoData);
        ensureModuleLoaded();
        DataModule_Library->Database1->setHandle(host->handle());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the module lets go first, while the database behind its handle
        // still exists.
        releaseModule();
        host.reset();
    }
    std::unique_ptr<moduletest::HostDb> host;
    QTemporaryDir dir;
};

// The export dialog's answer: PDF to `path`, saved, closed.
void answerPdfExport(ui::ScriptedDialogs &dialogs, const QString &path)
{
    // The handler runs later, when the modal form opens, so the path is captured by value. The
    // cast is unchecked: the next modal form has to be the export dialog. Format and path are
    // filled in before the click that uses them.
    dialogs.answerModal([path](ui::Form &form) {
        auto &d = static_cast<TF_RelatorioExportar &>(form);
        d.cxComboFormaExportar->setEditText(QStringLiteral("PDF"));
        d.caminho->setText(path);
        d.B_Localiza->Click();
        d.Close();
    });
}

const QString kLoads = QStringLiteral(
    "SELECT CODIGO_EMPRESA, NUMERO_ROMANEIO, DATA_ROMANEIO, PLACA_VEICULO, TRANSPORTADORA FROM VEXOR_VEN.ROMANEIO");

} // namespace

TEST_F(ReportDemo, ListingPrintsItsShapeAndWritesThePdf)
{
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    testing::internal::CaptureStdout();
    // The first four widths add up to 980 and still fit in landscape. The fifth would bring the
    // sum to 1280, so TRANSPORTADORA is the column reported as left off.
    runListingDemo({QStringLiteral("--grid"), QStringLiteral("table"), QStringLiteral("--widths"),
                    QStringLiteral("80,300,300,300,300"), QStringLiteral("--title"), QStringLiteral("Cargas"),
                    QStringLiteral("--pdf"), pdf, kLoads});
    const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(printed.contains(QStringLiteral("orientation: landscape\n")));
    EXPECT_TRUE(printed.contains(QStringLiteral("columns: CODIGO_EMPRESA, NUMERO_ROMANEIO, DATA_ROMANEIO, PLACA_VEICULO\n")));
    EXPECT_TRUE(printed.contains(QStringLiteral("left off the page: TRANSPORTADORA (4 of 5 columns fit)\n"))) << printed.toStdString();
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Cargas")));
    EXPECT_TRUE(text.contains(QStringLiteral("VEXOR - Sistemas Corporativos")));
    // The global form pointer is null again after the run, so the demo leaves no listing form
    // behind.
    EXPECT_EQ(F_Listagem5, nullptr);
    // Called directly, a bad option arrives as an exception and not as an exit code.
    EXPECT_THROW(runListingDemo({QStringLiteral("--grid"), QStringLiteral("tree"), kLoads}), db::Error);
}

TEST_F(ReportDemo, ExportThroughTheDialog)
{
    // No extension here: the result is read back from the same path with .pdf added.
    const QString path = dir.filePath(QStringLiteral("cargas"));
    ui::ScriptedDialogs dialogs;
    answerPdfExport(dialogs, path);
    runExportDemo({kLoads});
    const QString text = test::pdfText(path + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Exportação")));
    EXPECT_TRUE(text.contains(QStringLiteral("TRANSPORTADORA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de registros:")));
}

// The export's columns: each holds its widest printed value (a figure with
// its sign and every digit), together they stay within the band, and those
// the page cannot hold are named; an empty result still exports its page.
TEST_F(ReportDemo, ExportedColumnsHoldEveryFigureOrAreNamed)
{
    // Each figure has a sign, ten digits and two decimals, and the marker becomes an alias from A1
    // to A9. Together with T that makes ten wide or short columns, more than the page holds.
    const QString nines = QStringLiteral("-1234567890.25 A%1");
    QStringList many;
    for (int i = 1; i <= 9; ++i)
        many << nines.arg(i);
    const struct {
        const char *name;
        QString statement;
        // Compared with the whole captured output, so an empty value also demands that nothing is
        // printed.
        QString leftOff;   // the line naming what the page could not hold; empty: all fit
        QStringList printed;
    } kCases[] = {
        {"empty result", QStringLiteral("SELECT 1 X FROM DUAL WHERE 1=0"), {}, {QStringLiteral("X")}},
        {"wide numbers with sign",
         QStringLiteral("SELECT 1234567.89 VALOR, 123456789012 PESO, -98765432.1 SALDO, 'x' T FROM DUAL"), {},
         {QStringLiteral("1234567.89"), QStringLiteral("123456789012"), QStringLiteral("-98765432.1")}},
        {"long text before short columns",
         QStringLiteral("SELECT RPAD('A',170,'x') NOME, CODIGO_CLIENTE CLIENTE, SITUACAO FROM VEXOR_FIN.CLIENTE"), {},
         {QStringLiteral("CLIENTE"), QStringLiteral("SITUACAO")}},
        {"more figures than the page holds", QStringLiteral("SELECT %1, 'fim' T FROM DUAL").arg(many.join(QStringLiteral(", "))),
         QStringLiteral("left off the page: A8, A9, T (7 of 10 columns fit)\n"), {QStringLiteral("-1234567890.25")}},
        {"dates, texts and numbers", kLoads, {}, {QStringLiteral("TRANSPORTADORA")}},
    };
    // Measuring only means something in the style the report prints its values in, so this has to
    // change along with the report's font.
    const report::TextStyle value{QStringLiteral("Arial"), 8, false};
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(c.statement);
        q.Open();
        db::DataSource source;
        source.setDataSet(&q);
        QObject owner;
        report::TppReport *r = makeTableReport(&owner, &source, QStringLiteral("Teste"));
        testing::internal::CaptureStdout();
        // Layout is where the columns are fitted and the left-off line is printed, hence the
        // capture around it.
        EXPECT_NO_THROW(r->layout());
        const QString said = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(said.toStdString(), c.leftOff.toStdString());

        // The detail band can hold other elements too, so columns are picked by their name prefix.
        // The checks below compare neighbours and rely on their order being left to right.
        std::vector<const report::ReportElement *> columns;
        for (const auto &e : r->band(report::BandKind::Detail)->elements())
            if (e->Name.startsWith(QLatin1String("cold")))
                columns.push_back(e.get());
        // Seven belongs to the one case that leaves columns off: ten columns less A8, A9 and T.
        // Another such case would need its own number.
        const int fit = c.leftOff.isEmpty() ? q.FieldCount() : 7;
        EXPECT_EQ(int(columns.size()), fit);
        // The count check above does not stop the test, so this keeps back() from being called on
        // an empty vector.
        if (columns.empty())
            continue;
        // The small allowance absorbs rounding when widths are summed as floating point.
        EXPECT_LE(columns.back()->right(), r->bandWidth() + 1e-6);
        for (size_t i = 1; i < columns.size(); ++i)
            EXPECT_LE(columns[i - 1]->right(), columns[i]->Left + 1e-6) << columns[i]->DataField.toStdString();
        // Figures and dates print whole on every row.
        for (q.First(); !q.Eof(); q.Next())
            for (const report::ReportElement *e : columns) {
                const db::Field *f = q.FieldByName(e->DataField);
                // Texts are exempt because a long one, such as the 170-character NOME, may be
                // wider than its column. A figure cut short would read as a different number.
                if (f->DataType() != db::ftString && f->DataType() != db::ftMemo) {
                    EXPECT_LE(report::textWidthMm(f->DisplayText(), value), e->Width)
                        << f->FieldName().toStdString() << " " << f->DisplayText().toStdString();
                }
            }

        // Through the export dialog, the page is written with its count.
        const QString path = dir.filePath(QStringLiteral("export"));
        // The cases share one path, so the previous PDF is removed first. Otherwise a failed
        // export could pass on the old file.
        QFile::remove(path + QStringLiteral(".pdf"));
        ui::ScriptedDialogs dialogs;
        answerPdfExport(dialogs, path);
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(runExportDemo({c.statement}));
        // The export has to report the same left-off columns as the direct layout did.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.leftOff.toStdString());
        const QString text = test::pdfText(path + QStringLiteral(".pdf"));
        EXPECT_TRUE(text.contains(QStringLiteral("Total de registros:"))) << text.toStdString();
        // Checked both ways: an empty result must print a total of 0, and a result with rows must
        // not. The word boundary rules out longer numbers that begin with 0.
        EXPECT_EQ(text.contains(QRegularExpression(QStringLiteral("Total de registros:\\s+0\\b"))), q.IsEmpty());
        for (const QString &t : c.printed)
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
    }
}

TEST_F(ReportDemo, ReportScreenPreviewsPrintsAndExports)
{
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    // This setting is static and outlives the test's objects, so it is cleared again after the run
    // to keep later prints out of this file.
    report::ReportRenderers::setPrinterRedirect(printed);
    ui::ScriptedDialogs dialogs;
    int pages = 0;
    double carrierWidth = 0, rightmost = 0, bandWidth = 0;
    // The names are read from the database itself, so the width check follows the demo data
    // without a fixed list.
    const QStringList carriers = host->rows(QStringLiteral(
        "SELECT DISTINCT TRANSPORTADORA FROM VEXOR_VEN.ROMANEIO WHERE TRANSPORTADORA IS NOT NULL"));
    // Answers are queued in the order the dialogs open: the report screen, then the preview opened
    // by B_Visualiza while this handler is still running, then the print dialog opened by
    // B_Imprime.
    dialogs.answerModal([&](ui::Form &form) {
        auto &s = static_cast<TF_DemoRelatorio &>(form);
        EXPECT_TRUE(s.B_Exportar->isVisible());
        s.B_Visualiza->Click();
        // Widths are read after the preview and before the screen closes, while the report still
        // exists. They are copied into locals for the checks that follow.
        bandWidth = s.ppRelatorio->bandWidth();
        for (const auto &e : s.ppRelatorio->band(report::BandKind::Detail)->elements()) {
            rightmost = std::max(rightmost, e->right());
            // If no element has this name, the width stays 0 and the comparison with the carrier
            // names fails.
            if (e->Name == QLatin1String("cold5"))
                carrierWidth = e->Width;
        }
        s.B_Imprime->Click();
        s.Close();
    });
    dialogs.answerModal([&](ui::Form &form) {
        pages = static_cast<TF_Preview &>(form).ppViewer1->PageCount();
        form.Close();
    });
    dialogs.answer(ui::mrOk);   // the print dialog
    runReportScreenDemo();
    report::ReportRenderers::setPrinterRedirect({});
    EXPECT_EQ(pages, 1);
    const QString text = test::pdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Cargas")));
    EXPECT_TRUE(text.contains(QStringLiteral("Transportadora")));
    // Every carrier's name prints whole: its column is as wide as the longest,
    // and every column still lies on the page.
    ASSERT_FALSE(carriers.isEmpty());
    // The check before this loop matters: with no carriers the loop would pass without testing
    // anything.
    for (const QString &name : carriers) {
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
        EXPECT_GE(carrierWidth, report::textWidthMm(name, {QStringLiteral("Arial"), 8, false})) << name.toStdString();
    }
    EXPECT_LE(rightmost, bandWidth);
}
