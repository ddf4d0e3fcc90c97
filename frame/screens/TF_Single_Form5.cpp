/*
 * Supplies the common frame of the simple screens: an exit button, an Esc menu item that works
 * through it, and the binding of the form events to virtual handlers. The free functions build the
 * tool buttons and the OK/Cancel band, which TFilter5 uses as well although it is not a
 * descendant. Widgets are created with a Qt parent, so the raw pointers kept here do not own them.
 */
#include "frame/screens/TF_Single_Form5.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

#include <QStyle>
#include <QVBoxLayout>

namespace vexor::frame {

void setNavyButtonText(QWidget *button)
{
    // Navy only while the button can be pressed: a disabled one keeps the
    // grey text people read as "not now".
    QPalette p = button->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    // The inactive group is set too, or the caption would change colour whenever its window lost
    // the focus.
    p.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    button->setPalette(p);
}

ui::SpeedButton *makeToolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new ui::SpeedButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setFixedSize(65, 26);
    b->setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8, true));
    setNavyButtonText(b);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Returns the four pointers only: the caller places the panel in its layout and binds both clicks.
// The panel belongs to the form and the tool bar to the panel, so all of it goes with the form.
OkCancelBand makeOkCancelBand(QWidget *form, const QString &toolBarName, const QString &okName,
                              const QString &cancelName)
{
    OkCancelBand band;
    band.panel = new ui::TPanel(form);
    band.panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    band.panel->setColor(Qt::white);
    band.panel->setFixedHeight(37);
    auto *layout = new QVBoxLayout(band.panel);
    // 4 above and 4 below leave 37 - 8 = 29 for the tool bar, enough for its buttons of 26.
    layout->setContentsMargins(0, 4, 0, 4);
    band.toolBar = new ui::TToolBar(band.panel);
    band.toolBar->setObjectName(toolBarName);
    layout->addWidget(band.toolBar);
    band.ok = makeToolButton(band.toolBar, okName, QStringLiteral("&OK"), {});
    band.toolBar->addControl(band.ok);
    band.cancel = makeToolButton(band.toolBar, cancelName, QStringLiteral("&Cancela"), {});
    band.toolBar->addControl(band.cancel);
    return band;
}

TF_Single_Form5::TF_Single_Form5(QWidget *owner)
    : TF_Global_Form5(owner)
{
    declareOriginalClass(this, "TF_Single_Form5", "TF_Global_Form5");
    setObjectName(QStringLiteral("F_Single_Form5"));
    // The list replaces the default flags; the maximize button is left out of it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    KeyPreview = true;

    B_Sair = makeToolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    ToolBar1->addControl(B_Sair);

    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    // The lambdas call virtual methods at event time, when the object is complete, so a
    // descendant's override is reached although the binding happens in the base constructor.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnDestroy = [this](QObject *s) { FormDestroy(s); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate(QObject *)
{
    // Pending events are handled during creation, so other handlers may run before a descendant's
    // code after this call does.
    ui::Application::instance().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject *) {}

void TF_Single_Form5::FormDestroy(QObject *) {}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    // Key goes by reference, as the rule may take it away from the control. The last argument is
    // where this form differs from TFilter5: here a memo keeps Enter for a new line.
    ui::applyEnterRule(*this, Key, true);
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    // Through the button, so a descendant that rebinds B_Sair gets Esc too.
    B_Sair->Click();
}

} // namespace vexor::frame
