#include "devicerecord.h"

#include <QStringList>

NorvaDevice deviceRecord(unsigned short id, const QString& mac, const QString& ip, unsigned char type,
                         unsigned short modelId, const QString& description)
{
    NorvaDevice d;
    const QStringList macParts = mac.split(QLatin1Char(':'));
    for (int i = 0; i < 6 && i < macParts.size(); ++i)
        d.MacAddress[i] = static_cast<unsigned char>(macParts.at(i).toUInt(nullptr, 16));
    const QStringList ipParts = ip.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < ipParts.size(); ++i) {
        d.IpAddress[i] = static_cast<unsigned char>(ipParts.at(i).toUInt());
        d.ConfigurationIpAddress[i] = d.IpAddress[i];
    }
    d.MacAddress_Str = mac;
    d.IpAddress_Str = ip;
    d.ConfigurationIpAddress_Str = ip;
    d.DeviceID = id;
    d.TypeOfDevice = type;
    d.ModelID = modelId;
    d.Description = description;
    return d;
}
