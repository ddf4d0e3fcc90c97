/*
 * Gives the untyped descriptor pointer of a TypeRef its type back, chosen by the form. Each
 * accessor answers null when the form is not one of its own; contractName and ns try them in turn
 * and end with the scalar one. A new form therefore needs an accessor and a branch in both.
 */
#include "platform/soap/TypeRef.h"

namespace vexor::soap {

const RecordDesc *TypeRef::recordDesc() const
{
    // A record and its element type share one RecordDesc; only the form tells them apart.
    return m_form == TypeForm::Record || m_form == TypeForm::Element ? static_cast<const RecordDesc *>(m_desc)
                                                                     : nullptr;
}

const ArrayDesc *TypeRef::arrayDesc() const
{
    return m_form == TypeForm::Array || m_form == TypeForm::ArrayElement ? static_cast<const ArrayDesc *>(m_desc)
                                                                         : nullptr;
}

const EnumDesc *TypeRef::enumDesc() const
{
    return m_form == TypeForm::Enumeration ? static_cast<const EnumDesc *>(m_desc) : nullptr;
}

const ScalarDesc *TypeRef::scalarDesc() const
{
    return m_form == TypeForm::Scalar ? static_cast<const ScalarDesc *>(m_desc) : nullptr;
}

std::string_view TypeRef::contractName() const
{
    if (auto r = recordDesc())
        return r->name;
    if (auto a = arrayDesc())
        return a->name;
    if (auto e = enumDesc())
        return e->name;
    // Only Scalar is left here, so scalarDesc is not null.
    return scalarDesc()->name;
}

const Namespace &TypeRef::ns() const
{
    if (auto r = recordDesc())
        return r->ns;
    if (auto a = arrayDesc())
        return a->ns;
    if (auto e = enumDesc())
        return e->ns;
    return scalarDesc()->ns;
}

std::string_view formName(TypeForm f)
{
    switch (f) {
    case TypeForm::Record: return "record";
    case TypeForm::Element: return "element";
    case TypeForm::Array: return "array";
    case TypeForm::ArrayElement: return "array element";
    case TypeForm::Enumeration: return "enumeration";
    case TypeForm::Scalar: return "scalar";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn about a form that lacks a case.
    return {};
}

} // namespace vexor::soap
