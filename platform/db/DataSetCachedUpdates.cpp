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
    for (Row *r : d->order)
        if (r->status != usUnmodified && !(r == d->editRow && d->state == dsInsert && r->seq() == 0))
            return true;
    return false;
}

void DataSet::ApplyUpdates()
{
    requireActive(*this);
    if (!d->cached)
        throw Error(QStringLiteral("Cached updates not enabled"));
    if (d->state == dsEdit || d->state == dsInsert)
        Post();
    std::vector<Row *> pending;
    for (Row *r : d->order)
        if (r->status != usUnmodified)
            pending.push_back(r);
    for (Row *r : d->deleted)
        pending.push_back(r);
    std::sort(pending.begin(), pending.end(), [](Row *a, Row *b) { return a->seq() < b->seq(); });
    for (Row *r : pending) {
        UpdateKind kind;
        const std::vector<Variant> *old = nullptr;
        if (r->appliedStillValid()) {
            if (r->status == usDeleted) {
                if (r->change->applied->kind == ukDelete)
                    continue;
                kind = ukDelete;
            } else {
                if (r->cur() == r->change->applied->values && r->change->applied->kind != ukDelete)
                    continue;
                kind = ukModify;
            }
            old = &r->change->applied->values;
        } else {
            kind = r->status == usInserted ? ukInsert : r->status == usDeleted ? ukDelete : ukModify;
            old = kind == ukInsert ? nullptr : &r->ch().orig;
        }
        bool done = false;
        while (!done) {
            d->applyRow = r;
            d->applyOld = old;
            UpdateAction action = uaFail;
            try {
                if (OnUpdateRecord) {
                    OnUpdateRecord(*this, kind, action);
                    if (action == uaAbort)
                        throw vexor::Abort();
                    if (action == uaFail)
                        throw Error(QStringLiteral("Update failed"));
                    if (action == uaRetry)
                        continue;
                    if (action == uaSkip) {
                        d->applyRow = nullptr;
                        break;
                    }
                } else {
                    applySource(kind);
                }
                done = true;
            } catch (const Error &e) {
                d->applyRow = nullptr;
                d->applyOld = nullptr;
                UpdateAction a = uaFail;
                if (OnUpdateError) {
                    d->applyRow = r;
                    d->applyOld = old;
                    try {
                        OnUpdateError(*this, e, kind, a);
                    } catch (...) {
                        d->applyRow = nullptr;
                        d->applyOld = nullptr;
                        throw;
                    }
                    d->applyRow = nullptr;
                    d->applyOld = nullptr;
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
            } catch (...) {
                d->applyRow = nullptr;
                d->applyOld = nullptr;
                throw;
            }
        }
        d->applyRow = nullptr;
        d->applyOld = nullptr;
        if (done) {
            std::vector<Variant> written = r->cur();
            auto applied = std::make_unique<Applied>();
            applied->kind = kind;
            applied->token = currentTransactionToken();
            applied->values = std::move(written);
            r->ch().applied = std::move(applied);
        }
    }
}

void DataSet::CommitUpdates()
{
    requireActive(*this);
    for (Row *r : d->order) {
        r->status = usUnmodified;
        r->forgetChange();
    }
    d->deleted.clear();
    d->notify(DataSource::Event::DataSet);
}

void DataSet::CancelUpdates()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    Row *keep = d->current();
    std::vector<Row *> rows;
    for (Row *r : d->order) {
        if (r->status == usInserted) {
            continue;
        }
        if (r->status == usModified)
            d->assign(r->cur(), r->ch().orig);
        rows.push_back(r);
    }
    for (Row *r : d->deleted) {
        d->assign(r->cur(), r->ch().orig);
        rows.push_back(r);
    }
    for (Row *r : rows) {
        r->status = usUnmodified;
        r->forgetChange();
    }
    d->deleted.clear();
    std::stable_sort(rows.begin(), rows.end(), [](Row *a, Row *b) { return a->rank < b->rank; });
    d->order = std::move(rows);
    d->rebuildVisible();
    auto &v = d->view();
    auto it = std::find(v.begin(), v.end(), keep);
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
    Row *r = d->current();
    if (!r || !d->cached)
        return;
    if (r->status == usInserted) {
        d->removeFromViews(r);
        r->status = usUnmodified;
        r->forgetChange();
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
        d->eof = d->view().empty();
    } else if (r->status == usModified) {
        d->assign(r->cur(), r->ch().orig);
        r->forgetChange();
        r->status = usUnmodified;
    }
    d->notify(DataSource::Event::DataSet);
}

vexor::db::UpdateStatus DataSet::UpdateStatus() const
{
    if (d->state == dsInsert)
        return usInserted;
    Row *r = d->applyRow ? d->applyRow : d->current();
    return r ? r->status : usUnmodified;
}

} // namespace vexor::db
