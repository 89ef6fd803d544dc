#include "eeprom_intercom_8117.h"

#include <cstring>

namespace {

constexpr uint32_t SectionNorvaCloud = 0x2E50;
constexpr uint32_t SectionNetworkAdvanced = 0x2F00;
constexpr uint32_t SectionRingtoneRepeater = 0x3000;
constexpr uint32_t SectionIn1 = 0x3400;
constexpr uint32_t SectionIn2 = 0x3450;
constexpr uint32_t SectionOut1 = 0x3500;
constexpr uint32_t SectionOut2 = 0x3550;

constexpr uint32_t CallingMaxTime = 1046;
constexpr uint32_t RingingMaxTime = 1056;
constexpr uint32_t PrivacyModeTime = 7522;
constexpr uint32_t NumberOfRings = 11760;
constexpr uint32_t RingMelodyIndex = 11761;
constexpr uint32_t StartMuteAudioFromMe = 11762;
constexpr uint32_t DeviceLanguageIdx = 11764;
constexpr uint32_t UiStyle = 11766;
constexpr uint32_t NoiseAttenuation = 11770;
constexpr uint32_t AdminPassword = 11828;
constexpr uint32_t MirtaPort = 12136;

} // namespace

Eeprom_Intercom_8117::Eeprom_Intercom_8117()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, SectionNorvaCloud),
      eeprom__section_network_advanced_settings(m_image, ImageSize, SectionNetworkAdvanced),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, SectionRingtoneRepeater),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, SectionIn1)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, SectionIn2)),
      OUT1(new eeprom__section_output_settings(m_image, ImageSize, SectionOut1)),
      OUT2(new eeprom__section_output_settings(m_image, ImageSize, SectionOut2)), m_image{}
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

uint16_t Eeprom_Intercom_8117::Get_CallingMaxTime() const
{
    return ModelFields::getLe16(*this, CallingMaxTime);
}

uint16_t Eeprom_Intercom_8117::Get_RingingMaxTime() const
{
    return ModelFields::getLe16(*this, RingingMaxTime);
}

void Eeprom_Intercom_8117::Set_RingingMaxTime(uint16_t seconds)
{
    ModelFields::setLe16(*this, RingingMaxTime, seconds);
}

uint32_t Eeprom_Intercom_8117::Get_PrivacyModeTime() const
{
    return ModelFields::getLe32(*this, PrivacyModeTime);
}

void Eeprom_Intercom_8117::Set_PrivacyModeTime(uint32_t seconds)
{
    ModelFields::setLe32(*this, PrivacyModeTime, seconds);
}

int Eeprom_Intercom_8117::Get_PrivacyModeTime_CmbIdx() const
{
    return ModelFields::privacyIndexOf(Get_PrivacyModeTime(),
                                       "ERROR IN Eeprom_Intercom_8117::Get_PrivacyModeTime_CmbIdx()");
}

void Eeprom_Intercom_8117::Set_PrivacyModeTime_CmbIdx(int index)
{
    uint32_t seconds = 0;
    if (ModelFields::privacySecondsOf(index, &seconds, "Eeprom_Intercom_8117::Set_PrivacyModeTime_CmbIdx"))
        Set_PrivacyModeTime(seconds);
}

unsigned char Eeprom_Intercom_8117::Get_NumberOfRings() const
{
    return Get_ByteFromEEPROM(NumberOfRings);
}

void Eeprom_Intercom_8117::Set_NumberOfRings(unsigned char rings)
{
    Set_ByteOnEEPROM(NumberOfRings, rings);
}

unsigned char Eeprom_Intercom_8117::Get_RingMelodyIndex() const
{
    return Get_ByteFromEEPROM(RingMelodyIndex);
}

void Eeprom_Intercom_8117::Set_RingMelodyIndex(unsigned char index)
{
    Set_ByteOnEEPROM(RingMelodyIndex, index);
}

bool Eeprom_Intercom_8117::Get_StartMuteAudioFromMeInCameraRecall() const
{
    return Get_ByteFromEEPROM(StartMuteAudioFromMe) == 1;
}

void Eeprom_Intercom_8117::Set_StartMuteAudioFromMeInCameraRecall(unsigned char value)
{
    Set_ByteOnEEPROM(StartMuteAudioFromMe, value);
}

unsigned char Eeprom_Intercom_8117::Get_DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(DeviceLanguageIdx);
}

void Eeprom_Intercom_8117::Set_DeviceLanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(DeviceLanguageIdx, index);
}

unsigned char Eeprom_Intercom_8117::Get_UiStyle() const
{
    return Get_ByteFromEEPROM(UiStyle);
}

void Eeprom_Intercom_8117::Set_UiStyle(unsigned char style)
{
    Set_ByteOnEEPROM(UiStyle, style);
}

bool Eeprom_Intercom_8117::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(NoiseAttenuation) == 1;
}

void Eeprom_Intercom_8117::Set_NoiseAttenuation(unsigned char value)
{
    Set_ByteOnEEPROM(NoiseAttenuation, value);
}

QString Eeprom_Intercom_8117::Get_AdminPassword() const
{
    return ModelFields::getAdminPassword(*this, AdminPassword);
}

void Eeprom_Intercom_8117::Set_AdminPassword(const QString& password)
{
    ModelFields::setAdminPassword(*this, AdminPassword, password);
}

uint16_t Eeprom_Intercom_8117::Get_MirtaPort() const
{
    return Get_UInt16FromEEPROM(MirtaPort);
}

bool Eeprom_Intercom_8117::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                         const char* oldDescription, uint16_t newId,
                                                         const unsigned char newIp[4],
                                                         const char* newDescription)
{
    if (!ModelFields::identityChanged(oldId, oldIp, oldDescription, newId, newIp, newDescription, true))
        return false;
    bool changed = ModelFields::retargetRepeater(*this, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(*OUT1, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(*OUT2, oldId, oldIp, newId, newIp);
    return changed;
}
