#pragma once

#include "networkcardsource.h"

// The cards of this machine: every interface with an Ethernet-style hardware address except
// loopback, in interface-index order.
class SystemNetworkCardSource : public NetworkCardSource
{
public:
    bool cards(QVector<NetworkCardInfo>* out) const override;
};
