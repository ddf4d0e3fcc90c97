/*
 * Lists accounting inconsistencies in a grid and prints the same rows as a report. One query feeds
 * one data source, and both the grid and the report read from it. The constructor builds and
 * connects everything before opening the query, so the rows are loaded before the screen is shown.
 * FormCreate prepares the company and period texts, which wait in the form until the report's
 * BeforePrint event copies them to its labels.
 */
#include "frame/screens/TF_ProcessarContabilizacaoInconsistencia.h"

#include "frame/U_Vexor.h"
#include "frame/screens/RelatorioInconsistencia.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TcxGrid.h"

#include <QVBoxLayout>

namespace vexor::frame {

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// One grid column. The field name serves twice: it binds the column to the query and ends the
// column's object name.
struct GridColumn {
    const char *caption;
    const char *field;
    int width; // 0: the rest
};

// The order here is the order on screen, and each field must be a column of the query's result.
// The fixed widths add up to 491, so in a client area 885 wide about 394 remain for DESCRICAO,
// less the grid's own borders.
constexpr GridColumn kColumns[] = {
    {"Empresa",   "CODIGO_EMPRESA", 76},
    {"Data",      "DATA",           74},
    {"Chave",     "CHAVE",          69},
    {"Espécie",   "ESPECIE",        126},
    {"Documento", "DOCUMENTO",      146},
    {"Descrição", "DESCRICAO",      0},
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner)
{
    declareOriginalClass(this, "TF_ProcessarContabilizacaoInconsistencia", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    // Adds to the flags the base class has set, so its other window hints are kept.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setClientSize(885, 560);

    ToolButton1 = new ui::TToolSeparator(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolBar1->addControl(ToolButton1);
    B_Imprime = makeToolButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    ToolBar1->addControl(B_Imprime);

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    // There is no filter or parameter: the whole table is listed. DESCRICAO is the alias for the
    // first 250 characters of descricao_erro, so a 400-character error loses its last 150 in the
    // grid; the full text is still in the row through i.*.
    Q_Inconsistencia->SQL.setItems({QStringLiteral("select i.*,"),
                                    QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                    QStringLiteral("  from vexor_fis.inconsistencia_contabilizacao i"),
                                    QStringLiteral("order by i.data,"), QStringLiteral("         i.especie"),
                                    QStringLiteral(" ")});
    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    cxGrid1 = new ui::TcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new ui::TcxGridDBTableView;
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->setView(cxGrid1DBTableView1);
    for (const GridColumn &c : kColumns) {
        // The first column, for example, is named cxGrid1DBTableView1CODIGO_EMPRESA. The captions
        // are read as UTF-8 so that accents such as the one in Espécie survive.
        ui::TcxGridDBColumn *col = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + QString::fromUtf8(c.field));
        col->Caption = QString::fromUtf8(c.caption);
        col->DataBinding.FieldName = QString::fromUtf8(c.field);
        col->Width = c.width;
        col->HeaderAlignmentHorz = Qt::AlignHCenter;
    }
    cxGrid1DBTableView1->OptionsView.Footer = true;
    // Refers to column 0, so it has to follow the loop that creates the columns. The footer counts
    // rows under whichever column comes first in kColumns.
    cxGrid1DBTableView1->DataController.FooterSummaryItems.push_back(
        {cxGrid1DBTableView1->Columns(0), ui::skCount, QStringLiteral("Total:,0")});
    cxGrid1DBTableView1->DataController.setDataSource(DS_Inconsistencia);
    clientLayout()->addWidget(cxGrid1, 1);

    // The report is built on the grid's data source. The returned structure is local, so the
    // pointers needed later are copied into members.
    const RelatorioInconsistencia relatorio = criaRelatorioInconsistencia(this, DS_Inconsistencia);
    Relatorio = relatorio.Relatorio;
    Q_Relatorio = relatorio.Q_Relatorio;
    pplbEmpresa = relatorio.pplbEmpresa;
    pplbPeriodo = relatorio.pplbPeriodo;
    // The event's own arguments are ignored, and its bool is left as it arrives.
    Relatorio->BeforePrint = [this](report::Report &, bool &) { RelatorioBeforePrint(Relatorio); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };

    // Active in the screen's definition: it opens as the screen is made.
    Q_Inconsistencia->Open();
    // The date column shows the day, as the grid's date columns do; the
    // time of the record would not fit its width.
    Q_Inconsistencia->FieldByName(QStringLiteral("DATA"))->DisplayFormat = ui::FormatSettings().ShortDateFormat;
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// The base step runs first. Both texts are worked out once, here, so every print from this screen
// shows the company and period as they were when it was created.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresaPorCodigo(EmpresaAtual().toDouble());
    // The server is asked once for each end of the period.
    sPeriodoContabil = ui::FormatDateTime(ui::FormatSettings().ShortDateFormat, DataHoraServidor()) +
                       QStringLiteral(" a ") +
                       ui::FormatDateTime(ui::FormatSettings().ShortDateFormat, DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

// Runs at the start of each print. It depends on FormCreate having filled the two strings; before
// that the labels would be blank.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // Set on every click, so the output goes to the printer whatever device the report was last
    // pointed at.
    Relatorio->DeviceType = QStringLiteral("Printer");
    Relatorio->Print();
}

} // namespace vexor::frame
