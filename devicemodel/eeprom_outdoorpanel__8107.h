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

#include <QString>

#include <cstdint>

// Settings image of the 8107 outdoor panel (model ID 16), a panel with call buttons: 32 KB held
// inside the object, with its sections, its call-button table, per-button SIP call targets,
// cascade rows and cloud call flags. The constructor does not fill the image; copy a device's
// image in with Set_EepromMapData or read the device into Get_EepromMapPointer().
class Eeprom_OutdoorPanel__8107 : public virtual eeprom__base,
                                  public virtual Eeprom_OutdoorPanel,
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

    // Eeprom_OutdoorPanel
    bool IsMqttBrokerUnreachableWithoutGateway() const override;
    unsigned char Get_VideoQuality__ToTzMonitor() const override;
    unsigned char Get_VideoQuality__ToLanVoipClient() const override;
    unsigned char Get_VideoQuality__ToWanVoipClient() const override;
    unsigned char Get_RingtoneVolume() const override;
    unsigned char Get_MicrophoneGain() const override;
    unsigned char Get_LoudspeakerGain() const override;
    bool Get_ExternalCameraIsConnected() const override;
    unsigned char Get_DefaultCameraId() const override;
    uint16_t Get_CallingMaxTime() const override;
    uint16_t Get_RingingMaxTime() const override;
    bool Get_VoiceAnnunciations() const override;
    unsigned char Get_VoiceAnnunciations_Relay1_MessageIdx() const override;
    unsigned char Get_VoiceAnnunciations_Relay2_MessageIdx() const override;
    unsigned char Get_VoiceAnnunciations_LanguageIdx() const override;
    bool Get_NoiseAttenuation() const override;
    unsigned char Get_DeviceLanguageIdx() const override;
    QString Get_InternalCameraName() const override;
    QString Get_ExternalCameraName() const override;
    bool Get_MqttSettings__ClientIsEnabled() const override;
    QString Get_MqttSettings__BrokerIp() const override;
    uint16_t Get_MqttSettings__BrokerListenPort() const override;
    QString Get_MqttSettings__Topic() const override;
    void Remove_DeviceFromAllReferences(uint16_t deviceId) override;
    void Set_CallingMaxTime(uint16_t seconds) override;
    void Set_RingingMaxTime(uint16_t seconds) override;
    void Set_VideoQuality__ToTzMonitor(unsigned char level) override;
    void Set_VideoQuality__ToLanVoipClient(unsigned char level) override;
    void Set_VideoQuality__ToWanVoipClient(unsigned char level) override;
    void Set_RingtoneVolume(unsigned char level) override;
    void Set_InternalCameraName(const QString& name) override;
    void Set_ExternalCameraName(const QString& name) override;
    void Set_MicrophoneGain(unsigned char level) override;
    void Set_LoudspeakerGain(unsigned char level) override;
    void Set_ExternalCameraIsConnected(bool connected) override;
    void Set_DefaultCameraId(unsigned char cameraId) override;
    void Set_VoiceAnnunciations(bool enabled) override;
    void Set_VoiceAnnunciations_Relay1_MessageIdx(unsigned char index) override;
    void Set_VoiceAnnunciations_Relay2_MessageIdx(unsigned char index) override;
    void Set_VoiceAnnunciations_LanguageIdx(unsigned char index) override;
    void Set_NoiseAttenuation(bool enabled) override;
    void Set_DeviceLanguageIdx(unsigned char index) override;
    void Set_MqttSettings__ClientIsEnabled(bool enabled) override;
    void Set_MqttSettings__BrokerIp(const QString& ipAddress) override;
    void Set_MqttSettings__BrokerListenPort(const QString& port) override;
    void Set_MqttSettings__Topic(const QString& topic) override;
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp, const char* oldDescription,
                                       uint16_t newId, const unsigned char* newIp,
                                       const char* newDescription) override;

    // The 8107's own tables (button index 0 to 43).
    unsigned char Get_NumberOfButtons() const;
    bool Has_RfidReader() const;
    void Get_ButtonsIntercomsMap(unsigned char* buttonsIntercomsMap) const;
    unsigned char* Get_ButtonsIntercomsMap_Ptr() const;
    void Remove_ButtonsIntercomsMap_Element(unsigned char button, unsigned char target);
    unsigned char* Get_CascadeSettings_Ptr() const;
    unsigned char Get_SipAddressBookElement__Type(uint16_t button) const;
    QString Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t button) const;
    void Remove_SipAddressBookElement(uint16_t button);
    void Set_SipAddressBookElement__SipID_ToCall(uint16_t button, const QString& sipId);
    void Set_SipAddressBookElement__DirectIpAndPort_ToCall(uint16_t button, const QString& ipAndPort);
    void Set_NorvaCloud_ButtonCallEnabled(uint16_t button, bool enabled);

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize] = {};
};
