#include "proforma/TF_ProformaJustificativa.h"

#include "frame/U_Vexor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

#include <QVBoxLayout>

namespace vexor::proforma {

TF_ProformaJustificativa::TF_ProformaJustificativa(QWidget *owner)
    : frame::TF_Single_Form5(owner)
{
    declareOriginalClass(this, "TF_ProformaJustificativa", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_ProformaJustificativa"));
    setCaption(QStringLiteral("Justificativa não Venda"));
    resize(423, 230 + 37);
    btnOk = frame::makeToolButton(ToolBar1, QStringLiteral("btnOk"), QStringLiteral("&Ok"), QStringLiteral("Confirma"));
    // btnOk first, B_Sair after it; with btnOk hidden B_Sair takes its place.
    // The spacer goes last: as the first control tagged 0 it would keep
    // btnOk from being placed at all.
    ToolBar1->addControl(btnOk);
    ui::SetTag(btnOk, 0);
    ui::SetTag(B_Sair, 1);
    ui::SetTag(Panel_Separator_1, 2);
    edtJustificativa = new ui::TMemo(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    clientLayout()->addWidget(edtJustificativa, 1);
    btnOk->OnClick = [this](QObject *s) { btnOkClick(s); };
}

TF_ProformaJustificativa::~TF_ProformaJustificativa() = default;

void TF_ProformaJustificativa::FormShow(QObject *Sender)
{
    frame::TF_Single_Form5::FormShow(Sender);
    vConfimado = false;
    frame::OrganizaBarra(ToolBar1);
}

void TF_ProformaJustificativa::btnOkClick(QObject *)
{
    vConfimado = true;
    Close();
}

void TF_ProformaJustificativa::B_SairClick(QObject *Sender) { frame::TF_Single_Form5::B_SairClick(Sender); }

} // namespace vexor::proforma
