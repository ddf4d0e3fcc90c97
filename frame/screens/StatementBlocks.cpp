/*
 * Edits SQL text held as a list of entries, by finding marker comments and cutting, replacing or
 * appending what follows them. The rewrites share one marker search and touch nothing but lists;
 * sortByTitle alone works on a live query, taking its text out, rewriting it and reopening the
 * query.
 */
#include "frame/screens/StatementBlocks.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/TDBGrid.h"

namespace vexor::frame {

int markerLine(const QStringList &statement, const QString &marker)
{
    int index = 0;
    // There is no early exit, so with markers at entries 2 and 6 the result is 6.
    for (int i = 0; i < statement.size(); ++i)
        if (statement.at(i).contains(marker, Qt::CaseSensitive))
            index = i;
    return index;
}

void rewriteWhere(QStringList &statement, const QString &whereLine)
{
    const int where = markerLine(statement, kWhereMarker);
    const int order = markerLine(statement, kOrderByMarker);
    // With the markers at entries 2 and 5, entries 2 to 4 go, the new marker and line take 2 and
    // 3, and the ORDER BY marker ends up at 4.
    if (order > where)
        statement.remove(where, order - where);
    statement.insert(where, kWhereMarker);
    statement.insert(where + 1, whereLine);
}

WhereRebuild rebuildWhere(const QStringList &statement, const QStringList &criteria)
{
    WhereRebuild r;
    r.statement = statement;
    const int where = markerLine(statement, kWhereMarker);
    const int order = markerLine(statement, kOrderByMarker);
    // The tail is cut first so that the WHERE index found above stays valid. Should the WHERE
    // marker stand behind the ORDER BY marker, it has gone with the tail, and the size test below
    // skips the second cut.
    if (order != 0) {
        r.orderBy = r.statement.mid(order);
        r.statement.remove(order, r.statement.size() - order);
    }
    if (where != 0 && where < r.statement.size())
        r.statement.remove(where, r.statement.size() - where);
    if (!criteria.isEmpty()) {
        r.statement << kWhereMarker << QStringLiteral("WHERE ");
        r.statement << criteria;
    }
    return r;
}

QString orderByLine(const QString &fieldName)
{
    QString quoted = fieldName;
    // A field named A"B gives ORDER BY "A""B".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"');
}

void rewriteOrderBy(QStringList &statement, const QString &fieldName, SortRewrite variant, const QString &direction)
{
    const int order = markerLine(statement, kOrderByMarker);
    bool whereAnywhere = false;
    for (const QString &entry : statement)
        whereAnywhere = whereAnywhere || entry.contains(kWhereMarker, Qt::CaseSensitive);

    if (variant == SortRewrite::SearchDialog || order != 0)
        statement.remove(order, statement.size() - order);
    if (order == 0) {
        if (variant == SortRewrite::Consult)
            statement << kWhereMarker;
        else if ((variant == SortRewrite::Browse || variant == SortRewrite::BrowseGridView) && !whereAnywhere)
            statement << kWhereMarker;
    }
    statement << kOrderByMarker;
    QString line = orderByLine(fieldName);
    if (variant == SortRewrite::BrowseGridView)
        line += QLatin1Char(' ') + direction;
    statement << line;
}

void sortByTitle(ui::TColumn *Column, SortRewrite variant)
{
    ui::HourGlass hourGlass;
    if (!Column)
        return;
    auto *query = qobject_cast<db::Query *>(Column->Grid()->dataSet());
    if (!query)
        return;
    // The rewrite works on a copy; the query's own text changes only once it is closed.
    QStringList statement = query->SQL.items();
    rewriteOrderBy(statement, Column->FieldName(), variant);
    query->Close();
    query->SQL.setItems(statement);
    query->Open();
}

} // namespace vexor::frame
