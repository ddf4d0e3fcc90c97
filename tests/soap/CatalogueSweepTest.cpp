// One sweep over every descriptor of the freight service: member order and
// flags, type references, item names, contract-name qualification and what
// each record owns.
#include "contracts/freight/Registration.h"
#include "contracts/freight/Wrappers.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/TRemotable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace vexor::contracts::freight {
namespace {

using soap::Kind;

// The test is on the start of the name, so Booking itself matches while RetornoBooking does not
// and follows the general rules.
bool isBookingRecord(const soap::RecordDesc &r)
{
    // The Booking... records keep the service's own order and required members.
    return r.name.starts_with("Booking");
}

// Gives the element name an array item has on the wire. Records and enumerations go by the XML
// name of their contract; other kinds have no contract and go by the name of the kind, such as
// "int".
std::string_view elementXmlName(Kind itemKind, std::string_view itemType)
{
    return itemKind == Kind::Record || itemKind == Kind::Enum ? soap::xmlName(itemType) : soap::xmlTypeName(itemKind);
}

class CatalogueSweep : public ::testing::Test {
protected:
    // Runs before each test on the shared catalogue, so one process adds the same groups
    // repeatedly. The check for no duplicates below therefore also requires that adding a group
    // again is not counted as a duplicate.
    void SetUp() override { addFreightCatalogue(soap::catalogue()); }
};

TEST_F(CatalogueSweep, MembersStandInWireOrderWithTheirFlags)
{
    int records = 0, booking = 0;
    for (const ContractGroup &g : freightGroups())
        for (const soap::RecordDesc &r : g.records) {
            SCOPED_TRACE(std::string(r.name));
            ++records;
            const bool ownOrder = isBookingRecord(r);
            booking += ownOrder;
            // An assertion leaves the whole test, not just this record, so a failure here also
            // skips the totals at the end.
            ASSERT_FALSE(r.members.empty());
            std::set<std::string_view> names;
            for (std::size_t i = 0; i < r.members.size(); ++i) {
                const soap::Member &m = r.members[i];
                SCOPED_TRACE(std::string(m.name));
                // The insertion reports false for a name already seen. Booking records depend on
                // this check, since the order comparison below, which would also expose a repeat,
                // is skipped for them.
                EXPECT_TRUE(names.insert(m.name).second) << "member named twice";
                if (!ownOrder && i > 0) {
                    // Comparing neighbours is enough because a strict order carries over the whole
                    // list. Capitals sort before small letters: CFOP stands before
                    // ContainerADefinir because 'F' (70) is less than 'o' (111).
                    EXPECT_LT(r.members[i - 1].name, m.name) << "not in character-code order";
                }
                const bool nillableKind = m.kind == Kind::String || m.kind == Kind::Record || m.kind == Kind::Array;
                // The flags are compared as a whole, so a booking member marked Optional fails
                // even when its nillable flag is right.
                if (ownOrder) {
                    // Required members: no presence flag; strings and records nillable, nothing else.
                    EXPECT_EQ(int(m.flags), nillableKind ? int(soap::Nillable) : 0);
                } else {
                    EXPECT_TRUE(m.flags & soap::Optional) << "every member has its presence flag";
                    if (nillableKind) {
                        EXPECT_TRUE(m.flags & soap::Nillable);
                    }
                    // Masking out the two known flags must leave zero; a bit that remains is a
                    // flag these contracts do not use.
                    EXPECT_EQ(int(m.flags) & ~(soap::Optional | soap::Nillable), 0);
                }
                EXPECT_NE(m.kind, Kind::XmlDocument);
                EXPECT_NE(m.kind, Kind::Stream);
            }
        }
    // Fixed totals guard the sweep itself: if a group went missing, the loops would pass with
    // fewer checks. Adding or removing a record means changing these numbers, and the ownership
    // split further down.
    EXPECT_EQ(records, 234);
    EXPECT_EQ(booking, 10);
}

TEST_F(CatalogueSweep, EveryReferenceResolvesAndArraysNameTheirItems)
{
    const soap::Catalogue &c = soap::catalogue();
    int itemNames = 0;
    for (const ContractGroup &g : freightGroups())
        for (const soap::RecordDesc &r : g.records)
            for (const soap::Member &m : r.members) {
                SCOPED_TRACE(std::string(r.name) + "." + std::string(m.name));
                switch (m.kind) {
                case Kind::Record:
                    // The lookup is by kind, so a member marked as a record whose type is really
                    // an enumeration fails here.
                    EXPECT_NE(c.record(m.type), nullptr) << m.type;
                    EXPECT_TRUE(m.itemName.empty());
                    break;
                case Kind::Enum:
                    EXPECT_NE(c.enumeration(m.type), nullptr) << m.type;
                    break;
                case Kind::Array: {
                    const soap::ArrayDesc *a = c.array(m.type);
                    // This must be an assertion rather than an expectation because the next line
                    // reads through the pointer.
                    ASSERT_NE(a, nullptr) << m.type;
                    // The member repeats a name that can be derived from the array descriptor, and
                    // the two must agree. An array of int needs the item name "int".
                    EXPECT_EQ(m.itemName, elementXmlName(a->itemKind, a->itemType));
                    ++itemNames;
                    break;
                }
                default:
                    // Plain kinds are fully described by the kind, so a type or item name left on
                    // one of them is a mistake in the table.
                    EXPECT_TRUE(m.type.empty());
                    EXPECT_TRUE(m.itemName.empty());
                }
            }
    // This counts members that are arrays, not array descriptors, which is why it differs from the
    // 89 in the next test.
    EXPECT_EQ(itemNames, 117);
    EXPECT_TRUE(c.duplicates().empty());
}

TEST_F(CatalogueSweep, ArraysHoldKnownElementsInTheirNamespace)
{
    const soap::Catalogue &c = soap::catalogue();
    int arrays = 0;
    for (const ContractGroup &g : freightGroups())
        for (const soap::ArrayDesc &a : g.arrays) {
            SCOPED_TRACE(std::string(a.name));
            ++arrays;
            // The XML name is fully determined by the item: items of kind int give "ArrayOfint".
            // The comparison is for equality, so no tail may follow.
            EXPECT_EQ(soap::xmlName(a.name), "ArrayOf" + std::string(elementXmlName(a.itemKind, a.itemType)));
            if (a.itemKind == Kind::Record) {
                const soap::RecordDesc *r = c.record(a.itemType);
                ASSERT_NE(r, nullptr);
                // An array of records or enumerations lives beside its item type, so moving the
                // item to another namespace means moving the array too.
                EXPECT_EQ(r->ns.path, a.ns.path);
            } else if (a.itemKind == Kind::Enum) {
                const soap::EnumDesc *e = c.enumeration(a.itemType);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->ns.path, a.ns.path);
            } else {
                // Arrays of plain kinds have no item contract to take a namespace from; they
                // belong to the common serialization one.
                EXPECT_EQ(a.ns.kind, soap::NsKind::SerializationArrays);
            }
        }
    EXPECT_EQ(arrays, 89);
}

// A contract name is its XML name, qualified by its namespace's tail where it
// has a dot; an XML name used in several namespaces is always qualified.
TEST_F(CatalogueSweep, ContractNamesAreQualifiedByTheirNamespace)
{
    // Keys and paths are views, not copies, so the descriptor text has to outlive this map.
    std::map<std::string_view, std::set<std::string_view>> namespacesOfXmlName;
    auto check = [&](std::string_view name, const soap::Namespace &ns) {
        SCOPED_TRACE(std::string(name));
        // Recorded before the early return below, because an unqualified name also counts as a use
        // of its XML name. Without that, a clash between a plain and a qualified contract would go
        // unnoticed.
        namespacesOfXmlName[soap::xmlName(name)].insert(ns.path);
        const auto dot = name.rfind('.');
        if (dot == std::string_view::npos)
            return;
        const std::string_view prefix = name.substr(0, dot);
        // Two prefixes stand directly under Dominio and the rest under Dominio.ObjetosDeValor. For
        // Embarcador.CTe.CTe the prefix is "Embarcador.CTe", so the path must be
        // Dominio.ObjetosDeValor.Embarcador.CTe.
        std::string expected;
        if (prefix == "ObjetosDeValor")
            expected = "Dominio.ObjetosDeValor";
        else if (prefix == "Enumeradores")
            expected = "Dominio.Enumeradores";
        else
            expected = "Dominio.ObjetosDeValor." + std::string(prefix);
        EXPECT_EQ(ns.path, expected);
    };
    for (const ContractGroup &g : freightGroups()) {
        for (const auto &r : g.records)
            check(r.name, r.ns);
        for (const auto &a : g.arrays)
            check(a.name, a.ns);
        for (const auto &e : g.enums)
            check(e.name, e.ns);
    }
    // A second pass is needed because a name can be known as shared only after the first pass has
    // gone through every group.
    for (const ContractGroup &g : freightGroups()) {
        auto qualifiedWhereShared = [&](std::string_view name) {
            // The set holds distinct paths, so two contracts with one XML name in the same
            // namespace still count as one.
            if (namespacesOfXmlName[soap::xmlName(name)].size() > 1) {
                EXPECT_NE(name, soap::xmlName(name)) << name << " is shared but not qualified";
            }
        };
        for (const auto &r : g.records)
            qualifiedWhereShared(r.name);
        for (const auto &a : g.arrays)
            qualifiedWhereShared(a.name);
        for (const auto &e : g.enums)
            qualifiedWhereShared(e.name);
    }
}

TEST_F(CatalogueSweep, EnumerationValuesAreDistinct)
{
    int enums = 0;
    for (const ContractGroup &g : freightGroups())
        for (const soap::EnumDesc &e : g.enums) {
            SCOPED_TRACE(std::string(e.name));
            ++enums;
            ASSERT_FALSE(e.values.empty());
            const std::set<std::string_view> distinct(e.values.begin(), e.values.end());
            // Values travel by name, so two positions with the same text could not be told apart.
            // The set drops repeats and would come out smaller than the list.
            EXPECT_EQ(distinct.size(), e.values.size());
        }
    EXPECT_EQ(enums, 91);
}

// 147 records own something and release it; 87 own nothing. Each builds as
// record and element type and releases cleanly when empty.
TEST_F(CatalogueSweep, OwnershipFollowsTheMemberKinds)
{
    int owning = 0, plain = 0;
    for (const ContractGroup &g : freightGroups())
        for (const soap::RecordDesc &r : g.records) {
            SCOPED_TRACE(std::string(r.name));
            // One owning member is enough to place the record on the owning side, however many
            // plain members surround it.
            bool owns = false;
            for (const soap::Member &m : r.members) {
                if (m.kind == Kind::Record || m.kind == Kind::Decimal || m.kind == Kind::DateTime)
                    owns = true;
                // An array owns objects here only when its items are records; arrays of strings,
                // numbers or enumerations hold plain values.
                if (m.kind == Kind::Array && soap::catalogue().array(m.type)->itemKind == Kind::Record)
                    owns = true;
            }
            (owns ? owning : plain)++;
            soap::TRemotable record(r);
            soap::TRemotable element(r, true);
            EXPECT_EQ(record.memberCount(), int(r.members.size()));
        }
    // The two sides add up to the 234 records counted in the first test, so a change of totals
    // there has to show here as well.
    EXPECT_EQ(owning, 147);
    EXPECT_EQ(plain, 87);
}

// Needs no fixture, since it reads the wrapper table directly and looks nothing up in the
// catalogue.
TEST(Wrappers, ObjetoIsNillableForRecordsArraysAndStrings)
{
    int retornos = 0, paginas = 0;
    for (const soap::RecordDesc &w : wrapperRecords()) {
        SCOPED_TRACE(std::string(w.name));
        EXPECT_EQ(w.ns.path, "VUZ.WebService");
        if (w.name.starts_with("RetornoOf")) {
            ++retornos;
            // Objeto is reached by its fixed place, index 3, so the size has to be confirmed
            // first.
            ASSERT_EQ(w.members.size(), 5u);
            const soap::Member &objeto = w.members[3];
            EXPECT_EQ(objeto.name, "Objeto");
            const bool nillable =
                objeto.kind == Kind::Record || objeto.kind == Kind::Array || objeto.kind == Kind::String;
            // Compared as a whole: an enumeration or number payload must be Optional without
            // Nillable, because it has no null form on the wire.
            EXPECT_EQ(int(objeto.flags), nillable ? soap::Optional | soap::Nillable : int(soap::Optional));
            // The name carries the payload's XML name.
            const std::string_view payload =
                objeto.kind == Kind::Record || objeto.kind == Kind::Array || objeto.kind == Kind::Enum
                    ? soap::xmlName(objeto.type)
                    : soap::xmlTypeName(objeto.kind);
            // Nine is the length of "RetornoOf". The rest need only start with the payload name
            // because a tail may follow: RetornoOfCargaVQbIXuKl leaves "CargaVQbIXuKl", which
            // starts with "Carga".
            EXPECT_TRUE(w.name.substr(9).starts_with(payload)) << payload;
        } else {
            ++paginas;
            ASSERT_TRUE(w.name.starts_with("PaginacaoOf"));
            ASSERT_EQ(w.members.size(), 2u);
            EXPECT_EQ(w.members[0].name, "Itens");
            EXPECT_EQ(w.members[0].kind, Kind::Array);
            EXPECT_EQ(w.members[1].name, "NumeroTotalDeRegistro");
            // Each page is the payload of the wrapper named after it with the tail "51p1vPsU".
            bool wrapped = false;
            // For PaginacaoOfint this looks for RetornoOfPaginacaoOfint51p1vPsU and requires its
            // Objeto to refer back to the page. If no such wrapper exists, the flag stays false
            // and the check fails.
            for (const soap::RecordDesc &r : wrapperRecords())
                if (r.name == "RetornoOf" + std::string(w.name) + "51p1vPsU")
                    wrapped = r.members[3].type == w.name;
            EXPECT_TRUE(wrapped);
        }
    }
    EXPECT_EQ(retornos, 29);
    EXPECT_EQ(paginas, 9);
}

} // namespace
} // namespace vexor::contracts::freight
