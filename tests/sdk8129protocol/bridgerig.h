#pragma once

#include "bridgesim.h"

#include "sdk8129protocol/sdk8129evt.h"
#include "sdk8129protocol/sdk8129protocol.h"

#include <QSignalSpy>

#include <memory>

class SDK8129Operation;

// The library's facade and a simulated bridge, each on its own loopback address.
class BridgeRig
{
public:
    BridgeRig();
    ~BridgeRig();

    // Binds both sides and waits for ready().
    bool up();
    bool listen();
    quint16 libraryPort() const;

    bool push(SDK8129Operation* op);
    // Pops everything queued into `events`.
    void collect();
    // Waits until an event of `type` (and command, unless -1) has been collected; returns it.
    std::shared_ptr<SDK8129Evt> waitFor(quint32 type, int cmd = -1, int timeoutMs = 20000);
    int count(quint32 type, int cmd = -1) const;

    QHostAddress libraryAddress;
    QHostAddress bridgeAddress;
    std::unique_ptr<SDK8129Protocol> protocol;
    std::unique_ptr<BridgeSim> bridge;
    std::unique_ptr<QSignalSpy> ready;
    QList<std::shared_ptr<SDK8129Evt>> events;
};
