#pragma once

#include "sdk8129protocol_global.h"
#include "sdk8129protocolfunctions.h"

#include <QByteArray>

// The bytes of one datagram.
class SDK8129PROTOCOL_EXPORT SDK8129Packet
{
public:
    SDK8129Packet();

    // Replaces the bytes with the magic, `content` (command header and payload) and the CRC.
    void setContent(SDK8129ProtocolHeaderEnum header, QByteArray* content);

    QByteArray* Datagram() { return &bytes; }
    const QByteArray& Bytes() const { return bytes; }

protected:
    QByteArray bytes;
};
