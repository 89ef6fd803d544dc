#include "eeprom__section_outputs_settings.h"

#include "relaynametext.h"

namespace {

constexpr uint32_t Relay1IsRemotized = 0;
constexpr uint32_t Relay2IsRemotized = 1;
constexpr uint32_t Relay1RemoteId = 2;
constexpr uint32_t Relay1RemoteIp = 4;
constexpr uint32_t Relay1RemoteRelayId = 8;
constexpr uint32_t Relay2RemoteId = 10;
constexpr uint32_t Relay2RemoteIp = 12;
constexpr uint32_t Relay2RemoteRelayId = 16;
constexpr uint32_t Relay1Pulses = 18;
constexpr uint32_t Relay2Pulses = 19;
constexpr uint32_t Relay1ClosingTime = 81; // odd, as the devices store it
constexpr uint32_t Relay2ClosingTime = 96;
constexpr uint32_t Relay1Mode = 98;
constexpr uint32_t Relay2Mode = 99;
constexpr uint32_t CloseCallingTime = 192;
constexpr uint32_t Relay1Name = 208;
constexpr uint32_t Relay2Name = 256;

} // namespace

eeprom__section_outputs_settings::eeprom__section_outputs_settings(unsigned char* image, uint32_t imageSize,
                                                                   uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

bool eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_IsRemotized() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay1IsRemotized) == 1;
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_IsRemotized(bool remotized)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay1IsRemotized, remotized ? 1 : 0);
}

bool eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_IsRemotized() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay2IsRemotized) == 1;
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_IsRemotized(bool remotized)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay2IsRemotized, remotized ? 1 : 0);
}

uint16_t eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_RemoteDeviceToTrigId() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + Relay1RemoteId);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_RemoteDeviceToTrigId(uint16_t deviceId)
{
    Set_UInt16OnEEPROM(m_sectionOffset + Relay1RemoteId, deviceId);
}

void eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp(
    unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(m_sectionOffset + Relay1RemoteIp, ipAddress);
}

QString eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(m_sectionOffset + Relay1RemoteIp);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(
    const unsigned char* ipAddress)
{
    Set_IpAddressOnEEPROM(m_sectionOffset + Relay1RemoteIp, ipAddress);
}

unsigned char eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay1RemoteRelayId);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId(
    unsigned char relayId)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay1RemoteRelayId, relayId);
}

uint16_t eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_RemoteDeviceToTrigId() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + Relay2RemoteId);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_RemoteDeviceToTrigId(uint16_t deviceId)
{
    Set_UInt16OnEEPROM(m_sectionOffset + Relay2RemoteId, deviceId);
}

void eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp(
    unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(m_sectionOffset + Relay2RemoteIp, ipAddress);
}

QString eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(m_sectionOffset + Relay2RemoteIp);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(
    const unsigned char* ipAddress)
{
    Set_IpAddressOnEEPROM(m_sectionOffset + Relay2RemoteIp, ipAddress);
}

unsigned char eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay2RemoteRelayId);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId(
    unsigned char relayId)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay2RemoteRelayId, relayId);
}

unsigned char
eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay1Pulses);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses(
    unsigned char pulses)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay1Pulses, pulses);
}

unsigned char
eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay2Pulses);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses(
    unsigned char pulses)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay2Pulses, pulses);
}

uint16_t eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_ClosingTime() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + Relay1ClosingTime);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_ClosingTime(uint16_t seconds)
{
    Set_UInt16OnEEPROM(m_sectionOffset + Relay1ClosingTime, seconds);
}

uint16_t eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_ClosingTime() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + Relay2ClosingTime);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_ClosingTime(uint16_t seconds)
{
    Set_UInt16OnEEPROM(m_sectionOffset + Relay2ClosingTime, seconds);
}

unsigned char eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_Mode() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay1Mode);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_Mode(unsigned char mode)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay1Mode, mode);
}

unsigned char eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_Mode() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Relay2Mode);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_Mode(unsigned char mode)
{
    Set_ByteOnEEPROM(m_sectionOffset + Relay2Mode, mode);
}

uint16_t eeprom__section_outputs_settings::Get_OutputsSettings__CloseCallingAfterRelayActivationTime() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + CloseCallingTime);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__CloseCallingAfterRelayActivationTime(
    uint16_t seconds)
{
    Set_UInt16OnEEPROM(m_sectionOffset + CloseCallingTime, seconds);
}

QString eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_Name() const
{
    return RelayNameText::fromStored(Get_StringFromEEPROM(m_sectionOffset + Relay1Name));
}

void eeprom__section_outputs_settings::Get_OutputsSettings__Relay1_Name_Bytes(unsigned char* name) const
{
    RelayNameText::toBytes(Get_OutputsSettings__Relay1_Name(), name);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay1_Name(const QString& name)
{
    Set_StringOnEEPROM(m_sectionOffset + Relay1Name, name.left(RelayNameText::MaxLength));
}

QString eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_Name() const
{
    return RelayNameText::fromStored(Get_StringFromEEPROM(m_sectionOffset + Relay2Name));
}

void eeprom__section_outputs_settings::Get_OutputsSettings__Relay2_Name_Bytes(unsigned char* name) const
{
    RelayNameText::toBytes(Get_OutputsSettings__Relay2_Name(), name);
}

void eeprom__section_outputs_settings::Set_OutputsSettings__Relay2_Name(const QString& name)
{
    Set_StringOnEEPROM(m_sectionOffset + Relay2Name, name.left(RelayNameText::MaxLength));
}
