#pragma once
// Plain controls with the original's click event.
//
// SpeedButton (TSpeedButton): a flat tool button. Button (TButton): a push
// button whose ModalResult, when set, becomes its form's ModalResult on click.
// Click() fires OnClick whether or not the control is enabled (as the
// original's Click does); a mouse or keyboard click fires only when enabled,
// through the application's guard.
#include "platform/ui/Events.h"

#include <QPushButton>
#include <QToolButton>

namespace vexor::ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    TNotifyEvent OnClick;
    void Click();
};

class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr);

    TNotifyEvent OnClick;
    int ModalResult = 0;
    void Click();
};

} // namespace vexor::ui
