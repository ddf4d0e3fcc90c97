#pragma once
// The base of the simple screens and dialogs: the tool bar band with the
// exit button B_Sair, Esc (menu item Sair1) clicking B_Sair, and Enter moving
// from field to field (key preview).
//
// Handlers are bound in the constructor and virtual: a descendant overrides
// one, calls the base's, then does its own work; FormShow and FormDestroy do
// nothing of their own and exist for those calls. Enter (FormKeyPress): a
// memo keeps it (a new line); a data grid moves its selected column one to
// the right, wrapping, and still gets the key; anything else loses the key
// and the focus moves to the next control in tab order.
#include "frame/screens/TF_Global_Form5.h"

#include <QChar>

namespace vexor::ui {
class SpeedButton;
class PopupMenu;
class MenuItem;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);
    ~TF_Single_Form5() override;

    ui::SpeedButton *B_Sair;
    ui::PopupMenu *PopupMenu3;
    ui::MenuItem *Sair1;

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormDestroy(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_SairClick(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
};

// Navy caption on an enabled button, the grey of disabled text otherwise.
void setNavyButtonText(QWidget *button);

// A flat tool-bar button as the base screens make them: 65 x 26, navy bold
// "MS Sans Serif" 8 point, glyph above the caption.
ui::SpeedButton *makeToolButton(QWidget *parent, const QString &name, const QString &caption,
                                const QString &hint);

// The white band on top of the small dialogs: Panel_ToolBar, 37 high,
// holding a tool bar with an "&OK" and a "&Cancela" button.
struct OkCancelBand {
    ui::TPanel *panel;
    ui::TToolBar *toolBar;
    ui::SpeedButton *ok;
    ui::SpeedButton *cancel;
};
OkCancelBand makeOkCancelBand(QWidget *form, const QString &toolBarName, const QString &okName,
                              const QString &cancelName);

} // namespace vexor::frame
