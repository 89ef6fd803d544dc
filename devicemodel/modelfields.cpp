#include "modelfields.h"

#include "eeprom__section_output_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstring>

constexpr uint32_t ModelFields::PrivacyModeTimeTable[PrivacyModeTimeCount];

namespace {

constexpr int AdminPasswordLength = 4;
constexpr uint32_t AdminPasswordSlot = AdminPasswordLength + 1;

// A missing address counts as 0.0.0.0.
bool sameIp(const unsigned char* a, const unsigned char* b)
{
    static const unsigned char none[4] = {0, 0, 0, 0};
    return std::memcmp(a ? a : none, b ? b : none, 4) == 0;
}

} // namespace

uint16_t ModelFields::getLe16(const eeprom__base& image, uint32_t offset)
{
    return uint16_t(image.Get_ByteFromEEPROM(offset) | (image.Get_ByteFromEEPROM(offset + 1) << 8));
}

void ModelFields::setLe16(eeprom__base& image, uint32_t offset, uint16_t value)
{
    if (uint64_t(offset) + 2 > image.Get_EepromMapSize() || image.Get_EepromMapPointer() == nullptr) {
        qCDebug(lumaqDebug) << "ERROR IN ModelFields::setLe16: field outside the image";
        return;
    }
    image.Set_ByteOnEEPROM(offset, uint8_t(value));
    image.Set_ByteOnEEPROM(offset + 1, uint8_t(value >> 8));
}

uint32_t ModelFields::getLe32(const eeprom__base& image, uint32_t offset)
{
    return uint32_t(getLe16(image, offset)) | (uint32_t(getLe16(image, offset + 2)) << 16);
}

void ModelFields::setLe32(eeprom__base& image, uint32_t offset, uint32_t value)
{
    if (uint64_t(offset) + 4 > image.Get_EepromMapSize() || image.Get_EepromMapPointer() == nullptr) {
        qCDebug(lumaqDebug) << "ERROR IN ModelFields::setLe32: field outside the image";
        return;
    }
    setLe16(image, offset, uint16_t(value));
    setLe16(image, offset + 2, uint16_t(value >> 16));
}

int ModelFields::privacyIndexOf(uint32_t seconds, const char* errorLine)
{
    for (int i = 0; i < PrivacyModeTimeCount; ++i) {
        if (PrivacyModeTimeTable[i] == seconds)
            return i;
    }
    qCDebug(lumaqDebug) << errorLine;
    return 0;
}

bool ModelFields::privacySecondsOf(int index, uint32_t* seconds, const char* accessor)
{
    if (index < 0 || index >= PrivacyModeTimeCount) {
        qCDebug(lumaqDebug).nospace() << "ERROR IN " << accessor << ": index " << index << " outside 0 to 16";
        return false;
    }
    *seconds = PrivacyModeTimeTable[index];
    return true;
}

QString ModelFields::getAdminPassword(const eeprom__base& image, uint32_t offset)
{
    return image.Get_StringFromEEPROM(offset).left(AdminPasswordLength);
}

void ModelFields::setAdminPassword(eeprom__base& image, uint32_t offset, const QString& password)
{
    image.Set_StringOnEEPROM(offset, password.left(AdminPasswordSlot - 1));
}

bool ModelFields::identityChanged(uint16_t oldId, const unsigned char* oldIp, const char* oldName,
                                  uint16_t newId, const unsigned char* newIp, const char* newName,
                                  bool compareNames)
{
    if (oldId != newId || !sameIp(oldIp, newIp))
        return true;
    if (!compareNames)
        return false;
    return QByteArray(oldName ? oldName : "") != QByteArray(newName ? newName : "");
}

bool ModelFields::retargetRepeater(eeprom__section_ringtone_repeater_settings& repeater, uint16_t oldId,
                                   const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp)
{
    if (repeater.Get_RingtoneRepeaterSettings__Mode() != RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY ||
        repeater.Get_RingtoneRepeaterSettings__DeviceId() != oldId)
        return false;
    unsigned char ip[4];
    repeater.Get_RingtoneRepeaterSettings__DeviceIpAddress(ip);
    if (!sameIp(ip, oldIp))
        return false;
    repeater.Set_RingtoneRepeaterSettings__DeviceId(newId);
    repeater.Set_RingtoneRepeaterSettings__DeviceIpAddress(newIp);
    return true;
}

bool ModelFields::retargetOutput(eeprom__section_output_settings& output, uint16_t oldId,
                                 const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp)
{
    if (!output.Get_OutputSettings__IsRemotized() ||
        output.Get_OutputSettings__RemoteDeviceToTrigId() != oldId)
        return false;
    unsigned char ip[4];
    output.Get_OutputSettings__RemoteDeviceToTrigIp(ip);
    if (!sameIp(ip, oldIp))
        return false;
    output.Set_OutputSettings__RemoteDeviceToTrigId(newId);
    output.Set_OutputSettings__RemoteDeviceToTrigIp(newIp);
    return true;
}

void ModelFields::releaseRepeater(eeprom__section_ringtone_repeater_settings& repeater, uint16_t deviceId)
{
    if (repeater.Get_RingtoneRepeaterSettings__Mode() != RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY ||
        repeater.Get_RingtoneRepeaterSettings__DeviceId() != deviceId)
        return;
    repeater.Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE3__DISABLED);
    repeater.Set_RingtoneRepeaterSettings__DeviceId(0);
    repeater.Set_RingtoneRepeaterSettings__DeviceIpAddress_Str(QStringLiteral("0.0.0.0"));
    repeater.Set_RingtoneRepeaterSettings__OutputId(1);
}

void ModelFields::releaseOutput(eeprom__section_output_settings& output, uint16_t deviceId)
{
    if (!output.Get_OutputSettings__IsRemotized() ||
        output.Get_OutputSettings__RemoteDeviceToTrigId() != deviceId)
        return;
    const unsigned char none[4] = {0, 0, 0, 0};
    output.Set_OutputSettings__IsRemotized(false);
    output.Set_OutputSettings__RemoteDeviceToTrigId(0);
    output.Set_OutputSettings__RemoteDeviceToTrigIp(none);
    output.Set_OutputSettings__RemoteDeviceToTrigRelayId(1);
}
