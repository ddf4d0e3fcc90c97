// The printed proforma: its rows, its PDF files read back as text, the
// private folder, the stored PDFs, the preview and the printer.
#include "NotifyTestSupport.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "proforma/TF_RProforma.h"
#include "tests/common/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

using vexor::test::errorOf;

namespace vexor::notifytest {
namespace {

using proforma::TF_RProforma;

// The forms here also have an owner widget. A QObject leaves its parent when it is destroyed, so
// one freed here first is not freed again by the owner.
struct FormDeleter {
    void operator()(QObject *f) const { ui::Free(f); }
};

// Needs the pdftotext program on the path. The final "-" sends the text to standard output, and
// -layout keeps the cells of a table row on one line, which the checks on whole item lines rely
// on.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. If the program
    // cannot start or takes over 30 seconds, the failure is recorded and the text read so far,
    // possibly none, is returned.
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Expected numbers go through the same formatter the application offers, so the tests do not fix
// the separators themselves. The pattern gives two decimals and digit groups, and puts negative
// values in brackets.
QString numero(double v) { return ui::FormatFloat(QStringLiteral("#,0.00;(#,0.00)"), v); }

class ProformaReport : public DemoFixture {
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        // Set before any PDF is made, so that the private folder is created inside the test's own
        // directory and not in the system's.
        tmp = std::make_unique<moduletest::ScopedEnv>("TMPDIR", dir.filePath(QStringLiteral("tmp")));
        // The folder must exist: a TMPDIR that names a missing one is passed over in favour of the
        // system folder, and the paths expected from pasta() would no longer match.
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        owner = std::make_unique<QWidget>();
        form.reset(ui::Create<TF_RProforma>(owner.get()));
        id = proformaId(QStringLiteral("PEL/80"));
    }
    void TearDown() override
    {
        // The form goes before its owner, which would otherwise delete it as a child and leave
        // this pointer dangling. The base fixture comes last because it was set up first and the
        // form was built on top of it.
        form.reset();
        owner.reset();
        tmp.reset();
        DemoFixture::TearDown();
    }
    // The folder the code is expected to choose, with the user's numeric id in its name. The
    // closing slash lets a file name be appended directly.
    QString pasta() const { return dir.filePath(QStringLiteral("tmp/vexor-proforma-%1/").arg(::getuid())); }

    std::unique_ptr<moduletest::ScopedEnv> tmp;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TF_RProforma, FormDeleter> form;
    double id = 0;
};

TEST_F(ProformaReport, OneRowPerItemInIdOrderWithTheTotalsOfTheProforma)
{
    form->gerarPDF(proforma::ltProformaInvoice, id, 1);
    db::Query &q = *form->Q_Proforma;
    QStringList rows;
    // gerarPDF leaves Q_Proforma open on the rows it printed, so they can be walked again here. A
    // null amount is spelled out, since AsString alone would not tell it from an empty or zero
    // one.
    for (q.First(); !q.Eof(); q.Next())
        rows << QStringList{q.FieldByName(QStringLiteral("DESCRIPTION_OF_GOODS"))->AsString(),
                            q.FieldByName(QStringLiteral("WEIGHT"))->AsString(),
                            q.FieldByName(QStringLiteral("UNIT_PRICE"))->AsString(),
                            q.FieldByName(QStringLiteral("AMOUNT"))->IsNull() ? QStringLiteral("<null>")
                                                                               : q.FieldByName(QStringLiteral("AMOUNT"))->AsString(),
                            q.FieldByName(QStringLiteral("BALANCE"))->AsString(),
                            q.FieldByName(QStringLiteral("ADVANCED"))->AsString(),
                            q.FieldByName(QStringLiteral("descricao_codigo_moeda"))->AsString(),
                            q.FieldByName(QStringLiteral("DADOS_CONSIGNATARIO"))->AsString()}
                    .join(QLatin1Char('|'));
    // 10 at 80 gives 800. Weight 0 marks a lot price, so 200 is taken once and stays 200. The
    // third item also reads 0 but has a null amount, so it adds nothing: the total is 1000, and
    // 300 advanced leaves the 700 repeated on each row.
    EXPECT_EQ(rows, QStringList({QStringLiteral("FROZEN BONELESS BEEF - RUMP|10|80|800|700|300|(USD)|TBI - TO BE INFORMED."),
                                 QStringLiteral("FROZEN BEEF SAMPLES (LOT PRICE)|0|200|200|700|300|(USD)|TBI - TO BE INFORMED."),
                                 QStringLiteral("FROZEN BEEF TAIL (WEIGHT TO CONFIRM)|0|50|<null>|700|300|(USD)|TBI - TO BE INFORMED.")}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ESTADO_PAIS"))->AsString(), QStringLiteral("MATO GROSSO DO SUL - BRASIL - CEP 79108000"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString(), QStringLiteral("14/01/2025"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CNPJ"))->AsString(), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("AUTHORIZED_SIF"))->AsString(), QString());

    // Another company's number, or a proforma without items: no row.
    form->gerarPDF(proforma::ltProformaInvoice, id, 2);
    // The id is a valid one, so the empty result shows that the query also filters by company.
    EXPECT_TRUE(form->Q_Proforma->IsEmpty());
}

TEST_F(ProformaReport, PdfFilesReadBackWithTheirTitleTotalsAndCurrency)
{
    const struct {
        proforma::TLayoutType tipo;
        const char *arquivo;
        bool titulo;
    } layouts[] = {
        {proforma::ltProformaInvoice, "ProformaInvoice_Produto%1.pdf", false},
        {proforma::ltSalesConfirmation, "SalesConfirmation_Produto%1.pdf", true},
        {proforma::ltSalesConfirmationWEB, "SalesConfirmation_ProdutoWEB%1.pdf", true},
    };
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.arquivo);
        const QString path = form->gerarPDF(l.tipo, id, 1);
        // The name depends on the layout and the id alone, so the three layouts do not overwrite
        // each other while a repeated call for one layout does.
        EXPECT_EQ(path, pasta() + QString::fromLatin1(l.arquivo).arg(qint64(id)));
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(QStringLiteral("FRIGORIFICO PELMORA S/A")));
        EXPECT_TRUE(text.contains(QStringLiteral("PROFORMA INVOICE NR.")));
        EXPECT_TRUE(text.contains(QStringLiteral("PEL/80")));
        EXPECT_TRUE(text.contains(QStringLiteral("DAMMAM PRIME MEATS CO")));
        EXPECT_TRUE(text.contains(QStringLiteral("TBI - TO BE INFORMED.")));
        EXPECT_TRUE(text.contains(QStringLiteral("UNIT PRICE (USD)")));
        EXPECT_TRUE(text.contains(QStringLiteral("AMOUNT (USD)")));
        EXPECT_TRUE(text.contains(QStringLiteral("TOTAL INVOICE")));
        // 1000 is 800 + 200 from the items; the 300 and 700 checked next are the advance and the
        // balance.
        EXPECT_TRUE(text.contains(numero(1000))) << text.toStdString();
        EXPECT_TRUE(text.contains(numero(300)));
        EXPECT_TRUE(text.contains(numero(700)));
        EXPECT_TRUE(text.contains(QStringLiteral("PRODUCTION PLANT - SIF:")));
        // Comparing the two booleans checks both directions: the title must be there for the
        // confirmations and must be absent from the invoice.
        EXPECT_EQ(text.contains(QStringLiteral("SALES CONFIRMATION")), l.titulo);
        // The item of weight 0 counts as one; the one without weight has no amount.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Returns the first line holding the item, with runs of blanks reduced to one so that its
        // end can be compared. An item not found gives an empty string, which fails the endsWith
        // checks below.
        const auto line = [&](const char *item) {
            for (const QString &s : lines)
                if (s.contains(QString::fromLatin1(item)))
                    return s.simplified();
            return QString();
        };
        // Weight 0, price 200, amount 200: the printed line shows the lot price taken once, not 0
        // times 200.
        EXPECT_TRUE(line("FROZEN BEEF SAMPLES").endsWith(numero(0) + QLatin1Char(' ') + numero(200) + QLatin1Char(' ') + numero(200)))
            << line("FROZEN BEEF SAMPLES").toStdString();
        // The line must end with the price 50; a printed amount, even 0.00, would follow it and
        // fail this check.
        EXPECT_TRUE(line("FROZEN BEEF TAIL").endsWith(numero(0) + QLatin1Char(' ') + numero(50)))
            << line("FROZEN BEEF TAIL").toStdString();
    }
    // A later close replaces the file.
    const QString path = form->gerarPDF(proforma::ltProformaInvoice, id, 1);
    EXPECT_FALSE(pdfText(path).contains(QStringLiteral("SALES CONFIRMATION")));

    // Without a currency the labels carry nothing after the blank.
    host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET CODIGO_MOEDA = NULL WHERE NUMERO_PROFORMA = 'PEL/80'"));
    // A second screen under the same owner. It writes to the same path as the first, so the text
    // read here is that of the file just replaced.
    std::unique_ptr<TF_RProforma, FormDeleter> outro(ui::Create<TF_RProforma>(owner.get()));
    const QString semMoeda = pdfText(outro->gerarPDF(proforma::ltProformaInvoice, id, 1));
    EXPECT_FALSE(semMoeda.contains(QStringLiteral("(USD)")));
    EXPECT_TRUE(semMoeda.contains(QStringLiteral("UNIT PRICE")));
}

TEST_F(ProformaReport, AnEmptyReportIsOneBlankPageAndTheFileIsStillWritten)
{
    // Company 2 does not own this proforma, so the report runs on an empty query.
    const QString path = form->gerarPDF(proforma::ltProformaInvoice, id, 2);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(form->ppReport1->document().pages.size(), 1u);
    EXPECT_FALSE(pdfText(path).contains(QStringLiteral("TOTAL INVOICE")));
}

TEST_F(ProformaReport, PdfsGoToAPrivateFolderOrNowhere)
{
    // This first call creates the folder whose mode is examined next.
    form->gerarPDF(proforma::ltProformaInvoice, id, 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta()).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries. What remains must be exactly
    // 0700: full access for the owner and none for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder others can enter is refused, and nothing is written.
    ::chmod(QFile::encodeName(pasta()).constData(), 0755);
    // The first call left this file behind; unless it is removed, the check that the refused call
    // wrote nothing would find the old one.
    QFile::remove(pasta() + TF_RProforma::nomeArquivo(proforma::ltProformaInvoice, id));
    EXPECT_THROW(form->gerarPDF(proforma::ltProformaInvoice, id, 1), db::Error);
    EXPECT_FALSE(QFile::exists(pasta() + TF_RProforma::nomeArquivo(proforma::ltProformaInvoice, id)));
    // A bare file name is looked up in the working folder, so this shows that the refusal did not
    // fall back to writing there.
    EXPECT_FALSE(QFile::exists(TF_RProforma::nomeArquivo(proforma::ltProformaInvoice, id)));
    ::chmod(QFile::encodeName(pasta()).constData(), 0700);
}

// TMPDIR that is unset, empty, relative, missing or not a folder gives way to
// the system's folder; with neither usable the PDF is refused. Nothing ever
// lands in the working folder.
TEST_F(ProformaReport, AnUnusableTmpdirGivesWayToTheSystemFolderNeverTheWorkingFolder)
{
    // One folder plays the system's temporary folder, the other becomes the working folder in
    // which nothing may appear.
    QTemporaryDir sistema, trabalho;
    ASSERT_TRUE(sistema.isValid() && trabalho.isValid());
    // Makes the relative value "tmp" name a real folder from here, so that it is passed over for
    // being relative and not for being missing.
    QDir(trabalho.path()).mkdir(QStringLiteral("tmp"));
    const QString arquivo = trabalho.filePath(QStringLiteral("arquivo"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    // The working folder belongs to the whole process, so it is kept and put back at the end;
    // otherwise later tests would run in a folder that is deleted with this one.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(trabalho.path());
    // Kept in a variable because constData() points into it, and the pointer is used on each turn
    // of the loop.
    const QByteArray sistemaNativo = QFile::encodeName(sistema.path());
    const QString privada = QStringLiteral("/vexor-proforma-%1/").arg(::getuid());

    const struct {
        const char *caso;
        // An empty optional means the variable is not set at all, while an empty QString sets it
        // to nothing; the two are separate cases.
        std::optional<QString> tmpdir;
    } casos[] = {
        {"unset", std::nullopt},
        {"empty", QString()},
        {"missing", QStringLiteral("/nonexistent/dir")},
        {"relative, though it exists here", QStringLiteral("tmp")},
        {"a file", arquivo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        moduletest::ScopedEnv env("TMPDIR", c.tmpdir);
        // The argument is the folder to use when TMPDIR is no good, and the private folder is
        // created below it.
        EXPECT_EQ(TF_RProforma::obterPastaTemporaria(sistemaNativo.constData()), sistema.path() + privada);
        // Now both choices are unusable, and the call must throw instead of returning some path.
        // errorOf hands back the error so that its text can be checked.
        const db::Error e = errorOf([&] {
            TF_RProforma::obterPastaTemporaria("/nonexistent/tmp");
        }, "no folder, yet a path");
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nenhuma pasta temporária utilizável"))) << e.message().toStdString();
    }
    {
        moduletest::ScopedEnv env("TMPDIR", QStringLiteral("/nonexistent/dir"));
        // Called without an argument, the fallback is /tmp itself.
        EXPECT_EQ(TF_RProforma::obterPastaTemporaria(), QStringLiteral("/tmp") + privada);
    }
    // These are the two entries the test made itself. entryList sorts by name, so the order is
    // fixed, and a private folder created here would show up as a third entry.
    EXPECT_EQ(QDir(trabalho.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("arquivo"), QStringLiteral("tmp")}));
    EXPECT_TRUE(QDir(trabalho.filePath(QStringLiteral("tmp"))).isEmpty());
    QDir::setCurrent(antes);
}

// The private folder is the user's own real folder, or the PDF is refused.
TEST_F(ProformaReport, APrivateFolderOfAnotherOwnerOrALinkIsRefused)
{
    QTemporaryDir alvo;
    ::chmod(QFile::encodeName(alvo.path()).constData(), 0700);
    // The closing slash is dropped because symlink and unlink must act on the name itself; with
    // the slash, the path would refer to the folder behind a link.
    const QByteArray pastaNativa = QFile::encodeName(pasta()).chopped(1);
    // symlink fails if the name is already taken, so an existing folder has to go first.
    QDir(pasta()).removeRecursively();
    // The target has mode 0700 and belongs to the user running the test, so it meets the other two
    // conditions and only the link can be the reason for the refusal.
    ASSERT_EQ(::symlink(QFile::encodeName(alvo.path()).constData(), pastaNativa.constData()), 0);
    EXPECT_THROW(TF_RProforma::obterPastaTemporaria(), db::Error);
    ::unlink(pastaNativa.constData());
    // Giving a folder to another user takes root rights, so the check on the owner runs only under
    // root and is passed over silently otherwise.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mkdir(pastaNativa.constData(), 0700), 0);
        ASSERT_EQ(::chown(pastaNativa.constData(), 65534, 65534), 0);
        EXPECT_THROW(form->gerarPDF(proforma::ltProformaInvoice, id, 1), db::Error);
        EXPECT_TRUE(QDir(pasta()).isEmpty());
    }
}

TEST_F(ProformaReport, StoredPdfsFollowTheTwoSwitches)
{
    // With both switches off, neither column is touched. As soon as one is on, both are rewritten:
    // the chosen PDF is stored and the column of the switch that is off becomes null, so no
    // outdated file stays beside a new one.
    const struct {
        bool workflow, web;
        const char *anexo, *confirmacao;
    } cases[] = {
        {false, false, "antigo", "antigo"},
        {true, false, "pdf", "null"},
        {false, true, "null", "pdf"},
        {true, true, "pdf", "pdf"},
    };
    // Reduces a stored value to a word: "null", "pdf" if it begins with the PDF signature, or else
    // the text itself, which shows the untouched "antigo". The column name goes in as text because
    // SQL parameters can only stand for values.
    const auto estado = [&](const char *coluna) {
        const db::Variant v = host->scalar(QStringLiteral("SELECT %1 FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = :ID")
                                               .arg(QString::fromLatin1(coluna)),
                                           {{QStringLiteral("ID"), id}});
        if (v.isNull())
            return QStringLiteral("null");
        const QByteArray bytes = v.toQVariant().toByteArray();
        return bytes.startsWith("%PDF") ? QStringLiteral("pdf") : QString::fromLatin1(bytes);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("workflow %1, web %2").arg(c.workflow).arg(c.web).toStdString());
        // Both columns are reset before each case, so that what an earlier one stored cannot pass
        // for the result of this one.
        host->exec(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET ANEXO = :A, ANEXO_SALES_CONFIRMATION = :A "
                                  "WHERE ID_PROFORMA = :ID"),
                   {{QStringLiteral("A"), QByteArray("antigo")}, {QStringLiteral("ID"), id}});
        proforma::gravaPDFProforma(owner.get(), c.workflow, c.web, id, 1);
        EXPECT_EQ(estado("ANEXO"), QString::fromLatin1(c.anexo));
        EXPECT_EQ(estado("ANEXO_SALES_CONFIRMATION"), QString::fromLatin1(c.confirmacao));
    }
    // The web confirmation carries the title; the plain confirmation is never made.
    EXPECT_TRUE(QFile::exists(pasta() + TF_RProforma::nomeArquivo(proforma::ltSalesConfirmationWEB, id)));
    EXPECT_FALSE(QFile::exists(pasta() + TF_RProforma::nomeArquivo(proforma::ltSalesConfirmation, id)));
    // gravaPDFProforma works with screens of its own under the given owner; after four calls none
    // may remain, or each close would leave one behind.
    EXPECT_EQ(owner->findChildren<TF_RProforma *>().size(), 1);   // only the fixture's own screen is left
}

TEST_F(ProformaReport, ScreenPreviewsAndPrintsTheTypedNumber)
{
    // The connection's company replaces the one chosen before showing.
    form->DBLookupComboBox1->setKeyValue(db::Variant(2));
    form->Show();
    EXPECT_EQ(form->DBLookupComboBox1->KeyValue().toDouble(), 1.0);
    EXPECT_EQ(form->DBLookupComboBox1->currentText(), QStringLiteral("( 01) FRIGORIFICO PELMORA S/A"));
    // F3 in the number edit: the company's proformas in the search dialog.
    QStringList numeros;
    // The answer is registered before the key press, because the search opens inside keyClick and
    // is handled there. The cast relies on F3 opening exactly this dialog.
    dialogs->answerModal([&](ui::Form &f) {
        auto &d = static_cast<frame::TF_PesquisaGlobal5 &>(f);
        db::Query &q = *d.Query;
        for (q.First(); !q.Eof(); q.Next())
            numeros << q.Fields[0]->AsString();
        // The loop above left the query at its end, so the wanted row must be made current again
        // before OK, which takes the current row into the edit.
        ASSERT_TRUE(q.Locate(q.Fields[0]->FieldName(), db::Variant(QStringLiteral("PEL/80"))));
        d.B_OK->Click();
    });
    QTest::keyClick(form->edtProforma, Qt::Key_F3);
    EXPECT_TRUE(numeros.contains(QStringLiteral("PEL/80")));
    EXPECT_FALSE(numeros.contains(QStringLiteral("DRV/7")));   // company 2's
    EXPECT_EQ(form->edtProforma->text(), QStringLiteral("PEL/80"));
    // Index 1 is the layout with the sales title, as the label checked in the preview shows; index
    // 0, used for printing below, has none.
    form->setItemIndex(1);

    // Preview: modal, offscreen; a second click meanwhile is dropped.
    int previews = 0;
    dialogs->answerModal([&](ui::Form &preview) {
        ++previews;
        // The click a user makes meanwhile: the base's guard drops it silently.
        EXPECT_THROW(form->B_Visualiza->Click(), vexor::Abort);
        EXPECT_TRUE(form->pplblSales->Visible);
        EXPECT_EQ(form->ppReport1->DeviceType, QStringLiteral("Screen"));
        preview.Close();
    });
    form->B_Visualiza->Click();
    // Still one: the click made from inside the preview threw before it could open another.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogs->callsOf(ui::DialogCall::Modal).size(), 2u);   // the search, the preview
    EXPECT_GE(form->ppReport1->document().pages.size(), 1u);

    // Print: the printer is a PDF file, as vexor-host --print-to makes it.
    const QString saida = dir.filePath(QStringLiteral("impresso.pdf"));
    // The redirect is static and outlives the form, so it is cleared right after the click;
    // otherwise later printing in the same process would go to this file too.
    report::ReportRenderers::setPrinterRedirect(saida);
    form->setItemIndex(0);
    dialogs->answer(ui::mrOk);
    form->B_Imprime->Click();
    report::ReportRenderers::setPrinterRedirect(QString());
    const QString text = pdfText(saida);
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL INVOICE")));
    EXPECT_FALSE(text.contains(QStringLiteral("SALES CONFIRMATION")));

    // A number that finds no proforma ends with an error and prints nothing.
    dialogs->clear();
    // The successful print left this file; it has to go, or the check that nothing was printed
    // would find it.
    QFile::remove(saida);
    report::ReportRenderers::setPrinterRedirect(saida);
    form->edtProforma->setText(QStringLiteral("XYZ/1"));
    // Guard runs the click the way the application runs an event: the error is caught and shown as
    // a message, and false is returned. A bare Click() would let the exception out of the test.
    EXPECT_FALSE(ui::Application::instance().Guard(form->B_Imprime, [&] { form->B_Imprime->Click(); }));
    report::ReportRenderers::setPrinterRedirect(QString());
    EXPECT_FALSE(QFile::exists(saida));
    EXPECT_FALSE(dialogs->messages().empty());
}

} // namespace
} // namespace vexor::notifytest
