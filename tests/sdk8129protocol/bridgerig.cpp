#include "bridgerig.h"

#include "common/testenv.h"
#include "sdk8129protocol/sdk8129_socketmanager.h"
#include "sdk8129testqueues.h"

BridgeRig::BridgeRig()
    : libraryAddress(TestEnv::uniqueLoopbackAddress()), bridgeAddress(TestEnv::uniqueLoopbackAddress()),
      protocol(std::make_unique<SDK8129Protocol>()), bridge(std::make_unique<BridgeSim>()),
      ready(std::make_unique<QSignalSpy>(protocol.get(), &SDK8129Protocol::ready))
{
}

BridgeRig::~BridgeRig()
{
    ready.reset();
    protocol.reset();
    bridge.reset();
}

bool BridgeRig::listen()
{
    QHostAddress a = libraryAddress;
    const int readyBefore = ready->count();
    if (!protocol->startListen(&a, 0))
        return false;
    if (readyBefore == 0)
        return waitUntil([&] { return ready->count() == 1; });
    return waitUntil([&] { return protocol->SocketManager()->IsBound(); });
}

bool BridgeRig::up()
{
    return bridge->start(bridgeAddress, 0) && listen();
}

quint16 BridgeRig::libraryPort() const
{
    return protocol->SocketManager()->LocalPort();
}

bool BridgeRig::push(SDK8129Operation* op)
{
    return protocol->Push(op, 1000);
}

void BridgeRig::collect()
{
    while (SDK8129Evt* e = protocol->Pop(1))
        events.append(std::shared_ptr<SDK8129Evt>(e));
}

int BridgeRig::count(quint32 type, int cmd) const
{
    int n = 0;
    for (const auto& e : events)
        n += (e->type == type && (cmd < 0 || e->cmd == quint32(cmd))) ? 1 : 0;
    return n;
}

std::shared_ptr<SDK8129Evt> BridgeRig::waitFor(quint32 type, int cmd, int timeoutMs)
{
    std::shared_ptr<SDK8129Evt> found;
    waitUntil(
        [&] {
            collect();
            for (const auto& e : events) {
                if (e->type == type && (cmd < 0 || e->cmd == quint32(cmd))) {
                    found = e;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}
