/*
 * Stores registration calls in compact form and rebuilds them on request. Both append() overloads
 * end in Private::add, which packs a call's texts into one block and keeps a small Call with the
 * block number and offset; calls() runs Private::read over these to return full strings. Unit
 * markers refer to calls by position, so calls must not be removed or reordered. One mutex guards
 * everything, and the methods of Private rely on their caller holding it.
 */
#include "platform/soap/RegistrationLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>

namespace vexor::soap {

std::string_view opName(RegistrationOp op)
{
    // There is no default case, so a compiler can warn when an enumerator has no name here.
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
// texts of a call are kept together in blocks that are filled in turn and
// never moved (each text its length, then its characters), and become
// RegistrationCall values when read back.
struct RegistrationLog::Private {
    struct Call {
        RegistrationOp op;
        bool applied;
        // Tells read() where the call ends, as the block has no end mark. Sixteen bits allow at
        // most 65535 arguments.
        std::uint16_t argCount;
        std::uint32_t block;
        std::size_t at; // the subject, then the arguments
        std::optional<TypeRef> type;
    };
    static constexpr std::size_t kBlock = 64 * 1024;

    mutable std::mutex lock;
    std::deque<Call> calls;
    std::vector<std::string> blocks;
    std::vector<UnitMarker> units;

    template <class Args>
    void add(RegistrationOp op, std::string_view subject, const std::optional<TypeRef> &type, const Args &args,
             bool applied)
    {
        // The size is summed first so that the whole call fits into one block. With an 8-byte
        // size_t, subject "ab" and one argument "xyz" need 10 + 11 = 21 bytes.
        std::size_t bytes = sizeof(std::size_t) + subject.size();
        for (const auto &a : args)
            bytes += sizeof(std::size_t) + std::string_view(a).size();
        // When the space left is too small, a new block starts and the tail of the old one stays
        // unused. A call larger than kBlock gets a block reserved at its own size, so the appends
        // below do not reallocate.
        if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < bytes) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(kBlock, bytes));
        }
        std::string &b = blocks.back();
        const std::size_t at = b.size();
        const auto keep = [&b](std::string_view text) {
            const std::size_t n = text.size();
            b.append(reinterpret_cast<const char *>(&n), sizeof n);
            b.append(text);
        };
        keep(subject);
        for (const auto &a : args)
            keep(a);
        calls.push_back({op, applied, std::uint16_t(args.size()), std::uint32_t(blocks.size() - 1), at, type});
    }

    RegistrationCall read(const Call &c) const
    {
        const std::string &b = blocks[c.block];
        std::size_t at = c.at;
        const auto next = [&] {
            std::size_t n = 0;
            // A length can start at any offset after the texts before it, so it is copied out
            // rather than read through a possibly misaligned pointer.
            std::memcpy(&n, b.data() + at, sizeof n);
            at += sizeof n;
            std::string text = b.substr(at, n);
            at += n;
            return text;
        };
        // Braced initialisers are evaluated left to right; this next() takes the subject, which
        // leaves the position at the first argument for the loop.
        RegistrationCall call{c.op, next(), c.type, {}, c.applied};
        call.args.reserve(c.argCount);
        for (std::size_t i = 0; i < c.argCount; ++i)
            call.args.push_back(next());
        return call;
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
    for (const Private::Call &c : d->calls)
        out.push_back(d->read(c));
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
    // The current count is the index the unit's first call will get. A unit that logs nothing
    // shares its number with the marker after it.
    d->units.push_back({std::string(unit), d->calls.size()});
}

void RegistrationLog::forgetTypes()
{
    std::lock_guard g(d->lock);
    // Subject and arguments were copied into the blocks, so calls() still works once the
    // descriptors are gone.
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
    // Never deleted, so the reference stays usable during static destruction.
    static RegistrationLog *log = new RegistrationLog;
    return *log;
}

} // namespace vexor::soap
