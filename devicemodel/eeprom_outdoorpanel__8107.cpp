#include "eeprom_outdoorpanel__8107.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

#include <cstring>

namespace {

const char* const kClassName = "Eeprom_OutdoorPanel__8107";

using Fields = OutdoorPanelFields;
using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
Eeprom_OutdoorPanel__8107::Eeprom_OutdoorPanel__8107()
    : eeprom__base(m_image, ImageSize), Eeprom_OutdoorPanel(),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SipSettingsCodecOffset),
      eeprom__section_camera_advanced_settings(m_image, ImageSize, CameraAdvancedSettingsOffset, false),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rtsp_server_settings(m_image, ImageSize, RtspServerSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8107::~Eeprom_OutdoorPanel__8107()
{
    delete IN1;
    delete IN2;
}

bool Eeprom_OutdoorPanel__8107::IsMqttBrokerUnreachableWithoutGateway() const
{
    return Fields::mqttBrokerOutsideSubnet(*this, Fields::MqttBlock) && !Get_BaseSettings__GatewayIpIsSet();
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VideoQuality__ToTzMonitor() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToTzMonitor);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VideoQuality__ToLanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToLanVoipClient);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VideoQuality__ToWanVoipClient() const
{
    return Get_ByteFromEEPROM(Fields::VideoQuality_ToWanVoipClient);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_RingtoneVolume() const
{
    return Get_ByteFromEEPROM(Fields::RingtoneVolume);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_MicrophoneGain() const
{
    return Get_ByteFromEEPROM(Fields::MicrophoneGain);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_LoudspeakerGain() const
{
    return Get_ByteFromEEPROM(Fields::LoudspeakerGain);
}

bool Eeprom_OutdoorPanel__8107::Get_ExternalCameraIsConnected() const
{
    return Get_ByteFromEEPROM(Fields::ExternalCameraIsConnected) == 1;
}

unsigned char Eeprom_OutdoorPanel__8107::Get_DefaultCameraId() const
{
    return Get_ByteFromEEPROM(Fields::DefaultCameraId);
}

uint16_t Eeprom_OutdoorPanel__8107::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t Eeprom_OutdoorPanel__8107::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

bool Eeprom_OutdoorPanel__8107::Get_VoiceAnnunciations() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations) == 1;
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VoiceAnnunciations_Relay1_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VoiceAnnunciations_Relay2_MessageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_VoiceAnnunciations_LanguageIdx() const
{
    return Get_ByteFromEEPROM(Fields::VoiceAnnunciations_LanguageIdx);
}

bool Eeprom_OutdoorPanel__8107::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(Fields::NoiseAttenuation) == 1;
}

unsigned char Eeprom_OutdoorPanel__8107::Get_DeviceLanguageIdx() const
{
    return 0; // the 8107 has no display language
}

QString Eeprom_OutdoorPanel__8107::Get_InternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::InternalCameraName);
}

QString Eeprom_OutdoorPanel__8107::Get_ExternalCameraName() const
{
    return Fields::getCameraName(*this, Fields::ExternalCameraName);
}

bool Eeprom_OutdoorPanel__8107::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8107::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, Fields::MqttBlock);
}

uint16_t Eeprom_OutdoorPanel__8107::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8107::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, Fields::MqttBlock);
}

void Eeprom_OutdoorPanel__8107::Remove_DeviceFromAllReferences(uint16_t deviceId)
{
    Tables::removeFromButtons(*this, deviceId, kClassName);
    Tables::removeFromRelays(*this, deviceId);
}

void Eeprom_OutdoorPanel__8107::Set_CallingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::CallingMaxTime, seconds);
}

void Eeprom_OutdoorPanel__8107::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

void Eeprom_OutdoorPanel__8107::Set_VideoQuality__ToTzMonitor(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToTzMonitor, level);
}

void Eeprom_OutdoorPanel__8107::Set_VideoQuality__ToLanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToLanVoipClient, level);
}

void Eeprom_OutdoorPanel__8107::Set_VideoQuality__ToWanVoipClient(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::VideoQuality_ToWanVoipClient, level);
}

void Eeprom_OutdoorPanel__8107::Set_RingtoneVolume(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::RingtoneVolume, level);
}

void Eeprom_OutdoorPanel__8107::Set_InternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::InternalCameraName, name);
}

void Eeprom_OutdoorPanel__8107::Set_ExternalCameraName(const QString& name)
{
    Fields::setCameraName(*this, Fields::ExternalCameraName, name);
}

void Eeprom_OutdoorPanel__8107::Set_MicrophoneGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::MicrophoneGain, level);
}

void Eeprom_OutdoorPanel__8107::Set_LoudspeakerGain(unsigned char level)
{
    Set_ByteOnEEPROM(Fields::LoudspeakerGain, level);
}

void Eeprom_OutdoorPanel__8107::Set_ExternalCameraIsConnected(bool connected)
{
    Set_ByteOnEEPROM(Fields::ExternalCameraIsConnected, connected ? 1 : 0);
}

void Eeprom_OutdoorPanel__8107::Set_DefaultCameraId(unsigned char cameraId)
{
    Set_ByteOnEEPROM(Fields::DefaultCameraId, cameraId);
}

void Eeprom_OutdoorPanel__8107::Set_VoiceAnnunciations(bool enabled)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations, enabled ? 1 : 0);
}

void Eeprom_OutdoorPanel__8107::Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay1_MessageIdx, index);
}

void Eeprom_OutdoorPanel__8107::Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_Relay2_MessageIdx, index);
}

void Eeprom_OutdoorPanel__8107::Set_VoiceAnnunciations_LanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::VoiceAnnunciations_LanguageIdx, index);
}

void Eeprom_OutdoorPanel__8107::Set_NoiseAttenuation(bool enabled)
{
    Set_ByteOnEEPROM(Fields::NoiseAttenuation, enabled ? 1 : 0);
}

void Eeprom_OutdoorPanel__8107::Set_DeviceLanguageIdx(unsigned char)
{
    // the 8107 has no display language
}

void Eeprom_OutdoorPanel__8107::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, Fields::MqttBlock, enabled);
}

void Eeprom_OutdoorPanel__8107::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, Fields::MqttBlock, ipAddress);
}

void Eeprom_OutdoorPanel__8107::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, Fields::MqttBlock, port);
}

void Eeprom_OutdoorPanel__8107::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, Fields::MqttBlock, topic);
}

bool Eeprom_OutdoorPanel__8107::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    if (oldIp == nullptr || newIp == nullptr)
        return false;
    if (newId == oldId && std::memcmp(newIp, oldIp, 4) == 0)
        return false;
    const bool inButtons = Tables::replaceInButtons(*this, oldId, oldIp, newId, newIp);
    const bool inRelays = Tables::replaceInRelays(*this, oldId, oldIp, newId, newIp);
    return inButtons || inRelays;
}

unsigned char Eeprom_OutdoorPanel__8107::Get_NumberOfButtons() const
{
    return Get_ByteFromEEPROM(Fields::NumberOfButtons);
}

bool Eeprom_OutdoorPanel__8107::Has_RfidReader() const
{
    const unsigned char submodel = Get_BaseSettings__Submodel();
    return submodel >= 128 && submodel <= 254;
}

void Eeprom_OutdoorPanel__8107::Get_ButtonsIntercomsMap(unsigned char* buttonsIntercomsMap) const
{
    Tables::copyButtonsIntercomsMap(*this, buttonsIntercomsMap);
}

unsigned char* Eeprom_OutdoorPanel__8107::Get_ButtonsIntercomsMap_Ptr() const
{
    return Tables::buttonsIntercomsMapPtr(*this);
}

void Eeprom_OutdoorPanel__8107::Remove_ButtonsIntercomsMap_Element(unsigned char button, unsigned char target)
{
    Tables::removeButtonTarget(*this, button, target, kClassName);
}

unsigned char* Eeprom_OutdoorPanel__8107::Get_CascadeSettings_Ptr() const
{
    return Tables::cascadeSettingsPtr(*this);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_SipAddressBookElement__Type(uint16_t button) const
{
    return Tables::sipElementType(*this, button, kClassName);
}

QString
Eeprom_OutdoorPanel__8107::Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t button) const
{
    return Tables::sipElementText(*this, button, kClassName);
}

void Eeprom_OutdoorPanel__8107::Remove_SipAddressBookElement(uint16_t button)
{
    Tables::removeSipElement(*this, button, kClassName);
}

void Eeprom_OutdoorPanel__8107::Set_SipAddressBookElement__SipID_ToCall(uint16_t button, const QString& sipId)
{
    Tables::setSipElementId(*this, button, sipId, kClassName);
}

void Eeprom_OutdoorPanel__8107::Set_SipAddressBookElement__DirectIpAndPort_ToCall(uint16_t button,
                                                                                  const QString& ipAndPort)
{
    Tables::setSipElementDirectIpAndPort(*this, button, ipAndPort, kClassName);
}

void Eeprom_OutdoorPanel__8107::Set_NorvaCloud_ButtonCallEnabled(uint16_t button, bool enabled)
{
    Tables::setCloudButtonCallEnabled(*this, button, enabled, kClassName);
}
