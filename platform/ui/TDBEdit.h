#pragma once
// Data-aware one-line edit (TDBEdit) and memo (TDBMemo): the text of one
// field of a data source's current record (FieldDataLink, DataLink.h).
//
// The pending text reaches the field before a Post (updateData), when the
// focus leaves, or on UpdateRecord(). ReadOnly blocks typing.
//
// Events (through the application's guard):
//   OnEnter   the focus came in
//   OnExit    the focus left, after the pending text was written
//   OnClick   a mouse click
//   OnChange  the text changed (by the user or by the record)
#include "platform/ui/Events.h"
#include "platform/ui/FieldLinkedControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace vexor::db {
class DataSource;
class Field;
} // namespace vexor::db

namespace vexor::ui {


class TDBEdit : public QLineEdit, public FieldLinkedControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    // Writes the pending text into the field now.
    void UpdateRecord();

    TNotifyEvent OnEnter, OnExit, OnClick, OnChange;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TDBMemo : public QPlainTextEdit, public FieldLinkedControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    ~TDBMemo() override;

    void UpdateRecord();
    // Characters the user may type; 0 = no limit. Text from the record is shown whole.
    int MaxLength = 0;

    TNotifyEvent OnEnter, OnExit, OnClick, OnChange;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vexor::ui
