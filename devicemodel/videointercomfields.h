#pragma once

#include "eeprom__base.h"
#include "modelfields.h"

#include <QString>

#include <cstdint>

class eeprom__section_output_settings;
class eeprom__section_ringtone_repeater_settings;

// The part of the video intercoms' images (8113/8114/8115, 8116, 8117) that they share to the
// byte: the sections they all have lie at the same offsets, and the model fields outside them
// too, little-endian unlike the sections' numbers. Each model class derives from it beside its
// sections and names itself in the debug lines.
class VideoIntercomFields : public virtual eeprom__base
{
public:
    static constexpr uint32_t NorvaCloudSettingsOffset = 0x2E50;
    static constexpr uint32_t NetworkAdvancedSettingsOffset = 0x2F00;
    static constexpr uint32_t RingtoneRepeaterSettingsOffset = 0x3000;
    static constexpr uint32_t Input1Offset = 0x3400;
    static constexpr uint32_t Input2Offset = 0x3450;
    static constexpr uint32_t Output1Offset = 0x3500;
    static constexpr uint32_t Output2Offset = 0x3550;

    static constexpr const uint32_t (&PrivacyModeTimeTable)[ModelFields::PrivacyModeTimeCount] =
        ModelFields::PrivacyModeTimeTable;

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

protected:
    // `modelName` is the model class's name, as its debug lines print it.
    explicit VideoIntercomFields(const char* modelName);
    ~VideoIntercomFields() = default;

    // Points the ringtone repeater (in remote mode) and the remotized outputs aimed at the old
    // device at the new one; true when one was found, so the image must be stored.
    static bool replaceInReferences(eeprom__section_ringtone_repeater_settings& repeater,
                                    eeprom__section_output_settings& out1,
                                    eeprom__section_output_settings& out2, uint16_t oldId,
                                    const unsigned char* oldIp, const char* oldDescription, uint16_t newId,
                                    const unsigned char* newIp, const char* newDescription);

private:
    const char* m_modelName;
};
