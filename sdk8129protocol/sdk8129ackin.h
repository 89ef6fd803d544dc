#pragma once

#include "sdk8129operation.h"

// The receiving side of an acknowledged packet ('S', 'F', 'B' or '!'): acknowledges it once, and
// again for every repeat, for 3000 ms. Reports nothing itself.
class SDK8129PROTOCOL_EXPORT SDK8129AckIn : public SDK8129Operation
{
public:
    SDK8129AckIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolTypeEnum type,
                 SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    ~SDK8129AckIn() override;

    SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    SDK8129Evt* ToExpired() override;
    QString ToString() override;

private:
    qint32 lifeMs;
    bool ackSent;
    SDK8129ProtocolTypeEnum type;
};
