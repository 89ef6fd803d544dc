#include "eeprom__section_input_settings.h"

namespace {

constexpr uint32_t Mode = 0;
constexpr uint32_t Name = 2;
constexpr int NameMaxLength = 31;

} // namespace

eeprom__section_input_settings::eeprom__section_input_settings(unsigned char* image, uint32_t imageSize,
                                                               uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

unsigned char eeprom__section_input_settings::Get_InputSettings__Mode() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Mode);
}

void eeprom__section_input_settings::Set_InputSettings__Mode(unsigned char mode)
{
    Set_ByteOnEEPROM(m_sectionOffset + Mode, mode);
}

QString eeprom__section_input_settings::Get_InputSettings__Name() const
{
    return Get_StringFromEEPROM(m_sectionOffset + Name);
}

void eeprom__section_input_settings::Set_InputSettings__Name(const QString& name)
{
    Set_StringOnEEPROM(m_sectionOffset + Name, name.left(NameMaxLength));
}
