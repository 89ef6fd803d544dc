#include "eeprom__section_network_advanced_settings.h"
#include "platform/lumaqlog.h"

#include <QDebug>

eeprom__section_network_advanced_settings::eeprom__section_network_advanced_settings(unsigned char* image,
                                                                                     uint32_t imageSize,
                                                                                     uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

unsigned char eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__KeepAliveMode() const
{
    const unsigned char mode = Get_ByteFromEEPROM(m_offset + KeepAliveMode);
    if (mode > NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE) {
        qCDebug(lumaqDebug) << "Get_NetworkAdvancedSettings__KeepAliveMode ERROR";
        return 0;
    }
    return mode;
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__KeepAliveMode(unsigned char mode)
{
    if (mode > NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE) {
        qCDebug(lumaqDebug) << "Set_NetworkAdvancedSettings__KeepAliveMode ERROR";
        return;
    }
    Set_ByteOnEEPROM(m_offset + KeepAliveMode, mode);
}

void eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp(
    unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(m_offset + KeepAliveDeviceToPingIp, ipAddress);
}

QString
eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(m_offset + KeepAliveDeviceToPingIp);
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(
    const QString& ipAddress)
{
    Set_IpAddressStringOnEEPROM(m_offset + KeepAliveDeviceToPingIp, ipAddress);
}

uint16_t eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__TimeOut1Value() const
{
    return Get_UInt16FromEEPROM(m_offset + TimeOut1Value);
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__TimeOut1Value(uint16_t value)
{
    Set_UInt16OnEEPROM(m_offset + TimeOut1Value, value);
}

uint16_t eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__TimeOut2Value() const
{
    return Get_UInt16FromEEPROM(m_offset + TimeOut2Value);
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__TimeOut2Value(uint16_t value)
{
    Set_UInt16OnEEPROM(m_offset + TimeOut2Value, value);
}

uint16_t eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__TimeOut3Value() const
{
    return Get_UInt16FromEEPROM(m_offset + TimeOut3Value);
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__TimeOut3Value(uint16_t value)
{
    Set_UInt16OnEEPROM(m_offset + TimeOut3Value, value);
}

unsigned char
eeprom__section_network_advanced_settings::Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled() const
{
    const unsigned char enabled = Get_ByteFromEEPROM(m_offset + EsdProtectionForPhyEnabled);
    if (enabled > 1) {
        qCDebug(lumaqDebug) << "Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled ERROR";
        return 0;
    }
    return enabled;
}

void eeprom__section_network_advanced_settings::Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(
    unsigned char enabled)
{
    Set_ByteOnEEPROM(m_offset + EsdProtectionForPhyEnabled, enabled);
}
