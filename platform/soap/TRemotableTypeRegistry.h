#pragma once
// The remotable-type registry: which class (record, element, array,
// enumeration, scalar) travels under which namespace and XML name.
//
// - The XML name of an entry is its external name when it has one, else its
//   internal name.
// - A registration of a class under an internal name it already has is
//   ignored; a class registered under another internal name adds an entry.
// - Several classes may share a namespace and XML name: findByXmlName
//   answers the one registered first, findByClass the class's own (first) entry.
// - RegisterExternalPropName attaches an attribute text to a member of a
//   registered record class; for an unregistered class, or a member the
//   record does not have, it records nothing.
// Each operation holds the registry's lock for its duration; every call goes
// to the log given at construction.
#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TypeRef.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexor::soap {

enum class MultiRefOption : std::uint8_t { ocDefault, ocMultiRef, ocNoMultiRef };

struct TypeEntry {
    TypeRef type;
    std::string ns;
    std::string internalName;
    std::string externalName;
    bool scalar = false;
    MultiRefOption multiRef = MultiRefOption::ocDefault;
    // member name -> attribute text, in the order of their registration
    std::vector<std::pair<std::string, std::string>> memberAttributes;

    const std::string &xmlName() const { return externalName.empty() ? internalName : externalName; }
    // The attribute text registered for a member; empty when none.
    std::string memberAttribute(std::string_view member) const;
};

class TRemotableTypeRegistry {
public:
    explicit TRemotableTypeRegistry(RegistrationLog *log = nullptr);
    ~TRemotableTypeRegistry();
    TRemotableTypeRegistry(const TRemotableTypeRegistry &) = delete;
    TRemotableTypeRegistry &operator=(const TRemotableTypeRegistry &) = delete;

    void RegisterXSClass(TypeRef cls, std::string_view ns, std::string_view internalName,
                         std::string_view externalName = {}, bool scalar = false,
                         MultiRefOption multiRef = MultiRefOption::ocDefault);
    void RegisterXSInfo(TypeRef type, std::string_view ns, std::string_view internalName,
                        std::string_view externalName = {});
    void RegisterExternalPropName(TypeRef cls, std::string_view member, std::string_view externalName);

    // Read-back: copies, in registration order.
    std::vector<TypeEntry> entries() const;
    std::size_t count() const;
    std::optional<TypeEntry> findByXmlName(std::string_view ns, std::string_view xmlName) const;
    std::optional<TypeEntry> findByClass(TypeRef cls) const;

    // Drops every entry (the registry's release at unload).
    void clear();

private:
    void add(RegistrationOp op, TypeRef type, std::string_view ns, std::string_view internalName,
             std::string_view externalName, bool scalar, MultiRefOption multiRef);

    struct Private;
    std::unique_ptr<Private> d;
};

// The process-wide type registry (logs to registrationLog()).
TRemotableTypeRegistry &RemClassRegistry();

} // namespace vexor::soap
