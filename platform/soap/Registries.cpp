/*
 * Releases the process-wide descriptor references in five separate steps, with no lock held across
 * them all.
 */
#include "platform/soap/Registries.h"

#include "platform/soap/TRemotable.h"

namespace vexor::soap {

void releaseRegistries()
{
    InvRegistry().clear();
    RemClassRegistry().clear();
    catalogue().clear();
    TRemotable::dropLayouts();
    registrationLog().forgetTypes();
}

} // namespace vexor::soap
