#pragma once

#include "sdk8129protocol/isdk8129incomingcmdsqueue_pop.h"
#include "sdk8129protocol/isdk8129outgoingcmdsqueue_push.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>

#include <functional>

class SDK8129IncomingCmd;
class SDK8129NotificationOut;

// Stand-in for the socket manager's outgoing queue: keeps a copy of every accepted datagram and
// refuses pushes on demand. Safe to use from the operation manager's thread.
class FakeOutgoingQueue : public ISDK8129OutgoingCmdsQueue_Push
{
public:
    ~FakeOutgoingQueue();
    bool PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int timeoutMs) override;

    void setRefuseAll(bool refuse);
    void refuseNext(int count);
    QList<QByteArray> datagrams() const;
    QList<int> timeouts() const;
    QList<QHostAddress> addresses() const;
    QList<quint16> ports() const;
    int count(char type) const;
    int refused() const;
    void clear();

private:
    mutable QMutex lock;
    bool refuseAllPushes = false;
    int refuseCount = 0;
    int refusedCount = 0;
    QList<QByteArray> sent;
    QList<int> waits;
    QList<QHostAddress> to;
    QList<quint16> toPorts;
};

// Stand-in for the socket manager's incoming queue.
class FakeIncomingQueue : public ISDK8129IncomingCmdsQueue_Pop
{
public:
    ~FakeIncomingQueue();
    SDK8129IncomingCmd* PopIncomingCmd(int timeoutMs) override;
    void add(const QByteArray& raw, const QHostAddress& from, quint16 port);
    int size() const;

private:
    mutable QMutex lock;
    QList<SDK8129IncomingCmd*> items;
};

// A packet as the peer would send it, built without the library.
QByteArray peerPacket(char type, quint8 cmd, quint16 timestamp, const QByteArray& payload = QByteArray());
// A received command (the caller disposes of it with SDK8129IncomingCmd::Dispose).
SDK8129IncomingCmd* incoming(const QByteArray& raw, const QHostAddress& from, quint16 port);
char packetType(const QByteArray& datagram);
// Runs the event loop until `condition` holds (true) or `timeoutMs` passes (false). Unlike QTRY_*, the
// condition is evaluated exactly until it first holds, so it may have side effects.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// The call notifications (booking, alarm, aux alarm, door call apt) as table rows: columns "which",
// "cmd" and the "payload" that the operation below carries.
void addCallNotificationRows();
// The call notification of row `which`, with value 258, units 5 and 6 and (all but booking) 7.
SDK8129NotificationOut* callNotification(int which, QHostAddress* peer, quint16 port);
