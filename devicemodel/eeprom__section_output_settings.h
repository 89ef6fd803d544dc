#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

enum eeprom_output_mode : unsigned char
{
    OUTPUT_MODE_TIMED = 0,
    OUTPUT_MODE_LATCH = 1,
    OUTPUT_MODE_RINGTONE_REPEATER = 2,
};

// One relay output of an intercom or of the input/output module. The model classes hold two
// of them (OUT1, OUT2) over the same image at their own offsets.
class eeprom__section_output_settings : public virtual eeprom__base
{
public:
    eeprom__section_output_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    uint16_t Get_OutputSettings__RingToneRepeaterModeNumberOfPulses() const;
    void Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(uint16_t pulses);
    uint16_t Get_OutputSettings__ClosingTime() const;
    void Set_OutputSettings__ClosingTime(uint16_t seconds);
    unsigned char Get_OutputSettings__Mode() const;
    void Set_OutputSettings__Mode(unsigned char mode);

    // A stored name of 32 characters or more is damaged and reads as "ERROR_RELAY_NAME".
    QString Get_OutputSettings__Name() const;
    void Get_OutputSettings__Name_Bytes(unsigned char* name) const;
    void Set_OutputSettings__Name(const QString& name);

    bool Get_OutputSettings__IsRemotized() const;
    void Set_OutputSettings__IsRemotized(bool remotized);
    uint16_t Get_OutputSettings__RemoteDeviceToTrigId() const;
    void Set_OutputSettings__RemoteDeviceToTrigId(uint16_t deviceId);
    void Get_OutputSettings__RemoteDeviceToTrigIp(unsigned char* ipAddress) const;
    QString Get_OutputSettings__RemoteDeviceToTrigIp_Str() const;
    void Set_OutputSettings__RemoteDeviceToTrigIp(const unsigned char* ipAddress);
    uint32_t Get_OutputSettings__RemoteDeviceToTrigRelayId() const;
    void Set_OutputSettings__RemoteDeviceToTrigRelayId(uint32_t relayId);

    // Lies beyond the output's own 52 bytes; only the settings copy moves it.
    uint16_t Get_OutputSettings__CloseCallingAfterRelayActivationTime() const;
    void Set_OutputSettings__CloseCallingAfterRelayActivationTime(uint16_t value);

private:
    uint32_t m_sectionOffset;
};
