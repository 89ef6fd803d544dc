/*
 * Passes calls on to a BridgeSimEngine that lives on a worker thread. Calls that use the engine's
 * socket or its open exchanges go through a blocking queued call and return once the engine has
 * run them. Knobs, logs and results are read and written directly, under the engine's own lock. A
 * blocking call made from the worker thread itself would deadlock.
 */
#include "bridgesim.h"

#include "bridgesimengine.h"

#include <QThread>

BridgeSim::BridgeSim() : thread(new QThread), engine(new BridgeSimEngine)
{
    engine->moveToThread(thread);
    // Log lines are raised on the worker thread; the queued connection delivers them on this
    // object's thread, once its event loop runs.
    connect(engine, &BridgeSimEngine::logLine, this, &BridgeSim::logLine, Qt::QueuedConnection);
    thread->start();
}

BridgeSim::~BridgeSim()
{
    // The engine is deleted on its own thread, because the socket and timer it owns as children
    // live there. The worker must still be serving events for this, so quit() and wait() come
    // after it.
    QMetaObject::invokeMethod(
        engine,
        [this] {
            engine->shutdown();
            delete engine;
        },
        Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
}

bool BridgeSim::start(const QHostAddress& address, quint16 port)
{
    bool ok = false;
    // Capturing locals by reference holds only because the call blocks until the lambda has run.
    QMetaObject::invokeMethod(
        engine, [&] { ok = engine->bindTo(address, port); }, Qt::BlockingQueuedConnection);
    if (ok)
        boundAddress = address;
    return ok;
}

quint16 BridgeSim::port() const
{
    return engine->localPort();
}

void BridgeSim::setKnobs(const BridgeSimKnobs& knobs)
{
    engine->setKnobs(knobs);
}

BridgeSimKnobs BridgeSim::knobs() const
{
    return engine->knobs();
}

QList<BridgeSimPacket> BridgeSim::received() const
{
    return engine->received();
}

QList<BridgeSimPacket> BridgeSim::sent() const
{
    return engine->sent();
}

// A negative cmd matches every command. Dropped packets stay in the log but are not counted: two
// intact '?' packets, one of them dropped, give 1.
static int countOf(const QList<BridgeSimPacket>& log, char type, int cmd)
{
    int n = 0;
    for (const BridgeSimPacket& p : log) {
        if (p.intact && !p.dropped && p.type == type && (cmd < 0 || p.cmd == cmd))
            ++n;
    }
    return n;
}

int BridgeSim::countReceived(char type, int cmd) const
{
    return countOf(engine->received(), type, cmd);
}

int BridgeSim::countSent(char type, int cmd) const
{
    return countOf(engine->sent(), type, cmd);
}

void BridgeSim::clearLogs()
{
    engine->clearLogs();
}

void BridgeSim::openRequest(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                            const QByteArray& payload)
{
    QMetaObject::invokeMethod(
        engine, [=] { engine->openRequest(to, toPort, cmd, timestamp, payload); },
        Qt::BlockingQueuedConnection);
}

void BridgeSim::openNotification(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                                 const QByteArray& payload)
{
    QMetaObject::invokeMethod(
        engine, [=] { engine->openNotification(to, toPort, cmd, timestamp, payload); },
        Qt::BlockingQueuedConnection);
}

void BridgeSim::sendPulse(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                          const QByteArray& payload)
{
    QMetaObject::invokeMethod(
        engine, [=] { engine->sendPulse(to, toPort, cmd, timestamp, payload); },
        Qt::BlockingQueuedConnection);
}

void BridgeSim::sendRaw(const QHostAddress& to, quint16 toPort, const QByteArray& bytes)
{
    QMetaObject::invokeMethod(
        engine, [=] { engine->sendRaw(to, toPort, bytes); }, Qt::BlockingQueuedConnection);
}

char BridgeSim::requestOutcome(quint8 cmd, quint16 timestamp) const
{
    return engine->requestOutcome(cmd, timestamp);
}

bool BridgeSim::notificationAcked(quint8 cmd, quint16 timestamp) const
{
    return engine->notificationAcked(cmd, timestamp);
}

int BridgeSim::activeCalibrations() const
{
    return engine->activeCalibrations();
}
