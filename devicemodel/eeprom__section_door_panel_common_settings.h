#pragma once

#include "eeprom__base.h"

#include <cstdint>

// Audio, video-quality, voice-announcement and language settings of the outdoor panels 8101,
// 8106 and 8109. The 8101 has no video-quality settings: its three fields read 0 and are never
// written.
class eeprom__section_door_panel_common_settings : public virtual eeprom__base
{
public:
    // Stand-alone over an existing image: the video-quality flag comes from the image's model ID.
    eeprom__section_door_panel_common_settings(unsigned char* image, uint32_t imageSize,
                                               uint32_t sectionOffset);
    // Inside a model object, whose image is not filled yet: the model class gives the flag.
    eeprom__section_door_panel_common_settings(unsigned char* image, uint32_t imageSize,
                                               uint32_t sectionOffset, bool videoQualityNotAvailable);

    bool Get_DoorPanelCommonSettings__VideoQualityNotAvailable() const { return m_videoQualityNotAvailable; }

    uint32_t Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor() const;
    void Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(uint32_t quality);
    uint32_t Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient() const;
    void Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(uint32_t quality);
    uint32_t Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient() const;
    void Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(uint32_t quality);

    bool Get_DoorPanelCommonSettings__NoiseAttenuation() const;
    void Set_DoorPanelCommonSettings__NoiseAttenuation(bool enabled);
    bool Get_DoorPanelCommonSettings__VoiceAnnunciations() const;
    void Set_DoorPanelCommonSettings__VoiceAnnunciations(bool enabled);
    unsigned char Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx() const;
    void Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx(unsigned char index);
    unsigned char Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx() const;
    void Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx(unsigned char index);
    unsigned char Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx() const;
    void Set_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx(unsigned char index);
    unsigned char Get_DoorPanelCommonSettings__RingtoneVolume() const;
    void Set_DoorPanelCommonSettings__RingtoneVolume(unsigned char volume);
    unsigned char Get_DoorPanelCommonSettings__MicrophoneGain() const;
    void Set_DoorPanelCommonSettings__MicrophoneGain(unsigned char gain);
    unsigned char Get_DoorPanelCommonSettings__LoudspeakerGain() const;
    void Set_DoorPanelCommonSettings__LoudspeakerGain(unsigned char gain);
    unsigned char Get_DoorPanelCommonSettings__DeviceLanguageIdx() const;
    void Set_DoorPanelCommonSettings__DeviceLanguageIdx(unsigned char index);

private:
    uint32_t getVideoQuality(uint32_t field) const;
    void setVideoQuality(uint32_t field, uint32_t quality);

    uint32_t m_sectionOffset;
    bool m_videoQualityNotAvailable;
};
