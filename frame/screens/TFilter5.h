#pragma once
// The base of small OK/Cancel dialogs: a white tool bar with SpeedButton2
// ("&OK") and SpeedButton1 ("&Cancela"); both take the focus away first (a
// data edit writes its pending text), then close with OK or Cancel.
//
// Enter (FormKeyPress, key preview): in a data grid the selected column moves
// one to the right, wrapping, and the grid still gets the key; in any other
// control (a memo too) the key is taken and the focus moves on in tab order,
// an error of that move ignored; with no active control nothing happens.
#include "platform/ui/Form.h"

#include <QChar>

class QVBoxLayout;

namespace vexor::ui {
class SpeedButton;
class TPanel;
class TToolBar;
} // namespace vexor::ui

namespace vexor::frame {

class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *owner = nullptr);
    ~TFilter5() override;

    ui::TPanel *Panel_ToolBar;
    ui::TToolBar *ToolBar1;
    ui::SpeedButton *SpeedButton2;
    ui::SpeedButton *SpeedButton1;

    QVBoxLayout *clientLayout() const { return m_client; }

    virtual void SpeedButton2Click(QObject *Sender);
    virtual void SpeedButton1Click(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

private:
    QVBoxLayout *m_client;
};

} // namespace vexor::frame
