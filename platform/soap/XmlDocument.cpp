/*
 * Takes over the given text as it is and notifies the release observer on destruction.
 */
#include "platform/soap/XmlDocument.h"

#include "platform/soap/ReleaseObserver.h"

namespace vexor::soap {

XmlDocument::XmlDocument(QByteArray xml) : m_xml(std::move(xml)) {}

XmlDocument::~XmlDocument()
{
    notifyRelease(Released::Document, this);
}

} // namespace vexor::soap
