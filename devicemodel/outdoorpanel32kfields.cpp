#include "outdoorpanel32kfields.h"

#include "outdoorpanelfields.h"

namespace {

using Fields = OutdoorPanelFields;

} // namespace

unsigned char OutdoorPanel32kFields::Get_VideoQuality__ToTzMonitor() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToTzMonitor);
}

unsigned char OutdoorPanel32kFields::Get_VideoQuality__ToLanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToLanVoipClient);
}

unsigned char OutdoorPanel32kFields::Get_VideoQuality__ToWanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToWanVoipClient);
}

unsigned char OutdoorPanel32kFields::Get_RingtoneVolume() const
{
    return Get_ByteFromEEPROM(Fields::RingtoneVolume);
}

unsigned char OutdoorPanel32kFields::Get_MicrophoneGain() const
{
    return Get_ByteFromEEPROM(Fields::MicrophoneGain);
}

unsigned char OutdoorPanel32kFields::Get_LoudspeakerGain() const
{
    return Get_ByteFromEEPROM(Fields::LoudspeakerGain);
}

bool OutdoorPanel32kFields::Get_ExternalCameraIsConnected() const
{
    return Get_ByteFromEEPROM(Fields::ExternalCameraIsConnected) == 1;
}

unsigned char OutdoorPanel32kFields::Get_DefaultCameraId() const
{
    return Get_ByteFromEEPROM(Fields::DefaultCameraId);
}

uint16_t OutdoorPanel32kFields::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t OutdoorPanel32kFields::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

bool OutdoorPanel32kFields::Get_VoiceAnnunciations() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations) == 1;
}

unsigned char OutdoorPanel32kFields::Get_VoiceAnnunciations_Relay1_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx);
}

unsigned char OutdoorPanel32kFields::Get_VoiceAnnunciations_Relay2_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx);
}

unsigned char OutdoorPanel32kFields::Get_VoiceAnnunciations_LanguageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_LanguageIdx);
}

bool OutdoorPanel32kFields::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(Fields::NoiseAttenuation) == 1;
}

QString OutdoorPanel32kFields::Get_InternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::InternalCameraName);
}

QString OutdoorPanel32kFields::Get_ExternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::ExternalCameraName);
}

bool OutdoorPanel32kFields::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, Fields::MqttBlock);
}

QString OutdoorPanel32kFields::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, Fields::MqttBlock);
}

uint16_t OutdoorPanel32kFields::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, Fields::MqttBlock);
}

QString OutdoorPanel32kFields::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, Fields::MqttBlock);
}

void OutdoorPanel32kFields::Set_CallingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::CallingMaxTime, seconds);
}

void OutdoorPanel32kFields::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

void OutdoorPanel32kFields::Set_VideoQuality__ToTzMonitor(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToTzMonitor, level);
}

void OutdoorPanel32kFields::Set_VideoQuality__ToLanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToLanVoipClient, level);
}

void OutdoorPanel32kFields::Set_VideoQuality__ToWanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToWanVoipClient, level);
}

void OutdoorPanel32kFields::Set_RingtoneVolume(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::RingtoneVolume, level);
}

void OutdoorPanel32kFields::Set_InternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::InternalCameraName, name);
}

void OutdoorPanel32kFields::Set_ExternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::ExternalCameraName, name);
}

void OutdoorPanel32kFields::Set_MicrophoneGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::MicrophoneGain, level);
}

void OutdoorPanel32kFields::Set_LoudspeakerGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::LoudspeakerGain, level);
}

void OutdoorPanel32kFields::Set_ExternalCameraIsConnected(bool connected)
{
    Set_ByteOnEEPROM(Fields::ExternalCameraIsConnected, connected ? 1 : 0);
}

void OutdoorPanel32kFields::Set_DefaultCameraId(unsigned char cameraId)
{
    Set_ByteOnEEPROM(Fields::DefaultCameraId, cameraId);
}

void OutdoorPanel32kFields::Set_VoiceAnnunciations(bool enabled)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations, enabled ? 1 : 0);
}

void OutdoorPanel32kFields::Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx, index);
}

void OutdoorPanel32kFields::Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx, index);
}

void OutdoorPanel32kFields::Set_VoiceAnnunciations_LanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_LanguageIdx, index);
}

void OutdoorPanel32kFields::Set_NoiseAttenuation(bool enabled)
{
    Set_ByteOnEEPROM(Fields::NoiseAttenuation, enabled ? 1 : 0);
}

void OutdoorPanel32kFields::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, Fields::MqttBlock, enabled);
}

void OutdoorPanel32kFields::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, Fields::MqttBlock, ipAddress);
}

void OutdoorPanel32kFields::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, Fields::MqttBlock, port);
}

void OutdoorPanel32kFields::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, Fields::MqttBlock, topic);
}
