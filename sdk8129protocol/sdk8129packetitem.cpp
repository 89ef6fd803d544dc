#include "sdk8129packetitem.h"

SDK8129PacketItem::SDK8129PacketItem(QByteArray* datagram, QHostAddress address, ushort port)
    : address(address), port(port), datagram(datagram)
{
}

SDK8129PacketItem::~SDK8129PacketItem() = default;
