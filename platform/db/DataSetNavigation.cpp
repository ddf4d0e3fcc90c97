#include "platform/db/DataSet_p.h"

#include <algorithm>

namespace vexor::db {

// ---------------------------------------------------------------- navigation

void DataSet::First()
{
    requireActive(*this);
    CheckBrowseMode();
    int target = d->view().empty() ? -1 : 0;
    if (target != d->cur && BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    bool moved = target != d->cur;
    d->cur = target;
    d->bof = true;
    d->eof = d->view().empty();
    if (moved) {
        d->notify(DataSource::Event::Scrolled, nullptr, distance);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

void DataSet::Next()
{
    if (d->state != dsBrowse)
        CheckBrowseMode();
    d->fetchUntil(size_t(d->cur + 2));
    if (d->cur + 1 >= int(d->view().size())) {
        d->eof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    ++d->cur;
    d->bof = d->eof = false;
    if (!d->sources.empty())
        d->notify(DataSource::Event::Scrolled, nullptr, 1);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Prior()
{
    requireActive(*this);
    CheckBrowseMode();
    if (d->cur <= 0) {
        d->bof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    --d->cur;
    d->bof = d->eof = false;
    d->notify(DataSource::Event::Scrolled, nullptr, -1);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Last()
{
    requireActive(*this);
    CheckBrowseMode();
    d->fetchAll();
    int target = int(d->view().size()) - 1;
    bool moved = target != d->cur;
    if (moved && BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    d->cur = target;
    d->eof = true;
    d->bof = d->view().empty();
    if (moved) {
        d->notify(DataSource::Event::Scrolled, nullptr, distance);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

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
    int target = std::clamp(recNo - 1, 0, int(d->view().size()) - 1);
    if (target < 0 || target == d->cur)
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    d->cur = target;
    d->bof = d->eof = false;
    d->notify(DataSource::Event::Scrolled, nullptr, distance);
    if (AfterScroll)
        AfterScroll(*this);
}

int DataSet::RecordCount()
{
    if (d->state == dsInactive)
        return 0;
    d->fetchAll();
    return int(d->view().size());
}

bool DataSet::IsEmpty()
{
    if (d->state == dsInactive)
        return true;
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
    for (size_t i = 0; quint32(quint64(bookmark) >> 32) == d->openSerial && i < v.size(); ++i)
        if (d->bookmarkOf(v[i]) == bookmark) {
            if (int(i) != d->cur) {
                if (BeforeScroll)
                    BeforeScroll(*this);
                int distance = int(i) - d->cur;
                d->cur = int(i);
                d->notify(DataSource::Event::Scrolled, nullptr, distance);
                if (AfterScroll)
                    AfterScroll(*this);
            }
            d->bof = d->eof = false;
            return;
        }
    throw Error(QStringLiteral("Record not found"));
}

} // namespace vexor::db
