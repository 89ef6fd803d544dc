/*
 * Converts between raw datagrams and SimFrame objects. Numbers are little-endian, and a CRC at
 * bytes 16 and 17 covers the 16 bytes before it, not the payload. parse() checks length, the "CO"
 * mark and the CRC before it writes to the frame, so a refused datagram leaves the frame
 * unchanged.
 */
#include "simframe.h"

#include "common/genlib_firmware.h"

namespace {

uint32_t le32(const QByteArray& b, int at)
{
    // The uint8_t casts stop bytes of 0x80 and up from being sign-extended where char is signed.
    return uint32_t(uint8_t(b.at(at))) | (uint32_t(uint8_t(b.at(at + 1))) << 8) |
           (uint32_t(uint8_t(b.at(at + 2))) << 16) | (uint32_t(uint8_t(b.at(at + 3))) << 24);
}

void put16(QByteArray& b, int at, unsigned short v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(uint8_t(v >> (8 * i)));
}

} // namespace

unsigned short SimFrame::crc(const QByteArray& bytes)
{
    // The length is passed as 16 bits, so the input must not exceed 65535 bytes.
    return GENLIB__Crc16(static_cast<unsigned short>(bytes.size()), 0, bytes.constData());
}

bool SimFrame::parse(const QByteArray& datagram, SimFrame* frame)
{
    if (datagram.size() < HeaderSize || datagram.at(0) != 'C' || datagram.at(1) != 'O')
        return false;
    const unsigned short stored =
        static_cast<unsigned short>(uint8_t(datagram.at(16)) | (uint8_t(datagram.at(17)) << 8));
    if (stored != crc(datagram.left(16)))
        return false;
    frame->source = static_cast<unsigned short>(uint8_t(datagram.at(2)) | (uint8_t(datagram.at(3)) << 8));
    frame->destination =
        static_cast<unsigned short>(uint8_t(datagram.at(4)) | (uint8_t(datagram.at(5)) << 8));
    frame->code = static_cast<unsigned short>(uint8_t(datagram.at(6)) | (uint8_t(datagram.at(7)) << 8));
    frame->param1 = le32(datagram, 8);
    frame->param2 = le32(datagram, 12);
    frame->params = datagram.mid(8, 8);
    frame->payload = datagram.mid(HeaderSize);
    return true;
}

QByteArray SimFrame::toDatagram() const
{
    QByteArray h(HeaderSize, '\0');
    h[0] = 'C';
    h[1] = 'O';
    put16(h, 2, source);
    put16(h, 4, destination);
    put16(h, 6, code);
    // Eight raw bytes in params win over param1 and param2. parse() fills params, so changing
    // param1 of a parsed frame has no effect here until params is emptied.
    if (params.size() == 8) {
        h.replace(8, 8, params);
    } else {
        put32(h, 8, param1);
        put32(h, 12, param2);
    }
    // Must come after the fields above, as it covers them all.
    put16(h, 16, crc(h.left(16)));
    return h + payload;
}

SimFrame SimFrame::answer(unsigned short source, unsigned short code, uint32_t param1, uint32_t param2)
{
    SimFrame f;
    f.source = source;
    f.destination = 0;
    f.code = code;
    f.param1 = param1;
    f.param2 = param2;
    return f;
}
