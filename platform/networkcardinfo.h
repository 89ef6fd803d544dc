#pragma once

#include <QByteArray>
#include <QString>

// One network card as the operating system describes it (the raw material of the program's
// card list).
struct NetworkCardInfo
{
    QString name;              // interface name, e.g. "eth0"
    QString description;       // adapter description
    QString humanReadableName; // the name shown in the system's network settings
    QByteArray mac;            // 6 bytes
    QString ipv4;              // first IPv4 address, empty when none
    QString netmask;           // its mask, empty when none
    QString gateway;           // first default gateway, empty when none
    bool dhcp = false;
    bool wireless = false;
    bool hasAddressEntry = false; // any IPv4 or IPv6 address at all
};
