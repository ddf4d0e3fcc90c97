#pragma once
// A parsed XML document held by shared reference (the dataset schema of the
// trip-monitoring results). The runtime parses nothing: the document keeps
// the text it was given. It is freed when its last holder lets go.
#include <QByteArray>

#include <memory>

namespace vexor::soap {

class XmlDocument {
public:
    explicit XmlDocument(QByteArray xml = {});
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    const QByteArray &xml() const { return m_xml; }

private:
    QByteArray m_xml;
};

using XmlDocumentRef = std::shared_ptr<const XmlDocument>;

} // namespace vexor::soap
