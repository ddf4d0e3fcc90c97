#pragma once
// Data-aware controls that show one field of a data source's current record
// besides the edits of TDBEdit.h (FieldDataLink, DataLink.h):
//
//  - TcxDBDateEdit: a date typed as dd/mm/yyyy (an empty text is Null);
//  - TDBCheckBox: ticked when the field's text is ValueChecked; a click puts
//    the dataset into editing and writes ValueChecked or ValueUnchecked at once;
//  - TcxDBRadioGroup: one button per item, its stored value in Values; a pick
//    writes the value at once; a value of no item checks no button;
//  - TDBText: a label with the field's display text (DisplayFormat applied).
//
// Each declares its original class, so HabilitaControles enables or disables
// the check box, radio group and date edit and never makes them read-only.
// Events go through the application's guard: OnClick (check box: every click
// and every change of state, from the user or from the record), OnChange,
// OnEnter, OnExit (FocusEvents.h: a move between controls of the form).
#include "platform/ui/Events.h"
#include "platform/ui/FieldLinkedControl.h"
#include "platform/ui/FocusEvents.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <vector>
class QRadioButton;
namespace vexor::db {
class DataSource;
class Field;
} // namespace vexor::db
namespace vexor::ui {

class TcxDBDateEdit : public QLineEdit, public FieldLinkedControl, public FocusEvents {
    Q_OBJECT
public:
    explicit TcxDBDateEdit(QWidget *parent = nullptr);
    ~TcxDBDateEdit() override;
    void UpdateRecord();
    TNotifyEvent OnChange;
protected:
    bool CanExit() override;
};

class TDBCheckBox : public QCheckBox, public FieldLinkedControl, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);
    ~TDBCheckBox() override;
    QString ValueChecked = QStringLiteral("True"), ValueUnchecked = QStringLiteral("False");
    // Clicks the box as the user does.
    void userClick();
    TNotifyEvent OnClick;
protected:
    void nextCheckState() override;
private:
    bool m_showing = false;
};

class TcxDBRadioGroup : public QGroupBox, public FieldLinkedControl {
    Q_OBJECT
public:
    explicit TcxDBRadioGroup(QWidget *parent = nullptr);
    ~TcxDBRadioGroup() override;
    // Captions and their stored values, in order; Columns buttons per row.
    void setItems(const QStringList &captions, const QStringList &values, int columns = 1);
    int ItemIndex() const;
    // Picks item `index` as the user does.
    void pick(int index);
    TNotifyEvent OnChange;
private:
    void show(const QString &text);
    QStringList m_values;
    std::vector<QRadioButton *> m_buttons;
    bool m_showing = false;
};

class TDBText : public QLabel, public FieldLinkedControl {
    Q_OBJECT
public:
    explicit TDBText(QWidget *parent = nullptr);
    ~TDBText() override;
    TNotifyEvent OnClick;
protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vexor::ui
