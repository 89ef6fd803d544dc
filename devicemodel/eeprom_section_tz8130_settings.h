#pragma once

#include "eeprom_section.h"

#include <cstdint>

// The two-wire (TZ8130) settings block of the 8128 image (16 bytes at image offset 608).
class eeprom_section_tz8130_settings : public eeprom_section
{
public:
    static constexpr uint16_t BlockSize = 16;

    explicit eeprom_section_tz8130_settings(unsigned char* start);

    // Main (any non-zero byte) or local; the page passes 1 or 0, stored as given.
    bool Get_BusInMode() const;
    void Set_BusInMode(unsigned char mode);
    // Balanced (any non-zero byte) or coax; stored as given.
    bool Get_VideoMode() const;
    void Set_VideoMode(unsigned char mode);
    // Special when the byte is 0xAA; written 0xAA or 0.
    bool Get_OpenDoorMode() const;
    void Set_OpenDoorMode(bool special);
    // Enabled when the byte is 0xAA; written 0xAA or 0.
    bool Get_BusOut8136nEnabled() const;
    void Set_BusOut8136nEnabled(bool enabled);
};
