#include "eeprom_section_ip_interface_8128_settings.h"

namespace {

constexpr uint32_t ConciergeServerIp = 0;
constexpr uint32_t ConciergeServerPort = 6;
constexpr uint32_t Sdk8129ProtocolUdpPort = 144;

} // namespace

eeprom_section_ip_interface_8128_settings::eeprom_section_ip_interface_8128_settings(unsigned char* start)
    : eeprom_section(start, BlockSize)
{
}

uint32_t eeprom_section_ip_interface_8128_settings::Get_ConciergeServerIpAddress() const
{
    return GetIpAddress(ConciergeServerIp);
}

void eeprom_section_ip_interface_8128_settings::Set_ConciergeServerIpAddress(uint32_t ipv4)
{
    SetIpAddress(ConciergeServerIp, ipv4);
}

uint16_t eeprom_section_ip_interface_8128_settings::Get_ConciergeServerPort() const
{
    return GetUInt16(ConciergeServerPort);
}

void eeprom_section_ip_interface_8128_settings::Set_ConciergeServerPort(uint16_t port)
{
    SetUInt16(ConciergeServerPort, port);
}

uint16_t eeprom_section_ip_interface_8128_settings::Get_Sdk8129ProtocolUdpPort() const
{
    return GetUInt16(Sdk8129ProtocolUdpPort);
}

void eeprom_section_ip_interface_8128_settings::Set_Sdk8129ProtocolUdpPort(uint16_t port)
{
    SetUInt16(Sdk8129ProtocolUdpPort, port);
}
