#pragma once
// The table model under the data grids: the rows of a data source's dataset,
// fetched lazily, one model column per column the grid shows.
//
// Rows are the records the dataset has read so far (DataSet::valueAt);
// canFetchMore/fetchMore read on in blocks of kFetchBlock as the view scrolls,
// so opening a large result reads only what the screen shows. Texts are the
// fields' display texts (DisplayFormat applied); Null shows empty.
//
// The model follows the data source: a new layout, an open or close, a
// filter, a post or delete reset it; rows read by moving the cursor are
// appended; a field change repaints its row. It never moves the dataset.
#include "platform/db/DataSource.h"
#include "platform/db/Variant.h"

#include <QAbstractTableModel>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace vexor::db {
class DataSet;
class Field;
class Variant;
} // namespace vexor::db

class QAbstractItemView;

namespace vexor::ui {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFetchBlock = 64;

    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;

    // The field shown in each model column, and the header texts.
    void setColumns(const QStringList &fieldNames, const QStringList &titles);
    const QStringList &fieldNames() const { return m_fields; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Catches up with rows the dataset read by itself (a move, RecordCount).
    void syncRowCount();
    // Rebuilds everything from the dataset.
    void reset();

    // The stored value under a cell (Null when there is none).
    db::Variant valueAt(const QModelIndex &index) const;

    // The display text of a value of `field` (DisplayFormat applied).
    static QString displayText(const db::Field &field, const db::Variant &value);

    // The column the view's current cell last stood in (-1: none yet); it
    // outlives a reopen, which takes the current cell away with the rows.
    int keptColumn() const { return m_keptColumn; }
    void keepColumn(int column) { m_keptColumn = column; }

signals:
    // The dataset's layout or open state changed: the grid rebuilds its columns.
    void layoutNeeded();
    // The dataset's current record moved (or a field of it changed).
    void currentRecordMoved();

private:
    QPointer<db::DataSource> m_source;
    QStringList m_fields;
    QStringList m_titles;
    QList<int> m_fieldIndex;
    int m_rows = 0;
    int m_keptColumn = -1;
    void resolveFields();
};

// What the data grids share about the current row. `syncing` is the grid's
// flag that keeps the two directions from echoing each other.
//
// The column of the view's current cell; without one (the rows went with a
// reopen), the column it last had, within the model's columns; -1 when the
// model has none. So the grid's SelectedIndex and the view's FocusedColumn
// stay where the user put them across a reopen.
int currentColumn(const QAbstractItemView &view, const DataSetModel &model);
// Puts the view's current cell on the dataset's record, keeping the column.
void showDataSetRecord(QAbstractItemView &view, DataSetModel &model, db::DataSet *ds, bool &syncing);
// Moves the dataset to the row the user made current, through the
// application's guard for `view`; false when there was nothing to move.
bool moveDataSetToRow(QAbstractItemView &view, db::DataSet *ds, const QModelIndex &current,
                      const QModelIndex &previous, bool &syncing);

} // namespace vexor::ui
