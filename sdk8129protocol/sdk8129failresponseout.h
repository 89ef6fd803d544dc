#pragma once

#include "sdk8129ackout.h"

// Sends a failure response to a peer's request.
class SDK8129PROTOCOL_EXPORT SDK8129FailResponseOut : public SDK8129AckOut
{
public:
    SDK8129FailResponseOut(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                           QByteArray* payload);
    ~SDK8129FailResponseOut() override;
};
