/*
 * Enters a binding in the caller's registry: the interface first, then the settings that refer to
 * the same descriptor. Nothing is rolled back if a later step throws.
 */
#include "contracts/services/BindingRegistration.h"

namespace vexor::contracts::services {

void registerBinding(soap::TInvokableClassRegistry &registry, const soap::InterfaceDesc &intf,
                     std::string_view ns, std::string_view encoding, std::string_view soapAction, Style style)
{
    registry.RegisterInterface(intf, ns, encoding);
    registry.RegisterDefaultSOAPAction(intf, soapAction);
    if (style == Style::Document)
        registry.RegisterInvokeOptions(intf, soap::ioDocument);
}

} // namespace vexor::contracts::services
