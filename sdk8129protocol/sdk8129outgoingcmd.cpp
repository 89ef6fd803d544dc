#include "sdk8129outgoingcmd.h"

SDK8129OutgoingCmd::SDK8129OutgoingCmd(SDK8129Command* cmd, QHostAddress address, ushort port)
    : SDK8129PacketItem(cmd ? cmd->Datagram() : nullptr, address, port), command(cmd)
{
}

void SDK8129OutgoingCmd::Dispose(SDK8129OutgoingCmd* item)
{
    if (!item)
        return;
    delete item->command;
    delete item;
}
