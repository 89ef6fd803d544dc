/*
 * Converts between the fields of a bridge packet and its bytes on the wire: the letters "CM",
 * timestamp, type, command, payload length, payload and a CRC over all that precedes it, with
 * two-byte fields high byte first. Building and parsing share one CRC routine, so a built packet
 * parses back as intact.
 */
#include "bridgesimpacket.h"

quint16 BridgeSimPacket::crc16(const QByteArray& data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<quint16>(static_cast<quint8>(data.at(i)) << 8);
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

QByteArray BridgeSimPacket::build(char type, quint8 cmd, quint16 timestamp, const QByteArray& payload)
{
    QByteArray p;
    p.append("CM", 2);
    p.append(static_cast<char>(timestamp >> 8));
    p.append(static_cast<char>(timestamp & 0xFF));
    p.append(type);
    p.append(static_cast<char>(cmd));
    p.append(static_cast<char>(payload.size() >> 8));
    p.append(static_cast<char>(payload.size() & 0xFF));
    p.append(payload);
    const quint16 crc = crc16(p, p.size());
    p.append(static_cast<char>(crc >> 8));
    p.append(static_cast<char>(crc & 0xFF));
    return p;
}

BridgeSimPacket BridgeSimPacket::fromRaw(const QByteArray& raw, const QHostAddress& address, quint16 port)
{
    BridgeSimPacket p;
    p.raw = raw;
    p.address = address;
    p.port = port;
    // 10 is the smallest packet: 8 header bytes and 2 of CRC around an empty payload.
    if (raw.size() < 10 || raw.at(0) != 'C' || raw.at(1) != 'M')
        return p;
    auto byte = [&raw](int i) { return static_cast<quint8>(raw.at(i)); };
    p.timestamp = static_cast<quint16>((byte(2) << 8) | byte(3));
    p.type = raw.at(4);
    p.cmd = byte(5);
    const int n = (byte(6) << 8) | byte(7);
    // With n = 3 at least 13 bytes are needed, and bytes beyond them are ignored. A truncated
    // packet keeps its header fields but has no payload.
    if (raw.size() < n + 10)
        return p;
    p.payload = raw.mid(8, n);
    const quint16 stored = static_cast<quint16>((byte(8 + n) << 8) | byte(9 + n));
    p.intact = crc16(raw, n + 8) == stored;
    return p;
}
