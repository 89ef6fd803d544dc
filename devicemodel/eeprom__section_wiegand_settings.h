#pragma once

#include "eeprom__base.h"

#include <cstdint>

// The Wiegand output of the outdoor panels 8101, 8102, 8106 and 8109.
class eeprom__section_wiegand_settings : public virtual eeprom__base
{
public:
    eeprom__section_wiegand_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    bool Get_WiegandSettings__Enabled() const;
    void Set_WiegandSettings__Enabled(bool enabled);
    uint32_t Get_WiegandSettings__PulseLength() const;
    void Set_WiegandSettings__PulseLength(uint32_t microseconds);
    uint32_t Get_WiegandSettings__DistanceBetweenPulses() const;
    void Set_WiegandSettings__DistanceBetweenPulses(uint32_t microseconds);
    // 1 = 26 bits, 2 = 34 bits.
    unsigned char Get_WiegandSettings__BitsToSend() const;
    void Set_WiegandSettings__BitsToSend(unsigned char bits);
    // 1 = 2 bytes, 2 = 3 bytes, 3 = 4 bytes.
    unsigned char Get_WiegandSettings__KeyLength() const;
    void Set_WiegandSettings__KeyLength(unsigned char keyLength);
    unsigned char Get_WiegandSettings__LocalRelayToTrigID() const;
    void Set_WiegandSettings__LocalRelayToTrigID(unsigned char relayId);

private:
    uint32_t m_sectionOffset;
};
