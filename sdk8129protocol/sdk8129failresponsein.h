#pragma once

#include "sdk8129ackin.h"

// Acknowledges a peer's failure response.
class SDK8129PROTOCOL_EXPORT SDK8129FailResponseIn : public SDK8129AckIn
{
public:
    SDK8129FailResponseIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                          QByteArray* payload);
    ~SDK8129FailResponseIn() override;
};
