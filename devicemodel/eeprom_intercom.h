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
#include "videointercomfields.h"

#include <QString>

#include <cstdint>

// Settings image of the video intercoms 8113, 8114 and 8115 (model IDs 17, 19, 21), which share
// one 32768-byte layout. The image lives inside the object. The fields it shares with the 8116
// and 8117 come from VideoIntercomFields; the SIP sections are its own.
class Eeprom_Intercom : public virtual eeprom__base,
                        public virtual VideoIntercomFields,
                        public virtual eeprom__section_norva_cloud_settings,
                        public virtual eeprom__section_network_advanced_settings,
                        public virtual eeprom__section_ringtone_repeater_settings,
                        public virtual eeprom__section_sip_settings,
                        public virtual eeprom__section_sip_settings_dtmf,
                        public virtual eeprom__section_sip_settings_codec
{
public:
    static constexpr uint32_t ImageSize = 32768;

    Eeprom_Intercom();
    // A copy gets its own image (the bytes of the other's) and its own views over it.
    Eeprom_Intercom(const Eeprom_Intercom& other);
    Eeprom_Intercom& operator=(const Eeprom_Intercom& other);
    ~Eeprom_Intercom();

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
