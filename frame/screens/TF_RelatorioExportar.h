#pragma once
// The export dialog: a format ("Excel" or "PDF"; the list is editable and any
// text but "Excel" means PDF) and a path, saved with "&Salvar" (B_Localiza).
// Excel writes Q_Registro to the path as typed; PDF prints ppRelatorio to
// the path with ".pdf" always appended. Both run on a TF_Print_Form5 the
// dialog makes at creation (F_Print_Form5) and releases when it goes. The
// dialog stays open after a save; B_Sair or Esc leaves it.
#include "frame/screens/TF_Consult_Form5.h"
#include "platform/ui/DialogService.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vexor::db {
class DataSet;
}
namespace vexor::report {
class TppReport;
}

namespace vexor::frame {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *owner = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel *Label1;
    QComboBox *cxComboFormaExportar;
    QLabel *Label11;
    QLineEdit *caminho;
    ui::SpeedButton *b_arquivo;
    ui::FileDialogOptions SaveDialog1;

    db::DataSet *Q_Registro = nullptr;
    report::TppReport *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void B_LocalizaClick(QObject *Sender) override;
    virtual void b_arquivoClick(QObject *Sender);
};

extern TF_RelatorioExportar *F_RelatorioExportar;

} // namespace vexor::frame
