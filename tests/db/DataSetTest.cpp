// Dataset behaviour independent of the driver: cursor flags, states and
// events, field rules, filters, Locate, data-source notifications, memory
// datasets and the cache.
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/UpdateSQL.h"
#include "tests/db/TestConnection.h"
#include "tests/common/ErrorOf.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <climits>
#include <memory>

#include <gtest/gtest.h>

using vexor::test::errorOf;

namespace vexor::db::test {
namespace {

// Items: NAME, QTY, REGULARIZADO; rows (a,1,N) (b,2,S) (c,3,N) (Abc,4,N).
class MemoryFixture : public ::testing::Test {
protected:
    // The field definitions must be in place before CreateDataSet, which builds the columns from
    // them and leaves the dataset open, ready for Append. Each add leaves the cursor on the row it
    // added, so the closing First is what lets every test start on row 1, "a".
    void SetUp() override
    {
        m.FieldDefs = {{QStringLiteral("NAME"), ftString, 20},
                       {QStringLiteral("QTY"), ftInteger},
                       {QStringLiteral("REGULARIZADO"), ftString, 1}};
        m.CreateDataSet();
        add("a", 1, "N");
        add("b", 2, "S");
        add("c", 3, "N");
        add("Abc", 4, "N");
        m.First();
    }
    // Goes through Append and Post like any other insert, so it fires whatever handlers are set,
    // and with cached updates on, the row becomes a pending insert. The cursor stays on the new
    // row.
    void add(const char *name, int qty, const char *reg)
    {
        m.Append();
        m.FieldByName(QStringLiteral("NAME"))->setAsString(QString::fromUtf8(name));
        m.FieldByName(QStringLiteral("QTY"))->setAsInteger(qty);
        m.FieldByName(QStringLiteral("REGULARIZADO"))->setAsString(QString::fromUtf8(reg));
        m.Post();
    }
    // Walks the visible rows from First to Eof, so an active filter limits the list and an empty
    // dataset gives an empty one. The walk moves the cursor and ends at Eof; a test that needs a
    // certain row afterwards has to go back to it.
    QStringList names()
    {
        QStringList out;
        m.First();
        while (!m.Eof()) {
            out << m.FieldByName(QStringLiteral("NAME"))->AsString();
            m.Next();
        }
        return out;
    }
    MemoryDataset m;
};

TEST_F(MemoryFixture, CursorFlagsFollowTheOriginal)
{
    EXPECT_TRUE(m.Bof());
    EXPECT_FALSE(m.Eof());
    EXPECT_EQ(m.RecNo(), 1);
    // Prior on the first row has nowhere to go: the row stays 1 and Bof stays set.
    m.Prior();
    EXPECT_TRUE(m.Bof());
    EXPECT_EQ(m.RecNo(), 1);
    m.Next();
    EXPECT_FALSE(m.Bof());
    EXPECT_EQ(m.RecNo(), 2);
    // Last sets Eof at once, with no further Next needed, while Prior and Next set a flag only
    // when they fail to move. That is why two calls of Next follow the Prior below: the first goes
    // from row 3 to row 4, the second finds no row and sets Eof.
    m.Last();
    EXPECT_TRUE(m.Eof());
    EXPECT_EQ(m.RecNo(), 4);
    m.Prior();
    EXPECT_FALSE(m.Eof());
    m.Next();
    m.Next();
    EXPECT_TRUE(m.Eof());
    // At Eof the cursor still stands on the last row, so its fields can be read.
    EXPECT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Abc"));
    // MoveBy returns the distance actually moved, with its sign: from row 4 by -2 gives row 2.
    EXPECT_EQ(m.MoveBy(-2), -2);
    EXPECT_EQ(m.RecNo(), 2);
    // With no rows both flags are set together, and RecNo is 0 since rows count from 1.
    m.EmptyDataSet();
    EXPECT_TRUE(m.Bof());
    EXPECT_TRUE(m.Eof());
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.RecNo(), 0);
}

TEST_F(MemoryFixture, EventsRunInTheOriginalOrderAndCanBeReassigned)
{
    QStringList log;
    // Builds a handler that logs its own event name. The log is captured by reference, so clearing
    // it between steps works for handlers already installed; the name is a string literal and
    // outlives them.
    auto rec = [&log](const char *name) { return [&log, name](DataSet &) { log << QString::fromUtf8(name); }; };
    m.BeforeInsert = rec("BeforeInsert");
    m.OnNewRecord = rec("OnNewRecord");
    m.AfterInsert = rec("AfterInsert");
    m.BeforePost = rec("BeforePost");
    m.AfterPost = rec("AfterPost");
    m.BeforeEdit = rec("BeforeEdit");
    m.AfterEdit = rec("AfterEdit");
    m.BeforeCancel = rec("BeforeCancel");
    m.AfterCancel = rec("AfterCancel");
    m.BeforeDelete = rec("BeforeDelete");
    m.AfterDelete = rec("AfterDelete");
    m.BeforeScroll = rec("BeforeScroll");
    m.AfterScroll = rec("AfterScroll");

    m.Append();
    m.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("d"));
    m.Post();
    // An insert scrolls too: BeforeScroll comes after BeforeInsert, and AfterScroll comes last,
    // once the new record has been set up. Post adds no scroll events, because the cursor already
    // stands on the new row.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                "BeforePost", "AfterPost"}));
    log.clear();
    m.Edit();
    m.Cancel();
    // Removes the row "d" that the append left current. A delete reports AfterScroll, because
    // another row becomes current, but no BeforeScroll.
    m.Delete();
    EXPECT_EQ(log, (QStringList{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeDelete",
                                "AfterDelete", "AfterScroll"}));
    // Cleared and reassigned while running.
    log.clear();
    // An empty handler has to be skipped, not called. First and Next each move the cursor here, so
    // the replaced BeforeScroll is logged twice and nothing comes from AfterScroll.
    m.AfterScroll = nullptr;
    m.BeforeScroll = [&](DataSet &) { log << QStringLiteral("new handler"); };
    m.First();
    m.Next();
    EXPECT_EQ(log, (QStringList{"new handler", "new handler"}));
}

TEST_F(MemoryFixture, EveryMoveScrollsTheSameWay)
{
    DataSource source;
    source.setDataSet(&m);
    m.setRecNo(2);
    // Taken before the handlers are installed, so positioning on row 2 leaves nothing in the log.
    // The bookmark has to stay valid through all the moves of the cases below.
    const Bookmark second = m.GetBookmark();
    QStringList log;
    // BeforeScroll still sees the row being left and AfterScroll the row reached, so logging RecNo
    // in both shows when the cursor really moves.
    m.BeforeScroll = [&](DataSet &ds) { log << QStringLiteral("before %1").arg(ds.RecNo()); };
    m.AfterScroll = [&](DataSet &ds) {
        log << QStringLiteral("after %1%2%3").arg(ds.RecNo()).arg(ds.Bof() ? " bof" : "").arg(ds.Eof() ? " eof" : "");
    };
    // The signal carries the signed distance in rows and comes between the two events: First from
    // row 3 logs "before 3", "moved -2", "after 1 bof".
    QObject::connect(&source, &DataSource::dataSetScrolled, &source,
                     [&](int distance) { log << QStringLiteral("moved %1").arg(distance); });
    const auto locate = [&](const char *name) { m.Locate(QStringLiteral("NAME"), Variant(name)); };
    struct Case {
        const char *what;
        int from; // 0: Last, so that Eof is set
        std::function<void()> move;
        QStringList expected; // empty: nothing fires, the cursor stays
    };
    // Only First and Last set their flag on arrival. Prior to row 1 logs "after 1" without bof,
    // and setRecNo(4) logs "after 4" without eof, though both stand on an end row. The bookmark
    // case starts at Eof, and its "after 2" shows that the jump clears the flag.
    const Case cases[] = {
        {"First", 3, [&] { m.First(); }, {"before 3", "moved -2", "after 1 bof"}},
        {"First on the first", 1, [&] { m.First(); }, {}},
        {"Next", 1, [&] { m.Next(); }, {"before 1", "moved 1", "after 2"}},
        {"Next on the last", 0, [&] { m.Next(); }, {}},
        {"Prior", 2, [&] { m.Prior(); }, {"before 2", "moved -1", "after 1"}},
        {"Prior on the first", 1, [&] { m.Prior(); }, {}},
        {"Last", 1, [&] { m.Last(); }, {"before 1", "moved 3", "after 4 eof"}},
        {"RecNo", 2, [&] { m.setRecNo(4); }, {"before 2", "moved 2", "after 4"}},
        {"RecNo where it is", 2, [&] { m.setRecNo(2); }, {}},
        {"GotoBookmark", 0, [&] { m.GotoBookmark(second); }, {"before 4", "moved -2", "after 2"}},
        {"Locate", 1, [&] { locate("c"); }, {"before 1", "moved 2", "after 3"}},
        {"Locate where it is", 3, [&] { locate("c"); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.from)
            m.setRecNo(c.from);
        else
            m.Last();
        const int before = m.RecNo();
        // Going to the start row fires the same handlers, so the log is emptied only after that
        // and before the move under test.
        log.clear();
        c.move();
        EXPECT_EQ(log, c.expected);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(m.RecNo(), before);
        }
    }
}

// The counter is declared outside the inner scope because the handler refers to it and it is read
// after the dataset is gone. The explicit Close raises it to 1; the dataset is then opened again
// so that its destructor meets an open one, and the count has to stay 1.
TEST(MemoryDataset, DestroyedOpenItClosesWithoutEvents)
{
    int closes = 0;
    {
        MemoryDataset m;
        m.FieldDefs = {{QStringLiteral("A"), ftString, 1}};
        m.AfterClose = [&](DataSet &) { ++closes; };
        m.CreateDataSet();
        m.Close();
        EXPECT_EQ(closes, 1);
        m.Open();
    }
    EXPECT_EQ(closes, 1);
}

// An exception from BeforePost leaves Post before anything is stored, so the dataset stays in
// dsEdit with the typed text in its buffer. Cancel then drops the buffer and the field reads the
// stored "a" again.
TEST_F(MemoryFixture, AnAbortInBeforePostKeepsTheEdit)
{
    m.BeforePost = [](DataSet &) { throw vexor::Abort(); };
    m.Edit();
    m.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("changed"));
    EXPECT_THROW(m.Post(), vexor::Abort);
    EXPECT_EQ(m.State(), dsEdit);
    EXPECT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("changed"));
    m.BeforePost = nullptr;
    m.Cancel();
    EXPECT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("a"));
}

TEST_F(MemoryFixture, FieldRulesRefuseWhatTheOriginalRefused)
{
    Field *name = m.FieldByName(QStringLiteral("NAME"));
    Field *qty = m.FieldByName(QStringLiteral("QTY"));
    struct Case { const char *what; std::function<void()> act; const char *mentions; };
    // Every case but the first enters edit mode itself, since the first needs the browse state to
    // be refused. The required case clears QTY and then posts, as a missing value has to keep the
    // row from being stored.
    const Case cases[] = {
        {"browse state", [&] { name->setAsString(QStringLiteral("x")); }, "not in edit or insert mode"},
        {"read-only", [&] { m.Edit(); name->ReadOnly = true; name->setAsString(QStringLiteral("x")); }, "NAME"},
        {"not a number", [&] { m.Edit(); qty->setAsString(QStringLiteral("12abc")); }, "12abc"},
        {"required", [&] { m.Edit(); qty->Required = true; qty->Clear(); m.Post(); }, "QTY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Error e = errorOf([&] { c.act(); }, "accepted");
        EXPECT_TRUE(e.message().contains(QLatin1String(c.mentions))) << e.what();
        // Undoes what a case may have set, so that one case cannot make the next fail for the
        // wrong reason. Cancel also runs after the browse case, where no edit is open, and has to
        // be harmless there.
        name->ReadOnly = false;
        qty->Required = false;
        m.Cancel();
    }
    m.Edit();
    qty->setAsString(QStringLiteral(""));   // an empty text is Null, not an error
    EXPECT_TRUE(qty->IsNull());
    // Blanks around a number are ignored, so " 7 " gives 7, while trailing letters as in "12abc"
    // above are an error.
    qty->setAsString(QStringLiteral(" 7 "));
    EXPECT_EQ(qty->AsInteger(), 7);
    m.Cancel();
}

TEST_F(MemoryFixture, AClosedDatasetHasNoValueToRead)
{
    // The field is fetched before the Close and used after it: field objects outlive closing.
    // Reading then has to raise an error, because a returned 0 could not be told from a stored 0.
    Field *qty = m.FieldByName(QStringLiteral("QTY"));
    m.Close();
    const Error e = errorOf([&] { (void)qty->AsInteger(); }, "read 0 from a closed dataset");
    EXPECT_TRUE(e.message().contains(QLatin1String("closed dataset"))) << e.what();
}

TEST_F(MemoryFixture, OldAndNewValuesDuringAnEdit)
{
    // Cached updates can be switched only while the dataset is closed. A memory dataset keeps its
    // rows over Close and Open, so the test goes on with the same four rows, standing on "a".
    m.Close();
    m.setCachedUpdates(true);
    m.Open();
    Field *name = m.FieldByName(QStringLiteral("NAME"));
    m.Edit();
    name->setAsString(QStringLiteral("z"));
    EXPECT_EQ(name->OldValue().toString(), QStringLiteral("a"));
    EXPECT_EQ(name->NewValue().toString(), QStringLiteral("z"));
    EXPECT_TRUE(m.Modified());
    m.Post();
    // The row counts as modified against the values first read, and a second edit does not move
    // that base: after posting "z" and typing "y", OldValue is still "a".
    EXPECT_EQ(m.UpdateStatus(), usModified);
    m.Edit();
    name->setAsString(QStringLiteral("y"));
    EXPECT_EQ(name->OldValue().toString(), QStringLiteral("a"));   // as read, not as last posted
    m.Cancel();
    // A new record was never read from anywhere, so its old value is Null.
    m.Insert();
    EXPECT_TRUE(name->OldValue().isNull());
    m.Cancel();
}

TEST(MemoryDataset, SetCachedUpdatesOnlyWhileClosed)
{
    MemoryDataset m;
    m.FieldDefs = {{QStringLiteral("A"), ftString, 1}};
    // CreateDataSet leaves the dataset open, which is enough for the switch below to be refused.
    m.CreateDataSet();
    EXPECT_THROW(m.setCachedUpdates(true), Error);
}

TEST_F(MemoryFixture, FiltersShowOnlyMatchingRows)
{
    struct Case { const char *filter; int options; QStringList expected; };
    // Worked case: NOT (QTY >= 3) OR NAME = 'Abc' takes a (1) and b (2) by the first part and Abc
    // by the second; c (3) fails both. A trailing * matches any ending: 'a*' finds only "a" when
    // case counts and also "Abc" when it does not. With foNoPartialCompare the * is an ordinary
    // character, so 'A*' finds nothing.
    const Case cases[] = {
        {"REGULARIZADO = 'N'", 0, {"a", "c", "Abc"}},
        {"QTY > 1 AND NAME <> 'c'", 0, {"b", "Abc"}},
        {"NOT (QTY >= 3) OR NAME = 'Abc'", 0, {"a", "b", "Abc"}},
        {"NAME = 'a*'", 0, {"a"}},
        {"NAME = 'a*'", foCaseInsensitive, {"a", "Abc"}},
        {"NAME = 'A*'", foNoPartialCompare, {}},
        {"name = 'ABC'", foCaseInsensitive, {"Abc"}},
        {"QTY IS NULL", 0, {}},
        {"REGULARIZADO IS NOT NULL AND (QTY = 2 OR QTY = 4)", 0, {"b", "Abc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        // Options and text are changed while the filter is off, so that each case takes effect in
        // one step, with both in place, when it is switched on again.
        m.setFiltered(false);
        m.FilterOptions = c.options;
        m.setFilter(QString::fromUtf8(c.filter));
        m.setFiltered(true);
        EXPECT_EQ(names(), c.expected);
        // RecordCount counts the rows that pass the filter, not all four.
        EXPECT_EQ(m.RecordCount(), c.expected.size());
    }
    m.setFiltered(false);
    EXPECT_EQ(names().size(), 4);
    // Setting a malformed text raises nothing by itself. The error comes when the filter is
    // switched on, and Filtered then stays false, so the dataset is not left half filtered.
    m.setFilter(QStringLiteral("QTY = = 2"));
    EXPECT_THROW(m.setFiltered(true), Error);
    EXPECT_FALSE(m.Filtered());
}

TEST_F(MemoryFixture, OnFilterRecordJoinsTheFilterText)
{
    m.setFilter(QStringLiteral("REGULARIZADO = 'N'"));
    // A row has to pass both the text and the handler. The text leaves a, c and Abc; the handler
    // then drops a, whose QTY is 1. The answer goes back through the reference parameter, and the
    // fields read inside the handler are those of the row being tested.
    m.OnFilterRecord = [](DataSet &ds, bool &accept) { accept = ds.FieldByName(QStringLiteral("QTY"))->AsInteger() > 1; };
    m.setFiltered(true);
    EXPECT_EQ(names(), (QStringList{"c", "Abc"}));
}

TEST_F(MemoryFixture, LocateMovesToTheFirstMatchOrStays)
{
    // A recNo of 0 stands for "not found", which works because rows are numbered from 1.
    struct Case { const char *keys; std::vector<Variant> values; LocateOptions options; int recNo; };
    // The partial key "A" finds row 4, "Abc", and not row 1, "a", because case counts unless
    // loCaseInsensitive is given. Several keys have to match in the same row: "b" with 2 is row 2,
    // but "b" with 3 finds nothing, though each value exists somewhere.
    const std::vector<Case> cases = {
        {"NAME", {Variant("c")}, 0, 3},
        {"name", {Variant("ABC")}, loCaseInsensitive, 4},
        {"NAME", {Variant("A")}, loPartialKey, 4},
        {"NAME;QTY", {Variant("b"), Variant(2)}, 0, 2},
        {"QTY", {Variant("3")}, 0, 3},            // a text key for a number field
        {"NAME", {Variant("zz")}, 0, 0},          // not found: stays
        {"NAME;QTY", {Variant("b"), Variant(3)}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // Every case starts on row 1, so a failed search is expected to leave RecNo at 1.
        m.First();
        bool found = m.Locate(QString::fromUtf8(c.keys), c.values, c.options);
        EXPECT_EQ(found, c.recNo != 0);
        EXPECT_EQ(m.RecNo(), c.recNo != 0 ? c.recNo : 1);
    }
    EXPECT_EQ(m.Lookup(QStringLiteral("NAME"), Variant("c"), QStringLiteral("QTY")).toInt(), 3);
    // A lookup without a match gives Null instead of raising an error.
    EXPECT_TRUE(m.Lookup(QStringLiteral("NAME"), Variant("x"), QStringLiteral("QTY")).isNull());
}

TEST_F(MemoryFixture, DataSourceTellsControlsWhatChanged)
{
    DataSource ds;
    QSignalSpy scrolled(&ds, &DataSource::dataSetScrolled);
    QSignalSpy state(&ds, &DataSource::stateChanged);
    QSignalSpy record(&ds, &DataSource::recordChanged);
    QSignalSpy changed(&ds, &DataSource::dataSetChanged);
    ds.setDataSet(&m);
    // Attaching the dataset can itself signal a change, so the spy is emptied before the counting
    // starts.
    changed.clear();
    m.Next();
    EXPECT_EQ(scrolled.count(), 1);
    // The signal's argument is the distance moved. takeFirst also removes the entry, which leaves
    // this spy empty.
    EXPECT_EQ(scrolled.takeFirst().at(0).toInt(), 1);
    // A control writes its pending text when the post starts.
    QString typed = QStringLiteral("typed");
    // The handler checks the state because a field refuses text outside edit and insert mode. Post
    // has to send this signal before it stores the row; the later check that NAME equals the typed
    // text fails if the order is reversed.
    QObject::connect(&ds, &DataSource::updateData, [&] {
        if (m.State() == dsEdit)
            m.FieldByName(QStringLiteral("NAME"))->setAsString(typed);
    });
    ds.Edit();
    EXPECT_EQ(m.State(), dsEdit);
    // Going from browse to edit is one state change; Post, going back to browse, is the second.
    EXPECT_EQ(state.count(), 1);
    m.Post();
    EXPECT_EQ(state.count(), 2);
    EXPECT_GE(record.count(), 1);
    EXPECT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), typed);

    // Between DisableControls and EnableControls nothing is sent; then one refresh.
    changed.clear();
    scrolled.clear();
    // The calls nest: after two DisableControls the first EnableControls still sends nothing, and
    // only the second one does. The two moves in between are not sent later as scrolls but are
    // covered by a single dataSetChanged.
    m.DisableControls();
    m.DisableControls();
    m.First();
    m.Last();
    m.EnableControls();
    EXPECT_EQ(changed.count(), 0);
    m.EnableControls();
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MemoryFixture, ClosingKeepsTheRowsOfAMemoryDataset)
{
    m.Close();
    m.Open();
    EXPECT_EQ(names(), (QStringList{"a", "b", "c", "Abc"}));
    MemoryDataset copy;
    m.setFilter(QStringLiteral("QTY > 2"));
    m.setFiltered(true);
    // CopyFrom takes the visible rows only: QTY > 2 leaves c (3) and Abc (4), so the copy has 2
    // rows. The columns come along with their types.
    copy.CopyFrom(m);
    EXPECT_EQ(copy.RecordCount(), 2);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("QTY"))->DataType(), ftInteger);
    // Unlike Close and Open, creating the dataset again drops the rows it held.
    m.CreateDataSet();
    EXPECT_TRUE(m.IsEmpty());
}

TEST_F(MemoryFixture, CancelUpdatesRestoresTheRowsAsRead)
{
    m.Close();
    m.setCachedUpdates(true);
    m.Open();
    // Makes one change of each kind: row b is deleted, the QTY of a is edited from 1 to 100, and a
    // row is appended. CancelUpdates has to undo all three.
    m.Locate(QStringLiteral("NAME"), Variant("b"));
    m.Delete();
    m.First();
    m.Edit();
    m.FieldByName(QStringLiteral("QTY"))->setAsInteger(100);
    m.Post();
    add("new", 9, "N");
    EXPECT_TRUE(m.UpdatesPending());
    EXPECT_EQ(names(), (QStringList{"a", "c", "Abc", "new"}));
    m.ApplyUpdates();   // memory rows: nothing to write
    // Cancelling works even after ApplyUpdates, so for memory rows applying must not drop the
    // remembered originals. Row b returns to its old place between a and c, "new" disappears, and
    // a has QTY 1 again.
    m.CancelUpdates();
    EXPECT_FALSE(m.UpdatesPending());
    EXPECT_EQ(names(), (QStringList{"a", "b", "c", "Abc"}));
    m.First();
    EXPECT_EQ(m.FieldByName(QStringLiteral("QTY"))->AsInteger(), 1);
}

TEST_F(MemoryFixture, OnUpdateErrorCanSkipARow)
{
    m.Close();
    m.setCachedUpdates(true);
    m.Open();
    m.Edit();
    m.FieldByName(QStringLiteral("QTY"))->setAsInteger(10);
    m.Post();
    m.Next();
    m.Edit();
    m.FieldByName(QStringLiteral("QTY"))->setAsInteger(20);
    m.Post();
    QStringList written;
    // The handler takes over the write of each pending row. Setting uaApplied reports the row as
    // written; an exception reports a failure, here for row a only.
    m.OnUpdateRecord = [&](DataSet &ds, UpdateKind, UpdateAction &action) {
        if (ds.FieldByName(QStringLiteral("NAME"))->AsString() == QLatin1String("a"))
            throw Error(QStringLiteral("refused"));
        written << ds.FieldByName(QStringLiteral("NAME"))->AsString();
        action = uaApplied;
    };
    // Without an OnUpdateError handler the error leaves ApplyUpdates. Row a comes first, so the
    // run stops before b and nothing has been written.
    EXPECT_THROW(m.ApplyUpdates(), Error);
    EXPECT_TRUE(written.isEmpty());
    int errors = 0;
    m.OnUpdateError = [&](DataSet &, const Error &e, UpdateKind kind, UpdateAction &action) {
        ++errors;
        EXPECT_EQ(e.message(), QStringLiteral("refused"));
        EXPECT_EQ(kind, ukModify);
        action = uaSkip;
    };
    // Both rows are still pending after the failed run. Now the error handler answers uaSkip for
    // a, so the run passes over it and goes on to write b.
    m.ApplyUpdates();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(written, QStringList{"b"});
}

// Replaces the columns and rows of the dataset, numbering the rows from 0: row i holds the prefix
// followed by i, and base + i. It leaves the cursor on the last row.
void fillNames(MemoryDataset &m, int rows, const QString &prefix, int base)
{
    m.FieldDefs = {{QStringLiteral("NAME"), ftString, 60}, {QStringLiteral("QTY"), ftInteger}};
    m.CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        m.Append();
        m.FieldByName(QStringLiteral("NAME"))->setAsString(prefix + QString::number(i));
        m.FieldByName(QStringLiteral("QTY"))->setAsInteger(base + i);
        m.Post();
    }
}

// Datasets opened after others closed (on the memory they freed) read their
// own values, and texts handed out earlier keep theirs.
TEST(MemoryDataset, DatasetsAfterOthersClosedReadTheirOwnValues)
{
    constexpr int kRows = 5000;   // several chunks of rows and texts
    const QString longPrefix = QStringLiteral("a rather long name, to fill text blocks quickly: ");
    QString kept;
    {
        MemoryDataset first;
        fillNames(first, kRows, longPrefix, 0);
        first.First();
        // Row numbering in fillNames starts at 0, so 1234 steps from the first row reach the text
        // ending in 1234, which is compared at the end of the test.
        first.MoveBy(1234);
        kept = first.FieldByName(QStringLiteral("NAME"))->AsString();
        first.Close();
    }
    for (int round = 0; round < 3; ++round) {
        MemoryDataset m;
        const QString prefix = QStringLiteral("round %1 row ").arg(round) + longPrefix;
        // The bases are 100000 apart and there are only 5000 rows, so no number occurs in two
        // rounds: row 5 of round 2 holds 200005. A value left over from an earlier dataset is
        // therefore noticed, as is a text, whose prefix names the round.
        fillNames(m, kRows, prefix, round * 100000);
        int i = 0;
        for (m.First(); !m.Eof(); m.Next(), ++i) {
            ASSERT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), prefix + QString::number(i));
            ASSERT_EQ(m.FieldByName(QStringLiteral("QTY"))->AsInteger(), round * 100000 + i);
        }
        // The loop compares only the rows it reaches; this count shows that it did not stop early.
        EXPECT_EQ(i, kRows);
        m.Close();
    }
    EXPECT_EQ(kept, longPrefix + QString::number(1234));
}

// Texts of every kind come back as written: short and long ones (the
// longest are kept apart from the text blocks), empty ones, any characters.
TEST(MemoryDataset, TextsOfEveryKindComeBackAsWritten)
{
    // The texts mix characters up to U+00FF, the last one Latin-1 can hold, with characters above
    // it such as U+0142 and U+20AC, alone and in the same text. Some lengths come in neighbouring
    // pairs, 254 and 255 or 4000 and 4001, to test both sides of a step.
    const QString texts[] = {
        QStringLiteral("abc"), QStringLiteral("Ação de graças, ñandú"), QStringLiteral("€ 10"),
        QStringLiteral("eight ok then \u0142 and more"), QString(254, QLatin1Char('x')), QString(255, QLatin1Char('y')),
        QString(300, QChar(0x142)), QStringLiteral("\u00ff\u00fe tail of sixteen!!"), QStringLiteral(""),
        QString(4000, QLatin1Char('a')), QString(4001, QLatin1Char('b')), QString(40000, QChar(0x20AC)),
    };
    MemoryDataset m;
    m.FieldDefs = {{QStringLiteral("T"), ftString, 40000}};
    m.CreateDataSet();
    for (const QString &t : texts) {
        m.Append();
        m.Fields[0]->setAsString(t);
        m.Post();
    }
    m.First();
    for (const QString &t : texts) {
        SCOPED_TRACE(t.left(20).toStdString());
        // QString treats an empty text and a null one as equal, so this comparison cannot tell the
        // two apart for the empty entry.
        EXPECT_EQ(m.Fields[0]->AsString(), t);
        EXPECT_EQ(m.Fields[0]->Value().toString(), t);
        m.Next();
    }
}

// Values of every kind come back with their kind from columns of every
// kind, the ones that do not fit a column's cell too (a 64-bit integer in an
// integer column, a float in a text column, bytes).
TEST(MemoryDataset, ValuesOfEveryKindComeBackFromColumnsOfEveryKind)
{
    // Variant() and Variant::null() are different kinds and have to stay so. The value 1 << 40 is
    // 1099511627776, beyond the range of a 32-bit integer. The byte array is given its length
    // because it begins with a zero byte, at which a plain C string would end.
    const Variant values[] = {
        Variant(), Variant::null(), Variant(true), Variant(false), Variant(-7), Variant(INT_MAX),
        Variant(qint64(1) << 40), Variant(-2.5), Variant::currency(10.25), Variant::dateTime(45000.5),
        Variant(QStringLiteral("text")), Variant(QString(5000, QLatin1Char('x'))), Variant(QByteArray("\0\1b", 3)),
    };
    const FieldType types[] = {ftString, ftSmallint, ftInteger, ftLargeint, ftBoolean, ftFloat,
                               ftCurrency, ftDateTime, ftMemo, ftBlob};
    MemoryDataset m;
    // Each column is named after its type, so a failure message shows which value in which column
    // went wrong. The text column gets a size of 10000 to hold the 5000-character text.
    for (FieldType t : types)
        m.FieldDefs.push_back({fieldTypeName(t), t, t == ftString ? 10000 : 0});
    m.CreateDataSet();
    for (const Variant &v : values) {
        m.Append();
        for (int i = 0; i < m.Fields.Count(); ++i)
            m.setFieldValue(i, v);
        m.Post();
    }
    m.First();
    for (const Variant &v : values) {
        for (int i = 0; i < m.Fields.Count(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(varTypeName(v.type()), m.Fields[i]->FieldName()).toStdString());
            const Variant got = m.fieldValue(i);
            // The kind is compared as well as the value: -7 stored in a text column has to come
            // back as an integer and not as the text "-7".
            EXPECT_EQ(got.type(), v.type());
            // An empty value is checked with isEmpty on both sides and does not go through the
            // comparison operator.
            EXPECT_TRUE(got.isEmpty() ? v.isEmpty() : got == v);
            if (v.type() == VarType::Bytes) {
                EXPECT_EQ(got.toBytes(), v.toBytes());
            }
        }
        m.Next();
    }
}

// A text read through a field shares the field's own text, which the next
// read writes into only when nobody else holds it: a text kept stays as read
// while the field reads other rows, the dataset takes more texts and after
// the dataset is gone, and a change to it changes it alone.
TEST(MemoryDataset, ATextReadStaysAsReadAndChangesAlone)
{
    const QString prefix = QStringLiteral("shared text number ");
    QString kept, other;
    {
        MemoryDataset m;
        fillNames(m, 3000, prefix, 0);
        m.First();
        m.MoveBy(10);
        kept = m.FieldByName(QStringLiteral("NAME"))->AsString();
        m.Next();
        other = m.FieldByName(QStringLiteral("NAME"))->AsString();
        // The copy shares its characters with the text read until the first change. Both the
        // append and the write through the index then have to act on a block of its own, so the
        // field still reads the text ending in 11.
        QString changed = other;
        changed.append(QStringLiteral(" changed"));
        changed[0] = QLatin1Char('S');
        EXPECT_EQ(m.FieldByName(QStringLiteral("NAME"))->AsString(), prefix + QStringLiteral("11"));
        EXPECT_EQ(changed, QStringLiteral("Shared text number 11 changed"));
        // Adds enough texts to make the dataset and the field reuse or extend their memory while
        // the two earlier texts are still held.
        for (int i = 0; i < 2000; ++i) {
            m.Append();
            m.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("later text %1").arg(i));
            m.Post();
        }
        EXPECT_EQ(kept, prefix + QStringLiteral("10"));
        m.EmptyDataSet();
    }
    other = QString();
    // The dataset is gone: `kept` alone holds its block now.
    kept.append(QStringLiteral(" and a tail"));
    EXPECT_EQ(kept, prefix + QStringLiteral("10 and a tail"));
    kept.prepend(QStringLiteral("head: "));
    // Squeezing and then appending 70000 characters makes QString reallocate a text that began in
    // the dataset.
    kept.squeeze();
    kept.append(QString(70000, QLatin1Char('z')));
    // The text before the appended run is 38 characters long: 6 for "head: ", 21 for "shared text
    // number 10" and 11 for " and a tail". The first 40 therefore end in two z.
    EXPECT_EQ(kept.left(40), QStringLiteral("head: shared text number 10 and a tail") + QStringLiteral("zz"));
    EXPECT_EQ(kept.size(), 38 + 70000);
    // QString promises a zero after the last character of utf16(), so the terminator has to be
    // there after all the changes too.
    EXPECT_EQ(kept.utf16()[kept.size()], 0);
}

TEST(Field, DisplayTextUsesTheDisplayFormat)
{
    MemoryDataset m;
    m.FieldDefs = {{QStringLiteral("V"), ftFloat}, {QStringLiteral("D"), ftDateTime}, {QStringLiteral("S"), ftString, 5},
                   {QStringLiteral("DT"), ftDate}};
    m.CreateDataSet();
    m.Append();
    m.FieldByName(QStringLiteral("V"))->setAsFloat(1234.5);
    m.FieldByName(QStringLiteral("D"))->setAsDateTime(QDateTime(QDate(2023, 2, 1), QTime(13, 5)));
    m.Post();
    Field *v = m.FieldByName(QStringLiteral("V"));
    Field *d = m.FieldByName(QStringLiteral("D"));
    EXPECT_EQ(v->DisplayText(), QStringLiteral("1234.5"));
    struct Case { const char *format; double value; const char *text; };
    // A comma anywhere in the digits switches on grouping by thousands, as ",0.000" shows. A 0
    // forces a digit, so 7 with "00" gives "07", while # shows only digits that are needed. The
    // part after a semicolon formats negative values and supplies their sign: -12.5 becomes
    // "(12.50)" without a minus.
    const Case cases[] = {
        {"##,###,##0.00", 1234.5, "1,234.50"},
        {"##,###,##0.00", 0, "0.00"},
        {",0.000", 1234567.891, "1,234,567.891"},
        {"00", 7, "07"},
        {"#,##0.00;(#,##0.00)", -12.5, "(12.50)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        m.Edit();
        v->setAsFloat(c.value);
        m.Post();
        v->DisplayFormat = QString::fromUtf8(c.format);
        EXPECT_EQ(v->DisplayText(), QString::fromUtf8(c.text));
    }
    // In this format mm is the month and nn the minutes, so the time 13:05 on 1 February 2023
    // shows 02 and 05. AsString does not use DisplayFormat and still includes the seconds.
    d->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    EXPECT_EQ(d->DisplayText(), QStringLiteral("01/02/2023 13:05"));
    EXPECT_EQ(d->AsString(), QStringLiteral("01/02/2023 13:05:00"));
    // S was never given a value; a Null displays as empty text.
    EXPECT_EQ(m.FieldByName(QStringLiteral("S"))->DisplayText(), QString());
    EXPECT_TRUE(m.FieldByName(QStringLiteral("DT"))->InheritsFrom(QStringLiteral("TDateTimeField")));
    EXPECT_EQ(m.FieldByName(QStringLiteral("S"))->ClassName(), QStringLiteral("TStringField"));
    EXPECT_FALSE(m.FieldByName(QStringLiteral("S"))->InheritsFrom(QStringLiteral("TDateTimeField")));
}

TEST(Field, BlobsKnowWhenTheyWereModifiedAndGoToAndFromFiles)
{
    QTemporaryDir dir;
    MemoryDataset m;
    m.FieldDefs = {{QStringLiteral("ID"), ftInteger}, {QStringLiteral("ANEXO"), ftBlob}};
    m.CreateDataSet();
    m.Append();
    m.FieldByName(QStringLiteral("ID"))->setAsInteger(1);
    Field *blob = m.FieldByName(QStringLiteral("ANEXO"));
    EXPECT_FALSE(blob->Modified());
    const QString in = dir.filePath(QStringLiteral("in.pdf"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is passed because the content has a zero byte in the middle: 8 characters and
        // 3 more bytes make 11. The inner scope closes the file, so everything is on disk before
        // it is loaded.
        f.write(QByteArray("%PDF-1.4\0\x01\x02", 11));
    }
    blob->LoadFromFile(in);
    EXPECT_TRUE(blob->Modified());
    // ID was assigned above and still reads as unmodified, so this flag must not be used to find
    // out whether an ordinary field was set.
    EXPECT_FALSE(m.FieldByName(QStringLiteral("ID"))->Modified());
    m.Post();
    EXPECT_FALSE(blob->Modified());
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    blob->SaveToFile(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4\0\x01\x02", 11));
    EXPECT_THROW(blob->SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x"))), Error);
    // Loading needs edit mode. Without this call the next check would pass because of the browse
    // state and not because of the missing file.
    m.Edit();
    EXPECT_THROW(blob->LoadFromFile(dir.filePath(QStringLiteral("missing"))), Error);
    // A load that fails must not mark the blob as changed.
    EXPECT_FALSE(blob->Modified());
}

class QueryFixture : public ::testing::Test {
protected:
    // Prepares the query but leaves it closed, so that a test can still set the update object and
    // cached updates before opening it.
    void SetUp() override
    {
        conn = &openFreshConnection();
        conn->ExecSQL(QStringLiteral("CREATE TABLE P (ID INTEGER PRIMARY KEY, NAME VARCHAR(10))"));
        conn->ExecSQL(QStringLiteral("INSERT INTO P VALUES (1, 'one')"));
        q.setConnection(conn);
        q.SQL.Add(QStringLiteral("SELECT ID, NAME FROM P"));
    }
    // The query is a member and is destroyed only after TearDown, so it has to be closed here,
    // before its connection goes away.
    void TearDown() override
    {
        q.Close();
        Session::instance().close(*conn);
    }
    Connection *conn = nullptr;
    Query q;
};

// Rows read from the driver keep what it gave, values too large for their
// column's cell included.
TEST_F(QueryFixture, RowsKeepWhatTheDriverGave)
{
    conn->ExecSQL(QStringLiteral("CREATE TABLE R (N INTEGER, T TEXT, F DOUBLE)"));
    conn->ExecSQL(QStringLiteral("INSERT INTO R VALUES (1099511627776, '%1', 1.5)").arg(QString(5000, QLatin1Char('x'))));
    conn->ExecSQL(QStringLiteral("INSERT INTO R VALUES (-3, '', NULL)"));
    conn->ExecSQL(QStringLiteral("INSERT INTO R VALUES (NULL, 'ação €', 2)"));
    Query r;
    r.setConnection(conn);
    // N holds a Null and is not sorted, so ordering by rowid is what returns the rows in the order
    // they were inserted.
    r.SQL.Add(QStringLiteral("SELECT N, T, F FROM R ORDER BY rowid"));
    r.Open();
    EXPECT_EQ(r.Fields[0]->DataType(), ftInteger);
    EXPECT_EQ(r.Fields[0]->AsLargeInt(), qint64(1) << 40);
    // The column is ftInteger, but 1099511627776 does not fit a 32-bit integer, so this value
    // comes as Int64. The kind belongs to the value and not to the column: -3 in the next row is a
    // plain Integer.
    EXPECT_EQ(r.Fields[0]->Value().type(), VarType::Int64);
    EXPECT_EQ(r.Fields[1]->AsString(), QString(5000, QLatin1Char('x')));
    EXPECT_EQ(r.Fields[2]->AsFloat(), 1.5);
    r.Next();
    EXPECT_EQ(r.Fields[0]->AsInteger(), -3);
    EXPECT_EQ(r.Fields[0]->Value().type(), VarType::Integer);
    EXPECT_TRUE(r.Fields[1]->AsString().isEmpty());
    // An empty text from the database stays different from Null.
    EXPECT_FALSE(r.Fields[1]->IsNull());
    EXPECT_TRUE(r.Fields[2]->IsNull());
    r.Next();
    EXPECT_TRUE(r.Fields[0]->IsNull());
    EXPECT_EQ(r.Fields[1]->AsString(), QStringLiteral("ação €"));
    EXPECT_EQ(r.Fields[2]->AsFloat(), 2.0);
    // Back to the first row, to see that its large values can be read again after other rows were
    // read.
    r.Prior();
    r.Prior();
    EXPECT_EQ(r.Fields[0]->AsLargeInt(), qint64(1) << 40);
}

TEST_F(QueryFixture, StatementEntriesKeepTheirLineBreaks)
{
    Query s;
    s.SQL.Add(QStringLiteral("SELECT *\nFROM ("));
    s.SQL.Add(QStringLiteral("x)"));
    EXPECT_EQ(s.SQL.Count(), 2);
    // Text() ends every entry with a line break, the last one too, but leaves a break inside an
    // entry alone. Setting the text works the other way round and splits at both kinds of break,
    // so "a\r\nb\nc" gives three entries.
    EXPECT_EQ(s.SQL.Text(), QStringLiteral("SELECT *\nFROM (\r\nx)\r\n"));
    s.SQL.setText(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(s.SQL.Count(), 3);
    q.Open();
    q.SQL.Add(QStringLiteral("WHERE ID = 2"));   // changing the statement closes the query
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryFixture, WithoutAnUpdateObjectAPlainQueryIsReadOnly)
{
    q.Open();
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), Error);
    EXPECT_THROW(q.Delete(), Error);
}

TEST_F(QueryFixture, WithoutCachedUpdatesAPostWritesAtOnceOrStaysInEdit)
{
    UpdateSQL upd;
    // Parameters are filled from the fields by name. The OLD_ prefix asks for the value as read,
    // so the row is still found when the edit changes its key.
    upd.ModifySQL.Add(QStringLiteral("UPDATE P SET NAME = :NAME WHERE ID = :OLD_ID"));
    upd.InsertSQL.Add(QStringLiteral("INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)"));
    upd.DeleteSQL.Add(QStringLiteral("DELETE FROM P WHERE ID = :OLD_ID"));
    q.setUpdateObject(&upd);
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("uno"));
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    // A second query reads the table itself, since q would show "uno" from its own rows even if
    // nothing had been written.
    Query check;
    check.setConnection(conn);
    check.SQL.Add(QStringLiteral("SELECT NAME FROM P WHERE ID = 1"));
    check.Open();
    EXPECT_EQ(check.Fields[0]->AsString(), QStringLiteral("uno"));
    check.Close();
    q.Append();
    q.FieldByName(QStringLiteral("ID"))->setAsInteger(1);   // duplicate key
    q.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("dup"));
    EXPECT_THROW(q.Post(), Error);
    EXPECT_EQ(q.State(), dsInsert);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("dup"));
    q.Cancel();
    // Cancel removes the refused record from the dataset as well, which leaves the one row that
    // was read.
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(QueryFixture, AnUpdateParameterNamingNoFieldIsNamed)
{
    UpdateSQL upd;
    upd.ModifySQL.Add(QStringLiteral("UPDATE P SET NAME = :NAME WHERE ID = :OLD_NO_SUCH"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("x"));
    // With cached updates the Post only stores the change in memory. The statement is needed first
    // in ApplyUpdates, so the wrong parameter name comes to light there, and the message has to
    // contain it.
    q.Post();
    const Error e = errorOf([&] { q.ApplyUpdates(); });
    EXPECT_TRUE(e.message().contains(QLatin1String("OLD_NO_SUCH"))) << e.what();
}


// A write the database or a handler refuses, with the dataset's rows moving
// in memory while it runs (the write starts by reading the dataset's own
// cursor to its end; the handler counts every row) or, all rows read, not.
// The refused change stays in the edit buffer until Cancel (or, cached,
// CancelUpdates); then every row and the database read as before.
namespace refused {

enum class Source { Query, Memory };
enum class Read { CursorOpen, AllRead };

const QString kId = QStringLiteral("ID"), kV = QStringLiteral("V");
// The SQL that fills the table builds the same text with 'v ' || I, so both sources start with
// equal rows and one check serves both.
QString valueOf(int id) { return QStringLiteral("v %1").arg(id); }

void edit(DataSet &ds, const char *v)
{
    ds.Edit();
    ds.FieldByName(kV)->setAsString(QString::fromUtf8(v));
}
// Uses the first free ID, so only the trigger or the handler can refuse the record and never the
// primary key.
void insert(DataSet &ds, int rows, const char *v, bool append)
{
    if (append)
        ds.Append();
    else
        ds.Insert();
    ds.FieldByName(kId)->setAsInteger(rows + 1);
    ds.FieldByName(kV)->setAsString(QString::fromUtf8(v));
}

// A value "refused" makes the table's triggers raise, "ignored" makes the
// write touch no row; deleting row 1 raises. `handler`: OnUpdateRecord
// reads every row of the dataset, then refuses.
struct Case {
    const char *name;
    bool cached;
    bool handler;
    void (*change)(DataSet &ds, int rows);   // up to the refused call, when cached that too
    void (*refused)(DataSet &ds);
    DataSetState left;                       // the state the refusal leaves
    const char *buffered;                    // the value left in the edit buffer
};

// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// constexpr. Without cached updates, change stops before Post, and Post is the refused call. With
// them, change posts into the cache, which has to succeed, and ApplyUpdates is refused. For the
// uncached delete, change does nothing because Delete itself is refused.
constexpr Case kCases[] = {
    {"edit, a trigger raises", false, false, [](DataSet &ds, int) { edit(ds, "refused"); },
     [](DataSet &ds) { ds.Post(); }, dsEdit, "refused"},
    {"edit, no row touched", false, false, [](DataSet &ds, int) { edit(ds, "ignored"); },
     [](DataSet &ds) { ds.Post(); }, dsEdit, "ignored"},
    {"edit, the handler refuses", false, true, [](DataSet &ds, int) { edit(ds, "handled"); },
     [](DataSet &ds) { ds.Post(); }, dsEdit, "handled"},
    {"insert, a trigger raises", false, false, [](DataSet &ds, int rows) { insert(ds, rows, "refused", false); },
     [](DataSet &ds) { ds.Post(); }, dsInsert, "refused"},
    {"append, no row touched", false, false, [](DataSet &ds, int rows) { insert(ds, rows, "ignored", true); },
     [](DataSet &ds) { ds.Post(); }, dsInsert, "ignored"},
    {"delete, a trigger raises", false, false, [](DataSet &, int) {}, [](DataSet &ds) { ds.Delete(); }, dsBrowse,
     nullptr},
    {"cached edit, a trigger raises", true, false, [](DataSet &ds, int) { edit(ds, "refused"); ds.Post(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
    {"cached insert, no row touched", true, false,
     [](DataSet &ds, int rows) { insert(ds, rows, "ignored", false); ds.Post(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
    {"cached delete, a trigger raises", true, false, [](DataSet &ds, int) { ds.Delete(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
    {"cached edit, the handler refuses", true, true, [](DataSet &ds, int) { edit(ds, "handled"); ds.Post(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
    {"cached insert, the handler refuses", true, true,
     [](DataSet &ds, int rows) { insert(ds, rows, "handled", true); ds.Post(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
    {"cached delete, the handler refuses", true, true, [](DataSet &ds, int) { ds.Delete(); },
     [](DataSet &ds) { ds.ApplyUpdates(); }, dsBrowse, nullptr},
};

// Reads the first field without checking for a row, so it suits only statements that always return
// one, such as COUNT(*).
Variant scalar(Connection &c, const QString &sql)
{
    Query q;
    q.setConnection(&c);
    q.SQL.Add(sql);
    q.Open();
    return q.Fields[0]->Value();
}

// Builds the rows 1 to `rows` in the chosen source, makes the change, expects the refusal, takes
// the change back, and then compares every row in the dataset and, for a query, in the table.
void run(const Case &k, Source source, Read read, int rows)
{
    Connection *conn = nullptr;
    // Declared before the dataset, which keeps a pointer to it, so that it is destroyed later.
    UpdateSQL upd;
    std::unique_ptr<DataSet> ds;
    if (source == Source::Query) {
        conn = &openFreshConnection();
        // RAISE(ABORT) makes the statement fail with an error. RAISE(IGNORE) lets it succeed
        // without touching the row, so the dataset can notice that refusal only by the number of
        // rows affected.
        for (const char *sql : {
                 "CREATE TABLE T (ID INTEGER PRIMARY KEY, V VARCHAR(20))",
                 "CREATE TRIGGER T_U BEFORE UPDATE ON T WHEN NEW.V = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                 "CREATE TRIGGER T_UI BEFORE UPDATE ON T WHEN NEW.V = 'ignored' BEGIN SELECT RAISE(IGNORE); END",
                 "CREATE TRIGGER T_I BEFORE INSERT ON T WHEN NEW.V = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                 "CREATE TRIGGER T_II BEFORE INSERT ON T WHEN NEW.V = 'ignored' BEGIN SELECT RAISE(IGNORE); END",
                 "CREATE TRIGGER T_D BEFORE DELETE ON T WHEN OLD.ID = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END"})
            conn->ExecSQL(QString::fromUtf8(sql));
        // The recursive part counts from 1 up to `rows`, so one statement fills the whole table
        // however many rows are asked for.
        conn->ExecSQL(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                                     "INSERT INTO T SELECT I, 'v ' || I FROM N").arg(rows));
        upd.ModifySQL.Add(QStringLiteral("UPDATE T SET ID = :ID, V = :V WHERE ID = :OLD_ID"));
        upd.InsertSQL.Add(QStringLiteral("INSERT INTO T (ID, V) VALUES (:ID, :V)"));
        upd.DeleteSQL.Add(QStringLiteral("DELETE FROM T WHERE ID = :OLD_ID"));
        auto q = std::make_unique<Query>();
        q->setConnection(conn);
        q->SQL.Add(QStringLiteral("SELECT ID, V FROM T ORDER BY ID"));
        q->setUpdateObject(&upd);
        ds = std::move(q);
    } else {
        auto m = std::make_unique<MemoryDataset>();
        m->FieldDefs = {{kId, ftInteger}, {kV, ftString, 20}};
        m->CreateDataSet();
        for (int i = 1; i <= rows; ++i) {
            m->Append();
            m->FieldByName(kId)->setAsInteger(i);
            m->FieldByName(kV)->setAsString(valueOf(i));
            m->Post();
        }
        m->Close();   // keeps the rows; the next open reads the first only
        ds = std::move(m);
    }
    // An ASSERT that fails returns from this function at once, so the clean-up hangs on a guard.
    // The dataset goes first because the query still uses the connection.
    const auto closeConnection = qScopeGuard([&] {
        ds.reset();
        if (conn)
            Session::instance().close(*conn);
    });
    if (k.handler)
        ds->OnUpdateRecord = [](DataSet &d, UpdateKind, UpdateAction &action) {
            (void)d.RecordCount();
            // Refuses through the action and not by throwing; the dataset has to turn that into
            // the Error expected below.
            action = uaFail;
        };
    ds->setCachedUpdates(k.cached);
    ds->Open();
    // Going to the last row makes the dataset read everything. First then returns to row 1, so
    // both ways of reading begin the change on the same row.
    if (read == Read::AllRead) {
        ds->Last();
        ds->First();
    }
    // The delete trigger raises for ID 1 only, so the delete cases depend on standing on that row.
    ASSERT_EQ(ds->FieldByName(kId)->AsInteger(), 1);
    k.change(*ds, rows);
    EXPECT_THROW(k.refused(*ds), Error);
    EXPECT_EQ(ds->State(), k.left);
    if (k.buffered) {
        EXPECT_EQ(ds->FieldByName(kV)->AsString().toStdString(), k.buffered);
    }
    // At most one of these two steps runs in a case: the uncached edits and inserts stay open and
    // need Cancel, while the cached ones are back in browse and need CancelUpdates. The uncached
    // delete needs neither.
    if (k.left != dsBrowse)
        ds->Cancel();
    if (k.cached)
        ds->CancelUpdates();
    EXPECT_EQ(ds->State(), dsBrowse);
    // Whichever row is current now, its two fields have to belong together; which row that is
    // depends on the case.
    EXPECT_EQ(ds->FieldByName(kV)->AsString().toStdString(), valueOf(ds->FieldByName(kId)->AsInteger()).toStdString());
    int wrong = 0, seen = 0;
    // The IDs run from 1 without gaps, so the counter is also the ID expected in each row. A lost,
    // doubled or misplaced row shows up here. Mismatches are counted and checked once, which
    // avoids thousands of messages for a single fault.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ++seen;
        if (ds->FieldByName(kId)->AsInteger() != seen || ds->FieldByName(kV)->AsString() != valueOf(seen))
            ++wrong;
    }
    EXPECT_EQ(seen, rows);
    EXPECT_EQ(wrong, 0);
    if (conn) {
        // An insert that got through would make the count rows + 1, and an edit that got through
        // would leave a value that does not match its ID.
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), rows);
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM T WHERE V <> 'v ' || ID")).toInt(), 0);
    }
}

} // namespace refused

TEST(DataSet, ARefusedWriteLeavesEveryRowAndTheDatabaseAsTheyWere)
{
    using namespace refused;
    // The 12 cases give 12 x 2 x 4 = 96 runs on a query. Three of them are both cached and refused
    // by the handler, which adds 3 x 2 x 4 = 24 runs on a memory dataset.
    for (const Case &k : kCases)
        for (Source source : {Source::Query, Source::Memory}) {
            // A memory dataset writes nowhere: only its handler can refuse.
            if (source == Source::Memory && !(k.cached && k.handler))
                continue;
            for (Read read : {Read::CursorOpen, Read::AllRead})
                for (int rows : {16, 17, 4096, 5000}) {
                    // The first arg call fills %1 to %3 in one go, so a % inside a case name would
                    // not be taken for a placeholder by its neighbours; the row count then fills
                    // %4.
                    SCOPED_TRACE(QStringLiteral("%1, %2, %3, %4 rows")
                                     .arg(QLatin1String(k.name),
                                          source == Source::Query ? QLatin1String("query") : QLatin1String("memory"),
                                          read == Read::CursorOpen ? QLatin1String("cursor open")
                                                                   : QLatin1String("all read"))
                                     .arg(rows)
                                     .toStdString());
                    run(k, source, read, rows);
                }
        }
}

} // namespace
} // namespace vexor::db::test
