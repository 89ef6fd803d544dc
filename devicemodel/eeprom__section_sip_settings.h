#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The account of the device's own SIP client: server, user, ports.
class eeprom__section_sip_settings : public virtual eeprom__base
{
public:
    eeprom__section_sip_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    QString Get_SipSettings__UserId() const;
    void Set_SipSettings__UserId(const QString& userId);
    QString Get_SipSettings__UserPassword() const;
    void Set_SipSettings__UserPassword(const QString& password);
    QString Get_SipSettings__Domain() const;
    void Set_SipSettings__Domain(const QString& domain);
    QString Get_SipSettings__ServerIpAddress() const;
    void Set_SipSettings__ServerIpAddress(const QString& ipAddress);
    QString Get_SipSettings__ServerListenPort() const;
    void Set_SipSettings__ServerListenPort(uint16_t port);
    QString Get_SipSettings__LocalSipPort() const;
    void Set_SipSettings__LocalSipPort(uint16_t port);
    QString Get_SipSettings__RegisterExpireTimeInMinutes() const;
    void Set_SipSettings__RegisterExpireTimeInMinutes(unsigned char minutes);
    QString Get_SipSettings__LocalRtpAudioPort() const;
    void Set_SipSettings__LocalRtpAudioPort(uint16_t port);
    QString Get_SipSettings__LocalRtpVideoPort() const;
    void Set_SipSettings__LocalRtpVideoPort(uint16_t port);
    QString Get_SipSettings__AuthorizationName() const;
    void Set_SipSettings__AuthorizationName(const QString& name);
    bool Get_SipSettings__ClientIsEnabled() const;
    void Set_SipSettings__ClientIsEnabled(bool enabled);
    bool Get_SipSettings__MediaPreviewIsEnabled() const;
    void Set_SipSettings__MediaPreviewIsEnabled(bool enabled);
    QString Get_SipSettings__ServerUrl() const;
    void Set_SipSettings__ServerUrl(const QString& url);
    QString Get_SipSettings__ProxyUrl() const;
    void Set_SipSettings__ProxyUrl(const QString& url);

    // "a.b.c.d" split at every "."; only a text of exactly four parts gives bytes, each part's
    // decimal value cut to its low 8 bits (a part that is no number counts 0).
    static bool serverAddressTextToBytes(const QString& text, unsigned char* ip);

    // Network tests the option dialogs run before applying changes.
    bool Get_SipSettings__GatewayNeededButNotSet() const;
    bool Get_SipSettings__DnsNeededButNotSet() const;

    static constexpr uint32_t UserId = 0;
    static constexpr uint32_t UserPassword = 136;
    static constexpr uint32_t Domain = 272;
    static constexpr uint32_t ServerIpAddress = 408;
    static constexpr uint32_t ServerListenPort = 416;
    static constexpr uint32_t LocalSipPort = 420;
    static constexpr uint32_t RegisterExpireTimeInMinutes = 424;
    static constexpr uint32_t LocalRtpAudioPort = 428;
    static constexpr uint32_t LocalRtpVideoPort = 432;
    static constexpr uint32_t AuthorizationName = 436;
    static constexpr uint32_t ClientIsEnabled = 572;
    static constexpr uint32_t MediaPreviewIsEnabled = 573;
    static constexpr uint32_t ServerUrl = 576;
    static constexpr uint32_t ProxyUrl = 712;
    static constexpr uint32_t TextSlotSize = 136;
    static constexpr uint32_t ProxyUrlSlotSize = 128;

private:
    // Server address as converted for the network tests: 0.0.0.0 unless a valid device address.
    void serverAddressBytes(unsigned char* ip) const;

    uint32_t m_offset;
};
