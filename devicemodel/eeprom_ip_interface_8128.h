#pragma once

#include "eeprom__base.h"

#include <cstdint>

// Settings image of the IP interface 8128 (model ID 23): 1024 bytes held inside the object. It
// has no sections; its pages edit two fixed blocks through eeprom_section_ip_interface_8128_settings
// (at 432) and eeprom_section_tz8130_settings (at 608), and a 2-byte video-quality record at 624.
class Eeprom_Ip_Interface_8128 : public virtual eeprom__base
{
public:
    static constexpr uint32_t ImageSize = 1024;
    static constexpr uint32_t IpInterfaceSettingsOffset = 432;
    static constexpr uint32_t Tz8130SettingsOffset = 608;
    static constexpr uint32_t VideoQualityOffset = 624;

    Eeprom_Ip_Interface_8128();
    // A copy gets its own image (the bytes of the other's) and its view over it.
    Eeprom_Ip_Interface_8128(const Eeprom_Ip_Interface_8128& other);
    Eeprom_Ip_Interface_8128& operator=(const Eeprom_Ip_Interface_8128& other);

private:
    unsigned char m_image[ImageSize];
};
