#include "eeprom_section.h"
#include "platform/lumaqlog.h"

#include <QDebug>

eeprom_section::eeprom_section(unsigned char* start, uint16_t length) : eeprom__base(start, length) {}

unsigned char eeprom_section::GetByte(uint32_t offset) const
{
    return Get_ByteFromEEPROM(offset);
}

void eeprom_section::SetByte(uint32_t offset, unsigned char value)
{
    qCDebug(lumaqDebug) << "eeprom_section::SetByte";
    if (!fitsInImage(offset, 1, "SetByte") || Get_ByteFromEEPROM(offset) == value)
        return;
    qCDebug(lumaqDebug) << "content_changed = true;";
    content_changed = 1;
    Set_ByteOnEEPROM(offset, value);
}

uint16_t eeprom_section::GetUInt16(uint32_t offset) const
{
    return Get_UInt16FromEEPROM(offset);
}

void eeprom_section::SetUInt16(uint32_t offset, uint16_t value)
{
    if (!fitsInImage(offset, 2, "SetUInt16") || Get_UInt16FromEEPROM(offset) == value)
        return;
    content_changed = 1;
    Set_UInt16OnEEPROM(offset, value);
}

uint32_t eeprom_section::GetIpAddress(uint32_t offset) const
{
    return Get_UInt32FromEEPROM(offset); // first dotted number at the lowest offset = top byte
}

void eeprom_section::SetIpAddress(uint32_t offset, uint32_t ipv4)
{
    if (!fitsInImage(offset, 4, "SetIpAddress") || Get_UInt32FromEEPROM(offset) == ipv4)
        return;
    content_changed = 1;
    Set_UInt32OnEEPROM(offset, ipv4);
}
