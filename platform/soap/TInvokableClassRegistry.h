#pragma once
// The invokable-interface registry: each service interface with its
// namespace, encoding, default SOAPAction pattern, invoke options and, per
// operation, the registered result and parameter information.
//
// - RegisterInterface takes the name, GUID and operations from the
//   interface's descriptor; registering an interface again changes nothing.
// - RegisterMethodInfo and RegisterParamInfo name an operation of a
//   registered interface; for an unregistered interface or an unknown
//   operation they record nothing. RegisterParamInfo may name any element
//   (the result element "<operation>Result" included); a second registration
//   of the same element replaces its texts and adds its flags to those recorded.
// - "%operationName%" in the SOAPAction pattern stands for the operation's name.
// Each operation holds the registry's lock for its duration; every call goes
// to the log given at construction.
#include "platform/soap/Descriptor.h"
#include "platform/soap/RegistrationLog.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::soap {

// Invoke options, a bit set. Without ioDocument the interface is rpc style.
enum InvokeOption : unsigned {
    ioDocument = 1, // document style
    ioLiteral = 2,  // literal use for rpc style
    ioSOAP12 = 4,   // SOAP 1.2 instead of 1.1
};

struct ParamEntry {
    std::string name;
    std::string externalName;
    std::string attributes;
    std::uint8_t flags = NoFlags;
};

struct MethodEntry {
    const OperationDesc *desc = nullptr;
    std::string name;
    bool infoRegistered = false;      // RegisterMethodInfo was applied
    std::string externalName;
    std::string returnAttributes;
    std::uint8_t returnFlags = NoFlags;
    std::vector<ParamEntry> params;   // registered elements, in order of first registration

    const ParamEntry *param(std::string_view name) const;
};

struct InterfaceEntry {
    const InterfaceDesc *desc = nullptr;
    std::string name;
    std::string guid;
    std::string ns;
    std::string encoding;
    std::string documentation;
    std::string externalName;
    std::optional<std::string> soapActionPattern; // unset: none registered
    unsigned options = 0;
    std::vector<MethodEntry> methods;             // declaration order

    const std::string &xmlName() const { return externalName.empty() ? name : externalName; }
    const MethodEntry *method(std::string_view name) const;
    // The SOAPAction of an operation from the registered pattern; empty when none.
    std::string soapAction(std::string_view operation) const;
};

class TInvokableClassRegistry {
public:
    explicit TInvokableClassRegistry(RegistrationLog *log = nullptr);
    ~TInvokableClassRegistry();
    TInvokableClassRegistry(const TInvokableClassRegistry &) = delete;
    TInvokableClassRegistry &operator=(const TInvokableClassRegistry &) = delete;

    void RegisterInterface(const InterfaceDesc &intf, std::string_view ns, std::string_view encoding,
                           std::string_view documentation = {}, std::string_view externalName = {});
    void RegisterDefaultSOAPAction(const InterfaceDesc &intf, std::string_view pattern);
    void RegisterInvokeOptions(const InterfaceDesc &intf, InvokeOption option);
    void RegisterMethodInfo(const InterfaceDesc &intf, std::string_view operation, std::string_view externalName,
                            std::string_view returnAttributes, std::uint8_t flags);
    void RegisterParamInfo(const InterfaceDesc &intf, std::string_view operation, std::string_view param,
                           std::string_view externalParam, std::string_view attributes, std::uint8_t flags);

    // Read-back: copies, in registration order.
    std::vector<InterfaceEntry> interfaces() const;
    std::optional<InterfaceEntry> find(std::string_view name) const;
    std::size_t count() const;

    // Drops every entry (the registry's release at unload).
    void clear();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The process-wide interface registry (logs to registrationLog()).
TInvokableClassRegistry &InvRegistry();

} // namespace vexor::soap
