#pragma once

#include <QByteArray>

// Checks shared by every reader of XML that comes from the cloud service.
namespace CloudXml {

// True when the document carries a document type declaration before its root element. Such a
// document is refused whole: entity declarations could expand without bound or change values.
bool carriesDocumentType(const QByteArray& document);

} // namespace CloudXml
