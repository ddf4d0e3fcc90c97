/*
 * Takes a record through inserting, editing, posting, cancelling and deleting. Insert, Append and
 * Edit copy the row into d->buf and change the state; Post moves the buffer into the row, while
 * Cancel drops it, and both finish in leaveEditing. Where a change ends up depends on the mode:
 * under cached updates it is marked for ApplyUpdates, otherwise it is written at once if
 * writesOnPost says so, or just kept in memory. CheckBrowseMode ends an open edit before another
 * operation starts.
 */
#include "platform/db/DataSet_p.h"

#include <algorithm>
#include <vector>

namespace vexor::db {

// ---------------------------------------------------------------- editing

bool DataSet::CanModify() const
{
    // With cached updates an edit needs only memory, so the dataset's own ability to write is
    // asked only without them.
    return Active() && (d->cached || canModifyWithoutCache());
}

namespace {
void requireModifiable(const DataSet &ds)
{
    requireActive(ds);
    if (!ds.CanModify())
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}
} // namespace

void DataSet::Insert()
{
    requireModifiable(*this);
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll && d->current() != kNoRow)
        BeforeScroll(*this);
    // The row stays in the store from here on; Cancel only takes it out of the lists.
    const RowId r = d->newRow();
    for (int i = 0; i < d->width; ++i)
        d->setCell(r, i, Variant::null());
    d->setStatus(r, usInserted);
    auto &v = d->view();
    int pos = d->cur < 0 ? 0 : d->cur;
    const RowId before = pos < int(v.size()) ? v[size_t(pos)] : kNoRow;
    // Between rows ranked 3 and 4 the new row gets 3.5, and before a first row ranked 0 it gets
    // -1. CancelUpdates sorts by these ranks, so a committed insert keeps its place there.
    const RowId prev = pos > 0 && pos - 1 < int(v.size()) ? v[size_t(pos - 1)] : kNoRow;
    // A row placed before others takes a place between them; one at the end keeps its number.
    if (before != kNoRow)
        d->ranks[r] = prev != kNoRow ? (d->rank(prev) + d->rank(before)) / 2 : d->rank(before) - 1.0;
    // Place in order and (when filtering) in the visible list.
    auto orderPos = before != kNoRow ? std::find(d->order.begin(), d->order.end(), before) : d->order.end();
    // The position is looked up by row, because under a filter an index into the view is not an
    // index into the order. The filter is not asked about the new row, so it stays visible while
    // it is filled in.
    d->order.insert(orderPos, r);
    if (d->filtering())
        d->visible.insert(d->visible.begin() + pos, r);
    d->cur = pos;
    d->editRow = r;
    enterInsertState();
}

// Expects the row to be in the lists and d->editRow to be set, as the buffer is copied from that
// row.
void DataSet::enterInsertState()
{
    d->eof = d->bof = false;
    d->buf = d->cells(d->editRow);
    d->modified = false;
    for (int i = 0; i < Fields.Count(); ++i)
        Fields[i]->setModified(false);
    d->setState(dsInsert);
    d->notify(DataSource::Event::DataSet);
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        // Takes the new row out again, so a failing handler leaves no half-made record behind.
        Cancel();
        throw;
    }
    // What OnNewRecord filled in does not count as an edit: CheckBrowseMode cancels an insert the
    // user never touched instead of posting it.
    d->modified = false;
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Append()
{
    requireModifiable(*this);
    CheckBrowseMode();
    // The rest of the source is read first; rows fetched later would otherwise land after the
    // appended one.
    d->fetchAll();
    // Appending is inserting after the last record.
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll && d->current() != kNoRow)
        BeforeScroll(*this);
    const RowId r = d->newRow();
    for (int i = 0; i < d->width; ++i)
        d->setCell(r, i, Variant::null());
    d->setStatus(r, usInserted);
    d->order.push_back(r);
    if (d->filtering())
        d->visible.push_back(r);
    d->cur = int(d->view().size()) - 1;
    d->editRow = r;
    enterInsertState();
}

void DataSet::Edit()
{
    if (d->state == dsEdit || d->state == dsInsert)
        return;
    requireModifiable(*this);
    if (IsEmpty()) {
        Insert();
        return;
    }
    // On a retry the whole block runs again, BeforeEdit included. The state changes only after it
    // succeeds, so a failed Edit leaves the dataset browsing.
    withErrorEvent(*this, OnEditError, [&] {
        if (BeforeEdit)
            BeforeEdit(*this);
        // Read after BeforeEdit, since the handler may have moved the cursor.
        const RowId r = d->current();
        if (r == kNoRow)
            throw Error(QStringLiteral("No current record"));
        d->editRow = r;
        d->buf = d->cells(r);
        d->modified = false;
        for (int i = 0; i < Fields.Count(); ++i)
            Fields[i]->setModified(false);
    });
    d->setState(dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
}

void DataSet::UpdateRecord()
{
    if (d->state != dsEdit && d->state != dsInsert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    // Asks the controls to hand over what they hold; this event goes through even while they are
    // disabled.
    d->notify(DataSource::Event::UpdateData);
}

void DataSet::Post()
{
    if (d->state != dsEdit && d->state != dsInsert) {
        requireActive(*this);
        return;
    }
    // Has to come before the checks below, which look at the buffer the controls fill.
    UpdateRecord();
    if (BeforePost)
        BeforePost(*this);
    // A retry repeats the checks and the write but not BeforePost. A return inside the block
    // leaves only the block, so leaveEditing and AfterPost still run.
    withErrorEvent(*this, OnPostError, [&] {
        for (int i = 0; i < Fields.Count(); ++i) {
            Field *f = Fields[i];
            if (f->Required && !f->ReadOnly && (d->buf[size_t(i)].isNull() || d->buf[size_t(i)].isEmpty()))
                throw Error(QStringLiteral("Field '%1' must have a value").arg(f->FieldName()));
        }
        const RowId r = d->editRow;
        if (r == kNoRow)
            throw Error(QStringLiteral("No current record"));
        const bool inserting = d->state == dsInsert;
        // An edit that changed no value ends without a write and without marking the row.
        const bool changed = inserting || d->cells(r) != d->buf;
        if (!changed)
            return;
        // Outside cached updates a query writes the row now; on failure the
        // row and the edit stay as they were. The write reads the open
        // cursors to their end first and may run the user's handler: rows
        // are added and the row's record moves meanwhile.
        if (!d->cached && writesOnPost()) {
            const std::vector<Variant> savedCur = d->cells(r);
            // Must be taken before the assign below: for an unmodified row the old values are its
            // present cells.
            std::vector<Variant> old = inserting ? std::vector<Variant>() : d->oldValues(r);
            d->assign(r, d->buf);
            try {
                d->writeNow(*this, r, inserting ? ukInsert : ukModify, inserting ? nullptr : &old);
            } catch (...) {
                d->assign(r, savedCur);
                throw;
            }
            d->setStatus(r, usUnmodified);
            d->forgetChange(r);
            return;
        }
        if (!d->cached) {
            d->assign(r, d->buf);
            d->setStatus(r, usUnmodified);
            d->forgetChange(r);
            return;
        }
        // Has to come before the assign, because markChanged saves the present cells as the
        // originals. A later edit of an inserted row leaves it usInserted, so it still goes out as
        // one insert.
        if (!inserting)
            d->markChanged(r, usModified);
        else if (d->seq(r) == 0)
            d->ch(r).seq = d->nextSeq++;
        d->assign(r, d->buf);
    });
    d->leaveEditing();
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::Cancel()
{
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    // An edit has touched only the buffer, but an insert must leave the lists. The cursor then
    // names the row that followed; after an Append to three rows it is 3 and steps back to 2.
    if (d->state == dsInsert && d->editRow != kNoRow) {
        d->removeFromViews(d->editRow);
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
        d->eof = d->view().empty() || d->eof;
    }
    d->leaveEditing();
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    requireModifiable(*this);
    // The new record is only given up here; no other row is deleted.
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (d->state == dsEdit)
        Cancel();
    if (IsEmpty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (BeforeDelete)
        BeforeDelete(*this);
    const RowId r = d->current();
    withErrorEvent(*this, OnDeleteError, [&] {
        if (!d->cached && writesOnPost()) {
            std::vector<Variant> old = d->oldValues(r);
            d->writeNow(*this, r, ukDelete, &old);
            // Reached only when the write did not throw, so a failed delete keeps the row in view.
            d->removeFromViews(r);
            return;
        }
        if (d->cached) {
            // An inserted row that the database never kept simply goes.
            if (d->status(r) == usInserted && !d->appliedStillValid(r)) {
                d->removeFromViews(r);
                d->setStatus(r, usUnmodified);
                d->forgetChange(r);
                return;
            }
            // The row leaves the view but is kept in d->deleted, since ApplyUpdates needs its old
            // values and CancelUpdates may bring it back.
            d->markChanged(r, usDeleted);
            d->removeFromViews(r);
            d->deleted.push_back(r);
            return;
        }
        d->removeFromViews(r);
    });
    // The cursor index now names the next row. If there is none yet, one more is fetched; at the
    // end of the source the cursor falls back to the last row.
    if (d->cur >= int(d->view().size())) {
        d->fetchUntil(size_t(d->cur + 1));
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
    }
    d->eof = d->view().empty();
    d->bof = d->cur <= 0;
    d->notify(DataSource::Event::DataSet);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::CheckBrowseMode()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert) {
        // Controls may still hold typed values, so they are asked before d->modified decides
        // between Post and Cancel.
        UpdateRecord();
        if (d->modified)
            Post();
        else
            Cancel();
    }
}

bool DataSet::Modified() const { return d->modified; }

void DataSet::Private::leaveEditing()
{
    // The edit is cleared before the state changes, so controls told of dsBrowse find no buffer or
    // edit row left.
    editRow = kNoRow;
    buf.clear();
    modified = false;
    for (int i = 0; i < q->Fields.Count(); ++i)
        q->Fields[i]->setModified(false);
    setState(dsBrowse);
    notify(DataSource::Event::DataSet);
}

} // namespace vexor::db
