#pragma once

#include <QMetaType>
#include <QString>

// One network card of the PC, as the card list gives it.
struct NetworkCardRecord
{
    QString adapterDescription;
    QString humanReadableName;
    QString ipAddress;                    // first IPv4 address, "0.0.0.0" when none
    unsigned char ipAddressBytes[4] = {}; // 0.0.0.0 unless a valid device address
    QString subnetMask;
    unsigned char subnetMaskBytes[4] = {}; // 0.0.0.0 unless a valid mask
    QString macAddress;                    // "00:1A:2B:3C:4D:5E"
    bool dhcpEnabled = false;
    unsigned char gatewayBytes[4] = {};
    QString gateway;
    bool wireless = false;
    QString kind; // "Wireless" or "Cable"
};
Q_DECLARE_METATYPE(NetworkCardRecord)
