#pragma once
// The "class" a registration names: a record type, its element type, an array
// type, an array's element form, an enumeration or a scalar type (byte
// stream, named string type). Two refs are the same class when form and
// descriptor are the same; descriptors are static tables, so the address is
// the identity.
#include "platform/soap/Descriptor.h"

#include <string_view>

namespace vexor::soap {

enum class TypeForm : std::uint8_t { Record, Element, Array, ArrayElement, Enumeration, Scalar };

class TypeRef {
public:
    static TypeRef record(const RecordDesc &d) { return {TypeForm::Record, &d}; }
    static TypeRef element(const RecordDesc &d) { return {TypeForm::Element, &d}; }
    static TypeRef array(const ArrayDesc &d) { return {TypeForm::Array, &d}; }
    static TypeRef arrayElement(const ArrayDesc &d) { return {TypeForm::ArrayElement, &d}; }
    static TypeRef enumeration(const EnumDesc &d) { return {TypeForm::Enumeration, &d}; }
    static TypeRef scalar(const ScalarDesc &d) { return {TypeForm::Scalar, &d}; }

    TypeForm form() const { return m_form; }
    const RecordDesc *recordDesc() const;
    const ArrayDesc *arrayDesc() const;
    const EnumDesc *enumDesc() const;
    const ScalarDesc *scalarDesc() const;

    std::string_view contractName() const;
    const Namespace &ns() const;

    bool operator==(const TypeRef &o) const = default;

private:
    TypeRef(TypeForm f, const void *d) : m_form(f), m_desc(d) {}
    TypeForm m_form;
    const void *m_desc;
};

// "record", "element", "array", "array element", "enumeration", "scalar".
std::string_view formName(TypeForm f);

} // namespace vexor::soap
