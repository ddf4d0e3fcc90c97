/*
 * Holds edits in memory, writes them out later, and accepts them or takes them back. A changed row
 * carries a status and an entry in d->changes with its original values, the number of its first
 * change and what was last written for it; deleted rows leave the order and wait in d->deleted.
 * ApplyUpdates writes rows but leaves their status alone, so CommitUpdates has to follow once the
 * writes are final. Until then CancelUpdates and RevertRecord can still put original values back
 * in memory.
 */
#include "platform/db/DataSet_p.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vexor::db {

// ---------------------------------------------------------------- cached updates

bool DataSet::CachedUpdates() const { return d->cached; }

void DataSet::setCachedUpdates(bool on)
{
    if (on == d->cached)
        return;
    if (Active())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    d->cached = on;
}

bool DataSet::UpdatesPending() const
{
    if (!d->cached)
        return false;
    if (!d->deleted.empty())
        return true;
    // A row being inserted already has the status usInserted but gets its sequence number only in
    // Post, so until then it does not count as pending.
    for (RowId r : d->order)
        if (d->status(r) != usUnmodified && !(r == d->editRow && d->state == dsInsert && d->seq(r) == 0))
            return true;
    return false;
}

void DataSet::ApplyUpdates()
{
    requireActive(*this);
    if (!d->cached)
        throw Error(QStringLiteral("Cached updates not enabled"));
    // An open edit lives only in d->buf, so it is posted first to be among the rows written.
    if (d->state == dsEdit || d->state == dsInsert)
        Post();
    std::vector<RowId> pending;
    for (RowId r : d->order)
        if (d->status(r) != usUnmodified)
            pending.push_back(r);
    for (RowId r : d->deleted)
        pending.push_back(r);
    // Rows go out in the order of their first change: a row inserted first and edited again after
    // others still goes first.
    std::sort(pending.begin(), pending.end(), [this](RowId a, RowId b) { return d->seq(a) < d->seq(b); });
    for (RowId r : pending) {
        UpdateKind kind;
        const std::vector<Variant> *old = nullptr;
        const vexor::db::UpdateStatus status = d->status(r);
        // A row written by an earlier call, and not rolled back since, is compared with what was
        // written then. An insert applied with 5 and since changed to 6 goes out as ukModify with
        // old value 5; left at 5 it is skipped. After a rollback the row is written as if for the
        // first time.
        if (d->appliedStillValid(r)) {
            const Applied &applied = *d->changeOf(r)->applied;
            if (status == usDeleted) {
                if (applied.kind == ukDelete)
                    continue;
                kind = ukDelete;
            } else {
                if (d->cells(r) == applied.values && applied.kind != ukDelete)
                    continue;
                kind = ukModify;
            }
            old = &applied.values;
        } else {
            kind = status == usInserted ? ukInsert : status == usDeleted ? ukDelete : ukModify;
            old = kind == ukInsert ? nullptr : &d->ch(r).orig;
        }
        bool done = false;
        while (!done) {
            // A handler that leaves the action alone makes the update fail.
            UpdateAction action = uaFail;
            try {
                const Private::Applying applying(*d, r, old);
                if (OnUpdateRecord) {
                    OnUpdateRecord(*this, kind, action);
                    if (action == uaAbort)
                        throw vexor::Abort();
                    if (action == uaFail)
                        throw Error(QStringLiteral("Update failed"));
                    if (action == uaRetry)
                        continue;
                    // Leaves done false, so nothing is recorded as applied and the next
                    // ApplyUpdates tries this row again.
                    if (action == uaSkip)
                        break;
                } else {
                    applySource(kind);
                }
                done = true;
            } catch (const Error &e) {
                UpdateAction a = uaFail;
                if (OnUpdateError) {
                    // The guard in the try block ended when the exception left it, so the handler
                    // needs its own to read the failing row.
                    const Private::Applying applying(*d, r, old);
                    OnUpdateError(*this, e, kind, a);
                }
                if (a == uaAbort)
                    throw vexor::Abort();
                if (a == uaFail)
                    throw;
                if (a == uaSkip)
                    break;
                if (a == uaApplied)
                    done = true;
                // uaRetry: go round again
            }
        }
        // Recorded row by row: if a later row throws, the next call still knows which ones were
        // written.
        if (done) {
            std::vector<Variant> written = d->cells(r);
            auto applied = std::make_unique<Applied>();
            applied->kind = kind;
            applied->token = currentTransactionToken();
            applied->values = std::move(written);
            d->ch(r).applied = std::move(applied);
        }
    }
}

// Works only in memory: the present values become the unmodified ones and the originals are
// dropped, so CancelUpdates cannot go back past this point.
void DataSet::CommitUpdates()
{
    requireActive(*this);
    for (RowId r : d->order)
        d->setStatus(r, usUnmodified);
    d->changes.clear();
    d->deleted.clear();
    d->notify(DataSource::Event::DataSet);
}

void DataSet::CancelUpdates()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    const RowId keep = d->current();
    std::vector<RowId> rows;
    for (RowId r : d->order) {
        if (d->status(r) == usInserted) {
            continue;
        }
        if (d->status(r) == usModified)
            d->assign(r, d->ch(r).orig);
        rows.push_back(r);
    }
    for (RowId r : d->deleted) {
        d->assign(r, d->ch(r).orig);
        rows.push_back(r);
    }
    // Only now may the entries go, since the originals restored above live in them.
    for (RowId r : rows) {
        d->setStatus(r, usUnmodified);
        d->forgetChange(r);
    }
    d->deleted.clear();
    // Restored deletions were added at the end and rank moves them back: with row 1 of 0, 1, 2
    // deleted, the list is 0, 2, 1 before the sort.
    std::stable_sort(rows.begin(), rows.end(), [this](RowId a, RowId b) { return d->rank(a) < d->rank(b); });
    d->order = std::move(rows);
    d->rebuildVisible();
    auto &v = d->view();
    auto it = std::find(v.begin(), v.end(), keep);
    // Stays on the same record if it is still in view, else goes to the first one, or to -1 when
    // there is none.
    d->cur = it != v.end() ? int(it - v.begin()) : (v.empty() ? -1 : 0);
    d->eof = v.empty();
    d->bof = d->cur <= 0;
    d->notify(DataSource::Event::DataSet);
}

void DataSet::RevertRecord()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    const RowId r = d->current();
    if (r == kNoRow || !d->cached)
        return;
    if (d->status(r) == usInserted) {
        d->removeFromViews(r);
        d->setStatus(r, usUnmodified);
        d->forgetChange(r);
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
        d->eof = d->view().empty();
    } else if (d->status(r) == usModified) {
        // The values are read from the entry that forgetChange erases, so the order matters.
        d->assign(r, d->ch(r).orig);
        d->forgetChange(r);
        d->setStatus(r, usUnmodified);
    }
    d->notify(DataSource::Event::DataSet);
}

vexor::db::UpdateStatus DataSet::UpdateStatus() const
{
    if (d->state == dsInsert)
        return usInserted;
    // While a row is being written or filtered, applyRow names it, and the cursor may stand
    // elsewhere.
    const RowId r = d->applyRow != kNoRow ? d->applyRow : d->current();
    return r != kNoRow ? d->status(r) : usUnmodified;
}

} // namespace vexor::db
