#pragma once

#include "eeprom__base.h"
#include "eeprom__section_input_settings.h"
#include "eeprom__section_network_advanced_settings.h"
#include "eeprom__section_norva_cloud_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"
#include "eeprom__section_sip_settings.h"
#include "eeprom__section_sip_settings_dtmf.h"
#include "modelfields.h"

#include <QString>

#include <cstdint>

// Settings image of the audio intercom 8118 (model ID 22): 32768 bytes held inside the object.
// Its fields mean what the video intercoms' fields mean but lie elsewhere; it has no relay
// outputs, screen style, language or camera-recall fields.
class Eeprom_Audio_Intercom : public virtual eeprom__base,
                              public virtual eeprom__section_network_advanced_settings,
                              public virtual eeprom__section_ringtone_repeater_settings,
                              public virtual eeprom__section_norva_cloud_settings,
                              public virtual eeprom__section_sip_settings,
                              public virtual eeprom__section_sip_settings_dtmf
{
public:
    static constexpr uint32_t ImageSize = 32768;
    static constexpr const uint32_t (&PrivacyModeTimeTable)[ModelFields::PrivacyModeTimeCount] =
        ModelFields::PrivacyModeTimeTable;

    Eeprom_Audio_Intercom();
    // A copy gets its own image (the bytes of the other's) and its own views over it.
    Eeprom_Audio_Intercom(const Eeprom_Audio_Intercom& other);
    Eeprom_Audio_Intercom& operator=(const Eeprom_Audio_Intercom& other);
    ~Eeprom_Audio_Intercom();

    uint16_t Get_CallingMaxTime() const;
    uint16_t Get_RingingMaxTime() const;
    void Set_RingingMaxTime(uint16_t seconds);
    unsigned char Get_NumberOfRings() const;
    void Set_NumberOfRings(unsigned char rings);
    unsigned char Get_RingMelodyIndex() const;
    void Set_RingMelodyIndex(unsigned char index);
    uint32_t Get_PrivacyModeTime() const;
    void Set_PrivacyModeTime(uint32_t seconds);
    int Get_PrivacyModeTime_CmbIdx() const;
    void Set_PrivacyModeTime_CmbIdx(int index);
    bool Get_NoiseAttenuation() const;
    void Set_NoiseAttenuation(unsigned char value);
    QString Get_AdminPassword() const;
    void Set_AdminPassword(const QString& password);

    // The ringtone repeater's remote relay is the one reference to another device.
    bool Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                       const char* oldDescription, uint16_t newId,
                                       const unsigned char newIp[4], const char* newDescription);
    void Remove_DeviceFromAllReferences(uint16_t deviceId);

    eeprom__section_input_settings* IN1;
    eeprom__section_input_settings* IN2;

private:
    unsigned char m_image[ImageSize];
};
