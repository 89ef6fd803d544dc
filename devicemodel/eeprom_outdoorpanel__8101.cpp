#include "eeprom_outdoorpanel__8101.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

namespace {

using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
// The model switches of the sections are this model's, not read from the still empty image.
Eeprom_OutdoorPanel__8101::Eeprom_OutdoorPanel__8101()
    : eeprom__base(m_image, ImageSize), OutdoorPanel128kFields(OutdoorPanelFields::MqttBlock),
      OutdoorPanelCallButtons("Eeprom_OutdoorPanel__8101"),
      eeprom__section_door_panel_common_settings(m_image, ImageSize, DoorPanelCommonSettingsOffset, true),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      eeprom__section_wiegand_settings(m_image, ImageSize, WiegandSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8101::~Eeprom_OutdoorPanel__8101()
{
    delete IN1;
    delete IN2;
}

unsigned char Eeprom_OutdoorPanel__8101::Get_DeviceLanguageIdx() const
{
    return 0;
}

unsigned char Eeprom_OutdoorPanel__8101::Get_NumberOfButtons() const
{
    return Tables::ButtonCount; // no button-count field on this model
}

bool Eeprom_OutdoorPanel__8101::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    return Tables::replaceDevice(*this, true, oldId, oldIp, newId, newIp);
}
