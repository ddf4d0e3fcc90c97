// Records built from descriptors: presence flags, writes, ownership and the
// order of release.
#include "ReleaseRecorder.h"
#include "TestRecords.h"

#include "platform/db/Error.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/WireOutline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vexor::soap::testing {
namespace {

using Strings = std::vector<std::string>;

// Enters the test catalogue before each test, because createRecord() finds its descriptors by
// name. With several tests in one process the catalogue is added repeatedly, so addTestCatalogue()
// has to tolerate that.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { addTestCatalogue(); }

    static RecordPtr make(std::string_view name) { return createRecord(name); }
    // Writes Code even when the argument is left out, so a part made here always has that member
    // present. Its release is recorded as "T.Part" unless a test gives it a label.
    static RecordPtr part(const char *code = "")
    {
        auto p = createRecord("T.Part");
        p->setString("Code", QString::fromLatin1(code));
        return p;
    }
};

TEST_F(RecordTest, NewRecordWritesOnlyItsRequiredMembers)
{
    auto order = make("T.Order");
    EXPECT_EQ(writtenElements(*order), (Strings{"Schema", "Id"}));

    auto required = make("T.Required");
    // None of these members has a presence flag, so there is nothing that could mark them absent:
    // isSpecified() answers true before any write and all four are written out.
    EXPECT_EQ(writtenElements(*required), (Strings{"Name", "Count", "When", "Part"}));
    for (int i = 0; i < required->memberCount(); ++i) {
        EXPECT_FALSE(required->hasPresenceFlag(i));
        EXPECT_TRUE(required->isSpecified(i));
    }
}

TEST_F(RecordTest, NewRecordHoldsEmptyValues)
{
    auto r = make("T.Order");
    EXPECT_TRUE(r->string("Note").isEmpty());
    EXPECT_EQ(r->intValue("Count"), 0);
    EXPECT_EQ(r->longValue("Big"), 0);
    EXPECT_EQ(r->shortValue("Small"), 0);
    EXPECT_EQ(r->byteValue("Byte"), 0);
    EXPECT_FALSE(r->boolValue("Done"));
    EXPECT_EQ(r->doubleValue("Ratio"), 0.0);
    EXPECT_FALSE(r->anyValue("Any").isValid());
    // An enumeration is held as a position, so an unwritten one reads as position 0, here "Red".
    // Only the presence flag tells it apart from a Red that was written on purpose.
    EXPECT_EQ(r->enumValue("Colour"), 0);
    EXPECT_EQ(r->enumName("Colour"), "Red");
    EXPECT_EQ(r->decimal("Amount"), nullptr);
    EXPECT_EQ(r->dateTime("Due"), nullptr);
    EXPECT_EQ(r->record("Shipper"), nullptr);
    EXPECT_EQ(r->document("Schema"), nullptr);
    EXPECT_EQ(r->itemCount("Lines"), 0);
    EXPECT_EQ(r->itemCount("Tags"), 0);
    for (int i = 0; i < r->memberCount(); ++i)
        if (r->hasPresenceFlag(i)) {
            SCOPED_TRACE(std::string(r->member(i).name));
            EXPECT_FALSE(r->isSpecified(i));
        }
}

// Writing empty, zero, false or no object marks the member present all the same.
TEST_F(RecordTest, AnyWriteMarksTheMemberPresent)
{
    struct Case {
        const char *member;
        std::function<void(TRemotable &)> write;
    };
    const Case cases[] = {
        {"Note", [](TRemotable &r) { r.setString("Note", QString()); }},
        {"Count", [](TRemotable &r) { r.setInt("Count", 0); }},
        {"Big", [](TRemotable &r) { r.setLong("Big", 0); }},
        {"Small", [](TRemotable &r) { r.setShort("Small", 0); }},
        {"Byte", [](TRemotable &r) { r.setByte("Byte", 0); }},
        {"Done", [](TRemotable &r) { r.setBool("Done", false); }},
        {"Ratio", [](TRemotable &r) { r.setDouble("Ratio", 0.0); }},
        {"Any", [](TRemotable &r) { r.setAny("Any", QVariant()); }},
        {"Colour", [](TRemotable &r) { r.setEnum("Colour", 0); }},
        {"Amount", [](TRemotable &r) { r.setDecimal("Amount", nullptr); }},
        {"Due", [](TRemotable &r) { r.setDateTime("Due", nullptr); }},
        {"Shipper", [](TRemotable &r) { r.setRecord("Shipper", nullptr); }},
        {"Lines", [](TRemotable &r) { r.setRecords("Lines", {}); }},
        {"Tags", [](TRemotable &r) { r.setValues("Tags", {}); }},
        {"Colours", [](TRemotable &r) { r.setValues("Colours", {}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        // A new record for each case, so that a flag set by one write cannot show up in the next
        // case's output.
        auto r = make("T.Order");
        ASSERT_TRUE(r->hasPresenceFlag(c.member));
        EXPECT_FALSE(r->isSpecified(c.member));
        c.write(*r);
        EXPECT_TRUE(r->isSpecified(c.member));
        // Null objects and empty lists are written too, each as one element. The written member
        // stands before Schema and Id because output follows the member order of the record and
        // not the order of the writes.
        EXPECT_EQ(writtenElements(*r), (Strings{c.member, "Schema", "Id"}));
    }
}

TEST_F(RecordTest, NothingClearsAPresenceFlag)
{
    auto r = make("T.Order");
    r->setRecord("Shipper", part("A"));
    // The setter returns the replaced object, and holding it here keeps the part alive. Writing
    // null empties the slot but still counts as a write, so the member stays specified.
    auto old = r->setRecord("Shipper", nullptr);
    EXPECT_TRUE(r->isSpecified("Shipper"));
    r->setString("Note", QStringLiteral("x"));
    r->setString("Note", QString());
    EXPECT_TRUE(r->isSpecified("Note"));
    // Another member's write leaves the others as they were.
    EXPECT_FALSE(r->isSpecified("Count"));
}

TEST_F(RecordTest, WriteHandsBackWhatItReplacesAndKeepsTheSecondValue)
{
    ReleaseRecorder rec;
    auto r = make("T.Order");
    auto first = part("first");
    TRemotable *firstRaw = first.get();
    EXPECT_EQ(r->setRecord("Shipper", std::move(first)), nullptr);
    // A write passes ownership of the old object to the caller. While back holds it nothing is
    // released, which is why the recorder is still empty below; ignoring the return value would
    // release the first part at once.
    RecordPtr back = r->setRecord("Shipper", part("second"));
    EXPECT_EQ(back.get(), firstRaw);
    EXPECT_EQ(r->record("Shipper")->string("Code"), QStringLiteral("second"));
    EXPECT_TRUE(rec.order.empty()); // the record released nothing

    auto d1 = std::make_unique<TXSDecimal>(QStringLiteral("1.5"));
    const TXSDecimal *d1Raw = d1.get();
    // The result can be dropped because the slot was empty, so there is no old value to keep.
    r->setDecimal("Amount", std::move(d1));
    auto dBack = r->setDecimal("Amount", std::make_unique<TXSDecimal>(QStringLiteral("2")));
    EXPECT_EQ(dBack.get(), d1Raw);
    EXPECT_EQ(r->decimal("Amount")->text(), QStringLiteral("2"));

    auto t1 = std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC));
    const TXSDateTime *t1Raw = t1.get();
    r->setDateTime("Due", std::move(t1));
    auto tBack = r->setDateTime("Due", nullptr);
    EXPECT_EQ(tBack.get(), t1Raw);

    RecordList items;
    items.push_back(part("a"));
    items.push_back(part("b"));
    r->setRecords("Lines", std::move(items));
    // The old list comes back whole and in order, items included. All replaced objects are now
    // held by locals of this test, so the recorder must still be empty.
    RecordList oldItems = r->setRecords("Lines", {});
    ASSERT_EQ(oldItems.size(), 2u);
    EXPECT_EQ(oldItems[1]->string("Code"), QStringLiteral("b"));
    EXPECT_TRUE(rec.order.empty());

    r->setInt("Count", 5);
    r->setInt("Count", 7);
    EXPECT_EQ(r->intValue("Count"), 7);
}

// Arrays of records first (item by item, absent items skipped), then the
// owned members in declaration order: neither alphabetical nor reverse order.
TEST_F(RecordTest, ReleasesArraysThenOwnedMembersInDeclarationOrder)
{
    ReleaseRecorder rec;
    auto order = make("T.Order");
    rec.label(order.get(), "order");

    auto shipper = part();
    rec.label(shipper.get(), "shipper");
    auto w = std::make_unique<TXSDecimal>(QStringLiteral("3"));
    rec.label(w.get(), "shipper.weight");
    shipper->setDecimal("Weight", std::move(w));
    // The members are filled in a different order from the expected release: Shipper is set before
    // Lines, and Stops last. A release that followed the order of writing would therefore fail.
    order->setRecord("Shipper", std::move(shipper));

    RecordList lines;
    lines.push_back(part());
    // An empty slot between two items: it must neither stop the walk nor leave an event, so line3
    // comes right after line1 and its weight.
    lines.push_back(nullptr);
    lines.push_back(part());
    rec.label(lines[0].get(), "line1");
    rec.label(lines[2].get(), "line3");
    auto lw = std::make_unique<TXSDecimal>(QStringLiteral("1"));
    rec.label(lw.get(), "line1.weight");
    lines[0]->setDecimal("Weight", std::move(lw));
    order->setRecords("Lines", std::move(lines));

    auto amount = std::make_unique<TXSDecimal>(QStringLiteral("9.99"));
    rec.label(amount.get(), "amount");
    order->setDecimal("Amount", std::move(amount));
    order->setValues("Tags", {QStringLiteral("x"), QStringLiteral("y")});
    auto due = std::make_unique<TXSDateTime>(QDateTime::currentDateTime());
    rec.label(due.get(), "due");
    order->setDateTime("Due", std::move(due));
    auto customer = part();
    rec.label(customer.get(), "customer");
    order->setRecord("Customer", std::move(customer));
    RecordList stops;
    stops.push_back(part());
    rec.label(stops[0].get(), "stop1");
    order->setRecords("Stops", std::move(stops));

    order.reset();
    // Each object is followed by what it owns before its neighbour is released: line1, then
    // line1.weight, then line3. Both arrays, Lines and Stops, go before the single members, and
    // the plain values in Tags leave no event.
    EXPECT_EQ(rec.order, (Strings{"order", "line1", "line1.weight", "line3", "stop1", "shipper", "shipper.weight",
                                  "amount", "due", "customer"}));
}

TEST_F(RecordTest, ClearsEachSlotBeforeReleasingItsObject)
{
    ReleaseRecorder rec;
    auto order = make("T.Order");
    // The callback needs this raw pointer because reset() clears the unique_ptr before it deletes
    // the record, so order.get() would be null by then. It may be used only while the record is
    // still releasing its members.
    TRemotable *o = order.get();
    RecordList lines;
    lines.push_back(part("1"));
    lines.push_back(part("2"));
    const TRemotable *line1 = lines[0].get();
    const TRemotable *line2 = lines[1].get();
    order->setRecords("Lines", std::move(lines));
    order->setRecord("Customer", part("c"));
    const TRemotable *customer = o->record("Customer");
    order->setDecimal("Amount", std::make_unique<TXSDecimal>(7, 0));
    const TXSDecimal *amount = o->decimal("Amount");

    int checks = 0;
    // Called during each release, so it sees the record half emptied. A slot must already be null
    // when its object goes, otherwise code running at that moment could reach an object that is
    // being destroyed.
    rec.onRelease = [&](const ReleaseEvent &e) {
        if (e.object == line1) {
            EXPECT_EQ(o->records("Lines")[0], nullptr);
            EXPECT_EQ(o->records("Lines")[1].get(), line2); // the next item is still held
            ++checks;
        } else if (e.object == line2) {
            EXPECT_EQ(o->records("Lines")[1], nullptr);
            ++checks;
        } else if (e.object == customer) {
            EXPECT_EQ(o->records("Lines").size(), 0u); // arrays were emptied first
            EXPECT_EQ(o->record("Customer"), nullptr);
            ++checks;
        } else if (e.object == amount) {
            EXPECT_EQ(o->decimal("Amount"), nullptr);
            ++checks;
        }
    };
    order.reset();
    // Four checks mean that each of the watched objects was released during the reset. Without the
    // count, a callback that never ran would pass.
    EXPECT_EQ(checks, 4);
}

TEST_F(RecordTest, ElementTypeHoldsAndReleasesTheSameData)
{
    ReleaseRecorder rec;
    auto element = createRecord("T.Node", true);
    EXPECT_TRUE(element->isElementType());
    EXPECT_FALSE(createRecord("T.Node")->isElementType());
    // Drops the events so far: the temporary T.Node made in the line above was released at the end
    // of its statement and would otherwise head the list.
    rec.order.clear();
    EXPECT_EQ(element->memberCount(), 2);
    element->setRecord("Place", part("p"));
    auto next = createRecord("T.Node", true);
    rec.label(next.get(), "next");
    element->setRecord("Next", std::move(next));
    rec.label(element.get(), "element");
    element.reset();
    // Next goes before Place although Place was written first, so the element type follows
    // declaration order just as the record type does. Place has no label and appears under its
    // type name.
    EXPECT_EQ(rec.order, (Strings{"element", "next", "T.Part"}));
}

// The setter does not check a position against the value list. Position 2 names "Blue", while 7 is
// kept as it is and yields an empty name.
TEST_F(RecordTest, EnumerationsKeepPositionsAndNameTheirValues)
{
    auto r = make("T.Order");
    r->setEnum("Colour", 2);
    EXPECT_EQ(r->enumValue("Colour"), 2);
    EXPECT_EQ(r->enumName("Colour"), "Blue");
    r->setEnum("Colour", 7); // stored as written; it has no XML form
    EXPECT_EQ(r->enumValue("Colour"), 7);
    EXPECT_EQ(r->enumName("Colour"), "");
    r->setValues("Colours", {1, 0});
    EXPECT_EQ(r->values("Colours"), (QVariantList{1, 0}));
}

TEST_F(RecordTest, RefusesCallerFaults)
{
    auto r = make("T.Order");
    EXPECT_THROW(r->setInt("Note", 1), db::Error);         // wrong kind
    EXPECT_THROW(r->string("Nope"), db::Error);            // no such member
    EXPECT_THROW(r->intValue(99), db::Error);              // index out of range
    EXPECT_THROW(r->records("Tags"), db::Error);           // not an array of records
    EXPECT_THROW(r->values("Lines"), db::Error);           // not an array of values
    auto node = make("T.Node");
    // std::move only permits the setter to take the object. The type check has to come before
    // anything is taken, or the refused node would be lost to the caller.
    EXPECT_THROW(r->setRecord("Shipper", std::move(node)), db::Error); // wrong record type
    ASSERT_NE(node, nullptr); // a refused write leaves the object with the caller
    RecordList wrong;
    wrong.push_back(make("T.Node"));
    EXPECT_THROW(r->setRecords("Lines", std::move(wrong)), db::Error);
    EXPECT_EQ(wrong.size(), 1u);
    // A refused write must leave no trace: setting the flag before the check would make the record
    // write out a member that was never accepted.
    EXPECT_FALSE(r->isSpecified("Shipper"));
    EXPECT_FALSE(r->isSpecified("Lines"));
}

// Ownership is a tree: a record never comes to own itself, directly or through others.
TEST_F(RecordTest, RefusesARecordThatWouldOwnItself)
{
    auto outer = make("T.Node");
    // Taken beforehand because the calls below pass outer itself as the argument while also
    // needing to reach the same record.
    TRemotable *outerRaw = outer.get();
    outer->setRecord("Next", make("T.Node"));
    TRemotable *inner = outer->record("Next");

    EXPECT_THROW(outerRaw->setRecord("Next", std::move(outer)), db::Error);
    ASSERT_EQ(outer.get(), outerRaw);
    // The indirect case: inner already belongs to outer, so taking outer would close a ring in
    // which each record is owned by the other and neither could ever be released.
    EXPECT_THROW(inner->setRecord("Next", std::move(outer)), db::Error);
    ASSERT_EQ(outer.get(), outerRaw);
    EXPECT_EQ(inner->record("Next"), nullptr);

    // A chain built from the inside out is fine, and releases outermost first.
    ReleaseRecorder rec;
    auto a = make("T.Node");
    auto b = make("T.Node");
    auto c = make("T.Node");
    rec.label(a.get(), "a");
    rec.label(b.get(), "b");
    rec.label(c.get(), "c");
    // The innermost link is joined first, because moving b into a leaves the local b null and
    // nothing could be added through it afterwards.
    b->setRecord("Next", std::move(c));
    a->setRecord("Next", std::move(b));
    a.reset();
    EXPECT_EQ(rec.order, (Strings{"a", "b", "c"}));
}

TEST_F(RecordTest, XmlDocumentIsASharedReference)
{
    ReleaseRecorder rec;
    auto doc = std::make_shared<const XmlDocument>(QByteArray("<xs:schema/>"));
    // Observes the document without keeping it alive, so expired() tells whether the last owner is
    // gone. After the record is released only the test's own pointer remains, and no "document"
    // event may have been recorded yet.
    std::weak_ptr<const XmlDocument> watch = doc;
    auto r = make("T.Order");
    r->setDocument("Schema", doc);
    EXPECT_EQ(r->document("Schema")->xml(), QByteArray("<xs:schema/>"));
    EXPECT_FALSE(r->hasPresenceFlag("Schema")); // ref alone: always written
    r.reset();
    EXPECT_FALSE(watch.expired()); // the test still holds it
    EXPECT_EQ(rec.order, (Strings{"T.Order"}));
    doc.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(rec.order, (Strings{"T.Order", "document"}));
}

TEST_F(RecordTest, UnboundedArrayWritesOneElementPerItem)
{
    auto feed = make("T.Feed");
    EXPECT_TRUE(writtenElements(*feed).empty());
    RecordList items;
    items.push_back(part("k1"));
    items.push_back(part("k2"));
    feed->setRecords("context", std::move(items));
    // The member is called "context" but is written as "fields", once for each item and with no
    // enclosing element. An unbounded array without items therefore writes nothing at all.
    EXPECT_EQ(writtenElements(*feed), (Strings{"fields", "fields"}));
    feed->setString("label", QStringLiteral("x"));
    EXPECT_EQ(writtenElements(*feed), (Strings{"fields", "fields", "label"}));
}

TEST_F(RecordTest, PlainValuesAndTheirArraysOwnNothing)
{
    ReleaseRecorder rec;
    auto r = make("T.Order");
    r->setValues("Tags", {QStringLiteral("a"), QStringLiteral("b")});
    r->setAny("Any", QVariant(3.5));
    r->setString("Note", QStringLiteral("n"));
    EXPECT_EQ(r->itemCount("Tags"), 2);
    r.reset();
    // Only the record itself is recorded. Strings, variants and value arrays are held by value, so
    // their disposal makes no release event.
    EXPECT_EQ(rec.order, (Strings{"T.Order"}));
}

TEST_F(RecordTest, UnknownRecordOrArrayIsRefused)
{
    EXPECT_THROW(createRecord("T.NoSuchRecord"), db::Error);
    static constexpr Member kBroken[] = {{"Items", Kind::Array, "T.NoSuchArray", Optional}};
    static constexpr RecordDesc kBrokenDesc{"T.Broken", kTestNs, kBroken};
    // The unknown item type is refused when the record is built, not when Items is first used, so
    // a faulty descriptor shows up immediately.
    EXPECT_THROW(TRemotable r(kBrokenDesc), db::Error);
}

} // namespace
} // namespace vexor::soap::testing
