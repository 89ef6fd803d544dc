#pragma once

#include "eeprom__base.h"

#include <cstdint>

// The RFID reader of the outdoor panels.
class eeprom__section_rfid_reader_settings : public virtual eeprom__base
{
public:
    eeprom__section_rfid_reader_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    // Any non-zero byte counts as enabled.
    bool Get_RfidReaderSettings__Enabled() const;
    void Set_RfidReaderSettings__Enabled(bool enabled);
    unsigned char Get_RfidReaderSettings__NumberOfBytesPerKey() const;
    void Set_RfidReaderSettings__NumberOfBytesPerKey(unsigned char bytesPerKey);

private:
    uint32_t m_sectionOffset;
};
