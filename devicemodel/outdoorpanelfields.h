#pragma once

#include <QString>

#include <cstdint>

class eeprom__base;

// Model fields that the outdoor panels share outside their sections: little-endian times, the
// camera names and the MQTT client block (at 9392 on most models, elsewhere on the 8106).
class OutdoorPanelFields
{
public:
    static constexpr uint32_t CallingMaxTime = 1112;
    static constexpr uint32_t RingingMaxTime = 1120;
    static constexpr uint32_t VideoQuality_ToTzMonitor = 1140;
    static constexpr uint32_t VideoQuality_ToLanVoipClient = 1141;
    static constexpr uint32_t VideoQuality_ToWanVoipClient = 1142;
    static constexpr uint32_t RingtoneVolume = 5744;
    static constexpr uint32_t MicrophoneGain = 5760;
    static constexpr uint32_t LoudspeakerGain = 5776;
    static constexpr uint32_t NumberOfButtons = 5808;
    static constexpr uint32_t InternalCameraName = 5920;
    static constexpr uint32_t ExternalCameraName = 5952;
    static constexpr uint32_t CameraNameSlotSize = 32;
    static constexpr uint32_t NoiseAttenuation = 6022;
    static constexpr uint32_t DisplayLanguage = 6024; // 8102 only
    static constexpr uint32_t ExternalCameraIsConnected = 6042;
    static constexpr uint32_t DefaultCameraId = 6043;
    static constexpr uint32_t VoiceAnnunciations = 6045;
    static constexpr uint32_t VoiceAnnunciations_Relay1_MessageIdx = 6046;
    static constexpr uint32_t VoiceAnnunciations_Relay2_MessageIdx = 6047;
    static constexpr uint32_t VoiceAnnunciations_LanguageIdx = 6048;

    // MQTT block, relative to its start.
    static constexpr uint32_t MqttBlock = 9392;
    static constexpr uint32_t MqttClientIsEnabled = 0;
    static constexpr uint32_t MqttBrokerIp = 1;
    static constexpr uint32_t MqttBrokerListenPort = 16;
    static constexpr uint32_t MqttTopic = 32;
    static constexpr uint32_t MqttTopicSlotSize = 128;

    static uint16_t getLe16(const eeprom__base& view, uint32_t offset);
    static void setLe16(eeprom__base& view, uint32_t offset, uint16_t value);

    // A name of 32 characters or more is damaged and reads as "ERROR_CAM_INT_NAME".
    static QString getCameraName(const eeprom__base& view, uint32_t offset);
    static void setCameraName(eeprom__base& view, uint32_t offset, const QString& name);

    static bool mqttClientIsEnabled(const eeprom__base& view, uint32_t block);
    static void setMqttClientIsEnabled(eeprom__base& view, uint32_t block, bool enabled);
    static QString mqttBrokerIp(const eeprom__base& view, uint32_t block);
    static void setMqttBrokerIp(eeprom__base& view, uint32_t block, const QString& ipAddress);
    static uint16_t mqttBrokerListenPort(const eeprom__base& view, uint32_t block);
    // Decimal text; not a number gives 0, larger values keep their low 16 bits.
    static void setMqttBrokerListenPort(eeprom__base& view, uint32_t block, const QString& port);
    static QString mqttTopic(const eeprom__base& view, uint32_t block);
    static void setMqttTopic(eeprom__base& view, uint32_t block, const QString& topic);
    // The client is on and the broker lies outside the device's subnet.
    static bool mqttBrokerOutsideSubnet(const eeprom__base& view, uint32_t block);
};
