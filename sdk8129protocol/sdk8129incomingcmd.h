#pragma once

#include "sdk8129packetitem.h"

// A received datagram, as it came off the wire, with its sender. `handled` is set by the
// operation that claims it.
class SDK8129PROTOCOL_EXPORT SDK8129IncomingCmd : public SDK8129PacketItem
{
public:
    SDK8129IncomingCmd(QByteArray* received, QHostAddress address, ushort port);

    // Deletes the received bytes, then the item.
    static void Dispose(SDK8129IncomingCmd* item);

    // Header fields of the datagram; 0 when it is too short to hold them.
    uchar PacketType() const;
    uchar CommandCode() const;
    ushort Timestamp() const;
    ushort PayloadLength() const;
    // Payload bytes actually present behind the header, at most the declared length.
    int AvailablePayload() const;
    // Whole packet present (size >= N + 10) and its CRC right.
    bool IsIntact() const;

    bool handled;
};
