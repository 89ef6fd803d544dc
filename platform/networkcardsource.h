#pragma once

#include "networkcardinfo.h"

#include <QVector>

// Where the program's network-card list comes from. The system source reads the cards of the
// machine (getifaddrs, /proc, /sys, netlink); tests put their own list in place with
// setOverride(), or, for a whole program run, with the environment variable LUMAQ_NETWORK_CARDS:
//   name,ipv4,mask,mac,gateway,wireless(0/1),dhcp(0/1);name,...
class NetworkCardSource
{
public:
    virtual ~NetworkCardSource();
    // False when the list cannot be read.
    virtual bool cards(QVector<NetworkCardInfo>* out) const = 0;

    // The override when one is set, else the environment's list when given, else the system.
    static const NetworkCardSource& current();
    // Not owned; nullptr restores the default. Set it before other threads use the list.
    static void setOverride(const NetworkCardSource* source);
    // Parses the LUMAQ_NETWORK_CARDS form; false on a malformed entry.
    static bool parseCardList(const QString& text, QVector<NetworkCardInfo>* out);
};
