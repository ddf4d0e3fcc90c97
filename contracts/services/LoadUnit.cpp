#include "contracts/services/LoadUnit.h"

#include "contracts/freight/Registration.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

UnitLoad::UnitLoad(Step initialize, Step finalize) noexcept : m_finalize(finalize)
{
    try {
        initialize();
    } catch (...) {
        // Nothing may escape into the loader; a missing entry shows in the registry read-back.
    }
}

UnitLoad::~UnitLoad()
{
    try {
        m_finalize();
    } catch (...) {
    }
}

namespace {

std::size_t s_markersBeforeRelease = 0;

// Constructed before the first unit, so destroyed after the last: the
// registries' entries point at the descriptors of this module and go with it,
// once every unit has finalized. A later load registers afresh.
struct RegistryRelease {
    RegistryRelease() { s_markersBeforeRelease = soap::registrationLog().units().size(); }
    ~RegistryRelease() { soap::releaseRegistries(); }
};

const RegistryRelease s_release __attribute__((init_priority(freight::kLoadRegistryRelease)));

} // namespace

std::size_t unitMarkersBeforeRelease() { return s_markersBeforeRelease; }

} // namespace vexor::contracts::services
