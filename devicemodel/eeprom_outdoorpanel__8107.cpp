#include "eeprom_outdoorpanel__8107.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

namespace {

const char* const kClassName = "Eeprom_OutdoorPanel__8107";

using Fields = OutdoorPanelFields;
using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
Eeprom_OutdoorPanel__8107::Eeprom_OutdoorPanel__8107()
    : eeprom__base(m_image, ImageSize), Eeprom_OutdoorPanel(), OutdoorPanel32kFields(),
      OutdoorPanelCallButtons(kClassName),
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

unsigned char Eeprom_OutdoorPanel__8107::Get_DeviceLanguageIdx() const
{
    return 0; // the 8107 has no display language
}

void Eeprom_OutdoorPanel__8107::Remove_DeviceFromAllReferences(uint16_t deviceId)
{
    Tables::removeFromButtons(*this, deviceId, kClassName);
    Tables::removeFromRelays(*this, deviceId);
}

void Eeprom_OutdoorPanel__8107::Set_DeviceLanguageIdx(unsigned char)
{
    // the 8107 has no display language
}

bool Eeprom_OutdoorPanel__8107::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    return Tables::replaceDevice(*this, true, oldId, oldIp, newId, newIp);
}

unsigned char Eeprom_OutdoorPanel__8107::Get_NumberOfButtons() const
{
    return Get_ByteFromEEPROM(Fields::NumberOfButtons);
}
