#pragma once
// The namespaces the contracts name by role, and the URI of a descriptor's
// namespace. The data-contract namespace of a path is the base followed by
// the path ("http://schemas.datacontract.org/2004/07/VUZ.WebService").
#include "platform/soap/Descriptor.h"

#include <string>
#include <string_view>

namespace vexor::soap {

inline constexpr std::string_view kDataContractBase = "http://schemas.datacontract.org/2004/07/";
inline constexpr std::string_view kServiceNamespace = "http://tempuri.org/";
inline constexpr std::string_view kArraysNamespace = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr std::string_view kMessageNamespace = "http://schemas.microsoft.com/Message";

// A data-contract namespace descriptor for a path.
constexpr Namespace dataContract(std::string_view path) { return {NsKind::DataContract, path}; }

// The URI of a namespace; a binding's namespace is its literal path.
std::string namespaceUri(const Namespace &ns);

} // namespace vexor::soap
