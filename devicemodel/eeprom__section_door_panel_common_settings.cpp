#include "eeprom__section_door_panel_common_settings.h"

namespace {

constexpr uint16_t ModelId8101 = 28;

constexpr uint32_t VideoQualityToTzMonitor = 0;
constexpr uint32_t VideoQualityToLanVoipClient = 16;
constexpr uint32_t VideoQualityToWanVoipClient = 24;
constexpr uint32_t NoiseAttenuation = 36;
constexpr uint32_t VoiceAnnunciations = 48;
constexpr uint32_t Relay1MessageIdx = 52;
constexpr uint32_t Relay2MessageIdx = 56;
constexpr uint32_t AnnunciationsLanguageIdx = 80;
constexpr uint32_t RingtoneVolume = 96;
constexpr uint32_t MicrophoneGain = 100;
constexpr uint32_t LoudspeakerGain = 104;
constexpr uint32_t DeviceLanguageIdx = 112;

} // namespace

eeprom__section_door_panel_common_settings::eeprom__section_door_panel_common_settings(unsigned char* image,
                                                                                       uint32_t imageSize,
                                                                                       uint32_t sectionOffset)
    : eeprom__section_door_panel_common_settings(image, imageSize, sectionOffset,
                                                 eeprom__base(image, imageSize).Get_BaseSettings__ModelId() ==
                                                     ModelId8101)
{
}

eeprom__section_door_panel_common_settings::eeprom__section_door_panel_common_settings(
    unsigned char* image, uint32_t imageSize, uint32_t sectionOffset, bool videoQualityNotAvailable)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset),
      m_videoQualityNotAvailable(videoQualityNotAvailable)
{
}

uint32_t eeprom__section_door_panel_common_settings::getVideoQuality(uint32_t field) const
{
    if (m_videoQualityNotAvailable)
        return 0;
    return Get_UInt32FromEEPROM(m_sectionOffset + field);
}

void eeprom__section_door_panel_common_settings::setVideoQuality(uint32_t field, uint32_t quality)
{
    if (m_videoQualityNotAvailable)
        return;
    Set_UInt32OnEEPROM(m_sectionOffset + field, quality);
}

uint32_t
eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor() const
{
    return getVideoQuality(VideoQualityToTzMonitor);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(
    uint32_t quality)
{
    setVideoQuality(VideoQualityToTzMonitor, quality);
}

uint32_t
eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient() const
{
    return getVideoQuality(VideoQualityToLanVoipClient);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(
    uint32_t quality)
{
    setVideoQuality(VideoQualityToLanVoipClient, quality);
}

uint32_t
eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient() const
{
    return getVideoQuality(VideoQualityToWanVoipClient);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(
    uint32_t quality)
{
    setVideoQuality(VideoQualityToWanVoipClient, quality);
}

bool eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + NoiseAttenuation) == 1;
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__NoiseAttenuation(bool enabled)
{
    Set_ByteOnEEPROM(m_sectionOffset + NoiseAttenuation, enabled ? 1 : 0);
}

bool eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__VoiceAnnunciations() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + VoiceAnnunciations) == 1;
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__VoiceAnnunciations(bool enabled)
{
    Set_ByteOnEEPROM(m_sectionOffset + VoiceAnnunciations, enabled ? 1 : 0);
}

unsigned char eeprom__section_door_panel_common_settings::
    Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay1MessageIdx);
}

void eeprom__section_door_panel_common_settings::
    Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay1MessageIdx, index);
}

unsigned char eeprom__section_door_panel_common_settings::
    Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay2MessageIdx);
}

void eeprom__section_door_panel_common_settings::
    Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay2MessageIdx, index);
}

unsigned char
eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx()
    const
{
    return Get_ByteFromEEPROM(m_sectionOffset + AnnunciationsLanguageIdx);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx(
    unsigned char index)
{
    Set_ByteOnEEPROM(m_sectionOffset + AnnunciationsLanguageIdx, index);
}

unsigned char eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__RingtoneVolume() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + RingtoneVolume);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__RingtoneVolume(
    unsigned char volume)
{
    Set_ByteOnEEPROM(m_sectionOffset + RingtoneVolume, volume);
}

unsigned char eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__MicrophoneGain() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + MicrophoneGain);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__MicrophoneGain(
    unsigned char gain)
{
    Set_ByteOnEEPROM(m_sectionOffset + MicrophoneGain, gain);
}

unsigned char eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__LoudspeakerGain() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + LoudspeakerGain);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__LoudspeakerGain(
    unsigned char gain)
{
    Set_ByteOnEEPROM(m_sectionOffset + LoudspeakerGain, gain);
}

unsigned char
eeprom__section_door_panel_common_settings::Get_DoorPanelCommonSettings__DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + DeviceLanguageIdx);
}

void eeprom__section_door_panel_common_settings::Set_DoorPanelCommonSettings__DeviceLanguageIdx(
    unsigned char index)
{
    Set_ByteOnEEPROM(m_sectionOffset + DeviceLanguageIdx, index);
}
