#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The device's web server: log-in, the relay-control page and the trigger and status URLs.
class eeprom__section_http_server_settings : public virtual eeprom__base
{
public:
    eeprom__section_http_server_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    bool Get_HttpServerSettings__Enabled() const;
    void Set_HttpServerSettings__Enabled(bool enabled);
    QString Get_HttpServerSettings__ListenPort() const;
    void Set_HttpServerSettings__ListenPort(uint16_t port);
    bool Get_HttpServerSettings__AuthenticationEnabled() const;
    void Set_HttpServerSettings__AuthenticationEnabled(bool enabled);
    QString Get_HttpServerSettings__Username() const;
    void Set_HttpServerSettings__Username(const QString& username);
    QString Get_HttpServerSettings__Password() const;
    void Set_HttpServerSettings__Password(const QString& password);

    uint32_t Get_HttpServerSettings__Flags() const;
    void Set_HttpServerSettings__Flags(uint32_t flags);
    void Set_HttpServerSettings__FlagBits(bool relaysControlPage, bool autoRefresh, bool relay1TrigUrl,
                                          bool relay2TrigUrl, bool relay1GetStatusUrl,
                                          bool relay2GetStatusUrl, bool input1GetStatusUrl,
                                          bool input2GetStatusUrl);
    bool Get_HttpServerSettings__RelaysControlPageEnabled() const;
    bool Get_HttpServerSettings__AutoRefreshEnabled() const;
    bool Get_HttpServerSettings__Relay1TrigUrlEnabled() const;
    bool Get_HttpServerSettings__Relay2TrigUrlEnabled() const;
    bool Get_HttpServerSettings__Relay1GetStatusUrlEnabled() const;
    bool Get_HttpServerSettings__Relay2GetStatusUrlEnabled() const;
    bool Get_HttpServerSettings__Input1GetStatusUrlEnabled() const;
    bool Get_HttpServerSettings__Input2GetStatusUrlEnabled() const;

    unsigned char Get_HttpServerSettings__AutoRefreshTimeoutInSeconds() const;
    void Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(unsigned char seconds);

    QString Get_HttpServerSettings__Relay1TrigUrl() const;
    void Set_HttpServerSettings__Relay1TrigUrl(const QString& path);
    QString Get_HttpServerSettings__Relay2TrigUrl() const;
    void Set_HttpServerSettings__Relay2TrigUrl(const QString& path);
    QString Get_HttpServerSettings__Relay1GetStatusUrl() const;
    void Set_HttpServerSettings__Relay1GetStatusUrl(const QString& path);
    QString Get_HttpServerSettings__Relay2GetStatusUrl() const;
    void Set_HttpServerSettings__Relay2GetStatusUrl(const QString& path);
    QString Get_HttpServerSettings__Input1GetStatusUrl() const;
    void Set_HttpServerSettings__Input1GetStatusUrl(const QString& path);
    QString Get_HttpServerSettings__Input2GetStatusUrl() const;
    void Set_HttpServerSettings__Input2GetStatusUrl(const QString& path);

    // The device's own address from the common header, for the links the panel shows.
    QString Get_HttpServerSettings__DeviceIpAddress() const;

    static constexpr uint32_t Enabled = 0;
    static constexpr uint32_t ListenPort = 2;
    static constexpr uint32_t AuthenticationEnabled = 6;
    static constexpr uint32_t Username = 8;
    static constexpr uint32_t Password = 74;
    static constexpr uint32_t CredentialSlotSize = 66;
    static constexpr uint32_t Flags = 140;
    static constexpr uint32_t AutoRefreshTimeoutInSeconds = 146;
    static constexpr uint32_t Relay1TrigUrl = 148;
    static constexpr uint32_t Relay2TrigUrl = 180;
    static constexpr uint32_t Relay1GetStatusUrl = 212;
    static constexpr uint32_t Relay2GetStatusUrl = 244;
    static constexpr uint32_t Input1GetStatusUrl = 276;
    static constexpr uint32_t Input2GetStatusUrl = 308;
    static constexpr uint32_t UrlSlotSize = 32;

private:
    bool flagBit(int bit) const;

    uint32_t m_offset;
};
