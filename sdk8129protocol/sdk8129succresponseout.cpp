#include "sdk8129succresponseout.h"

SDK8129SuccResponseOut::SDK8129SuccResponseOut(QHostAddress* peer, ushort port, ushort timestamp,
                                               SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckOut(peer, port, timestamp, SDK8129Type_SuccessfulResponse, cmd, payload)
{
}

SDK8129SuccResponseOut::~SDK8129SuccResponseOut() = default;
