#include "eeprom__section_ringtone_repeater_settings.h"

namespace {

constexpr uint32_t Mode = 0;
constexpr uint32_t OutputId = 8;
constexpr uint32_t DeviceId = 16;
constexpr uint32_t DeviceIp = 24;

} // namespace

eeprom__section_ringtone_repeater_settings::eeprom__section_ringtone_repeater_settings(unsigned char* image,
                                                                                       uint32_t imageSize,
                                                                                       uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

unsigned char eeprom__section_ringtone_repeater_settings::Get_RingtoneRepeaterSettings__Mode() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Mode);
}

void eeprom__section_ringtone_repeater_settings::Set_RingtoneRepeaterSettings__Mode(unsigned char mode)
{
    Set_ByteOnEEPROM(m_sectionOffset + Mode, mode);
}

uint32_t eeprom__section_ringtone_repeater_settings::Get_RingtoneRepeaterSettings__OutputId() const
{
    return Get_UInt32FromEEPROM(m_sectionOffset + OutputId);
}

void eeprom__section_ringtone_repeater_settings::Set_RingtoneRepeaterSettings__OutputId(uint32_t outputId)
{
    Set_UInt32OnEEPROM(m_sectionOffset + OutputId, outputId);
}

uint16_t eeprom__section_ringtone_repeater_settings::Get_RingtoneRepeaterSettings__DeviceId() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + DeviceId);
}

void eeprom__section_ringtone_repeater_settings::Set_RingtoneRepeaterSettings__DeviceId(uint16_t deviceId)
{
    Set_UInt16OnEEPROM(m_sectionOffset + DeviceId, deviceId);
}

void eeprom__section_ringtone_repeater_settings::Get_RingtoneRepeaterSettings__DeviceIpAddress(
    unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(m_sectionOffset + DeviceIp, ipAddress);
}

QString eeprom__section_ringtone_repeater_settings::Get_RingtoneRepeaterSettings__DeviceIpAddress_Str() const
{
    return Get_IpAddressStringFromEEPROM(m_sectionOffset + DeviceIp);
}

void eeprom__section_ringtone_repeater_settings::Set_RingtoneRepeaterSettings__DeviceIpAddress(
    const unsigned char* ipAddress)
{
    Set_IpAddressOnEEPROM(m_sectionOffset + DeviceIp, ipAddress);
}

void eeprom__section_ringtone_repeater_settings::Set_RingtoneRepeaterSettings__DeviceIpAddress_Str(
    const QString& ipAddress)
{
    Set_IpAddressStringOnEEPROM(m_sectionOffset + DeviceIp, ipAddress);
}
