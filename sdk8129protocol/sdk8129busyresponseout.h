#pragma once

#include "sdk8129ackout.h"

// Sends a busy response to a peer's request.
class SDK8129PROTOCOL_EXPORT SDK8129BusyResponseOut : public SDK8129AckOut
{
public:
    SDK8129BusyResponseOut(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                           QByteArray* payload);
    ~SDK8129BusyResponseOut() override;
};
