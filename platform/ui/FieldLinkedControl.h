#pragma once
// What every data-aware control says about its field: the data source, the
// field's name and the field itself, all held by the control's
// FieldDataLink (DataLink.h), which the control owns as a child.
#include <QString>

namespace vexor::db {
class DataSource;
class Field;
} // namespace vexor::db

namespace vexor::ui {

class FieldDataLink;

class FieldLinkedControl {
public:
    db::DataSource *DataSource() const;
    void setDataSource(db::DataSource *source);
    QString DataField() const;
    void setDataField(const QString &name);
    db::Field *Field() const;

protected:
    explicit FieldLinkedControl(FieldDataLink *link) : m_link(link) {}
    ~FieldLinkedControl() = default;
    FieldLinkedControl(const FieldLinkedControl &) = delete;
    FieldLinkedControl &operator=(const FieldLinkedControl &) = delete;

    FieldDataLink *m_link;
};

} // namespace vexor::ui
