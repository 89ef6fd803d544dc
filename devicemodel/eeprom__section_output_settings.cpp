#include "eeprom__section_output_settings.h"

#include "relaynametext.h"

namespace {

constexpr uint32_t Pulses = 0;
constexpr uint32_t ClosingTime = 2;
constexpr uint32_t Mode = 4;
constexpr uint32_t Name = 6;
constexpr uint32_t IsRemotized = 40;
constexpr uint32_t RemoteId = 42;
constexpr uint32_t RemoteIp = 44;
constexpr uint32_t RemoteRelayId = 48;
constexpr uint32_t CloseCallingTime = 192;

} // namespace

eeprom__section_output_settings::eeprom__section_output_settings(unsigned char* image, uint32_t imageSize,
                                                                 uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

uint16_t eeprom__section_output_settings::Get_OutputSettings__RingToneRepeaterModeNumberOfPulses() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + Pulses);
}

void eeprom__section_output_settings::Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(uint16_t pulses)
{
    Set_UInt16OnEEPROM(m_sectionOffset + Pulses, pulses);
}

uint16_t eeprom__section_output_settings::Get_OutputSettings__ClosingTime() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + ClosingTime);
}

void eeprom__section_output_settings::Set_OutputSettings__ClosingTime(uint16_t seconds)
{
    Set_UInt16OnEEPROM(m_sectionOffset + ClosingTime, seconds);
}

unsigned char eeprom__section_output_settings::Get_OutputSettings__Mode() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + Mode);
}

void eeprom__section_output_settings::Set_OutputSettings__Mode(unsigned char mode)
{
    Set_ByteOnEEPROM(m_sectionOffset + Mode, mode);
}

QString eeprom__section_output_settings::Get_OutputSettings__Name() const
{
    return RelayNameText::fromStored(Get_StringFromEEPROM(m_sectionOffset + Name));
}

void eeprom__section_output_settings::Get_OutputSettings__Name_Bytes(unsigned char* name) const
{
    RelayNameText::toBytes(Get_OutputSettings__Name(), name);
}

void eeprom__section_output_settings::Set_OutputSettings__Name(const QString& name)
{
    Set_StringOnEEPROM(m_sectionOffset + Name, name.left(RelayNameText::MaxLength));
}

bool eeprom__section_output_settings::Get_OutputSettings__IsRemotized() const
{
    return Get_ByteFromEEPROM(m_sectionOffset + IsRemotized) == 1;
}

void eeprom__section_output_settings::Set_OutputSettings__IsRemotized(bool remotized)
{
    Set_ByteOnEEPROM(m_sectionOffset + IsRemotized, remotized ? 1 : 0);
}

uint16_t eeprom__section_output_settings::Get_OutputSettings__RemoteDeviceToTrigId() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + RemoteId);
}

void eeprom__section_output_settings::Set_OutputSettings__RemoteDeviceToTrigId(uint16_t deviceId)
{
    Set_UInt16OnEEPROM(m_sectionOffset + RemoteId, deviceId);
}

void eeprom__section_output_settings::Get_OutputSettings__RemoteDeviceToTrigIp(unsigned char* ipAddress) const
{
    Get_IpAddressFromEEPROM(m_sectionOffset + RemoteIp, ipAddress);
}

QString eeprom__section_output_settings::Get_OutputSettings__RemoteDeviceToTrigIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(m_sectionOffset + RemoteIp);
}

void eeprom__section_output_settings::Set_OutputSettings__RemoteDeviceToTrigIp(const unsigned char* ipAddress)
{
    Set_IpAddressOnEEPROM(m_sectionOffset + RemoteIp, ipAddress);
}

uint32_t eeprom__section_output_settings::Get_OutputSettings__RemoteDeviceToTrigRelayId() const
{
    return Get_UInt32FromEEPROM(m_sectionOffset + RemoteRelayId);
}

void eeprom__section_output_settings::Set_OutputSettings__RemoteDeviceToTrigRelayId(uint32_t relayId)
{
    Set_UInt32OnEEPROM(m_sectionOffset + RemoteRelayId, relayId);
}

uint16_t eeprom__section_output_settings::Get_OutputSettings__CloseCallingAfterRelayActivationTime() const
{
    return Get_UInt16FromEEPROM(m_sectionOffset + CloseCallingTime);
}

void eeprom__section_output_settings::Set_OutputSettings__CloseCallingAfterRelayActivationTime(uint16_t value)
{
    Set_UInt16OnEEPROM(m_sectionOffset + CloseCallingTime, value);
}
