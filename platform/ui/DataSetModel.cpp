/*
 * Presents the fetched records of a dataset as a table and keeps a view's current row and the
 * dataset's current record in step. Signals from the data source either reset the model or go
 * through syncRowCount(), which compares the dataset's fetched count with m_rows, the count the
 * view has been told of. Columns are field names resolved to indexes at each reset. The free
 * functions at the end carry the position both ways and share the caller's syncing flag, so that
 * one move doesn't set off the other.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/SysUtils.h"

#include <QAbstractItemView>

#include <algorithm>

namespace vexor::ui {

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

DataSetModel::~DataSetModel() = default;

db::DataSet *DataSetModel::dataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void DataSetModel::setDataSource(db::DataSource *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &db::DataSource::activeChanged, this, [this] { emit layoutNeeded(); reset(); });
        connect(source, &db::DataSource::layoutChanged, this, [this] { emit layoutNeeded(); reset(); });
        connect(source, &db::DataSource::dataSetChanged, this, [this] { reset(); });
        // The row count is brought up to date before the signal, since scrolling may have fetched
        // the very row the view is about to select.
        connect(source, &db::DataSource::dataSetScrolled, this, [this](int) {
            syncRowCount();
            emit currentRecordMoved();
        });
        connect(source, &db::DataSource::recordChanged, this, [this](db::Field *) {
            syncRowCount();
            db::DataSet *ds = dataSet();
            if (ds && ds->Active() && ds->RecNo() > 0 && !m_fields.isEmpty()) {
                // RecNo counts from 1 and rows from 0, so record 5 repaints row 4, across all
                // columns.
                const int row = ds->RecNo() - 1;
                emit dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1));
            }
        });
        connect(source, &QObject::destroyed, this, [this] { reset(); });
    }
    reset();
}

// Titles pair with field names by position. Names, indexes and row count change inside one reset,
// so the view doesn't see new columns with old indexes.
void DataSetModel::setColumns(const QStringList &fieldNames, const QStringList &titles)
{
    beginResetModel();
    m_fields = fieldNames;
    m_titles = titles;
    resolveFields();
    db::DataSet *ds = dataSet();
    m_rows = ds && ds->Active() ? ds->fetchedRecordCount() : 0;
    endResetModel();
}

// Keeps one entry per column, so m_fieldIndex and m_fields stay the same length. While the dataset
// is closed every entry is -1, which the readers treat as a blank cell.
void DataSetModel::resolveFields()
{
    m_fieldIndex.clear();
    db::DataSet *ds = dataSet();
    for (const QString &name : m_fields)
        m_fieldIndex.append(ds && ds->Active() ? ds->Fields.IndexOf(name) : -1);
}

void DataSetModel::reset()
{
    beginResetModel();
    resolveFields();
    db::DataSet *ds = dataSet();
    m_rows = ds && ds->Active() ? ds->fetchedRecordCount() : 0;
    endResetModel();
}

// Growth is announced as an insert, which spares the view's selection and scroll position: with
// m_rows at 50 and 80 records fetched, rows 50 to 79 are added. Qt wants beginInsertRows() before
// the count changes. A smaller count doesn't tell which rows went, so it takes a full reset.
void DataSetModel::syncRowCount()
{
    db::DataSet *ds = dataSet();
    const int now = ds && ds->Active() ? ds->fetchedRecordCount() : 0;
    if (now > m_rows) {
        beginInsertRows({}, m_rows, now - 1);
        m_rows = now;
        endInsertRows();
    } else if (now < m_rows) {
        reset();
    }
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QString DataSetModel::displayText(const db::Field &field, const db::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    // The format applies to numbers and date-times only; a value of another type falls through to
    // its plain text.
    if (!field.DisplayFormat.isEmpty()) {
        switch (value.type()) {
        case db::VarType::Integer:
        case db::VarType::Int64:
        case db::VarType::Double:
        case db::VarType::Currency:
            return FormatFloat(field.DisplayFormat, value.toDouble());
        case db::VarType::DateTime:
            return FormatDateTime(field.DisplayFormat, value.toDateTime());
        default:
            break;
        }
    }
    // Without a format, a time of exactly midnight is taken as a pure date and shown without the
    // time; one second past midnight shows both.
    if (value.type() == db::VarType::DateTime) {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return FormatDateTime(FormatSettings().ShortDateFormat, dt);
        return DateTimeToStr(dt);
    }
    return value.toString();
}

// Gives the raw value, where data() gives formatted text. A row beyond m_rows, a closed dataset or
// an unresolved column yields null.
db::Variant DataSetModel::valueAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_fieldIndex.size())
        return db::Variant::null();
    db::DataSet *ds = dataSet();
    const int fi = m_fieldIndex.at(index.column());
    if (!ds || !ds->Active() || fi < 0)
        return db::Variant::null();
    return ds->valueAt(index.row(), fi);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_fieldIndex.size())
        return {};
    db::DataSet *ds = dataSet();
    const int fi = m_fieldIndex.at(index.column());
    if (!ds || !ds->Active() || fi < 0)
        return {};
    const db::Field *field = ds->Fields[fi];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return displayText(*field, ds->valueAt(index.row(), fi));
    if (role == Qt::TextAlignmentRole) {
        // Alignment follows the field's class, not the value, so a null cell in a numeric column
        // aligns like the rest.
        const bool number = field->InheritsFrom(QStringLiteral("TNumericField"));
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString(); // the indicator column carries no numbers
    // A column without a title gets the base class's default header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titles.at(section);
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    db::DataSet *ds = dataSet();
    // Rows the dataset read on its own (its cursor finished before another
    // statement ran) count too: the view learns of them here.
    return !parent.isValid() && ds && ds->Active() && (ds->canFetchMore() || ds->fetchedRecordCount() > m_rows);
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    db::DataSet *ds = dataSet();
    if (parent.isValid() || !ds || !ds->Active())
        return;
    // The sync compares counts instead of trusting this fetch, so rows the dataset had already
    // read are announced too, even if the call itself adds none.
    ds->fetchMore(kFetchBlock);
    syncRowCount();
}

int currentColumn(const QAbstractItemView &view, const DataSetModel &model)
{
    const int columns = model.columnCount();
    if (columns == 0)
        return -1;
    const QModelIndex current = view.currentIndex();
    if (current.isValid())
        return current.column();
    // With no current cell, the last kept column is used, cut to the columns there are: a kept
    // column of 7 in a model of 4 gives 3.
    return std::clamp(model.keptColumn(), 0, columns - 1);
}

void showDataSetRecord(QAbstractItemView &view, DataSetModel &model, db::DataSet *ds, bool &syncing)
{
    if (syncing)
        return;
    if (!ds || !ds->Active() || ds->RecNo() <= 0 || model.columnCount() == 0)
        return;
    // A newly fetched record has no row in the model until this call, and without it the range
    // check below would give up.
    model.syncRowCount();
    const int row = ds->RecNo() - 1;
    if (row >= model.rowCount())
        return;
    const int column = currentColumn(view, model);
    // setCurrentIndex() makes the view report a new current cell; the raised flag makes
    // moveDataSetToRow() ignore that report.
    syncing = true;
    view.setCurrentIndex(model.index(row, column));
    syncing = false;
}

bool moveDataSetToRow(QAbstractItemView &view, db::DataSet *ds, const QModelIndex &current,
                      const QModelIndex &previous, bool &syncing)
{
    // Done ahead of the syncing check, so the column is remembered whichever side started the
    // move.
    if (auto *model = qobject_cast<DataSetModel *>(view.model()); model && current.isValid())
        model->keepColumn(current.column());
    if (syncing || !current.isValid() || (previous.isValid() && previous.row() == current.row()))
        return false;
    // Already there: row 4 is record 5. Moving along a row was ruled out above, so changing column
    // doesn't touch the dataset.
    if (!ds || !ds->Active() || ds->RecNo() == current.row() + 1)
        return false;
    // While setRecNo() runs, its scroll signal may call showDataSetRecord(), which returns at once
    // on this flag. The guard lets no exception out, so the flag is lowered even when the move
    // raises; true therefore means the move was tried, not that it succeeded.
    syncing = true;
    Application::instance().Guard(&view, [&] { ds->setRecNo(current.row() + 1); });
    syncing = false;
    return true;
}

} // namespace vexor::ui
