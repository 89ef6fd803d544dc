#pragma once

#include "sdk8129operation.h"

// The sending side of an acknowledged packet ('S', 'F', 'B' or '!'): sent at once and every
// 100 ms until the peer's '.' (AckOK) or for 2000 ms (AckMissed).
class SDK8129PROTOCOL_EXPORT SDK8129AckOut : public SDK8129Operation
{
public:
    SDK8129AckOut(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolTypeEnum type,
                  SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    // Timestamp: the millisecond (0 to 999) of the current local time.
    SDK8129AckOut(QHostAddress* peer, ushort port, SDK8129ProtocolTypeEnum type, SDK8129ProtocolCmdEnum cmd,
                  QByteArray* payload);
    ~SDK8129AckOut() override;

    SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    SDK8129Evt* ToExpired() override;
    QString ToString() override;

    static ushort CurrentMillisecond();

private:
    qint32 resendMs;
    qint32 lifeMs;
    SDK8129ProtocolTypeEnum type;
    bool acknowledged;
};
