#include "eeprom__section_sip_settings.h"

#include "common/genlib.h"

#include <QStringList>

bool eeprom__section_sip_settings::serverAddressTextToBytes(const QString& text, unsigned char* ip)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        ip[i] = uint8_t(parts.at(i).toLongLong()); // 0 for a part that is no number
    return true;
}

eeprom__section_sip_settings::eeprom__section_sip_settings(unsigned char* image, uint32_t imageSize,
                                                           uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

QString eeprom__section_sip_settings::Get_SipSettings__UserId() const
{
    return Get_StringFromEEPROM(m_offset + UserId);
}

void eeprom__section_sip_settings::Set_SipSettings__UserId(const QString& userId)
{
    setSlotText(m_offset + UserId, TextSlotSize, userId);
}

QString eeprom__section_sip_settings::Get_SipSettings__UserPassword() const
{
    return Get_StringFromEEPROM(m_offset + UserPassword);
}

void eeprom__section_sip_settings::Set_SipSettings__UserPassword(const QString& password)
{
    setSlotText(m_offset + UserPassword, TextSlotSize, password);
}

QString eeprom__section_sip_settings::Get_SipSettings__Domain() const
{
    return Get_StringFromEEPROM(m_offset + Domain);
}

void eeprom__section_sip_settings::Set_SipSettings__Domain(const QString& domain)
{
    setSlotText(m_offset + Domain, TextSlotSize, domain);
}

QString eeprom__section_sip_settings::Get_SipSettings__ServerIpAddress() const
{
    return Get_IpAddressStringFromEEPROM(m_offset + ServerIpAddress);
}

void eeprom__section_sip_settings::Set_SipSettings__ServerIpAddress(const QString& ipAddress)
{
    unsigned char ip[4];
    if (serverAddressTextToBytes(ipAddress, ip))
        Set_IpAddressOnEEPROM(m_offset + ServerIpAddress, ip);
}

QString eeprom__section_sip_settings::Get_SipSettings__ServerListenPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + ServerListenPort));
}

void eeprom__section_sip_settings::Set_SipSettings__ServerListenPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + ServerListenPort, port);
}

QString eeprom__section_sip_settings::Get_SipSettings__LocalSipPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalSipPort));
}

void eeprom__section_sip_settings::Set_SipSettings__LocalSipPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalSipPort, port);
}

QString eeprom__section_sip_settings::Get_SipSettings__RegisterExpireTimeInMinutes() const
{
    return QString::number(Get_ByteFromEEPROM(m_offset + RegisterExpireTimeInMinutes));
}

void eeprom__section_sip_settings::Set_SipSettings__RegisterExpireTimeInMinutes(unsigned char minutes)
{
    Set_ByteOnEEPROM(m_offset + RegisterExpireTimeInMinutes, minutes);
}

QString eeprom__section_sip_settings::Get_SipSettings__LocalRtpAudioPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpAudioPort));
}

void eeprom__section_sip_settings::Set_SipSettings__LocalRtpAudioPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpAudioPort, port);
}

QString eeprom__section_sip_settings::Get_SipSettings__LocalRtpVideoPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpVideoPort));
}

void eeprom__section_sip_settings::Set_SipSettings__LocalRtpVideoPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpVideoPort, port);
}

QString eeprom__section_sip_settings::Get_SipSettings__AuthorizationName() const
{
    return Get_StringFromEEPROM(m_offset + AuthorizationName);
}

void eeprom__section_sip_settings::Set_SipSettings__AuthorizationName(const QString& name)
{
    setSlotText(m_offset + AuthorizationName, TextSlotSize, name);
}

bool eeprom__section_sip_settings::Get_SipSettings__ClientIsEnabled() const
{
    return Get_ByteFromEEPROM(m_offset + ClientIsEnabled) != 0;
}

void eeprom__section_sip_settings::Set_SipSettings__ClientIsEnabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + ClientIsEnabled, enabled ? 1 : 0);
}

bool eeprom__section_sip_settings::Get_SipSettings__MediaPreviewIsEnabled() const
{
    return Get_ByteFromEEPROM(m_offset + MediaPreviewIsEnabled) == 1;
}

void eeprom__section_sip_settings::Set_SipSettings__MediaPreviewIsEnabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + MediaPreviewIsEnabled, enabled ? 1 : 0);
}

QString eeprom__section_sip_settings::Get_SipSettings__ServerUrl() const
{
    return Get_StringFromEEPROM(m_offset + ServerUrl);
}

void eeprom__section_sip_settings::Set_SipSettings__ServerUrl(const QString& url)
{
    setSlotText(m_offset + ServerUrl, TextSlotSize, url);
}

QString eeprom__section_sip_settings::Get_SipSettings__ProxyUrl() const
{
    return Get_StringFromEEPROM(m_offset + ProxyUrl);
}

void eeprom__section_sip_settings::Set_SipSettings__ProxyUrl(const QString& url)
{
    setSlotText(m_offset + ProxyUrl, ProxyUrlSlotSize, url);
}

void eeprom__section_sip_settings::serverAddressBytes(unsigned char* ip) const
{
    GENLIB__IpAddressStringToBytes(Get_SipSettings__ServerIpAddress(), ip);
}

bool eeprom__section_sip_settings::Get_SipSettings__GatewayNeededButNotSet() const
{
    if (Get_ByteFromEEPROM(m_offset + ClientIsEnabled) == 0)
        return false;

    unsigned char device[4] = {0, 0, 0, 0};
    unsigned char server[4] = {0, 0, 0, 0};
    unsigned char mask[4] = {0, 0, 0, 0};
    GENLIB__IpAddressStringToBytes(Get_BaseSettings__IpAddress_Str(), device);
    serverAddressBytes(server);
    GENLIB__SubnetMaskStringToBytes(Get_BaseSettings__SubnetMask_Str(), mask);

    bool gatewayNeeded = false;
    if (server[0] == 0 && server[1] == 0 && server[2] == 0 && server[3] == 0)
        gatewayNeeded = !Get_SipSettings__ServerUrl().isEmpty(); // reached by name, maybe anywhere
    else
        gatewayNeeded = !GENLIB__AreIpAddressesInSameSubnet(device, server, mask);

    return gatewayNeeded && !Get_BaseSettings__GatewayIpIsSet();
}

bool eeprom__section_sip_settings::Get_SipSettings__DnsNeededButNotSet() const
{
    if (Get_ByteFromEEPROM(m_offset + ClientIsEnabled) == 0)
        return false;
    unsigned char server[4] = {0, 0, 0, 0};
    serverAddressBytes(server);
    const bool byName = server[0] == 0 && server[1] == 0 && server[2] == 0 && server[3] == 0;
    return byName && !Get_SipSettings__ServerUrl().isEmpty() && !Get_BaseSettings__DnsIsSet();
}
