// Taking devices off the cloud service: one device from its option dialog, or every linked device
// of the site from the main window. The service is asked first; only a removal it accepted (or a
// device code it does not know) is followed by putting the device's cloud settings back.
#include "network/norvanetwork.h"

#include "network/devicelistsnapshot.h"

#include "cloud/cloudimage.h"
#include "cloud/norvacloudclient.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "devicemodel/outdoorpanelcallbuttons.h"
#include "registry/norvadevices.h"

#include <QDebug>

namespace {

const unsigned short IpInterfaceModelId = 23;
const char* const SipAddressBookFile = "sip_address_book_table";
// The table file: a 160-byte header, 48-byte rows, an 11-byte trailer; byte 32 of a row is its
// cloud call flag.
const int TableHeaderBytes = 160;
const int TableFrameBytes = 171;
const int SipRowBytes = 48;
const int SipRowCloudFlag = 32;
const int CallButtons = 44;

// Every cloud setting of the image back to its unlinked value (the address book file aside).
void resetCloudSettings(const CloudImage& c)
{
    c.cloud->Clear_NorvaCloudSettings__SiteId();
    c.cloud->Reset_NorvaCloudSettings__UniqueCode();
    c.cloud->Reset_NorvaCloudSettings__BindingCode();
    if (c.setMqtt)
        c.setMqtt(false, QStringLiteral("0.0.0.0"), QStringLiteral("0"), QStringLiteral("DEV_TOPIC_______"));
    if (c.sip) {
        c.sip->Set_NorvaCloudSipSettings__ClientIsEnabled(false);
        c.sip->Set_NorvaCloudSipSettings__ServerIpAddress(QStringLiteral("0.0.0.0"));
        c.sip->Set_NorvaCloudSipSettings__Domain(QString());
        c.sip->Set_NorvaCloudSipSettings__AuthorizationName(QString());
        c.sip->Set_NorvaCloudSipSettings__UserId(QString());
        c.sip->Set_NorvaCloudSipSettings__UserPassword(QString());
        c.sip->Set_NorvaCloudSipSettings__ServerListenPort(5060);
        c.sip->Set_NorvaCloudSipSettings__LocalSipPort(5060);
        c.sip->Set_NorvaCloudSipSettings__LocalRtpAudioPort(5004);
        c.sip->Set_NorvaCloudSipSettings__LocalRtpVideoPort(5006);
        c.sip->Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(1);
    }
    if (c.buttons) {
        for (int b = 0; b < CallButtons; ++b)
            c.buttons->Set_NorvaCloud_ButtonCallEnabled(uint16_t(b), false);
    }
}

} // namespace

bool NorvaNetwork::UnlinkDeviceFromNorvaCloud(unsigned short DeviceID, QString& message)
{
    qDebug() << "NorvaNetwork::UnlinkDeviceFromNorvaCloud";
    qDebug() << "DEVICE ID=" << DeviceID;
    const unsigned short modelId = m_devices->GetDeviceParameterModelID(DeviceID);
    const CloudImage c = CloudImage::of(modelId);
    if (!c.owner) {
        // The IP interface has no cloud settings: nothing to take off the service.
        if (modelId == IpInterfaceModelId) {
            message = tr("Device yet disconnected from Norva Cloud");
            return true;
        }
        message = tr("Device MODEL NOT FOUND!!");
        return false;
    }
    unsigned char* image = c.base->Get_EepromMapPointer();
    const uint32_t size = c.base->Get_EepromMapSize();
    // The read fills as many blocks as the listed model has: the object of that same model holds them.
    if (!ReadAllDeviceEEPROM(DeviceID, m_devices->GetDeviceConfigurationIpAddress_String(DeviceID), image, false,
                             0)) {
        message = tr("Error Reading Device EEPROM");
        return false;
    }
    if (!c.cloud->Get_NorvaCloudSettings__Linked()) {
        m_unlinkResultBytes = QByteArray(reinterpret_cast<const char*>(image), int(size));
        message = tr("Device yet disconnected from Norva Cloud");
        return true;
    }
    const QString uniqueCode = c.cloud->Get_NorvaCloudSettings__UniqueCode();
    unsigned char result = 0;
    {
        NorvaCloudClient cloud;
        result = cloud.RemoveDeviceFromServer(uniqueCode);
    }
    if (result != NorvaCloudClient::ClientOperationDone && result != NorvaCloudClient::ClientWrongDeviceCodeError) {
        const bool named =
            (result >= 1 && result <= 8) || result == NorvaCloudClient::ClientCertificateNotVerifiedError;
        message = named ? NorvaCloudClient::Operation__RemoveDevice_EsitMessage(result)
                        : tr("NORVA CLOUD CLIENT UNKNOWN ERROR");
        return false;
    }
    resetCloudSettings(c);
    if (c.addressBookFile) {
        if (!ReadFileFromDevice(DeviceID, QString::fromLatin1(SipAddressBookFile), false, 0)) {
            message = tr("Error Reading File On Device");
            return false;
        }
        QByteArray table = m_fileBuffer;
        const int rows = table.size() >= TableFrameBytes ? (table.size() - TableFrameBytes) / SipRowBytes : 0;
        for (int k = 0; k < rows; ++k)
            table[TableHeaderBytes + k * SipRowBytes + SipRowCloudFlag] = '\0';
        if (WriteFileToDevice(DeviceID, QString::fromLatin1(SipAddressBookFile), table, false, 0) != 0) {
            message = tr("Error Writing File On Device");
            return false;
        }
    }
    c.base->Set_BaseSettings__GatewayIpEnabled(false);
    const bool written = WriteAllDeviceEEPROM(DeviceID, image, size, false, 0);
    m_unlinkResultBytes = QByteArray(reinterpret_cast<const char*>(image), int(size));
    message = written ? tr("Device Unlinked From the Norva Cloud") : tr("Error Writing Device EEPROM");
    return written;
}

void NorvaNetwork::OnStartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID)
{
    qDebug() << "NorvaNetwork::OnStartUnlinkDeviceFromNorvaCloud";
    QString message;
    const bool result = UnlinkDeviceFromNorvaCloud(DeviceID, message);
    emit Operation__UnlinkDeviceFromNorvaCloud__Finished(DeviceID, result, message, m_unlinkResultBytes,
                                                        QByteArrayList());
}

void NorvaNetwork::OnStartUnlinkDevicesFromNorvaCloud()
{
    qDebug() << "OnStartUnlinkDevicesFromNorvaCloud()";
    if (m_devices->CheckIfAllDevicesAreIpInterfaces()) {
        emit ViewMessageBox(tr("No devices available"), 1);
        return;
    }
    const QString label = tr("Unlinking from Norva Cloud...");
    ShowProgress(1, label, 0, 0, 0);
    auto fail = [this](const QString& text) {
        CloseProgress(1);
        emit ViewMessageBox(text, 3);
    };

    // First pass: every device is read before anything changes anywhere.
    QVector<unsigned short> linked;
    for (const DeviceListSnapshot::Entry& d : DeviceListSnapshot::take(m_devices)) {
        const unsigned short modelId = m_devices->GetDeviceParameterModelID(d.id);
        if (modelId == IpInterfaceModelId)
            continue;
        const CloudImage c = CloudImage::of(modelId);
        if (!c.owner)
            return fail(tr("Device MODEL NOT FOUND!!"));
        if (!ReadAllDeviceEEPROM(d.id, m_devices->GetDeviceConfigurationIpAddress_String(d.id),
                                 c.base->Get_EepromMapPointer(), false, 0))
            return fail(tr("Error Reading Device EEPROM"));
        if (c.siteIdLine)
            qDebug().noquote() << QString::fromLatin1(c.siteIdLine) + c.cloud->Get_NorvaCloudSettings__SiteId_Str();
        if (c.cloud->Get_NorvaCloudSettings__Linked())
            linked << d.id;
    }
    if (linked.isEmpty()) {
        CloseProgress(1);
        emit ViewMessageBox(tr("All devices were already disconnected from the Norva Cloud"), 1);
        return;
    }
    qDebug() << "DISPOSITIVI DA SCOLLEGARE: " << linked.size();
    for (unsigned short id : qAsConst(linked))
        qDebug() << "Device: " << id;

    if (!NorvaCloudClient::IsUserLoggedIn()) {
        CloseProgress(1);
        if (!emit MakeLogin()) {
            emit ViewMessageBox(tr("Cancelled By The User"), 1);
            return;
        }
    }
    ShowProgress(1, label, 0, 0, 0);
    for (int i = 0; i < linked.size(); ++i) {
        QString message;
        if (!UnlinkDeviceFromNorvaCloud(linked.at(i), message))
            return fail(message);
        ShowProgress(1, label, 0, uint32_t(linked.size()), uint32_t(i + 1));
    }
    CloseProgress(1);
    emit ViewMessageBox(tr("Devices Correctly Unlinked From the Norva Cloud"), 1);
}
