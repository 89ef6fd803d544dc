#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The second SIP account of the outdoor panels, for calls through the cloud service to the
// residents' app. Filled by the cloud link, cleared by the unlink.
class eeprom__section_norva_cloud_sip_settings : public virtual eeprom__base
{
public:
    eeprom__section_norva_cloud_sip_settings(unsigned char* image, uint32_t imageSize,
                                             uint32_t sectionOffset);

    QString Get_NorvaCloudSipSettings__UserId() const;
    void Set_NorvaCloudSipSettings__UserId(const QString& userId);
    QString Get_NorvaCloudSipSettings__UserPassword() const;
    void Set_NorvaCloudSipSettings__UserPassword(const QString& password);
    QString Get_NorvaCloudSipSettings__Domain() const;
    void Set_NorvaCloudSipSettings__Domain(const QString& domain);
    QString Get_NorvaCloudSipSettings__ServerIpAddress() const;
    void Set_NorvaCloudSipSettings__ServerIpAddress(const QString& ipAddress);
    QString Get_NorvaCloudSipSettings__ServerListenPort() const;
    void Set_NorvaCloudSipSettings__ServerListenPort(uint16_t port);
    QString Get_NorvaCloudSipSettings__LocalSipPort() const;
    void Set_NorvaCloudSipSettings__LocalSipPort(uint16_t port);
    QString Get_NorvaCloudSipSettings__RegisterExpireTimeInMinutes() const;
    void Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(unsigned char minutes);
    QString Get_NorvaCloudSipSettings__LocalRtpAudioPort() const;
    void Set_NorvaCloudSipSettings__LocalRtpAudioPort(uint16_t port);
    QString Get_NorvaCloudSipSettings__LocalRtpVideoPort() const;
    void Set_NorvaCloudSipSettings__LocalRtpVideoPort(uint16_t port);
    QString Get_NorvaCloudSipSettings__AuthorizationName() const;
    void Set_NorvaCloudSipSettings__AuthorizationName(const QString& name);
    bool Get_NorvaCloudSipSettings__ClientIsEnabled() const;
    void Set_NorvaCloudSipSettings__ClientIsEnabled(bool enabled);

    static constexpr uint32_t UserId = 0;
    static constexpr uint32_t UserPassword = 80;
    static constexpr uint32_t Domain = 160;
    static constexpr uint32_t ServerIpAddress = 240;
    static constexpr uint32_t ServerListenPort = 256;
    static constexpr uint32_t LocalSipPort = 258;
    static constexpr uint32_t RegisterExpireTimeInMinutes = 260;
    static constexpr uint32_t LocalRtpAudioPort = 262;
    static constexpr uint32_t LocalRtpVideoPort = 264;
    static constexpr uint32_t AuthorizationName = 272;
    static constexpr uint32_t ClientIsEnabled = 352;
    static constexpr uint32_t TextSlotSize = 80;

private:
    uint32_t m_offset;
};
