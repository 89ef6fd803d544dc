#include "eeprom__section_rtsp_server_settings.h"

eeprom__section_rtsp_server_settings::eeprom__section_rtsp_server_settings(unsigned char* image,
                                                                           uint32_t imageSize,
                                                                           uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

bool eeprom__section_rtsp_server_settings::Get_RtspServerSettings__Enabled() const
{
    return Get_ByteFromEEPROM(m_offset + Enabled) == 1;
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__Enabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + Enabled, enabled ? 1 : 0);
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__ListenPort() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + ListenPort));
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__ListenPort(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + ListenPort, port);
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__LocalRtpPort1() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpPort1));
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__LocalRtpPort1(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpPort1, port);
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__LocalRtpPort2() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + LocalRtpPort2));
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__LocalRtpPort2(uint16_t port)
{
    Set_UInt16OnEEPROM(m_offset + LocalRtpPort2, port);
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__VideoPayloadType() const
{
    return QString::number(Get_ByteFromEEPROM(m_offset + VideoPayloadType));
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__VideoPayloadType(unsigned char payloadType)
{
    Set_ByteOnEEPROM(m_offset + VideoPayloadType, payloadType);
}

bool eeprom__section_rtsp_server_settings::Get_RtspServerSettings__KeepAliveIsEnabled() const
{
    return Get_ByteFromEEPROM(m_offset + KeepAliveIsEnabled) == 1;
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__KeepAliveIsEnabled(bool enabled)
{
    Set_ByteOnEEPROM(m_offset + KeepAliveIsEnabled, enabled ? 1 : 0);
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__KeepAliveTimeout() const
{
    return QString::number(Get_UInt16FromEEPROM(m_offset + KeepAliveTimeout));
}

void eeprom__section_rtsp_server_settings::Set_RtspServerSettings__KeepAliveTimeout(uint16_t seconds)
{
    Set_UInt16OnEEPROM(m_offset + KeepAliveTimeout, seconds);
}

bool eeprom__section_rtsp_server_settings::Get_RtspServerSettings__ModelIs8109Or8106() const
{
    const uint16_t model = Get_BaseSettings__ModelId();
    return model == 25 || model == 26;
}

QString eeprom__section_rtsp_server_settings::Get_RtspServerSettings__StreamUrl() const
{
    return QStringLiteral("rtsp://") + Get_BaseSettings__IpAddress_Str() + QLatin1Char(':') +
           Get_RtspServerSettings__ListenPort();
}
