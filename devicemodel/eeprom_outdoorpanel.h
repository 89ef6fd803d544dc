#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The fields that the 32 KB outdoor panels 8107 and 8102 carry at the same place, so that code
// that does not care which of the two it holds works through this interface. Objects are always
// destroyed through their model class, never through this interface.
class Eeprom_OutdoorPanel : public virtual eeprom__base
{
public:
    virtual bool IsMqttBrokerUnreachableWithoutGateway() const = 0;
    virtual unsigned char Get_VideoQuality__ToTzMonitor() const = 0;
    virtual unsigned char Get_VideoQuality__ToLanVoipClient() const = 0;
    virtual unsigned char Get_VideoQuality__ToWanVoipClient() const = 0;
    virtual unsigned char Get_RingtoneVolume() const = 0;
    virtual unsigned char Get_MicrophoneGain() const = 0;
    virtual unsigned char Get_LoudspeakerGain() const = 0;
    virtual bool Get_ExternalCameraIsConnected() const = 0;
    virtual unsigned char Get_DefaultCameraId() const = 0;
    virtual uint16_t Get_CallingMaxTime() const = 0;
    virtual uint16_t Get_RingingMaxTime() const = 0;
    virtual bool Get_VoiceAnnunciations() const = 0;
    virtual unsigned char Get_VoiceAnnunciations_Relay1_MessageIdx() const = 0;
    virtual unsigned char Get_VoiceAnnunciations_Relay2_MessageIdx() const = 0;
    virtual unsigned char Get_VoiceAnnunciations_LanguageIdx() const = 0;
    virtual bool Get_NoiseAttenuation() const = 0;
    virtual unsigned char Get_DeviceLanguageIdx() const = 0;
    virtual QString Get_InternalCameraName() const = 0;
    virtual QString Get_ExternalCameraName() const = 0;
    virtual bool Get_MqttSettings__ClientIsEnabled() const = 0;
    virtual QString Get_MqttSettings__BrokerIp() const = 0;
    virtual uint16_t Get_MqttSettings__BrokerListenPort() const = 0;
    virtual QString Get_MqttSettings__Topic() const = 0;
    virtual void Remove_DeviceFromAllReferences(uint16_t deviceId) = 0;
    virtual void Set_CallingMaxTime(uint16_t seconds) = 0;
    virtual void Set_RingingMaxTime(uint16_t seconds) = 0;
    virtual void Set_VideoQuality__ToTzMonitor(unsigned char level) = 0;
    virtual void Set_VideoQuality__ToLanVoipClient(unsigned char level) = 0;
    virtual void Set_VideoQuality__ToWanVoipClient(unsigned char level) = 0;
    virtual void Set_RingtoneVolume(unsigned char level) = 0;
    virtual void Set_InternalCameraName(const QString& name) = 0;
    virtual void Set_ExternalCameraName(const QString& name) = 0;
    virtual void Set_MicrophoneGain(unsigned char level) = 0;
    virtual void Set_LoudspeakerGain(unsigned char level) = 0;
    virtual void Set_ExternalCameraIsConnected(bool connected) = 0;
    virtual void Set_DefaultCameraId(unsigned char cameraId) = 0;
    virtual void Set_VoiceAnnunciations(bool enabled) = 0;
    virtual void Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index) = 0;
    virtual void Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index) = 0;
    virtual void Set_VoiceAnnunciations_LanguageIdx(unsigned char index) = 0;
    virtual void Set_NoiseAttenuation(bool enabled) = 0;
    virtual void Set_DeviceLanguageIdx(unsigned char index) = 0;
    virtual void Set_MqttSettings__ClientIsEnabled(bool enabled) = 0;
    virtual void Set_MqttSettings__BrokerIp(const QString& ipAddress) = 0;
    virtual void Set_MqttSettings__BrokerListenPort(const QString& port) = 0;
    virtual void Set_MqttSettings__Topic(const QString& topic) = 0;
    // The descriptions are part of the signature for the model classes that compare them.
    virtual bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                               const char* oldDescription, uint16_t newId,
                                               const unsigned char* newIp, const char* newDescription) = 0;

protected:
    Eeprom_OutdoorPanel() = default;
    ~Eeprom_OutdoorPanel() = default;
};
