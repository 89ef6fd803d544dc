#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The RTSP server through which an outdoor panel streams its camera.
class eeprom__section_rtsp_server_settings : public virtual eeprom__base
{
public:
    eeprom__section_rtsp_server_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    bool Get_RtspServerSettings__Enabled() const;
    void Set_RtspServerSettings__Enabled(bool enabled);
    QString Get_RtspServerSettings__ListenPort() const;
    void Set_RtspServerSettings__ListenPort(uint16_t port);
    QString Get_RtspServerSettings__LocalRtpPort1() const;
    void Set_RtspServerSettings__LocalRtpPort1(uint16_t port);
    QString Get_RtspServerSettings__LocalRtpPort2() const;
    void Set_RtspServerSettings__LocalRtpPort2(uint16_t port);
    QString Get_RtspServerSettings__VideoPayloadType() const;
    void Set_RtspServerSettings__VideoPayloadType(unsigned char payloadType);
    bool Get_RtspServerSettings__KeepAliveIsEnabled() const;
    void Set_RtspServerSettings__KeepAliveIsEnabled(bool enabled);
    QString Get_RtspServerSettings__KeepAliveTimeout() const;
    void Set_RtspServerSettings__KeepAliveTimeout(uint16_t seconds);

    // H.264 streams on the 8109 and 8106V, H.263+ on the others.
    bool Get_RtspServerSettings__ModelIs8109Or8106() const;
    // rtsp://<device address>:<listen port>
    QString Get_RtspServerSettings__StreamUrl() const;

    static constexpr uint32_t Enabled = 0;
    static constexpr uint32_t ListenPort = 2;
    static constexpr uint32_t LocalRtpPort1 = 6;
    static constexpr uint32_t LocalRtpPort2 = 10;
    static constexpr uint32_t VideoPayloadType = 14;
    static constexpr uint32_t KeepAliveIsEnabled = 16;
    static constexpr uint32_t KeepAliveTimeout = 20;

private:
    uint32_t m_offset;
};
