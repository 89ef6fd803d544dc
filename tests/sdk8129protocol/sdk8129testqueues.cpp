#include "sdk8129testqueues.h"

#include "bridgesimpacket.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129outgoingcmd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
