#pragma once
// "Justificativa não Venda": the reason a proforma produced no sale. The
// list fills edtJustificativa and hides btnOk for a proforma already
// justified, shows the dialog modally, then reads vConfimado (True only
// after btnOk) and the memo's text. Created per use, owned by the list.
#include "frame/screens/TF_Single_Form5.h"

namespace vexor::ui {
class SpeedButton;
class TMemo;
} // namespace vexor::ui

namespace vexor::proforma {

class TF_ProformaJustificativa : public frame::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProformaJustificativa(QWidget *owner);
    ~TF_ProformaJustificativa() override;

    ui::SpeedButton *btnOk;
    ui::TMemo *edtJustificativa;
    bool vConfimado = false;

    void FormShow(QObject *Sender) override;
    void B_SairClick(QObject *Sender) override;
    virtual void btnOkClick(QObject *Sender);
};

} // namespace vexor::proforma
