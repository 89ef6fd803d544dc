#include "eeprom__section_http_server_settings.h"

eeprom__section_http_server_settings::eeprom__section_http_server_settings(unsigned char* image,
                                                                           uint32_t imageSize,
                                                                           uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Enabled() const
{
    return Get_ByteFromEEPROM(m_offset + Enabled) == 1;
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Enabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + Enabled, enabled ? 1 : 0);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__ListenPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + ListenPort));
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__ListenPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + ListenPort, port);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__AuthenticationEnabled() const
{
    return Get_ByteFromEEPROM(m_offset + AuthenticationEnabled) == 1;
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__AuthenticationEnabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + AuthenticationEnabled, enabled ? 1 : 0);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Username() const
{
    return Get_StringFromEEPROM(m_offset + Username);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Username(const QString& username)
{
    setSlotText(m_offset + Username, CredentialSlotSize, username);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Password() const
{
    return Get_StringFromEEPROM(m_offset + Password);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Password(const QString& password)
{
    setSlotText(m_offset + Password, CredentialSlotSize, password);
}

uint32_t eeprom__section_http_server_settings::Get_HttpServerSettings__Flags() const
{
    return Get_UInt32FromEEPROM(m_offset + Flags);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Flags(uint32_t flags)
{
    Set_UInt32OnEEPROM(m_offset + Flags, flags);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__FlagBits(
    bool relaysControlPage, bool autoRefresh, bool relay1TrigUrl, bool relay2TrigUrl, bool relay1GetStatusUrl,
    bool relay2GetStatusUrl, bool input1GetStatusUrl, bool input2GetStatusUrl)
{
    const bool bits[8] = {relaysControlPage,  autoRefresh,        relay1TrigUrl,      relay2TrigUrl,
                          relay1GetStatusUrl, relay2GetStatusUrl, input1GetStatusUrl, input2GetStatusUrl};
    uint32_t flags = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (bits[bit])
            flags |= 1u << bit;
    }
    Set_HttpServerSettings__Flags(flags);
}

bool eeprom__section_http_server_settings::flagBit(int bit) const
{
    return (Get_HttpServerSettings__Flags() & (1u << bit)) != 0;
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__RelaysControlPageEnabled() const
{
    return flagBit(0);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__AutoRefreshEnabled() const
{
    return flagBit(1);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Relay1TrigUrlEnabled() const
{
    return flagBit(2);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Relay2TrigUrlEnabled() const
{
    return flagBit(3);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Relay1GetStatusUrlEnabled() const
{
    return flagBit(4);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Relay2GetStatusUrlEnabled() const
{
    return flagBit(5);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Input1GetStatusUrlEnabled() const
{
    return flagBit(6);
}

bool eeprom__section_http_server_settings::Get_HttpServerSettings__Input2GetStatusUrlEnabled() const
{
    return flagBit(7);
}

unsigned char
eeprom__section_http_server_settings::Get_HttpServerSettings__AutoRefreshTimeoutInSeconds() const
{
    return Get_ByteFromEEPROM(m_offset + AutoRefreshTimeoutInSeconds);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(
    unsigned char seconds)
{
    Set_ByteOnEEPROM(m_offset + AutoRefreshTimeoutInSeconds, seconds);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Relay1TrigUrl() const
{
    return Get_StringFromEEPROM(m_offset + Relay1TrigUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Relay1TrigUrl(const QString& path)
{
    setSlotText(m_offset + Relay1TrigUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Relay2TrigUrl() const
{
    return Get_StringFromEEPROM(m_offset + Relay2TrigUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Relay2TrigUrl(const QString& path)
{
    setSlotText(m_offset + Relay2TrigUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Relay1GetStatusUrl() const
{
    return Get_StringFromEEPROM(m_offset + Relay1GetStatusUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Relay1GetStatusUrl(const QString& path)
{
    setSlotText(m_offset + Relay1GetStatusUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Relay2GetStatusUrl() const
{
    return Get_StringFromEEPROM(m_offset + Relay2GetStatusUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Relay2GetStatusUrl(const QString& path)
{
    setSlotText(m_offset + Relay2GetStatusUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Input1GetStatusUrl() const
{
    return Get_StringFromEEPROM(m_offset + Input1GetStatusUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Input1GetStatusUrl(const QString& path)
{
    setSlotText(m_offset + Input1GetStatusUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__Input2GetStatusUrl() const
{
    return Get_StringFromEEPROM(m_offset + Input2GetStatusUrl);
}

void eeprom__section_http_server_settings::Set_HttpServerSettings__Input2GetStatusUrl(const QString& path)
{
    setSlotText(m_offset + Input2GetStatusUrl, UrlSlotSize, path);
}

QString eeprom__section_http_server_settings::Get_HttpServerSettings__DeviceIpAddress() const
{
    return Get_BaseSettings__IpAddress_Str();
}
