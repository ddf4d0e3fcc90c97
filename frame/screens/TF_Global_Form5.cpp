/*
 * Lays out a white tool bar band at the top of a window and leaves the space below to derived
 * screens. The constructor stacks the band and an empty client layout in one outer layout, and the
 * first show centres the window, by which time a derived constructor has been able to set its
 * size.
 */
#include "frame/screens/TF_Global_Form5.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace vexor::frame {

TF_Global_Form5::TF_Global_Form5(QWidget *owner)
    : ui::Form(owner)
{
    declareOriginalClass(this, "TF_Global_Form5", "TForm");
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCaption(QStringLiteral("<Inserir um Título>"));
    setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new ui::TPanel(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setColor(Qt::white);
    // The band's height is the sum of its three rows: 5 for the top strip, 29 for the tool bar and
    // 3 for the bevel.
    Panel_ToolBar->setFixedHeight(37);
    auto *band = new QVBoxLayout(Panel_ToolBar);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);

    Panel_TopToolBar = new ui::TPanel(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setColor(Qt::white);
    Panel_TopToolBar->setFixedHeight(5);
    band->addWidget(Panel_TopToolBar);

    ToolBar1 = new ui::TToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    // Without this the widget would not paint the white window colour set in its palette below.
    ToolBar1->setAutoFillBackground(true);
    QPalette white = ToolBar1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ToolBar1->setPalette(white);
    band->addWidget(ToolBar1);

    Panel_Separator_1 = new ui::TPanel(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addControl(Panel_Separator_1);

    Bevel_Panel = new ui::TBevel(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFixedHeight(3);
    band->addWidget(Bevel_Panel);

    outer->addWidget(Panel_ToolBar);
    m_client = new QVBoxLayout;
    m_client->setContentsMargins(0, 0, 0, 0);
    m_client->setSpacing(0);
    // The outer layout takes ownership of m_client, and the stretch of 1 gives it the height the
    // fixed band does not use.
    outer->addLayout(m_client, 1);
}

TF_Global_Form5::~TF_Global_Form5() = default;

void TF_Global_Form5::setClientSize(int width, int height)
{
    resize(width, height);
}

// Centres once, so a window the user has moved is not pulled back when shown again. With an
// available area of 1920 by 1040 and a window of 720 by 400, the centres are (959, 519) and (359,
// 199), which puts the window at (600, 320). Without a primary screen it stays where it is.
void TF_Global_Form5::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ui::Form::showEvent(event);
}

} // namespace vexor::frame
