#pragma once
// The demo report screen: the loads of the demo companies (all of them, or
// the one typed in edEmpresa) previewed, printed or exported, as a report
// screen of the module does it.
#include "frame/screens/TF_Print_Form5.h"

namespace vexor::db {
class DataSource;
class Query;
} // namespace vexor::db
namespace vexor::ui {
class TNumEdit;
}

namespace vexor::frame {

class TF_DemoRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DemoRelatorio(QWidget *owner = nullptr);
    ~TF_DemoRelatorio() override;

    ui::TNumEdit *edEmpresa;
    db::Query *Q_Cargas;
    db::DataSource *DS_Cargas;
    report::TppReport *ppRelatorio;

    void B_VisualizaClick(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender) override;
    virtual void B_ExportarClick(QObject *Sender);

private:
    void abreCargas();
};

} // namespace vexor::frame
