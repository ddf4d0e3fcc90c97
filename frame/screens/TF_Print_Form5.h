#pragma once
// The base of the report screens: a small screen where the user sets the
// report's options, then previews or prints it.
//
// Tool bar: B_Visualiza, B_Imprime, B_Exportar and B_Envia (both hidden),
// B_Sair, a divider. A descendant binds its preview and print handlers to
// B_Visualiza and B_Imprime (OnClick, or by overriding B_VisualizaClick /
// B_ImprimeClick) before FormCreate runs; FormCreate keeps them and puts a
// guard in their place: the focus leaves every control first (a data edit
// writes its text), a click while one of them still runs is dropped by the
// silent abort, and BotaoClicado is reset on every path. A handler rebound
// after creation replaces the guard for that button.
//
// Operations for descendants: Preview (the module's preview screen),
// exportar_relatorio (the export dialog), exportar_excel2 and exportar_excel
// (a query's rows to an xlsx file), exportar_pdf (a report to a PDF file).
// A spreadsheet is opened with the desktop's opener, never through a shell.
//
// At load the unit registers the JPEG graphic class with the report engine
// under "JPEG"; at unload it removes it.
#include "frame/screens/TF_Global_Form5.h"
#include "platform/sheet/XLS.h"
#include "platform/ui/Events.h"

#include <QChar>

namespace vexor::db {
class DataSet;
}
namespace vexor::report {
class TppReport;
}
namespace vexor::ui {
class SpeedButton;
class TToolSeparator;
class TPrintDialog;
class LangComponent;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *owner = nullptr);
    ~TF_Print_Form5() override;

    ui::SpeedButton *B_Visualiza;
    ui::SpeedButton *B_Imprime;
    ui::SpeedButton *B_Exportar;
    ui::SpeedButton *B_Envia;
    ui::SpeedButton *B_Sair;
    ui::TToolSeparator *ToolButton1;
    ui::TPrintDialog *PrintDialog1;
    sheet::XLS XLS;
    ui::LangComponent *siLang_F_Print_Form5;

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    // For descendants to bind: the printer set-up; closing the screen.
    virtual void B_ConfiguraClick(QObject *Sender);
    virtual void ToolButton6Click(QObject *Sender);

    void Preview(QObject *Sender, report::TppReport *Report);
    void exportar_relatorio(db::DataSet *Q_Registro, report::TppReport *ppRelatorio, int NumeroTotalColunas);
    void exportar_excel2(db::DataSet *Q_Registro, const QString &caminho);
    void exportar_pdf(report::TppReport *ppRelatorio, const QString &caminho);
    void exportar_excel(db::DataSet *Q_Registro, const QString &caminho, int NumeroTotalColunas);

    // True while a guarded preview or print handler runs.
    bool botaoClicado() const { return BotaoClicado; }

private:
    void ExecutaVisualizaFilho(QObject *Sender);
    void ExecutaImprimeFilho(QObject *Sender);
    void executaFilho(const ui::TNotifyEvent &handler, QObject *Sender);
    void AbrePlanilha(const QString &arquivo);

    bool BotaoClicado = false;
    ui::TNotifyEvent EventoVisualizaFilho;
    ui::TNotifyEvent EventoImprimeFilho;
};

// The instance the export dialog creates for its exports.
extern TF_Print_Form5 *F_Print_Form5;

} // namespace vexor::frame
