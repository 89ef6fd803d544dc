#include "eeprom_audio_intercom.h"

#include <cstring>

namespace {

constexpr uint32_t SectionNetworkAdvanced = 0x0900;
constexpr uint32_t SectionRingtoneRepeater = 0x0980;
constexpr uint32_t SectionNorvaCloud = 0x1100;
constexpr uint32_t SectionSip = 0x1200;
constexpr uint32_t SectionSipDtmf = 0x1800;
constexpr uint32_t SectionIn1 = 0x0B00;
constexpr uint32_t SectionIn2 = 0x0B40;

constexpr uint32_t CallingMaxTime = 1046;
constexpr uint32_t RingingMaxTime = 1056;
constexpr uint32_t NumberOfRings = 1280;
constexpr uint32_t RingMelodyIndex = 1281;
constexpr uint32_t NoiseAttenuation = 1312;
constexpr uint32_t AdminPassword = 1344;
constexpr uint32_t PrivacyModeTime = 6656;

} // namespace

Eeprom_Audio_Intercom::Eeprom_Audio_Intercom()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_network_advanced_settings(m_image, ImageSize, SectionNetworkAdvanced),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, SectionRingtoneRepeater),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, SectionNorvaCloud),
      eeprom__section_sip_settings(m_image, ImageSize, SectionSip),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SectionSipDtmf),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, SectionIn1)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, SectionIn2)), m_image{}
{
}

Eeprom_Audio_Intercom::Eeprom_Audio_Intercom(const Eeprom_Audio_Intercom& other) : Eeprom_Audio_Intercom()
{
    *this = other;
}

Eeprom_Audio_Intercom& Eeprom_Audio_Intercom::operator=(const Eeprom_Audio_Intercom& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}

Eeprom_Audio_Intercom::~Eeprom_Audio_Intercom()
{
    delete IN1;
    delete IN2;
}

uint16_t Eeprom_Audio_Intercom::Get_CallingMaxTime() const
{
    return ModelFields::getLe16(*this, CallingMaxTime);
}

uint16_t Eeprom_Audio_Intercom::Get_RingingMaxTime() const
{
    return ModelFields::getLe16(*this, RingingMaxTime);
}

void Eeprom_Audio_Intercom::Set_RingingMaxTime(uint16_t seconds)
{
    ModelFields::setLe16(*this, RingingMaxTime, seconds);
}

unsigned char Eeprom_Audio_Intercom::Get_NumberOfRings() const
{
    return Get_ByteFromEEPROM(NumberOfRings);
}

void Eeprom_Audio_Intercom::Set_NumberOfRings(unsigned char rings)
{
    Set_ByteOnEEPROM(NumberOfRings, rings);
}

unsigned char Eeprom_Audio_Intercom::Get_RingMelodyIndex() const
{
    return Get_ByteFromEEPROM(RingMelodyIndex);
}

void Eeprom_Audio_Intercom::Set_RingMelodyIndex(unsigned char index)
{
    Set_ByteOnEEPROM(RingMelodyIndex, index);
}

uint32_t Eeprom_Audio_Intercom::Get_PrivacyModeTime() const
{
    return ModelFields::getLe32(*this, PrivacyModeTime);
}

void Eeprom_Audio_Intercom::Set_PrivacyModeTime(uint32_t seconds)
{
    ModelFields::setLe32(*this, PrivacyModeTime, seconds);
}

int Eeprom_Audio_Intercom::Get_PrivacyModeTime_CmbIdx() const
{
    return ModelFields::privacyIndexOf(Get_PrivacyModeTime(),
                                       "ERROR IN Eeprom_Audio_Intercom::Get_PrivacyModeTime_CmbIdx()");
}

void Eeprom_Audio_Intercom::Set_PrivacyModeTime_CmbIdx(int index)
{
    uint32_t seconds = 0;
    if (ModelFields::privacySecondsOf(index, &seconds, "Eeprom_Audio_Intercom::Set_PrivacyModeTime_CmbIdx"))
        Set_PrivacyModeTime(seconds);
}

bool Eeprom_Audio_Intercom::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(NoiseAttenuation) == 1;
}

void Eeprom_Audio_Intercom::Set_NoiseAttenuation(unsigned char value)
{
    Set_ByteOnEEPROM(NoiseAttenuation, value);
}

QString Eeprom_Audio_Intercom::Get_AdminPassword() const
{
    return ModelFields::getAdminPassword(*this, AdminPassword);
}

void Eeprom_Audio_Intercom::Set_AdminPassword(const QString& password)
{
    ModelFields::setAdminPassword(*this, AdminPassword, password);
}

bool Eeprom_Audio_Intercom::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                          const char* oldDescription, uint16_t newId,
                                                          const unsigned char newIp[4],
                                                          const char* newDescription)
{
    if (!ModelFields::identityChanged(oldId, oldIp, oldDescription, newId, newIp, newDescription, true))
        return false;
    return ModelFields::retargetRepeater(*this, oldId, oldIp, newId, newIp);
}

void Eeprom_Audio_Intercom::Remove_DeviceFromAllReferences(uint16_t deviceId)
{
    ModelFields::releaseRepeater(*this, deviceId);
}
