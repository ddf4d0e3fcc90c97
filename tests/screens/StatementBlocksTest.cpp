// The marked blocks of a statement and the three rewrites on them.
#include "frame/screens/StatementBlocks.h"

#include <gtest/gtest.h>

#include <functional>

namespace vexor::frame {
namespace {

// Drives each statement rewrite from a table of before and after entry lists, then checks the
// marker lookup and the split result of the filter directly. Each case rewrites its list one or
// more times in place, and the whole list is compared, so an extra, missing or moved entry fails.
// W and O sit at namespace scope because the captureless lambdas in the table may use them there.
const QString W = kWhereMarker;
const QString O = kOrderByMarker;

struct Case {
    const char *name;
    QStringList statement;
    // Works on the list in place and returns nothing; a case may chain calls here to show that
    // repeating a rewrite does not pile up blocks.
    std::function<void(QStringList &)> rewrite;
    QStringList expected;
};

TEST(StatementBlocks, RewritesFollowTheMarkerRules)
{
    const QString base = QStringLiteral("SELECT * FROM T");
    const Case cases[] = {
        {"an entry holding more than the marker is a marker line; the later of two counts",
         {base, QStringLiteral("  ") + W + QStringLiteral(" x"), W, QStringLiteral("WHERE A = 1"), O},
         [](QStringList &s) { rewriteWhere(s, QStringLiteral("WHERE B = 2")); },
         {base, QStringLiteral("  ") + W + QStringLiteral(" x"), W, QStringLiteral("WHERE B = 2"), O}},
        {"an empty WHERE block: only the marker line goes; a second search replaces the first",
         {QStringLiteral("SELECT * FROM ("), base, QStringLiteral(")"), W, O},
         [](QStringList &s) {
             // The marker at entry 3 is followed at once by the ORDER BY marker, so this call
             // inserts and the list grows from 5 to 6 entries. The next call finds a filled block
             // and replaces it, leaving 6.
             rewriteWhere(s, QStringLiteral("WHERE A = 1"));
             rewriteWhere(s, QStringLiteral("WHERE A = 2"));
         },
         {QStringLiteral("SELECT * FROM ("), base, QStringLiteral(")"), W, QStringLiteral("WHERE A = 2"), O}},
        {"no markers, consult sort twice: markers appended once, the ORDER BY block replaced",
         {base, QStringLiteral("WHERE X = 1")},
         [](QStringList &s) {
             // Two entries become five: both markers and the sort line are appended. The second
             // call then finds the ORDER BY marker at entry 3 and replaces only entry 4.
             rewriteOrderBy(s, QStringLiteral("NOME"), SortRewrite::Consult);
             rewriteOrderBy(s, QStringLiteral("CODIGO"), SortRewrite::Consult);
         },
         {base, QStringLiteral("WHERE X = 1"), W, O, QStringLiteral("ORDER BY \"CODIGO\"")}},
        {"browse sort with a WHERE marker but no ORDER BY marker appends only the ORDER BY block",
         {base, W, QStringLiteral("WHERE X = 1")},
         [](QStringList &s) { rewriteOrderBy(s, QStringLiteral("NOME"), SortRewrite::Browse); },
         {base, W, QStringLiteral("WHERE X = 1"), O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"a marker only in entry 0 is kept by the consult sort and ignored by the filter",
         {base + QStringLiteral(" ") + O},
         [](QStringList &s) {
             rewriteOrderBy(s, QStringLiteral("NOME"), SortRewrite::Consult);
             // Unlike the sorts, rebuildWhere returns its result instead of changing the argument,
             // hence the assignment. The word WHERE and each criterion are separate entries, so
             // comparing needs the trailing blank in "WHERE ".
             s = rebuildWhere(s, {QStringLiteral("\"NOME\" = 'A'")}).joined();
         },
         {base + QStringLiteral(" ") + O, W, QStringLiteral("WHERE "), QStringLiteral("\"NOME\" = 'A'"), O,
          QStringLiteral("ORDER BY \"NOME\"")}},
        {"a statement with its own ORDER BY gets a second one from a title click",
         {QStringLiteral("SELECT * FROM T ORDER BY 1")},
         [](QStringList &s) { rewriteOrderBy(s, QStringLiteral("NOME"), SortRewrite::Consult); },
         {QStringLiteral("SELECT * FROM T ORDER BY 1"), W, O, QStringLiteral("ORDER BY \"NOME\"")}},
        {"the filter without criteria drops the WHERE block; with one, it goes before the ORDER BY block",
         {base, W, QStringLiteral("WHERE "), QStringLiteral("A = 1"), O, QStringLiteral("ORDER BY \"A\"")},
         [](QStringList &s) {
             s = rebuildWhere(s, {}).joined();
             // Checks the middle state, which the final comparison cannot see: the marker has gone
             // along with its block, 6 entries down to 3. The text is spelled out because a
             // captureless lambda cannot reach the local base.
             EXPECT_EQ(s, QStringList({QStringLiteral("SELECT * FROM T"), kOrderByMarker,
                                       QStringLiteral("ORDER BY \"A\"")}));
             // With the WHERE marker already removed, this call has to put it back ahead of the
             // ORDER BY marker, bringing the list to 6 entries again.
             s = rebuildWhere(s, {QStringLiteral("B = 2")}).joined();
         },
         {base, W, QStringLiteral("WHERE "), QStringLiteral("B = 2"), O, QStringLiteral("ORDER BY \"A\"")}},
        {"a double quote inside the column name is doubled; the grid view adds its direction",
         {base, W, O},
         [](QStringList &s) {
             rewriteOrderBy(s, QStringLiteral("A\"B"), SortRewrite::BrowseGridView, gridViewDirection(true));
         },
         {base, W, O, QStringLiteral("ORDER BY \"A\"\"B\" DESC")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the rewrite works on a copy and the case keeps its starting list.
        QStringList s = c.statement;
        c.rewrite(s);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(StatementBlocks, MarkerIndexIsZeroWhenAbsentAndTheFilterTestsBeforeTheOrderBlock)
{
    // Zero means "absent" but is also the index of the first entry, so a marker in entry 0 cannot
    // be told from a missing one. The rewrites depend on this, as the entry 0 case in the table
    // shows.
    EXPECT_EQ(markerLine({QStringLiteral("a"), QStringLiteral("b")}, kWhereMarker), 0);
    // case-sensitive substring
    EXPECT_EQ(markerLine({QStringLiteral("a"), QStringLiteral("/* clausula where */")}, kWhereMarker), 0);
    // With no WHERE marker to find, the list is cut at the ORDER BY marker: S stays in front and
    // gains the new block, while the marker and its sort line go to orderBy. A criterion can thus
    // be added at the end of statement without landing behind the sort.
    const WhereRebuild r = rebuildWhere({QStringLiteral("S"), kOrderByMarker, QStringLiteral("ORDER BY \"A\"")},
                                        {QStringLiteral("A = 1")});
    EXPECT_EQ(r.statement, QStringList({QStringLiteral("S"), kWhereMarker, QStringLiteral("WHERE "),
                                        QStringLiteral("A = 1")}));
    EXPECT_EQ(r.orderBy, QStringList({kOrderByMarker, QStringLiteral("ORDER BY \"A\"")}));
    // the search dialogs' sort always cuts at the ORDER BY marker and never adds the WHERE marker
    QStringList s{QStringLiteral("SELECT * FROM ("), QStringLiteral("x"), QStringLiteral(")"), kWhereMarker,
                  QStringLiteral("WHERE A = 1"), kOrderByMarker, QStringLiteral("ORDER BY \"B\"")};
    rewriteOrderBy(s, QStringLiteral("C"), SortRewrite::SearchDialog);
    // Comparing from entry 3 leaves out the three lines of the inner select and shows the WHERE
    // block untouched, with only the last entry changed from "B" to "C".
    EXPECT_EQ(s.mid(3), QStringList({kWhereMarker, QStringLiteral("WHERE A = 1"), kOrderByMarker,
                                     QStringLiteral("ORDER BY \"C\"")}));
}

} // namespace
} // namespace vexor::frame
