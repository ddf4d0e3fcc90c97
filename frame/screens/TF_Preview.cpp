/*
 * Shows a report in a modal window with page navigation, zoom and printing around a viewer.
 * Execute gives the viewer the report and shows the window; the first entry into the page-number
 * field then generates the pages, and the Executed flag keeps later entries from doing so again.
 * That field is the centre of keyboard control: its key handler scrolls and turns pages, and
 * leaving it goes to the typed page. The viewer reports back through its page and status events,
 * which update the field and the status line.
 */
#include "frame/screens/TF_Preview.h"

#include "frame/screens/TF_Single_Form5.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TNumEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <string_view>

namespace vexor::frame {

TF_Preview *F_Preview = nullptr;

namespace {

// One zoom choice. The percentage is read only when the setting is zsPercentage; in the other rows
// it has no effect.
struct ZoomItem {
    std::string_view text;
    report::ReportViewer::TZoomSetting setting;
    int percent;
};
// The captions fill the combo box in this order and are also the key by which a choice is found
// again, so they must stay distinct. The page-width row has to stay first, because FormShow
// selects index 0 to match the viewer's starting zoom.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", report::ReportViewer::zsPageWidth,  100},
    {"Página Inteira",    report::ReportViewer::zsWholePage,  100},
    {"Tamanho Normal",    report::ReportViewer::zsPercentage, 100},
    {"10%",               report::ReportViewer::zsPercentage, 10},
    {"25%",               report::ReportViewer::zsPercentage, 25},
    {"50%",               report::ReportViewer::zsPercentage, 50},
    {"75%",               report::ReportViewer::zsPercentage, 75},
    {"100%",              report::ReportViewer::zsPercentage, 100},
    {"150%",              report::ReportViewer::zsPercentage, 150},
};

// The length is passed along because a string_view need not end in a null character. The captions
// hold accented letters, hence UTF-8.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The button takes no focus, so a click leaves the page-number field focused and does not run its
// exit handler, which would first jump to the number in the field.
ui::SpeedButton *pageButton(QWidget *parent, const char *name, const QString &caption, const char *hint)
{
    auto *b = new ui::SpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Builds the window from top to bottom: tool bar with the paging and zoom panels, viewer, status
// line. The events are connected last, when every control they use exists. No report is generated
// here.
TF_Preview::TF_Preview(QWidget *owner) : ui::Form(owner)
{
    ui::declareOriginalClass(this, "TF_Preview", "TForm");
    setObjectName(QStringLiteral("F_Preview"));
    setCaption(QStringLiteral("Visualização"));
    setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new ui::TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->ButtonHeight = 50;
    B_Sair = makeToolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Sair->setFixedHeight(50);
    B_Imprime = makeToolButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    B_Imprime->setFixedHeight(50);
    ToolButton7 = new ui::TToolSeparator(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    Panel4 = new ui::TPanel(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(2, 0, 2, 0);

    Panel2 = new ui::TPanel(Panel4);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShadow(QFrame::Sunken);
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(4, 1, 4, 2);
    p2->setSpacing(1);
    Label1 = new QLabel(QStringLiteral("Paginação"), Panel2);
    p2->addWidget(Label1);
    auto *nav = new QHBoxLayout;
    SpeedButton3 = pageButton(Panel2, "SpeedButton3", QStringLiteral("|<"), "Primeira página");
    SpeedButton4 = pageButton(Panel2, "SpeedButton4", QStringLiteral("<"), "Página anterior");
    NumEdit1 = new ui::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(ui::TNumEdit::taCenter);
    // Page numbers are whole, so the field takes no decimals; NumEdit1Exit still rounds the value
    // through its format.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 10, true));
    NumEdit1->setFixedSize(60, 24);
    SpeedButton5 = pageButton(Panel2, "SpeedButton5", QStringLiteral(">"), "Próxima página");
    SpeedButton6 = pageButton(Panel2, "SpeedButton6", QStringLiteral(">|"), "Última página");
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4),
                       static_cast<QWidget *>(NumEdit1), static_cast<QWidget *>(SpeedButton5),
                       static_cast<QWidget *>(SpeedButton6)})
        nav->addWidget(w);
    p2->addLayout(nav);
    p4->addWidget(Panel2);

    Panel3 = new ui::TPanel(Panel4);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShadow(QFrame::Sunken);
    auto *p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(4, 1, 4, 2);
    p3->setSpacing(1);
    Label2 = new QLabel(QStringLiteral("Zoom"), Panel3);
    p3->addWidget(Label2);
    KalmetComboBox1 = new QComboBox(Panel3);
    KalmetComboBox1->setObjectName(QStringLiteral("KalmetComboBox1"));
    KalmetComboBox1->setToolTip(QStringLiteral("Zoom"));
    KalmetComboBox1->setEditable(false);
    KalmetComboBox1->setFixedHeight(24);
    KalmetComboBox1->setMinimumWidth(150);
    for (const ZoomItem &z : kZoomItems)
        KalmetComboBox1->addItem(text(z.text));
    p3->addWidget(KalmetComboBox1);
    p4->addWidget(Panel3);
    // The controls are added to the tool bar in display order, and only after the two inner panels
    // have been filled.
    for (QWidget *w : {static_cast<QWidget *>(B_Sair), static_cast<QWidget *>(B_Imprime),
                       static_cast<QWidget *>(ToolButton7), static_cast<QWidget *>(Panel4)})
        ToolBar1->addControl(w);
    layout->addWidget(ToolBar1);

    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->BackgroundColor = palette().color(QPalette::Dark);
    ppViewer1->PageColor = palette().color(QPalette::Base);
    ppViewer1->PageBorder = 30;
    // Must agree with the first zoom caption, which FormShow displays without applying it.
    ppViewer1->setZoomSetting(report::ReportViewer::zsPageWidth);
    layout->addWidget(ppViewer1, 1);

    Panel1 = new ui::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto *p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    p1->addWidget(L_Status);
    layout->addWidget(Panel1);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addItem(QStringLiteral("N1"), QStringLiteral("-"));
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                       QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = PopupMenu1->addItem(QStringLiteral("N3"), QStringLiteral("-"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    // The menu belongs to the whole form, not to the viewer alone, so its items with Ctrl+P,
    // Ctrl+G, Ctrl+Z and Escape are not tied to one control.
    setPopupMenu(PopupMenu1);

    // Tab moves from the page number to the zoom box, which also counts as leaving the page field
    // and so goes to the typed page.
    setTabOrder(NumEdit1, KalmetComboBox1);

    OnShow = [this](QObject *s) { FormShow(s); };
    NumEdit1->OnEnter = [this](QObject *s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject *s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { NumEdit1KeyDown(s, k, m); };
    ppViewer1->OnPageChange = [this](QObject *s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](QObject *s) { ppViewer1StatusChange(s); };
    // The activated signal is sent when the user picks an entry, even the current one again, and
    // not when code changes the index.
    connect(KalmetComboBox1, &QComboBox::activated, this,
            [this](int) { ui::Application::instance().Guard(KalmetComboBox1, [&] { KalmetComboBox1Change(KalmetComboBox1); }); });
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject *s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { SpeedButton6Click(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Imprime1->OnClick = [this](QObject *s) { Imprime1Click(s); };
    Irparapgina1->OnClick = [this](QObject *s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](QObject *s) { Zoom1Click(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
    // The size for the restored window; Execute sets the maximized state before showing it.
    resize(900, 700);
}

TF_Preview::~TF_Preview() = default;

// The report must be set before ShowModal, because showing the window is what starts the
// generation. The call blocks until the window closes, and Report has to stay alive for that long.
void TF_Preview::Execute(report::TppReport *Report)
{
    ppViewer1->setReport(Report);
    setWindowState(Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // The page-number field is first in tab order: the screen opens with it
    // focused, and its first entry generates the report. A window that is not
    // made active (no window manager) gets the entry all the same.
    NumEdit1->setFocus(Qt::TabFocusReason);
    // If the focus arrives later after all, the Executed flag makes that second entry do nothing,
    // so the report is still generated once.
    if (!NumEdit1->hasFocus() && NumEdit1->OnEnter)
        ui::Application::instance().Guard(NumEdit1, [this] { NumEdit1->OnEnter(NumEdit1); });
}

void TF_Preview::FormShow(QObject *)
{
    // Clearing the flag lets a window that is shown again generate its report anew.
    Executed = false;
    // Shown, not applied: the viewer starts at the page width already.
    QSignalBlocker block(KalmetComboBox1);
    KalmetComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    if (Executed)
        return;
    // Set before the generation starts, so another entry while generate is running cannot start a
    // second one. It also stays set if generate throws, so moving in and out of the field does not
    // try again.
    Executed = true;
    ppViewer1->generate();
}

// Also called for Enter in the key handler. The value is formatted without decimals and read back
// as an integer, so 3 gives "3" and then page 3.
void TF_Preview::NumEdit1Exit(QObject *)
{
    const int page = ui::FormatFloat(QStringLiteral("0"), NumEdit1->Value()).toInt();
    ppViewer1->GotoPage(page);
}

// Lets the viewer be driven while the focus stays in the page field. QScrollBar limits setValue to
// its range, so the steps below need no checks of their own at the ends.
void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    const int bottom = v->maximum();
    // The keypad flag is masked out so that Ctrl with the keypad's Home or End works as well. Ctrl
    // together with Shift or Alt does not count.
    const bool ctrlAlone = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        // Scrolls ten steps until the top is reached, and only then turns back a page. With a step
        // of 20 and a position of 150, the target of -50 becomes 0; the next press turns the page.
        if (v->value() != 0) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else {
            ppViewer1->PriorPage();
            // The maximum is read again instead of using `bottom`, which was taken before the page
            // change. Landing at the foot of the earlier page keeps the reading continuous.
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // A page that fits the window has a maximum of 0, so the position already equals `bottom`
        // and the key turns the page at once. The new page starts at its top.
        if (v->value() != bottom) {
            v->setValue(v->value() + 10 * v->singleStep());
        } else {
            ppViewer1->NextPage();
            v->setValue(0);
        }
        break;
    case Qt::Key_Home:
        // Ctrl moves through the report, to its first or last page; without it Home and End stay
        // within the current page.
        if (ctrlAlone)
            ppViewer1->FirstPage();
        else
            v->setValue(0);
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->LastPage();
        else
            v->setValue(bottom);
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    default:
        break;
    }
}

// Keeps the field equal to the page on view, so leaving it without typing asks for the page
// already shown. It covers page changes from the buttons and the keys alike.
void TF_Preview::ppViewer1PageChange(QObject *) { NumEdit1->setValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject *) { L_Status->setText(ppViewer1->Status()); }

// Finds the row by its caption and applies either a percentage or a fitting mode: "75%" calls
// setZoomPercentage(75), while "Página Inteira" calls setZoomSetting(zsWholePage).
void TF_Preview::KalmetComboBox1Change(QObject *)
{
    const QString chosen = KalmetComboBox1->currentText();
    for (const ZoomItem &z : kZoomItems) {
        if (text(z.text) != chosen)
            continue;
        if (z.setting == report::ReportViewer::zsPercentage)
            ppViewer1->setZoomPercentage(z.percent);
        else
            ppViewer1->setZoomSetting(z.setting);
        break;
    }
    // The focus goes back to the page field so the scrolling and paging keys work again. Its entry
    // handler does nothing by then, as the report has been generated.
    setActiveControl(NumEdit1);
}

void TF_Preview::SpeedButton1Click(QObject *) { ppViewer1->Print(); }
void TF_Preview::SpeedButton2Click(QObject *) { Close(); }
void TF_Preview::SpeedButton3Click(QObject *) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(QObject *) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(QObject *) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(QObject *) { ppViewer1->LastPage(); }
void TF_Preview::B_ImprimeClick(QObject *) { ppViewer1->Print(); }
void TF_Preview::B_SairClick(QObject *) { Close(); }
// The menu items press the tool bar buttons instead of repeating their work, so both ways run the
// same handler.
void TF_Preview::Imprime1Click(QObject *) { B_Imprime->Click(); }
// Only moves the focus; the jump itself happens when the user presses Enter or leaves the field.
void TF_Preview::Irparapgina1Click(QObject *) { setActiveControl(NumEdit1); }
void TF_Preview::Zoom1Click(QObject *) { setActiveControl(KalmetComboBox1); }
void TF_Preview::Sair1Click(QObject *) { B_Sair->Click(); }

} // namespace vexor::frame
