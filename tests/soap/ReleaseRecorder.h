#pragma once
// Records the order in which contract objects are released, by the labels
// a test gives them (unlabelled records show their contract name, other
// unlabelled objects their kind). Installs itself as the release hook for
// its lifetime; onRelease runs first for checks made at the moment of release.
#include "platform/soap/ReleaseObserver.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vexor::soap::testing {

class ReleaseRecorder {
public:
    ReleaseRecorder();
    ~ReleaseRecorder();
    ReleaseRecorder(const ReleaseRecorder &) = delete;
    ReleaseRecorder &operator=(const ReleaseRecorder &) = delete;

    template <class T>
    T *label(T *object, std::string name)
    {
        m_labels[object] = std::move(name);
        return object;
    }

    std::vector<std::string> order;
    std::function<void(const ReleaseEvent &)> onRelease;

private:
    std::map<const void *, std::string> m_labels;
    ReleaseObserver m_previous;
};

} // namespace vexor::soap::testing
