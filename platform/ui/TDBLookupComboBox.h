#pragma once
// Data-aware lookup combo (TDBLookupComboBox) as the screens use it unbound:
// the rows of ListSource's dataset, each shown by ListField and keyed by
// KeyField. KeyValue is the key of the chosen row; setting it (from code or
// by the user) also moves the list dataset to that row, as the original did.
// A key that no row holds stays the KeyValue and shows no text.
//
// Events (through the application's guard): OnClick and then OnCloseUp after
// a pick by the user; none when code sets KeyValue. OnEnter, OnExit
// (FocusEvents.h).
#include "platform/db/DataSource.h"
#include "platform/db/Variant.h"
#include "platform/ui/Events.h"
#include "platform/ui/FocusEvents.h"
#include <QComboBox>
#include <QPointer>
#include <QString>
namespace vexor::ui {
class TDBLookupComboBox : public QComboBox, public FocusEvents {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    ~TDBLookupComboBox() override;
    db::DataSource *ListSource() const { return m_listSource; }
    void setListSource(db::DataSource *source);
    QString KeyField, ListField;
    db::Variant KeyValue() const { return m_keyValue; }
    void setKeyValue(const db::Variant &value);
    // Re-reads the rows of the list dataset (after it was reopened).
    void refreshList();
    // Picks row `index` of the list as the user does (click, then close-up).
    void pick(int index);
    TNotifyEvent OnClick, OnCloseUp;
private:
    void showKey();
    QPointer<db::DataSource> m_listSource;
    db::Variant m_keyValue;
    bool m_filling = false;
};
} // namespace vexor::ui
