#include "sdk8129failresponsein.h"

SDK8129FailResponseIn::SDK8129FailResponseIn(QHostAddress* peer, ushort port, ushort timestamp,
                                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckIn(peer, port, timestamp, SDK8129Type_FailureResponse, cmd, payload)
{
}

SDK8129FailResponseIn::~SDK8129FailResponseIn() = default;
