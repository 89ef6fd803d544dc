/*
 * Fills a device list with made-up records; add() returns a handle of list pointer and MAC text,
 * through which chained calls change the same record.
 */
#include "testdevicelist.h"

#include <cstring>

TestDeviceList::Added TestDeviceList::add(unsigned short id, unsigned char type, unsigned short model, uint8_t last,
                                          const QString& description)
{
    NorvaDevice d;
    const unsigned char mac[6] = {2, 0, 0, 0, 1, last};
    std::memcpy(d.MacAddress, mac, 6);
    const unsigned char ip[4] = {10, 0, 0, last};
    std::memcpy(d.IpAddress, ip, 4);
    std::memcpy(d.ConfigurationIpAddress, ip, 4);
    d.ConfigurationIpAddress_Str = NorvaDevices::ConvertIpAddressToString(ip);
    d.DeviceID = id;
    d.TypeOfDevice = type;
    d.ModelID = model;
    d.Description = description;
    devices.AddOrReplaceDevice(d);
    return Added{this, NorvaDevices::ConvertMacAddressToString(mac)};
}

TestDeviceList::Added& TestDeviceList::Added::relays(const QString& relay1, const QString& relay2)
{
    // `d` is a copy, so the names reach the list only when it is stored again.
    NorvaDevice d = list->devices.GetDeviceInfo(mac);
    d.NumOfRelayNames = 2;
    d.Relay1_Name = relay1;
    d.Relay2_Name = relay2;
    list->devices.AddOrReplaceDevice(d);
    return *this;
}

TestDeviceList::Added& TestDeviceList::Added::image(const QByteArray& bytes)
{
    list->devices.SetDeviceParameter_DeviceEepromMap(mac, bytes);
    return *this;
}
