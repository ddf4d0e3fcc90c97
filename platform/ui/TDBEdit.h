#pragma once
// Data-aware one-line edit (TDBEdit) and memo (TDBMemo): the text of one
// field of a data source's current record (FieldDataLink, DataLink.h).
//
// The pending text reaches the field before a Post (updateData), when the
// focus leaves for another control of the form (FocusEvents.h; a text the
// field refuses keeps the focus), or on UpdateRecord(). ReadOnly blocks
// typing. The edit shows the field's display text (DisplayFormat) unless it
// has the focus and may modify the field; the memo shows the field's text.
//
// Events (through the application's guard):
//   OnEnter   the focus came in from another control of the form
//   OnExit    the focus left for another control, after the pending text was written
//   OnClick   a mouse click
//   OnChange  the text changed (by the user or by the record)
#include "platform/ui/Events.h"
#include "platform/ui/FieldLinkedControl.h"
#include "platform/ui/FocusEvents.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace vexor::db {
class DataSource;
class Field;
} // namespace vexor::db

namespace vexor::ui {


class TDBEdit : public QLineEdit, public FieldLinkedControl, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    // Writes the pending text into the field now.
    void UpdateRecord();

    TNotifyEvent OnClick, OnChange;

protected:
    void DoEnter() override;
    bool CanExit() override;
    bool DoExit() override;
    void FocusForgotten() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TDBMemo : public QPlainTextEdit, public FieldLinkedControl, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    ~TDBMemo() override;

    void UpdateRecord();
    // Characters the user may type; 0 = no limit. Text from the record is shown whole.
    int MaxLength = 0;

    TNotifyEvent OnClick, OnChange;

protected:
    bool CanExit() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vexor::ui
