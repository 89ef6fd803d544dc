#pragma once

#include "sdk8129ackin.h"

// Acknowledges a peer's notification.
class SDK8129PROTOCOL_EXPORT SDK8129NotificationIn : public SDK8129AckIn
{
public:
    SDK8129NotificationIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolCmdEnum cmd,
                          QByteArray* payload);
    ~SDK8129NotificationIn() override;
};
