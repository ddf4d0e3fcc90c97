#pragma once
// The data navigator (TDBNavigator): a row of buttons that move, insert,
// delete, edit, post, cancel and refresh a data source's dataset. Only the
// buttons in VisibleButtons show. A delete asks "Delete record?" first when
// ConfirmDelete is on (the default); BtnClick runs a button as a click does.
//
// The buttons are QToolButtons named as their TNavigateBtn ("nbInsert", ...).
// Buttons are enabled as the original enables them: moves when there are
// rows to move to, delete and edit on a browsing non-empty dataset, post and
// cancel while editing, insert and refresh while the dataset is open.
//
// Events: BeforeAction(button) may throw the silent abort to cancel; OnClick
// after the action. Errors of an action go to the application's guard.
#include "platform/ui/Events.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

#include "platform/db/DataSource.h"

namespace vexor::ui {

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
inline constexpr int kNavigateBtnCount = 10;
using TButtonSet = unsigned;
constexpr TButtonSet navButton(TNavigateBtn b) { return 1u << b; }
inline constexpr TButtonSet kAllNavButtons = (1u << kNavigateBtnCount) - 1;

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget *parent = nullptr);
    ~TDBNavigator() override;

    db::DataSource *DataSource() const { return m_source; }
    void setDataSource(db::DataSource *source);

    TButtonSet VisibleButtons() const { return m_visible; }
    void setVisibleButtons(TButtonSet buttons);
    bool ConfirmDelete = true;

    // Runs a button's action as a click does (the button need not show).
    void BtnClick(TNavigateBtn button);
    QToolButton *button(TNavigateBtn button) const { return m_buttons[button]; }

    std::function<void(QObject *Sender, TNavigateBtn Button)> BeforeAction;
    std::function<void(QObject *Sender, TNavigateBtn Button)> OnClick;

private:
    void refreshButtons();
    QPointer<db::DataSource> m_source;
    QToolButton *m_buttons[kNavigateBtnCount];
    TButtonSet m_visible = kAllNavButtons;
};

} // namespace vexor::ui
