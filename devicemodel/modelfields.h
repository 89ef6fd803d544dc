#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

class eeprom__section_output_settings;
class eeprom__section_ringtone_repeater_settings;

// Field rules that several model classes share: the little-endian model fields, the privacy-time
// list of the intercoms, the 4-character administrator password and the retargeting of the
// references that a ringtone repeater or a remotized output keeps to another device.
class ModelFields
{
public:
    // Privacy time in seconds by list index; 0 means no time limit.
    static constexpr int PrivacyModeTimeCount = 17;
    static constexpr uint32_t PrivacyModeTimeTable[PrivacyModeTimeCount] = {
        0,     3600,  5400,  7200,  9000,  10800, 14400, 21600, 28800,
        36000, 43200, 50400, 57600, 64800, 72000, 79200, 86400};

    static uint16_t getLe16(const eeprom__base& image, uint32_t offset);
    static void setLe16(eeprom__base& image, uint32_t offset, uint16_t value);
    static uint32_t getLe32(const eeprom__base& image, uint32_t offset);
    static void setLe32(eeprom__base& image, uint32_t offset, uint32_t value);

    // The list index of the stored seconds; a value not in the list gives 0 and `errorLine`.
    static int privacyIndexOf(uint32_t seconds, const char* errorLine);
    // The seconds of a list index; false (and one debug line naming `accessor`) outside 0 to 16.
    static bool privacySecondsOf(int index, uint32_t* seconds, const char* accessor);

    static QString getAdminPassword(const eeprom__base& image, uint32_t offset);
    static void setAdminPassword(eeprom__base& image, uint32_t offset, const QString& password);

    // True when the identities differ in ID, address or (when compareNames) name.
    static bool identityChanged(uint16_t oldId, const unsigned char* oldIp, const char* oldName,
                                uint16_t newId, const unsigned char* newIp, const char* newName,
                                bool compareNames);

    // A repeater in remote-relay mode aimed at the old ID and address takes the new ones.
    static bool retargetRepeater(eeprom__section_ringtone_repeater_settings& repeater, uint16_t oldId,
                                 const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp);
    // A remotized output aimed at the old ID and address takes the new ones.
    static bool retargetOutput(eeprom__section_output_settings& output, uint16_t oldId,
                               const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp);
    // A repeater in remote-relay mode aimed at the device is disabled and aimed at nothing.
    static void releaseRepeater(eeprom__section_ringtone_repeater_settings& repeater, uint16_t deviceId);
    // A remotized output aimed at the device becomes a local output aimed at nothing.
    static void releaseOutput(eeprom__section_output_settings& output, uint16_t deviceId);
};
