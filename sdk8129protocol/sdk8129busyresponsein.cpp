#include "sdk8129busyresponsein.h"

SDK8129BusyResponseIn::SDK8129BusyResponseIn(QHostAddress* peer, ushort port, ushort timestamp,
                                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckIn(peer, port, timestamp, SDK8129Type_BusyResponse, cmd, payload)
{
}

SDK8129BusyResponseIn::~SDK8129BusyResponseIn() = default;
