#pragma once

#include "eeprom__base.h"

#include <cstdint>

// A fixed block of an image (a page's settings block) with change tracking: the setters write
// only when the stored value differs, and then raise content_changed, which the page reads to
// know whether the user changed anything. Offsets are relative to the start of the block.
//
// Addresses are IPv4 values with the first dotted number in the top byte (the form of
// QHostAddress::toIPv4Address()), so the model layer stays free of QtNetwork.
class eeprom_section : public eeprom__base
{
public:
    eeprom_section(unsigned char* start, uint16_t length);

    unsigned char GetByte(uint32_t offset) const;
    void SetByte(uint32_t offset, unsigned char value);
    uint16_t GetUInt16(uint32_t offset) const;
    void SetUInt16(uint32_t offset, uint16_t value);
    uint32_t GetIpAddress(uint32_t offset) const;
    void SetIpAddress(uint32_t offset, uint32_t ipv4);

    unsigned char content_changed = 0;
};
