// The cloud link itself: the site report of every device is uploaded, and the cloud settings the
// service answers are written into the devices that were in the report.
#include "network/norvanetwork.h"

#include "cloud/cloudimage.h"
#include "cloud/cloudxml.h"
#include "cloud/norvacloudclient.h"
#include "cloud/norvareport.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "devicemodel/outdoorpanelcallbuttons.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHostAddress>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// Table files: a 160-byte header, whole rows, an 11-byte trailer.
const int TableHeaderBytes = 160;
const int TableFrameBytes = 171;
const int SipRowBytes = 48;
const int SipRowCloudFlag = 32;
const int ApartmentRowBytes = 172;
const int ApartmentDevicesCount = 40;
const int ApartmentEnabled = 41;
const int CallButtons = 44;
const int CallButtonRecordBytes = 97;
const int CallButtonDevicesCount = 96;
// Field room of the answered texts (one byte of each field is the closing NUL).
const int UniqueCodeRoom = 47;
const int BindingCodeRoom = 32;
const int SipTextRoom = 79;

// Rows of a table file: (length - 171) / row size when that is exact, otherwise none.
int tableRows(const QByteArray& file, int rowBytes)
{
    const int body = file.size() - TableFrameBytes;
    return body >= 0 && body % rowBytes == 0 ? body / rowBytes : 0;
}

// The whole answer parses: a cut or broken document is never taken for a site without devices.
bool isWellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool isDottedIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok, 10);
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255 || !p.at(0).isDigit())
            return false;
    }
    return true;
}

bool isPort(const QString& text)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 10);
    return ok && v >= 1 && v <= 65535;
}

// A decimal text as the service sends it; anything else counts as 0.
uint decimal(const QString& text)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 10);
    return ok ? v : 0;
}

enum class Group
{
    Gateway = 1,
    Mqtt = 2,
    Cloud = 4,
    CloudSip = 8,
    LocalPorts = 16,
    RegistrationExpiry = 32,
    ButtonFlags = 64,
    ApartmentFlags = 128,
};

// What the link writes, by the model the answer names; 0 for a model it leaves alone.
int groupsOf(unsigned short modelId)
{
    const int panel = int(Group::Gateway) | int(Group::Mqtt) | int(Group::Cloud) | int(Group::CloudSip) |
                      int(Group::LocalPorts);
    switch (modelId) {
    case 16:
    case 25:
    case 28:
        return panel | int(Group::RegistrationExpiry) | int(Group::ButtonFlags);
    case 18:
    case 26:
        return panel | int(Group::ApartmentFlags);
    case 20:
        return int(Group::Gateway) | int(Group::Mqtt) | int(Group::Cloud);
    case 17:
    case 19:
    case 21:
    case 22:
    case 24:
        return int(Group::Cloud);
    default:
        return 0;
    }
}

bool has(int groups, Group g)
{
    return (groups & int(g)) != 0;
}

// One device of the answer, read and checked before anything is written.
struct AnsweredDevice
{
    unsigned short id = 0;
    unsigned short modelId = 0;
    int groups = 0;
    QString uniqueCode;
    QString bindingCode;
    QString brokerIp;
    QString brokerPort;
    QString topic;
    QString sipUserId;
    QString sipPassword;
    QString sipAuthorization;
    QString sipDomain;
    QString sipServerIp;
    uint sipServerPort = 0;
    uint localPorts[3] = {5060, 5004, 5006};
};

// Reads device i of the answer; false (with the name of the refused value) when a value that
// would be written is not valid.
bool readAnsweredDevice(NorvaReport& answer, int i, AnsweredDevice* d, QString* refused)
{
    const QString base = QStringLiteral("BASE");
    d->id = static_cast<unsigned short>(decimal(answer.Read_DeviceParameter(base, QStringLiteral("Id"), i)));
    d->modelId =
        static_cast<unsigned short>(decimal(answer.Read_DeviceParameter(base, QStringLiteral("ModelId"), i)));
    d->groups = groupsOf(d->modelId);
    auto bad = [refused](const char* name) {
        *refused = QString::fromLatin1(name);
        return false;
    };
    if (has(d->groups, Group::Cloud)) {
        d->uniqueCode = answer.Read_DeviceParameter(base, QStringLiteral("UniqueCode"), i);
        d->bindingCode = answer.Read_DeviceParameter(base, QStringLiteral("BindingCode"), i);
        if (d->uniqueCode.isEmpty() || d->uniqueCode.size() > UniqueCodeRoom)
            return bad("UniqueCode");
        if (d->bindingCode.isEmpty() || d->bindingCode.size() > BindingCodeRoom)
            return bad("BindingCode");
    }
    if (has(d->groups, Group::Mqtt)) {
        d->brokerIp = answer.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), i);
        d->brokerPort = answer.Read_DeviceMqttParameter(QStringLiteral("BrokerListenPort"), i);
        d->topic = answer.Read_DeviceMqttParameter(QStringLiteral("Topic"), i);
        const CloudImage c = CloudImage::of(d->modelId);
        if (!isDottedIpv4(d->brokerIp))
            return bad("BrokerIp");
        if (!isPort(d->brokerPort))
            return bad("BrokerListenPort");
        if (d->topic.size() > c.mqttTopicRoom)
            return bad("Topic");
    }
    if (has(d->groups, Group::CloudSip)) {
        auto sip = [&answer, i](const char* name) {
            return answer.Read_DeviceSipParameter(QString::fromLatin1(name), i);
        };
        d->sipUserId = sip("UserId");
        d->sipPassword = sip("UserPassword");
        d->sipAuthorization = sip("AuthorizationName");
        d->sipDomain = sip("Domain");
        d->sipServerIp = sip("ServerIpAddress");
        const QString serverPort = sip("ServerListenPort");
        const QList<QPair<const char*, const QString*>> texts{{"UserId", &d->sipUserId},
                                                              {"UserPassword", &d->sipPassword},
                                                              {"AuthorizationName", &d->sipAuthorization},
                                                              {"Domain", &d->sipDomain}};
        for (const auto& t : texts) {
            if (t.second->size() > SipTextRoom)
                return bad(t.first);
        }
        if (!isDottedIpv4(d->sipServerIp))
            return bad("ServerIpAddress");
        if (!isPort(serverPort))
            return bad("ServerListenPort");
        d->sipServerPort = decimal(serverPort);
        // Local ports: all three as answered when each lies within 11 to 60000, else the defaults.
        const uint ports[3] = {decimal(sip("LocalSipPort")), decimal(sip("LocalRtpAudioPort")),
                               decimal(sip("LocalRtpVideoPort"))};
        if (std::all_of(std::begin(ports), std::end(ports), [](uint p) { return p >= 11 && p <= 60000; }))
            std::copy(std::begin(ports), std::end(ports), d->localPorts);
    }
    return true;
}

// The apartment cloud flags: SIP row k calls the cloud when apartment row k is enabled, has an ID
// and calls at least one device. Rows are walked to the shorter table.
void setApartmentCloudFlags(QByteArray* sipBook, const QByteArray& apartments)
{
    const int sipRows = tableRows(*sipBook, SipRowBytes);
    const int apartmentRows = tableRows(apartments, ApartmentRowBytes);
    for (int k = 0; k < sipRows; ++k) {
        char flag = 0;
        if (k < apartmentRows) {
            const char* row = apartments.constData() + TableHeaderBytes + k * ApartmentRowBytes;
            flag = row[ApartmentEnabled] == 1 && row[0] != 0 && row[ApartmentDevicesCount] != 0 ? 1 : 0;
        }
        (*sipBook)[TableHeaderBytes + k * SipRowBytes + SipRowCloudFlag] = flag;
    }
}

// One device's sequence: image read, setting files read, image changed and written, file
// written. An empty text when done, else the message that ends the run.
QString writeCloudSettings(NorvaNetwork& net, const AnsweredDevice& d, const QString& ip,
                           const QString& siteId, const CloudImage& c)
{
    unsigned char* image = c.base->Get_EepromMapPointer();
    if (!net.ReadAllDeviceEEPROM(d.id, ip, image, false, 0))
        return NorvaNetwork::tr("ERROR READING DEVICE EEPROM");
    QByteArray sipBook;
    if (has(d.groups, Group::ApartmentFlags)) {
        const bool is8102 = d.modelId == 18;
        if (!net.ReadFileFromDevice(d.id, QStringLiteral("sip_address_book_table"), false, 0))
            return is8102 ? NorvaNetwork::tr("ERROR READING FILE 1 TZ8102")
                          : NorvaNetwork::tr("ERROR READING FILE 1 TZ8106");
        sipBook = net.FileBuffer();
        if (!net.ReadFileFromDevice(d.id, QStringLiteral("apartments_table"), false, 0))
            return is8102 ? NorvaNetwork::tr("ERROR READING FILE 2 TZ8102")
                          : NorvaNetwork::tr("ERROR READING FILE 2 TZ8106");
        setApartmentCloudFlags(&sipBook, net.FileBuffer());
    }
    if (has(d.groups, Group::Gateway))
        c.base->Set_BaseSettings__GatewayIpEnabled(true);
    if (has(d.groups, Group::Mqtt))
        c.setMqtt(true, d.brokerIp, d.brokerPort, d.topic);
    c.cloud->Set_NorvaCloudSettings__SiteId_Str(siteId);
    c.cloud->Set_NorvaCloudSettings__UniqueCode(d.uniqueCode);
    c.cloud->Set_NorvaCloudSettings__BindingCode(d.bindingCode);
    if (has(d.groups, Group::CloudSip)) {
        c.sip->Set_NorvaCloudSipSettings__ClientIsEnabled(true);
        c.sip->Set_NorvaCloudSipSettings__UserId(d.sipUserId);
        c.sip->Set_NorvaCloudSipSettings__UserPassword(d.sipPassword);
        c.sip->Set_NorvaCloudSipSettings__AuthorizationName(d.sipAuthorization);
        c.sip->Set_NorvaCloudSipSettings__Domain(d.sipDomain);
        c.sip->Set_NorvaCloudSipSettings__ServerIpAddress(d.sipServerIp);
        c.sip->Set_NorvaCloudSipSettings__ServerListenPort(uint16_t(d.sipServerPort));
        c.sip->Set_NorvaCloudSipSettings__LocalSipPort(uint16_t(d.localPorts[0]));
        c.sip->Set_NorvaCloudSipSettings__LocalRtpAudioPort(uint16_t(d.localPorts[1]));
        c.sip->Set_NorvaCloudSipSettings__LocalRtpVideoPort(uint16_t(d.localPorts[2]));
    }
    if (has(d.groups, Group::RegistrationExpiry))
        c.sip->Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(1);
    if (has(d.groups, Group::ButtonFlags) && c.buttons) {
        const unsigned char* map = c.buttons->Get_ButtonsIntercomsMap_Ptr();
        for (int b = 0; b < CallButtons; ++b) {
            const bool calls = map && map[b * CallButtonRecordBytes + CallButtonDevicesCount] != 0;
            c.buttons->Set_NorvaCloud_ButtonCallEnabled(uint16_t(b), calls);
        }
    }
    if (!net.WriteAllDeviceEEPROM(d.id, image, c.base->Get_EepromMapSize(), false, 0))
        return NorvaNetwork::tr("ERROR WRITING DEVICE EEPROM");
    if (has(d.groups, Group::ApartmentFlags) &&
        net.WriteFileToDevice(d.id, QStringLiteral("sip_address_book_table"), sipBook, false, 0) != 0)
        return NorvaNetwork::tr("ERROR WRITING DEVICE FILE 2");
    return QString();
}

} // namespace

void NorvaNetwork::OnStartLinkDevicesToNorvaCloud(QStringList list)
{
    qDebug() << "NorvaNetwork::OnStartLinkDevicesToNorvaCloud";
    qDebug() << "NorvaNetwork::OnStartLinkDevicesToNorvaCloud  CREAZIONE REPORT IMPIANTO...";
    const QByteArray report = CollectSiteReportData(list);
    qDebug() << "NorvaNetwork::OnStartLinkDevicesToNorvaCloud  REPORT IMPIANTO CREATO!";
    if (report.isEmpty()) {
        CloseProgress(1);
        return;
    }
    auto fail = [this](const QString& text) {
        CloseProgress(1);
        emit ViewMessageBox(text, 3);
    };

    ShowProgress(1, tr("Sending Data to Norva Server"), 0, 100, 0);
    QByteArray reply;
    unsigned char result = 0;
    {
        NorvaCloudClient client;
        result = client.UploadSiteReport(report, reply);
    }
    if (result != NorvaCloudClient::ClientOperationDone)
        return fail(tr("Error Communicating with norva cloud server (") + QString::number(result) +
                    QStringLiteral(")"));
    CloseProgress(1);
    const QString generalError = tr("Norva Cloud Server Response General Error");
    if (!reply.contains("<SiteReport>") || CloudXml::carriesDocumentType(reply) || !isWellFormed(reply))
        return fail(generalError);

    // The devices the report named: only these may be written, each as the model it was reported.
    QSet<QPair<unsigned short, unsigned short>> reported;
    {
        NorvaReport uploaded;
        uploaded.SetXmlToParse(report);
        const int count = int(uploaded.Read_NumberOfDevices());
        for (int i = 0; i < count; ++i) {
            const QString base = QStringLiteral("BASE");
            reported.insert({static_cast<unsigned short>(
                                 decimal(uploaded.Read_DeviceParameter(base, QStringLiteral("Id"), i))),
                             static_cast<unsigned short>(decimal(
                                 uploaded.Read_DeviceParameter(base, QStringLiteral("ModelId"), i)))});
        }
    }

    NorvaReport answer;
    answer.SetDeviceList(m_devices);
    answer.SetXmlToParse(reply);
    const quint32 n = answer.Read_NumberOfDevices();
    qDebug() << "NUMBER OF DEVICES: " << n;
    const QString siteId = answer.Read_SiteId();
    QVector<AnsweredDevice> devices(static_cast<int>(n));
    bool anyWritten = false;
    for (int i = 0; i < int(n); ++i) {
        QString refused;
        if (!readAnsweredDevice(answer, i, &devices[i], &refused)) {
            // Names only: the values may hold the cloud SIP account.
            qDebug().noquote() << "REFUSED VALUE IN THE ANSWER: device" << i << refused;
            return fail(generalError);
        }
        anyWritten = anyWritten || devices.at(i).groups != 0;
    }
    if (anyWritten && decimal(siteId) == 0) {
        qDebug() << "REFUSED VALUE IN THE ANSWER: site Id";
        return fail(generalError);
    }

    const QString label = tr("Saving Norva Cloud settings on the devices");
    ShowProgress(1, label, 0, n, 0);
    std::map<unsigned short, CloudImage> images;
    QStringList skipped;
    for (int i = 0; i < int(n); ++i) {
        const AnsweredDevice& d = devices.at(i);
        const QString ip = m_devices->GetDeviceConfigurationIpAddress_String(d.id);
        qDebug().noquote() << "FOUND       DEVICE ID: " + QString::number(d.id) +
                                  "   MODEL ID: " + QString::number(d.modelId);
        if (d.groups != 0) {
            // The image is read as the listed model: a device listed as another model than the one
            // answered, or one the report did not name, is left alone.
            const bool listed = ip != QLatin1String("0.0.0.0");
            if (!listed || !reported.contains({d.id, d.modelId}) ||
                ModelIdOfDeviceAt(d.id, ip) != d.modelId) {
                skipped << QStringLiteral("%1 (%2)").arg(d.id).arg(d.modelId);
            } else {
                auto found = images.find(d.modelId);
                if (found == images.end())
                    found = images.emplace(d.modelId, CloudImage::of(d.modelId)).first;
                const QString error = writeCloudSettings(*this, d, ip, siteId, found->second);
                if (!error.isEmpty())
                    return fail(error);
            }
        }
        ShowProgress(1, label, 0, n, uint32_t(i + 1));
    }
    CloseProgress(1);
    emit ViewMessageBox(tr("Site is now linked to the Norva Cloud!"), 1);
    if (!skipped.isEmpty())
        emit ViewMessageBox(tr("These devices of the Norva Cloud answer were not in the site report as the "
                               "same model, and were left unchanged: ID ") +
                                skipped.join(QStringLiteral(", ID ")),
                            2);
}
