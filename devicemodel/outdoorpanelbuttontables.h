#pragma once

#include <QString>

#include <cstdint>

class eeprom__base;
class eeprom__section_outputs_settings;

// The call-button tables that the 8107, 8101 and 8109 keep at the same offsets: which devices
// each button calls, the per-button SIP call target, the cloud call flags and the cascade rows,
// plus the reference operations over them and over the two relays. The model classes delegate
// here; `className` names the calling class in debug lines.
class OutdoorPanelButtonTables
{
public:
    static constexpr uint32_t ButtonsIntercomsMap = 1152;
    static constexpr uint32_t ButtonRecordSize = 97;
    static constexpr uint32_t ButtonCount = 44;
    static constexpr uint32_t ButtonsIntercomsMapSize = ButtonRecordSize * ButtonCount; // 4268
    static constexpr uint32_t TargetsPerButton = 16;
    static constexpr uint32_t TargetSize = 6;
    static constexpr uint32_t TargetCountOffset = 96;
    static constexpr uint32_t SipAddressBook = 6432;
    static constexpr uint32_t SipElementSize = 64;
    static constexpr uint32_t SipIdMaxLength = 30;
    static constexpr uint32_t CloudCallFlags = 9332;
    static constexpr uint32_t CascadeSettings = 10752;
    static constexpr uint32_t CascadeRowSize = 68;

    static void copyButtonsIntercomsMap(const eeprom__base& view, unsigned char* out);
    static unsigned char* buttonsIntercomsMapPtr(const eeprom__base& view);
    static unsigned char* cascadeSettingsPtr(const eeprom__base& view);
    // Number of call targets in use; a damaged count above 16 counts as 16.
    static unsigned char targetCount(const eeprom__base& view, uint32_t button);
    static void removeButtonTarget(eeprom__base& view, unsigned char button, unsigned char target,
                                   const char* className);

    static unsigned char sipElementType(const eeprom__base& view, uint16_t button, const char* className);
    static QString sipElementText(const eeprom__base& view, uint16_t button, const char* className);
    static void removeSipElement(eeprom__base& view, uint16_t button, const char* className);
    static void setSipElementId(eeprom__base& view, uint16_t button, const QString& sipId,
                                const char* className);
    static void setSipElementDirectIpAndPort(eeprom__base& view, uint16_t button, const QString& text,
                                             const char* className);
    static void setCloudButtonCallEnabled(eeprom__base& view, uint16_t button, bool enabled,
                                          const char* className);

    // Every call target with this ID and address takes the new ones; true when one did.
    static bool replaceInButtons(eeprom__base& view, uint16_t oldId, const unsigned char* oldIp,
                                 uint16_t newId, const unsigned char* newIp);
    // Removes every call target with this ID (address not compared), adjusting the cascade rows
    // from firmware 2.0.1 on.
    static void removeFromButtons(eeprom__base& view, uint16_t deviceId, const char* className);

    // Relays remote-triggered to the old ID and address take the new ones; true when one did.
    static bool replaceInRelays(eeprom__section_outputs_settings& outputs, uint16_t oldId,
                                const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp);
    // Relays remote-triggered to this ID become local again (ID 0, 0.0.0.0, relay 1).
    static void removeFromRelays(eeprom__section_outputs_settings& outputs, uint16_t deviceId);

    // The panels' Replace_DeviceInAllReferences: the relays and, where the model has them
    // (`withButtons`), the call targets take the new ID and address. The descriptions are not
    // compared; a missing address or an unchanged identity changes nothing and gives false.
    static bool replaceDevice(eeprom__section_outputs_settings& panel, bool withButtons, uint16_t oldId,
                              const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp);

private:
    static bool buttonInRange(uint32_t button, const char* className, const char* operation);
};
