#include "sdk8129testqueues.h"

#include "bridgesimpacket.h"
#include "sdk8129protocol/sdk8129_alarmcall.h"
#include "sdk8129protocol/sdk8129_auxalarmcall.h"
#include "sdk8129protocol/sdk8129_bookingcall.h"
#include "sdk8129protocol/sdk8129_doorcallapt.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129outgoingcmd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

FakeOutgoingQueue::~FakeOutgoingQueue() = default;

bool FakeOutgoingQueue::PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int timeoutMs)
{
    QMutexLocker locker(&lock);
    if (refuseAllPushes || refuseCount > 0) {
        if (refuseCount > 0)
            --refuseCount;
        ++refusedCount;
        return false;
    }
    sent.append(*cmd->datagram);
    waits.append(timeoutMs);
    to.append(cmd->address);
    toPorts.append(cmd->port);
    SDK8129OutgoingCmd::Dispose(cmd); // accepted: the queue owns it
    return true;
}

void FakeOutgoingQueue::setRefuseAll(bool refuse)
{
    QMutexLocker locker(&lock);
    refuseAllPushes = refuse;
}

void FakeOutgoingQueue::refuseNext(int count)
{
    QMutexLocker locker(&lock);
    refuseCount = count;
}

QList<QByteArray> FakeOutgoingQueue::datagrams() const
{
    QMutexLocker locker(&lock);
    return sent;
}

QList<int> FakeOutgoingQueue::timeouts() const
{
    QMutexLocker locker(&lock);
    return waits;
}

QList<QHostAddress> FakeOutgoingQueue::addresses() const
{
    QMutexLocker locker(&lock);
    return to;
}

QList<quint16> FakeOutgoingQueue::ports() const
{
    QMutexLocker locker(&lock);
    return toPorts;
}

int FakeOutgoingQueue::count(char type) const
{
    QMutexLocker locker(&lock);
    int n = 0;
    for (const QByteArray& d : sent)
        n += packetType(d) == type ? 1 : 0;
    return n;
}

int FakeOutgoingQueue::refused() const
{
    QMutexLocker locker(&lock);
    return refusedCount;
}

void FakeOutgoingQueue::clear()
{
    QMutexLocker locker(&lock);
    sent.clear();
    waits.clear();
    to.clear();
    toPorts.clear();
}

FakeIncomingQueue::~FakeIncomingQueue()
{
    for (SDK8129IncomingCmd* c : qAsConst(items))
        SDK8129IncomingCmd::Dispose(c);
}

SDK8129IncomingCmd* FakeIncomingQueue::PopIncomingCmd(int timeoutMs)
{
    if (!lock.tryLock(timeoutMs))
        return nullptr;
    SDK8129IncomingCmd* c = items.isEmpty() ? nullptr : items.takeFirst();
    lock.unlock();
    return c;
}

void FakeIncomingQueue::add(const QByteArray& raw, const QHostAddress& from, quint16 port)
{
    QMutexLocker locker(&lock);
    items.append(incoming(raw, from, port));
}

int FakeIncomingQueue::size() const
{
    QMutexLocker locker(&lock);
    return items.size();
}

QByteArray peerPacket(char type, quint8 cmd, quint16 timestamp, const QByteArray& payload)
{
    return BridgeSimPacket::build(type, cmd, timestamp, payload);
}

SDK8129IncomingCmd* incoming(const QByteArray& raw, const QHostAddress& from, quint16 port)
{
    return new SDK8129IncomingCmd(new QByteArray(raw), from, port);
}

char packetType(const QByteArray& datagram)
{
    return datagram.size() > 4 ? datagram.at(4) : 0;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

void addCallNotificationRows()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("booking") << 0 << 152 << QByteArray("\x01\x02\x05\x06", 4);
    QTest::newRow("alarm") << 1 << 151 << QByteArray("\x01\x02\x05\x06\x07", 5);
    QTest::newRow("aux alarm") << 2 << 149 << QByteArray("\x01\x02\x05\x06\x07", 5);
    QTest::newRow("door call apt") << 3 << 153 << QByteArray("\x01\x02\x05\x06\x07", 5);
}

SDK8129NotificationOut* callNotification(int which, QHostAddress* peer, quint16 port)
{
    switch (which) {
    case 0:
        return SDK8129_BookingCall::GetOperation(peer, port, 258, 5, 6);
    case 1:
        return SDK8129_AlarmCall::GetOperation(peer, port, 258, 5, 6, 7);
    case 2:
        return SDK8129_AuxAlarmCall::GetOperation(peer, port, 258, 5, 6, 7);
    default:
        return SDK8129_DoorCallApt::GetOperation(peer, port, 258, 5, 6, 7);
    }
}
