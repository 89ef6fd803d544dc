#include "eeprom_outdoorpanel__8102.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

#include <cstring>

namespace {

using Fields = OutdoorPanelFields;
using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
Eeprom_OutdoorPanel__8102::Eeprom_OutdoorPanel__8102()
    : eeprom__base(m_image, ImageSize), Eeprom_OutdoorPanel(),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SipSettingsCodecOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_camera_advanced_settings(m_image, ImageSize, CameraAdvancedSettingsOffset, false),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rtsp_server_settings(m_image, ImageSize, RtspServerSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      eeprom__section_wiegand_settings(m_image, ImageSize, WiegandSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8102::~Eeprom_OutdoorPanel__8102()
{
    delete IN1;
    delete IN2;
}

bool Eeprom_OutdoorPanel__8102::IsMqttBrokerUnreachableWithoutGateway() const
{
    // The 8102 reaches a gateway only while the gateway is enabled, whatever its address.
    return Fields::mqttBrokerOutsideSubnet(*this, Fields::MqttBlock) && !Get_BaseSettings__GatewayIpEnabled();
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VideoQuality__ToTzMonitor() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToTzMonitor);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VideoQuality__ToLanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToLanVoipClient);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VideoQuality__ToWanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToWanVoipClient);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_RingtoneVolume() const
{
    return Get_ByteFromEEPROM(Fields::RingtoneVolume);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_MicrophoneGain() const
{
    return Get_ByteFromEEPROM(Fields::MicrophoneGain);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_LoudspeakerGain() const
{
    return Get_ByteFromEEPROM(Fields::LoudspeakerGain);
}

bool Eeprom_OutdoorPanel__8102::Get_ExternalCameraIsConnected() const
{
    return Get_ByteFromEEPROM(Fields::ExternalCameraIsConnected) == 1;
}

unsigned char Eeprom_OutdoorPanel__8102::Get_DefaultCameraId() const
{
    return Get_ByteFromEEPROM(Fields::DefaultCameraId);
}

uint16_t Eeprom_OutdoorPanel__8102::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t Eeprom_OutdoorPanel__8102::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

bool Eeprom_OutdoorPanel__8102::Get_VoiceAnnunciations() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations) == 1;
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VoiceAnnunciations_Relay1_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VoiceAnnunciations_Relay2_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_VoiceAnnunciations_LanguageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_LanguageIdx);
}

bool Eeprom_OutdoorPanel__8102::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(Fields::NoiseAttenuation) == 1;
}

unsigned char Eeprom_OutdoorPanel__8102::Get_DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(Fields::DisplayLanguage);
}

QString Eeprom_OutdoorPanel__8102::Get_InternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::InternalCameraName);
}

QString Eeprom_OutdoorPanel__8102::Get_ExternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::ExternalCameraName);
}

bool Eeprom_OutdoorPanel__8102::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8102::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, Fields::MqttBlock);
}

uint16_t Eeprom_OutdoorPanel__8102::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8102::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, Fields::MqttBlock);
}

void Eeprom_OutdoorPanel__8102::Remove_DeviceFromAllReferences(uint16_t deviceId)
{
    Tables::removeFromRelays(*this, deviceId); // no call-button tables on this model
}

void Eeprom_OutdoorPanel__8102::Set_CallingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::CallingMaxTime, seconds);
}

void Eeprom_OutdoorPanel__8102::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

void Eeprom_OutdoorPanel__8102::Set_VideoQuality__ToTzMonitor(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToTzMonitor, level);
}

void Eeprom_OutdoorPanel__8102::Set_VideoQuality__ToLanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToLanVoipClient, level);
}

void Eeprom_OutdoorPanel__8102::Set_VideoQuality__ToWanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToWanVoipClient, level);
}

void Eeprom_OutdoorPanel__8102::Set_RingtoneVolume(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::RingtoneVolume, level);
}

void Eeprom_OutdoorPanel__8102::Set_InternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::InternalCameraName, name);
}

void Eeprom_OutdoorPanel__8102::Set_ExternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::ExternalCameraName, name);
}

void Eeprom_OutdoorPanel__8102::Set_MicrophoneGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::MicrophoneGain, level);
}

void Eeprom_OutdoorPanel__8102::Set_LoudspeakerGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::LoudspeakerGain, level);
}

void Eeprom_OutdoorPanel__8102::Set_ExternalCameraIsConnected(bool connected)
{
    Set_ByteOnEEPROM(Fields::ExternalCameraIsConnected, connected ? 1 : 0);
}

void Eeprom_OutdoorPanel__8102::Set_DefaultCameraId(unsigned char cameraId)
{
    Set_ByteOnEEPROM(Fields::DefaultCameraId, cameraId);
}

void Eeprom_OutdoorPanel__8102::Set_VoiceAnnunciations(bool enabled)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations, enabled ? 1 : 0);
}

void Eeprom_OutdoorPanel__8102::Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx, index);
}

void Eeprom_OutdoorPanel__8102::Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx, index);
}

void Eeprom_OutdoorPanel__8102::Set_VoiceAnnunciations_LanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_LanguageIdx, index);
}

void Eeprom_OutdoorPanel__8102::Set_NoiseAttenuation(bool enabled)
{
    Set_ByteOnEEPROM(Fields::NoiseAttenuation, enabled ? 1 : 0);
}

void Eeprom_OutdoorPanel__8102::Set_DeviceLanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::DisplayLanguage, index);
}

void Eeprom_OutdoorPanel__8102::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, Fields::MqttBlock, enabled);
}

void Eeprom_OutdoorPanel__8102::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, Fields::MqttBlock, ipAddress);
}

void Eeprom_OutdoorPanel__8102::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, Fields::MqttBlock, port);
}

void Eeprom_OutdoorPanel__8102::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, Fields::MqttBlock, topic);
}

bool Eeprom_OutdoorPanel__8102::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    if (oldIp == nullptr || newIp == nullptr)
        return false;
    if (newId == oldId && std::memcmp(newIp, oldIp, 4) == 0)
        return false;
    return Tables::replaceInRelays(*this, oldId, oldIp, newId, newIp);
}

QString Eeprom_OutdoorPanel__8102::Get_BellButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(BellButtonAptIdToCall);
}

void Eeprom_OutdoorPanel__8102::Set_BellButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(BellButtonAptIdToCall, AptIdSlotSize, aptId);
}

QString Eeprom_OutdoorPanel__8102::Get_EnterButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(EnterButtonAptIdToCall);
}

void Eeprom_OutdoorPanel__8102::Set_EnterButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(EnterButtonAptIdToCall, AptIdSlotSize, aptId);
}

QString Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row0_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow0Text);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row0_Text(const QString& text)
{
    setSlotText(HomeScreenRow0Text, HomeScreenTextSlotSize, text);
}

QString Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row1_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow1Text);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row1_Text(const QString& text)
{
    setSlotText(HomeScreenRow1Text, HomeScreenTextSlotSize, text);
}

QString Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row2_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow2Text);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row2_Text(const QString& text)
{
    setSlotText(HomeScreenRow2Text, HomeScreenTextSlotSize, text);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row0_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow0TextSize);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row0_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow0TextSize, size);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row1_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow1TextSize);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row1_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow1TextSize, size);
}

unsigned char Eeprom_OutdoorPanel__8102::Get_HomeScreenSettings__Row2_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow2TextSize);
}

void Eeprom_OutdoorPanel__8102::Set_HomeScreenSettings__Row2_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow2TextSize, size);
}
