/*
 * Reads tokens only up to the root element's start, so the document's content is not examined.
 */
#include "cloudxml.h"

#include <QXmlStreamReader>

namespace CloudXml {

bool carriesDocumentType(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
        // Malformed input also gives false, so false does not mean well-formed.
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace CloudXml
