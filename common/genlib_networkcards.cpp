#include "genlib_address.h"

#include "platform/networkcardsource.h"

namespace {

QString macText(const QByteArray& mac)
{
    if (mac.size() != 6)
        return QString();
    const auto* b = reinterpret_cast<const unsigned char*>(mac.constData());
    return QString::asprintf("%.2X:%.2X:%.2X:%.2X:%.2X:%.2X", b[0], b[1], b[2], b[3], b[4], b[5]);
}

QString orZeroAddress(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0.0.0.0") : text;
}

// The readable name of the interface with this hardware address; the last match wins.
QString nameFromMac(const QVector<NetworkCardInfo>& cards, const QString& mac)
{
    QString name;
    for (const NetworkCardInfo& c : cards) {
        if (!c.hasAddressEntry)
            continue;
        if (macText(c.mac) == mac)
            name = c.humanReadableName;
    }
    return name;
}

} // namespace

int GENLIB__GetNumberOfNetworkAdapters()
{
    QVector<NetworkCardInfo> cards;
    if (!NetworkCardSource::current().cards(&cards))
        return 0;
    return cards.size();
}

QList<NetworkCardRecord> GENLIB__GetNetworkAdaptersList()
{
    QList<NetworkCardRecord> records;
    QVector<NetworkCardInfo> cards;
    if (!NetworkCardSource::current().cards(&cards))
        return records;
    for (const NetworkCardInfo& c : qAsConst(cards)) {
        NetworkCardRecord r;
        r.adapterDescription = c.description;
        r.macAddress = macText(c.mac);
        r.humanReadableName = nameFromMac(cards, r.macAddress);
        r.ipAddress = orZeroAddress(c.ipv4);
        GENLIB__IpAddressStringToBytes(r.ipAddress, r.ipAddressBytes);
        r.subnetMask = orZeroAddress(c.netmask);
        GENLIB__SubnetMaskStringToBytes(r.subnetMask, r.subnetMaskBytes);
        r.dhcpEnabled = c.dhcp;
        r.gateway = orZeroAddress(c.gateway);
        GENLIB__IpAddressStringToBytes(r.gateway, r.gatewayBytes);
        r.wireless = c.wireless;
        r.kind = c.wireless ? QStringLiteral("Wireless") : QStringLiteral("Cable");
        records.append(r);
    }
    return records;
}

QString GENLIB__GetNetworkInterfaceNameFromMac(const QString& macText)
{
    QVector<NetworkCardInfo> cards;
    if (!NetworkCardSource::current().cards(&cards))
        return QString();
    return nameFromMac(cards, macText);
}
