#pragma once
// The update object of a cached query (the original engine's TUpdateSQL):
// one statement each to modify, insert and delete a row.
//
// Parameters take the row's values by field name: ":NAME" (or ":NEW_NAME")
// the current value, ":OLD_NAME" the value as read from the database (as last
// committed to the cache). A parameter naming no field raises db::Error
// naming it. A statement that holds only comments and blanks
// ("/* inserido para permitir alterar */") or nothing at all writes nothing:
// the rows stay in memory only.
//
// Statements run on the dataset's connection, in its transaction if one is
// open, under its dialect.
//
// QObject: the screen owns it. Assigning it with Query::setUpdateObject sets
// its DataSet.
#include "platform/db/DataSet.h"
#include "platform/db/StringList.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace vexor::db {

class Query;

class UpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit UpdateSQL(QObject *parent = nullptr);
    ~UpdateSQL() override;

    StringList ModifySQL;
    StringList InsertSQL;
    StringList DeleteSQL;
    StringList &SQL(UpdateKind kind);

    vexor::db::DataSet *DataSet() const;
    void setDataSet(vexor::db::DataSet *dataSet);

    // The query that runs the statement of `kind` (made on first use, on the
    // dataset's alias or connection).
    vexor::db::Query &GetQuery(UpdateKind kind);
    // Binds the statement's parameters from the dataset's row being applied
    // (or its current record, outside ApplyUpdates).
    void SetParams(UpdateKind kind);
    void ExecSQL(UpdateKind kind);
    // SetParams then ExecSQL: what ApplyUpdates does for each row.
    void Apply(UpdateKind kind);

private:
    QPointer<vexor::db::DataSet> m_dataSet;
    std::unique_ptr<vexor::db::Query> m_queries[3];
};

} // namespace vexor::db
