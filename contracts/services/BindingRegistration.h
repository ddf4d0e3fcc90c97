#pragma once
// How an outside-service binding enters the interface registry: the
// interface with its namespace and encoding (empty: none registered), then its
// default SOAPAction pattern (registered even when empty), then, for document
// style, the document invoke option; rpc style registers no option.
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"

#include <string_view>

namespace vexor::contracts::services {

enum class Style : bool { Rpc, Document };

void registerBinding(soap::TInvokableClassRegistry &registry, const soap::InterfaceDesc &intf,
                     std::string_view ns, std::string_view encoding, std::string_view soapAction, Style style);

} // namespace vexor::contracts::services
