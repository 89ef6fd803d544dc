/*
 * Turns a short SiteDevice description into a full device record and adds it to a list; siteMac()
 * gives the matching MAC text for looking it up.
 */
#include "sitedevices.h"

#include "registry/norvadevices.h"

#include <cstring>

QString siteMac(uint8_t macLast)
{
    // Two hex digits with a leading zero, in capitals: macLast 10 gives "0a", then "0A".
    return QStringLiteral("00:1A:2B:3C:4D:%1").arg(macLast, 2, 16, QLatin1Char('0')).toUpper();
}

void addSiteDevice(NorvaDevices& devices, const SiteDevice& d)
{
    NorvaDevice record;
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, d.macLast};
    std::memcpy(record.MacAddress, mac, 6);
    std::memcpy(record.IpAddress, d.ip, 4);
    std::memcpy(record.ConfigurationIpAddress, d.ip, 4);
    record.ConfigurationIpAddress_Str = NorvaDevices::ConvertIpAddressToString(d.ip);
    record.DeviceID = d.id;
    record.TypeOfDevice = d.type;
    record.ModelID = d.model;
    record.Description = d.description;
    record.Relay1_Name = d.relay1;
    record.Relay2_Name = d.relay2;
    record.NumOfRelayNames = d.relay1.isEmpty() ? 0 : 2;
    devices.AddOrReplaceDevice(record);
}
