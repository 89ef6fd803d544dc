#include "norvadevices.h"

#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"

#include "devicemodel/eeprom__base.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>

namespace {

const char kZeroMac[] = "00:00:00:00:00:00";

bool isInitialized(const NorvaDevice& d)
{
    return d.DeviceID < NorvaDevice::NotInitializedId;
}

// Read-only view over a record's stored image, never larger than what is stored.
eeprom__base imageView(const NorvaDevice& d, uint32_t size)
{
    return eeprom__base(
        const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(d.EepromMap.constData())), size);
}

void missByMac(const char* method)
{
    qCDebug(lumaqDebug).noquote()
        << QStringLiteral("ERROR in method NorvaDevices::%1. Key not found").arg(QLatin1String(method));
}

void missById(const char* method)
{
    qCDebug(lumaqDebug).noquote() << QStringLiteral("ERROR IN NorvaDevices::%1").arg(QLatin1String(method));
}

} // namespace

NorvaDevices::NorvaDevices()
    : m_captionDeviceId(QStringLiteral("Device ID")), m_captionDeviceIp(QStringLiteral("Device IP")),
      m_settings(new AppSettings), m_deviceCounter(0)
{
}

NorvaDevices::~NorvaDevices()
{
    delete m_settings;
}

NorvaDevice* NorvaDevices::findByMac(const QString& mac)
{
    auto it = m_devices.find(mac);
    return it == m_devices.end() ? nullptr : &it.value();
}

NorvaDevice* NorvaDevices::findById(unsigned short id)
{
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (it.value().DeviceID == id)
            return &it.value();
    }
    return nullptr;
}

uint32_t NorvaDevices::storedImageSize(const NorvaDevice& device)
{
    if (!isKnownDeviceModelId(device.ModelID))
        return 0;
    return qMin(uint32_t(device.EepromMap.size()), GENLIB__GetEepromSizeFromModelID(device.ModelID));
}

void NorvaDevices::ClearDeviceList()
{
    QMutexLocker locker(&m_mutex);
    m_devices.clear();
    m_deviceCounter = 0;
}

QHash<QString, NorvaDevice>* NorvaDevices::GetDeviceList()
{
    return &m_devices;
}

void NorvaDevices::AddOrReplaceDevice(NorvaDevice device)
{
    device.IpAddress_Str = ConvertIpAddressToString(device.IpAddress);
    device.MacAddress_Str = ConvertMacAddressToString(device.MacAddress);
    device.EepromMap = QByteArray();
    device.OfflineMode_UpdateEepromFlag = false;
    device.Submodel = 0;
    device.FileManager.Clear();
    QMutexLocker locker(&m_mutex);
    m_devices.insert(device.MacAddress_Str, device);
    ++m_deviceCounter;
}

bool NorvaDevices::AddDeviceIfNew(NorvaDevice device)
{
    QMutexLocker locker(&m_mutex);
    if (m_devices.contains(ConvertMacAddressToString(device.MacAddress)))
        return false;
    AddOrReplaceDevice(device);
    return true;
}

uint32_t NorvaDevices::GetDeviceCounter() const
{
    QMutexLocker locker(&m_mutex);
    return m_deviceCounter;
}

QString NorvaDevices::ConvertMacAddressToString(const unsigned char mac[6])
{
    QString text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString NorvaDevices::ConvertIpAddressToString(const unsigned char ip[4])
{
    return GENLIB__IpAddressToString(ip);
}

// ---- by MAC text ----

NorvaDevice NorvaDevices::GetDeviceInfo(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return *d;
    qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::GetDeviceInfo";
    return NorvaDevice();
}

void NorvaDevices::SetDeviceParameter_DeviceID(const QString& mac, unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac))
        d->DeviceID = id;
    else
        missByMac("SetDeviceParameter_DeviceID");
}

void NorvaDevices::SetDeviceParameter_DeviceID(const unsigned char mac[6], unsigned short id)
{
    SetDeviceParameter_DeviceID(ConvertMacAddressToString(mac), id);
}

void NorvaDevices::SetDeviceParameter_DeviceFirmwareVersion(const QString& mac,
                                                            const unsigned char firmware[3])
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac)) {
        std::memcpy(d->FirmwareVersion, firmware, 3);
        d->FirmwareVersion_Str = NorvaDevice::firmwareText(d->FirmwareVersion);
    } else {
        missByMac("SetDeviceParameter_DeviceFirmwareVersion");
    }
}

void NorvaDevices::SetDeviceParameter_OfflineMode_UpdateEepromFlag(const QString& mac, bool flag)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac))
        d->OfflineMode_UpdateEepromFlag = flag;
    else
        missByMac("SetDeviceParameter_OfflineMode_UpdateEepromFlag");
}

void NorvaDevices::SetDeviceParameter_DeviceModel(const QString& mac, unsigned short modelId)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac))
        d->ModelID = modelId;
    else
        missByMac("SetDeviceParameter_DeviceModel");
}

void NorvaDevices::SetDeviceParameter_DeviceSubmodel(const QString& mac, unsigned char submodel)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac))
        d->Submodel = submodel;
    else
        missByMac("SetDeviceParameter_DeviceSubmodel");
}

void NorvaDevices::SetDeviceParameter_DeviceEepromMap(const QString& mac, const unsigned char* data)
{
    QMutexLocker locker(&m_mutex);
    NorvaDevice* d = findByMac(mac);
    if (!d) {
        missByMac("SetDeviceParameter_DeviceEepromMap");
        return;
    }
    if (!data || !isKnownDeviceModelId(d->ModelID)) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::SetDeviceParameter_DeviceEepromMap  UNKNOWN MODEL ID"
                 << d->ModelID;
        return;
    }
    d->EepromMap =
        QByteArray(reinterpret_cast<const char*>(data), int(GENLIB__GetEepromSizeFromModelID(d->ModelID)));
}

void NorvaDevices::SetDeviceParameter_DeviceEepromMap(const QString& mac, const QByteArray& data)
{
    QMutexLocker locker(&m_mutex);
    NorvaDevice* d = findByMac(mac);
    if (!d) {
        missByMac("SetDeviceParameter_DeviceEepromMap");
        return;
    }
    if (!isKnownDeviceModelId(d->ModelID)) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::SetDeviceParameter_DeviceEepromMap  UNKNOWN MODEL ID"
                 << d->ModelID;
        return;
    }
    const int size = qMin(data.size(), int(GENLIB__GetEepromSizeFromModelID(d->ModelID)));
    d->EepromMap = QByteArray(data.constData(), size);
}

unsigned char NorvaDevices::GetDeviceParameter_TypeOfDevice(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->TypeOfDevice;
    missByMac("GetDeviceParameter_TypeOfDevice");
    return 0;
}

QString NorvaDevices::GetDeviceParameter_ModelName(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    const NorvaDevice* d = findByMac(mac);
    if (!d) {
        missByMac("GetDeviceParameter_ModelName");
        return QStringLiteral("NO_M_NAME");
    }
    if (!isKnownDeviceModelId(d->ModelID))
        return QStringLiteral("NO_M_NAME");
    return GENLIB__GetDeviceModelNameFromModelID(d->ModelID);
}

unsigned short NorvaDevices::GetDeviceParameter_ModelID(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->ModelID;
    missByMac("GetDeviceParameter_ModelID");
    return 0;
}

unsigned char NorvaDevices::GetDeviceParameter_Submodel(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->Submodel;
    missByMac("GetDeviceParameter_Submodel");
    return 0;
}

QString NorvaDevices::GetDeviceParameter_DeviceDescription_Str(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->Description;
    missByMac("GetDeviceParameter_DeviceDescription_Str");
    return QStringLiteral("ERROR getDEVDESCR");
}

unsigned short NorvaDevices::GetDeviceParameter_DeviceID(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->DeviceID;
    missByMac("GetDeviceParameter_DeviceID");
    return 0;
}

uint32_t NorvaDevices::GetDeviceParameter_DeviceEepromMap(const QString& mac, unsigned char* out)
{
    QMutexLocker locker(&m_mutex);
    const NorvaDevice* d = findByMac(mac);
    if (!d) {
        missByMac("GetDeviceParameter_DeviceEepromMap");
        return 0;
    }
    if (!isKnownDeviceModelId(d->ModelID)) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::GetDeviceParameter_DeviceEepromMap  UNKNOWN MODEL ID"
                 << d->ModelID;
        return 0;
    }
    const uint32_t size = storedImageSize(*d);
    if (out && size > 0)
        std::memcpy(out, d->EepromMap.constData(), size);
    return size;
}

bool NorvaDevices::GetDeviceParameter_OfflineMode_UpdateEepromFlag(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->OfflineMode_UpdateEepromFlag;
    missByMac("GetDeviceParameter_OfflineMode_UpdateEepromFlag");
    return false;
}

NorvaDevice_FileManager* NorvaDevices::GetDeviceParameter_OfflineMode_FileManager(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findByMac(mac))
        return &d->FileManager;
    missByMac("GetDeviceParameter_OfflineMode_FileManager");
    return nullptr;
}

void NorvaDevices::GetDeviceParameter_DeviceFirmwareVersion(const QString& mac, unsigned char firmware[3])
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        std::memcpy(firmware, d->FirmwareVersion, 3);
    else
        missByMac("GetDeviceParameter_DeviceFirmwareVersion");
}

// ---- by device ID ----

void NorvaDevices::SetDeviceDescription(unsigned short id, const QString& description)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findById(id))
        d->Description = description;
    else
        missById("SetDeviceDescription");
}

void NorvaDevices::SetDeviceIpAddress(unsigned short id, const unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findById(id)) {
        std::memcpy(d->IpAddress, ip, 4);
        d->IpAddress_Str = ConvertIpAddressToString(ip);
    } else {
        missById("SetDeviceIpAddress");
    }
}

QString NorvaDevices::GetDeviceIpAddress_String(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->IpAddress_Str;
    missById("GetDeviceIpAddress_String");
    return QStringLiteral("0.0.0.0");
}

QString NorvaDevices::GetDeviceConfigurationIpAddress_String(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->ConfigurationIpAddress_Str;
    missById("GetDeviceConfigurationIpAddress_String");
    return QStringLiteral("0.0.0.0");
}

unsigned char NorvaDevices::GetDeviceType(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->TypeOfDevice;
    qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::GetDeviceType (Device ID not Found)";
    return 0;
}

unsigned short NorvaDevices::GetDeviceParameterModelID(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->ModelID;
    missById("GetDeviceParameterModelID");
    return 0;
}

QString NorvaDevices::GetDeviceMAC_StringFromDeviceID(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->MacAddress_Str;
    missById("GetDeviceMAC_StringFromDeviceID");
    return QLatin1String(kZeroMac);
}

void NorvaDevices::GetDeviceIpAddress(unsigned short id, unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id)) {
        std::memcpy(ip, d->IpAddress, 4);
        return;
    }
    missById("GetDeviceIpAddress");
    std::memset(ip, 0, 4);
}

void NorvaDevices::GetDeviceConfigurationIpAddress(unsigned short id, unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id)) {
        std::memcpy(ip, d->ConfigurationIpAddress, 4);
        return;
    }
    missById("GetDeviceConfigurationIpAddress");
    std::memset(ip, 0, 4);
}

QString NorvaDevices::GetDeviceParameter_DeviceDescription_Str(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->Description;
    qCDebug(lumaqDebug) << "ERROR IN NorvaDevices::GetDeviceParameter_DeviceDescription_Str   AA";
    return QString();
}

// The by-ID accessors below find the record directly: a device that really has the MAC
// 00:00:00:00:00:00 is never hit by an ID that the list does not hold.
uint32_t NorvaDevices::GetDeviceParameter_DeviceEepromMap(unsigned short id, unsigned char* out)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return GetDeviceParameter_DeviceEepromMap(d->MacAddress_Str, out);
    missById("GetDeviceMAC_StringFromDeviceID");
    missByMac("GetDeviceParameter_DeviceEepromMap");
    return 0;
}

bool NorvaDevices::GetDeviceParameter_OfflineMode_UpdateEepromFlag(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id))
        return d->OfflineMode_UpdateEepromFlag;
    missById("GetDeviceMAC_StringFromDeviceID");
    missByMac("GetDeviceParameter_OfflineMode_UpdateEepromFlag");
    return false;
}

NorvaDevice_FileManager* NorvaDevices::GetDeviceParameter_OfflineMode_FileManager(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    if (NorvaDevice* d = findById(id))
        return &d->FileManager;
    missById("GetDeviceMAC_StringFromDeviceID");
    missByMac("GetDeviceParameter_OfflineMode_FileManager");
    return nullptr;
}

void NorvaDevices::GetDeviceParameter_DeviceFirmwareVersion(unsigned short id, unsigned char firmware[3])
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findById(id)) {
        std::memcpy(firmware, d->FirmwareVersion, 3);
        return;
    }
    missById("GetDeviceMAC_StringFromDeviceID");
    missByMac("GetDeviceParameter_DeviceFirmwareVersion");
}

// ---- by other keys ----

QString NorvaDevices::GetDeviceConfigurationIpAddress_StringFromMac(const QString& mac)
{
    QMutexLocker locker(&m_mutex);
    if (const NorvaDevice* d = findByMac(mac))
        return d->ConfigurationIpAddress_Str;
    return QStringLiteral("0.0.0.0");
}

void NorvaDevices::SetDeviceConfigurationIpAddress(const unsigned char mac[6], const unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    for (NorvaDevice& d : m_devices) {
        if (std::memcmp(d.MacAddress, mac, 6) == 0) {
            std::memcpy(d.ConfigurationIpAddress, ip, 4);
            d.ConfigurationIpAddress_Str = ConvertIpAddressToString(ip);
            return;
        }
    }
}

void NorvaDevices::SetDeviceIpAddress_FromConfigurationIpAddress(const unsigned char configurationIp[4],
                                                                 const unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    for (NorvaDevice& d : m_devices) {
        if (std::memcmp(d.ConfigurationIpAddress, configurationIp, 4) == 0) {
            std::memcpy(d.IpAddress, ip, 4);
            d.IpAddress_Str = ConvertIpAddressToString(ip);
            return;
        }
    }
}

void NorvaDevices::SetDeviceDescription_FromConfigurationIpAddress(const unsigned char configurationIp[4],
                                                                   const QString& description)
{
    QMutexLocker locker(&m_mutex);
    for (NorvaDevice& d : m_devices) {
        if (std::memcmp(d.ConfigurationIpAddress, configurationIp, 4) == 0) {
            d.Description = description;
            return;
        }
    }
}

bool NorvaDevices::GetFirstInitializedDevice(unsigned short* id, unsigned char configurationIp[4])
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (isInitialized(d)) {
            if (id)
                *id = d.DeviceID;
            if (configurationIp)
                std::memcpy(configurationIp, d.ConfigurationIpAddress, 4);
            return true;
        }
    }
    return false;
}

// ---- questions about the whole list ----

bool NorvaDevices::CheckIfAtLeastOneDeviceIsNotInitialized()
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (d.DeviceID == NorvaDevice::NotInitializedId)
            return true;
    }
    return false;
}

bool NorvaDevices::CheckIfAllDevicesAreIpInterfaces()
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (d.ModelID != 23)
            return false;
    }
    return true;
}

bool NorvaDevices::IsDeviceIDUsedMoreThanOnce(unsigned short id)
{
    QMutexLocker locker(&m_mutex);
    int count = 0;
    for (const NorvaDevice& d : qAsConst(m_devices))
        count += d.DeviceID == id ? 1 : 0;
    return count >= 2;
}

bool NorvaDevices::IsDeviceDescriptionUsedMoreThanOnce(const QString& description)
{
    QMutexLocker locker(&m_mutex);
    int count = 0;
    for (const NorvaDevice& d : qAsConst(m_devices))
        count += d.Description == description ? 1 : 0;
    return count >= 2;
}

bool NorvaDevices::IsDeviceIpUsedMoreThanOnce(const QString& ip)
{
    QMutexLocker locker(&m_mutex);
    int count = 0;
    for (const NorvaDevice& d : qAsConst(m_devices))
        count += d.IpAddress_Str == ip ? 1 : 0;
    return count >= 2;
}

namespace {
template <typename Key> bool initializedDuplicate(const QHash<QString, NorvaDevice>& devices, Key key)
{
    for (auto a = devices.cbegin(); a != devices.cend(); ++a) {
        if (!isInitialized(a.value()))
            continue;
        for (auto b = std::next(a); b != devices.cend(); ++b) {
            if (isInitialized(b.value()) && key(a.value()) == key(b.value()))
                return true;
        }
    }
    return false;
}
} // namespace

bool NorvaDevices::CheckIfThereAreDevicesWithSameID()
{
    QMutexLocker locker(&m_mutex);
    return initializedDuplicate(m_devices, [](const NorvaDevice& d) { return d.DeviceID; });
}

bool NorvaDevices::CheckIfThereAreDevicesWithSameIP()
{
    QMutexLocker locker(&m_mutex);
    return initializedDuplicate(m_devices, [](const NorvaDevice& d) { return d.IpAddress_Str; });
}

bool NorvaDevices::CheckIfThereAreDevicesWithSameDescription()
{
    QMutexLocker locker(&m_mutex);
    return initializedDuplicate(m_devices, [](const NorvaDevice& d) { return d.Description; });
}

bool NorvaDevices::CheckIfAtLeastOneDeviceHasNewerFirmware()
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (GENLIB__GetFirmwareCompatibility(d.FirmwareVersion[2], d.FirmwareVersion[1], d.FirmwareVersion[0],
                                             d.ModelID) == 1)
            return true;
    }
    return false;
}

bool NorvaDevices::CheckIfAtLeastOneDeviceHasOldFirmware()
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (isInitialized(d) && GENLIB__GetFirmwareCompatibility(d.FirmwareVersion[2], d.FirmwareVersion[1],
                                                                 d.FirmwareVersion[0], d.ModelID) == 0)
            return true;
    }
    return false;
}

bool NorvaDevices::IsDeviceIDNotUsedByAnotherDevice(unsigned short id, const QString& ownMac, bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (d.MacAddress_Str == ownMac)
            continue;
        if (!fromImage) {
            if (d.DeviceID == id)
                return false;
            continue;
        }
        const uint32_t size = storedImageSize(d);
        if (size >= eeprom__base::OffsetId + 2 && imageView(d, size).Get_BaseSettings__Id() == id)
            return false;
    }
    return true;
}

bool NorvaDevices::IsDeviceDescriptionNotUsedByAnotherDevice(const QString& description,
                                                             const QString& ownMac, bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (d.MacAddress_Str == ownMac)
            continue;
        if (!fromImage) {
            if (d.Description == description)
                return false;
            continue;
        }
        const uint32_t size = storedImageSize(d);
        if (size >= eeprom__base::OffsetDescription + eeprom__base::DescriptionSize &&
            imageView(d, size).Get_BaseSettings__Description_Str() == description)
            return false;
    }
    return true;
}

bool NorvaDevices::IsDeviceIpNotUsedByAnotherDevice(const QString& ip, const QString& ownMac, bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (d.MacAddress_Str == ownMac)
            continue;
        if (!fromImage) {
            if (d.IpAddress_Str == ip)
                return false;
            continue;
        }
        const uint32_t size = storedImageSize(d);
        if (size >= eeprom__base::OffsetIpAddress + 4 &&
            imageView(d, size).Get_BaseSettings__IpAddress_Str() == ip)
            return false;
    }
    return true;
}

// ---- lists ----

void NorvaDevices::SortDevicesByID(QVector<NorvaDevice>& devices)
{
    const int n = devices.size();
    for (int pass = 0; pass + 1 < n; ++pass) {
        for (int i = 0; i + 1 < n; ++i) {
            if (devices[i].DeviceID > devices[i + 1].DeviceID)
                std::swap(devices[i], devices[i + 1]);
        }
    }
}

QVector<NorvaDevice> NorvaDevices::GetDevicesSortedByTypeAndID()
{
    QMutexLocker locker(&m_mutex);
    static const unsigned char order[] = {0xBB, 0xDD, 0xAA, 0xCC, 0xEE};
    QVector<NorvaDevice> result;
    for (unsigned char type : order) {
        QVector<NorvaDevice> group;
        for (const NorvaDevice& d : qAsConst(m_devices)) {
            if (isInitialized(d) && d.TypeOfDevice == type)
                group.append(d);
        }
        SortDevicesByID(group);
        result += group;
    }
    for (const NorvaDevice& d : qAsConst(m_devices)) {
        if (!isInitialized(d))
            result.append(d);
    }
    return result;
}

void NorvaDevices::GetFirstFreeIpAddress_ForNewDevice(unsigned char ip[4])
{
    QMutexLocker locker(&m_mutex);
    unsigned char first[4];
    GENLIB__IpAddressStringToBytes(
        m_settings->GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)), first);
    std::memset(ip, 0, 4);
    // Only the last byte moves, so 256 candidates cover every choice. Candidates that are no
    // valid device address (.0, .255, the reserved ones) are never handed out.
    for (int n = 0; n < 256; ++n) {
        unsigned char candidate[4] = {first[0], first[1], first[2],
                                      static_cast<unsigned char>((first[3] + n) % 256)};
        if (!GENLIB__IsValidDeviceIpAddress(GENLIB__IpAddressToString(candidate), true))
            continue;
        bool used = false;
        for (const NorvaDevice& d : qAsConst(m_devices)) {
            if (std::memcmp(d.IpAddress, candidate, 4) == 0) {
                used = true;
                break;
            }
        }
        if (!used) {
            std::memcpy(ip, candidate, 4);
            return;
        }
    }
}

unsigned short NorvaDevices::GetFirstFreeID_ForNewDevice()
{
    QMutexLocker locker(&m_mutex);
    bool ok = false;
    unsigned short first =
        m_settings->GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES))
            .toUShort(&ok, 10);
    if (!ok)
        first = 0;
    // Only IDs the device table takes: a new device must stay editable and reachable by its ID.
    for (uint32_t id = qMax<uint32_t>(first, NorvaDevice::LowestId); id <= NorvaDevice::HighestId; ++id) {
        if (!findById(static_cast<unsigned short>(id)))
            return static_cast<unsigned short>(id);
    }
    return 0;
}
