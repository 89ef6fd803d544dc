#include "eeprom_section_ip_interface_8128_video_quality.h"

namespace {

constexpr uint32_t WanQuality = 0;
constexpr uint32_t LanQuality = 1;

} // namespace

eeprom_section_ip_interface_8128_video_quality::eeprom_section_ip_interface_8128_video_quality(unsigned char* start)
    : eeprom_section(start, BlockSize)
{
}

unsigned char eeprom_section_ip_interface_8128_video_quality::Get_WanVideoQuality() const
{
    return GetByte(WanQuality);
}

void eeprom_section_ip_interface_8128_video_quality::Set_WanVideoQuality(unsigned char quality)
{
    SetByte(WanQuality, quality);
}

unsigned char eeprom_section_ip_interface_8128_video_quality::Get_LanVideoQuality() const
{
    return GetByte(LanQuality);
}

void eeprom_section_ip_interface_8128_video_quality::Set_LanVideoQuality(unsigned char quality)
{
    SetByte(LanQuality, quality);
}

QString GetVideoQualityName(unsigned char quality)
{
    switch (quality) {
    case 1: return QStringLiteral("VERY LOW");
    case 2: return QStringLiteral("LOW");
    case 3: return QStringLiteral("MEDIUM");
    case 4: return QStringLiteral("HIGH");
    case 5: return QStringLiteral("VERY HIGH");
    default: return QStringLiteral("** Unknown Video Quality");
    }
}
