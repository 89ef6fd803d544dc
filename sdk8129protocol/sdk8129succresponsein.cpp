#include "sdk8129succresponsein.h"

SDK8129SuccResponseIn::SDK8129SuccResponseIn(QHostAddress* peer, ushort port, ushort timestamp,
                                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckIn(peer, port, timestamp, SDK8129Type_SuccessfulResponse, cmd, payload)
{
}

SDK8129SuccResponseIn::~SDK8129SuccResponseIn() = default;
