#include "eeprom__section_norva_cloud_sip_settings.h"

#include "eeprom__section_sip_settings.h"

eeprom__section_norva_cloud_sip_settings::eeprom__section_norva_cloud_sip_settings(unsigned char* image,
                                                                                   uint32_t imageSize,
                                                                                   uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__UserId() const
{
    return Get_StringFromEEPROM(m_offset + UserId);
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__UserId(const QString& userId)
{
    setSlotText(m_offset + UserId, TextSlotSize, userId);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__UserPassword() const
{
    return Get_StringFromEEPROM(m_offset + UserPassword);
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__UserPassword(
    const QString& password)
{
    setSlotText(m_offset + UserPassword, TextSlotSize, password);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__Domain() const
{
    return Get_StringFromEEPROM(m_offset + Domain);
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__Domain(const QString& domain)
{
    setSlotText(m_offset + Domain, TextSlotSize, domain);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__ServerIpAddress() const
{
    return Get_IpAddressStringFromEEPROM(m_offset + ServerIpAddress);
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__ServerIpAddress(
    const QString& ipAddress)
{
    unsigned char ip[4];
    if (eeprom__section_sip_settings::serverAddressTextToBytes(ipAddress, ip))
        Set_IpAddressOnEEPROM(m_offset + ServerIpAddress, ip);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__ServerListenPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + ServerListenPort));
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__ServerListenPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + ServerListenPort, port);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__LocalSipPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalSipPort));
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalSipPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalSipPort, port);
}

QString
eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__RegisterExpireTimeInMinutes() const
{
    return QString::number(Get_ByteFromEEPROM(m_offset + RegisterExpireTimeInMinutes));
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(
    unsigned char minutes)
{
    Set_ByteOnEEPROM(m_offset + RegisterExpireTimeInMinutes, minutes);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__LocalRtpAudioPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpAudioPort));
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalRtpAudioPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpAudioPort, port);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__LocalRtpVideoPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpVideoPort));
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalRtpVideoPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpVideoPort, port);
}

QString eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__AuthorizationName() const
{
    return Get_StringFromEEPROM(m_offset + AuthorizationName);
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__AuthorizationName(
    const QString& name)
{
    setSlotText(m_offset + AuthorizationName, TextSlotSize, name);
}

bool eeprom__section_norva_cloud_sip_settings::Get_NorvaCloudSipSettings__ClientIsEnabled() const
{
    return Get_ByteFromEEPROM(m_offset + ClientIsEnabled) != 0;
}

void eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__ClientIsEnabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + ClientIsEnabled, enabled ? 1 : 0);
}
