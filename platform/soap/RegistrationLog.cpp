#include "platform/soap/RegistrationLog.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace vexor::soap {

std::string_view opName(RegistrationOp op)
{
    switch (op) {
    case RegistrationOp::RegisterInterface: return "RegisterInterface";
    case RegistrationOp::RegisterDefaultSOAPAction: return "RegisterDefaultSOAPAction";
    case RegistrationOp::RegisterInvokeOptions: return "RegisterInvokeOptions";
    case RegistrationOp::RegisterMethodInfo: return "RegisterMethodInfo";
    case RegistrationOp::RegisterParamInfo: return "RegisterParamInfo";
    case RegistrationOp::RegisterXSClass: return "RegisterXSClass";
    case RegistrationOp::RegisterXSInfo: return "RegisterXSInfo";
    case RegistrationOp::RegisterExternalPropName: return "RegisterExternalPropName";
    }
    return {};
}

// The module logs every registration of its whole catalogue at load: the
// texts of the calls are kept in blocks, filled in turn and never moved, and
// become RegistrationCall values when read back.
struct RegistrationLog::Private {
    struct Span {
        std::uint32_t block;
        std::uint32_t at;
        std::size_t size;
    };
    struct Call {
        RegistrationOp op;
        bool applied;
        std::uint16_t argCount;
        std::optional<TypeRef> type;
        std::size_t firstText; // index into spans: the subject, then the arguments
    };
    static constexpr std::size_t kBlock = 64 * 1024;

    mutable std::mutex lock;
    std::vector<Call> calls;
    std::vector<Span> spans;
    std::vector<std::string> blocks;
    std::vector<UnitMarker> units;

    void keep(std::string_view text)
    {
        if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < text.size()) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(kBlock, text.size()));
        }
        std::string &b = blocks.back();
        spans.push_back({std::uint32_t(blocks.size() - 1), std::uint32_t(b.size()), text.size()});
        b.append(text);
    }
    template <class Args>
    void add(RegistrationOp op, std::string_view subject, const std::optional<TypeRef> &type, const Args &args,
             bool applied)
    {
        const std::size_t first = spans.size();
        keep(subject);
        for (const auto &a : args)
            keep(a);
        calls.push_back({op, applied, std::uint16_t(args.size()), type, first});
    }
    std::string text(std::size_t i) const
    {
        const Span &s = spans[i];
        return blocks[s.block].substr(s.at, s.size);
    }
};

RegistrationLog::RegistrationLog() : d(std::make_unique<Private>()) {}
RegistrationLog::~RegistrationLog() = default;

void RegistrationLog::append(RegistrationCall call)
{
    std::lock_guard g(d->lock);
    d->add(call.op, call.subject, call.type, call.args, call.applied);
}

void RegistrationLog::append(RegistrationOp op, std::string_view subject, std::optional<TypeRef> type,
                             std::initializer_list<std::string_view> args, bool applied)
{
    std::lock_guard g(d->lock);
    d->add(op, subject, type, args, applied);
}

std::vector<RegistrationCall> RegistrationLog::calls() const
{
    std::lock_guard g(d->lock);
    std::vector<RegistrationCall> out;
    out.reserve(d->calls.size());
    for (const Private::Call &c : d->calls) {
        RegistrationCall call{c.op, d->text(c.firstText), c.type, {}, c.applied};
        call.args.reserve(c.argCount);
        for (std::size_t i = 1; i <= c.argCount; ++i)
            call.args.push_back(d->text(c.firstText + i));
        out.push_back(std::move(call));
    }
    return out;
}

std::size_t RegistrationLog::size() const
{
    std::lock_guard g(d->lock);
    return d->calls.size();
}

void RegistrationLog::markUnit(std::string_view unit)
{
    std::lock_guard g(d->lock);
    d->units.push_back({std::string(unit), d->calls.size()});
}

void RegistrationLog::forgetTypes()
{
    std::lock_guard g(d->lock);
    for (Private::Call &c : d->calls)
        c.type.reset();
}

std::vector<UnitMarker> RegistrationLog::units() const
{
    std::lock_guard g(d->lock);
    return d->units;
}

RegistrationLog &registrationLog()
{
    static RegistrationLog *log = new RegistrationLog;
    return *log;
}

} // namespace vexor::soap
