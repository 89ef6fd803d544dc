#pragma once

#include "eeprom_section.h"

#include <QString>

#include <cstdint>

// The video-quality block of the 8128 image (16 bytes at image offset 624): the quality the IP
// interface streams at towards WAN and LAN clients, 1 (very low) to 5 (very high).
class eeprom_section_ip_interface_8128_video_quality : public eeprom_section
{
public:
    static constexpr uint16_t BlockSize = 16;

    explicit eeprom_section_ip_interface_8128_video_quality(unsigned char* start);

    unsigned char Get_WanVideoQuality() const;
    void Set_WanVideoQuality(unsigned char quality);
    unsigned char Get_LanVideoQuality() const;
    void Set_LanVideoQuality(unsigned char quality);
};

// "VERY LOW" to "VERY HIGH" for 1 to 5; "** Unknown Video Quality" for anything else. Not translated.
QString GetVideoQualityName(unsigned char quality);
