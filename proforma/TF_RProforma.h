#pragma once
// The printed proforma ("Relatório Proforma"): one report, ppReport1, over
// Q_Proforma (one row per item of one proforma of one company). The user
// picks the company and the proforma's number and previews or prints it,
// with "SALES CONFIRMATION" as title or without; the close of a proforma
// writes it as PDF files (gerarPDF) that gravaPDFProforma stores in the row.
//
// PDF files go to a folder private to the user (mode 0700) under the system's
// temporary folder, named by the layout's prefix and the proforma id; a file
// of an earlier close is replaced. When that folder cannot be made private
// the PDF step fails with an error: the files are never written elsewhere.
//
// The layout is a constant table (kProformaLayout in the .cpp): Letter paper,
// 6.35 mm margins, one group over every row (header 85.2 mm, footer 65.6 mm
// kept together) and a 5.6 mm detail band.
#include "frame/screens/TF_Print_Form5.h"
#include "platform/db/Variant.h"

#include <QString>

class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace vexor::db {
class DataSource;
class Query;
} // namespace vexor::db

namespace vexor::report {
class TppDBPipeline;
class TppReport;
struct TppLabel;
struct TppImage;
} // namespace vexor::report

namespace vexor::ui {
class SpeedButton;
class TDBLookupComboBox;
} // namespace vexor::ui

namespace vexor::proforma {

enum TLayoutType { ltProformaInvoice, ltSalesConfirmation, ltSalesConfirmationWEB };

class TF_RProforma : public frame::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RProforma(QWidget *owner = nullptr);
    ~TF_RProforma() override;

    // --- components -------------------------------------------------------------------
    ui::TDBLookupComboBox *DBLookupComboBox1;
    QLineEdit *edtProforma;
    ui::SpeedButton *b_proforma;
    QGroupBox *cxRadioGroup1;
    QRadioButton *rbProformaInvoice;
    QRadioButton *rbSalesConfirmation;

    db::Query *Q_Empresa;
    db::DataSource *DS_Empresa;
    db::Query *Q_Proforma;
    db::DataSource *DS_Proforma;
    report::TppDBPipeline *PipelineProforma;
    report::TppReport *ppReport1;
    report::TppImage *ppImage3;
    report::TppLabel *pplblSales;
    report::TppLabel *ppLblUnitPrice;
    report::TppLabel *ppLblAmount;

    // The radio group's item index (0 "Proforma Invoice", 1 "Sales Confirmation").
    int ItemIndex() const;
    void setItemIndex(int index);

    // Prints the report of that proforma to its PDF file and returns the path.
    QString gerarPDF(TLayoutType tipoLayout, double idProforma, double codigoEmpresa);

    // The file name of a layout for a proforma id ("ProformaInvoice_Produto1234.pdf").
    static QString nomeArquivo(TLayoutType tipoLayout, double idProforma);
    // The private folder the PDFs go to, "vexor-proforma-<uid>/" (mode 0700,
    // made when missing, owned by the user) in TMPDIR when that is an
    // absolute path to a folder the user can write in, else in
    // `pastaDoSistema`. db::Error when neither serves or the folder is not
    // private; never a folder relative to the working folder.
    static QString obterPastaTemporaria(const char *pastaDoSistema = "/tmp");

    // --- handlers -------------------------------------------------------------------------
    void FormShow(QObject *Sender) override;
    virtual void b_proformaClick(QObject *Sender);
    virtual void edtProformaKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // Bound to both B_Visualiza (preview) and B_Imprime (printer).
    void B_VisualizaClick(QObject *Sender) override;
    virtual void ppReport1BeforePrint(QObject *Sender);

protected:
    bool FilterEvent(QObject *watched, QEvent *event) override;

private:
    void abreProforma(double codigoEmpresa, double idProforma);
    bool m_logoCarregado = false;
};

// The screen the proforma list makes for its print.
extern TF_RProforma *F_RProforma;

// The list's print of the current proforma: the report screen owned by
// `owner` (global F_RProforma), companies listed, the row's company and
// number filled in, shown modally and released, also on error.
void imprimirProforma(QWidget *owner, const db::Variant &codigoEmpresa, const QString &numeroProforma);

// Stores the PDFs of a closed proforma in its row, as the proforma list does
// after the close: the invoice when the approval workflow is on, the web
// sales confirmation when web acceptance is on, both from one report screen
// owned by `owner`; then one UPDATE of ANEXO and ANEXO_SALES_CONFIRMATION
// (NULL for the one not made). Nothing runs when both are off. Errors go to
// the caller after the report screen is freed.
void gravaPDFProforma(QWidget *owner, bool vUtilizaAprovacaoWorkflow, bool vUtilizaProcessoAceiteWEB, double idProforma,
                      double codigoEmpresa);

} // namespace vexor::proforma
