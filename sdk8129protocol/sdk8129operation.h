#pragma once

#include "sdk8129evt.h"
#include "sdk8129protocol_global.h"
#include "sdk8129protocolfunctions.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

class ISDK8129OutgoingCmdsQueue_Push;
class SDK8129IncomingCmd;

// One timed exchange with one peer, identified on the wire by the peer's address and port, the
// command code and the timestamp. Driven by the operation manager: every received command is
// offered to OnPacketReceived, OnTimeout ticks it once per cycle, and once OnTimeout returns true
// ToExpired gives the closing event and the operation is destroyed.
class SDK8129PROTOCOL_EXPORT SDK8129Operation
{
public:
    // Copies *peer (a null pointer gives a null address, which no packet matches and no packet is
    // sent to); takes over `payload`, cut to its first SDK8129_MAX_PAYLOAD bytes.
    SDK8129Operation(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                     SDK8129ProtocolCmdEnum cmd, QByteArray* payload);

    virtual SDK8129Evt* OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue) = 0;
    virtual bool OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue) = 0;
    virtual SDK8129Evt* ToExpired() = 0;
    virtual QString ToString();
    virtual ~SDK8129Operation() = 0;

    // Same sender address and port, command code and timestamp; the type is the caller's test.
    bool IsForMe(SDK8129IncomingCmd* cmd);
    // A new record filled from this operation; type NoOp until the caller sets it.
    SDK8129Evt* GetEvt();
    // A Notification event for an unclaimed '!' or '*'; null otherwise.
    static SDK8129Evt* GetEvt(SDK8129IncomingCmd* cmd);
    // The receiving side for an unclaimed '?' (SDK8129RequestIn) or '!' (SDK8129NotificationIn).
    static SDK8129Operation* GetOperation(SDK8129IncomingCmd* cmd);
    static QHostAddress* GetIp(unsigned char (*ip)[4]);

    const QHostAddress& GetPeer() const { return *peer; }
    unsigned short GetPort() const { return port; }
    SDK8129ProtocolCmdEnum GetCommand() const { return command; }
    unsigned short GetTimestamp() const { return timestamp; }
    const QByteArray* GetPayload() const { return payload; }

protected:
    // c - (elapsed mod (c + 1)): never below zero.
    static qint32 CountDown(qint32 counter, unsigned short elapsedMs);
    // Builds a command of `type` for this exchange (with or without the payload) and pushes it;
    // a refused push disposes of it. True when the queue took it.
    bool Transmit(ISDK8129OutgoingCmdsQueue_Push* queue, SDK8129ProtocolTypeEnum type, bool withPayload,
                  int timeoutMs);
    // The repeated send: once `resendMs` has run down, a packet of `type` goes out and the next
    // one is due 100 ms after it (at once again when the queue refused it).
    void resendWhenDue(qint32* resendMs, unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue,
                       SDK8129ProtocolTypeEnum type, bool withPayload);
    static QString TypeText(unsigned int type);

    QHostAddress* peer;
    unsigned short port;
    SDK8129ProtocolCmdEnum command;
    unsigned short timestamp;
    QByteArray* payload;

private:
    Q_DISABLE_COPY(SDK8129Operation)
};
