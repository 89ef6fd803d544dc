#include "eeprom_intercom.h"

#include <cstring>

namespace {

constexpr uint32_t SectionNorvaCloud = 0x2E50;
constexpr uint32_t SectionNetworkAdvanced = 0x2F00;
constexpr uint32_t SectionRingtoneRepeater = 0x3000;
constexpr uint32_t SectionSip = 0x0500;
constexpr uint32_t SectionSipDtmf = 0x0A00;
constexpr uint32_t SectionSipCodec = 0x0BD0;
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

Eeprom_Intercom::Eeprom_Intercom()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, SectionNorvaCloud),
      eeprom__section_network_advanced_settings(m_image, ImageSize, SectionNetworkAdvanced),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, SectionRingtoneRepeater),
      eeprom__section_sip_settings(m_image, ImageSize, SectionSip),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SectionSipDtmf),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SectionSipCodec),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, SectionIn1)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, SectionIn2)),
      OUT1(new eeprom__section_output_settings(m_image, ImageSize, SectionOut1)),
      OUT2(new eeprom__section_output_settings(m_image, ImageSize, SectionOut2)), m_image{}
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

uint16_t Eeprom_Intercom::Get_CallingMaxTime() const
{
    return ModelFields::getLe16(*this, CallingMaxTime);
}

uint16_t Eeprom_Intercom::Get_RingingMaxTime() const
{
    return ModelFields::getLe16(*this, RingingMaxTime);
}

void Eeprom_Intercom::Set_RingingMaxTime(uint16_t seconds)
{
    ModelFields::setLe16(*this, RingingMaxTime, seconds);
}

uint32_t Eeprom_Intercom::Get_PrivacyModeTime() const
{
    return ModelFields::getLe32(*this, PrivacyModeTime);
}

void Eeprom_Intercom::Set_PrivacyModeTime(uint32_t seconds)
{
    ModelFields::setLe32(*this, PrivacyModeTime, seconds);
}

int Eeprom_Intercom::Get_PrivacyModeTime_CmbIdx() const
{
    return ModelFields::privacyIndexOf(Get_PrivacyModeTime(),
                                       "ERROR IN Eeprom_Intercom::Get_PrivacyModeTime_CmbIdx()");
}

void Eeprom_Intercom::Set_PrivacyModeTime_CmbIdx(int index)
{
    uint32_t seconds = 0;
    if (ModelFields::privacySecondsOf(index, &seconds, "Eeprom_Intercom::Set_PrivacyModeTime_CmbIdx"))
        Set_PrivacyModeTime(seconds);
}

unsigned char Eeprom_Intercom::Get_NumberOfRings() const
{
    return Get_ByteFromEEPROM(NumberOfRings);
}

void Eeprom_Intercom::Set_NumberOfRings(unsigned char rings)
{
    Set_ByteOnEEPROM(NumberOfRings, rings);
}

unsigned char Eeprom_Intercom::Get_RingMelodyIndex() const
{
    return Get_ByteFromEEPROM(RingMelodyIndex);
}

void Eeprom_Intercom::Set_RingMelodyIndex(unsigned char index)
{
    Set_ByteOnEEPROM(RingMelodyIndex, index);
}

bool Eeprom_Intercom::Get_StartMuteAudioFromMeInCameraRecall() const
{
    return Get_ByteFromEEPROM(StartMuteAudioFromMe) == 1;
}

void Eeprom_Intercom::Set_StartMuteAudioFromMeInCameraRecall(unsigned char value)
{
    Set_ByteOnEEPROM(StartMuteAudioFromMe, value);
}

unsigned char Eeprom_Intercom::Get_DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(DeviceLanguageIdx);
}

void Eeprom_Intercom::Set_DeviceLanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(DeviceLanguageIdx, index);
}

unsigned char Eeprom_Intercom::Get_UiStyle() const
{
    return Get_ByteFromEEPROM(UiStyle);
}

void Eeprom_Intercom::Set_UiStyle(unsigned char style)
{
    Set_ByteOnEEPROM(UiStyle, style);
}

bool Eeprom_Intercom::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(NoiseAttenuation) == 1;
}

void Eeprom_Intercom::Set_NoiseAttenuation(unsigned char value)
{
    Set_ByteOnEEPROM(NoiseAttenuation, value);
}

QString Eeprom_Intercom::Get_AdminPassword() const
{
    return ModelFields::getAdminPassword(*this, AdminPassword);
}

void Eeprom_Intercom::Set_AdminPassword(const QString& password)
{
    ModelFields::setAdminPassword(*this, AdminPassword, password);
}

uint16_t Eeprom_Intercom::Get_MirtaPort() const
{
    return Get_UInt16FromEEPROM(MirtaPort);
}

bool Eeprom_Intercom::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                    const char* oldDescription, uint16_t newId,
                                                    const unsigned char newIp[4], const char* newDescription)
{
    if (!ModelFields::identityChanged(oldId, oldIp, oldDescription, newId, newIp, newDescription, true))
        return false;
    // No field here stores a description: a changed description alone rewrites the references
    // with the same bytes and still reports them.
    bool changed = ModelFields::retargetRepeater(*this, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(*OUT1, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(*OUT2, oldId, oldIp, newId, newIp);
    return changed;
}
