#include "platform/ui/DataLink.h"
#include "platform/ui/FieldLinkedControl.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vexor::ui {

FieldDataLink::FieldDataLink(QObject *control, std::function<QString()> read,
                             std::function<void(const QString &)> show)
    : QObject(control), m_control(control), m_read(std::move(read)), m_show(std::move(show))
{
}

void FieldDataLink::setShows(Shows shows)
{
    m_shows = shows;
    if (!m_modified)
        Reset();
}

void FieldDataLink::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    if (!m_modified)
        Reset();
}

QString FieldDataLink::fieldText(const db::Field &field) const
{
    switch (m_shows) {
    case Shows::EditText:
        break;
    case Shows::DisplayText:
        if (!field.IsBlob())
            return field.DisplayText();
        break;
    case Shows::DisplayTextUnlessFocused:
        if (!field.IsBlob() && !(m_focused && CanModify()))
            return field.DisplayText();
        break;
    }
    return field.Text();
}

void FieldDataLink::setDataSource(db::DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &db::DataSource::activeChanged, this, [this] {
            Reset();
            // Once more when an open is over: its AfterOpen handler may set
            // the fields' display formats.
            db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
            if (!ds || !ds->Active() || QCoreApplication::closingDown())
                return;
            QMetaObject::invokeMethod(this, [this] {
                if (!m_modified)
                    Reset();
            }, Qt::QueuedConnection);
        });
        connect(source, &db::DataSource::dataSetChanged, this, &FieldDataLink::Reset);
        connect(source, &db::DataSource::layoutChanged, this, &FieldDataLink::Reset);
        connect(source, &db::DataSource::dataSetScrolled, this, [this](int) { Reset(); });
        connect(source, &db::DataSource::recordChanged, this, [this](db::Field *f) {
            if (!f || f == Field())
                Reset();
        });
        connect(source, &db::DataSource::updateData, this, &FieldDataLink::UpdateRecord);
    }
    Reset();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    Reset();
}

db::Field *FieldDataLink::Field() const
{
    db::DataSet *ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() && !m_fieldName.isEmpty() ? ds->FindField(m_fieldName) : nullptr;
}

bool FieldDataLink::CanModify() const
{
    db::Field *f = Field();
    return f && !f->ReadOnly && m_source->DataSet()->CanModify();
}

void FieldDataLink::edited()
{
    if (m_showing)
        return;
    db::Field *f = Field();
    if (!f)
        return;
    db::DataSet *ds = m_source->DataSet();
    if (ds->State() == db::dsBrowse && m_source->AutoEdit) {
        const QString typed = m_read();
        m_source->Edit(); // may show the record again: keep what was typed
        if (m_read() != typed) {
            m_showing = true;
            m_show(typed);
            m_showing = false;
        }
    }
    m_modified = true;
}

void FieldDataLink::UpdateRecord()
{
    if (!m_modified)
        return;
    db::Field *f = Field();
    if (!f) {
        m_modified = false;
        return;
    }
    const db::DataSetState state = m_source->DataSet()->State();
    if (state != db::dsEdit && state != db::dsInsert)
        return;
    f->setText(m_read());
    m_modified = false;
}

void FieldDataLink::Reset()
{
    if (m_showing)
        return;
    m_modified = false;
    db::Field *f = Field();
    m_showing = true;
    m_show(f ? fieldText(*f) : QString());
    m_showing = false;
}

db::DataSource *FieldLinkedControl::DataSource() const { return m_link->DataSource(); }
void FieldLinkedControl::setDataSource(db::DataSource *source) { m_link->setDataSource(source); }
QString FieldLinkedControl::DataField() const { return m_link->FieldName(); }
void FieldLinkedControl::setDataField(const QString &name) { m_link->setFieldName(name); }
db::Field *FieldLinkedControl::Field() const { return m_link->Field(); }

} // namespace vexor::ui
