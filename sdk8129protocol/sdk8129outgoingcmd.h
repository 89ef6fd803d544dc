#pragma once

#include "sdk8129command.h"
#include "sdk8129packetitem.h"

// A command waiting to be sent to `address`:`port`. `datagram` points at the command's bytes; the
// item keeps the command pointer so that whoever owns the item can release both (Dispose).
class SDK8129PROTOCOL_EXPORT SDK8129OutgoingCmd : public SDK8129PacketItem
{
public:
    SDK8129OutgoingCmd(SDK8129Command* cmd, QHostAddress address, ushort port);

    SDK8129Command* Command() const { return command; }

    // Deletes the command (and so its bytes), then the item.
    static void Dispose(SDK8129OutgoingCmd* item);

private:
    SDK8129Command* command;
};
