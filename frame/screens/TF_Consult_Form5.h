#pragma once
// The base of read-only query screens: the single screen plus a search button
// (B_Localiza, which takes the focus away so a data edit writes its text),
// three buttons its descendants bind (b_detalhe, b_imprime, b_grafico, the
// last hidden), a print dialog the base never uses, and a title-click sort
// (CliqueTitulo) a descendant binds to its grid: every click sorts the grid's
// query ascending by the clicked column, through the consult screen's ORDER
// BY rewrite, and reopens it (hourglass meanwhile; a refused statement
// leaves the query closed with the rewritten text and reaches the handler).
#include "frame/screens/TF_Single_Form5.h"

namespace vexor::ui {
class TColumn;
class TPrintDialog;
class TToolSeparator;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *owner = nullptr);
    ~TF_Consult_Form5() override;

    ui::TToolSeparator *ToolButton1;
    ui::SpeedButton *B_Localiza;
    ui::SpeedButton *b_detalhe;
    ui::SpeedButton *b_imprime;
    ui::SpeedButton *b_grafico;
    ui::TPrintDialog *PrintDialog1;

    virtual void B_LocalizaClick(QObject *Sender);
    virtual void CliqueTitulo(ui::TColumn *Column);
};

} // namespace vexor::frame
