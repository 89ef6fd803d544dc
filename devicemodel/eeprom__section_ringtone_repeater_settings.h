#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

enum eeprom_ringtone_repeater_mode : unsigned char
{
    RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY = 1,
    RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY = 2,
    RINGTONE_REPEATER__MODE3__DISABLED = 3,
};

// Which relay repeats the ringtone of a call: one of the device's own (mode 1) or a relay of
// another device (mode 2, with that device's ID and address).
class eeprom__section_ringtone_repeater_settings : public virtual eeprom__base
{
public:
    eeprom__section_ringtone_repeater_settings(unsigned char* image, uint32_t imageSize,
                                               uint32_t sectionOffset);

    unsigned char Get_RingtoneRepeaterSettings__Mode() const;
    void Set_RingtoneRepeaterSettings__Mode(unsigned char mode);
    uint32_t Get_RingtoneRepeaterSettings__OutputId() const;
    void Set_RingtoneRepeaterSettings__OutputId(uint32_t outputId);
    uint16_t Get_RingtoneRepeaterSettings__DeviceId() const;
    void Set_RingtoneRepeaterSettings__DeviceId(uint16_t deviceId);
    void Get_RingtoneRepeaterSettings__DeviceIpAddress(unsigned char* ipAddress) const;
    QString Get_RingtoneRepeaterSettings__DeviceIpAddress_Str() const;
    void Set_RingtoneRepeaterSettings__DeviceIpAddress(const unsigned char* ipAddress);
    // A text that is not a valid device address stores 0.0.0.0.
    void Set_RingtoneRepeaterSettings__DeviceIpAddress_Str(const QString& ipAddress);

private:
    uint32_t m_sectionOffset;
};
