#pragma once
// The field link of a data-aware edit (the original's TFieldDataLink): one
// field of a data source's current record.
//
// The control shows the field's text when the record moves or the field
// changes; typing puts the dataset into editing (DataSource::Edit, when
// AutoEdit) and marks the text pending. A field that may not be changed now
// (read-only, on a dataset that may not be modified, or browsing under a data
// source without AutoEdit) takes no typing: the keys and text that would
// change an edit are dropped, any other change is undone, and nothing is
// reported; the pending text is written into the
// field when the dataset asks for it before Post (updateData), when the
// focus leaves the control, or on UpdateRecord(). A write the field refuses
// (a number that is not one) raises and the text stays pending.
//
// Which text of the field the control shows (Shows): its edit text (Text),
// its display text (DisplayText, the DisplayFormat applied), or, as an edit
// box does, the edit text while the control is focused and may modify the
// field and the display text otherwise. Blob fields always show their text.
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace vexor::db {
class Field;
} // namespace vexor::db

namespace vexor::ui {

class FieldDataLink : public QObject {
    Q_OBJECT
public:
    // read(): the control's text now; show(text): put the field's text in the control.
    FieldDataLink(QObject *control, std::function<QString()> read, std::function<void(const QString &)> show);

    enum class Shows { EditText, DisplayText, DisplayTextUnlessFocused };
    void setShows(Shows shows);
    // The control got (true) or lost the focus: shows the other text unless one is pending.
    void setFocused(bool focused);

    db::DataSource *DataSource() const { return m_source; }
    void setDataSource(db::DataSource *source);
    const QString &FieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    db::Field *Field() const;

    // The control's text changed by the user; false (and the field's text
    // shown again) when the field may not be changed now.
    bool edited();
    // Whether the user may change the field now (see above).
    bool MayEdit() const;
    // A bound field that the user may not change now.
    bool Refuses() const { return Field() && !MayEdit(); }
    // Writes the pending text into the field (nothing when none is pending).
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    // Shows the field's current text, dropping what is pending.
    void Reset();
    bool CanModify() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString fieldText(const db::Field &field) const;

    QObject *m_control;
    std::function<QString()> m_read;
    std::function<void(const QString &)> m_show;
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    Shows m_shows = Shows::EditText;
    bool m_focused = false;
    bool m_modified = false;
    bool m_showing = false;
};

} // namespace vexor::ui
