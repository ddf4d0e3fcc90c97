/*
 * Builds a row of tool buttons that act on the dataset behind a data source. A click goes to
 * BtnClick, which runs BeforeAction, the dataset call and OnClick in that order inside the
 * application's guard. Signals from the source, and the end of BtnClick itself, lead to
 * refreshButtons, which works out from the dataset's state which buttons are enabled. Visibility
 * is a separate matter, held as a bit mask with one bit per button.
 */
#include "platform/ui/TDBNavigator.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OriginalClass.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vexor::ui {

namespace {
struct NavButtonText {
    const char *name;
    const char *glyph;
    const char *hint;
};
// Rows are picked by the numeric value of TNavigateBtn, so their order must match the enum: row 4
// is nbInsert and becomes button 4.
constexpr NavButtonText kNavButtons[kNavigateBtnCount] = {
    {"nbFirst",  "|<",       "First record"},
    {"nbPrior",  "<",        "Prior record"},
    {"nbNext",   ">",        "Next record"},
    {"nbLast",   ">|",       "Last record"},
    {"nbInsert", "+",        "Insert record"},
    {"nbDelete", "-",        "Delete record"},
    {"nbEdit",   "^",        "Edit record"},
    {"nbPost",   "\u2713",   "Post edit"},
    {"nbCancel", "x",        "Cancel edit"},
    {"nbRefresh", "\u21bb",  "Refresh data"},
};
} // namespace

TDBNavigator::TDBNavigator(QWidget *parent)
    : QWidget(parent)
{
    declareOriginalClass(this, "TDBNavigator", "TCustomPanel");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kNavigateBtnCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(kNavButtons[i].name));
        b->setText(QString::fromUtf8(kNavButtons[i].glyph));
        b->setToolTip(QString::fromUtf8(kNavButtons[i].hint));
        b->setFixedSize(24, 22);
        layout->addWidget(b);
        m_buttons[i] = b;
        // The lambda needs its own copy of the button's value, because i changes with each turn of
        // the loop.
        const auto which = TNavigateBtn(i);
        connect(b, &QToolButton::clicked, this, [this, which] { BtnClick(which); });
    }
    setVisibleButtons(kAllNavButtons);
}

TDBNavigator::~TDBNavigator() = default;

void TDBNavigator::setDataSource(db::DataSource *source)
{
    // Dropping the links to the old source keeps its signals from refreshing a navigator that now
    // shows another one. m_source is a QPointer, so it is null here if that source was destroyed.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        for (auto signal : {&db::DataSource::activeChanged, &db::DataSource::stateChanged,
                            &db::DataSource::dataSetChanged})
            connect(source, signal, this, &TDBNavigator::refreshButtons);
        // Moving to another row can change Bof and Eof, on which the four move buttons depend.
        connect(source, &db::DataSource::dataSetScrolled, this, [this](int) { refreshButtons(); });
    }
    refreshButtons();
}

void TDBNavigator::setVisibleButtons(TButtonSet buttons)
{
    m_visible = buttons;
    // Bit i stands for button i: a mask of 17 (1 + 16) shows nbFirst and nbInsert and hides the
    // rest.
    for (int i = 0; i < kNavigateBtnCount; ++i)
        m_buttons[i]->setVisible(buttons & (1u << i));
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    // An exception in BeforeAction or in the dataset call leaves the lambda early, so OnClick is
    // not reached. The plain returns below skip it in the same way.
    Application::instance().Guard(this, [&] {
        db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
        if (!ds || !ds->Active())
            return;
        if (BeforeAction)
            BeforeAction(this, button);
        switch (button) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbDelete:
            // An empty dataset has no row to delete while browsing. During an insert the call goes
            // on, even when the dataset holds no other rows.
            if (ds->IsEmpty() && ds->State() == db::dsBrowse)
                return;
            if (ConfirmDelete && MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->CheckBrowseMode(); break;
        }
        if (OnClick)
            OnClick(this, button);
    });
    // Stands outside the guarded lambda, so the buttons are also brought up to date after a
    // refused or failed action.
    refreshButtons();
}

void TDBNavigator::refreshButtons()
{
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    const bool editing = active && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
    const bool browsing = active && !editing;
    // IsEmpty is asked only while browsing. During an insert into an empty dataset this is
    // therefore false and nbDelete stays enabled, which agrees with the test in BtnClick.
    const bool empty = !active || (browsing && ds->IsEmpty());
    const bool upEnabled = browsing && !empty && !ds->Bof();
    const bool downEnabled = browsing && !empty && !ds->Eof();
    m_buttons[nbFirst]->setEnabled(upEnabled);
    m_buttons[nbPrior]->setEnabled(upEnabled);
    m_buttons[nbNext]->setEnabled(downEnabled);
    m_buttons[nbLast]->setEnabled(downEnabled);
    m_buttons[nbInsert]->setEnabled(active);
    m_buttons[nbDelete]->setEnabled(active && !empty);
    m_buttons[nbEdit]->setEnabled(browsing && !empty);
    m_buttons[nbPost]->setEnabled(editing);
    m_buttons[nbCancel]->setEnabled(editing);
    m_buttons[nbRefresh]->setEnabled(active);
}

} // namespace vexor::ui
