#include "eeprom_outdoorpanel__8106.h"

#include "outdoorpanelbuttontables.h"

// The image member is built after the bases, but its address is fixed: every view points at it.
// The model switches of the sections are this model's, not read from the still empty image.
Eeprom_OutdoorPanel__8106::Eeprom_OutdoorPanel__8106()
    : eeprom__base(m_image, ImageSize), OutdoorPanel128kFields(MqttBlock),
      OutdoorPanelApartmentCalls({BellButtonAptIdToCall,
                                  EnterButtonAptIdToCall,
                                  TextSlotSize,
                                  {HomeScreenRow0Text, HomeScreenRow1Text, HomeScreenRow2Text},
                                  TextSlotSize,
                                  {HomeScreenRow0TextSize, HomeScreenRow1TextSize, HomeScreenRow2TextSize}}),
      eeprom__section_door_panel_common_settings(m_image, ImageSize, DoorPanelCommonSettingsOffset, false),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SipSettingsCodecOffset),
      eeprom__section_camera_advanced_settings(m_image, ImageSize, CameraAdvancedSettingsOffset, true),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rtsp_server_settings(m_image, ImageSize, RtspServerSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      eeprom__section_wiegand_settings(m_image, ImageSize, WiegandSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8106::~Eeprom_OutdoorPanel__8106()
{
    delete IN1;
    delete IN2;
}

void Eeprom_OutdoorPanel__8106::Set_DeviceLanguageIdx(unsigned char) {}

bool Eeprom_OutdoorPanel__8106::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    return OutdoorPanelButtonTables::replaceDevice(*this, false, oldId, oldIp, newId, newIp);
}
