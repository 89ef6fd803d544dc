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
#include "outdoorpanelcallbuttons.h"

#include <QString>

#include <cstdint>

// Settings image of the 8109 outdoor panel (model ID 25), a large panel with call buttons: 128 KB
// held inside the object. It shares the call-button tables (OutdoorPanelCallButtons) and the MQTT
// block of the 8107 at the same offsets, its call times and MQTT accessors with the other 128 KB
// panels (OutdoorPanel128kFields). Its audio, video-quality and announcement settings live in the
// door-panel common section, and its camera stores levels as they are. The constructor does not
// fill the image.
class Eeprom_OutdoorPanel__8109 : public virtual eeprom__base,
                                  public virtual OutdoorPanel128kFields,
                                  public virtual OutdoorPanelCallButtons,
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
    static constexpr uint16_t ModelId = 25;

    static constexpr uint32_t DoorPanelCommonSettingsOffset = 18688;
    static constexpr uint32_t NorvaCloudSipSettingsOffset = 6064;
    static constexpr uint32_t SipSettingsDtmfOffset = 9808;
    static constexpr uint32_t NorvaCloudSettingsOffset = 9984;
    static constexpr uint32_t SipSettingsCodecOffset = 10272;
    static constexpr uint32_t CameraAdvancedSettingsOffset = 6016;
    static constexpr uint32_t NetworkAdvancedSettingsOffset = 10496;
    static constexpr uint32_t OutputsSettingsOffset = 17408;
    static constexpr uint32_t SipSettingsOffset = 14080;
    static constexpr uint32_t RtspServerSettingsOffset = 15616;
    static constexpr uint32_t RfidReaderSettingsOffset = 15872;
    static constexpr uint32_t HttpServerSettingsOffset = 16000;
    static constexpr uint32_t WiegandSettingsOffset = 19712;
    static constexpr uint32_t Input1Offset = 16640;
    static constexpr uint32_t Input2Offset = 16768;

    Eeprom_OutdoorPanel__8109();
    ~Eeprom_OutdoorPanel__8109();
    Eeprom_OutdoorPanel__8109(const Eeprom_OutdoorPanel__8109&) = delete;
    Eeprom_OutdoorPanel__8109& operator=(const Eeprom_OutdoorPanel__8109&) = delete;

    // No display language on this model.
    unsigned char Get_DeviceLanguageIdx() const;
    // No button-count field on this model: always all 44 buttons.
    unsigned char Get_NumberOfButtons() const;

    // The descriptions are not compared: a device is its ID and address here.
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp, const char* oldDescription,
                                       uint16_t newId, const unsigned char* newIp,
                                       const char* newDescription);

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize] = {};
};
