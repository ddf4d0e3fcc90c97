#pragma once
// The link between a dataset and the controls that show it (the original
// engine's TDataSource), without any widget: data-aware controls and the grid
// (platform/ui) connect to its signals and call its DataSet.
//
// Signals, and when the dataset sends them (never while DisableControls is in
// force; EnableControls then sends dataSetChanged once):
//   activeChanged()          Open, Close
//   stateChanged()           every change of State (the OnStateChange slot too)
//   dataSetChanged()         rows changed as a whole: open, filter, insert,
//                            delete, post, cancel, EnableControls
//   dataSetScrolled(n)       the current record moved by n records
//   recordChanged(field)     a field of the current record changed (nullptr:
//                            the whole record); the OnDataChange slot too
//   updateData()             Post is about to run: controls write their pending
//                            text into the fields now (OnUpdateData too)
//   layoutChanged()          the fields were made anew
//
// QObject: the screen owns it. Holds its dataset by QPointer.
#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace vexor::db {

class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    vexor::db::DataSet *DataSet() const { return m_dataSet; }
    void setDataSet(vexor::db::DataSet *dataSet);

    bool Enabled = true;
    bool AutoEdit = true;
    DataSetState State() const;
    // The original's Edit of a data source: puts a browsing dataset into
    // editing when AutoEdit is on.
    void Edit();

    std::function<void(DataSource &)> OnStateChange;
    std::function<void(DataSource &, Field *)> OnDataChange;
    std::function<void(DataSource &)> OnUpdateData;

    // Internal: the dataset's notifications.
    enum class Event { Active, State, DataSet, Scrolled, Record, UpdateData, Layout };
    void notify(Event event, Field *field = nullptr, int distance = 0);

signals:
    void activeChanged();
    void stateChanged();
    void dataSetChanged();
    void dataSetScrolled(int distance);
    void recordChanged(vexor::db::Field *field);
    void updateData();
    void layoutChanged();

private:
    QPointer<vexor::db::DataSet> m_dataSet;
};

} // namespace vexor::db
