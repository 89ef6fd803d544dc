#pragma once

#include "eeprom__base.h"
#include "eeprom__section_input_settings.h"
#include "eeprom__section_network_advanced_settings.h"
#include "eeprom__section_norva_cloud_settings.h"
#include "eeprom__section_output_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"
#include "eeprom__section_sip_settings.h"
#include "eeprom__section_sip_settings_codec.h"
#include "eeprom__section_sip_settings_dtmf.h"
#include "modelfields.h"

#include <QString>

#include <cstdint>

// Settings image of the video intercoms 8113, 8114 and 8115 (model IDs 17, 19, 21), which share
// one 32768-byte layout. The image lives inside the object; the model fields outside the
// sections are little-endian, unlike the sections' numbers.
class Eeprom_Intercom : public virtual eeprom__base,
                        public virtual eeprom__section_norva_cloud_settings,
                        public virtual eeprom__section_network_advanced_settings,
                        public virtual eeprom__section_ringtone_repeater_settings,
                        public virtual eeprom__section_sip_settings,
                        public virtual eeprom__section_sip_settings_dtmf,
                        public virtual eeprom__section_sip_settings_codec
{
public:
    static constexpr uint32_t ImageSize = 32768;
    static constexpr const uint32_t (&PrivacyModeTimeTable)[ModelFields::PrivacyModeTimeCount] =
        ModelFields::PrivacyModeTimeTable;

    Eeprom_Intercom();
    // A copy gets its own image (the bytes of the other's) and its own views over it.
    Eeprom_Intercom(const Eeprom_Intercom& other);
    Eeprom_Intercom& operator=(const Eeprom_Intercom& other);
    ~Eeprom_Intercom();

    uint16_t Get_CallingMaxTime() const;
    uint16_t Get_RingingMaxTime() const;
    void Set_RingingMaxTime(uint16_t seconds);
    uint32_t Get_PrivacyModeTime() const;
    void Set_PrivacyModeTime(uint32_t seconds);
    int Get_PrivacyModeTime_CmbIdx() const;
    void Set_PrivacyModeTime_CmbIdx(int index);
    unsigned char Get_NumberOfRings() const;
    void Set_NumberOfRings(unsigned char rings);
    unsigned char Get_RingMelodyIndex() const;
    void Set_RingMelodyIndex(unsigned char index);
    bool Get_StartMuteAudioFromMeInCameraRecall() const;
    void Set_StartMuteAudioFromMeInCameraRecall(unsigned char value);
    unsigned char Get_DeviceLanguageIdx() const;
    void Set_DeviceLanguageIdx(unsigned char index);
    unsigned char Get_UiStyle() const;
    void Set_UiStyle(unsigned char style);
    bool Get_NoiseAttenuation() const;
    void Set_NoiseAttenuation(unsigned char value);
    QString Get_AdminPassword() const;
    void Set_AdminPassword(const QString& password);
    uint16_t Get_MirtaPort() const;

    // Points every reference to the old device (ringtone repeater in remote mode, remotized
    // outputs) at the new one; true when one was found, so the image must be stored.
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                       const char* oldDescription, uint16_t newId,
                                       const unsigned char newIp[4], const char* newDescription);

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;
    eeprom__section_output_settings* OUT1;
    eeprom__section_output_settings* OUT2;

private:
    unsigned char m_image[ImageSize];
};
