#include "sdk8129incomingcmd.h"

#include "sdk8129protocolfunctions.h"

SDK8129IncomingCmd::SDK8129IncomingCmd(QByteArray* received, QHostAddress address, ushort port)
    : SDK8129PacketItem(received, address, port), handled(false)
{
}

void SDK8129IncomingCmd::Dispose(SDK8129IncomingCmd* item)
{
    if (!item)
        return;
    delete item->datagram;
    delete item;
}

static const unsigned char* headerOf(const QByteArray* datagram)
{
    if (!datagram || datagram->size() < 8)
        return nullptr;
    return reinterpret_cast<const unsigned char*>(datagram->constData()) + 2;
}

uchar SDK8129IncomingCmd::PacketType() const
{
    const unsigned char* h = headerOf(datagram);
    return h ? h[2] : 0;
}

uchar SDK8129IncomingCmd::CommandCode() const
{
    const unsigned char* h = headerOf(datagram);
    return h ? h[3] : 0;
}

ushort SDK8129IncomingCmd::Timestamp() const
{
    const unsigned char* h = headerOf(datagram);
    return h ? SDK8129ProtocolCmdGetTimestamp(h) : 0;
}

ushort SDK8129IncomingCmd::PayloadLength() const
{
    const unsigned char* h = headerOf(datagram);
    return h ? SDK8129ProtocolCmdGetPayloadLength(h) : 0;
}

int SDK8129IncomingCmd::AvailablePayload() const
{
    if (!headerOf(datagram))
        return 0;
    return qMin<int>(PayloadLength(), datagram->size() - 8);
}

bool SDK8129IncomingCmd::IsIntact() const
{
    const unsigned char* h = headerOf(datagram);
    if (!h)
        return false;
    const int n = SDK8129ProtocolCmdGetPayloadLength(h);
    // A datagram shorter than its header says counts as damaged.
    if (datagram->size() < n + SDK8129_MIN_PACKET || n + SDK8129_MIN_PACKET > 0xFFFF)
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datagram->constData());
    return SDK8129ProtocolCalculateCRC(p, static_cast<unsigned short>(n + 8)) ==
           SDK8129ProtocolGetCRC(p, static_cast<unsigned short>(n + 10));
}
