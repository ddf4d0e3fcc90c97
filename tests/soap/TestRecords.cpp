/*
 * Holds small contract tables and gives them out as spans, singly by name, or by adding them to
 * the process catalogue. The tables refer to each other by name text: "Lines" of T.Order names
 * T.ArrayOfPart, which in turn names T.Part, so a renamed entry has to be renamed wherever it is
 * used. The tables are static, so the spans and references stay valid for the whole run.
 */
#include "TestRecords.h"

#include "platform/soap/Catalogue.h"

#include <stdexcept>
#include <string>

namespace vexor::soap::testing {

namespace {

constexpr std::string_view kColourValues[] = {"Red", "Green", "Blue"};

constexpr Member kPart[] = {
    {"Code",   Kind::String,  {}, Optional | Nillable},
    {"Weight", Kind::Decimal, {}, Optional},
};

// Shipper and Customer share one type, and so do Lines and Stops, so members can be told apart by
// name but not by type. Item names are given for arrays only. Schema and Id are the two members
// without Optional.
constexpr Member kOrder[] = {
//   name        kind               type              flags                  item name
    {"Shipper",  Kind::Record,      "T.Part",         Optional | Nillable},
    {"Lines",    Kind::Array,       "T.ArrayOfPart",  Optional | Nillable,   "Part"},
    {"Amount",   Kind::Decimal,     {},               Optional},
    {"Tags",     Kind::Array,       "ArrayOfstring",  Optional | Nillable,   "string"},
    {"Due",      Kind::DateTime,    {},               Optional},
    {"Customer", Kind::Record,      "T.Part",         Optional | Nillable},
    {"Stops",    Kind::Array,       "T.ArrayOfPart",  Optional | Nillable,   "Part"},
    {"Note",     Kind::String,      {},               Optional | Nillable},
    {"Count",    Kind::Int,         {},               Optional},
    {"Big",      Kind::Long,        {},               Optional},
    {"Small",    Kind::Short,       {},               Optional},
    {"Byte",     Kind::UnsignedByte,{},               Optional},
    {"Done",     Kind::Boolean,     {},               Optional},
    {"Ratio",    Kind::Double,      {},               Optional},
    {"Any",      Kind::AnyType,     {},               Optional},
    {"Colour",   Kind::Enum,        "T.Colour",       Optional},
    {"Colours",  Kind::Array,       "T.ArrayOfColour",Optional | Nillable,   "Colour"},
    {"Schema",   Kind::XmlDocument, {},               Ref},
    {"Id",       Kind::Int},
};

// Next refers to its own record by name, so the table can describe a chain without pointing at
// itself.
constexpr Member kNode[] = {
    {"Next",  Kind::Record, "T.Node", Optional | Nillable},
    {"Place", Kind::Record, "T.Part", Optional | Nillable},
};

constexpr Member kRequired[] = {
    {"Name",  Kind::String,   {},       Nillable},
    {"Count", Kind::Int},
    {"When",  Kind::DateTime},
    {"Part",  Kind::Record,   "T.Part", Nillable},
};

// The item name "fields" differs from the item type's name, Part, so one can't stand in for the
// other.
constexpr Member kFeed[] = {
    {"context", Kind::Array,  "T.ArrayOfPart", Optional | Unbounded | Nillable | Unqualified, "fields"},
    {"label",   Kind::String, {},              Optional | Unqualified},
};

constexpr RecordDesc kRecords[] = {
    {"T.Part",     kTestNs, kPart},
    {"T.Order",    kTestNs, kOrder},
    {"T.Node",     kTestNs, kNode},
    {"T.Required", kTestNs, kRequired},
    {"T.Feed",     kTestNs, kFeed},
};

constexpr ArrayDesc kArrays[] = {
    {"T.ArrayOfPart",   kTestNs, Kind::Record, "T.Part"},
    {"T.ArrayOfColour", kTestNs, Kind::Enum,   "T.Colour"},
};

constexpr EnumDesc kEnums[] = {
    {"T.Colour", kTestNs, kColourValues},
};

} // namespace

std::span<const RecordDesc> testRecords() { return kRecords; }
std::span<const ArrayDesc> testArrays() { return kArrays; }
std::span<const EnumDesc> testEnums() { return kEnums; }

// A further call adds the same descriptors again, which the catalogue does not count as a
// conflict.
void addTestCatalogue()
{
    catalogue().add(testRecords());
    catalogue().add(testArrays());
    catalogue().add(testEnums());
}

// Matches the full name, prefix included, and throws on an unknown one, so a misspelt name fails
// where it is used.
const RecordDesc &testRecord(std::string_view name)
{
    for (const auto &r : kRecords)
        if (r.name == name)
            return r;
    throw std::logic_error("no test record " + std::string(name));
}

} // namespace vexor::soap::testing
