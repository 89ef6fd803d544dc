#include "eeprom_intercom_8116.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr uint32_t TZ8135VideophoneAddress = 0x10000;
constexpr uint32_t TZ8135ExtensionNumber = 0x10001;

} // namespace

Eeprom_Intercom_8116::Eeprom_Intercom_8116()
    : eeprom__base(m_image, ImageSize), VideoIntercomFields("Eeprom_Intercom_8116"),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, RingtoneRepeaterSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset)),
      OUT1(new eeprom__section_output_settings(m_image, ImageSize, Output1Offset)),
      OUT2(new eeprom__section_output_settings(m_image, ImageSize, Output2Offset)), m_image{}
{
}

Eeprom_Intercom_8116::Eeprom_Intercom_8116(const Eeprom_Intercom_8116& other) : Eeprom_Intercom_8116()
{
    *this = other;
}

Eeprom_Intercom_8116& Eeprom_Intercom_8116::operator=(const Eeprom_Intercom_8116& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}

Eeprom_Intercom_8116::~Eeprom_Intercom_8116()
{
    delete IN1;
    delete IN2;
    delete OUT1;
    delete OUT2;
}

unsigned char Eeprom_Intercom_8116::Get_TZ8135_VideophoneAddress() const
{
    const unsigned char address = Get_ByteFromEEPROM(TZ8135VideophoneAddress);
    if (address < 1 || address > 99) {
        qCDebug(lumaqDebug) << "ERROR IN   Eeprom_Intercom_8116::Get_TZ8135_VideophoneAddress";
        return 1;
    }
    return address;
}

void Eeprom_Intercom_8116::Set_TZ8135_VideophoneAddress(unsigned char address)
{
    if (address < 1 || address > 99) {
        qCDebug(lumaqDebug) << "ERROR IN   Eeprom_Intercom_8116::Set_TZ8135_VideophoneAddress";
        return;
    }
    Set_ByteOnEEPROM(TZ8135VideophoneAddress, address);
}

unsigned char Eeprom_Intercom_8116::Get_TZ8135_ExtensionNumber() const
{
    const unsigned char extension = Get_ByteFromEEPROM(TZ8135ExtensionNumber);
    if (extension < 1 || extension > 8) {
        qCDebug(lumaqDebug) << "ERROR IN   Eeprom_Intercom_8116::Get_TZ8135_ExtensionNumber";
        return 1;
    }
    return extension;
}

void Eeprom_Intercom_8116::Set_TZ8135_ExtensionNumber(unsigned char extension)
{
    if (extension < 1 || extension > 8) {
        qCDebug(lumaqDebug) << "ERROR IN   Eeprom_Intercom_8116::Set_TZ8135_ExtensionNumber";
        return;
    }
    Set_ByteOnEEPROM(TZ8135ExtensionNumber, extension);
}

bool Eeprom_Intercom_8116::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                         const char* oldDescription, uint16_t newId,
                                                         const unsigned char newIp[4],
                                                         const char* newDescription)
{
    return replaceInReferences(*this, *OUT1, *OUT2, oldId, oldIp, oldDescription, newId, newIp,
                               newDescription);
}
