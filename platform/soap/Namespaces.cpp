/*
 * Turns a namespace descriptor into its URI; only data-contract and binding namespaces use the
 * path, the other kinds ignore it.
 */
#include "platform/soap/Namespaces.h"

namespace vexor::soap {

std::string namespaceUri(const Namespace &ns)
{
    switch (ns.kind) {
    case NsKind::DataContract: {
        std::string uri;
        uri.reserve(kDataContractBase.size() + ns.path.size());
        return uri.append(kDataContractBase).append(ns.path);
    }
    case NsKind::Service: return std::string(kServiceNamespace);
    case NsKind::SerializationArrays: return std::string(kArraysNamespace);
    case NsKind::Message: return std::string(kMessageNamespace);
    case NsKind::Binding: return std::string(ns.path);
    }
    // Reached only with a value that is no enumerator.
    return {};
}

} // namespace vexor::soap
