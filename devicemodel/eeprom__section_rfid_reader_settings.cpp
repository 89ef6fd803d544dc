#include "eeprom__section_rfid_reader_settings.h"

namespace {

constexpr uint32_t Enabled = 0;
constexpr uint32_t BytesPerKey = 1;

} // namespace

eeprom__section_rfid_reader_settings::eeprom__section_rfid_reader_settings(unsigned char* image,
                                                                           uint32_t imageSize,
                                                                           uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

bool eeprom__section_rfid_reader_settings::Get_RfidReaderSettings__Enabled() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Enabled) != 0;
}

void eeprom__section_rfid_reader_settings::Set_RfidReaderSettings__Enabled(bool enabled)
{
    Set_ByteOnEEPROM(m_sectionOffset + Enabled, enabled ? 1 : 0);
}

unsigned char eeprom__section_rfid_reader_settings::Get_RfidReaderSettings__NumberOfBytesPerKey() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + BytesPerKey);
}

void eeprom__section_rfid_reader_settings::Set_RfidReaderSettings__NumberOfBytesPerKey(
    unsigned char bytesPerKey)
{
    Set_ByteOnEEPROM(m_sectionOffset + BytesPerKey, bytesPerKey);
}
