#pragma once
// The Filter text of a dataset, read once and evaluated per record.
#include "platform/db/Variant.h"

#include <QString>

#include <functional>
#include <memory>

namespace vexor::db {

class FilterExpression {
public:
    // Throws db::Error quoting the text when it cannot be read.
    FilterExpression(const QString &text, bool caseInsensitive, bool noPartialCompare);
    ~FilterExpression();
    // `value(name)` gives the record's value of a field (throws when no such field).
    bool matches(const std::function<Variant(const QString &)> &value) const;

    struct Node;
private:
    std::unique_ptr<Node> m_root;
    bool m_caseInsensitive;
    bool m_noPartial;
};

} // namespace vexor::db
