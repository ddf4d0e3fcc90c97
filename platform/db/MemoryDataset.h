#pragma once
// A dataset whose rows live in memory only (the original's client dataset
// used for screens that edit rows that are never written anywhere). Same API
// as every DataSet: fields, states, editing, events, filters, Locate, cached
// updates (ApplyUpdates writes nothing; CommitUpdates/CancelUpdates work as
// usual).
//
//     db::MemoryDataset m;
//     m.FieldDefs = {{"CONECTOR", db::ftString, 2}, {"CAMPO", db::ftString, 30}};
//     m.CreateDataSet();      // open and empty
//     m.Append(); m.FieldByName("CONECTOR")->setAsString("E"); m.Post();
//
// Close keeps the rows; EmptyDataSet drops them. Open with no rows and no
// FieldDefs throws db::Error.
#include "platform/db/DataSet.h"

#include <vector>

namespace vexor::db {

class MemoryDataset : public DataSet {
    Q_OBJECT
public:
    explicit MemoryDataset(QObject *parent = nullptr);
    ~MemoryDataset() override;

    std::vector<FieldDef> FieldDefs;

    void CreateDataSet();          // drops every row and opens
    void EmptyDataSet();           // drops every row, stays open
    // Takes the columns and every row (as the filter shows them) of `source`;
    // the source is walked from its first record and left on its last.
    void CopyFrom(vexor::db::DataSet &source);

protected:
    std::vector<FieldDef> openSource() override;
    bool fetchSourceRow(RowWriter &row) override;
    void closeSource() override;
    bool sourceHasMore() const override;
    bool wantsRowsOnClose() const override { return true; }
    void keepRowsOnClose(std::vector<std::vector<Variant>> &&rows) override;

private:
    friend class DataSet;
    std::vector<std::vector<Variant>> m_store;   // rows kept while closed
    size_t m_next = 0;
};

} // namespace vexor::db
