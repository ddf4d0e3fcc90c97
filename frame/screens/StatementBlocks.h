#pragma once
// The marked blocks of a screen's statement and the three rewrites made on
// them. A statement is a list of entries (a query's SQL lines); the comment
// lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */" mark, in this
// order, its replaceable WHERE block (the WHERE marker line up to the ORDER
// BY marker line) and ORDER BY block (the ORDER BY marker line to the end).
//
// A marker line is the last entry holding the marker text anywhere
// (case-sensitive); index 0 means none, so a marker that stands only in
// entry 0 counts as no marker, except for the browse screen's own test for a
// WHERE marker. Pure functions: the rewrites never fail; a statement they
// produce that the database refuses fails when the caller reopens it.
#include <QString>
#include <QStringList>

namespace vexor::ui {
class TColumn;
} // namespace vexor::ui

namespace vexor::frame {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last entry containing `marker`; 0 when none.
int markerLine(const QStringList &statement, const QString &marker);

// The search dialogs' rewrite: the WHERE block becomes the marker line and
// `whereLine` (which begins "WHERE ").
void rewriteWhere(QStringList &statement, const QString &whereLine);

// The criteria filter's rebuild, on a copy: the statement without its WHERE
// block and its ORDER BY block, with a new WHERE block ("WHERE " and one
// entry per criterion) appended when there are criteria. The kept ORDER BY
// block is returned apart: the filter tests the statement before it puts it
// back (appendBlock).
struct WhereRebuild {
    QStringList statement;
    QStringList orderBy;
    QStringList joined() const { return statement + orderBy; }
};
WhereRebuild rebuildWhere(const QStringList &statement, const QStringList &criteria);

// Who sorts: which entries go and whether the WHERE marker is appended.
enum class SortRewrite {
    SearchDialog, // always from the last ORDER BY marker line; never the WHERE marker
    Consult,      // consult and detail screens
    Browse,       // browse screen, plain grid
    BrowseGridView, // browse screen, grid view: a direction word follows the name
};

// "ORDER BY " and the name in double quotes, inner double quotes doubled.
QString orderByLine(const QString &fieldName);

// The title-click rewrite. `direction` ("ASC"/"DESC") only for BrowseGridView.
void rewriteOrderBy(QStringList &statement, const QString &fieldName, SortRewrite variant,
                    const QString &direction = {});

// A grid's title click: under the hour glass, reopens the column's query (when
// its grid shows one) with the ORDER BY rewritten for that column.
void sortByTitle(ui::TColumn *Column, SortRewrite variant);

// The grid view's direction word: the opposite of the column's ascending state.
inline QString gridViewDirection(bool columnAscending)
{
    return columnAscending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

} // namespace vexor::frame
