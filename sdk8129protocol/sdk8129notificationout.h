#pragma once

#include "sdk8129ackout.h"

// Sends a notification to a peer; the timestamp is the current millisecond.
class SDK8129PROTOCOL_EXPORT SDK8129NotificationOut : public SDK8129AckOut
{
public:
    SDK8129NotificationOut(QHostAddress* peer, ushort port, SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    ~SDK8129NotificationOut() override;
};
