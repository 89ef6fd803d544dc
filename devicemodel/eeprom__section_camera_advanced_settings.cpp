#include "eeprom__section_camera_advanced_settings.h"
#include "platform/lumaqlog.h"

#include <QDebug>

namespace {

// Camera register value of each level 0 to 10.
const unsigned char kBrightness[11] = {251, 0, 10, 20, 25, 32, 49, 66, 83, 100, 117};
const unsigned char kContrast[11] = {30, 35, 45, 50, 55, 62, 97, 132, 167, 202, 237};
const unsigned char kSaturation[11] = {15, 25, 40, 55, 70, 96, 126, 156, 186, 216, 246};

} // namespace

eeprom__section_camera_advanced_settings::eeprom__section_camera_advanced_settings(unsigned char* image,
                                                                                   uint32_t imageSize,
                                                                                   uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset),
      m_levelIsStoredAsIs(modelStoresLevelAsIs(eeprom__base(image, imageSize).Get_BaseSettings__ModelId()))
{
}

eeprom__section_camera_advanced_settings::eeprom__section_camera_advanced_settings(unsigned char* image,
                                                                                   uint32_t imageSize,
                                                                                   uint32_t sectionOffset,
                                                                                   bool levelIsStoredAsIs)
    : eeprom__base(image, imageSize), m_offset(sectionOffset), m_levelIsStoredAsIs(levelIsStoredAsIs)
{
}

unsigned char eeprom__section_camera_advanced_settings::readLevel(uint32_t field, const unsigned char* table,
                                                                  const char* getter) const
{
    const unsigned char stored = Get_ByteFromEEPROM(m_offset + field);
    if (m_levelIsStoredAsIs)
        return stored <= MaxLevel ? stored : 0;
    for (unsigned char level = 0; level <= MaxLevel; ++level) {
        if (table[level] == stored)
            return level;
    }
    qCDebug(lumaqDebug).nospace().noquote() << "ERROR IN eeprom__section_camera_advanced_settings::" << getter << "()";
    return 0;
}

bool eeprom__section_camera_advanced_settings::storesLevel(uint32_t field) const
{
    const unsigned char stored = Get_ByteFromEEPROM(m_offset + field);
    if (m_levelIsStoredAsIs)
        return stored <= MaxLevel;
    const unsigned char* table = field == Brightness ? kBrightness : field == Contrast ? kContrast : kSaturation;
    for (unsigned char level = 0; level <= MaxLevel; ++level) {
        if (table[level] == stored)
            return true;
    }
    return false;
}

void eeprom__section_camera_advanced_settings::writeLevel(uint32_t field, const unsigned char* table,
                                                          unsigned char level, const char* setter)
{
    if (level > MaxLevel) {
        qCDebug(lumaqDebug).nospace().noquote() << "ERROR IN eeprom__section_camera_advanced_settings::" << setter;
        return;
    }
    Set_ByteOnEEPROM(m_offset + field, m_levelIsStoredAsIs ? level : table[level]);
}

unsigned char
eeprom__section_camera_advanced_settings::Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel() const
{
    return readLevel(Brightness, kBrightness, "Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel");
}

void eeprom__section_camera_advanced_settings::Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(
    unsigned char level)
{
    writeLevel(Brightness, kBrightness, level, "Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel");
}

unsigned char
eeprom__section_camera_advanced_settings::Get_AdvancedCameraSettings_OnboardCameraContrastLevel() const
{
    return readLevel(Contrast, kContrast, "Get_AdvancedCameraSettings_OnboardCameraContrastLevel");
}

void eeprom__section_camera_advanced_settings::Set_AdvancedCameraSettings_OnboardCameraContrastLevel(
    unsigned char level)
{
    writeLevel(Contrast, kContrast, level, "Set_AdvancedCameraSettings_OnboardCameraContrastLevel");
}

unsigned char
eeprom__section_camera_advanced_settings::Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel() const
{
    return readLevel(SaturationV, kSaturation, "Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel");
}

void eeprom__section_camera_advanced_settings::Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(
    unsigned char level)
{
    writeLevel(SaturationV, kSaturation, level, "Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel");
}

unsigned char
eeprom__section_camera_advanced_settings::Get_AdvancedCameraSettings_OnboardCameraSaturationULevel() const
{
    return readLevel(SaturationU, kSaturation, "Get_AdvancedCameraSettings_OnboardCameraSaturationULevel");
}

void eeprom__section_camera_advanced_settings::Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(
    unsigned char level)
{
    writeLevel(SaturationU, kSaturation, level, "Set_AdvancedCameraSettings_OnboardCameraSaturationULevel");
}
