#pragma once
// Data-aware combo box (TDBComboBox) in the drop-down-list style: the user
// picks one of Items, which becomes the text of one field of a data source's
// current record (FieldDataLink, DataLink.h).
//
// A pick (any change of the selection but the box showing the field) puts
// the dataset into editing (AutoEdit) and writes the item into the field at
// once, then fires OnChange. The box shows the field's text;
// a text that is no item shows no selection (ItemIndex -1). Items compare
// with the field's text without its trailing blanks (fixed-width columns).
// Sorted keeps Items in order as they are set.
//
// Events (through the application's guard): OnChange (a pick by the user),
// OnEnter, OnExit (FocusEvents.h), OnClick.
#include "platform/ui/Events.h"
#include "platform/ui/FieldLinkedControl.h"
#include "platform/ui/FocusEvents.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace vexor::db {
class DataSource;
class Field;
} // namespace vexor::db

namespace vexor::ui {


class TDBComboBox : public QComboBox, public FieldLinkedControl, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    ~TDBComboBox() override;


    QStringList Items() const;
    void setItems(const QStringList &items);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // The item the field's text names; -1 when none.
    int ItemIndex() const;
    QString Text() const { return currentText(); }
    // Picks an item as the user does (-1 clears the field).
    void pick(int index);

    TNotifyEvent OnChange, OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void show(const QString &text);
    bool m_sorted = false;
    bool m_showing = false;
};

} // namespace vexor::ui
