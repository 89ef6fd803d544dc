#pragma once

#include "sdk8129ackin.h"

// Acknowledges a peer's busy response.
class SDK8129PROTOCOL_EXPORT SDK8129BusyResponseIn : public SDK8129AckIn
{
public:
    SDK8129BusyResponseIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                          QByteArray* payload);
    ~SDK8129BusyResponseIn() override;
};
