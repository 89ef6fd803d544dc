#pragma once

#include "eeprom__base.h"

#include <cstdint>

// Brightness, contrast and colour saturation of an outdoor panel's onboard camera. Callers deal
// in levels 0 to 10; the 8109 and 8106V store the level itself, the other models the camera
// register value that the level stands for.
class eeprom__section_camera_advanced_settings : public virtual eeprom__base
{
public:
    // Stand-alone over a filled image: the storage form follows the image's model ID.
    eeprom__section_camera_advanced_settings(unsigned char* image, uint32_t imageSize,
                                             uint32_t sectionOffset);
    // Inside a model object, whose image is not filled yet: the model class names the form.
    eeprom__section_camera_advanced_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset,
                                             bool levelIsStoredAsIs);

    unsigned char Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel() const;
    void Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(unsigned char level);
    unsigned char Get_AdvancedCameraSettings_OnboardCameraContrastLevel() const;
    void Set_AdvancedCameraSettings_OnboardCameraContrastLevel(unsigned char level);
    unsigned char Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel() const;
    void Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(unsigned char level);
    unsigned char Get_AdvancedCameraSettings_OnboardCameraSaturationULevel() const;
    void Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(unsigned char level);

    bool levelIsStoredAsIs() const { return m_levelIsStoredAsIs; }
    // True when the byte of `field` (Brightness, Contrast, SaturationV or SaturationU) is one of
    // its levels; the getters read any other byte as level 0.
    bool storesLevel(uint32_t field) const;

    static bool modelStoresLevelAsIs(uint16_t modelId) { return modelId == 25 || modelId == 26; }

    static constexpr uint32_t Brightness = 0;
    static constexpr uint32_t Contrast = 1;
    static constexpr uint32_t SaturationV = 2;
    static constexpr uint32_t SaturationU = 3;
    static constexpr unsigned char MaxLevel = 10;

private:
    unsigned char readLevel(uint32_t field, const unsigned char* table, const char* getter) const;
    void writeLevel(uint32_t field, const unsigned char* table, unsigned char level, const char* setter);

    uint32_t m_offset;
    bool m_levelIsStoredAsIs;
};
