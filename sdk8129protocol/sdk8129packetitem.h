#pragma once

#include "sdk8129protocol_global.h"

#include <QByteArray>
#include <QHostAddress>

// Datagram bytes paired with the peer. The item does not own the bytes.
class SDK8129PROTOCOL_EXPORT SDK8129PacketItem
{
public:
    SDK8129PacketItem(QByteArray* datagram, QHostAddress address, ushort port);
    ~SDK8129PacketItem();

    QHostAddress address;
    quint16 port;
    QByteArray* datagram;
};
