/*
 * Plays the bridge's side of the protocol on a UDP socket. Arriving datagrams are parsed, logged
 * and passed to handle(), which mostly just updates the state of an exchange; a 5 ms tick then
 * sends the confirmations, final responses, repeats and RMS values that have fallen due. Replies
 * built here go through emitPacket(), where the knobs can lose, damage, copy or delay them, and
 * writeNow() does the sending and logging. The tables of exchanges, delayed packets and
 * calibrations belong to the engine's thread and have no lock; knobs, logs, results, port and
 * calibration count are shared with callers and need it.
 */
#include "bridgesimengine.h"

#include <QTimer>
#include <QUdpSocket>

// A packet still waiting for its answer is repeated every 100 ms and given up after 2 s, so it
// goes out about 20 times at most.
static constexpr int RepeatMs = 100;
static constexpr int ConfirmLifeMs = 2000;
static constexpr int FinalLifeMs = 2000;
// Counted from the start of an exchange, whatever its state. Until then a repeated request is
// recognised by its key; afterwards the same key opens a new exchange.
static constexpr int ForgetMs = 10000;

BridgeSimEngine::BridgeSimEngine()
{
    clock.start();
}

BridgeSimEngine::~BridgeSimEngine() = default;

bool BridgeSimEngine::bindTo(const QHostAddress& address, quint16 port)
{
    // Socket and timer are made on the first bind rather than in the constructor, so they belong
    // to the thread that runs this call. A bind tried again after a failure reuses them.
    if (!socket) {
        socket = new QUdpSocket(this);
        connect(socket, &QUdpSocket::readyRead, this, &BridgeSimEngine::onReadyRead, Qt::DirectConnection);
        timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, &BridgeSimEngine::onTick, Qt::DirectConnection);
    }
    if (!socket->bind(address, port))
        return false;
    {
        QMutexLocker locker(&lock);
        // With port 0 the system picks the port, so the real one is read back from the socket. The
        // copy lets localPort() answer other threads without touching the socket.
        boundPort = socket->localPort();
    }
    timer->start();
    return true;
}

void BridgeSimEngine::shutdown()
{
    // Both are null if bindTo() was never called.
    if (timer)
        timer->stop();
    if (socket)
        socket->close();
}

void BridgeSimEngine::setKnobs(const BridgeSimKnobs& knobs)
{
    QMutexLocker locker(&lock);
    currentKnobs = knobs;
}

BridgeSimKnobs BridgeSimEngine::knobs() const
{
    QMutexLocker locker(&lock);
    return currentKnobs;
}

QList<BridgeSimPacket> BridgeSimEngine::received() const
{
    QMutexLocker locker(&lock);
    return receivedLog;
}

QList<BridgeSimPacket> BridgeSimEngine::sent() const
{
    QMutexLocker locker(&lock);
    return sentLog;
}

void BridgeSimEngine::clearLogs()
{
    QMutexLocker locker(&lock);
    receivedLog.clear();
    sentLog.clear();
}

quint16 BridgeSimEngine::localPort() const
{
    QMutexLocker locker(&lock);
    return boundPort;
}

// Matches on command and timestamp alone, whichever peer the request went to. Gives 0 until a
// final response has arrived.
char BridgeSimEngine::requestOutcome(quint8 cmd, quint16 timestamp) const
{
    QMutexLocker locker(&lock);
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it) {
        if (it.key().cmd == cmd && it.key().timestamp == timestamp)
            return it.value();
    }
    return 0;
}

bool BridgeSimEngine::notificationAcked(quint8 cmd, quint16 timestamp) const
{
    QMutexLocker locker(&lock);
    for (auto it = notificationAcks.begin(); it != notificationAcks.end(); ++it) {
        if (it.key().cmd == cmd && it.key().timestamp == timestamp)
            return it.value();
    }
    return false;
}

int BridgeSimEngine::activeCalibrations() const
{
    QMutexLocker locker(&lock);
    return calibrationCount;
}

// The entry for the command wins over the general one: with 'S' in general and 'F' for 232,
// command 231 gets 'S' and 232 gets 'F'. Takes the lock itself, so it is called without it.
char BridgeSimEngine::finalTypeFor(quint8 cmd) const
{
    QMutexLocker locker(&lock);
    return currentKnobs.finalTypeByCmd.value(cmd, currentKnobs.finalType);
}

void BridgeSimEngine::openExchange(const QHostAddress& to, quint16 port, char type, quint8 cmd,
                                   quint16 timestamp, const QByteArray& payload)
{
    Opened o;
    o.type = type;
    o.payload = payload;
    // The first send counts as a send at the start, so the tick's first repeat comes 100 ms later.
    // The entry is stored whether or not the knobs let this packet out, and a lost one is
    // therefore repeated too.
    o.startMs = o.lastSendMs = now();
    opened.insert(Key{to, port, cmd, timestamp}, o);
    emitPacket(to, port, type, cmd, timestamp, payload);
}

void BridgeSimEngine::openRequest(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                                  const QByteArray& payload)
{
    openExchange(to, port, '?', cmd, timestamp, payload);
}

void BridgeSimEngine::openNotification(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                                       const QByteArray& payload)
{
    openExchange(to, port, '!', cmd, timestamp, payload);
}

void BridgeSimEngine::sendPulse(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                                const QByteArray& payload)
{
    emitPacket(to, port, '*', cmd, timestamp, payload);
}

void BridgeSimEngine::sendRaw(const QHostAddress& to, quint16 port, const QByteArray& bytes)
{
    // Goes round emitPacket(), so no knob loses, damages, copies or delays these bytes.
    writeNow(to, port, bytes, BridgeSimPacket::fromRaw(bytes, to, port));
}

void BridgeSimEngine::onReadyRead()
{
    // Drains the socket, since readyRead is not raised again while a datagram is left unread.
    while (socket->hasPendingDatagrams()) {
        QByteArray raw(static_cast<int>(qMax<qint64>(socket->pendingDatagramSize(), 0)), '\0');
        QHostAddress from;
        quint16 fromPort = 0;
        const qint64 got = socket->readDatagram(raw.data(), raw.size(), &from, &fromPort);
        if (got < 0)
            continue;
        raw.resize(static_cast<int>(got));
        BridgeSimPacket p = BridgeSimPacket::fromRaw(raw, from, fromPort);
        p.atMs = now();
        {
            QMutexLocker locker(&lock);
            // Each loss uses up one count: with 2 set for '?', the first two requests are lost and
            // the third is handled. Unintact packets use up none.
            if (p.intact && currentKnobs.dropIncoming.value(p.type) > 0) {
                --currentKnobs.dropIncoming[p.type];
                p.dropped = true;
            }
            receivedLog.append(p);
        }
        emit logLine(QStringLiteral("<- %1 cmd %2 ts %3 len %4%5")
                         .arg(p.type ? QString(QLatin1Char(p.type)) : QStringLiteral("?raw"))
                         .arg(p.cmd)
                         .arg(p.timestamp)
                         .arg(p.payload.size())
                         .arg(!p.intact   ? QStringLiteral(" DAMAGED")
                              : p.dropped ? QStringLiteral(" LOST")
                                          : QString()));
        if (p.intact && !p.dropped)
            handle(p);
    }
}

void BridgeSimEngine::handle(const BridgeSimPacket& p)
{
    const Key key{p.address, p.port, p.cmd, p.timestamp};
    bool ack = true;
    {
        QMutexLocker locker(&lock);
        ack = currentKnobs.ackPackets;
    }
    switch (p.type) {
    case '?': { // the library asks
        if (asked.contains(key))
            return; // a repeat: the confirmations go on from the tick
        Asked a;
        a.payload = p.payload;
        a.startMs = now();
        a.finalType = finalTypeFor(p.cmd);
        bool skip = false;
        int delay = 0;
        {
            QMutexLocker locker(&lock);
            skip = currentKnobs.skipConfirmation;
            delay = currentKnobs.responseDelayMs;
        }
        // Without a confirmation there is no ';' to wait for: marking it as acknowledged keeps the
        // tick from sending ',', and the final response falls due after the delay alone.
        if (skip) {
            a.confirmAcked = true;
            a.finalDueMs = now() + delay;
        }
        asked.insert(key, a);
        break;
    }
    case ';': {
        auto it = asked.find(key);
        // Only the first ';' sets the due time, so repeats can't push the response back. With a
        // delay of 500, a ';' at 1200 makes it due at 1700, and it is repeated until 3700 at the
        // latest.
        if (it == asked.end() || it->confirmAcked)
            return;
        it->confirmAcked = true;
        QMutexLocker locker(&lock);
        it->finalDueMs = now() + currentKnobs.responseDelayMs;
        break;
    }
    case '.': {
        auto a = asked.find(key);
        if (a != asked.end()) {
            // Ends the repeats of the final response. The entry stays until it is forgotten, so a
            // late copy of the request is not answered afresh.
            a->finalAcked = true;
            return;
        }
        auto o = opened.find(key);
        if (o != opened.end() && o->type == '!') {
            o->answered = true;
            QMutexLocker locker(&lock);
            notificationAcks.insert(key, true);
        }
        break;
    }
    case ',': {
        auto o = opened.find(key);
        if (o == opened.end() || o->type != '?')
            return;
        // Ends the repeats of the request; its outcome comes later, with the final response. Each
        // further ',' gets its ';' again, in case the earlier one was lost.
        o->answered = true;
        bool confirm = true;
        {
            QMutexLocker locker(&lock);
            confirm = currentKnobs.confirmAckRequests;
        }
        if (confirm)
            emitPacket(p.address, p.port, ';', p.cmd, p.timestamp, QByteArray());
        break;
    }
    case 'S':
    case 'F':
    case 'B': {
        auto o = opened.find(key);
        if (o != opened.end() && o->type == '?') {
            o->answered = true;
            o->outcome = p.type;
            QMutexLocker locker(&lock);
            outcomes.insert(key, p.type);
        }
        // Acknowledged even when no request matches, so a peer that repeats its response because
        // the '.' was lost still gets one.
        if (ack)
            emitPacket(p.address, p.port, '.', p.cmd, p.timestamp, p.payload);
        break;
    }
    case '!':
        if (ack)
            emitPacket(p.address, p.port, '.', p.cmd, p.timestamp, p.payload);
        break;
    default: // '*' and the rest: logged only
        break;
    }
}

void BridgeSimEngine::onTick()
{
    const qint64 t = now();

    // takeAt() moves the next entry into place i, so i advances only when nothing was taken.
    for (int i = 0; i < scheduled.size();) {
        if (scheduled.at(i).dueMs <= t) {
            const Scheduled s = scheduled.takeAt(i);
            BridgeSimPacket logged = BridgeSimPacket::fromRaw(s.bytes, s.to, s.port);
            writeNow(s.to, s.port, s.bytes, logged);
        } else {
            ++i;
        }
    }

    for (auto it = asked.begin(); it != asked.end();) {
        Asked& a = it.value();
        const Key& k = it.key();
        if (!a.confirmAcked && t - a.startMs < ConfirmLifeMs && t - a.lastConfirmMs >= RepeatMs) {
            a.lastConfirmMs = t;
            emitPacket(k.address, k.port, ',', k.cmd, k.timestamp, QByteArray());
        }
        // A negative due time means the response is not due yet, and a final type of 0 means none
        // is ever sent.
        if (a.finalDueMs >= 0 && a.finalType && !a.finalAcked && t >= a.finalDueMs &&
            t - a.finalDueMs < FinalLifeMs && t - a.lastFinalMs >= RepeatMs) {
            const bool first = a.lastFinalMs < 0;
            a.lastFinalMs = t;
            emitPacket(k.address, k.port, a.finalType, k.cmd, k.timestamp, QByteArray());
            // A calibration starts or stops with the first 'S' only, even if the knobs lose that
            // packet; repeats would otherwise add it again. The payload's first byte is the
            // channel, and an empty payload changes nothing.
            if (first && a.finalType == 'S' && a.payload.size() >= 1) {
                if (k.cmd == 231) {
                    calibrations.append(Calibration{k.address, k.port, a.payload.at(0), t, 0});
                } else if (k.cmd == 232) {
                    const char channel = a.payload.at(0);
                    // Runs backwards so that removing an entry doesn't shift those still to be
                    // looked at.
                    for (int i = calibrations.size() - 1; i >= 0; --i) {
                        if (calibrations.at(i).channel == channel)
                            calibrations.removeAt(i);
                    }
                }
                QMutexLocker locker(&lock);
                calibrationCount = calibrations.size();
            }
        }
        // A final response whose delay runs past this limit is never sent: due 10500 ms after the
        // request, its entry is gone by then.
        if (t - a.startMs > ForgetMs)
            it = asked.erase(it);
        else
            ++it;
    }

    for (auto it = opened.begin(); it != opened.end();) {
        Opened& o = it.value();
        const Key& k = it.key();
        if (!o.answered && t - o.startMs < ConfirmLifeMs && t - o.lastSendMs >= RepeatMs) {
            o.lastSendMs = t;
            emitPacket(k.address, k.port, o.type, k.cmd, k.timestamp, o.payload);
        }
        if (t - o.startMs > ForgetMs)
            it = opened.erase(it);
        else
            ++it;
    }

    int rmsPeriod = 0;
    {
        QMutexLocker locker(&lock);
        rmsPeriod = currentKnobs.rmsPeriodMs;
    }
    // A period of 0 or less pauses the stream, while the calibrations stay active and counted.
    if (rmsPeriod > 0) {
        for (Calibration& c : calibrations) {
            if (t - c.lastMs < rmsPeriod)
                continue;
            c.lastMs = t;
            // The values climb by one from 300 for each calibration, high byte first: 300 is
            // 0x012C, sent as 0x01 0x2C.
            const quint16 rms = static_cast<quint16>(300 + c.count++);
            QByteArray payload;
            payload.append(c.channel);
            payload.append(static_cast<char>(rms >> 8));
            payload.append(static_cast<char>(rms & 0xFF));
            // A new timestamp gives each value its own key, so it is repeated and acknowledged
            // separately from the one before.
            openNotification(c.to, c.port, 231, nextTimestamp++, payload);
        }
    }
}

void BridgeSimEngine::emitPacket(const QHostAddress& to, quint16 port, char type, quint8 cmd,
                                 quint16 timestamp, const QByteArray& payload)
{
    QByteArray bytes = BridgeSimPacket::build(type, cmd, timestamp, payload);
    // Parsed before any damage is done, so the log still shows the type and command that were
    // meant.
    BridgeSimPacket logged = BridgeSimPacket::fromRaw(bytes, to, port);
    int copies = 1;
    int late = 0;
    {
        QMutexLocker locker(&lock);
        // A silent bridge leaves no trace in the sent log, while a dropped packet is logged as
        // dropped.
        if (currentKnobs.silent)
            return;
        if (currentKnobs.dropOutgoing.value(type) > 0) {
            --currentKnobs.dropOutgoing[type];
            logged.dropped = true;
            logged.atMs = now();
            sentLog.append(logged);
            return;
        }
        if (currentKnobs.damageOutgoing.value(type) > 0) {
            --currentKnobs.damageOutgoing[type];
            // XOR with a nonzero value always changes the byte. One count covers the whole call,
            // so all copies carry the same damage.
            bytes[bytes.size() - 1] = static_cast<char>(bytes.at(bytes.size() - 1) ^ 0x5A);
            logged.raw = bytes;
            logged.damaged = true;
        }
        // The knob counts extra copies: 2 sends three packets, and 0 or less sends one.
        copies += qMax(0, currentKnobs.repeatOutgoing);
        late = currentKnobs.lateMs;
    }
    // The lock has to be released by now, because writeNow() takes it again to log.
    for (int i = 0; i < copies; ++i) {
        if (late > 0)
            scheduled.append(Scheduled{now() + late, to, port, bytes});
        else
            writeNow(to, port, bytes, logged);
    }
}

void BridgeSimEngine::writeNow(const QHostAddress& to, quint16 port, const QByteArray& bytes,
                               const BridgeSimPacket& logged)
{
    if (!socket)
        return;
    socket->writeDatagram(bytes, to, port);
    BridgeSimPacket p = logged;
    p.atMs = now();
    // A delayed packet is parsed anew from its bytes and has lost the damaged mark; failing to
    // parse as intact sets it again.
    p.damaged = p.damaged || !p.intact;
    {
        QMutexLocker locker(&lock);
        sentLog.append(p);
    }
    emit logLine(QStringLiteral("-> %1 cmd %2 ts %3 len %4%5")
                     .arg(QString(QLatin1Char(p.type ? p.type : '#')))
                     .arg(p.cmd)
                     .arg(p.timestamp)
                     .arg(p.payload.size())
                     .arg(p.damaged ? QStringLiteral(" DAMAGED") : QString()));
}
