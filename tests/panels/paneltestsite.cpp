/*
 * Adds device records straight to a list, without network traffic, giving each call the next MAC
 * number.
 */
#include "paneltestsite.h"

#include <cstring>

void PanelTestSite::add(uint16_t id, unsigned char type, uint16_t model, const QString& description,
                        const QByteArray& ip, const QString& relay1, const QString& relay2)
{
    NorvaDevice d;
    const unsigned char mac[6] = {2, 0, 0, 0, 0, static_cast<unsigned char>(next++)};
    std::memcpy(d.MacAddress, mac, 6);
    d.MacAddress_Str = NorvaDevices::ConvertMacAddressToString(mac);
    // Four bytes are copied without a length check, so ip must hold at least four, as ipv4()
    // returns.
    std::memcpy(d.IpAddress, ip.constData(), 4);
    std::memcpy(d.ConfigurationIpAddress, ip.constData(), 4);
    d.IpAddress_Str = d.ConfigurationIpAddress_Str = NorvaDevices::ConvertIpAddressToString(d.IpAddress);
    d.DeviceID = id;
    d.TypeOfDevice = type;
    d.ModelID = model;
    d.Description = description;
    // The first name decides: if it is empty the count is 0, even with a second name.
    d.NumOfRelayNames = relay1.isEmpty() ? 0 : 2;
    d.Relay1_Name = relay1;
    d.Relay2_Name = relay2;
    list.AddOrReplaceDevice(d);
}

QByteArray ipv4(int a, int b, int c, int d)
{
    QByteArray bytes(4, '\0');
    // Octets above 127 keep their bits in a char, so 192 is stored as 0xC0.
    bytes[0] = char(a);
    bytes[1] = char(b);
    bytes[2] = char(c);
    bytes[3] = char(d);
    return bytes;
}
