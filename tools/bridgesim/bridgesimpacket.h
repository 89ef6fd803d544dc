#pragma once

#include <QByteArray>
#include <QHostAddress>

// One datagram as the simulated bridge saw or sent it.
struct BridgeSimPacket
{
    qint64 atMs = 0; // since the simulator started
    QHostAddress address;
    quint16 port = 0;
    QByteArray raw;
    bool intact = false; // magic, length and CRC right
    char type = 0;
    quint8 cmd = 0;
    quint16 timestamp = 0;
    QByteArray payload;
    bool dropped = false; // lost on purpose (received and ignored, or never sent)
    bool damaged = false; // sent with a broken CRC on purpose

    // Parses `raw`; intact stays false for anything that is not a whole "CM" packet.
    static BridgeSimPacket fromRaw(const QByteArray& raw, const QHostAddress& address, quint16 port);
    static QByteArray build(char type, quint8 cmd, quint16 timestamp, const QByteArray& payload);
    static quint16 crc16(const QByteArray& data, int length);
};
