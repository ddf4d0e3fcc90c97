#pragma once
// What a record puts on the wire, as the list of its member elements in
// order, without values: a member is written only when its presence test
// answers true; an unbounded array writes one element per item, named by its
// item name (else the element's XML name), with no wrapping element. Enough
// to show the presence rules; the runtime builds no messages.
#include <string>
#include <vector>

namespace vexor::soap {

class TRemotable;

std::vector<std::string> writtenElements(const TRemotable &record);

} // namespace vexor::soap
