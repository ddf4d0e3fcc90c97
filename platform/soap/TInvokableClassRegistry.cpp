/*
 * Collects what is registered about service interfaces: an entry per descriptor, holding a method
 * entry per operation and a parameter entry for each parameter mentioned. RegisterInterface has to
 * come first, since the other Register calls look up its entry and change nothing without one.
 * Each Register call, applied or not, goes to the log, if there is one, while the registry's lock
 * is still held, so the log has the calls in the order they took effect. Readers receive copies
 * and can use them without the lock.
 */
#include "platform/soap/TInvokableClassRegistry.h"

#include <initializer_list>
#include <mutex>

namespace vexor::soap {

// The pointer leads into params, so it goes stale when that vector grows or the entry is
// destroyed.
const ParamEntry *MethodEntry::param(std::string_view n) const
{
    for (const auto &p : params)
        if (p.name == n)
            return &p;
    return nullptr;
}

const MethodEntry *InterfaceEntry::method(std::string_view n) const
{
    for (const auto &m : methods)
        if (m.name == n)
            return &m;
    return nullptr;
}

// Puts the operation's name in place of each placeholder: pattern "S/%operationName%" with
// operation "Get" gives "S/Get". Without a registered pattern the result is empty.
std::string InterfaceEntry::soapAction(std::string_view operation) const
{
    if (!soapActionPattern)
        return {};
    static constexpr std::string_view kPlaceholder = "%operationName%";
    std::string s = *soapActionPattern;
    for (auto pos = s.find(kPlaceholder); pos != std::string::npos; pos = s.find(kPlaceholder, pos)) {
        s.replace(pos, kPlaceholder.size(), operation);
        // Continues behind the inserted name, so a name that itself contained the placeholder
        // would not be expanded again and the loop ends.
        pos += operation.size();
    }
    return s;
}

struct TInvokableClassRegistry::Private {
    mutable std::mutex lock;
    // Not owned. When null, calls take effect without being noted.
    RegistrationLog *log = nullptr;
    std::vector<InterfaceEntry> interfaces;

    // Entries are matched by the descriptor's address, not its name. The pointer is for use under
    // the lock only, as a later RegisterInterface may move the entries.
    InterfaceEntry *entry(const InterfaceDesc &intf)
    {
        for (auto &e : interfaces)
            if (e.desc == &intf)
                return &e;
        return nullptr;
    }
    MethodEntry *method(const InterfaceDesc &intf, std::string_view op)
    {
        if (auto e = entry(intf))
            for (auto &m : e->methods)
                if (m.name == op)
                    return &m;
        return nullptr;
    }
    void note(RegistrationOp op, const InterfaceDesc &intf, std::initializer_list<std::string_view> args,
              bool applied)
    {
        if (log)
            log->append(op, intf.name, std::nullopt, args, applied);
    }
};

TInvokableClassRegistry::TInvokableClassRegistry(RegistrationLog *log) : d(std::make_unique<Private>())
{
    d->log = log;
}

TInvokableClassRegistry::~TInvokableClassRegistry() = default;

void TInvokableClassRegistry::RegisterInterface(const InterfaceDesc &intf, std::string_view ns,
                                                std::string_view encoding, std::string_view documentation,
                                                std::string_view externalName)
{
    std::lock_guard g(d->lock);
    // A repeat leaves the first entry and its texts as they are and is logged as not applied.
    const bool applied = !d->entry(intf);
    if (applied) {
        InterfaceEntry e;
        e.desc = &intf;
        e.name = intf.name;
        e.guid = intf.guid;
        e.ns = ns;
        e.encoding = encoding;
        e.documentation = documentation;
        e.externalName = externalName;
        // Every operation gets its entry now, in descriptor order; RegisterMethodInfo and
        // RegisterParamInfo fill these in but do not add operations.
        for (const auto &op : intf.operations) {
            MethodEntry m;
            m.desc = &op;
            m.name = op.name;
            e.methods.push_back(std::move(m));
        }
        d->interfaces.push_back(std::move(e));
    }
    d->note(RegistrationOp::RegisterInterface, intf,
            {ns, encoding, documentation, externalName},
            applied);
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceDesc &intf, std::string_view pattern)
{
    std::lock_guard g(d->lock);
    auto e = d->entry(intf);
    if (e)
        e->soapActionPattern = std::string(pattern);
    d->note(RegistrationOp::RegisterDefaultSOAPAction, intf, {pattern}, e != nullptr);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceDesc &intf, InvokeOption option)
{
    std::lock_guard g(d->lock);
    auto e = d->entry(intf);
    // Options add up over repeated calls, whereas a later default SOAP action replaces the earlier
    // one.
    if (e)
        e->options |= option;
    // The string made by to_string lives until the end of this statement, and the log copies the
    // text before it returns, so the view in the list stays valid long enough.
    d->note(RegistrationOp::RegisterInvokeOptions, intf, {std::to_string(unsigned(option))}, e != nullptr);
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceDesc &intf, std::string_view operation,
                                                 std::string_view externalName, std::string_view returnAttributes,
                                                 std::uint8_t flags)
{
    std::lock_guard g(d->lock);
    auto m = d->method(intf, operation);
    // A repeated call overwrites the texts and the flags alike.
    if (m) {
        m->infoRegistered = true;
        m->externalName = externalName;
        m->returnAttributes = returnAttributes;
        m->returnFlags = flags;
    }
    d->note(RegistrationOp::RegisterMethodInfo, intf,
            {operation, externalName, returnAttributes, std::to_string(unsigned(flags))},
            m != nullptr);
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceDesc &intf, std::string_view operation,
                                                std::string_view param, std::string_view externalParam,
                                                std::string_view attributes, std::uint8_t flags)
{
    std::lock_guard g(d->lock);
    auto m = d->method(intf, operation);
    if (m) {
        ParamEntry *p = nullptr;
        for (auto &x : m->params)
            if (x.name == param)
                p = &x;
        // A parameter entry is made at its first mention, so params follows the order of
        // registration and not that of the descriptor.
        if (!p) {
            m->params.push_back({std::string(param), {}, {}, NoFlags});
            // Taken after push_back, since growing the vector can move its elements.
            p = &m->params.back();
        }
        p->externalName = externalParam;
        p->attributes = attributes;
        // Texts are replaced but flags collect: Nillable (4) in one call and Unqualified (8) in
        // the next leave 12.
        p->flags |= flags;
    }
    d->note(RegistrationOp::RegisterParamInfo, intf,
            {operation, param, externalParam, attributes, std::to_string(unsigned(flags))},
            m != nullptr);
}

std::vector<InterfaceEntry> TInvokableClassRegistry::interfaces() const
{
    std::lock_guard g(d->lock);
    return d->interfaces;
}

// Searches by name, unlike the Register calls; if two descriptors share a name, the one registered
// first is returned.
std::optional<InterfaceEntry> TInvokableClassRegistry::find(std::string_view name) const
{
    std::lock_guard g(d->lock);
    for (const auto &e : d->interfaces)
        if (e.name == name)
            return e;
    return std::nullopt;
}

std::size_t TInvokableClassRegistry::count() const
{
    std::lock_guard g(d->lock);
    return d->interfaces.size();
}

void TInvokableClassRegistry::clear()
{
    std::lock_guard g(d->lock);
    // The log pointer stays, so registrations after a clear continue in the same log.
    d->interfaces.clear();
}

TInvokableClassRegistry &InvRegistry()
{
    // Never destroyed: the module's unload releases the entries through clear().
    static auto *r = new TInvokableClassRegistry(&registrationLog());
    return *r;
}

} // namespace vexor::soap
