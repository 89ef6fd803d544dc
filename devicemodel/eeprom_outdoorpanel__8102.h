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
#include "eeprom__section_wiegand_settings.h"
#include "eeprom_outdoorpanel.h"
#include "outdoorpanel32kfields.h"
#include "outdoorpanelapartmentcalls.h"

#include <QString>

#include <cstdint>

// Settings image of the 8102 outdoor panel (model ID 18, "8102V"), a panel that calls apartments
// by ID: 32 KB held inside the object, with its sections, the bell and enter buttons and the
// home screen (OutdoorPanelApartmentCalls, as on the 8106). The Eeprom_OutdoorPanel fields it
// shares with the 8107 come from OutdoorPanel32kFields. It has no call-button tables. The
// constructor does not fill the image; copy a device's image in with Set_EepromMapData or read
// the device into Get_EepromMapPointer().
class Eeprom_OutdoorPanel__8102 final : public virtual eeprom__base,
                                  public virtual Eeprom_OutdoorPanel,
                                  public virtual OutdoorPanel32kFields,
                                  public virtual OutdoorPanelApartmentCalls,
                                  public virtual eeprom__section_norva_cloud_sip_settings,
                                  public virtual eeprom__section_sip_settings_dtmf,
                                  public virtual eeprom__section_sip_settings_codec,
                                  public virtual eeprom__section_norva_cloud_settings,
                                  public virtual eeprom__section_rfid_reader_settings,
                                  public virtual eeprom__section_camera_advanced_settings,
                                  public virtual eeprom__section_network_advanced_settings,
                                  public virtual eeprom__section_outputs_settings,
                                  public virtual eeprom__section_sip_settings,
                                  public virtual eeprom__section_rtsp_server_settings,
                                  public virtual eeprom__section_http_server_settings,
                                  public virtual eeprom__section_wiegand_settings
{
public:
    static constexpr uint32_t ImageSize = 32768;
    static constexpr uint16_t ModelId = 18;

    static constexpr uint32_t NorvaCloudSipSettingsOffset = 6064;
    static constexpr uint32_t SipSettingsDtmfOffset = 9808;
    static constexpr uint32_t SipSettingsCodecOffset = 10272;
    static constexpr uint32_t NorvaCloudSettingsOffset = 9984;
    static constexpr uint32_t RfidReaderSettingsOffset = 10240;
    static constexpr uint32_t CameraAdvancedSettingsOffset = 6016;
    static constexpr uint32_t NetworkAdvancedSettingsOffset = 1168;
    static constexpr uint32_t OutputsSettingsOffset = 5632;
    static constexpr uint32_t SipSettingsOffset = 10752;
    static constexpr uint32_t RtspServerSettingsOffset = 12288;
    static constexpr uint32_t HttpServerSettingsOffset = 12672;
    static constexpr uint32_t WiegandSettingsOffset = 13312;
    static constexpr uint32_t Input1Offset = 13568;
    static constexpr uint32_t Input2Offset = 13696;

    static constexpr uint32_t BellButtonAptIdToCall = 1152;
    static constexpr uint32_t EnterButtonAptIdToCall = 1160;
    static constexpr uint32_t AptIdSlotSize = 8;
    static constexpr uint32_t HomeScreenRow0Text = 1280;
    static constexpr uint32_t HomeScreenRow1Text = 1344;
    static constexpr uint32_t HomeScreenRow2Text = 1408;
    static constexpr uint32_t HomeScreenTextSlotSize = 64;
    static constexpr uint32_t HomeScreenRow0TextSize = 1476;
    static constexpr uint32_t HomeScreenRow1TextSize = 1480;
    static constexpr uint32_t HomeScreenRow2TextSize = 1484;

    Eeprom_OutdoorPanel__8102();
    ~Eeprom_OutdoorPanel__8102();
    Eeprom_OutdoorPanel__8102(const Eeprom_OutdoorPanel__8102&) = delete;
    Eeprom_OutdoorPanel__8102& operator=(const Eeprom_OutdoorPanel__8102&) = delete;

    // Eeprom_OutdoorPanel members in which it differs from the 8107
    bool IsMqttBrokerUnreachableWithoutGateway() const override;
    unsigned char Get_DeviceLanguageIdx() const override;
    void Set_DeviceLanguageIdx(unsigned char index) override;
    void Remove_DeviceFromAllReferences(uint16_t deviceId) override;
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp, const char* oldDescription,
                                       uint16_t newId, const unsigned char* newIp,
                                       const char* newDescription) override;

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize] = {};
};
