/*
 * Turns the inherited consult form into a save dialog: the search button is relabelled, the detail
 * and print buttons are hidden, and a format list and a path box take the client area. A save goes
 * through B_LocalizaClick, which checks the path and then hands either the dataset or the report
 * to F_Print_Form5. That print form is a global made in FormCreate and released in FormDestroy, so
 * a save is only possible between the two. Q_Registro and ppRelatorio start null and nothing here
 * fills them: whoever shows the dialog sets the one its format needs.
 */
#include "frame/screens/TF_RelatorioExportar.h"

#include "frame/screens/TF_Print_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vexor::frame {

TF_RelatorioExportar *F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *owner) : TF_Consult_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_RelatorioExportar", "TF_Consult_Form5");
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setCaption(QStringLiteral("Exportar"));
    // Only the caption and the hint change here; the saving itself is in the override of
    // B_LocalizaClick.
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    // Field layouts set their own spacing: the client area's is none.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    Label1 = new QLabel(QStringLiteral("Formato"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setEditable(true);
    // Typed text must not join the list: B_LocalizaClick compares the text with item 0, so that
    // item has to stay "Excel".
    cxComboFormaExportar->setInsertPolicy(QComboBox::NoInsert);
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = new QLabel(QStringLiteral("Caminho"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new ui::SpeedButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    b_arquivo->setAutoRaise(true);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    clientLayout()->addLayout(grid);
    clientLayout()->addStretch();

    // No filter and no overwrite question: the exports ask for themselves.
    SaveDialog1.DefaultExt = QStringLiteral("xlsx");
    SaveDialog1.OverwritePrompt = false;

    b_arquivo->OnClick = [this](QObject *s) { b_arquivoClick(s); };
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate(QObject *Sender)
{
    // The base's creation work comes first, then the print form that both exports run on.
    TF_Consult_Form5::FormCreate(Sender);
    ui::Application::instance().CreateForm(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow(QObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // Each showing starts at "Excel" again, whatever was picked or typed before; the path box is
    // left as it was.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject *Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    // Clears the global as well as freeing the form, so no stale pointer outlives the dialog.
    ui::FreeAndNil(F_Print_Form5);
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    QString chosen = ui::Dialogs().SaveFileName(SaveDialog1);
    // An empty name means the dialog was cancelled: the path already in the box stays. Otherwise a
    // name without a suffix gets the default one, so "vendas" becomes "vendas.xlsx" while
    // "vendas.xls" is kept.
    if (chosen.isEmpty())
        return;
    // The save dialog adds its default extension to a name typed without one.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + SaveDialog1.DefaultExt;
    caminho->setText(chosen);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::mtInformation, ui::mbOK);
        // Puts the user in the box that has to be filled; nothing has been exported at this point.
        setActiveControl(caminho);
        return;
    }
    if (cxComboFormaExportar->currentText() != cxComboFormaExportar->itemText(0))
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    else
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->text());
}

} // namespace vexor::frame
