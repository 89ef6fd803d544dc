#include "sdk8129protocol.h"

#include "sdk8129_operationmanager.h"
#include "sdk8129_socketmanager.h"

SDK8129Protocol::SDK8129Protocol() : QObject(nullptr)
{
    socketManager = new SDK8129_SocketManager;
    operationManager = new SDK8129_OperationManager(socketManager, socketManager);
    // bounded() comes from the socket thread and started() from the engine's thread: both are
    // delivered through the home thread's event loop.
    SDK8129_OperationManager* engine = operationManager;
    connect(
        socketManager, &SDK8129_SocketManager::bounded, engine, [engine] { engine->start(); },
        Qt::QueuedConnection);
    connect(operationManager, &QThread::started, this, &SDK8129Protocol::ready, Qt::QueuedConnection);
}

SDK8129Protocol::~SDK8129Protocol()
{
    // The engine uses the socket manager's queues, so it stops first.
    operationManager->Stop();
    delete socketManager;
    delete operationManager;
}

bool SDK8129Protocol::Push(SDK8129Operation* operation, int timeoutMs)
{
    return operationManager->Push(operation, timeoutMs);
}

SDK8129Evt* SDK8129Protocol::Pop(int timeoutMs)
{
    return operationManager->Pop(timeoutMs);
}

bool SDK8129Protocol::startListen(QHostAddress* address, ushort port)
{
    return socketManager->startListen(address, port);
}

bool SDK8129Protocol::stopListen()
{
    return socketManager->stopListen();
}

QHostAddress* SDK8129Protocol::getHostAddress(uchar* bytes)
{
    const quint32 v4 = (static_cast<quint32>(bytes[0]) << 24) | (static_cast<quint32>(bytes[1]) << 16) |
                       (static_cast<quint32>(bytes[2]) << 8) | static_cast<quint32>(bytes[3]);
    return new QHostAddress(v4);
}
