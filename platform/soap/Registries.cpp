#include "platform/soap/Registries.h"

namespace vexor::soap {

void releaseRegistries()
{
    InvRegistry().clear();
    RemClassRegistry().clear();
}

} // namespace vexor::soap
