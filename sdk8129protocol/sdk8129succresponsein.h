#pragma once

#include "sdk8129ackin.h"

// Acknowledges a peer's successful response.
class SDK8129PROTOCOL_EXPORT SDK8129SuccResponseIn : public SDK8129AckIn
{
public:
    SDK8129SuccResponseIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                          QByteArray* payload);
    ~SDK8129SuccResponseIn() override;
};
