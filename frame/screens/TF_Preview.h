#pragma once
// The module's report preview: a report in the viewer, maximised, with page
// buttons, a page-number field, a zoom list, a status line, print and exit.
//
// Execute(Report) shows the screen modally; the caller owns both. The report
// is generated when the page-number field (first in tab order) first gets
// the focus in a showing, so once per showing. Keys in the page-number field:
// Enter goes to the page typed; Page Up / Down scroll by 10 steps and turn the
// page only from the top / bottom edge; Ctrl+Home / Ctrl+End the first / last
// page (Home and End otherwise scroll to the top / bottom); arrows scroll.
// Menu: Ctrl+P prints, Ctrl+G the page field, Ctrl+Z the zoom list, Esc exits.
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;

namespace vexor::report {
class ReportViewer;
class TppReport;
} // namespace vexor::report

namespace vexor::ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
class TNumEdit;
class TPanel;
class TToolBar;
class TToolSeparator;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);
    ~TF_Preview() override;

    ui::TToolBar *ToolBar1;
    ui::SpeedButton *B_Sair;
    ui::SpeedButton *B_Imprime;
    ui::TToolSeparator *ToolButton7;
    ui::TPanel *Panel4;
    ui::TPanel *Panel2;
    QLabel *Label1;
    ui::SpeedButton *SpeedButton3;
    ui::SpeedButton *SpeedButton4;
    ui::TNumEdit *NumEdit1;
    ui::SpeedButton *SpeedButton5;
    ui::SpeedButton *SpeedButton6;
    ui::TPanel *Panel3;
    QLabel *Label2;
    QComboBox *KalmetComboBox1;
    report::ReportViewer *ppViewer1;
    ui::TPanel *Panel1;
    QLabel *L_Status;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Imprime1;
    ui::MenuItem *N1;
    ui::MenuItem *Irparapgina1;
    ui::MenuItem *Zoom1;
    ui::MenuItem *N3;
    ui::MenuItem *Sair1;

    void Execute(report::TppReport *Report);

    virtual void FormShow(QObject *Sender);
    virtual void NumEdit1Enter(QObject *Sender);
    virtual void NumEdit1Exit(QObject *Sender);
    virtual void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void ppViewer1PageChange(QObject *Sender);
    virtual void ppViewer1StatusChange(QObject *Sender);
    virtual void KalmetComboBox1Change(QObject *Sender);
    virtual void SpeedButton1Click(QObject *Sender);
    virtual void SpeedButton2Click(QObject *Sender);
    virtual void SpeedButton3Click(QObject *Sender);
    virtual void SpeedButton4Click(QObject *Sender);
    virtual void SpeedButton5Click(QObject *Sender);
    virtual void SpeedButton6Click(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void Imprime1Click(QObject *Sender);
    virtual void Irparapgina1Click(QObject *Sender);
    virtual void Zoom1Click(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);

    bool executed() const { return Executed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool Executed = false;
};

// The preview the report screens show their reports in.
extern TF_Preview *F_Preview;

} // namespace vexor::frame
