#include "sdk8129_socketmanager.h"

#include "sdk8129incomingcmd.h"
#include "sdk8129outgoingcmd.h"
#include "sdk8129protocolfunctions.h"

#include <QTimer>
#include <QUdpSocket>

// How many datagrams one read notification takes before the event loop gets a turn.
static constexpr int MaxDatagramsPerNotification = 64;

SDK8129_SocketManager::SDK8129_SocketManager() : QThread(nullptr) {}

SDK8129_SocketManager::~SDK8129_SocketManager()
{
    stopListen();
    clearQueues();
}

void SDK8129_SocketManager::SetQueueLimits(int incoming, int outgoing)
{
    incomingLimit = qMax(1, incoming);
    outgoingLimit = qMax(1, outgoing);
}

bool SDK8129_SocketManager::startListen(QHostAddress* address, ushort port)
{
    if (!address || state.load() != Unconnected)
        return false;
    // A thread that failed to bind may still be on its way out.
    if (isRunning() && QThread::currentThread() != this)
        wait();
    if (isRunning())
        return false;
    bindAddress = *address;
    bindPort = port;
    stopRequested = false;
    state = Binding;
    start(QThread::InheritPriority);
    return true;
}

bool SDK8129_SocketManager::stopListen()
{
    stopRequested = true;
    quit();
    if (QThread::currentThread() != this && isRunning())
        wait();
    return true;
}

bool SDK8129_SocketManager::PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int timeoutMs)
{
    if (!cmd || state.load() != Bound)
        return false;
    if (!outgoingLock.tryLock(timeoutMs))
        return false;
    if (outgoingCmds.size() >= outgoingLimit.load()) {
        outgoingLock.unlock();
        ++droppedOutgoing;
        return false;
    }
    outgoingCmds.append(cmd);
    outgoingLock.unlock();
    return true;
}

SDK8129IncomingCmd* SDK8129_SocketManager::PopIncomingCmd(int timeoutMs)
{
    if (state.load() != Bound)
        return nullptr;
    if (!incomingLock.tryLock(timeoutMs))
        return nullptr;
    SDK8129IncomingCmd* cmd = incomingCmds.isEmpty() ? nullptr : incomingCmds.takeFirst();
    incomingLock.unlock();
    return cmd;
}

void SDK8129_SocketManager::run()
{
    QUdpSocket socket;
    udpSocket = &socket;
    if (!bindSocket()) {
        closeSocket();
        return;
    }
    QTimer sendTimer;
    sendTimer.setTimerType(Qt::PreciseTimer);
    sendTimer.setInterval(SendPeriodMs);
    connect(
        &sendTimer, &QTimer::timeout, &socket, [this] { sendPending(); }, Qt::DirectConnection);
    connect(
        &socket, &QUdpSocket::readyRead, &socket, [this] { processDatagram(); }, Qt::DirectConnection);
    sendTimer.start();
    emit bounded();
    sendPending();
    if (!stopRequested.load())
        exec();
    closeSocket();
}

bool SDK8129_SocketManager::bindSocket()
{
    if (!udpSocket->bind(bindAddress, bindPort, QAbstractSocket::ShareAddress))
        return false;
    clearQueues();
    localPort = udpSocket->localPort();
    state = Bound;
    return true;
}

void SDK8129_SocketManager::processDatagram()
{
    for (int i = 0; i < MaxDatagramsPerNotification && udpSocket->hasPendingDatagrams(); ++i) {
        const qint64 size = udpSocket->pendingDatagramSize();
        QByteArray* bytes = new QByteArray(static_cast<int>(qMax<qint64>(size, 0)), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 got = udpSocket->readDatagram(bytes->data(), bytes->size(), &sender, &senderPort);
        if (got < SDK8129_MIN_PACKET || SDK8129ProtocolGetPacketType(reinterpret_cast<const unsigned char*>(
                                            bytes->constData())) != SDK8129Header_CM) {
            delete bytes;
            continue;
        }
        bytes->resize(static_cast<int>(got));
        // A socket bound to "any" reports IPv4 peers as ::ffff:a.b.c.d; operations compare with IPv4.
        bool isV4 = false;
        const quint32 v4 = sender.toIPv4Address(&isV4);
        if (isV4 && sender.protocol() != QAbstractSocket::IPv4Protocol)
            sender = QHostAddress(v4);
        if (!incomingLock.tryLock(300)) {
            delete bytes;
            ++droppedIncoming;
            continue;
        }
        if (incomingCmds.size() >= incomingLimit.load()) {
            incomingLock.unlock();
            delete bytes;
            ++droppedIncoming;
            continue;
        }
        incomingCmds.append(new SDK8129IncomingCmd(bytes, sender, senderPort));
        incomingLock.unlock();
    }
}

void SDK8129_SocketManager::sendPending()
{
    if (stopRequested.load()) {
        quit();
        return;
    }
    if (state.load() != Bound || !outgoingLock.tryLock(1))
        return;
    QList<SDK8129OutgoingCmd*> batch;
    batch.swap(outgoingCmds);
    outgoingLock.unlock();
    for (SDK8129OutgoingCmd* item : qAsConst(batch)) {
        if (item->datagram)
            udpSocket->writeDatagram(*item->datagram, item->address, item->port);
        SDK8129OutgoingCmd::Dispose(item);
    }
}

void SDK8129_SocketManager::closeSocket()
{
    state = Unconnected;
    localPort = 0;
    if (udpSocket)
        udpSocket->close();
    udpSocket = nullptr;
}

void SDK8129_SocketManager::clearQueues()
{
    outgoingLock.lock();
    for (SDK8129OutgoingCmd* item : qAsConst(outgoingCmds))
        SDK8129OutgoingCmd::Dispose(item);
    outgoingCmds.clear();
    outgoingLock.unlock();
    incomingLock.lock();
    for (SDK8129IncomingCmd* item : qAsConst(incomingCmds))
        SDK8129IncomingCmd::Dispose(item);
    incomingCmds.clear();
    incomingLock.unlock();
}
