/*
 * Narrows the rows in view by an expression or an event, and searches them by key values. A filter
 * change rebuilds d->visible from the rows already read, then fetches until one row passes. Locate
 * and Lookup walk the same view from its first row and fetch as they go, so filtered-out rows are
 * never found and reading stops at a match; both compare through keyMatches.
 */
#include "platform/db/DataSet_p.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vexor::db {

// ---------------------------------------------------------------- filter, locate

const QString &DataSet::Filter() const { return d->filterText; }

void DataSet::setFilter(const QString &filter)
{
    // Parsed before anything is stored, so a text that does not parse throws and leaves the old
    // filter in force. While filtering is off or the dataset is closed only the text is kept, and
    // setFiltered parses it when switched on.
    std::unique_ptr<FilterExpression> parsed;
    if (d->filtered && Active() && !filter.trimmed().isEmpty())
        parsed = std::make_unique<FilterExpression>(filter, FilterOptions & foCaseInsensitive,
                                                    FilterOptions & foNoPartialCompare);
    d->filterText = filter;
    d->filter = std::move(parsed);
    if (d->filtered && Active()) {
        CheckBrowseMode();
        d->rebuildVisible();
        // The rebuild tested only rows already read. If none of them passed, this reads on until
        // one does or the source ends.
        d->fetchUntil(1);
        d->cur = d->view().empty() ? -1 : 0;
        d->bof = true;
        d->eof = d->view().empty();
        d->notify(DataSource::Event::DataSet);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

bool DataSet::Filtered() const { return d->filtered; }

void DataSet::setFiltered(bool on)
{
    if (on == d->filtered)
        return;
    if (Active())
        CheckBrowseMode();
    std::unique_ptr<FilterExpression> parsed;
    if (on && !d->filterText.trimmed().isEmpty())
        parsed = std::make_unique<FilterExpression>(d->filterText, FilterOptions & foCaseInsensitive,
                                                    FilterOptions & foNoPartialCompare);
    // Taken before the filter changes, because the cursor is an index into the view and would then
    // name another row.
    const RowId keep = Active() ? d->current() : kNoRow;
    d->filter = std::move(parsed);
    d->filtered = on;
    if (!Active())
        return;
    d->rebuildVisible();
    d->fetchUntil(1);
    auto &v = d->view();
    auto it = std::find(v.begin(), v.end(), keep);
    // Unlike setFilter, this stays on the same record when it is still in view.
    d->cur = it != v.end() ? int(it - v.begin()) : (v.empty() ? -1 : 0);
    d->bof = d->cur <= 0;
    d->eof = v.empty();
    d->notify(DataSource::Event::DataSet);
    if (AfterScroll)
        AfterScroll(*this);
}

namespace {

bool keyMatches(const Field *f, const Variant &have, const Variant &want, LocateOptions options)
{
    // Null and empty count as equal. Deciding this first also keeps an empty key from matching
    // every text as a prefix under loPartialKey.
    if (want.isNull() || want.isEmpty())
        return have.isNull() || have.isEmpty();
    if (have.isNull() || have.isEmpty())
        return false;
    if (f->DataType() == ftString || f->DataType() == ftMemo) {
        const QString a = have.toString();
        const QString b = VarToStr(want);
        Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With loPartialKey "Sm" finds "Smith"; without it the whole text must agree.
        return (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    // Other types compare after the wanted value is converted to the field's type. One that cannot
    // be converted matches nothing instead of ending the search with an error.
    try {
        return have == f->coerce(want);
    } catch (const Error &) {
        return false;
    }
}

} // namespace

bool DataSet::Locate(const QString &keyFields, const Variant &value, LocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{value}, options);
}

bool DataSet::Locate(const QString &keyFields, const std::vector<Variant> &values, LocateOptions options)
{
    requireActive(*this);
    CheckBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Names and values pair up by position: "A;B" needs two values.
    if (names.size() != int(values.size()))
        throw Error(QStringLiteral("Locate: %1 key fields but %2 values").arg(names.size()).arg(values.size()));
    std::vector<Field *> fields;
    for (const QString &n : names)
        fields.push_back(FieldByName(n.trimmed()));
    for (size_t i = 0;; ++i) {
        // One row more per round, so a match near the start does not read the whole result.
        d->fetchUntil(i + 1);
        auto &v = d->view();
        if (i >= v.size())
            return false;
        const Cells row = d->cells(v[i]);
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = keyMatches(fields[k], row[size_t(fields[k]->Index())], values[k], options);
        if (all) {
            d->scrollTo(int(i), false, false);
            return true;
        }
    }
}

// Leaves the cursor and any open edit alone and takes a single key field. It reads the stored
// cells, so values not yet posted are not seen; with no match the result is Null.
Variant DataSet::Lookup(const QString &keyFields, const Variant &value, const QString &resultField)
{
    requireActive(*this);
    Field *key = FieldByName(keyFields.trimmed());
    Field *result = FieldByName(resultField.trimmed());
    for (size_t i = 0;; ++i) {
        d->fetchUntil(i + 1);
        auto &v = d->view();
        if (i >= v.size())
            return Variant::null();
        if (keyMatches(key, d->cells(v[i])[size_t(key->Index())], value, 0))
            return d->cells(v[i])[size_t(result->Index())];
    }
}

} // namespace vexor::db
