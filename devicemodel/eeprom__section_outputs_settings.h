#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

enum eeprom_relay_mode : unsigned char
{
    RELAY_MODE_TIMED = 0,
    RELAY_MODE_LATCH = 1,
    RELAY_MODE_RINGTONE_REPEATER = 2,
};

// The two relays of an outdoor panel. A remotized relay is carried out by a relay of another
// device, whose ID, address and relay number the section keeps.
class eeprom__section_outputs_settings : public virtual eeprom__base
{
public:
    eeprom__section_outputs_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    bool Get_OutputsSettings__Relay1_IsRemotized() const;
    void Set_OutputsSettings__Relay1_IsRemotized(bool remotized);
    bool Get_OutputsSettings__Relay2_IsRemotized() const;
    void Set_OutputsSettings__Relay2_IsRemotized(bool remotized);

    uint16_t Get_OutputsSettings__Relay1_RemoteDeviceToTrigId() const;
    void Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(uint16_t deviceId);
    void Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp(unsigned char* ipAddress) const;
    QString Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp_Str() const;
    void Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(const unsigned char* ipAddress);
    unsigned char Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId() const;
    void Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId(unsigned char relayId);

    uint16_t Get_OutputsSettings__Relay2_RemoteDeviceToTrigId() const;
    void Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(uint16_t deviceId);
    void Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp(unsigned char* ipAddress) const;
    QString Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp_Str() const;
    void Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(const unsigned char* ipAddress);
    unsigned char Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId() const;
    void Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId(unsigned char relayId);

    unsigned char Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses() const;
    void Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses(unsigned char pulses);
    unsigned char Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses() const;
    void Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses(unsigned char pulses);

    uint16_t Get_OutputsSettings__Relay1_ClosingTime() const;
    void Set_OutputsSettings__Relay1_ClosingTime(uint16_t seconds);
    uint16_t Get_OutputsSettings__Relay2_ClosingTime() const;
    void Set_OutputsSettings__Relay2_ClosingTime(uint16_t seconds);

    unsigned char Get_OutputsSettings__Relay1_Mode() const;
    void Set_OutputsSettings__Relay1_Mode(unsigned char mode);
    unsigned char Get_OutputsSettings__Relay2_Mode() const;
    void Set_OutputsSettings__Relay2_Mode(unsigned char mode);

    uint16_t Get_OutputsSettings__CloseCallingAfterRelayActivationTime() const;
    void Set_OutputsSettings__CloseCallingAfterRelayActivationTime(uint16_t seconds);

    // A stored name of 32 characters or more is damaged and reads as "ERROR_RELAY_NAME".
    QString Get_OutputsSettings__Relay1_Name() const;
    void Get_OutputsSettings__Relay1_Name_Bytes(unsigned char* name) const;
    void Set_OutputsSettings__Relay1_Name(const QString& name);
    QString Get_OutputsSettings__Relay2_Name() const;
    void Get_OutputsSettings__Relay2_Name_Bytes(unsigned char* name) const;
    void Set_OutputsSettings__Relay2_Name(const QString& name);

private:
    uint32_t m_sectionOffset;
};
