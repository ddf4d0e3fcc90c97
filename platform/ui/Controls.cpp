/*
 * Routes Qt's clicked signal into each control's own Click() inside the application's guard, so an
 * exception raised by a click handler stops there.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/OriginalClass.h"

namespace vexor::ui {

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    declareOriginalClass(this, "TSpeedButton");
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // a graphic control never takes the focus
    connect(this, &QAbstractButton::clicked, this, [this] { Application::instance().Guard(this, [this] { Click(); }); });
}

void SpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

Button::Button(QWidget *parent)
    : QPushButton(parent)
{
    declareOriginalClass(this, "TButton");
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Application::instance().Guard(this, [this] { Click(); }); });
}

void Button::Click()
{
    // Goes before OnClick, so the handler can still read or overwrite the form's result; zero
    // leaves the form alone.
    if (ModalResult != 0)
        if (Form *form = formOf(this))
            form->setModalResult(ModalResult);
    if (OnClick)
        OnClick(this);
}

} // namespace vexor::ui
