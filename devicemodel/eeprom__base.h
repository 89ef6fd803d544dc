#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// View over one device settings image (the device's EEPROM contents). The view never owns the
// bytes: it is pointed at a model object's inline image, a device record's bytes or a buffer being
// saved or restored. Every accessor stays inside [map, map + size): an access that would leave the
// image writes one debug line and yields a neutral value (0, empty text, nothing written).
class eeprom__base
{
public:
    // Last 128 bytes of every image: MAC, hardware version, submodel.
    static constexpr uint32_t FactoryAreaSize = 128;
    // Longest text the general text writer stores and the reader gives back.
    static constexpr int MaxTextLength = 127;

    eeprom__base(unsigned char* map = nullptr, uint32_t size = 0);

    // View
    void Set_EepromMapPointer(unsigned char* map, uint32_t size);
    void Set_EepromMapData(const unsigned char* source);
    unsigned char* Get_EepromMapPointer() const { return m_map; }
    uint32_t Get_EepromMapSize() const { return m_size; }
    unsigned char* Get_FactoryAreaPointer() const;

    // Primitives (numbers big-endian, IPv4 in dotted order)
    unsigned char Get_ByteFromEEPROM(uint32_t offset) const;
    void Set_ByteOnEEPROM(uint32_t offset, unsigned char value);
    uint16_t Get_UInt16FromEEPROM(uint32_t offset) const;
    void Set_UInt16OnEEPROM(uint32_t offset, uint16_t value);
    uint32_t Get_UInt32FromEEPROM(uint32_t offset) const;
    void Set_UInt32OnEEPROM(uint32_t offset, uint32_t value);
    QString Get_StringFromEEPROM(uint32_t offset) const;
    void Set_StringOnEEPROM(uint32_t offset, const QString& text);
    void Get_IpAddressFromEEPROM(uint32_t offset, unsigned char* ipAddress) const;
    void Set_IpAddressOnEEPROM(uint32_t offset, const unsigned char* ipAddress);
    QString Get_IpAddressStringFromEEPROM(uint32_t offset) const;
    void Set_IpAddressStringOnEEPROM(uint32_t offset, const QString& ipAddress);

    // Common header
    QString Get_BaseSettings__TypeName() const;
    uint16_t Get_BaseSettings__ModelId() const;
    QString Get_BaseSettings__ModelName() const;
    void Get_BaseSettings__FirmwareVersion(unsigned char* version) const;
    QString Get_BaseSettings__FirmwareVersion_Str() const;
    void Get_BaseSettings__IpAddress(unsigned char* ipAddress) const;
    void Set_BaseSettings__IpAddress(const unsigned char* ipAddress);
    QString Get_BaseSettings__IpAddress_Str() const;
    uint16_t Get_BaseSettings__Id() const;
    void Set_BaseSettings__Id(uint16_t id);
    QString Get_BaseSettings__Id_Str() const;
    void Get_BaseSettings__Description(unsigned char* description) const;
    void Set_BaseSettings__Description(const unsigned char* description);
    QString Get_BaseSettings__Description_Str() const;
    QString Get_BaseSettings__SubnetMask_Str() const;
    void Set_BaseSettings__SubnetMask_Str(const QString& mask);
    QString Get_BaseSettings__GatewayIp_Str() const;
    void Set_BaseSettings__GatewayIp_Str(const QString& gateway);
    bool Get_BaseSettings__GatewayIpIsSet() const;
    bool Get_BaseSettings__GatewayIpEnabled() const;
    void Set_BaseSettings__GatewayIpEnabled(bool enabled);
    QString Get_BaseSettings__Dns1_Str() const;
    void Set_BaseSettings__Dns1_Str(const QString& dns);
    QString Get_BaseSettings__Dns2_Str() const;
    void Set_BaseSettings__Dns2_Str(const QString& dns);
    bool Get_BaseSettings__DnsIsSet() const;
    QString Get_BaseSettings__MacAddress_Str() const;
    void Set_BaseSettings__MacAddress(const unsigned char* mac);
    QString Get_BaseSettings__HardwareVersion_Str() const;
    unsigned char Get_BaseSettings__Submodel() const;

    // Header offsets
    static constexpr uint32_t OffsetTypeOfDevice = 16;
    static constexpr uint32_t OffsetModelId = 32;
    static constexpr uint32_t OffsetFirmwareVersion = 48;
    static constexpr uint32_t OffsetIpAddress = 272;
    static constexpr uint32_t OffsetId = 288;
    static constexpr uint32_t OffsetDescription = 304;
    static constexpr uint32_t DescriptionSize = 32;
    static constexpr uint32_t OffsetSubnetMask = 352;
    static constexpr uint32_t OffsetGateway = 356;
    static constexpr uint32_t OffsetGatewayEnabled = 360;
    static constexpr uint32_t OffsetDns1 = 362;
    static constexpr uint32_t OffsetDns2 = 368;
    // Factory area fields, counted back from the end of the image.
    static constexpr uint32_t FromEndMacAddress = 128;
    static constexpr uint32_t FromEndHardwareVersion = 122;
    static constexpr uint32_t FromEndSubmodel = 119;

    // Helpers for the sections, models and their shared tables.
    // True when [offset, offset + width) lies inside the image; otherwise one debug line naming
    // `accessor` is written. Used for fields handled byte by byte.
    bool fitsInImage(uint32_t offset, uint32_t width, const char* accessor) const;
    // Writes `text` as a NUL-terminated local 8-bit string, first cut to `slotSize` - 1 characters,
    // so it can never run into the next field.
    void setSlotText(uint32_t offset, uint32_t slotSize, const QString& text);

private:
    void writeTextBytes(uint32_t offset, const QByteArray& bytes, const char* accessor);

    unsigned char* m_map;
    uint32_t m_size;
};
