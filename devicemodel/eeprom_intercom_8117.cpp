#include "eeprom_intercom_8117.h"

#include <cstring>

namespace {

} // namespace

Eeprom_Intercom_8117::Eeprom_Intercom_8117()
    : eeprom__base(m_image, ImageSize), VideoIntercomFields("Eeprom_Intercom_8117"),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, RingtoneRepeaterSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset)),
      OUT1(new eeprom__section_output_settings(m_image, ImageSize, Output1Offset)),
      OUT2(new eeprom__section_output_settings(m_image, ImageSize, Output2Offset)), m_image{}
{
}

Eeprom_Intercom_8117::Eeprom_Intercom_8117(const Eeprom_Intercom_8117& other) : Eeprom_Intercom_8117()
{
    *this = other;
}

Eeprom_Intercom_8117& Eeprom_Intercom_8117::operator=(const Eeprom_Intercom_8117& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}

Eeprom_Intercom_8117::~Eeprom_Intercom_8117()
{
    delete IN1;
    delete IN2;
    delete OUT1;
    delete OUT2;
}

bool Eeprom_Intercom_8117::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                         const char* oldDescription, uint16_t newId,
                                                         const unsigned char newIp[4],
                                                         const char* newDescription)
{
    return replaceInReferences(*this, *OUT1, *OUT2, oldId, oldIp, oldDescription, newId, newIp,
                               newDescription);
}
