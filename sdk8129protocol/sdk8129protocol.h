#pragma once

#include "isdk8129evtsqueue_pop.h"
#include "isdk8129operationlist_push.h"
#include "isdk8129socket.h"
#include "sdk8129protocol_global.h"

#include <QHostAddress>
#include <QObject>

class SDK8129_OperationManager;
class SDK8129_SocketManager;
class SDK8129Operation;
struct SDK8129Evt;

// Entry point of the calibration-bridge protocol library. The constructing thread must run a Qt
// event loop: ready() is delivered through it, once, after the first successful bind.
//   startListen -> ready() -> Push operations / Pop events -> stopListen -> delete.
class SDK8129PROTOCOL_EXPORT SDK8129Protocol : public QObject,
                                               public ISDK8129EvtsQueue_Pop,
                                               public ISDK8129OperationList_Push,
                                               public ISDK8129Socket
{
    Q_OBJECT
public:
    SDK8129Protocol();
    // Ends every thread of the library before releasing anything.
    ~SDK8129Protocol() override;

    bool Push(SDK8129Operation* operation, int timeoutMs) override;
    SDK8129Evt* Pop(int timeoutMs) override;
    bool startListen(QHostAddress* address, ushort port) override;
    bool stopListen() override;

    // A new address (the caller deletes it) from four bytes, the first the most significant octet.
    static QHostAddress* getHostAddress(uchar* bytes);

    SDK8129_SocketManager* SocketManager() const { return socketManager; }
    SDK8129_OperationManager* OperationManager() const { return operationManager; }

signals:
    void ready();

private:
    SDK8129_SocketManager* socketManager;
    SDK8129_OperationManager* operationManager;
};
