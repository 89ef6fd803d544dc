#pragma once

#include "eeprom_outdoorpanel.h"

#include <QString>

#include <cstdint>

// The Eeprom_OutdoorPanel fields that the 32 KB panels 8102 and 8107 keep at the same place with
// the same encodings, implemented once. Each model class derives from it beside the interface and
// implements the few members in which the two differ (display language, the MQTT gateway check,
// the references to other devices).
class OutdoorPanel32kFields : public virtual Eeprom_OutdoorPanel
{
public:
    unsigned char Get_VideoQuality__ToTzMonitor() const override;
    unsigned char Get_VideoQuality__ToLanVoipClient() const override;
    unsigned char Get_VideoQuality__ToWanVoipClient() const override;
    unsigned char Get_RingtoneVolume() const override;
    unsigned char Get_MicrophoneGain() const override;
    unsigned char Get_LoudspeakerGain() const override;
    bool Get_ExternalCameraIsConnected() const override;
    unsigned char Get_DefaultCameraId() const override;
    uint16_t Get_CallingMaxTime() const override;
    uint16_t Get_RingingMaxTime() const override;
    bool Get_VoiceAnnunciations() const override;
    unsigned char Get_VoiceAnnunciations_Relay1_MessageIdx() const override;
    unsigned char Get_VoiceAnnunciations_Relay2_MessageIdx() const override;
    unsigned char Get_VoiceAnnunciations_LanguageIdx() const override;
    bool Get_NoiseAttenuation() const override;
    QString Get_InternalCameraName() const override;
    QString Get_ExternalCameraName() const override;
    bool Get_MqttSettings__ClientIsEnabled() const override;
    QString Get_MqttSettings__BrokerIp() const override;
    uint16_t Get_MqttSettings__BrokerListenPort() const override;
    QString Get_MqttSettings__Topic() const override;
    void Set_CallingMaxTime(uint16_t seconds) override;
    void Set_RingingMaxTime(uint16_t seconds) override;
    void Set_VideoQuality__ToTzMonitor(unsigned char level) override;
    void Set_VideoQuality__ToLanVoipClient(unsigned char level) override;
    void Set_VideoQuality__ToWanVoipClient(unsigned char level) override;
    void Set_RingtoneVolume(unsigned char level) override;
    void Set_InternalCameraName(const QString& name) override;
    void Set_ExternalCameraName(const QString& name) override;
    void Set_MicrophoneGain(unsigned char level) override;
    void Set_LoudspeakerGain(unsigned char level) override;
    void Set_ExternalCameraIsConnected(bool connected) override;
    void Set_DefaultCameraId(unsigned char cameraId) override;
    void Set_VoiceAnnunciations(bool enabled) override;
    void Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index) override;
    void Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index) override;
    void Set_VoiceAnnunciations_LanguageIdx(unsigned char index) override;
    void Set_NoiseAttenuation(bool enabled) override;
    void Set_MqttSettings__ClientIsEnabled(bool enabled) override;
    void Set_MqttSettings__BrokerIp(const QString& ipAddress) override;
    void Set_MqttSettings__BrokerListenPort(const QString& port) override;
    void Set_MqttSettings__Topic(const QString& topic) override;

protected:
    OutdoorPanel32kFields() = default;
    ~OutdoorPanel32kFields() = default;
};
