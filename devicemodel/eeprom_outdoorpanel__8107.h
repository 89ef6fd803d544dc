#pragma once

#include "eeprom__base.h"
#include "eeprom__section_camera_advanced_settings.h"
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
#include "eeprom_outdoorpanel.h"
#include "outdoorpanel32kfields.h"
#include "outdoorpanelcallbuttons.h"

#include <QString>

#include <cstdint>

// Settings image of the 8107 outdoor panel (model ID 16), a panel with call buttons: 32 KB held
// inside the object, with its sections, its call-button table, per-button SIP call targets,
// cascade rows and cloud call flags (OutdoorPanelCallButtons, as on the 8101 and 8109). The
// Eeprom_OutdoorPanel fields it shares with the 8102 come from OutdoorPanel32kFields. The
// constructor does not fill the image; copy a device's image in with Set_EepromMapData or read
// the device into Get_EepromMapPointer().
class Eeprom_OutdoorPanel__8107 final : public virtual eeprom__base,
                                  public virtual Eeprom_OutdoorPanel,
                                  public virtual OutdoorPanel32kFields,
                                  public virtual OutdoorPanelCallButtons,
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
                                  public virtual eeprom__section_http_server_settings
{
public:
    static constexpr uint32_t ImageSize = 32768;
    static constexpr uint16_t ModelId = 16;

    static constexpr uint32_t NorvaCloudSipSettingsOffset = 6064;
    static constexpr uint32_t SipSettingsDtmfOffset = 9808;
    static constexpr uint32_t NorvaCloudSettingsOffset = 9984;
    static constexpr uint32_t SipSettingsCodecOffset = 10272;
    static constexpr uint32_t CameraAdvancedSettingsOffset = 6016;
    static constexpr uint32_t NetworkAdvancedSettingsOffset = 10496;
    static constexpr uint32_t OutputsSettingsOffset = 5632;
    static constexpr uint32_t SipSettingsOffset = 14080;
    static constexpr uint32_t RtspServerSettingsOffset = 15616;
    static constexpr uint32_t RfidReaderSettingsOffset = 15872;
    static constexpr uint32_t HttpServerSettingsOffset = 16000;
    static constexpr uint32_t Input1Offset = 16640;
    static constexpr uint32_t Input2Offset = 16768;

    Eeprom_OutdoorPanel__8107();
    ~Eeprom_OutdoorPanel__8107();
    Eeprom_OutdoorPanel__8107(const Eeprom_OutdoorPanel__8107&) = delete;
    Eeprom_OutdoorPanel__8107& operator=(const Eeprom_OutdoorPanel__8107&) = delete;

    // Eeprom_OutdoorPanel members in which it differs from the 8102
    bool IsMqttBrokerUnreachableWithoutGateway() const override;
    unsigned char Get_DeviceLanguageIdx() const override;
    void Set_DeviceLanguageIdx(unsigned char index) override;
    void Remove_DeviceFromAllReferences(uint16_t deviceId) override;
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp, const char* oldDescription,
                                       uint16_t newId, const unsigned char* newIp,
                                       const char* newDescription) override;

    // The number of call buttons, as the image stores it.
    unsigned char Get_NumberOfButtons() const;

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize] = {};
};
