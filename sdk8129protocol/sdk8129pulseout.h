#pragma once

#include "sdk8129operation.h"

// One '*' packet, never acknowledged; tried once per tick for at most 1000 ms.
class SDK8129PROTOCOL_EXPORT SDK8129PulseOut : public SDK8129Operation
{
public:
    // Timestamp: the millisecond (0 to 999) of the current local time.
    SDK8129PulseOut(QHostAddress* peer, ushort port, SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    ~SDK8129PulseOut() override;

    SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    SDK8129Evt* ToExpired() override;
    QString ToString() override;

private:
    quint16 lifeMs;
};
