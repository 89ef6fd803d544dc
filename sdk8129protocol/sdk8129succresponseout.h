#pragma once

#include "sdk8129ackout.h"

// Sends a successful response to a peer's request.
class SDK8129PROTOCOL_EXPORT SDK8129SuccResponseOut : public SDK8129AckOut
{
public:
    SDK8129SuccResponseOut(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                           QByteArray* payload);
    ~SDK8129SuccResponseOut() override;
};
