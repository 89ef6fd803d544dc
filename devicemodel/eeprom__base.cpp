#include "eeprom__base.h"

#include "common/devicetextcodec.h"
#include "common/genlib.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstring>

namespace {

const char* const kErrorObtainingParam = "ERROR_OBTAINING_PARAM";

QString dottedText(const unsigned char* ip)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

} // namespace

eeprom__base::eeprom__base(unsigned char* map, uint32_t size) : m_map(map), m_size(size) {}

void eeprom__base::Set_EepromMapPointer(unsigned char* map, uint32_t size)
{
    m_map = map;
    m_size = size;
}

void eeprom__base::Set_EepromMapData(const unsigned char* source)
{
    if (source == nullptr || m_map == nullptr) {
        qCDebug(lumaqDebug) << "ERROR IN eeprom__base::Set_EepromMapData: no image or no source";
        return;
    }
    std::memmove(m_map, source, m_size);
}

unsigned char* eeprom__base::Get_FactoryAreaPointer() const
{
    if (m_map == nullptr || m_size < FactoryAreaSize) {
        qCDebug(lumaqDebug) << "ERROR IN eeprom__base::Get_FactoryAreaPointer: image smaller than its factory area";
        return nullptr;
    }
    return m_map + m_size - FactoryAreaSize;
}

bool eeprom__base::fitsInImage(uint32_t offset, uint32_t width, const char* accessor) const
{
    if (m_map != nullptr && uint64_t(offset) + width <= m_size)
        return true;
    qCDebug(lumaqDebug).nospace() << "ERROR IN eeprom__base::" << accessor << ": offset " << offset << " width " << width
                       << " outside the image of " << m_size << " bytes";
    return false;
}

// ---------------------------------------------------------------------------------------------
// Primitives

unsigned char eeprom__base::Get_ByteFromEEPROM(uint32_t offset) const
{
    if (!fitsInImage(offset, 1, "Get_ByteFromEEPROM"))
        return 0;
    return m_map[offset];
}

void eeprom__base::Set_ByteOnEEPROM(uint32_t offset, unsigned char value)
{
    if (!fitsInImage(offset, 1, "Set_ByteOnEEPROM"))
        return;
    m_map[offset] = value;
}

uint16_t eeprom__base::Get_UInt16FromEEPROM(uint32_t offset) const
{
    if (!fitsInImage(offset, 2, "Get_UInt16FromEEPROM"))
        return 0;
    return uint16_t((m_map[offset] << 8) | m_map[offset + 1]);
}

void eeprom__base::Set_UInt16OnEEPROM(uint32_t offset, uint16_t value)
{
    if (!fitsInImage(offset, 2, "Set_UInt16OnEEPROM"))
        return;
    m_map[offset] = uint8_t(value >> 8);
    m_map[offset + 1] = uint8_t(value);
}

uint32_t eeprom__base::Get_UInt32FromEEPROM(uint32_t offset) const
{
    if (!fitsInImage(offset, 4, "Get_UInt32FromEEPROM"))
        return 0;
    return (uint32_t(m_map[offset]) << 24) | (uint32_t(m_map[offset + 1]) << 16) |
           (uint32_t(m_map[offset + 2]) << 8) | uint32_t(m_map[offset + 3]);
}

void eeprom__base::Set_UInt32OnEEPROM(uint32_t offset, uint32_t value)
{
    if (!fitsInImage(offset, 4, "Set_UInt32OnEEPROM"))
        return;
    m_map[offset] = uint8_t(value >> 24);
    m_map[offset + 1] = uint8_t(value >> 16);
    m_map[offset + 2] = uint8_t(value >> 8);
    m_map[offset + 3] = uint8_t(value);
}

QString eeprom__base::Get_StringFromEEPROM(uint32_t offset) const
{
    if (!fitsInImage(offset, 1, "Get_StringFromEEPROM"))
        return QString();
    // A text of MaxTextLength characters has its NUL in the last of these bytes; a slot without a
    // NUL there (or running off the end of the image) is damaged.
    const uint32_t limit = uint32_t(MaxTextLength) + 1;
    for (uint32_t i = 0; i < limit && uint64_t(offset) + i < m_size; ++i) {
        if (m_map[offset + i] == 0)
            return DeviceTextCodec::fromDevice(reinterpret_cast<const char*>(m_map + offset), int(i));
    }
    return QString::fromLatin1(kErrorObtainingParam);
}

void eeprom__base::writeTextBytes(uint32_t offset, const QByteArray& bytes, const char* accessor)
{
    if (!fitsInImage(offset, uint32_t(bytes.size()) + 1, accessor))
        return;
    std::memcpy(m_map + offset, bytes.constData(), size_t(bytes.size()));
    m_map[offset + uint32_t(bytes.size())] = 0;
}

void eeprom__base::Set_StringOnEEPROM(uint32_t offset, const QString& text)
{
    if (text.size() > MaxTextLength) {
        qCDebug(lumaqDebug) << "ERROR IN eeprom__base eeprom__base::Set_StringOnEEPROM";
        return;
    }
    QByteArray bytes = DeviceTextCodec::toDevice(text);
    bytes.truncate(MaxTextLength); // the code page is one byte per character; never more
    writeTextBytes(offset, bytes, "Set_StringOnEEPROM");
}

void eeprom__base::setSlotText(uint32_t offset, uint32_t slotSize, const QString& text)
{
    if (slotSize == 0)
        return;
    const int room = int(qMin<uint32_t>(slotSize - 1, uint32_t(MaxTextLength)));
    QByteArray bytes = DeviceTextCodec::toDevice(text.left(room));
    bytes.truncate(room);
    writeTextBytes(offset, bytes, "Set_StringOnEEPROM");
}

void eeprom__base::Get_IpAddressFromEEPROM(uint32_t offset, unsigned char* ipAddress) const
{
    if (ipAddress == nullptr)
        return;
    if (!fitsInImage(offset, 4, "Get_IpAddressFromEEPROM")) {
        std::memset(ipAddress, 0, 4);
        return;
    }
    std::memcpy(ipAddress, m_map + offset, 4);
}

void eeprom__base::Set_IpAddressOnEEPROM(uint32_t offset, const unsigned char* ipAddress)
{
    if (ipAddress == nullptr || !fitsInImage(offset, 4, "Set_IpAddressOnEEPROM"))
        return;
    std::memcpy(m_map + offset, ipAddress, 4);
}

QString eeprom__base::Get_IpAddressStringFromEEPROM(uint32_t offset) const
{
    unsigned char ip[4];
    Get_IpAddressFromEEPROM(offset, ip);
    return dottedText(ip);
}

void eeprom__base::Set_IpAddressStringOnEEPROM(uint32_t offset, const QString& ipAddress)
{
    unsigned char ip[4] = {0, 0, 0, 0};
    GENLIB__IpAddressStringToBytes(ipAddress, ip);
    Set_IpAddressOnEEPROM(offset, ip);
}

// ---------------------------------------------------------------------------------------------
// Common header

QString eeprom__base::Get_BaseSettings__TypeName() const
{
    switch (Get_ByteFromEEPROM(OffsetTypeOfDevice)) {
    case 0xAA:
        return QStringLiteral("VIDEO INTERCOM");
    case 0xBB:
        return QStringLiteral("VIDEO DOOR PANEL");
    case 0xCC:
        return QStringLiteral("I/O MODULE");
    case 0xDD:
        return QStringLiteral("AUDIO INTERCOM");
    case 0xEE:
        return QStringLiteral("IP INTERFACE");
    default:
        return QStringLiteral("UNKNOWN DEVICE TYPE");
    }
}

uint16_t eeprom__base::Get_BaseSettings__ModelId() const
{
    return Get_UInt16FromEEPROM(OffsetModelId);
}

QString eeprom__base::Get_BaseSettings__ModelName() const
{
    switch (Get_BaseSettings__ModelId()) {
    case 16:
        return QStringLiteral("8107");
    case 17:
        return QStringLiteral("8113");
    case 18:
        return QStringLiteral("8102V");
    case 19:
        return QStringLiteral("8114");
    case 20:
        return QStringLiteral("8127");
    case 21:
        return QStringLiteral("8115");
    case 22:
        return QStringLiteral("8118");
    case 23:
        return QStringLiteral("8128");
    case 24:
        return QStringLiteral("8117");
    case 25:
        return QStringLiteral("8109");
    case 26:
        return QStringLiteral("8106V");
    case 27:
        return QStringLiteral("8116");
    case 28:
        return QStringLiteral("8101");
    default:
        return QStringLiteral("NO_MODEL_NAME");
    }
}

void eeprom__base::Get_BaseSettings__FirmwareVersion(unsigned char* version) const
{
    if (version == nullptr)
        return;
    if (!fitsInImage(OffsetFirmwareVersion, 3, "Get_BaseSettings__FirmwareVersion")) {
        std::memset(version, 0, 3);
        return;
    }
    std::memcpy(version, m_map + OffsetFirmwareVersion, 3);
}

QString eeprom__base::Get_BaseSettings__FirmwareVersion_Str() const
{
    unsigned char v[3];
    Get_BaseSettings__FirmwareVersion(v);
    return QStringLiteral("%1.%2.%3").arg(v[2]).arg(v[1]).arg(v[0]);
}

void eeprom__base::Get_BaseSettings__IpAddress(unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(OffsetIpAddress, ipAddress);
}

void eeprom__base::Set_BaseSettings__IpAddress(const unsigned char* ipAddress)
{
    Set_IpAddressOnEEPROM(OffsetIpAddress, ipAddress);
}

QString eeprom__base::Get_BaseSettings__IpAddress_Str() const
{
    return Get_IpAddressStringFromEEPROM(OffsetIpAddress);
}

uint16_t eeprom__base::Get_BaseSettings__Id() const
{
    // Little-endian, unlike the rest of the header.
    if (!fitsInImage(OffsetId, 2, "Get_BaseSettings__Id"))
        return 0;
    return uint16_t(m_map[OffsetId] | (m_map[OffsetId + 1] << 8));
}

void eeprom__base::Set_BaseSettings__Id(uint16_t id)
{
    if (!fitsInImage(OffsetId, 2, "Set_BaseSettings__Id"))
        return;
    m_map[OffsetId] = uint8_t(id);
    m_map[OffsetId + 1] = uint8_t(id >> 8);
}

QString eeprom__base::Get_BaseSettings__Id_Str() const
{
    return QString::number(Get_BaseSettings__Id());
}

void eeprom__base::Get_BaseSettings__Description(unsigned char* description) const
{
    if (description == nullptr)
        return;
    if (!fitsInImage(OffsetDescription, DescriptionSize, "Get_BaseSettings__Description")) {
        std::memset(description, 0, DescriptionSize);
        return;
    }
    std::memcpy(description, m_map + OffsetDescription, DescriptionSize);
}

void eeprom__base::Set_BaseSettings__Description(const unsigned char* description)
{
    if (description == nullptr ||
        !fitsInImage(OffsetDescription, DescriptionSize, "Set_BaseSettings__Description"))
        return;
    std::memcpy(m_map + OffsetDescription, description, DescriptionSize);
}

QString eeprom__base::Get_BaseSettings__Description_Str() const
{
    if (!fitsInImage(OffsetDescription, DescriptionSize, "Get_BaseSettings__Description_Str"))
        return QString();
    const char* text = reinterpret_cast<const char*>(m_map + OffsetDescription);
    int length = 0;
    while (length < int(DescriptionSize) - 1 && text[length] != 0)
        ++length;
    return DeviceTextCodec::fromDevice(text, length);
}

QString eeprom__base::Get_BaseSettings__SubnetMask_Str() const
{
    return Get_IpAddressStringFromEEPROM(OffsetSubnetMask);
}

void eeprom__base::Set_BaseSettings__SubnetMask_Str(const QString& mask)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    GENLIB__SubnetMaskStringToBytes(mask, bytes);
    Set_IpAddressOnEEPROM(OffsetSubnetMask, bytes);
}

QString eeprom__base::Get_BaseSettings__GatewayIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(OffsetGateway);
}

void eeprom__base::Set_BaseSettings__GatewayIp_Str(const QString& gateway)
{
    Set_IpAddressStringOnEEPROM(OffsetGateway, gateway);
}

bool eeprom__base::Get_BaseSettings__GatewayIpIsSet() const
{
    unsigned char ip[4];
    Get_IpAddressFromEEPROM(OffsetGateway, ip);
    return ip[0] != 0 || ip[1] != 0 || ip[2] != 0 || ip[3] != 0;
}

bool eeprom__base::Get_BaseSettings__GatewayIpEnabled() const
{
    return Get_ByteFromEEPROM(OffsetGatewayEnabled) == 1;
}

void eeprom__base::Set_BaseSettings__GatewayIpEnabled(bool enabled)
{
    Set_ByteOnEEPROM(OffsetGatewayEnabled, enabled ? 1 : 0);
}

QString eeprom__base::Get_BaseSettings__Dns1_Str() const
{
    return Get_IpAddressStringFromEEPROM(OffsetDns1);
}

void eeprom__base::Set_BaseSettings__Dns1_Str(const QString& dns)
{
    Set_IpAddressStringOnEEPROM(OffsetDns1, dns);
}

QString eeprom__base::Get_BaseSettings__Dns2_Str() const
{
    return Get_IpAddressStringFromEEPROM(OffsetDns2);
}

void eeprom__base::Set_BaseSettings__Dns2_Str(const QString& dns)
{
    Set_IpAddressStringOnEEPROM(OffsetDns2, dns);
}

bool eeprom__base::Get_BaseSettings__DnsIsSet() const
{
    const auto isSet = [](const QString& dns) {
        return dns != QLatin1String("0.0.0.0") && dns != QLatin1String("255.255.255.255");
    };
    return isSet(Get_BaseSettings__Dns1_Str()) || isSet(Get_BaseSettings__Dns2_Str());
}

QString eeprom__base::Get_BaseSettings__MacAddress_Str() const
{
    if (m_size < FromEndMacAddress ||
        !fitsInImage(m_size - FromEndMacAddress, 6, "Get_BaseSettings__MacAddress_Str"))
        return QString();
    const unsigned char* mac = m_map + m_size - FromEndMacAddress;
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

void eeprom__base::Set_BaseSettings__MacAddress(const unsigned char* mac)
{
    if (mac == nullptr || m_size < FromEndMacAddress ||
        !fitsInImage(m_size - FromEndMacAddress, 6, "Set_BaseSettings__MacAddress"))
        return;
    std::memcpy(m_map + m_size - FromEndMacAddress, mac, 6);
}

QString eeprom__base::Get_BaseSettings__HardwareVersion_Str() const
{
    if (m_size < FromEndHardwareVersion) {
        fitsInImage(0, FromEndHardwareVersion, "Get_BaseSettings__HardwareVersion_Str");
        return QString();
    }
    unsigned int version = Get_ByteFromEEPROM(m_size - FromEndHardwareVersion);
    if (version == 255)
        version = 1; // an unwritten byte
    return QStringLiteral("%1").arg(version, 3, 10, QLatin1Char('0'));
}

unsigned char eeprom__base::Get_BaseSettings__Submodel() const
{
    if (m_size < FromEndSubmodel) {
        fitsInImage(0, FromEndSubmodel, "Get_BaseSettings__Submodel");
        return 0;
    }
    return Get_ByteFromEEPROM(m_size - FromEndSubmodel);
}
