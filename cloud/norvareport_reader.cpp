// Reading the cloud service's answer to an uploaded site report.
//
// The answer is parsed once, at the first Read_ after SetXmlToParse, into a tree of its elements
// down to the children of a device section's groups (deeper elements only mark their parent as
// holding elements); every Read_ then walks that tree. A parse error ends the tree where it
// happened: the elements open at that point stay incomplete, and nothing after them exists.
#include "norvareport.h"

#include "cloud/cloudxml.h"

#include <QDomDocument>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace {

// SiteReport (1) / Devices (2) / Device (3) / SpecificSettings (4) / Mqtt (5) / BrokerIp (6).
constexpr int KeptDepth = 6;

bool named(const NorvaReport::AnswerElement& e, const char* name)
{
    return e.name == QLatin1String(name);
}

// The first child element named `name` of `parent` at `position`, or nullptr.
const NorvaReport::AnswerElement* childAt(const NorvaReport::AnswerElement* parent, size_t position,
                                          const char* name)
{
    if (!parent || position >= parent->children.size() || !named(parent->children[position], name))
        return nullptr;
    return &parent->children[position];
}

} // namespace

void NorvaReport::SetXmlToParse(const QByteArray& xml)
{
    m_xmlToParse = xml;
    m_answer.reset();
    m_answerDevices = nullptr;
    m_answerDeviceCount = 0;
    m_answerDocument.reset();
    m_section = nullptr;
}

const NorvaReport::AnswerElement& NorvaReport::answer()
{
    if (!m_answer) {
        m_answer = std::make_unique<AnswerElement>();
        // A declared entity could expand without bound or rewrite a value: such an answer is not read.
        if (!CloudXml::carriesDocumentType(m_xmlToParse))
            parseAnswer();
    }
    return *m_answer;
}

void NorvaReport::parseAnswer()
{
    QHash<QString, QString> names; // one copy of each element name
    // The elements open at the reader's place, the document first. An element's own children
    // vector grows only while it is the last one open, so the pointers stay valid.
    std::vector<AnswerElement*> open{m_answer.get()};
    QXmlStreamReader r(m_xmlToParse);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            AnswerElement* parent = open.back();
            parent->holdsElements = true;
            parent->text = QString();
            if (int(open.size()) > KeptDepth) {
                r.skipCurrentElement();
                break;
            }
            const QString name = r.name().toString();
            auto known = names.constFind(name);
            if (known == names.constEnd())
                known = names.insert(name, name);
            parent->children.emplace_back();
            parent->children.back().name = known.value();
            open.push_back(&parent->children.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            open.back()->complete = true;
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (!open.back()->holdsElements)
                open.back()->text += r.text();
            break;
        default:
            break;
        }
    }
    // The devices: Devices right after GeneralInfo, its Device elements up to the first other one.
    const AnswerElement* report = childAt(m_answer.get(), 0, "SiteReport");
    if (childAt(report, 0, "GeneralInfo"))
        m_answerDevices = childAt(report, 1, "Devices");
    if (m_answerDevices) {
        const auto& devices = m_answerDevices->children;
        m_answerDeviceCount = quint32(std::distance(
            devices.begin(), std::find_if(devices.begin(), devices.end(),
                                          [](const AnswerElement& e) { return !named(e, "Device"); })));
    }
}

const NorvaReport::AnswerElement* NorvaReport::answerDevice(int deviceIndex)
{
    answer();
    if (deviceIndex < 0 || quint32(deviceIndex) >= m_answerDeviceCount)
        return nullptr;
    return &m_answerDevices->children[size_t(deviceIndex)];
}

quint32 NorvaReport::Read_NumberOfDevices()
{
    answer();
    return m_answerDeviceCount;
}

QString NorvaReport::Read_SiteId()
{
    const AnswerElement* report = childAt(&answer(), 0, "SiteReport");
    if (!report)
        return QString();
    for (const AnswerElement& info : report->children) {
        if (!named(info, "GeneralInfo"))
            continue;
        for (const AnswerElement& site : info.children) {
            if (!named(site, "Site"))
                continue;
            for (const AnswerElement& id : site.children) {
                if (!named(id, "Id"))
                    continue;
                // The first Id decides; one holding elements, or cut, ends the read empty.
                return id.complete && !id.holdsElements ? id.text : QString();
            }
        }
    }
    return QString();
}

QString NorvaReport::Read_SectionParameter(const QString& name)
{
    if (!m_section)
        return QString();
    static const char* const groups[] = {"Inputs", "Outputs", "ButtonsIntercomsMap", "Mqtt", "Sip", "SipAddressBook"};
    QString result;
    for (const AnswerElement& child : m_section->children) {
        if (std::any_of(std::begin(groups), std::end(groups), [&](const char* g) { return named(child, g); }))
            continue;
        // A cut child ends the read; a child holding elements is passed over.
        if (!child.complete)
            break;
        if (!child.holdsElements && child.name == name)
            result = child.text;
    }
    return result;
}

QString NorvaReport::Read_DeviceParameter(const QString& section, const QString& name, int deviceIndex)
{
    const char* element = nullptr;
    if (section == QLatin1String("BASE"))
        element = "BaseSettings";
    else if (section == QLatin1String("SPECIFIC"))
        element = "SpecificSettings";
    const AnswerElement* device = answerDevice(deviceIndex);
    if (!element || !device)
        return QString();
    QString result;
    for (const AnswerElement& child : device->children) {
        if (!named(child, element))
            continue;
        m_section = &child;
        const QString found = Read_SectionParameter(name);
        if (!found.isNull())
            result = found;
    }
    m_section = nullptr;
    return result;
}

QString NorvaReport::readNamedChildOf(const QString& group, const QString& name, int deviceIndex)
{
    const AnswerElement* device = answerDevice(deviceIndex);
    if (!device)
        return QString();
    QString result;
    for (const AnswerElement& specific : device->children) {
        if (!named(specific, "SpecificSettings"))
            continue;
        for (const AnswerElement& g : specific.children) {
            if (g.name != group)
                continue;
            for (const AnswerElement& value : g.children) {
                // Elements where text is expected, or a cut value, end the whole read.
                if (!value.complete || value.holdsElements)
                    return result;
                if (value.name == name)
                    result = value.text;
            }
        }
    }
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
    const AnswerElement* device = answerDevice(deviceIndex);
    if (!device)
        return 0;
    quint32 count = 0;
    for (const AnswerElement& specific : device->children) {
        if (!named(specific, "SpecificSettings"))
            continue;
        for (const AnswerElement& book : specific.children) {
            if (named(book, "SipAddressBook"))
                count += quint32(std::count_if(book.children.begin(), book.children.end(),
                                               [](const AnswerElement& e) { return named(e, "Button"); }));
        }
    }
    return count;
}

QStringList NorvaReport::Read_SipAddressBookButton(int buttonIndex, int deviceIndex)
{
    QStringList result{QString(), QString(), QString()};
    // Indexes come from the caller: a negative one names no node.
    if (buttonIndex < 0 || deviceIndex < 0)
        return result;
    if (!m_answerDocument) {
        m_answerDocument = std::make_unique<QDomDocument>();
        if (CloudXml::carriesDocumentType(m_xmlToParse) || !m_answerDocument->setContent(m_xmlToParse))
            m_answerDocument->clear();
    }
    auto children = [](const QDomNode& parent, const char* name) {
        QList<QDomNode> out;
        for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement() && n.nodeName() == QLatin1String(name))
                out << n;
        }
        return out;
    };
    const char* const fields[] = {"Id", "EnableCallFromThisButton", "SipUserIdToCall"};
    for (const QDomNode& devices : children(m_answerDocument->documentElement(), "Devices")) {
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
