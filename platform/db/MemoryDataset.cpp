/*
 * Keeps the rows in m_store while the dataset is closed and hands them to the base class one by
 * one while it is open. openSource puts m_next back to the start, fetchSourceRow moves it on, and
 * keepRowsOnClose takes the edited rows back for the next opening.
 */
#include "platform/db/MemoryDataset.h"
#include "platform/db/DataSet_p.h"

namespace vexor::db {

MemoryDataset::MemoryDataset(QObject *parent) : DataSet(parent) {}
MemoryDataset::~MemoryDataset()
{
    try {
        closeWithoutEvents();
    } catch (...) {
    }
}

void MemoryDataset::CreateDataSet()
{
    // Closing first matters: Close hands the current rows to keepRowsOnClose, which would refill a
    // store cleared earlier.
    Close();
    m_store.clear();
    Open();
}

void MemoryDataset::EmptyDataSet()
{
    bool wasActive = Active();
    Close();
    m_store.clear();
    if (wasActive)
        Open();
}

void MemoryDataset::CopyFrom(vexor::db::DataSet &source)
{
    Close();
    FieldDefs.clear();
    for (int i = 0; i < source.Fields.Count(); ++i) {
        Field *f = source.Fields[i];
        FieldDefs.push_back({f->FieldName(), f->DataType(), f->Size(), f->Required});
    }
    m_store.clear();
    source.First();
    while (!source.Eof()) {
        std::vector<Variant> row;
        for (int i = 0; i < source.Fields.Count(); ++i)
            row.push_back(source.Fields[i]->Value());
        m_store.push_back(std::move(row));
        source.Next();
    }
    Open();
}

std::vector<FieldDef> MemoryDataset::openSource()
{
    if (FieldDefs.empty())
        throw Error(QStringLiteral("%1: no field definitions").arg(objectName().isEmpty() ? QStringLiteral("MemoryDataset") : objectName()));
    m_next = 0;
    return FieldDefs;
}

bool MemoryDataset::fetchSourceRow(RowWriter &row)
{
    if (m_next >= m_store.size())
        return false;
    std::vector<Variant> &src = m_store[m_next++];
    // A stored row shorter than the field list is filled up with nulls: two values under three
    // fields leave the third null.
    for (int i = 0; i < row.count(); ++i)
        row.set(i, size_t(i) < src.size() ? Fields[i]->coerce(src[size_t(i)]) : Variant::null());
    return true;
}

void MemoryDataset::closeSource() { m_next = 0; }
bool MemoryDataset::sourceHasMore() const { return m_next < m_store.size(); }

// Needs m_next as reading left it: with five stored rows and m_next at 2, the last three are
// appended, but at 0 all five would be.
void MemoryDataset::keepRowsOnClose(std::vector<std::vector<Variant>> &&rows)
{
    // Rows never read stay behind the ones the dataset held.
    for (size_t i = m_next; i < m_store.size(); ++i)
        rows.push_back(std::move(m_store[i]));
    m_store = std::move(rows);
}

} // namespace vexor::db
