/*
 * Wires one parameterised query through a data source into a tabular report once, at construction,
 * and leaves the query closed. Each of the three button handlers then reopens it through
 * abreCargas before using the report, so the output follows the number typed at that click. The
 * handlers share the report object, so its device settings carry over from one click to the next.
 */
#include "frame/demo/TF_DemoRelatorio.h"

#include "frame/demo/ReportDemo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TNumEdit.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vexor::frame {

TF_DemoRelatorio::TF_DemoRelatorio(QWidget *owner) : TF_Print_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_DemoRelatorio", "TF_Print_Form5");
    setObjectName(QStringLiteral("F_DemoRelatorio"));
    setCaption(QStringLiteral("Relatório de Cargas"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    auto *label = new QLabel(QStringLiteral("Empresa (0 = todas)"), this);
    edEmpresa = new ui::TNumEdit(this);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setDecimals(0);
    edEmpresa->setValue(0);
    row->addWidget(label);
    row->addWidget(edEmpresa);
    clientLayout()->addLayout(row);
    clientLayout()->addStretch();
    setClientSize(420, 110);

    Q_Cargas = new db::Query(this);
    Q_Cargas->setObjectName(QStringLiteral("Q_Cargas"));
    Q_Cargas->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Cargas->SQL.Add(QStringLiteral("SELECT R.CODIGO_EMPRESA \"Empresa\", R.NUMERO_ROMANEIO \"Romaneio\","));
    Q_Cargas->SQL.Add(QStringLiteral("       R.DATA_ROMANEIO \"Data\", R.DATA_SAIDA \"Saída\", R.PLACA_VEICULO \"Placa\","));
    Q_Cargas->SQL.Add(QStringLiteral("       R.TRANSPORTADORA \"Transportadora\""));
    Q_Cargas->SQL.Add(QStringLiteral("  FROM VEXOR_VEN.ROMANEIO R"));
    // Zero switches the filter off: 0 makes the first test true for every row, while 3 leaves only
    // rows whose CODIGO_EMPRESA is 3.
    Q_Cargas->SQL.Add(QStringLiteral(" WHERE (:EMPRESA = 0 OR R.CODIGO_EMPRESA = :EMPRESA)"));
    Q_Cargas->SQL.Add(QStringLiteral(" ORDER BY R.CODIGO_EMPRESA, R.NUMERO_ROMANEIO"));
    DS_Cargas = new db::DataSource(this);
    DS_Cargas->setObjectName(QStringLiteral("DS_Cargas"));
    DS_Cargas->setDataSet(Q_Cargas);
    ppRelatorio = makeTableReport(this, DS_Cargas, QStringLiteral("Relação de Cargas"));
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));

    // B_ExportarClick is introduced by this class, not overridden like the other two handlers, so
    // it is connected here.
    B_Exportar->setVisible(true);
    B_Exportar->OnClick = [this](QObject *s) { B_ExportarClick(s); };
}

TF_DemoRelatorio::~TF_DemoRelatorio() = default;

// Closing first makes Open run the statement again with the new EMPRESA value. An error from Open
// leaves the calling handler before any output starts.
void TF_DemoRelatorio::abreCargas()
{
    Q_Cargas->Close();
    Q_Cargas->ParamByName(QStringLiteral("EMPRESA"))->setAsFloat(double(edEmpresa->Value()));
    Q_Cargas->Open();
}

void TF_DemoRelatorio::B_VisualizaClick(QObject *Sender)
{
    abreCargas();
    ppRelatorio->DeviceType = QStringLiteral("Screen");
    Preview(Sender, ppRelatorio);
}

void TF_DemoRelatorio::B_ImprimeClick(QObject *)
{
    abreCargas();
    // Set on every click, because a preview leaves Screen in the shared report.
    ppRelatorio->DeviceType = QStringLiteral("Printer");
    ppRelatorio->ShowPrintDialog = true;
    ppRelatorio->Print();
}

void TF_DemoRelatorio::B_ExportarClick(QObject *)
{
    abreCargas();
    exportar_relatorio(Q_Cargas, ppRelatorio, 0);
}

} // namespace vexor::frame
