#pragma once

#include "isdk8129incomingcmdsqueue_pop.h"
#include "isdk8129outgoingcmdsqueue_push.h"
#include "isdk8129socket.h"
#include "sdk8129protocol_global.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

class QUdpSocket;
class SDK8129IncomingCmd;
class SDK8129OutgoingCmd;

// The library's single UDP socket. Its own thread owns the socket and does all of its work:
// bind, reading (one incoming item per "CM" datagram), the 10 ms send pass and the close.
class SDK8129PROTOCOL_EXPORT SDK8129_SocketManager : public QThread,
                                                     public ISDK8129Socket,
                                                     public ISDK8129OutgoingCmdsQueue_Push,
                                                     public ISDK8129IncomingCmdsQueue_Pop
{
    Q_OBJECT
public:
    static constexpr int SendPeriodMs = 10;
    static constexpr int DefaultIncomingLimit = 512;
    static constexpr int DefaultOutgoingLimit = 2048;

    SDK8129_SocketManager();
    ~SDK8129_SocketManager() override;

    // True when the socket thread was started; the bind follows and is announced by bounded().
    bool startListen(QHostAddress* address, ushort port) override;
    // Stops and waits for the socket thread, so that a new startListen is accepted at once.
    bool stopListen() override;

    bool PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int timeoutMs) override;
    SDK8129IncomingCmd* PopIncomingCmd(int timeoutMs) override;

    bool IsBound() const { return state.load() == Bound; }
    // The port actually bound (useful after binding port 0); 0 when not bound.
    quint16 LocalPort() const { return localPort.load(); }
    // Datagrams lost because the incoming queue was full or busy, and pushes refused as the
    // outgoing queue was full.
    quint64 DroppedIncomingCount() const { return droppedIncoming.load(); }
    quint64 DroppedOutgoingCount() const { return droppedOutgoing.load(); }
    void SetQueueLimits(int incoming, int outgoing);

signals:
    void bounded();
    void closed();

protected:
    void run() override;

private:
    enum State
    {
        Unconnected,
        Binding,
        Bound
    };

    bool bindSocket();
    void processDatagram();
    void sendPending();
    void closeSocket();
    void clearQueues();

    QUdpSocket* udpSocket = nullptr; // lives in run(); touched by the socket thread only
    QHostAddress bindAddress;
    quint16 bindPort = 0;
    QList<SDK8129OutgoingCmd*> outgoingCmds;
    QList<SDK8129IncomingCmd*> incomingCmds;
    QMutex outgoingLock;
    QMutex incomingLock;
    std::atomic<int> state{Unconnected};
    std::atomic<bool> stopRequested{false};
    std::atomic<quint16> localPort{0};
    std::atomic<int> incomingLimit{DefaultIncomingLimit};
    std::atomic<int> outgoingLimit{DefaultOutgoingLimit};
    std::atomic<quint64> droppedIncoming{0};
    std::atomic<quint64> droppedOutgoing{0};
};
