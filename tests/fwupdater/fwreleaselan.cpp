/*
 * Simulates, on a clock of its own, the network between a PC and devices in bootloader mode, with
 * random loss, delay and copies. sendDatagram() queues an event for the device side, advance()
 * takes events in time order and run() acts on them, and replies return as further events that end
 * in m_pc, where receiveDatagram() picks them up. Time passes only inside advance(), which
 * waitReadable(), drain() and a stalled read call; sending takes no time. Each send keeps a record
 * in m_sends that its replies are later held to.
 */
#include "fwreleaselan.h"

namespace FwRelSim {
namespace {
constexpr quint16 kAnnounce = FwSim::kAnnounce;
constexpr quint16 kAnswer = FwSim::kAnswer;
constexpr quint16 kRP = FwSim::kRP;
constexpr quint16 kTW = FwSim::code('T', 'W');

// The code is in bytes 6 and 7, high byte first. Anything shorter than the 18-byte header gives 0.
quint16 codeOf(const QByteArray& b)
{
    return b.size() < 18 ? 0 : quint16((quint8(b.at(6)) << 8) | quint8(b.at(7)));
}

// Low byte first: 00 04 00 00 is 1024. There is no length check here; sendDatagram() lets only
// 18-byte requests through to the devices.
quint32 param1(const QByteArray& b)
{
    return quint32(quint8(b.at(8))) | (quint32(quint8(b.at(9))) << 8) | (quint32(quint8(b.at(10))) << 16) |
           (quint32(quint8(b.at(11))) << 24);
}
} // namespace

// Returns the device's index, which its events carry. A device that is off and has a negative
// startsAt gets no event and stays silent.
int World::addDevice(const Device& d)
{
    m_devices.append(d);
    const int i = m_devices.size() - 1;
    // Silence a device at the shared address bears before it warns: 3 to 40 s.
    m_devices[i].idleUs = m_rng.range(3000, 40000) * kMs;
    Event e;
    e.device = i;
    if (d.state == Device::Announcing) {
        e.kind = Event::Announce;
        // A random first delay keeps several devices from announcing in step.
        push(m_now + m_rng.range(0, 300 * kMs), e);
    } else if (d.state == Device::AtShared) {
        m_devices[i].wasAtShared = true;
        // The device was last heard up to 2 s ago, and its silence lasts at least 3 s, so the
        // first check still lies about a second or more ahead.
        m_devices[i].lastHeardAt = m_now - m_rng.range(0, 2000 * kMs);
        e.kind = Event::IdleCheck;
        push(m_devices[i].lastHeardAt + m_devices[i].idleUs, e);
    } else if (d.startsAt >= 0) {
        e.kind = Event::Start;
        push(m_now + d.startsAt, e);
    }
    return i;
}

void World::earlierAnswerLater(qint64 us)
{
    Event e;
    e.kind = Event::EarlierAnswer;
    push(m_now + us, e);
}

// Counts as one confirmation, although up to two copies may follow the first within kW.
void World::earlierConfirmationLater(qint64 us)
{
    ++m_earlierConfirmations;
    Event e;
    e.kind = Event::ToPc;
    e.bytes = FwSim::header(kRP, FwSim::kOk, 0);
    e.from = shared();
    const qint64 at = m_now + us;
    push(at, e);
    for (int i = int(m_rng.below(3)); i > 0; --i)
        push(at + m_rng.range(0, kW - 1), e);
}

void World::push(qint64 at, const Event& e)
{
    // The sequence number makes each key unique, so events due at the same moment do not replace
    // one another and run in the order they were pushed.
    m_events.insert(qMakePair(at, m_seq++), e);
}

void World::trace(const QString& line)
{
    // The printed time starts from 2000000 ms on the clock: 2000012.5 ms shows as 12.500.
    m_trace << QStringLiteral("%1 ms  %2").arg(double(m_now) / kMs - 2000000.0, 10, 'f', 3).arg(line);
    if (m_trace.size() > 400)
        m_trace.removeFirst();
}

QString World::lastEvents(int n) const
{
    return m_trace.mid(qMax(0, m_trace.size() - n)).join(QLatin1Char('\n'));
}

void World::setState(Device& d, Device::State s)
{
    d.state = s;
    d.changedAt = m_now;
}

// Reports success even for a datagram that is lost or goes elsewhere, as a UDP sender would see
// it. Each send is counted, but only those the devices could hear get a record in m_sends.
bool World::sendDatagram(int, const QByteArray& datagram, const QHostAddress& address, quint16 port)
{
    const quint16 c = codeOf(datagram);
    ++m_sendCount;
    m_lastSendAt = m_now;
    const bool toLan = (c == kAnswer && address.isEqual(broadcast())) ||
                       ((c == kRP || c == FwSim::kGM || c == FwSim::kRE) && address.isEqual(shared()));
    if (!toLan || port != 1001 || datagram.size() != 18) {
        trace(QStringLiteral("PC sends %1 elsewhere: %2:%3")
                  .arg(FwSim::codeName(c), address.toString())
                  .arg(port));
        return true;
    }
    Send s;
    s.at = m_now;
    s.code = c;
    // Counts the bad sends in a row for this code. With the guard on, after four of them the fifth
    // is neither lost nor late and its reply is kept, unless every release is to be lost.
    int& streak = m_badStreak[c];
    const bool force = m_mix.guard && streak >= 4;
    const bool beyond = m_mix.loseEveryRelease && c == kRP;
    const bool lost = beyond || (!force && m_rng.chance(m_mix.requestLoss));
    const qint64 hold = !force && m_rng.chance(m_mix.late) ? m_rng.range(1500 * kMs, kH - 50 * kMs) : 0;
    s.loseReply = beyond || (!force && m_rng.chance(m_mix.replyLoss));
    // A delay above 1900 ms counts as bad like a loss; one of 1700 ms does not.
    streak = (lost || s.loseReply || hold > 1900 * kMs) ? streak + 1 : 0;
    // The record is copied in, so loseReply must be set by now, and the event below refers to it
    // by index.
    m_sends.append(s);
    Event e;
    e.kind = Event::ToDevice;
    e.send = m_sends.size() - 1;
    e.code = c;
    e.bytes = datagram;
    e.original = true;
    const qint64 first = m_now + oneWay() + hold;
    trace(QStringLiteral("PC sends %1 (send %2)%3%4%5")
              .arg(FwSim::codeName(c))
              .arg(e.send)
              .arg(lost ? QStringLiteral(", lost") : QString())
              .arg(hold ? QStringLiteral(", %1 ms late").arg(hold / kMs) : QString())
              .arg(s.loseReply ? QStringLiteral(", its reply lost") : QString()));
    if (!lost)
        push(first, e);
    // The copy does not depend on the original: when that is lost, the copy may still arrive, up
    // to 200 ms after the original was due.
    if (!beyond && m_rng.chance(m_mix.requestCopies)) {
        e.original = false;
        push(first + m_rng.range(0, 200 * kMs), e);
    }
    return true;
}

bool World::receiveDatagram(int, int maxSize, QByteArray* bytes, QHostAddress* sender, quint16* senderPort)
{
    if (!m_pc.isEmpty() && m_rng.chance(m_mix.readStalls)) {
        trace(QStringLiteral("the host stalls 300 ms before it reads"));
        // Runs the full 300 ms without stopping at new arrivals, so more datagrams can pile up
        // behind the first.
        advance(m_now + 300 * kMs, false);
    }
    if (m_pc.isEmpty())
        return false;
    const auto d = m_pc.takeFirst();
    *bytes = d.first.left(maxSize);
    *sender = d.second;
    *senderPort = 1001;
    return true;
}

// Does not really wait: it moves the clock to the first arrival or to the end of the timeout. With
// a reply due in 120 ms and a timeout of 500 it returns 1 at 120 ms. A negative timeout counts as
// 0, which still runs events due now.
int World::waitReadable(int, int, int timeoutMs)
{
    if (!m_pc.isEmpty())
        return 1;
    advance(m_now + qint64(qMax(0, timeoutMs)) * kMs, true);
    return m_pc.isEmpty() ? 0 : 1;
}

// toPc() takes a first reply up to kH after its send and further ones less than kW after that, so
// no reply to the last send can follow this span.
void World::drain()
{
    // Announcements go on for ever: what the PC sent is done after its horizon.
    advance(qMax(m_now, m_lastSendAt) + kH + kW + 1000 * kMs, false);
}

void World::advance(qint64 to, bool untilReadable)
{
    while (!m_events.isEmpty() && m_events.firstKey().first <= to) {
        const qint64 at = m_events.firstKey().first;
        // Taken off the queue before it runs, because run() pushes new events; those due by `to`
        // are handled in this same loop.
        const Event e = m_events.take(m_events.firstKey());
        // An event dated in the past must not turn the clock back.
        m_now = qMax(m_now, at);
        run(e);
        if (untilReadable && !m_pc.isEmpty())
            return;
    }
    m_now = qMax(m_now, to);
}

void World::run(const Event& e)
{
    switch (e.kind) {
    case Event::ToDevice:
        toDevice(e);
        return;
    case Event::ToPc:
        toPc(e);
        return;
    case Event::Start: {
        Device& d = m_devices[e.device];
        // A start that finds the device already running does nothing.
        if (d.state != Device::Off)
            return;
        setState(d, Device::Announcing);
        d.startedAt = m_now;
        trace(d.name + QStringLiteral(" enters bootloader mode"));
        Event a;
        a.kind = Event::Announce;
        a.device = e.device;
        push(m_now, a);
        return;
    }
    case Event::Announce: {
        Device& d = m_devices[e.device];
        // The chain of announcements ends here once the device has left this state, unless it
        // announces for ever.
        if (d.state != Device::Announcing && !d.forEver)
            return;
        // At most four announcements in a row are lost; the fifth goes out.
        if (d.lostInARow < 4 && m_rng.chance(m_mix.announceLoss)) {
            ++d.lostInARow;
        } else {
            d.lostInARow = 0;
            Event p;
            p.kind = Event::ToPc;
            p.bytes = FwSim::header(kAnnounce, 0, 0);
            p.from = ownAddress(e.device);
            push(m_now + oneWay(), p);
        }
        Event next = e;
        push(m_now + 300 * kMs, next);
        return;
    }
    case Event::IdleCheck: {
        Device& d = m_devices[e.device];
        if (d.state != Device::AtShared || d.warned)
            return;
        // Hearing a request does not move the queued check, so the check moves itself: with 10 s
        // of silence allowed and a request heard at 7 s, the check at 10 s comes back at 17 s.
        if (m_now - d.lastHeardAt < d.idleUs) {
            push(d.lastHeardAt + d.idleUs, e);
            return;
        }
        // Set even if the warning is then lost, so a device warns once at most.
        d.warned = true;
        ++m_warnings;
        trace(d.name + QStringLiteral(" warns: TW"));
        if (!m_rng.chance(m_mix.replyLoss)) {
            Event p;
            p.kind = Event::ToPc;
            p.bytes = FwSim::header(kTW, 0, 0);
            p.from = shared();
            push(m_now + oneWay(), p);
        }
        return;
    }
    case Event::EarlierAnswer:
        takeAnswer(QStringLiteral("a late copy of the killed run's B!"));
        return;
    }
}

// Moves all announcing devices at once, which is how two can end up sharing one address. Those
// that announce for ever stay where they are.
void World::takeAnswer(const QString& why)
{
    for (Device& d : m_devices) {
        if (d.state != Device::Announcing || d.forEver)
            continue;
        setState(d, Device::AtShared);
        d.lastHeardAt = m_now;
        d.takenAt = m_now;
        d.wasAtShared = true;
        trace(d.name + QStringLiteral(" takes the shared address on ") + why);
        Event check;
        check.kind = Event::IdleCheck;
        check.device = int(&d - m_devices.data());
        push(m_now + d.idleUs, check);
    }
}

void World::toDevice(const Event& e)
{
    if (e.code == kAnswer) {
        // An answer whose first parameter is 0 leaves the devices announcing.
        if (param1(e.bytes) != 0)
            takeAnswer(QStringLiteral("B! (send %1%2)").arg(e.send).arg(e.original ? "" : ", a copy"));
        return;
    }
    QVector<int> there;
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].state == Device::AtShared)
            there << i;
    }
    if (there.isEmpty()) {
        trace(QStringLiteral("no device at the shared address takes %1 (send %2)")
                  .arg(FwSim::codeName(e.code))
                  .arg(e.send));
        return;
    }
    // Of two devices at the address the ARP cache reaches one.
    Device& d = m_devices[there.at(int(m_rng.below(there.size())))];
    // Each request that arrives restarts the silence, even a read that is refused below.
    d.lastHeardAt = m_now;
    const quint32 p1 = param1(e.bytes);
    const quint32 p2 = quint32(quint8(e.bytes.at(12))) | (quint32(quint8(e.bytes.at(13))) << 8) |
                       (quint32(quint8(e.bytes.at(14))) << 16) | (quint32(quint8(e.bytes.at(15))) << 24);
    trace(d.name + QStringLiteral(" takes %1 %2 %3 (send %4%5)")
                       .arg(FwSim::codeName(e.code))
                       .arg(p1, 0, 16)
                       .arg(p2)
                       .arg(e.send)
                       .arg(e.original ? "" : ", a copy"));
    if (e.code == FwSim::kGM) {
        answer(e.send, e.original, FwSim::header(FwSim::kGM, d.bootloaderId, 0));
        return;
    }
    if (e.code == FwSim::kRE) {
        // Added in 64 bits so that a start near 0xFFFFFFFF cannot wrap round to a small sum. With
        // 32768 bytes, 512 from 32256 are read and 513 are refused.
        if (p2 < 1 || p2 > 1024 || quint64(p1) + p2 > quint64(d.eeprom.size())) {
            answer(e.send, e.original, FwSim::header(FwSim::kRE, FwSim::kKo, 0));
            return;
        }
        answer(e.send, e.original, FwSim::readReply(FwSim::kRE, d.eeprom.mid(int(p1), int(p2))));
        return;
    }
    // Only a release gets this far. The device leaves before its reply is sent, so a lost reply
    // does not undo the release, and a repeated request no longer finds this device.
    setState(d, Device::Released);
    ++m_releasesActedOn;
    trace(d.name + QStringLiteral(" leaves bootloader mode"));
    answer(e.send, e.original, FwSim::header(kRP, FwSim::kOk, 0));
}

void World::answer(int send, bool original, const QByteArray& reply)
{
    const Send& s = m_sends[send];
    Event p;
    p.kind = Event::ToPc;
    p.send = send;
    p.bytes = reply;
    p.from = shared();
    const qint64 at = m_now + oneWay();
    // Only the reply to the original request is lost this way; a copy of the request still gets
    // its answer.
    if (!(original && s.loseReply))
        push(at, p);
    // One to three copies, each with its own chance of loss, may arrive even when the reply itself
    // was lost.
    if (m_rng.chance(m_mix.replyCopies)) {
        for (int i = 1 + int(m_rng.below(3)); i > 0; --i) {
            if (!m_rng.chance(m_mix.replyLoss))
                push(at + m_rng.range(0, kW - 1), p);
        }
    }
}

void World::toPc(const Event& e)
{
    if (e.send >= 0) {
        // Held to the model: within H of its send, within W of the first, at most four.
        Send& s = m_sends[e.send];
        if ((s.first < 0 && m_now - s.at > kH) || (s.first >= 0 && m_now - s.first >= kW) ||
            s.arrivals >= 4) {
            trace(QStringLiteral("a reply of send %1 would leave the model: lost").arg(e.send));
            return;
        }
        // Whichever reply or copy arrives first opens the window for the rest.
        if (s.first < 0)
            s.first = m_now;
        ++s.arrivals;
    }
    trace(QStringLiteral("PC gets %1 from %2%3")
              .arg(FwSim::codeName(codeOf(e.bytes)), e.from.toString())
              .arg(e.send >= 0 ? QStringLiteral(" (send %1)").arg(e.send) : QString()));
    m_pc.append(qMakePair(e.bytes, e.from));
}

QStringList World::leftInBootloaderMode(qint64 before) const
{
    QStringList left;
    for (const Device& d : m_devices) {
        // A device that started at or after `before` is not listed, whatever its state.
        if ((d.state == Device::Announcing || d.state == Device::AtShared) && d.startedAt < before)
            left << d.name;
    }
    return left;
}

// Only takeAnswer() records this time, so a device added at the shared address does not get one
// from addDevice(). Without devices the result is -1.
qint64 World::lastTakenAt() const
{
    qint64 at = -1;
    for (const Device& d : m_devices)
        at = qMax(at, d.takenAt);
    return at;
}
} // namespace FwRelSim
