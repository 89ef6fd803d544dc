#pragma once

#include "eeprom__base.h"
#include "eeprom__section_input_settings.h"
#include "eeprom__section_network_advanced_settings.h"
#include "eeprom__section_norva_cloud_settings.h"
#include "eeprom__section_output_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"
#include "videointercomfields.h"

#include <QString>

#include <cstdint>

// Settings image of the video intercom 8117 (model ID 24): 131072 bytes held inside the
// object. The fields it shares with the 8113/8114/8115 come from VideoIntercomFields; it has
// no SIP sections of its own.
class Eeprom_Intercom_8117 : public virtual eeprom__base,
                             public virtual VideoIntercomFields,
                             public virtual eeprom__section_norva_cloud_settings,
                             public virtual eeprom__section_network_advanced_settings,
                             public virtual eeprom__section_ringtone_repeater_settings
{
public:
    static constexpr uint32_t ImageSize = 131072;

    Eeprom_Intercom_8117();
    // A copy gets its own image (the bytes of the other's) and its own views over it.
    Eeprom_Intercom_8117(const Eeprom_Intercom_8117& other);
    Eeprom_Intercom_8117& operator=(const Eeprom_Intercom_8117& other);
    ~Eeprom_Intercom_8117();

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
