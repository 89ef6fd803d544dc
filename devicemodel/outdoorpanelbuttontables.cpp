#include "outdoorpanelbuttontables.h"

#include "eeprom__base.h"
#include "eeprom__section_outputs_settings.h"
#include "common/devicetextcodec.h"
#include "common/genlib.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstring>

namespace {

uint32_t recordOffset(uint32_t button)
{
    return OutdoorPanelButtonTables::ButtonsIntercomsMap +
           OutdoorPanelButtonTables::ButtonRecordSize * button;
}

uint32_t targetOffset(uint32_t button, uint32_t target)
{
    return recordOffset(button) + OutdoorPanelButtonTables::TargetSize * target;
}

uint32_t sipElementOffset(uint32_t button)
{
    return OutdoorPanelButtonTables::SipAddressBook + OutdoorPanelButtonTables::SipElementSize * button;
}

uint16_t targetId(const eeprom__base& view, uint32_t button, uint32_t target)
{
    const uint32_t at = targetOffset(button, target);
    return uint16_t(view.Get_ByteFromEEPROM(at) | (view.Get_ByteFromEEPROM(at + 1) << 8));
}

bool sameAddress(const unsigned char* a, const unsigned char* b)
{
    return std::memcmp(a, b, 4) == 0;
}

} // namespace

bool OutdoorPanelButtonTables::buttonInRange(uint32_t button, const char* className, const char* operation)
{
    if (button < ButtonCount)
        return true;
    qCDebug(lumaqDebug).nospace().noquote() << "ERROR IN " << className << "::" << operation << ": button " << button
                                 << " does not exist";
    return false;
}

void OutdoorPanelButtonTables::copyButtonsIntercomsMap(const eeprom__base& view, unsigned char* out)
{
    if (out == nullptr)
        return;
    if (!view.fitsInImage(ButtonsIntercomsMap, ButtonsIntercomsMapSize, "Get_ButtonsIntercomsMap")) {
        std::memset(out, 0, ButtonsIntercomsMapSize);
        return;
    }
    std::memcpy(out, view.Get_EepromMapPointer() + ButtonsIntercomsMap, ButtonsIntercomsMapSize);
}

unsigned char* OutdoorPanelButtonTables::buttonsIntercomsMapPtr(const eeprom__base& view)
{
    if (!view.fitsInImage(ButtonsIntercomsMap, ButtonsIntercomsMapSize, "Get_ButtonsIntercomsMap_Ptr"))
        return nullptr;
    return view.Get_EepromMapPointer() + ButtonsIntercomsMap;
}

unsigned char* OutdoorPanelButtonTables::cascadeSettingsPtr(const eeprom__base& view)
{
    if (!view.fitsInImage(CascadeSettings, CascadeRowSize * ButtonCount, "Get_CascadeSettings_Ptr"))
        return nullptr;
    return view.Get_EepromMapPointer() + CascadeSettings;
}

unsigned char OutdoorPanelButtonTables::targetCount(const eeprom__base& view, uint32_t button)
{
    const unsigned char count = view.Get_ByteFromEEPROM(recordOffset(button) + TargetCountOffset);
    return count > TargetsPerButton ? TargetsPerButton : count;
}

void OutdoorPanelButtonTables::removeButtonTarget(eeprom__base& view, unsigned char button,
                                                  unsigned char target, const char* className)
{
    if (!buttonInRange(button, className, "Remove_ButtonsIntercomsMap_Element") ||
        !view.fitsInImage(recordOffset(button), ButtonRecordSize, "Remove_ButtonsIntercomsMap_Element"))
        return;
    const unsigned char count = targetCount(view, button);
    if (target >= count)
        return;
    unsigned char* record = view.Get_EepromMapPointer() + recordOffset(button);
    // Later targets move down one place, in calling order; the freed last slot is cleared.
    std::memmove(record + TargetSize * target, record + TargetSize * (target + 1),
                 TargetSize * size_t(count - 1 - target));
    std::memset(record + TargetSize * (count - 1), 0, TargetSize);
    record[TargetCountOffset] = uint8_t(count - 1);
}

unsigned char OutdoorPanelButtonTables::sipElementType(const eeprom__base& view, uint16_t button,
                                                       const char* className)
{
    if (!buttonInRange(button, className, "Get_SipAddressBookElement__Type"))
        return 0;
    const uint32_t at = sipElementOffset(button);
    if (view.Get_ByteFromEEPROM(at) == 0)
        return 0;
    return view.Get_ByteFromEEPROM(at + SipElementSize - 1) == 1 ? 2 : 1;
}

QString OutdoorPanelButtonTables::sipElementText(const eeprom__base& view, uint16_t button,
                                                 const char* className)
{
    const uint32_t at = sipElementOffset(button);
    switch (sipElementType(view, button, className)) {
    case 2:
        return QString::asprintf("%d.%d.%d.%d:%d", view.Get_ByteFromEEPROM(at),
                                 view.Get_ByteFromEEPROM(at + 1), view.Get_ByteFromEEPROM(at + 2),
                                 view.Get_ByteFromEEPROM(at + 3), view.Get_UInt16FromEEPROM(at + 4));
    case 1: {
        QByteArray bytes;
        for (uint32_t i = 0; i < SipElementSize; ++i) {
            const unsigned char c = view.Get_ByteFromEEPROM(at + i);
            if (c == 0)
                break;
            bytes.append(char(c));
        }
        return DeviceTextCodec::fromDevice(bytes);
    }
    default:
        qCDebug(lumaqDebug).nospace().noquote() << "ERROR IN " << className
                                     << "::Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall     0";
        return QStringLiteral("0");
    }
}

void OutdoorPanelButtonTables::removeSipElement(eeprom__base& view, uint16_t button, const char* className)
{
    if (!buttonInRange(button, className, "Remove_SipAddressBookElement") ||
        !view.fitsInImage(sipElementOffset(button), SipElementSize, "Remove_SipAddressBookElement"))
        return;
    std::memset(view.Get_EepromMapPointer() + sipElementOffset(button), 0, SipElementSize);
}

void OutdoorPanelButtonTables::setSipElementId(eeprom__base& view, uint16_t button, const QString& sipId,
                                               const char* className)
{
    if (!buttonInRange(button, className, "Set_SipAddressBookElement__SipID_ToCall") ||
        !view.fitsInImage(sipElementOffset(button), SipElementSize,
                          "Set_SipAddressBookElement__SipID_ToCall"))
        return;
    // A text that arrives as UTF-8 bytes shown as Latin-1 characters is mended on the way.
    QByteArray latin1 = sipId.left(int(SipIdMaxLength)).toLatin1();
    const int nul = latin1.indexOf('\0');
    if (nul >= 0)
        latin1.truncate(nul);
    QByteArray local = DeviceTextCodec::toDevice(QString::fromUtf8(latin1));
    local.truncate(int(SipElementSize) - 2); // the NUL and byte 63 stay 0: type 1
    unsigned char* element = view.Get_EepromMapPointer() + sipElementOffset(button);
    std::memset(element, 0, SipElementSize);
    std::memcpy(element, local.constData(), size_t(local.size()));
}

void OutdoorPanelButtonTables::setSipElementDirectIpAndPort(eeprom__base& view, uint16_t button,
                                                            const QString& text, const char* className)
{
    if (!buttonInRange(button, className, "Set_SipAddressBookElement__DirectIpAndPort_ToCall") ||
        !view.fitsInImage(sipElementOffset(button), SipElementSize,
                          "Set_SipAddressBookElement__DirectIpAndPort_ToCall"))
        return;
    unsigned char ip[4] = {0, 0, 0, 0};
    unsigned short port = 0;
    if (!GENLIB__ParseIpAddressAndPort(text, ip, &port))
        return;
    unsigned char* element = view.Get_EepromMapPointer() + sipElementOffset(button);
    std::memset(element, 0, SipElementSize);
    std::memcpy(element, ip, 4);
    element[4] = uint8_t(port >> 8);
    element[5] = uint8_t(port);
    element[SipElementSize - 1] = 1;
}

void OutdoorPanelButtonTables::setCloudButtonCallEnabled(eeprom__base& view, uint16_t button, bool enabled,
                                                         const char* className)
{
    if (!buttonInRange(button, className, "Set_NorvaCloud_ButtonCallEnabled"))
        return;
    view.Set_ByteOnEEPROM(CloudCallFlags + button, enabled ? 1 : 0);
}

bool OutdoorPanelButtonTables::replaceInButtons(eeprom__base& view, uint16_t oldId,
                                                const unsigned char* oldIp, uint16_t newId,
                                                const unsigned char* newIp)
{
    if (!view.fitsInImage(ButtonsIntercomsMap, ButtonsIntercomsMapSize, "Replace_DeviceInAllReferences"))
        return false;
    bool replaced = false;
    for (uint32_t button = 0; button < ButtonCount; ++button) {
        const unsigned char count = targetCount(view, button);
        for (uint32_t target = 0; target < count; ++target) {
            unsigned char* entry = view.Get_EepromMapPointer() + targetOffset(button, target);
            if (targetId(view, button, target) != oldId || !sameAddress(entry + 2, oldIp))
                continue;
            entry[0] = uint8_t(newId);
            entry[1] = uint8_t(newId >> 8);
            std::memcpy(entry + 2, newIp, 4);
            replaced = true;
        }
    }
    return replaced;
}

void OutdoorPanelButtonTables::removeFromButtons(eeprom__base& view, uint16_t deviceId, const char* className)
{
    if (!view.fitsInImage(ButtonsIntercomsMap, ButtonsIntercomsMapSize, "Remove_DeviceFromAllReferences") ||
        !view.fitsInImage(CascadeSettings, CascadeRowSize * ButtonCount, "Remove_DeviceFromAllReferences"))
        return;
    unsigned char version[3]; // patch, minor, major
    view.Get_BaseSettings__FirmwareVersion(version);
    const bool adjustCascade =
        GENLIB__FirmwareVersionAtLeast(version[2], version[1], version[0], 2, 0, 1, true);
    unsigned char* rows = view.Get_EepromMapPointer() + CascadeSettings;

    // Each removal shifts the targets behind it, so the scan starts over until nothing matches.
    bool found = true;
    while (found) {
        found = false;
        for (uint32_t button = 0; button < ButtonCount && !found; ++button) {
            const unsigned char count = targetCount(view, button);
            for (uint32_t target = 0; target < count && !found; ++target) {
                if (targetId(view, button, target) != deviceId)
                    continue;
                found = true;
                const unsigned char firstRingingTime = rows[CascadeRowSize * button + 52];
                removeButtonTarget(view, uint8_t(button), uint8_t(target), className);
                if (!adjustCascade)
                    continue;
                switch (GENLIB__Get_CascadeRow_Mode(rows, button)) {
                case 1:
                    GENLIB__Set_CascadeRow_StandardMode(rows, targetCount(view, button), button,
                                                        firstRingingTime);
                    break;
                case 2:
                    GENLIB__Compact_CascadeRow(rows, button, uint8_t(target));
                    break;
                default:
                    break;
                }
            }
        }
    }
}

bool OutdoorPanelButtonTables::replaceInRelays(eeprom__section_outputs_settings& outputs, uint16_t oldId,
                                               const unsigned char* oldIp, uint16_t newId,
                                               const unsigned char* newIp)
{
    bool replaced = false;
    unsigned char ip[4];
    outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp(ip);
    if (outputs.Get_OutputsSettings__Relay1_IsRemotized() &&
        outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId() == oldId && sameAddress(ip, oldIp)) {
        outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(newId);
        outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(newIp);
        replaced = true;
    }
    outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp(ip);
    if (outputs.Get_OutputsSettings__Relay2_IsRemotized() &&
        outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId() == oldId && sameAddress(ip, oldIp)) {
        outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(newId);
        outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(newIp);
        replaced = true;
    }
    return replaced;
}

void OutdoorPanelButtonTables::removeFromRelays(eeprom__section_outputs_settings& outputs, uint16_t deviceId)
{
    const unsigned char none[4] = {0, 0, 0, 0};
    if (outputs.Get_OutputsSettings__Relay1_IsRemotized() &&
        outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigId() == deviceId) {
        outputs.Set_OutputsSettings__Relay1_IsRemotized(false);
        outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(0);
        outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(none);
        outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId(1);
    }
    if (outputs.Get_OutputsSettings__Relay2_IsRemotized() &&
        outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigId() == deviceId) {
        outputs.Set_OutputsSettings__Relay2_IsRemotized(false);
        outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(0);
        outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(none);
        outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId(1);
    }
}

bool OutdoorPanelButtonTables::replaceDevice(eeprom__section_outputs_settings& panel, bool withButtons,
                                             uint16_t oldId, const unsigned char* oldIp, uint16_t newId,
                                             const unsigned char* newIp)
{
    if (oldIp == nullptr || newIp == nullptr)
        return false;
    if (newId == oldId && sameAddress(newIp, oldIp))
        return false;
    const bool inButtons = withButtons && replaceInButtons(panel, oldId, oldIp, newId, newIp);
    const bool inRelays = replaceInRelays(panel, oldId, oldIp, newId, newIp);
    return inButtons || inRelays;
}
