#pragma once

#include "sdk8129operation.h"

// The asked side of a peer's request: ',' every 100 ms until the peer's ';' (at most 2000 ms),
// which raises a Request event. Repeats of the '?' are absorbed.
class SDK8129PROTOCOL_EXPORT SDK8129RequestIn : public SDK8129Operation
{
public:
    SDK8129RequestIn(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                     SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    ~SDK8129RequestIn() override;

    SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    SDK8129Evt* ToExpired() override;
    QString ToString() override;

private:
    qint32 lifeMs;
    qint32 resendMs;
};
