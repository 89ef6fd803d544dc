#include "eeprom_intercom.h"

#include <cstring>

namespace {

constexpr uint32_t SectionSip = 0x0500;
constexpr uint32_t SectionSipDtmf = 0x0A00;
constexpr uint32_t SectionSipCodec = 0x0BD0;

} // namespace

Eeprom_Intercom::Eeprom_Intercom()
    : eeprom__base(m_image, ImageSize), VideoIntercomFields("Eeprom_Intercom"),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, RingtoneRepeaterSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SectionSip),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SectionSipDtmf),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SectionSipCodec),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset)),
      OUT1(new eeprom__section_output_settings(m_image, ImageSize, Output1Offset)),
      OUT2(new eeprom__section_output_settings(m_image, ImageSize, Output2Offset)), m_image{}
{
}

Eeprom_Intercom::Eeprom_Intercom(const Eeprom_Intercom& other) : Eeprom_Intercom()
{
    *this = other;
}

Eeprom_Intercom& Eeprom_Intercom::operator=(const Eeprom_Intercom& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}

Eeprom_Intercom::~Eeprom_Intercom()
{
    delete IN1;
    delete IN2;
    delete OUT1;
    delete OUT2;
}

bool Eeprom_Intercom::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                    const char* oldDescription, uint16_t newId,
                                                    const unsigned char newIp[4], const char* newDescription)
{
    return replaceInReferences(*this, *OUT1, *OUT2, oldId, oldIp, oldDescription, newId, newIp,
                               newDescription);
}
