/*
 * Takes a dataset from closed to open and back, and serves its values to fields, data controls and
 * grids. Open gets the columns from openSource, builds the fields, lays out the row store by their
 * types and asks for a first row; Close drops the rows and calls closeSource. In between, field
 * reads look at the row being applied, then the edit buffer, then the kept row under the cursor,
 * while writes go to the edit buffer alone. Attached data sources are notified at each step.
 */
#include "platform/db/DataSet_p.h"

#include <algorithm>
#include <atomic>
#include <climits>

// DataSet: open and close, field values, the data controls and the grids'
// lazy access. How rows are kept is in RowStore.h and TextStore.h; how they
// are written from the source and read quickly, in DataSet_p.h. Moves and
// bookmarks are in DataSetNavigation.cpp, editing in DataSetEditing.cpp,
// cached updates in DataSetCachedUpdates.cpp, Filter, Locate and Lookup in
// DataSetFilterLocate.cpp.

namespace vexor::db {

quint32 nextOpenSerial()
{
    // The increment comes before the return, so the first open gets 1; the atomic keeps serials
    // distinct when datasets open on several threads.
    static std::atomic<quint32> serial{0};
    return ++serial;
}

DataSet::DataSet(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
}

DataSet::~DataSet()
{
    for (auto &s : d->sources)
        if (s)
            s->setDataSet(nullptr);
}

// ---------------------------------------------------------------- open, close

void DataSet::Open()
{
    if (d->state != dsInactive)
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    d->resetRows();
    d->fetched = 0;
    d->openSerial = nextOpenSerial();
    std::vector<FieldDef> defs;
    try {
        defs = openSource();
        d->sourceOpen = true;
        // Fields are kept by name across a reopen (see Field.h).
        std::vector<std::unique_ptr<Field>> old;
        // The old fields are set aside only after openSource succeeded, so a failing source leaves
        // the field list as it was. Each column takes the old field of the same name, ignoring
        // case, and pointers to it stay good. Taking one leaves a null in `old`, hence the test of
        // `o`: of two columns with one name, the second gets a new field. Old fields not taken are
        // destroyed when this block ends.
        old.swap(Fields.m_items);
        for (size_t i = 0; i < defs.size(); ++i) {
            std::unique_ptr<Field> f;
            for (auto &o : old)
                if (o && o->FieldName().compare(defs[i].name, Qt::CaseInsensitive) == 0) {
                    f = std::move(o);
                    break;
                }
            if (f)
                f->redefine(defs[i].type, defs[i].size, int(i));
            else {
                f = std::make_unique<Field>(this, defs[i].name, defs[i].type, defs[i].size, int(i));
                // Set on new fields only: one kept from an earlier open is not given the column's
                // required flag here.
                f->Required = defs[i].required;
            }
            Fields.m_items.push_back(std::move(f));
        }
        d->width = Fields.Count();
        std::vector<FieldType> types;
        for (int i = 0; i < d->width; ++i)
            types.push_back(Fields[i]->DataType());
        d->rows.reset(types);
        d->state = dsBrowse;
        // A filter switched on while no expression existed is parsed now, before the first fetch.
        // If it cannot be read, the open fails through the catch below.
        if (d->filtered && !d->filterText.trimmed().isEmpty() && !d->filter)
            d->filter = std::make_unique<FilterExpression>(d->filterText, FilterOptions & foCaseInsensitive,
                                                           FilterOptions & foNoPartialCompare);
        d->fetchUntil(1);
    } catch (...) {
        d->state = dsInactive;
        d->resetRows();
        if (d->sourceOpen)
            d->sourceOpen = false;
        // Reached also when openSource itself threw, so closeSource must cope with a source that
        // is only partly open. The events after this block are outside the try: an exception from
        // AfterOpen leaves the dataset open.
        closeSource();
        throw;
    }
    // The cursor is a 0-based index into the view, -1 when there is no record.
    d->cur = d->view().empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view().empty();
    d->notify(DataSource::Event::Layout);
    d->notify(DataSource::Event::Active);
    d->notify(DataSource::Event::State);
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Close()
{
    if (d->state == dsInactive)
        return;
    if (BeforeClose)
        BeforeClose(*this);
    if (d->state == dsEdit || d->state == dsInsert) {
        // A row still being inserted was never posted, so it leaves the views before the rows are
        // collected below.
        if (d->state == dsInsert && d->editRow != kNoRow)
            d->removeFromViews(d->editRow);
        d->editRow = kNoRow;
        d->buf.clear();
    }
    d->sourceOpen = false;
    std::vector<std::vector<Variant>> rows;
    // The cells are copied out before resetRows discards them. wantsRowsOnClose is asked again
    // further down and must answer the same, or the source would be handed an empty list.
    if (wantsRowsOnClose()) {
        rows.reserve(d->order.size());
        for (RowId r : d->order)
            rows.push_back(std::vector<Variant>(d->cells(r)));
    }
    d->resetRows();
    for (auto &f : Fields.m_items)
        f->m_text = QString();
    d->state = dsInactive;
    if (wantsRowsOnClose())
        keepRowsOnClose(std::move(rows));
    closeSource();
    d->notify(DataSource::Event::Active);
    d->notify(DataSource::Event::State);
    if (AfterClose)
        AfterClose(*this);
}

bool DataSet::Active() const { return d->state != dsInactive; }
DataSetState DataSet::State() const { return d->state; }

// ---------------------------------------------------------------- field values

Variant DataSet::fieldValue(int field) const
{
    const size_t i = size_t(field);
    // Comes before the closed and editing checks, so while a row is being applied every field
    // reads from that row, wherever the cursor stands.
    if (d->applyRow != kNoRow)
        return d->cells(d->applyRow)[i];
    // A closed dataset has no current record: reading one is the caller's
    // error, never a silent Null.
    if (d->state == dsInactive)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                        .arg(objectName().isEmpty() ? QStringLiteral("DataSet") : objectName()));
    if (d->state == dsEdit || d->state == dsInsert)
        return d->buf[i];
    const auto &v = d->view();
    if (d->cur >= 0 && d->cur < int(v.size()))
        return d->cells(v[size_t(d->cur)])[i];
    return Variant::null();
}

Variant DataSet::oldFieldValue(int field) const
{
    const size_t i = size_t(field);
    if (d->applyRow != kNoRow && d->applyOld)
        return (*d->applyOld)[i];
    const RowId r = d->applyRow != kNoRow ? d->applyRow : d->current();
    // An inserted row has no earlier value, whether still in the edit buffer or already posted to
    // the cache.
    if (r == kNoRow || (d->state == dsInsert && r == d->editRow) || d->status(r) == usInserted)
        return Variant::null();
    return d->oldValue(r, i);
}

void DataSet::setFieldValue(int field, const Variant &value)
{
    Field *f = Fields[field];
    if (d->state != dsEdit && d->state != dsInsert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    if (f->ReadOnly)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
    if (f->OnValidate) {
        // The new value goes into the buffer first so that OnValidate reads it through the field;
        // if the handler throws, the previous value returns and the record is not marked modified
        // by this call.
        Variant saved = d->buf[size_t(field)];
        d->buf[size_t(field)] = value;
        try {
            f->OnValidate(*f);
        } catch (...) {
            d->buf[size_t(field)] = saved;
            throw;
        }
    }
    d->buf[size_t(field)] = value;
    d->modified = true;
    if (f->IsBlob())
        f->setModified(true);
    d->notify(DataSource::Event::Record, f);
    // Runs after the value is stored, so an exception from OnChange does not undo the change.
    if (f->OnChange)
        f->OnChange(*f);
}

Variant DataSet::applyingValue(int field) const { return fieldValue(field); }
Variant DataSet::applyingOldValue(int field) const { return oldFieldValue(field); }

QStringList DataSet::GetFieldNames() const
{
    QStringList out;
    for (int i = 0; i < Fields.Count(); ++i)
        out << Fields[i]->FieldName();
    return out;
}

// ---------------------------------------------------------------- controls

void DataSet::DisableControls() { ++d->disableCount; }

void DataSet::EnableControls()
{
    if (d->disableCount == 0)
        return;
    // Calls nest: after two DisableControls the first EnableControls only lowers the count to 1,
    // and the second reaches 0 and sends one refresh, if one is pending.
    if (--d->disableCount == 0 && d->pendingRefresh) {
        d->pendingRefresh = false;
        d->notify(DataSource::Event::DataSet);
    }
}

bool DataSet::ControlsDisabled() const { return d->disableCount > 0; }

// ---------------------------------------------------------------- grid access

int DataSet::fetchedRecordCount() const { return Active() ? int(d->view().size()) : 0; }
bool DataSet::canFetchMore() const { return Active() && d->sourceOpen; }

void DataSet::fetchMore(int count)
{
    if (!Active())
        return;
    // fetchUntil takes a total, not an increment: with 50 records in view, a count of 20 asks for
    // 70. A negative count asks for nothing more.
    d->fetchUntil(d->view().size() + size_t(std::max(count, 0)));
}

Variant DataSet::valueAt(int record, int field) const
{
    const auto &v = d->view();
    if (record < 0 || record >= int(v.size()) || field < 0 || field >= Fields.Count())
        return Variant::null();
    // The record being edited shows the values entered so far, not the stored row.
    if (record == d->cur && (d->state == dsEdit || d->state == dsInsert))
        return d->buf[size_t(field)];
    return d->cells(v[size_t(record)])[size_t(field)];
}

qint64 DataSet::fetchedRows() const { return d->fetched; }

void DataSet::fetchAllRows()
{
    if (Active())
        d->fetchAll();
}

void DataSet::notifyLayoutChanged() { d->notify(DataSource::Event::Layout); }

// Close calls virtual source hooks, so a derived class must call this from its own destructor; by
// the time ~DataSet runs, its overrides are gone. The handlers are cleared for good, not put back
// afterwards.
void DataSet::closeWithoutEvents()
{
    for (NotifyEvent *e : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert,
                           &BeforeEdit, &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel,
                           &BeforeDelete, &AfterDelete, &BeforeScroll, &AfterScroll, &OnNewRecord})
        *e = nullptr;
    OnFilterRecord = nullptr;
    Close();
}

void DataSet::applySource(UpdateKind) {}

void DataSet::attachDataSource(DataSource *source)
{
    for (auto &s : d->sources)
        if (s == source)
            return;
    // Data sources destroyed meanwhile have become null pointers; they are dropped here so the
    // list does not grow with dead entries.
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), nullptr), d->sources.end());
    d->sources.emplace_back(source);
}

void DataSet::detachDataSource(DataSource *source)
{
    d->sources.erase(std::remove_if(d->sources.begin(), d->sources.end(),
                                    [source](const QPointer<DataSource> &s) { return s == source || !s; }),
                     d->sources.end());
}

} // namespace vexor::db
