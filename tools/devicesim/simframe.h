#pragma once

#include <QByteArray>

#include <cstdint>

// The device side's own reading and writing of device-protocol frames (18-byte header, little-endian,
// CRC-16/XMODEM of bytes 0-15 in bytes 16-17, low byte first), kept apart from the program's class so
// the two are checked against each other.
struct SimFrame
{
    unsigned short source = 0;
    unsigned short destination = 0;
    unsigned short code = 0;
    uint32_t param1 = 0;
    uint32_t param2 = 0;
    QByteArray params;  // header bytes 8-15 as received (or to send, when set)
    QByteArray payload; // bytes after the header

    static constexpr int HeaderSize = 18;

    // False for anything that is not a well-formed frame ("CO", 18 bytes or more, right CRC).
    static bool parse(const QByteArray& datagram, SimFrame* frame);
    QByteArray toDatagram() const;
    unsigned char paramByte(int headerPosition) const { return uint8_t(params.at(headerPosition - 8)); }

    static SimFrame answer(unsigned short source, unsigned short code, uint32_t param1, uint32_t param2);
    static unsigned short crc(const QByteArray& bytes);
};
