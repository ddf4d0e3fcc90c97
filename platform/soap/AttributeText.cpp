/*
 * Builds and takes apart bracketed attribute texts. Nothing is escaped, so a text reads back as
 * written only while no key contains an equals sign followed by a quote and no value contains a
 * quote.
 */
#include "platform/soap/AttributeText.h"

namespace vexor::soap {

std::string attributeText(std::initializer_list<AttributePair> pairs)
{
    std::string s;
    for (const auto &[key, value] : pairs) {
        if (value.empty())
            continue;
        // An empty s means no pair was written yet, so the bracket opens only with the first
        // non-empty value.
        s += s.empty() ? "[" : ", ";
        s += key;
        s += "=\"";
        s += value;
        s += '"';
    }
    if (!s.empty())
        s += ']';
    return s;
}

std::vector<std::pair<std::string, std::string>> parseAttributeText(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return out;
    std::string_view rest = text.substr(1, text.size() - 2);
    while (!rest.empty()) {
        const auto eq = rest.find("=\"");
        // Returning here drops the pairs already read: the result is the whole list or nothing.
        if (eq == std::string_view::npos)
            return {};
        const auto close = rest.find('"', eq + 2);
        if (close == std::string_view::npos)
            return {};
        // For a="b", eq is 1 and close is 4, so the value is 4 - 1 - 2 = 1 character from index 3.
        out.emplace_back(std::string(rest.substr(0, eq)), std::string(rest.substr(eq + 2, close - eq - 2)));
        rest = rest.substr(close + 1);
        if (rest.starts_with(", "))
            rest = rest.substr(2);
        else if (!rest.empty())
            return {};
    }
    return out;
}

} // namespace vexor::soap
