#include "eeprom_section_tz8130_settings.h"

namespace {

constexpr uint32_t BusInMode = 0;
constexpr uint32_t VideoMode = 1;
constexpr uint32_t OpenDoorMode = 2;
constexpr uint32_t BusOut8136n = 3;
constexpr unsigned char Set = 0xAA;

} // namespace

eeprom_section_tz8130_settings::eeprom_section_tz8130_settings(unsigned char* start)
    : eeprom_section(start, BlockSize)
{
}

bool eeprom_section_tz8130_settings::Get_BusInMode() const
{
    return GetByte(BusInMode) != 0;
}

void eeprom_section_tz8130_settings::Set_BusInMode(unsigned char mode)
{
    SetByte(BusInMode, mode);
}

bool eeprom_section_tz8130_settings::Get_VideoMode() const
{
    return GetByte(VideoMode) != 0;
}

void eeprom_section_tz8130_settings::Set_VideoMode(unsigned char mode)
{
    SetByte(VideoMode, mode);
}

bool eeprom_section_tz8130_settings::Get_OpenDoorMode() const
{
    return GetByte(OpenDoorMode) == Set;
}

void eeprom_section_tz8130_settings::Set_OpenDoorMode(bool special)
{
    SetByte(OpenDoorMode, special ? Set : 0);
}

bool eeprom_section_tz8130_settings::Get_BusOut8136nEnabled() const
{
    return GetByte(BusOut8136n) == Set;
}

void eeprom_section_tz8130_settings::Set_BusOut8136nEnabled(bool enabled)
{
    SetByte(BusOut8136n, enabled ? Set : 0);
}
