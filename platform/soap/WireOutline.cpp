/*
 * Walks a record's members by index and collects the element names of those that are specified.
 */
#include "platform/soap/WireOutline.h"

#include "platform/soap/Catalogue.h"
#include "platform/soap/TRemotable.h"

namespace vexor::soap {

std::vector<std::string> writtenElements(const TRemotable &record)
{
    std::vector<std::string> out;
    for (int i = 0; i < record.memberCount(); ++i) {
        if (!record.isSpecified(i))
            continue;
        const Member &m = record.member(i);
        if (m.kind == Kind::Array && (m.flags & Unbounded)) {
            std::string item(m.itemName);
            // Without an item name the array's descriptor decides: record and enum items take the
            // XML name of their type, others that of their kind. If the catalogue yields no
            // descriptor, the name stays empty.
            if (item.empty())
                if (const ArrayDesc *a = catalogue().array(m.type))
                    item = a->itemKind == Kind::Record || a->itemKind == Kind::Enum
                               ? std::string(xmlName(a->itemType))
                               : std::string(xmlTypeName(a->itemKind));
            // Three items add the name three times; a specified array without items adds nothing.
            for (int n = record.itemCount(i); n > 0; --n)
                out.push_back(item);
            continue;
        }
        out.emplace_back(m.name);
    }
    return out;
}

} // namespace vexor::soap
