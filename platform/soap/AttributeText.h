#pragma once
// Attribute texts of the registries: a list in square brackets of key-value
// pairs separated by a comma and a blank, each a key, an equals sign and the
// value in double quotes: [Namespace="http://...", ArrayItemName="int"].
// An empty list is the empty text. Keys in use: ReturnName, Namespace, ArrayItemName.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexor::soap {

using AttributePair = std::pair<std::string_view, std::string_view>;

// Pairs with an empty value are left out.
std::string attributeText(std::initializer_list<AttributePair> pairs);

// The pairs of an attribute text, in order; empty for an empty or malformed text.
std::vector<std::pair<std::string, std::string>> parseAttributeText(std::string_view text);

} // namespace vexor::soap
