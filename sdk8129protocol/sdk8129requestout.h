#pragma once

#include "sdk8129operation.h"

// The asking side of a request: '?' every 100 ms until a ',' (at most 2000 ms), ';' for every
// ',', then up to 6000 ms for the final response 'S', 'F' or 'B', which is acknowledged with '.'
// and reported as AckOK, AckKO or AckBusy; repeats are acknowledged for 3000 ms more.
class SDK8129PROTOCOL_EXPORT SDK8129RequestOut : public SDK8129Operation
{
public:
    SDK8129RequestOut(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                      SDK8129ProtocolCmdEnum cmd, QByteArray* payload);
    ~SDK8129RequestOut() override;

    SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) override;
    SDK8129Evt* ToExpired() override;
    QString ToString() override;

private:
    enum : quint32
    {
        Requesting = 0,
        Confirmed = 1,
        Answered = 2
    };

    qint32 lifeMs;
    qint32 resendMs;
    quint32 state;
};
