#include "videointercomfields.h"

#include "eeprom__section_output_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"

#include <QByteArray>

namespace {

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

VideoIntercomFields::VideoIntercomFields(const char* modelName) : m_modelName(modelName) {}

uint16_t VideoIntercomFields::Get_CallingMaxTime() const
{
    return ModelFields::getLe16(*this, CallingMaxTime);
}

uint16_t VideoIntercomFields::Get_RingingMaxTime() const
{
    return ModelFields::getLe16(*this, RingingMaxTime);
}

void VideoIntercomFields::Set_RingingMaxTime(uint16_t seconds)
{
    ModelFields::setLe16(*this, RingingMaxTime, seconds);
}

uint32_t VideoIntercomFields::Get_PrivacyModeTime() const
{
    return ModelFields::getLe32(*this, PrivacyModeTime);
}

void VideoIntercomFields::Set_PrivacyModeTime(uint32_t seconds)
{
    ModelFields::setLe32(*this, PrivacyModeTime, seconds);
}

int VideoIntercomFields::Get_PrivacyModeTime_CmbIdx() const
{
    const QByteArray errorLine = "ERROR IN " + QByteArray(m_modelName) + "::Get_PrivacyModeTime_CmbIdx()";
    return ModelFields::privacyIndexOf(Get_PrivacyModeTime(), errorLine.constData());
}

void VideoIntercomFields::Set_PrivacyModeTime_CmbIdx(int index)
{
    const QByteArray accessor = QByteArray(m_modelName) + "::Set_PrivacyModeTime_CmbIdx";
    uint32_t seconds = 0;
    if (ModelFields::privacySecondsOf(index, &seconds, accessor.constData()))
        Set_PrivacyModeTime(seconds);
}

unsigned char VideoIntercomFields::Get_NumberOfRings() const
{
    return Get_ByteFromEEPROM(NumberOfRings);
}

void VideoIntercomFields::Set_NumberOfRings(unsigned char rings)
{
    Set_ByteOnEEPROM(NumberOfRings, rings);
}

unsigned char VideoIntercomFields::Get_RingMelodyIndex() const
{
    return Get_ByteFromEEPROM(RingMelodyIndex);
}

void VideoIntercomFields::Set_RingMelodyIndex(unsigned char index)
{
    Set_ByteOnEEPROM(RingMelodyIndex, index);
}

bool VideoIntercomFields::Get_StartMuteAudioFromMeInCameraRecall() const
{
    return Get_ByteFromEEPROM(StartMuteAudioFromMe) == 1;
}

void VideoIntercomFields::Set_StartMuteAudioFromMeInCameraRecall(unsigned char value)
{
    Set_ByteOnEEPROM(StartMuteAudioFromMe, value);
}

unsigned char VideoIntercomFields::Get_DeviceLanguageIdx() const
{
    return Get_ByteFromEEPROM(DeviceLanguageIdx);
}

void VideoIntercomFields::Set_DeviceLanguageIdx(unsigned char index)
{
    Set_ByteOnEEPROM(DeviceLanguageIdx, index);
}

unsigned char VideoIntercomFields::Get_UiStyle() const
{
    return Get_ByteFromEEPROM(UiStyle);
}

void VideoIntercomFields::Set_UiStyle(unsigned char style)
{
    Set_ByteOnEEPROM(UiStyle, style);
}

bool VideoIntercomFields::Get_NoiseAttenuation() const
{
    return Get_ByteFromEEPROM(NoiseAttenuation) == 1;
}

void VideoIntercomFields::Set_NoiseAttenuation(unsigned char value)
{
    Set_ByteOnEEPROM(NoiseAttenuation, value);
}

QString VideoIntercomFields::Get_AdminPassword() const
{
    return ModelFields::getAdminPassword(*this, AdminPassword);
}

void VideoIntercomFields::Set_AdminPassword(const QString& password)
{
    ModelFields::setAdminPassword(*this, AdminPassword, password);
}

uint16_t VideoIntercomFields::Get_MirtaPort() const
{
    return Get_UInt16FromEEPROM(MirtaPort);
}

bool VideoIntercomFields::replaceInReferences(eeprom__section_ringtone_repeater_settings& repeater,
                                              eeprom__section_output_settings& out1,
                                              eeprom__section_output_settings& out2, uint16_t oldId,
                                              const unsigned char* oldIp, const char* oldDescription,
                                              uint16_t newId, const unsigned char* newIp,
                                              const char* newDescription)
{
    if (!ModelFields::identityChanged(oldId, oldIp, oldDescription, newId, newIp, newDescription, true))
        return false;
    // No field here stores a description: a changed description alone rewrites the references
    // with the same bytes and still reports them.
    bool changed = ModelFields::retargetRepeater(repeater, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(out1, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(out2, oldId, oldIp, newId, newIp);
    return changed;
}
