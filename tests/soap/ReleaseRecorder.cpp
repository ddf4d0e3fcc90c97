/*
 * Turns each release event into one text in order, taking the label stored for the object's
 * address before its contract name or kind.
 */
#include "ReleaseRecorder.h"

namespace vexor::soap::testing {

ReleaseRecorder::ReleaseRecorder()
{
    m_previous = setReleaseObserver([this](const ReleaseEvent &e) {
        if (onRelease)
            onRelease(e);
        auto it = m_labels.find(e.object);
        if (it != m_labels.end()) {
            order.push_back(it->second);
            m_labels.erase(it); // the address may be reused after this
            return;
        }
        switch (e.what) {
        case Released::Record: order.emplace_back(e.name); break;
        case Released::Decimal: order.emplace_back("decimal"); break;
        case Released::DateTime: order.emplace_back("dateTime"); break;
        case Released::Document: order.emplace_back("document"); break;
        }
    });
}

ReleaseRecorder::~ReleaseRecorder()
{
    // Nested recorders must end newest first, since each puts back the hook it found when it was
    // built.
    setReleaseObserver(std::move(m_previous));
}

} // namespace vexor::soap::testing
