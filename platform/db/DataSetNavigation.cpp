/*
 * Moves the cursor over the rows in view and marks places in them. Moves end an open edit through
 * CheckBrowseMode, fetch the rows they need and go through d->scrollTo, which fires the events.
 * Eof and Bof are flags of their own: they are set by a try to go past an end, or by First and
 * Last, not by merely standing on the last or first row.
 */
#include "platform/db/DataSet_p.h"

#include <algorithm>

namespace vexor::db {

// ---------------------------------------------------------------- navigation

void DataSet::First()
{
    requireActive(*this);
    CheckBrowseMode();
    d->scrollTo(d->view().empty() ? -1 : 0, true, d->view().empty());
}

void DataSet::Next()
{
    if (d->state != dsBrowse)
        CheckBrowseMode();
    // The next row has index cur + 1, so the view must hold cur + 2 rows: from index 4 it takes
    // six.
    d->fetchUntil(size_t(d->cur + 2));
    if (d->cur + 1 >= int(d->view().size())) {
        // The cursor stays on the last row; only the flag tells a loop to stop.
        d->eof = true;
        return;
    }
    d->scrollTo(d->cur + 1, false, false);
}

void DataSet::Prior()
{
    requireActive(*this);
    CheckBrowseMode();
    if (d->cur <= 0) {
        d->bof = true;
        return;
    }
    d->scrollTo(d->cur - 1, false, false);
}

void DataSet::Last()
{
    requireActive(*this);
    CheckBrowseMode();
    d->fetchAll();
    d->scrollTo(int(d->view().size()) - 1, d->view().empty(), true);
}

// Returns the steps really made, negative when going back. From index 7 of ten rows, MoveBy(5)
// reaches index 9, sets Eof and returns 2.
int DataSet::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !Eof()) {
        int before = d->cur;
        Next();
        if (d->cur == before)
            break;
        ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        int before = d->cur;
        Prior();
        if (d->cur == before)
            break;
        --moved;
        ++distance;
    }
    return moved;
}

bool DataSet::Eof() const { return d->state == dsInactive || d->eof; }
bool DataSet::Bof() const { return d->state == dsInactive || d->bof; }
int DataSet::RecNo() const { return d->state == dsInactive ? 0 : d->cur + 1; }

void DataSet::setRecNo(int recNo)
{
    requireActive(*this);
    CheckBrowseMode();
    d->fetchUntil(size_t(std::max(recNo, 1)));
    // Record numbers start at 1. In a view of 20 rows, 500 goes to index 19 and -3 to index 0.
    int target = std::clamp(recNo - 1, 0, int(d->view().size()) - 1);
    if (target < 0 || target == d->cur)
        return;
    d->scrollTo(target, false, false);
}

int DataSet::RecordCount()
{
    if (d->state == dsInactive)
        return 0;
    // Reads the source to its end, which can be costly for a large result; rows the filter rejects
    // are not counted.
    d->fetchAll();
    return int(d->view().size());
}

bool DataSet::IsEmpty()
{
    if (d->state == dsInactive)
        return true;
    // One row in view is enough to know, so the rest stays unread.
    d->fetchUntil(1);
    return d->view().empty();
}

// ---------------------------------------------------------------- bookmarks

Bookmark DataSet::GetBookmark() const
{
    const RowId r = d->current();
    return r != kNoRow ? d->bookmarkOf(r) : 0;
}

bool DataSet::BookmarkValid(Bookmark bookmark) const
{
    // The upper half of a bookmark is the number of the open it came from, the lower half the row.
    // Rows keep their numbers when others are inserted or deleted, so it still finds its record.
    if (d->state == dsInactive || quint32(quint64(bookmark) >> 32) != d->openSerial)
        return false;
    for (RowId r : d->view())
        if (d->bookmarkOf(r) == bookmark)
            return true;
    return false;
}

void DataSet::GotoBookmark(Bookmark bookmark)
{
    requireActive(*this);
    CheckBrowseMode();
    auto &v = d->view();
    // Only rows already in view are searched; a bookmark from another open ends the loop at once
    // and throws below.
    for (size_t i = 0; quint32(quint64(bookmark) >> 32) == d->openSerial && i < v.size(); ++i)
        if (d->bookmarkOf(v[i]) == bookmark) {
            d->scrollTo(int(i), false, false);
            return;
        }
    throw Error(QStringLiteral("Record not found"));
}

} // namespace vexor::db
