#pragma once
// The visual parent of the base screens: a window with the white tool bar
// band at the top (Panel_ToolBar holding Panel_TopToolBar, ToolBar1 with its
// spacer Panel_Separator_1, and the bottom line Bevel_Panel). No behaviour.
//
// Descendants put their controls below the band into clientLayout() and
// their buttons on ToolBar1. Caption "<Inserir um Título>" until replaced;
// single border, centred on the screen, font "MS Sans Serif" 8 point.
#include "platform/ui/Form.h"

class QVBoxLayout;

namespace vexor::ui {
class TPanel;
class TToolBar;
class TBevel;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);
    ~TF_Global_Form5() override;

    ui::TPanel *Panel_ToolBar;
    ui::TPanel *Panel_TopToolBar;
    ui::TToolBar *ToolBar1;
    ui::TPanel *Panel_Separator_1;
    ui::TBevel *Bevel_Panel;

    // Where descendants lay out their controls, below the band.
    QVBoxLayout *clientLayout() const { return m_client; }
    // Sets the client area's size as the original's ClientWidth/ClientHeight.
    void setClientSize(int width, int height);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_client;
    bool m_centred = false;
};

} // namespace vexor::frame
