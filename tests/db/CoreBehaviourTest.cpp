// Behaviours every driver must show: parameters, errors, lazy reading,
// commit mode, cached updates with their update object, failure injection.
// Built into both the SQLite and the ODBC test executables.
#include "tests/db/CoreFixture.h"

#include "platform/db/SqlText.h"
#include "platform/db/UpdateSQL.h"
#include "tests/common/ErrorOf.h"

#include <QRegularExpression>

using vexor::test::errorOf;

namespace vexor::db::test {

// Builds the query closed, so a test can still set handlers on it before opening. The query is
// handed the address of upd, which the callers therefore declare before the query, so that it is
// destroyed after it.
std::unique_ptr<Query> CoreFixture::cachedItems(UpdateSQL &upd)
{
    // The key is both set and searched for, under two names: :ID is the new value and :OLD_ID the
    // one read. Changing ID 2 to 20 thus runs SET ID = 20 WHERE ID = 2; with :ID in both places it
    // would look for a row 20 that does not exist yet.
    upd.ModifySQL.Add(QStringLiteral("UPDATE ITEM SET ID = :ID, NAME = :NAME, PRICE = :PRICE, QTY = :QTY"));
    upd.ModifySQL.Add(QStringLiteral("WHERE ID = :OLD_ID"));
    upd.InsertSQL.Add(QStringLiteral("INSERT INTO ITEM (ID, NAME, PRICE, QTY) VALUES (:ID, :NAME, :PRICE, :QTY)"));
    upd.DeleteSQL.Add(QStringLiteral("DELETE FROM ITEM WHERE ID = :OLD_ID"));
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("DATA_BASE"));
    q->SQL.Add(QStringLiteral("SELECT ID, NAME, PRICE, QTY FROM ITEM ORDER BY ID"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&upd);
    return q;
}

namespace {

// The ODBC executable names its suites OdbcCore, OdbcCoreWithBlocks, ...
#ifdef VEXOR_DB_SUITE_PREFIX
#define VX_CAT2(a, b) a##b
// The extra step makes the preprocessor expand the prefix before pasting, since operands of ## are
// taken as written. With a prefix of Odbc, SUITE(Core) gives OdbcCore; pasted directly it would
// give VEXOR_DB_SUITE_PREFIXCore.
#define VX_CAT(a, b) VX_CAT2(a, b)
#define SUITE(name) VX_CAT(VEXOR_DB_SUITE_PREFIX, name)
#else
#define SUITE(name) name
#endif

using SUITE(Core) = CoreFixture;

// The statement has three placeholders but two parameters, because :ID and :id count as one name
// whatever their case. Setting id to 2 must reach both places, giving ID = 2 OR QTY = 20, and
// OTHER adds row 4.
TEST_F(SUITE(Core), BindsEveryOccurrenceOfAParameter)
{
    seedItems(5);
    Query q;
    // The tests write this name as Data_Base, DATA_BASE and Data_base, and all three must find the
    // same database, so its case must not matter.
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID FROM ITEM WHERE ID = :ID OR QTY = :id * 10"));
    q.SQL.Add(QStringLiteral("OR ID = :Other ORDER BY ID"));
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName(QStringLiteral("id"))->setAsInteger(2);
    q.ParamByName(QStringLiteral("OTHER"))->setAsInteger(4);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 2);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
}

// Four colons here are plain text: in a literal, in a quoted column name, in a block comment and
// in a line comment. Only :1 is a parameter, which also shows that a name may be a number. Its
// value is given as the text 3 and must still find the row with ID 3.
TEST_F(SUITE(Core), ParametersNeverInsideLiteralsQuotedNamesOrComments)
{
    seedItems(3);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ':NOT_A' AS \"T:X\", ID /* :NOR_B */ FROM ITEM"));
    q.SQL.Add(QStringLiteral("WHERE ID = :1 -- :NOR_C"));
    ASSERT_EQ(q.Params.names(), QStringList{QStringLiteral("1")});
    q.ParamByName(QStringLiteral("1"))->setAsString(QStringLiteral("3"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("T:X"))->AsString(), QStringLiteral(":NOT_A"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
}

// No database is named, so the parameter list has to come from the statement text alone. Adding a
// line makes the list anew: the first two positions keep 7 and 8, and the new third one starts
// unbound.
TEST_F(SUITE(Core), ParametersByPositionKeepTheirValuesAcrossAStatementChange)
{
    Query q;
    q.SQL.Add(QStringLiteral("SELECT * FROM ITEM WHERE ID = :A AND QTY > :B"));
    q.Params[0]->setAsInteger(7);
    q.Params[1]->setAsInteger(8);
    q.SQL.Add(QStringLiteral("AND NAME <> :C"));
    ASSERT_EQ(q.ParamCount(), 3);
    EXPECT_EQ(q.Params[0]->AsInteger(), 7);
    EXPECT_EQ(q.Params[1]->AsInteger(), 8);
    EXPECT_FALSE(q.Params[2]->Bound());
}

TEST_F(SUITE(Core), UnboundParameterIsNamed)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT * FROM ITEM WHERE ID = :MISSING_ONE"));
    // An unbound parameter must stop the opening and not go to the database as a null, which would
    // merely return no rows and hide the mistake.
    const Error e = errorOf([&] { q.Open(); }, "opened with an unbound parameter");
    EXPECT_TRUE(e.message().contains(QLatin1String("MISSING_ONE"))) << e.what();
    EXPECT_FALSE(q.Active());
}

TEST_F(SUITE(Core), RefusedStatementRaisesTheDatabaseMessageAndLeavesTheQueryUsable)
{
    seedItems(2);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT NOPE FROM NO_SUCH_TABLE"));
    // The second line is there to be left out: what() quotes the first line of the statement and
    // must not contain this one.
    q.SQL.Add(QStringLiteral("WHERE 1 = 1"));
    const Error e = errorOf([&] { q.Open(); }, "a refused statement opened");
    EXPECT_FALSE(e.serverMessage().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("SELECT NOPE FROM NO_SUCH_TABLE"))) << e.what();
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("WHERE 1 = 1"))) << e.what();
    EXPECT_TRUE(e.sql().contains(QLatin1String("NO_SUCH_TABLE")));
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.State(), dsInactive);
    // Add appends to the text already there, so without the Clear the refused statement would
    // still stand in front of the new one.
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS N FROM ITEM"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N"))->AsInteger(), 2);
}

TEST_F(SUITE(Core), MissingFieldAndImpossibleConversionAreNamed)
{
    seedItems(1);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID, NAME FROM ITEM"));
    q.Open();
    const Error e = errorOf([&] { q.FieldByName(QStringLiteral("NOT_THERE")); });
    EXPECT_TRUE(e.message().contains(QLatin1String("NOT_THERE")));
    // FindField answers a missing name with nullptr, where FieldByName raises. Code that only
    // probes for a column uses the first.
    EXPECT_EQ(q.FindField(QStringLiteral("NOT_THERE")), nullptr);
    // The message must carry both the field's name and the text that would not convert, here NAME
    // and item 1, so the bad value can be found in the data.
    const Error e2 = errorOf([&] { (void)q.FieldByName(QStringLiteral("NAME"))->AsInteger(); }, "text read as a number");
    EXPECT_TRUE(e2.message().contains(QLatin1String("item 1"))) << e2.what();
    EXPECT_TRUE(e2.message().contains(QLatin1String("NAME"))) << e2.what();
}

TEST_F(SUITE(Core), ValuesReadOutliveTheQuery)
{
    seedItems(3);
    Variant value, old;
    QString text;
    {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("SELECT NAME FROM ITEM ORDER BY ID"));
        q.Open();
        // The values are read on the second row because the reopened query below stands on the
        // first. A value still tied to the rows' memory would then show item 1, or worse, in place
        // of item 2.
        q.Next();
        value = q.Fields[0]->Value();
        old = q.Fields[0]->OldValue();
        text = q.Fields[0]->AsString();
        q.Close();
        q.Open();   // the rows' texts are gone and made anew
        EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("item 1"));
    }
    EXPECT_EQ(value.toString(), QStringLiteral("item 2"));
    EXPECT_EQ(old, Variant("item 2"));
    EXPECT_EQ(text, QStringLiteral("item 2"));
}

// A value read straight from the dataset owns its text: closing and reading
// another dataset's rows into the memory the first one freed leaves it as read.
TEST_F(SUITE(Core), AFieldValueOutlivesItsDatasetsOpen)
{
    seedItems(3);
    exec("CREATE TABLE OTHER (NOTE VARCHAR(40))");
    exec("INSERT INTO OTHER VALUES ('SECOND DATASET TEXT')");
    Query first;
    first.setDatabaseName(QStringLiteral("Data_Base"));
    first.SQL.Add(QStringLiteral("SELECT NAME FROM ITEM ORDER BY ID"));
    first.Open();
    first.Next();
    // These two reads go to the dataset itself by column index, not through a Field object as in
    // the test above.
    const Variant value = first.fieldValue(0);
    const Variant old = first.oldFieldValue(0);
    first.Close();
    Query second;
    second.setDatabaseName(QStringLiteral("Data_Base"));
    second.SQL.Add(QStringLiteral("SELECT NOTE FROM OTHER"));
    second.Open();
    EXPECT_EQ(second.Fields[0]->AsString(), QStringLiteral("SECOND DATASET TEXT"));
    EXPECT_EQ(value.toString(), QStringLiteral("item 2"));
    EXPECT_EQ(old.toString(), QStringLiteral("item 2"));
}

// A bookmark belongs to one open of one dataset: after Close and Open (rows
// changed or reordered meanwhile), or on another dataset, it is invalid and
// going to it raises the dataset's error.
TEST_F(SUITE(Core), ABookmarkDiesWithItsOpen)
{
    seedItems(100);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID"));
    q.Open();
    // Opening stands on row 1, so 41 steps lead to row 42, which holds ID 42.
    q.MoveBy(41);
    const Bookmark mark = q.GetBookmark();
    ASSERT_EQ(q.Fields[0]->AsInteger(), 42);
    q.Last();
    ASSERT_TRUE(q.BookmarkValid(mark));
    q.GotoBookmark(mark);
    EXPECT_EQ(q.Fields[0]->AsInteger(), 42);

    // The same statement over the same 100 rows: row 42 exists here too, so a bookmark that held
    // no more than a row number would wrongly pass as valid.
    Query other;
    other.setDatabaseName(QStringLiteral("Data_Base"));
    other.SQL.Add(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID"));
    other.Open();
    other.Last();
    EXPECT_FALSE(other.BookmarkValid(mark));
    EXPECT_THROW(other.GotoBookmark(mark), Error);

    // Each round deletes the lowest ID before reopening, so row 42 is another record each time: ID
    // 43 among 2 to 100 in the first round, ID 59 among 3 to 100 descending in the second. Going
    // to the old mark by position would silently land on the wrong one.
    for (const char *order : {"ORDER BY ID", "ORDER BY ID DESC"}) {
        SCOPED_TRACE(order);
        q.Close();
        EXPECT_FALSE(q.BookmarkValid(mark));
        exec("DELETE FROM ITEM WHERE ID = (SELECT MIN(ID) FROM ITEM)");
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("SELECT ID FROM ITEM ") + QLatin1String(order));
        q.Open();
        // Rows are read only as they are walked, so going to the end first makes row 42 present.
        // The mark must be refused for its age and not because its row is still unread.
        q.Last();
        EXPECT_FALSE(q.BookmarkValid(mark));
        q.First();
        EXPECT_THROW(q.GotoBookmark(mark), Error);
        // A refused GotoBookmark must leave the cursor where it was, here on row 1.
        EXPECT_EQ(q.RecNo(), 1);
        const Bookmark fresh = q.GetBookmark();
        q.Last();
        q.GotoBookmark(fresh);
        EXPECT_EQ(q.RecNo(), 1);
    }
}

// A text read as a QString shares the rows' copy: changing it, or the
// dataset closing, must leave each side as it was.
TEST_F(SUITE(Core), TextsReadStayApartFromTheRows)
{
    seedItems(3);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT NAME FROM ITEM ORDER BY ID"));
    q.Open();
    QString first = q.Fields[0]->AsString();
    q.Next();
    QString second = q.Fields[0]->AsString();
    first += QStringLiteral(" and more");
    // Writing through the index must detach this string first. If it wrote into the shared text,
    // the row itself would read Xtem 2 in the check below.
    second[0] = QLatin1Char('X');
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("item 2"));
    q.Prior();
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("item 1"));
    QString kept = q.Fields[0]->AsString();
    q.Close();
    EXPECT_EQ(kept, QStringLiteral("item 1"));
    EXPECT_EQ(first, QStringLiteral("item 1 and more"));
    EXPECT_EQ(second, QStringLiteral("Xtem 2"));
    // utf16() promises a text closed by a zero, so the character just past the end is read on
    // purpose, after the dataset has closed.
    EXPECT_EQ(kept.utf16()[kept.size()], u'\0');
    QString copy = kept;
    copy += QStringLiteral("!");
    EXPECT_EQ(kept, QStringLiteral("item 1"));
    kept += QStringLiteral("?");   // the only holder of the rows' texts now
    EXPECT_EQ(kept, QStringLiteral("item 1?"));
    EXPECT_EQ(copy, QStringLiteral("item 1!"));
}

// A null is seen only through IsNull and Value. The typed reads turn it into an empty text or a
// zero, so code that must tell a null from a real 0 has to ask IsNull first. The comparison with
// QString() holds for an empty text as well as a null one.
TEST_F(SUITE(Core), NullFollowsTheOriginalConventions)
{
    exec("INSERT INTO ITEM (ID, NAME) VALUES (1, 'x')");
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT PRICE, QTY FROM ITEM"));
    q.Open();
    Field *price = q.FieldByName(QStringLiteral("PRICE"));
    EXPECT_TRUE(price->IsNull());
    EXPECT_TRUE(VarIsNull(price->Value()));
    EXPECT_EQ(price->AsString(), QString());
    EXPECT_EQ(price->AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTY"))->AsInteger(), 0);
}

TEST_F(SUITE(Core), OpeningALargeResultReadsOnlyWhatIsWalked)
{
    // One transaction around the inserts spares a commit for each of the 2000 statements, as a
    // statement outside a transaction commits by itself.
    conn->StartTransaction();
    for (int i = 1; i <= 2000; ++i)
        conn->ExecSQL(QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (%1, 'n')").arg(i));
    conn->Commit();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID"));
    // The connection's counter may already hold rows of earlier reads, so the test compares the
    // difference, while the query's own counter is compared directly.
    const qint64 before = conn->fetchedRows();
    q.Open();
    EXPECT_EQ(q.fetchedRows(), 1);
    // Opening has read row 1 and nine steps read rows 2 to 10, so ten are fetched. Going back to
    // First reads none again, but RecordCount has to read the rest to know the number, which makes
    // it costly on a large result.
    for (int i = 0; i < 9; ++i)
        q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 10);
    EXPECT_EQ(q.fetchedRows(), 10);
    EXPECT_EQ(conn->fetchedRows() - before, 10);
    q.First();
    EXPECT_EQ(q.fetchedRows(), 10);
    EXPECT_EQ(q.RecordCount(), 2000);
    EXPECT_EQ(q.fetchedRows(), 2000);
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 2000);
}

TEST_F(SUITE(Core), AnOpenResultSurvivesCommitAndRollback)
{
    conn->StartTransaction();
    for (int i = 1; i <= 500; ++i)
        conn->ExecSQL(QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (%1, 'n')").arg(i));
    conn->Commit();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID"));
    q.Open();
    // Only the first rows have been walked when the transactions below end, so most of the 500
    // must still be reachable after a commit and a rollback. The walk checks each ID against its
    // position, which would show a lost, repeated or reordered row.
    q.Next();
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        conn->StartTransaction();
        exec("UPDATE ITEM SET NAME = 'm' WHERE ID = 1");
        commit ? conn->Commit() : conn->Rollback();
    }
    q.First();
    int walked = 0;
    while (!q.Eof()) {
        ++walked;
        ASSERT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), walked);
        q.Next();
    }
    EXPECT_EQ(walked, 500);
}

TEST_F(SUITE(Core), AStatementOutsideATransactionCommitsAtOnce)
{
    exec("INSERT INTO ITEM (ID, NAME) VALUES (1, 'kept')");
    EXPECT_FALSE(conn->InTransaction());
    conn->StartTransaction();
    exec("INSERT INTO ITEM (ID, NAME) VALUES (2, 'undone')");
    EXPECT_TRUE(conn->InTransaction());
    // The transaction was started on conn but shows on alias too: both look at one state, so code
    // may ask either before starting or committing.
    EXPECT_TRUE(alias->InTransaction());
    conn->Rollback();
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count("ITEM"), 1);

    alias->StartTransaction();
    exec("INSERT INTO ITEM (ID, NAME) VALUES (3, 'grouped')");
    exec("INSERT INTO ITEM (ID, NAME) VALUES (4, 'grouped')");
    alias->Commit();
    EXPECT_EQ(count("ITEM"), 3);
    // Committing with nothing open and starting a second transaction inside the first both raise,
    // so callers check InTransaction first.
    EXPECT_THROW(alias->Commit(), Error);
    conn->StartTransaction();
    EXPECT_THROW(conn->StartTransaction(), Error);
    conn->Rollback();
}

TEST_F(SUITE(Core), ACommitStatementEndsTheOpenTransaction)
{
    struct Case { const char *sql; bool ends; };
    // Only a statement that is itself a commit ends the transaction. The other three carry the
    // word in a literal, a block comment and a line comment, where a plain text search would be
    // misled.
    const Case cases[] = {
        {"COMMIT", true},
        {"commit work", true},
        {"UPDATE ITEM SET NAME = 'COMMIT' WHERE ID = 1", false},
        {"UPDATE ITEM SET NAME = 'x' /* COMMIT */ WHERE ID = 1", false},
        {"UPDATE ITEM SET \"NAME\" = 'y' -- commit\n WHERE ID = 1", false},
    };
    exec("INSERT INTO ITEM (ID, NAME) VALUES (1, 'a')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        conn->StartTransaction();
        exec("INSERT INTO ITEM (ID, NAME) VALUES (2, 'b')");
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QString::fromUtf8(c.sql));
        q.ExecSQL();
        EXPECT_EQ(conn->InTransaction(), !c.ends);
        // Rollback raises when no transaction is open, hence the check. It removes row 2 where the
        // transaction survived, leaving 1 row; after a real commit both rows remain.
        if (conn->InTransaction())
            conn->Rollback();
        EXPECT_EQ(count("ITEM"), c.ends ? 2 : 1);
        // Row 2 is inserted again in the next round, so the one a commit kept must go first or its
        // key would be a duplicate.
        exec("DELETE FROM ITEM WHERE ID = 2");
    }
}

// A dialect whose block statement commits: "BEGIN <stmt>; COMMIT; END;" runs
// <stmt> and ends the transaction, as the hostdb dialect reports it.
class BlockDialect : public Dialect {
public:
    void prepareConnection(QSqlDatabase &) override {}
    // Returns the statements to run in place of the given one, and a flag saying whether running
    // them ends the transaction.
    Translation rewrite(const QString &sql) const override
    {
        // The dot must match line breaks because the test writes its block over four lines. The
        // lazy group stops before the semicolon that precedes COMMIT, so only the inner INSERT is
        // captured. Text that does not fit the whole pattern passes through unchanged with the
        // flag false.
        static const QRegularExpression kBlock(QStringLiteral("^\\s*BEGIN\\s+(.*?);\\s*COMMIT;\\s*END;\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
        auto m = kBlock.match(sql);
        if (m.hasMatch())
            return {{m.captured(1)}, true};
        return {{sql}, false};
    }
};

class SUITE(CoreWithBlocks) : public CoreFixture {
protected:
    std::shared_ptr<Dialect> dialect() override { return std::make_shared<BlockDialect>(); }
};

TEST_F(SUITE(CoreWithBlocks), ACommitInsideABlockEndsTheHostTransaction)
{
    conn->StartTransaction();
    exec("INSERT INTO ITEM (ID, NAME) VALUES (1, 'host work')");
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral(" begin "));
    q.SQL.Add(QStringLiteral("   INSERT INTO ITEM (ID, NAME) VALUES (:ID, :NAME); "));
    q.SQL.Add(QStringLiteral("   COMMIT;  "));
    q.SQL.Add(QStringLiteral(" end;"));
    q.ParamByName(QStringLiteral("ID"))->setAsFloat(2);
    q.ParamByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("module work"));
    q.ExecSQL();
    EXPECT_FALSE(conn->InTransaction());
    // The block has already committed the row inserted before it along with its own, so nothing is
    // left to undo and both rows are counted.
    EXPECT_THROW(conn->Rollback(), Error);
    EXPECT_EQ(count("ITEM"), 2);
}

TEST_F(SUITE(Core), UpdateObjectBindsOldValues)
{
    seedItems(3);
    UpdateSQL upd;
    auto q = cachedItems(upd);
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("ID"), Variant(2)));
    q->Edit();
    q->FieldByName(QStringLiteral("ID"))->setAsInteger(20);
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("renamed"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID"))->OldValue().toInt(), 2);
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    // Post changes only the cache: the table still has three rows and no ID 20 until ApplyUpdates
    // sends the statement.
    EXPECT_EQ(count("ITEM"), 3);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 20")).isNull());
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 20")).toString(), QStringLiteral("renamed"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 2")).isNull());
}

// A column of the database can hold what its field's type cannot: after another
// field is edited, the row is written back with that value as it was read.
TEST_F(SUITE(Core), AValueReadIsWrittenBackAsRead)
{
    struct Case {
        const char *id, *qty, *stored;   // stored: typeof(QTY):QTY after the save
    };
    // The first two quantities are 2 to the power 40 and its negative, far outside 32 bits, and
    // the third is the largest 32-bit integer. The last case puts the large number in the key,
    // where :OLD_ID must match it exactly or the update touches no row and raises.
    const Case cases[] = {
        {"1", "1099511627776", "integer:1099511627776"},
        {"2", "-1099511627776", "integer:-1099511627776"},
        {"4", "2147483647", "integer:2147483647"},
        {"1099511627776", "7", "integer:7"},   // the key, bound again as the old value
    };
    for (const Case &c : cases)
        conn->ExecSQL(QStringLiteral("INSERT INTO ITEM (ID, NAME, PRICE, QTY) VALUES (%1, 'before', 1, %2)")
                          .arg(QLatin1String(c.id), QLatin1String(c.qty)));
    UpdateSQL upd;
    auto q = cachedItems(upd);
    q->Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const qint64 id = QString::fromLatin1(c.id).toLongLong();
        // The key is compared as a 64-bit number, since one of the IDs does not fit in an int. The
        // step to the next row is in the body.
        for (q->First(); !q->Eof() && q->FieldByName(QStringLiteral("ID"))->AsLargeInt() != id;)
            q->Next();
        ASSERT_FALSE(q->Eof());
        q->Edit();
        q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("after"));
        q->Post();
        EXPECT_NO_THROW(q->ApplyUpdates());
        q->CommitUpdates();
        const QString where = QStringLiteral(" FROM ITEM WHERE ID = %1").arg(QLatin1String(c.id));
        EXPECT_EQ(scalar(QStringLiteral("SELECT NAME") + where).toString(), QStringLiteral("after"));
        // typeof shows a change of type as well as of value: 1099511627776 cut to 32 bits would
        // read integer:0, and one sent as a floating number could read real.
        EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(QTY) || ':' || QTY") + where).toString(),
                  QLatin1String(c.stored));
    }
}

// The save of the detail screens: a transaction unless one is active, post,
// apply, commit whatever is active; on error roll back and keep the cache.
void save(Database &db, Query &q)
{
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        // Post belongs inside the try because an AfterPost handler may already apply the updates,
        // and a failure there must be rolled back too.
        q.Post();
        q.ApplyUpdates();
        // Asked again because a statement run by the apply may itself have ended the transaction,
        // and Commit would then raise.
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    // Reached only after the commit succeeded. Done earlier, a failed commit would leave the
    // changes neither in the database nor pending.
    q.CommitUpdates();
}

TEST_F(SUITE(Core), AFailedApplyIsRolledBackAndStaysPending)
{
    seedItems(2);
    UpdateSQL upd;
    auto q = cachedItems(upd);
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("first"));
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("ID"))->setAsInteger(2);   // duplicate key: refused
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("dup"));
    EXPECT_THROW(save(*alias, *q), Error);
    EXPECT_FALSE(alias->InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1")).toString(), QStringLiteral("item 1"));
    EXPECT_EQ(count("ITEM"), 2);
    EXPECT_TRUE(q->UpdatesPending());
    // Put right and saved again: both changes reach the database once.
    q->Edit();
    // The cursor is still on the appended row. It was never written, so although it is now edited
    // it must go out as an insert; an update would find no row.
    q->FieldByName(QStringLiteral("ID"))->setAsInteger(3);
    save(*alias, *q);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1")).toString(), QStringLiteral("first"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 3")).toString(), QStringLiteral("dup"));
    EXPECT_EQ(count("ITEM"), 3);
}

TEST_F(SUITE(Core), ApplyingTwiceInOneTransactionWritesOnce)
{
    UpdateSQL upd;
    auto q = cachedItems(upd);
    // The list screens apply after every post, and the save applies again.
    q->AfterPost = [](DataSet &ds) { ds.ApplyUpdates(); };
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("ID"))->setAsInteger(7);
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("seven"));
    save(*alias, *q);
    EXPECT_EQ(count("ITEM"), 1);
    // Changed again and saved: a modification of what was written.
    q->Edit();
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("SEVEN"));
    save(*alias, *q);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 7")).toString(), QStringLiteral("SEVEN"));
}

TEST_F(SUITE(Core), AnUpdateThatTouchesNoRowFails)
{
    seedItems(1);
    UpdateSQL upd;
    auto q = cachedItems(upd);
    q->Open();
    // The row goes behind the query's back, so the update matches nothing. Raising is the only
    // sign to the user that the edit was not stored.
    exec("DELETE FROM ITEM");
    q->Edit();
    q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("lost"));
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), Error);
    EXPECT_TRUE(q->UpdatesPending());
}

// Fails the n-th statement the connection is asked to run.
class FaultDialect : public Dialect {
public:
    void prepareConnection(QSqlDatabase &) override {}
    Translation rewrite(const QString &sql) const override
    {
        // Statements are counted only while armed, as the && stops before the increment. The count
        // is 1 at the first statement, so the default failAt of 0 hits none, and after the chosen
        // one the later ones pass.
        if (armed && ++seen == failAt)
            throw Error(QStringLiteral("injected fault"), {}, {}, sql);
        return {{sql}, false};
    }
    // Mutable because rewrite is const but has to count its calls.
    mutable int seen = 0;
    int failAt = 0;
    bool armed = false;
};

class SUITE(CoreWithFaults) : public CoreFixture {
protected:
    std::shared_ptr<Dialect> dialect() override { return fault; }
    std::shared_ptr<FaultDialect> fault = std::make_shared<FaultDialect>();
};

TEST_F(SUITE(CoreWithFaults), ASaveFailingAtAnyStatementLeavesNothingHalfWritten)
{
    seedItems(3);
    bool completed = false;
    // Each round moves the fault one statement further, until n is past the last one and the save
    // goes through. A failed round is rolled back, so the next starts again from the three seeded
    // rows with a new query. The limit of 20 ends the loop if the save never succeeds.
    for (int n = 1; n < 20 && !completed; ++n) {
        SCOPED_TRACE(n);
        UpdateSQL upd;
        auto q = cachedItems(upd);
        q->Open();
        q->Edit();                                         // row 1 modified
        q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("changed"));
        q->Post();
        q->Next();                                         // row 2 deleted
        q->Delete();
        q->Append();                                       // row 4 inserted
        q->FieldByName(QStringLiteral("ID"))->setAsInteger(4);
        q->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("new"));
        fault->seen = 0;
        fault->failAt = n;
        // Armed only after Open, so the SELECT is not counted and n refers to the statements of
        // the save. It is disarmed before the checks, which run statements of their own.
        fault->armed = true;
        try {
            save(*alias, *q);
            completed = true;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("injected fault"));
            EXPECT_TRUE(q->UpdatesPending());
        }
        fault->armed = false;
        EXPECT_FALSE(conn->InTransaction());
        if (completed) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1")).toString(), QStringLiteral("changed"));
            EXPECT_TRUE(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 2")).isNull());
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 4")).toString(), QStringLiteral("new"));
            EXPECT_GT(n, 3);   // three statements had to fail first
        } else {
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1")).toString(), QStringLiteral("item 1"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 2")).toString(), QStringLiteral("item 2"));
            EXPECT_EQ(count("ITEM"), 3);
        }
    }
    EXPECT_TRUE(completed);
}

TEST_F(SUITE(Core), CommentOnlyUpdateStatementsKeepRowsInMemory)
{
    UpdateSQL upd;
    upd.ModifySQL.Add(QStringLiteral("/* inserido para permitir alterar */"));
    upd.InsertSQL.Add(QStringLiteral("/* inserido para permitir inserir */"));
    upd.DeleteSQL.Add(QStringLiteral("/* inserido para permitir excluir */"));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_base"));
    // The condition is false for any row, so the query only supplies two text columns to fill in
    // memory.
    q.SQL.Add(QStringLiteral("SELECT '  ' AS CONECTOR, '                              ' AS CAMPO FROM ITEM WHERE 1 = 0"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    q.FieldByName(QStringLiteral("CAMPO"))->setAsString(QStringLiteral("NOME"));
    q.Post();
    // A statement holding only a comment must count as applied, unlike a real update that touches
    // no row. The row stays in the dataset and ITEM stays empty.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("NOME"));
    EXPECT_EQ(count("ITEM"), 0);
}

} // namespace
} // namespace vexor::db::test
