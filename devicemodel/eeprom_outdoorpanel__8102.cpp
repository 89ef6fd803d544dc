#include "eeprom_outdoorpanel__8102.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

namespace {

using Fields = OutdoorPanelFields;
using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
Eeprom_OutdoorPanel__8102::Eeprom_OutdoorPanel__8102()
    : eeprom__base(m_image, ImageSize), Eeprom_OutdoorPanel(), OutdoorPanel32kFields(),
      OutdoorPanelApartmentCalls({BellButtonAptIdToCall,
                                  EnterButtonAptIdToCall,
                                  AptIdSlotSize,
                                  {HomeScreenRow0Text, HomeScreenRow1Text, HomeScreenRow2Text},
                                  HomeScreenTextSlotSize,
                                  {HomeScreenRow0TextSize, HomeScreenRow1TextSize, HomeScreenRow2TextSize}}),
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

unsigned char Eeprom_OutdoorPanel__8102::Get_DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(Fields::DisplayLanguage);
}

void Eeprom_OutdoorPanel__8102::Remove_DeviceFromAllReferences(uint16_t deviceId)
{
    Tables::removeFromRelays(*this, deviceId); // no call-button tables on this model
}

void Eeprom_OutdoorPanel__8102::Set_DeviceLanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(Fields::DisplayLanguage, index);
}

bool Eeprom_OutdoorPanel__8102::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    return Tables::replaceDevice(*this, false, oldId, oldIp, newId, newIp);
}
