#include "sdk8129failresponseout.h"

SDK8129FailResponseOut::SDK8129FailResponseOut(QHostAddress* peer, ushort port, ushort timestamp,
                                               SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckOut(peer, port, timestamp, SDK8129Type_FailureResponse, cmd, payload)
{
}

SDK8129FailResponseOut::~SDK8129FailResponseOut() = default;
