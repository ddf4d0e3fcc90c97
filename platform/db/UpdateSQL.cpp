#include "platform/db/UpdateSQL.h"

#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

namespace vexor::db {
namespace {

// A loosely typed column can hold what its field's type cannot (2^40 in an
// INTEGER column of SQLite); such a value is bound as read, so a row that was
// read can always be written back unchanged.
bool bindsUnchanged(const Variant &v, FieldType type)
{
    Param probe(QString(), type);
    probe.setValue(v);
    try {
        return probe.boundValue() == v;
    } catch (const Error &) {
        return false;
    }
}

} // namespace

UpdateSQL::UpdateSQL(QObject *parent) : QObject(parent) {}
UpdateSQL::~UpdateSQL() = default;

StringList &UpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case ukModify: return ModifySQL;
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
    }
    return ModifySQL;
}

vexor::db::DataSet *UpdateSQL::DataSet() const { return m_dataSet; }
void UpdateSQL::setDataSet(vexor::db::DataSet *dataSet) { m_dataSet = dataSet; }

Query &UpdateSQL::GetQuery(UpdateKind kind)
{
    auto &q = m_queries[kind];
    if (!q)
        q = std::make_unique<Query>();
    if (auto *source = qobject_cast<Query *>(m_dataSet.data()))
        q->useConnectionOf(*source);
    const StringList &text = SQL(kind);
    if (q->SQL.items() != text.items())
        q->SQL.setItems(text.items());
    return *q;
}

void UpdateSQL::SetParams(UpdateKind kind)
{
    if (!m_dataSet)
        throw Error(QStringLiteral("Update object has no dataset"));
    Query &q = GetQuery(kind);
    for (int i = 0; i < q.Params.Count(); ++i) {
        Param *p = q.Params[i];
        QString name = p->Name();
        bool old = false;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            old = true;
            name = name.mid(4);
        } else if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) {
            name = name.mid(4);
        }
        Field *f = m_dataSet->FindField(name);
        if (!f)
            throw Error(QStringLiteral("Field '%1' not found for parameter '%2'").arg(name, p->Name()), {}, {},
                        q.SQL.Text());
        const Variant v = old ? f->OldValue() : f->Value();
        p->setDataType(bindsUnchanged(v, f->DataType()) ? f->DataType() : ftUnknown);
        p->setValue(v);   // ftUnknown takes the value's own type
    }
}

void UpdateSQL::ExecSQL(UpdateKind kind)
{
    Query &q = GetQuery(kind);
    const QString text = q.SQL.Text();
    if (isBlankStatement(text))
        return;   // rows kept in memory only
    q.ExecSQL();
    // The original refuses a write that touched no row, or more than one.
    if (q.RowsAffected() != 1)
        throw Error(QStringLiteral("Update failed: %1 rows affected").arg(q.RowsAffected()), {}, {}, text);
}

void UpdateSQL::Apply(UpdateKind kind)
{
    if (isBlankStatement(SQL(kind).Text()))
        return;
    SetParams(kind);
    ExecSQL(kind);
}

} // namespace vexor::db
