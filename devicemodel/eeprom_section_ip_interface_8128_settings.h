#pragma once

#include "eeprom_section.h"

#include <cstdint>

// The IP-interface settings block of the 8128 image (160 bytes at image offset 432): the
// concierge server and the UDP port of the calibration-bridge protocol. Addresses are IPv4
// values with the first dotted number in the top byte (QHostAddress::toIPv4Address() form).
class eeprom_section_ip_interface_8128_settings : public eeprom_section
{
public:
    static constexpr uint16_t BlockSize = 160;

    explicit eeprom_section_ip_interface_8128_settings(unsigned char* start);

    uint32_t Get_ConciergeServerIpAddress() const;
    void Set_ConciergeServerIpAddress(uint32_t ipv4);
    uint16_t Get_ConciergeServerPort() const;
    void Set_ConciergeServerPort(uint16_t port);
    uint16_t Get_Sdk8129ProtocolUdpPort() const;
    void Set_Sdk8129ProtocolUdpPort(uint16_t port);
};
