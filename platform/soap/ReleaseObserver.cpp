/*
 * Holds one process-wide hook, which notifyRelease calls directly, without a lock, on the
 * releasing thread.
 */
#include "platform/soap/ReleaseObserver.h"

#include <utility>

namespace vexor::soap {

namespace {
ReleaseObserver &observer()
{
    // Never deleted, so destructors run during static destruction still find it.
    static ReleaseObserver *o = new ReleaseObserver;
    return *o;
}
} // namespace

ReleaseObserver setReleaseObserver(ReleaseObserver o)
{
    return std::exchange(observer(), std::move(o));
}

void notifyRelease(Released what, const void *object, std::string_view name)
{
    if (const auto &o = observer())
        o(ReleaseEvent{what, object, name});
}

} // namespace vexor::soap
