#include "eeprom_ip_interface_8128.h"

#include <cstring>

Eeprom_Ip_Interface_8128::Eeprom_Ip_Interface_8128() : eeprom__base(m_image, ImageSize), m_image{} {}

Eeprom_Ip_Interface_8128::Eeprom_Ip_Interface_8128(const Eeprom_Ip_Interface_8128& other)
    : Eeprom_Ip_Interface_8128()
{
    *this = other;
}

Eeprom_Ip_Interface_8128& Eeprom_Ip_Interface_8128::operator=(const Eeprom_Ip_Interface_8128& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}
