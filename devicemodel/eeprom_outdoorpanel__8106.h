#pragma once

#include "eeprom__base.h"
#include "eeprom__section_camera_advanced_settings.h"
#include "eeprom__section_door_panel_common_settings.h"
#include "eeprom__section_http_server_settings.h"
#include "eeprom__section_input_settings.h"
#include "eeprom__section_network_advanced_settings.h"
#include "eeprom__section_norva_cloud_settings.h"
#include "eeprom__section_norva_cloud_sip_settings.h"
#include "eeprom__section_outputs_settings.h"
#include "eeprom__section_rfid_reader_settings.h"
#include "eeprom__section_rtsp_server_settings.h"
#include "eeprom__section_sip_settings.h"
#include "eeprom__section_sip_settings_codec.h"
#include "eeprom__section_sip_settings_dtmf.h"
#include "eeprom__section_wiegand_settings.h"
#include "outdoorpanel128kfields.h"
#include "outdoorpanelapartmentcalls.h"

#include <QString>

#include <cstdint>

// Settings image of the 8106 outdoor panel (model ID 26, "8106V"), a large panel that calls
// apartments by ID: 128 KB held inside the object, with its sections, the bell and enter buttons
// and the home screen (OutdoorPanelApartmentCalls, as on the 8102), the call times and an MQTT
// block of its own place (OutdoorPanel128kFields). It has no call-button tables. The constructor
// does not fill the image.
class Eeprom_OutdoorPanel__8106 : public virtual eeprom__base,
                                  public virtual OutdoorPanel128kFields,
                                  public virtual OutdoorPanelApartmentCalls,
                                  public virtual eeprom__section_door_panel_common_settings,
                                  public virtual eeprom__section_norva_cloud_sip_settings,
                                  public virtual eeprom__section_sip_settings_dtmf,
                                  public virtual eeprom__section_norva_cloud_settings,
                                  public virtual eeprom__section_sip_settings_codec,
                                  public virtual eeprom__section_camera_advanced_settings,
                                  public virtual eeprom__section_network_advanced_settings,
                                  public virtual eeprom__section_outputs_settings,
                                  public virtual eeprom__section_sip_settings,
                                  public virtual eeprom__section_rtsp_server_settings,
                                  public virtual eeprom__section_rfid_reader_settings,
                                  public virtual eeprom__section_http_server_settings,
                                  public virtual eeprom__section_wiegand_settings
{
public:
    static constexpr uint32_t ImageSize = 131072;
    static constexpr uint16_t ModelId = 26;

    static constexpr uint32_t DoorPanelCommonSettingsOffset = 18176;
    static constexpr uint32_t NorvaCloudSipSettingsOffset = 6576;
    static constexpr uint32_t SipSettingsDtmfOffset = 12544;
    static constexpr uint32_t NorvaCloudSettingsOffset = 8704;
    static constexpr uint32_t SipSettingsCodecOffset = 13568;
    static constexpr uint32_t CameraAdvancedSettingsOffset = 6016;
    static constexpr uint32_t NetworkAdvancedSettingsOffset = 17808;
    static constexpr uint32_t OutputsSettingsOffset = 4608;
    static constexpr uint32_t SipSettingsOffset = 9472;
    static constexpr uint32_t RtspServerSettingsOffset = 14080;
    static constexpr uint32_t RfidReaderSettingsOffset = 16384;
    static constexpr uint32_t HttpServerSettingsOffset = 14720;
    static constexpr uint32_t WiegandSettingsOffset = 16640;
    static constexpr uint32_t Input1Offset = 17152;
    static constexpr uint32_t Input2Offset = 17280;

    static constexpr uint32_t MqttBlock = 7680;
    static constexpr uint32_t BellButtonAptIdToCall = 1280;
    static constexpr uint32_t EnterButtonAptIdToCall = 1344;
    static constexpr uint32_t HomeScreenRow0Text = 1536;
    static constexpr uint32_t HomeScreenRow1Text = 1600;
    static constexpr uint32_t HomeScreenRow2Text = 1664;
    static constexpr uint32_t TextSlotSize = 64; // the text slots lie 64 bytes apart
    static constexpr uint32_t HomeScreenRow0TextSize = 1732;
    static constexpr uint32_t HomeScreenRow1TextSize = 1736;
    static constexpr uint32_t HomeScreenRow2TextSize = 1740;

    Eeprom_OutdoorPanel__8106();
    ~Eeprom_OutdoorPanel__8106();
    Eeprom_OutdoorPanel__8106(const Eeprom_OutdoorPanel__8106&) = delete;
    Eeprom_OutdoorPanel__8106& operator=(const Eeprom_OutdoorPanel__8106&) = delete;

    // The menu language lives in the door-panel common section on this model.
    void Set_DeviceLanguageIdx(unsigned char index);

    // Only the relays refer to other devices on this model.
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp, const char* oldDescription,
                                       uint16_t newId, const unsigned char* newIp,
                                       const char* newDescription);

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize] = {};
};
