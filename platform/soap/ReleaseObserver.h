#pragma once
// A hook that sees every contract object as its release begins: records (the
// record first, then what it owns, depth first in member order), decimals,
// dateTimes and XML documents. Meant for tests and diagnostics; records are
// used by one thread at a time, and so is the hook.
#include <functional>
#include <string_view>

namespace vexor::soap {

enum class Released { Record, Decimal, DateTime, Document };

struct ReleaseEvent {
    Released what;
    const void *object;
    std::string_view name; // a record's contract name; empty for the others
};

using ReleaseObserver = std::function<void(const ReleaseEvent &)>;

// Installs the hook (an empty function removes it); returns the previous one.
ReleaseObserver setReleaseObserver(ReleaseObserver observer);

// Called by the destructors of the contract objects.
void notifyRelease(Released what, const void *object, std::string_view name = {});

} // namespace vexor::soap
