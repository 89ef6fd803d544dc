#include "sdk8129busyresponseout.h"

SDK8129BusyResponseOut::SDK8129BusyResponseOut(QHostAddress* peer, ushort port, ushort timestamp,
                                               SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckOut(peer, port, timestamp, SDK8129Type_BusyResponse, cmd, payload)
{
}

SDK8129BusyResponseOut::~SDK8129BusyResponseOut() = default;
