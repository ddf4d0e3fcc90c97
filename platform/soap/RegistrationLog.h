#pragma once
// An ordered record of every registration call made on a pair of registries,
// applied or ignored (a repeat, an item name for an unregistered type, an
// operation the interface does not have). The registries take no part in a
// service call; the log exists so that the load order can be read back.
#include "platform/soap/TypeRef.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::soap {

enum class RegistrationOp : std::uint8_t {
    RegisterInterface,
    RegisterDefaultSOAPAction,
    RegisterInvokeOptions,
    RegisterMethodInfo,
    RegisterParamInfo,
    RegisterXSClass,
    RegisterXSInfo,
    RegisterExternalPropName,
};

std::string_view opName(RegistrationOp op);

struct RegistrationCall {
    RegistrationOp op;
    std::string subject;            // interface name, or the type's contract name
    std::optional<TypeRef> type;    // the class of a type registration
    std::vector<std::string> args;  // the text arguments after the first, in the registry's order
    bool applied = false;           // false: ignored or dropped
};

// Where a contract unit began registering: its name and the number of calls
// logged before it. A marker is no registration call and not counted in size().
struct UnitMarker {
    std::string unit;
    std::size_t firstCall = 0;
};

class RegistrationLog {
public:
    RegistrationLog();
    ~RegistrationLog();
    RegistrationLog(const RegistrationLog &) = delete;
    RegistrationLog &operator=(const RegistrationLog &) = delete;

    void append(RegistrationCall call);
    // The same from its parts, as the registries log every call they take.
    void append(RegistrationOp op, std::string_view subject, std::optional<TypeRef> type,
                std::initializer_list<std::string_view> args, bool applied);
    std::vector<RegistrationCall> calls() const;
    std::size_t size() const;

    // Marks the start of a unit's registrations; units() gives them in load order.
    void markUnit(std::string_view unit);
    // Drops the class of every call logged so far: its descriptor went with
    // the library that registered it. Names, arguments and markers stay.
    void forgetTypes();
    std::vector<UnitMarker> units() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The log of the process-wide registries.
RegistrationLog &registrationLog();

} // namespace vexor::soap
