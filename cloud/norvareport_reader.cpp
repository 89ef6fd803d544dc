// Reading the cloud service's answer to an uploaded site report.
#include "norvareport.h"

#include "cloud/cloudxml.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace {

bool named(const QXmlStreamReader& r, const char* name)
{
    return r.name() == QLatin1String(name);
}

} // namespace

bool NorvaReport::openReader()
{
    m_reader = std::make_unique<QXmlStreamReader>(m_xmlToParse);
    // A declared entity could expand without bound or rewrite a value: such an answer is not read.
    return !CloudXml::carriesDocumentType(m_xmlToParse);
}

template <typename Visit> quint32 NorvaReport::walkDevices(Visit visit)
{
    quint32 index = 0;
    if (openReader()) {
        QXmlStreamReader& r = *m_reader;
        if (r.readNextStartElement() && named(r, "SiteReport") && r.readNextStartElement() &&
            named(r, "GeneralInfo")) {
            r.skipCurrentElement();
            if (r.readNextStartElement() && named(r, "Devices")) {
                while (r.readNextStartElement() && named(r, "Device")) {
                    visit(int(index));
                    ++index;
                }
            }
        }
    }
    m_reader.reset();
    return index;
}

template <typename Read> void NorvaReport::readDeviceChild(int deviceIndex, const QString& section, Read read)
{
    walkDevices([&](int index) {
        QXmlStreamReader& r = *m_reader;
        if (index != deviceIndex) {
            r.skipCurrentElement();
            return;
        }
        while (r.readNextStartElement()) {
            if (r.name() == section)
                read();
            else
                r.skipCurrentElement();
        }
    });
}

quint32 NorvaReport::Read_NumberOfDevices()
{
    return walkDevices([this](int) { m_reader->skipCurrentElement(); });
}

QString NorvaReport::Read_SiteId()
{
    QString result;
    bool found = false;
    if (openReader()) {
        QXmlStreamReader& r = *m_reader;
        if (r.readNextStartElement() && named(r, "SiteReport")) {
            while (!found && r.readNextStartElement()) {
                if (!named(r, "GeneralInfo")) {
                    r.skipCurrentElement();
                    continue;
                }
                while (!found && r.readNextStartElement()) {
                    if (!named(r, "Site")) {
                        r.skipCurrentElement();
                        continue;
                    }
                    while (!found && r.readNextStartElement()) {
                        if (named(r, "Id")) {
                            result = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                            found = !r.hasError();
                        } else {
                            r.skipCurrentElement();
                        }
                    }
                }
            }
        }
    }
    m_reader.reset();
    return found ? result : QString();
}

QString NorvaReport::Read_SectionParameter(const QString& name)
{
    QXmlStreamReader& r = *m_reader;
    QString result;
    static const char* const groups[] = {"Inputs", "Outputs", "ButtonsIntercomsMap", "Mqtt", "Sip", "SipAddressBook"};
    while (r.readNextStartElement()) {
        if (std::any_of(std::begin(groups), std::end(groups), [&](const char* g) { return named(r, g); })) {
            r.skipCurrentElement();
            continue;
        }
        // A child holding elements is skipped whole; a text-only child is read.
        const QString childName = r.name().toString();
        QString text;
        bool holdsElements = false;
        while (!r.atEnd()) {
            const QXmlStreamReader::TokenType token = r.readNext();
            if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference) {
                text += r.text();
            } else if (token == QXmlStreamReader::StartElement) {
                holdsElements = true;
                r.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid) {
                break;
            }
        }
        if (r.hasError())
            break;
        if (!holdsElements && childName == name)
            result = text;
    }
    return result;
}

QString NorvaReport::Read_DeviceParameter(const QString& section, const QString& name, int deviceIndex)
{
    QString element;
    if (section == QLatin1String("BASE"))
        element = QStringLiteral("BaseSettings");
    else if (section == QLatin1String("SPECIFIC"))
        element = QStringLiteral("SpecificSettings");
    else
        return QString();
    QString result;
    readDeviceChild(deviceIndex, element, [&] {
        const QString found = Read_SectionParameter(name);
        if (!found.isNull())
            result = found;
    });
    return result;
}

QString NorvaReport::readNamedChildOf(const QString& group, const QString& name, int deviceIndex)
{
    QString result;
    readDeviceChild(deviceIndex, QStringLiteral("SpecificSettings"), [&] {
        QXmlStreamReader& r = *m_reader;
        while (r.readNextStartElement()) {
            if (r.name() != group) {
                r.skipCurrentElement();
                continue;
            }
            while (r.readNextStartElement()) {
                const bool wanted = r.name() == name;
                const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (r.hasError())
                    return;
                if (wanted)
                    result = text;
            }
        }
    });
    return result;
}

QString NorvaReport::Read_DeviceMqttParameter(const QString& name, int deviceIndex)
{
    return readNamedChildOf(QStringLiteral("Mqtt"), name, deviceIndex);
}

QString NorvaReport::Read_DeviceSipParameter(const QString& name, int deviceIndex)
{
    return readNamedChildOf(QStringLiteral("Sip"), name, deviceIndex);
}

quint32 NorvaReport::Read_DeviceSipAddressBookButtonsCount(int deviceIndex)
{
    quint32 count = 0;
    readDeviceChild(deviceIndex, QStringLiteral("SpecificSettings"), [&] {
        QXmlStreamReader& r = *m_reader;
        while (r.readNextStartElement()) {
            if (!named(r, "SipAddressBook")) {
                r.skipCurrentElement();
                continue;
            }
            while (r.readNextStartElement()) {
                if (named(r, "Button"))
                    ++count;
                r.skipCurrentElement();
            }
        }
    });
    return count;
}

QStringList NorvaReport::Read_SipAddressBookButton(int buttonIndex, int deviceIndex)
{
    QStringList result{QString(), QString(), QString()};
    QDomDocument document;
    if (CloudXml::carriesDocumentType(m_xmlToParse) || !document.setContent(m_xmlToParse))
        return result;
    auto children = [](const QDomNode& parent, const char* name) {
        QList<QDomNode> out;
        for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement() && n.nodeName() == QLatin1String(name))
                out << n;
        }
        return out;
    };
    const char* const fields[] = {"Id", "EnableCallFromThisButton", "SipUserIdToCall"};
    for (const QDomNode& devices : children(document.documentElement(), "Devices")) {
        const QDomNode device = devices.childNodes().item(deviceIndex);
        for (const QDomNode& specific : children(device, "SpecificSettings")) {
            for (const QDomNode& book : children(specific, "SipAddressBook")) {
                const QDomNode button = book.childNodes().item(buttonIndex);
                for (int f = 0; f < 3; ++f) {
                    for (const QDomNode& field : children(button, fields[f]))
                        result[f] = field.toElement().text();
                }
            }
        }
    }
    return result;
}
