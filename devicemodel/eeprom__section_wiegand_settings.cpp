#include "eeprom__section_wiegand_settings.h"

namespace {

constexpr uint32_t Enabled = 0;
constexpr uint32_t PulseLength = 4;
constexpr uint32_t DistanceBetweenPulses = 8;
constexpr uint32_t BitsToSend = 12;
constexpr uint32_t KeyLength = 14;
constexpr uint32_t LocalRelayToTrig = 16;

} // namespace

eeprom__section_wiegand_settings::eeprom__section_wiegand_settings(unsigned char* image, uint32_t imageSize,
                                                                   uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

bool eeprom__section_wiegand_settings::Get_WiegandSettings__Enabled() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Enabled) == 1;
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__Enabled(bool enabled)
{
    Set_ByteOnEEPROM(m_sectionOffset + Enabled, enabled ? 1 : 0);
}

uint32_t eeprom__section_wiegand_settings::Get_WiegandSettings__PulseLength() const
{
    return Get_UInt32FromEEPROM(m_sectionOffset + PulseLength);
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__PulseLength(uint32_t microseconds)
{
    Set_UInt32OnEEPROM(m_sectionOffset + PulseLength, microseconds);
}

uint32_t eeprom__section_wiegand_settings::Get_WiegandSettings__DistanceBetweenPulses() const
{
    return Get_UInt32FromEEPROM(m_sectionOffset + DistanceBetweenPulses);
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__DistanceBetweenPulses(uint32_t microseconds)
{
    Set_UInt32OnEEPROM(m_sectionOffset + DistanceBetweenPulses, microseconds);
}

unsigned char eeprom__section_wiegand_settings::Get_WiegandSettings__BitsToSend() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + BitsToSend);
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__BitsToSend(unsigned char bits)
{
    Set_ByteOnEEPROM(m_sectionOffset + BitsToSend, bits);
}

unsigned char eeprom__section_wiegand_settings::Get_WiegandSettings__KeyLength() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + KeyLength);
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__KeyLength(unsigned char keyLength)
{
    Set_ByteOnEEPROM(m_sectionOffset + KeyLength, keyLength);
}

unsigned char eeprom__section_wiegand_settings::Get_WiegandSettings__LocalRelayToTrigID() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + LocalRelayToTrig);
}

void eeprom__section_wiegand_settings::Set_WiegandSettings__LocalRelayToTrigID(unsigned char relayId)
{
    Set_ByteOnEEPROM(m_sectionOffset + LocalRelayToTrig, relayId);
}
