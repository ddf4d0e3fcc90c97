/*
 * Gives small modal dialogs an OK/Cancel band on top and an empty client layout that descendants
 * fill through clientLayout(). Each button drops the focus and then sets the modal result, which
 * ends the dialog. Enter is seen by the form first and moves the focus on.
 */
#include "frame/screens/TFilter5.h"

#include "frame/screens/TF_Single_Form5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

#include <QVBoxLayout>

namespace vexor::frame {

TFilter5::TFilter5(QWidget *owner)
    : ui::Form(owner)
{
    declareOriginalClass(this, "TFilter5", "TForm");
    setObjectName(QStringLiteral("Filter5"));
    setCaption(QStringLiteral("Filter5"));
    setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));
    KeyPreview = true;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The OK name is passed first: SpeedButton2 is OK and SpeedButton1 is Cancel, so the numbers
    // run against the order on screen.
    const OkCancelBand band = makeOkCancelBand(this, QStringLiteral("ToolBar1"),
                                               QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton1"));
    Panel_ToolBar = band.panel;
    ToolBar1 = band.toolBar;
    SpeedButton2 = band.ok;
    SpeedButton1 = band.cancel;
    outer->addWidget(Panel_ToolBar);
    m_client = new QVBoxLayout;
    m_client->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(m_client, 1);

    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
}

TFilter5::~TFilter5() = default;

void TFilter5::SpeedButton2Click(QObject *)
{
    // Must come before the modal result: leaving the control is what makes a data edit write its
    // pending text, and the caller reads the data after the close.
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject *)
{
    // The focus is dropped here as well, so pending text is written before a cancel too.
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject *, QChar &Key)
{
    // Other keys, and Enter with no active control, pass through unchanged.
    if (Key != QChar(13) || !ActiveControl())
        return;
    try {
        ui::applyEnterRule(*this, Key, false);
    } catch (...) {
        Key = QChar(0); // the move failed: the key is taken all the same
    }
}

} // namespace vexor::frame
