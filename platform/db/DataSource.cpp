/*
 * Relays a dataset's notifications to the controls linked to it, first as a Qt signal and then
 * through the matching callback if there is one. setDataSet tells the old and the new dataset
 * about the link, and the destructor detaches the last one. Events enter through notify, while
 * State and Edit go the other way and ask the dataset.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Field.h"

namespace vexor::db {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
}

void DataSource::setDataSet(vexor::db::DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachDataSource(this);
    // Emitted directly rather than through notify, so these signals go out even while Enabled is
    // false, and OnDataChange is not run.
    emit activeChanged();
    emit layoutChanged();
    emit dataSetChanged();
}

DataSetState DataSource::State() const
{
    return m_dataSet && Enabled ? m_dataSet->State() : dsInactive;
}

void DataSource::Edit()
{
    if (AutoEdit && m_dataSet && m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
}

void DataSource::notify(Event event, Field *field, int distance)
{
    // UpdateData passes a disabled source so that pending text can still reach the fields before
    // Post.
    if (!Enabled && event != Event::UpdateData)
        return;
    switch (event) {
    case Event::Active:
        emit activeChanged();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case Event::State:
        emit stateChanged();
        if (OnStateChange)
            OnStateChange(*this);
        break;
    case Event::DataSet:
        emit dataSetChanged();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case Event::Scrolled:
        emit dataSetScrolled(distance);
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case Event::Record:
        emit recordChanged(field);
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case Event::UpdateData:
        emit updateData();
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    case Event::Layout:
        emit layoutChanged();
        break;
    }
}

} // namespace vexor::db
