/*
 * Gives descendant report screens a guarded way to start their preview and print handlers, and
 * ready-made routines that send a report to PDF or a dataset to a spreadsheet. The constructor
 * wires the events, FormCreate then swaps the two main button handlers for wrappers, and both
 * wrappers go through executaFilho, which shares one busy flag between them. Both spreadsheet
 * routines walk the dataset from its first record to Eof and leave it there; one writes typed
 * cells by field type, the other infers the type from the text. Previews and the export dialog are
 * created for one call and freed when it ends.
 */
#include "frame/screens/TF_Print_Form5.h"

#include "frame/DataModule_Library.h"
#include "frame/screens/TF_Preview.h"
#include "frame/screens/TF_RelatorioExportar.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/report/GraphicRegistry.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>

namespace vexor::frame {

TF_Print_Form5 *F_Print_Form5 = nullptr;

namespace {

// The caption row names the base form, so a descendant keeps its own caption.
constexpr ui::LangText kPrintForm5Texts[] = {
//   item               what              Portuguese                      Spanish                       English
    {"F_Print_Form5",   ui::Caption,      {"Relatorio",                   "Reporte",                    "Report"}},
    {"B_Visualiza",     ui::Caption,      {"&Visualiza",                  "&Ver",                       "&View"}},
    {"B_Imprime",       ui::Caption,      {"&Imprime",                    "&Imprime",                   "&Print"}},
    {"B_Envia",         ui::Caption,      {"&Envia",                      "&Envia",                     "&Send"}},
    {"B_Sair",          ui::Caption,      {"&Sair",                       "&Salir",                     "E&xit"}},
    {"B_Visualiza",     ui::Hint,         {"Exibir o relatório em vídeo", "Vea el informe en video",    "View the report on video"}},
    {"B_Imprime",       ui::Hint,         {"Imprimir o relatório",        "Imprimir el informe",        "Print the report"}},
    {"B_Envia",         ui::Hint,         {"Enviar E-mail",               "Enviar correo",              "Send E-mail"}},
    {"B_Sair",          ui::Hint,         {"Fechar a janela",             "Cierre la ventana",          "Close the window"}},
    {"Yes",             ui::DialogText,   {"&Yes",                        "&Sí",                        "&Yes"}},
    {"No",              ui::DialogText,   {"&No",                         "&No",                        "&No"}},
    {"OK",              ui::DialogText,   {"OK",                          "OK",                         "OK"}},
    {"Cancel",          ui::DialogText,   {"Cancel",                      "Cancelar",                   "Cancel"}},
    {"Warning",         ui::DialogText,   {"Warning",                     "Advertencia",                "Warning"}},
    {"Error",           ui::DialogText,   {"Error",                       "Error",                      "Error"}},
    {"Information",     ui::DialogText,   {"Information",                 "Información",                "Information"}},
    {"Confirmation",    ui::DialogText,   {"Confirm",                     "Confirmar",                  "Confirm"}},
};

// Report images stored as JPEG load once the module is in; the entry goes
// with the module.
struct JpegRegistration {
    // Runs during static initialisation, before any screen exists, so it can rely on nothing that
    // the application sets up later.
    JpegRegistration() { report::GraphicRegistry::registerClass(QStringLiteral("JPEG"), "jpeg"); }
    ~JpegRegistration() { report::GraphicRegistry::unregisterClass(QStringLiteral("JPEG")); }
};
// Nothing reads this object; only its construction and destruction matter. Removing it as unused
// would take the JPEG entry out of the registry.
const JpegRegistration kJpegRegistration;

const QString kErroArquivo = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// True means the caller may write the file. A path with no file passes without a question;
// otherwise only Yes passes, and any other result of the dialog counts as a refusal.
bool confirmaSobrescrever(const QString &caminho)
{
    if (!QFile::exists(caminho))
        return true;
    return ui::MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                          ui::mtWarning, ui::mbYes | ui::mbNo) == ui::mrYes;
}

// The cursor shows the database wait while it lives; back on every path.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Pairing them in
    // one object keeps the stack balanced even when an export throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_Print_Form5", "TF_Global_Form5");
    setObjectName(QStringLiteral("F_Print_Form5"));
    setCaption(QStringLiteral("Relatorio"));
    // The flags name only the title, system menu and close hints, so no minimise or maximise
    // button is requested.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    KeyPreview = true;

    B_Visualiza = makeToolButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = makeToolButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    B_Exportar = makeToolButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                QStringLiteral("Exportar"));
    B_Envia = makeToolButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                             QStringLiteral("Enviar E-mail"));
    B_Sair = makeToolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a janela"));
    ToolButton1 = new ui::TToolSeparator(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    // The list order is the order in which the controls join the tool bar, which puts the divider
    // last. The casts give the elements one common type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(B_Visualiza), static_cast<QWidget *>(B_Imprime),
                       static_cast<QWidget *>(B_Exportar), static_cast<QWidget *>(B_Envia),
                       static_cast<QWidget *>(B_Sair), static_cast<QWidget *>(ToolButton1)})
        ToolBar1->addControl(w);
    // Both buttons exist from the start, so a descendant only has to show them. No OnClick is set
    // for them here; the descendant that shows one must also bind it.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    PrintDialog1 = new ui::TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // The dispatcher belongs to the library data module. When that module has not been created,
    // the component receives a null dispatcher.
    siLang_F_Print_Form5 = new ui::LangComponent(
        this, kPrintForm5Texts, DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr,
        QStringLiteral("siLang_F_Print_Form5"));

    // The lambdas call virtual methods, so an override in a descendant is reached when the event
    // fires. A descendant that overrides FormCreate has to call this one, or its buttons stay
    // unguarded.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

// Must run once for each screen. A second run would save the wrappers as if they were the
// descendant's handlers: a click would raise BotaoClicado, enter executaFilho again and end in
// Abort before reaching any real work.
void TF_Print_Form5::FormCreate(QObject *)
{
    ui::Application::instance().ProcessMessages();
    // The handlers are copied before the assignments below overwrite them; these copies are then
    // the only way to the descendant's code.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject *s) { ExecutaVisualizaFilho(s); };
    B_Imprime->OnClick = [this](QObject *s) { ExecutaImprimeFilho(s); };
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject *) {}

void TF_Print_Form5::FormKeyPress(QObject *, QChar &Key) { ui::applyEnterRule(*this, Key, true); }

// Empty by design of the hook: a descendant overrides it or replaces OnClick. With neither, the
// click still passes through the guard and then does nothing.
void TF_Print_Form5::B_VisualizaClick(QObject *) {}

void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick(QObject *) { Close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject *)
{
    QPrinter printer;
    ui::Dialogs().PrintDialog(printer, true);
}

void TF_Print_Form5::ToolButton6Click(QObject *) { Close(); }

void TF_Print_Form5::ExecutaVisualizaFilho(QObject *Sender) { executaFilho(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ExecutaImprimeFilho(QObject *Sender) { executaFilho(EventoImprimeFilho, Sender); }

// Runs a saved handler with re-entry blocked. The flag covers both buttons, so while a preview
// handler is running and events are still processed, a click on print is dropped just like a
// second click on preview.
void TF_Print_Form5::executaFilho(const ui::TNotifyEvent &handler, QObject *Sender)
{
    // Done before the flag is raised, so an exception thrown while the focus leaves a control
    // cannot leave BotaoClicado set. It also happens for a click that is then dropped.
    setActiveControl(nullptr);
    if (BotaoClicado)
        throw Abort();
    BotaoClicado = true;
    try {
        // An unbound button has an empty handler, which is skipped rather than called.
        if (handler)
            handler(Sender);
    } catch (...) {
        // Without this reset, one failed report would make every later click on either button
        // abort. The exception goes on to the caller unchanged.
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

// The screen lives in the global F_Preview for this call only. Release frees it and nulls the
// pointer when Execute returns or throws, so nothing should keep a pointer to it afterwards. The
// report stays with the caller.
void TF_Print_Form5::Preview(QObject *, report::TppReport *Report)
{
    ui::Application::instance().CreateForm(F_Preview);
    struct Release {
        ~Release() { ui::FreeAndNil(F_Preview); }
    } release;
    F_Preview->Execute(Report);
}

void TF_Print_Form5::exportar_relatorio(db::DataSet *Q_Registro, report::TppReport *ppRelatorio,
                                        int NumeroTotalColunas)
{
    ui::Application::instance().CreateForm(F_RelatorioExportar);
    struct Release {
        ~Release() { ui::FreeAndNil(F_RelatorioExportar); }
    } release;
    // The dialog gets its inputs through these fields, so they are set before ShowModal. They are
    // plain pointers; this method does not take over or free the dataset or the report.
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

// Writes every field of every record with a cell type chosen from the field type. Failures are
// reported in a message and not passed on, so the caller gets no sign of whether a file was
// written.
void TF_Print_Form5::exportar_excel2(db::DataSet *Q_Registro, const QString &caminho)
{
    try {
        // The workbook is a member and keeps the previous export, so it is emptied before a sheet
        // is added and taken as sheet 0.
        XLS.Clear();
        XLS.Filename = caminho;
        XLS.Add();
        sheet::XLSSheet &planilha = XLS[0];
        planilha.Name = QStringLiteral("Relatório");
        // Thrown inside the try block, so a null dataset ends in the message below. XLS.Write is
        // not reached and no file is written.
        if (!Q_Registro)
            throw db::Error(QStringLiteral("No dataset to export"));
        Q_Registro->First();
        for (int c = 0; c < Q_Registro->FieldCount(); ++c)
            planilha.setAsString(c, 0, Q_Registro->Fields[c]->DisplayName());
        // Row 0 holds the titles, so records start at 1. Three records fill rows 1 to 3, and row
        // is 4 when the loop ends.
        int row = 1;
        while (!Q_Registro->Eof()) {
            for (int c = 0; c < Q_Registro->FieldCount(); ++c) {
                const db::Field *f = Q_Registro->Fields[c];
                // A Null number or date is an empty cell, never 0 or 30/12/1899.
                const bool empty = f->IsNull();
                // Numbers and dates stay typed, so the spreadsheet can sort and add them. Other
                // types are written as their display text, which follows the formatting set on the
                // field.
                switch (f->DataType()) {
                case db::ftFloat:
                    empty ? planilha.setAsString(c, row, {}) : planilha.setAsFloat(c, row, f->AsFloat());
                    break;
                case db::ftInteger:
                    empty ? planilha.setAsString(c, row, {}) : planilha.setAsInteger(c, row, f->AsLargeInt());
                    break;
                case db::ftDate:
                case db::ftDateTime:
                    empty ? planilha.setAsString(c, row, {}) : planilha.setAsDateTime(c, row, f->AsDateTime());
                    break;
                default:
                    planilha.setAsString(c, row, f->DisplayText());
                    break;
                }
            }
            ++row;
            Q_Registro->Next();
        }
        XLS.Write();
        if (ui::MessageDlgCaption(QStringLiteral(".:: Processo Concluído ::."),
                                  QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                  ui::mtConfirmation, ui::mbYes | ui::mbNo)
            == ui::mrYes)
            AbrePlanilha(XLS.Filename);
    } catch (...) {
        ui::MessageDlg(kErroArquivo, ui::mtInformation, ui::mbOK);
    }
}

void TF_Print_Form5::AbrePlanilha(const QString &arquivo)
{
    // The desktop's opener stands for the spreadsheet program the user has.
    if (ui::Dialogs().OpenDocument(arquivo))
        return;
    ui::MessageDlgCaption(QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                         "Verifique se algum destes softwares estão instalado!"),
                          ui::mtWarning, ui::mbOK);
}

// Asks before replacing a file and returns without a message if the user refuses. Errors from the
// report reach the caller, and the success message appears only after Print has returned.
void TF_Print_Form5::exportar_pdf(report::TppReport *ppRelatorio, const QString &caminho)
{
    if (!ppRelatorio)
        throw db::Error(QStringLiteral("There is no report to export"));
    if (!confirmaSobrescrever(caminho))
        return;
    // These settings stay on the report afterwards. Code that later prints the same report
    // elsewhere has to set DeviceType again.
    ppRelatorio->DeviceType = QStringLiteral("PDFFile");
    ppRelatorio->TextFileName = caminho;
    ppRelatorio->ShowPrintDialog = false;
    ppRelatorio->Print();
    ui::MessageDlg(kExportado, ui::mtInformation, ui::mbOK);
}

// Needs a non-null dataset and a column count no greater than its field count. It builds a
// workbook of its own, so the XLS member is untouched, and unlike exportar_excel2 it lets
// exceptions through.
void TF_Print_Form5::exportar_excel(db::DataSet *Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!confirmaSobrescrever(caminho))
        return;
    sheet::XLS pasta;
    pasta.Filename = caminho;
    sheet::XLSSheet &planilha = pasta[0];
    {
        // The inner block ends before the file is written and the message shown, so the message
        // does not appear under the busy cursor.
        WaitCursor wait;
        // Zero means all fields. With 8 fields, 0 exports 8 columns and 5 exports the first 5.
        const int colunas = NumeroTotalColunas != 0 ? NumeroTotalColunas : Q_Registro->FieldCount();
        for (int c = 0; c < colunas; ++c) {
            const QString nome = Q_Registro->Fields[c]->DisplayName();
            planilha.setAsString(c, 0, nome);
            // Widths only grow. A 12-character title in a column 8 wide sets it to 15; a
            // 20-character value below then sets it to 30, and a later value of 25 changes
            // nothing.
            if (planilha.ColumnWidth(c) < nome.size())
                planilha.setColumnWidth(c, nome.size() + 3);
        }
        int row = 1;
        Q_Registro->First();
        while (!Q_Registro->Eof()) {
            for (int c = 0; c < colunas; ++c) {
                const db::Field *f = Q_Registro->Fields[c];
                const QString texto = f->AsString();
                if (!f->IsNull() && planilha.ColumnWidth(c) < texto.size())
                    planilha.setColumnWidth(c, texto.size() + 10);
                // The cell type comes from the text, not from the field type, so a text field
                // holding only digits is stored as a number. The number test comes first and wins
                // when a text would also pass as a date.
                long double numero = 0;
                ui::TDateTime data = 0;
                if (ui::TryStrToFloat(texto, numero))
                    planilha.setAsFloat(c, row, double(numero));
                else if (ui::TryStrToDateTime(texto, data))
                    planilha.setAsDateTime(c, row, ui::SerialToDateTime(data));
                else
                    planilha.setAsString(c, row, texto);
            }
            ++row;
            Q_Registro->Next();
        }
    }
    pasta.Write();
    ui::MessageDlg(kExportado, ui::mtInformation, ui::mbOK);
}

} // namespace vexor::frame
