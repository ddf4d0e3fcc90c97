/*
 * Drives the report screen and its export dialog through scripted dialogs, covering the click
 * guard, two spreadsheet exports, the PDF export and the translated texts. exportRows supplies one
 * filled and one Null record, and written workbooks are checked by searching the XML inside them.
 * Answers are queued before the call that asks for them, and modal bodies run while that call is
 * still in progress. A fresh ScriptedDialogs in a block starts its message count at zero. Tests
 * that replace the application's exception handler put the old one back.
 */
#include "../common/ZipRead.h"

#include "frame/screens/TF_Print_Form5.h"
#include "frame/screens/TF_RelatorioExportar.h"
#include "platform/db/MemoryDataset.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::frame;

namespace {

// A report screen whose preview handler runs a scripted body.
class ProbeForm : public TF_Print_Form5 {
public:
    std::function<void(QObject *)> body;
    // Holds the sender of each run in call order, so tests can see both how often the handler ran
    // and which button started it.
    std::vector<QObject *> senders;
    ProbeForm()
    {
        // Replaces the handlers of both buttons, so a click lands in run and no real preview or
        // print starts.
        B_Visualiza->OnClick = [this](QObject *s) { run(s); };
        B_Imprime->OnClick = [this](QObject *s) { run(s); };
    }
    void run(QObject *s)
    {
        senders.push_back(s);
        if (body)
            body(s);
    }
};

// Rows of every kind the spreadsheet export tells apart, the second all Null.
std::unique_ptr<db::MemoryDataset> exportRows()
{
    auto m = std::make_unique<db::MemoryDataset>();
    m->FieldDefs = {{QStringLiteral("NOME"), db::ftString, 20},   {QStringLiteral("PESO"), db::ftFloat, 0},
                    {QStringLiteral("QTDE"), db::ftInteger, 0},   {QStringLiteral("VALOR"), db::ftBCD, 0},
                    {QStringLiteral("EMISSAO"), db::ftDate, 0},   {QStringLiteral("MOMENTO"), db::ftDateTime, 0}};
    m->CreateDataSet();
    m->Append();
    m->Fields[0]->setAsString(QStringLiteral("PICANHA"));
    m->Fields[1]->setAsFloat(2400.5);
    m->Fields[2]->setAsInteger(7);
    m->Fields[3]->setAsFloat(12.5);
    m->Fields[4]->setAsDateTime(QDateTime(QDate(2025, 1, 6), QTime(0, 0)));
    m->Fields[5]->setAsDateTime(QDateTime(QDate(2025, 1, 6), QTime(18, 30)));
    m->Post();
    m->Append();
    m->Post();
    // Only this field is given a label that differs from its name, which lets a test see that
    // headers come from DisplayLabel.
    m->Fields[0]->DisplayLabel = QStringLiteral("Nome do produto");
    return m;
}

// Returns the first worksheet as text for literal cell searches. Row 1 holds the headers, so the
// first record is in row 2.
QString sheetXml(const QString &file)
{
    return QString::fromUtf8(test::zipMember(file, QStringLiteral("xl/worksheets/sheet1.xml")));
}

// Records the request as its base does but reports that the file could not be opened, which makes
// the export show its warning.
class NoOpener : public ui::ScriptedDialogs {
public:
    bool OpenDocument(const QString &path) override
    {
        ScriptedDialogs::OpenDocument(path);
        return false;
    }
};

} // namespace

TEST(PrintForm5, GuardDropsASecondClickWhileTheFirstRuns)
{
    auto *f = ui::Create<ProbeForm>();
    int nested = 0;
    // nested lets only the first run click again. If the guard let a click through, the inner run
    // would add a sender and fail the check below instead of recursing without end.
    f->body = [&](QObject *) {
        // A click while the preview is still open does nothing.
        if (nested++ == 0) {
            EXPECT_FALSE(ui::Application::instance().Guard(f->B_Imprime, [&] { f->B_Imprime->Click(); }));
            EXPECT_FALSE(ui::Application::instance().Guard(f->B_Visualiza, [&] { f->B_Visualiza->Click(); }));
        }
        // Neither run nor body sets this flag, so it is kept by the screen around the handler,
        // even when a subclass has replaced OnClick.
        EXPECT_TRUE(f->botaoClicado());
    };
    f->B_Visualiza->Click();
    EXPECT_EQ(f->senders, std::vector<QObject *>{f->B_Visualiza});
    EXPECT_FALSE(f->botaoClicado());
    // Once finished, a click runs the handler again, with its own sender.
    f->B_Imprime->Click();
    EXPECT_EQ(f->senders.back(), f->B_Imprime);
    // An error resets the guard and reaches the exception handler.
    std::vector<QString> errors;
    // The handler belongs to the shared application object, so it is saved here and put back right
    // after the guarded click.
    auto previous = ui::Application::instance().OnException;
    ui::Application::instance().OnException = [&](QObject *, const std::exception &e) { errors.push_back(e.what()); };
    f->body = [](QObject *) { throw db::Error(QStringLiteral("falhou")); };
    ui::Application::instance().Guard(f->B_Imprime, [&] { f->B_Imprime->Click(); });
    ui::Application::instance().OnException = previous;
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("falhou")});
    EXPECT_FALSE(f->botaoClicado());
    ui::Free(f);
}

TEST(PrintForm5, SpreadsheetExportCellsNullsAndReplacedFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rel.xlsx"));
    auto rows = exportRows();
    auto *f = ui::Create<TF_Print_Form5>();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        f->exportar_excel2(rows.get(), file);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral(".:: Processo Concluído ::."));
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
        EXPECT_TRUE(dialogs.callsOf(ui::DialogCall::OpenDocument).empty());
    }
    // The export walks the dataset to its end and leaves it there, so a caller that needs the
    // former record must go back to it itself.
    EXPECT_TRUE(rows->Eof());
    const QString workbook = QString::fromUtf8(test::zipMember(file, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"Relatório\" sheetId=\"1\"")));
    const QString xml = sheetXml(file);
    const QString strings = QString::fromUtf8(test::zipMember(file, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Nome do produto")));
    EXPECT_TRUE(strings.contains(QStringLiteral("PICANHA")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"B2\"><v>2400.5</v></c>")));     // float: a number
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"C2\"><v>7</v></c>")));          // integer
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"D2\" t=\"s\">")));              // BCD: its display text
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>45663</v>")));                      // date
    // 18:30 is 18.5 / 24 = 0.770833 of a day, added to the serial day 45663. Only the leading
    // digits are compared.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>45663.770833333")));                // date and time
    // The Null row: empty cells, never 0 or a 1899 date.
    for (const char *cell : {"B3", "C3", "E3", "F3"})
        EXPECT_FALSE(xml.contains(QStringLiteral("<c r=\"%1\"><v>").arg(QLatin1String(cell)))) << cell;

    // Again with Yes: the file is replaced without a question and opened.
    rows->EmptyDataSet();
    {
        // The dataset is empty by now, so the new file holds just the header row; the A2 check
        // after this block relies on that.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrYes);
        f->exportar_excel2(rows.get(), file);
        EXPECT_EQ(dialogs.messages().size(), 1u);
        ASSERT_EQ(dialogs.callsOf(ui::DialogCall::OpenDocument).size(), 1u);
        EXPECT_EQ(dialogs.callsOf(ui::DialogCall::OpenDocument)[0].text, file);
    }
    EXPECT_FALSE(sheetXml(file).contains(QStringLiteral("A2")));
    {
        NoOpener dialogs;
        dialogs.answer(ui::mrYes);
        f->exportar_excel2(rows.get(), file);
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[1].caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(dialogs.messages()[1].type, ui::mtWarning);
    }
    {
        ui::ScriptedDialogs dialogs;
        // The folder does not exist. This export turns the failure into a message instead of
        // throwing, and does not ask about opening the sheet, so no answer is queued.
        f->exportar_excel2(rows.get(), dir.filePath(QStringLiteral("no/such/dir/x.xlsx")));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].type, ui::mtInformation);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Erro ao Gerar Arquivo!")));
    }
    ui::Free(f);
}

TEST(PrintForm5, PdfExportAsksBeforeReplacing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    report::TppReport r;
    r.band(report::BandKind::Detail)->Height = 5;
    auto *f = ui::Create<TF_Print_Form5>();
    {
        ui::ScriptedDialogs dialogs;
        f->exportar_pdf(&r, file);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Relatório exportado com sucesso"));
        // The export sets these on the report it was given and they are still set after it
        // returns, so a caller that uses the report again gets them too.
        EXPECT_EQ(r.DeviceType, QStringLiteral("PDFFile"));
        EXPECT_FALSE(r.ShowPrintDialog);
    }
    // Empties the file but leaves it in place, so the question appears and a write would show as a
    // size above 0.
    QFile::resize(file, 0);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        f->exportar_pdf(&r, file);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
        EXPECT_EQ(QFileInfo(file).size(), 0) << "No writes nothing";
        dialogs.answer(ui::mrYes);
        f->exportar_pdf(&r, file);
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    ui::Free(f);
}

TEST(RelatorioExportar, FormatAndPathCases)
{
    QTemporaryDir dir;
    auto rows = exportRows();
    report::TppReport r;
    r.band(report::BandKind::Detail)->Height = 5;
    auto *f = ui::Create<TF_Print_Form5>();
    // written is the path expected on disk, which can differ from the path typed: b.pdf exported
    // as PDF becomes b.pdf.pdf.
    struct Case {
        const char *name;
        QString format, path;
        QString written;
    };
    const Case cases[] = {
        {"excel: the path as typed", QStringLiteral("Excel"), dir.filePath(QStringLiteral("plan")), dir.filePath(QStringLiteral("plan"))},
        {"pdf: .pdf appended", QStringLiteral("PDF"), dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a.pdf"))},
        {"pdf: .pdf even after .pdf", QStringLiteral("PDF"), dir.filePath(QStringLiteral("b.pdf")), dir.filePath(QStringLiteral("b.pdf.pdf"))},
        {"any other text is pdf", QStringLiteral("Planilha"), dir.filePath(QStringLiteral("c")), dir.filePath(QStringLiteral("c.pdf"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([&](ui::Form &form) {
            auto &d = static_cast<TF_RelatorioExportar &>(form);
            // Excel is expected in every case, also after a PDF one, so the dialog does not carry
            // the last choice over.
            EXPECT_EQ(d.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
            ASSERT_NE(F_Print_Form5, nullptr);
            d.cxComboFormaExportar->setEditText(c.format);
            d.caminho->setText(c.path);
            // This button starts the export with the format and path entered above; b_arquivo is
            // the one that opens the save dialog.
            d.B_Localiza->Click();
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            d.B_Sair->Click();
        });
        dialogs.answer(ui::mrNo);   // "Deseja visualizar a planilha?"
        f->exportar_relatorio(rows.get(), &r, 0);
        EXPECT_TRUE(QFile::exists(c.written));
        EXPECT_EQ(F_RelatorioExportar, nullptr);
        // Both globals must be null again once the call returns, though f itself is still alive
        // and serves the next case.
        EXPECT_EQ(F_Print_Form5, nullptr);
    }
    {
        SCOPED_TRACE("a PDF that cannot be written: the error goes to the handler, the dialog stays");
        std::vector<QString> errors;
        auto previous = ui::Application::instance().OnException;
        ui::Application::instance().OnException = [&](QObject *, const std::exception &e) { errors.push_back(e.what()); };
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([&](ui::Form &form) {
            auto &d = static_cast<TF_RelatorioExportar &>(form);
            d.cxComboFormaExportar->setEditText(QStringLiteral("PDF"));
            d.caminho->setText(dir.filePath(QStringLiteral("no/such/folder/x")));
            // Guard stops the error inside the modal body and hands it to OnException. Unlike the
            // spreadsheet export, a failed PDF is not turned into a message box, as the empty
            // message list below shows.
            ui::Application::instance().Guard(d.B_Localiza, [&] { d.B_Localiza->Click(); });
            EXPECT_TRUE(d.isVisible());
            d.Close();
        });
        f->exportar_relatorio(rows.get(), &r, 0);
        ui::Application::instance().OnException = previous;
        ASSERT_EQ(errors.size(), 1u);
        // The name in the error already ends in .pdf, so the extension is added before the write
        // is tried.
        EXPECT_TRUE(errors[0].contains(QStringLiteral("x.pdf"))) << errors[0].toStdString();
        EXPECT_TRUE(dialogs.messages().empty());
    }
    {
        SCOPED_TRACE("empty path, then the save dialog's default extension");
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([&](ui::Form &form) {
            auto &d = static_cast<TF_RelatorioExportar &>(form);
            // The path is still empty, so this click brings up the message checked below, and the
            // dialog stays open for the next one.
            d.B_Localiza->Click();
            d.b_arquivo->Click();
            EXPECT_EQ(d.caminho->text(), dir.filePath(QStringLiteral("escolhido.xlsx")));
            d.Close();
        });
        dialogs.answer(ui::mrOk);
        dialogs.answerFile(dir.filePath(QStringLiteral("escolhido")));
        f->exportar_relatorio(rows.get(), &r, 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        const auto files = dialogs.callsOf(ui::DialogCall::SaveFile);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].file.DefaultExt, QStringLiteral("xlsx"));
        EXPECT_TRUE(files[0].file.Filter.isEmpty());
        // The save dialog itself does not ask about an existing file. exportar_pdf asks on its
        // own, while exportar_excel2 replaces the file without a question.
        EXPECT_FALSE(files[0].file.OverwritePrompt);
    }
    ui::Free(f);
}

TEST(PrintForm5, TranslationKeepsADescendantsCaptionAndSetsDialogTexts)
{
    // Declared before the forms are made and destroyed after they are freed, since both are linked
    // to it through siLang_F_Print_Form5.
    ui::LangDispatcher dispatcher;
    auto *base = ui::Create<TF_Print_Form5>();
    auto *child = ui::Create<ProbeForm>();
    child->setObjectName(QStringLiteral("F_Probe"));
    child->setCaption(QStringLiteral("Relatório de Cargas"));
    for (TF_Print_Form5 *f : {base, static_cast<TF_Print_Form5 *>(child)})
        f->siLang_F_Print_Form5->setDispatcher(&dispatcher);
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(base->Caption(), QStringLiteral("Reporte"));
    EXPECT_EQ(child->Caption(), QStringLiteral("Relatório de Cargas"));
    EXPECT_EQ(child->B_Sair->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(child->B_Visualiza->toolTip(), QStringLiteral("Vea el informe en video"));
    EXPECT_EQ(ui::DialogTexts().Yes, QStringLiteral("&Sí"));
    EXPECT_EQ(ui::DialogTexts().Information, QStringLiteral("Información"));
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(base->Caption(), QStringLiteral("Report"));
    EXPECT_EQ(base->B_Sair->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(ui::DialogTexts().Yes, QStringLiteral("&Yes"));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(base->Caption(), QStringLiteral("Relatorio"));
    // Dialog texts are shared, not held per form. With language 1 the form's caption is
    // Portuguese, but this text is expected to be Warning.
    EXPECT_EQ(ui::DialogTexts().Warning, QStringLiteral("Warning"));
    ui::Free(child);
    ui::Free(base);
}

TEST(PrintForm5, OlderSpreadsheetExportAsksWidensAndTypesByText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("antigo.xlsx"));
    auto rows = exportRows();
    auto *f = ui::Create<TF_Print_Form5>();
    {
        ui::ScriptedDialogs dialogs;
        // The 3 limits the export to NOME, PESO and QTDE, so column D must be absent. The success
        // message comes without a question about opening the file.
        f->exportar_excel(rows.get(), file, 3);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Relatório exportado com sucesso"));
    }
    const QString xml = sheetXml(file);
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"B2\"><v>2400.5</v></c>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("r=\"D1\""))) << "only NumeroTotalColunas columns";
    // "Nome do produto" (15) is wider than the default column: 15 + 3.
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"18.7109375\""))) << xml.left(800).toStdString();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::mrNo);
        // The file exists but is empty, so size 0 after the answer No shows that nothing was
        // written. exportar_excel2 would have replaced it without asking.
        QFile::resize(file, 0);
        f->exportar_excel(rows.get(), file, 0);
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(QFileInfo(file).size(), 0);
    }
    ui::Free(f);
}
