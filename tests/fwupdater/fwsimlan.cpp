/*
 * Simulates a LAN of bootloader devices on a virtual clock, with loss, delay and copies drawn from
 * a seeded generator. A datagram the client sends becomes a Send record; plan() decides its faults
 * and queues its arrivals, toDevice() hands an arrival to a device, and reply() queues the
 * answers, which toPc() checks against the fault model and puts in the PC's inbox. The clock moves
 * mainly in advance(), which runs the queued events while the client waits, sleeps or stalls.
 * SimLink joins this world to a BootloaderMailbox, passing replies on and answering announcements.
 */
#include "fwsimlan.h"

#include "fwupdater/bootloadercommand.h"

#include <poll.h>

#include <array>

namespace FwSim {
namespace {
// Shared by every World of the process and not reset here, so a test that checks for spinning has
// to compare the value before and after.
int g_spins = 0;

// Writes and erases. A release and a "B!" are left out although they change a device's mode;
// plan() adds them itself where that matters.
bool changesMemory(quint16 c)
{
    return c == kWF || c == kWE || c == kWQ || c == kSE || c == kQE;
}

// The caller must have checked that four bytes follow `at`. The casts to quint8 stop a byte of
// 0x80 or more from being sign-extended over the higher bytes. Bytes 10 02 00 00 give 0x210.
quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b.at(at))) | (quint32(quint8(b.at(at + 1))) << 8) |
           (quint32(quint8(b.at(at + 2))) << 16) | (quint32(quint8(b.at(at + 3))) << 24);
}

// Index into Device::memory: 0 internal flash, 1 EEPROM, 2 QSPI. Codes that name no memory (a
// release, an unknown code) fall to 2 as well, so toOneDevice() can look the index up before it
// knows the code.
int memoryOf(quint16 c)
{
    if (c == kRF || c == kWF || c == kSE)
        return 0;
    if (c == kRE || c == kWE)
        return 1;
    return 2;
}
} // namespace

const QHostAddress& pcAddress()
{
    // Built on first use, so static objects of other source files can call this whatever the order
    // of their initialisation.
    static const QHostAddress a(QStringLiteral("172.20.0.1"));
    return a;
}

const QHostAddress& deviceAddress()
{
    static const QHostAddress a(QStringLiteral("172.20.0.2"));
    return a;
}

const QHostAddress& broadcastAddress()
{
    static const QHostAddress a(QStringLiteral("172.20.255.255"));
    return a;
}

// Device 0 announces from 172.20.0.100. The last octet limits the index to 155.
QHostAddress ownAddress(int device)
{
    return QHostAddress(QStringLiteral("172.20.0.%1").arg(100 + device));
}

bool isRead(quint16 c)
{
    return c == kRF || c == kRE || c == kRQ;
}

QString codeName(quint16 c)
{
    // The first letter is the high byte, so 0x5246 prints as "RF". A high byte that is no capital
    // letter prints as hex; the code 0 that stands for a short datagram gives 0x0000.
    const char a = char(c >> 8);
    if (a >= 'A' && a <= 'Z')
        return QString(QLatin1Char(a)) + QLatin1Char(char(c & 0xFF));
    return QStringLiteral("0x%1").arg(c, 4, 16, QLatin1Char('0'));
}

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR (a byte at a time).
quint16 xmodem(const char* bytes, int n)
{
    // Entry b is the CRC of the single byte b, worked out bit by bit once per process. For b = 1
    // the set bit reaches the top after seven shifts and the eighth folds in the polynomial, so
    // the entry is 0x1021.
    static const auto table = [] {
        std::array<quint16, 256> t{};
        for (int b = 0; b < 256; ++b) {
            quint16 crc = quint16(b << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
            t[size_t(b)] = crc;
        }
        return t;
    }();
    quint16 crc = 0;
    for (int i = 0; i < n; ++i)
        crc = quint16((crc << 8) ^ table[size_t(((crc >> 8) ^ quint8(bytes[i])) & 0xFF)]);
    return crc;
}

// "CO", IDs 0xFFFF, the code high byte first, parameters little-endian, header CRC low byte first.
QByteArray header(quint16 c, quint32 p1, quint32 p2)
{
    // p1 fills bytes 8 to 11 and p2 bytes 12 to 15; the CRC covers the 16 bytes before it, so it
    // has to be computed last. Replies use the same layout with the result ("OK", "KO" or the
    // bootloader ID) in p1.
    QByteArray h(18, '\0');
    h[0] = 'C';
    h[1] = 'O';
    h[2] = h[3] = h[4] = h[5] = char(0xFF);
    h[6] = char(c >> 8);
    h[7] = char(c & 0xFF);
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = char(quint8(p1 >> (8 * i)));
        h[12 + i] = char(quint8(p2 >> (8 * i)));
    }
    const quint16 crc = xmodem(h.constData(), 16);
    h[16] = char(crc & 0xFF);
    h[17] = char(crc >> 8);
    return h;
}

// A read reply: header with "OK", the data, their CRC low byte first.
QByteArray readReply(quint16 c, const QByteArray& data)
{
    // The reply is 18 + n + 2 bytes long; toPc() subtracts these 20 to trace the data length. A
    // write request carries its data CRC the other way round, high byte first.
    const quint16 crc = xmodem(data.constData(), data.size());
    return header(c, kOk, 0) + data + char(crc & 0xFF) + char(crc >> 8);
}

int spins()
{
    return g_spins;
}

quint64 Rng::next()
{
    // SplitMix64: the state moves on by an odd constant and the rest only mixes the result. The
    // same seed and the same order of draws replay the same run, so an added or moved draw changes
    // what every later one decides.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

qint64 World::nowUs()
{
    // Counted before the clock is read, since a loop that polls the time is one of those that
    // would otherwise never see it move.
    spinCheck();
    // A slow host: what it does between two readings of the clock takes time.
    if (m_lan.hostCostUs > 0)
        advance(m_now + m_lan.hostCostUs, false);
    return m_now;
}

bool World::hasPendingDatagram(int socket)
{
    spinCheck();
    return socket == kPcSocket && !m_pc.empty();
}

void World::spinCheck()
{
    // The client's code takes no time here; a loop that never waits would stop the clock.
    if (++m_calls > 2000000) {
        // The counter restarts at each advance(), send and receive, so it reaches the limit only
        // through calls that do none of these.
        m_calls = 0;
        // The clock steps without running events. Those that became due run at the next advance(),
        // which does not turn the clock back to their time.
        m_now += kMs;
        ++g_spins;
        trace(QStringLiteral("the client spins without waiting: 1 ms added"));
    }
}

void World::push(Event e)
{
    // The number is given here and not by the caller, so one Event object can be changed and
    // pushed several times, as plan() and reply() do, and each copy still has its own.
    e.seq = m_seq++;
    m_events.push(e);
}

void World::drain()
{
    // flood() queues its own successor, so the queue would never empty with the flood on. A device
    // that is still announcing re-arms itself in the same way: it must have taken an address
    // before this is called.
    m_flooding = false;
    while (!m_events.empty())
        advance(m_events.top().at, false);
}

int World::addDevice(const Device& d)
{
    m_devices.push_back(d);
    // The index is the device's identity in events, sends and addresses, and it stays valid when
    // more devices are added; a reference into m_devices may not.
    return int(m_devices.size()) - 1;
}

void World::placeAtAddress(int device)
{
    m_atAddress = device;
    m_devices[size_t(device)].present = true;
    // The device belongs to the session current now. toOneDevice() compares this with the session
    // of a send to notice a request left over from another one.
    m_devices[size_t(device)].session = m_session;
    tookAddress(device);
}

void World::tookAddress(int device)
{
    // It tells the LAN its hardware address as it takes the address: the PC's entry names it.
    m_entry = device;
}

// The device comes to the shared address without a "B!" having reached it and joins whatever is
// there. Its session is set when the event runs, not here.
void World::takeAddressLater(int device, qint64 us)
{
    Event e(m_now + us, Event::TakeAddress);
    e.device = device;
    push(e);
}

void World::arpFlushed()
{
    // In the other modes no entry decides who takes a send, so there is nothing to forget. Here -1
    // makes the next send look for a device again.
    if (m_lan.twoAtAddress == Lan::TwoAtAddress::Entry) {
        trace(QStringLiteral("the PC flushes its neighbour cache"));
        m_entry = -1;
    }
}

int World::entryDevice()
{
    // The entry holds until it is flushed, another device takes the address, or the device it
    // names leaves. Only then is a new one drawn.
    if (m_entry >= 0 && m_devices[size_t(m_entry)].present)
        return m_entry;
    // Found again: whichever device at the address answers the PC's question first.
    QVector<int> there;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].present)
            there << int(i);
    }
    // With nobody at the address the entry stays -1, and toDevice() then lets the send go
    // unanswered.
    m_entry = there.isEmpty() ? -1 : there.at(int(m_rng.below(there.size())));
    if (m_entry >= 0 && there.size() > 1)
        trace(QStringLiteral("the PC's neighbour entry now names %1").arg(m_devices[size_t(m_entry)].name));
    return m_entry;
}

void World::arriveLater(int device, qint64 us)
{
    // The session is set when the arrival is scheduled: should m_session change before the event
    // runs, the device still counts as one of the earlier session.
    m_devices[size_t(device)].session = m_session;
    Event e(m_now + us, Event::Arrive);
    e.device = device;
    push(e);
}

void World::enterBootloaderLater(int device, qint64 us)
{
    m_devices[size_t(device)].session = m_session;
    Event e(m_now + us, Event::EnterBootloader);
    e.device = device;
    push(e);
}

// A second device for the shared address, with an announcement sent from there. Unlike
// arriveLater(), its session is set on arrival.
void World::announceLater(int device, qint64 us)
{
    Event e(m_now + us, Event::Announce);
    e.device = device;
    push(e);
}

void World::startFlood()
{
    if (m_lan.floodEveryMs <= 0)
        return;
    m_flooding = true;
    // One event is enough to start with, because each flood() queues the next.
    push(Event(m_now + 1, Event::Flood));
}

void World::trace(const QString& text)
{
    // A ring: the oldest line is overwritten once kTraceSize lines are stored. m_traceNext counts
    // all lines ever written, which is how lastEvents() knows where the ring begins.
    m_trace[m_traceNext % kTraceSize] = Trace{m_now, text};
    ++m_traceNext;
}

void World::clientSaid(const QString& line)
{
    trace(QStringLiteral("client: ") + line);
    // Lines containing one of these texts belong to normal running or to retries. The first line
    // that contains none is kept, so a test sees the earliest complaint and not its consequences.
    static const char* routine[] = {"RITRASMISSIONE", "RESET ARP", "ADDRESS:", "GetCommandArrayCmd",
                                    "EraseAllDeviceQspi()"};
    for (const char* r : routine) {
        if (line.contains(QLatin1String(r)))
            return;
    }
    if (m_clientSaid.isEmpty())
        m_clientSaid = line;
}

// Runs the events due up to `to`, including those that the handlers add on the way. With
// untilReadable it stops at the first datagram for the PC and leaves the clock at that moment, so
// that a wait ends when the data come and not at its deadline.
void World::advance(qint64 to, bool untilReadable)
{
    m_calls = 0;
    while (!m_events.empty() && m_events.top().at <= to) {
        // Copied before the pop, because the handlers push to the queue and a reference to its top
        // would not survive.
        const Event e = m_events.top();
        m_events.pop();
        // An event can lie behind the clock after spinCheck() has added its millisecond; it runs
        // late then, and time does not go back.
        m_now = qMax(m_now, e.at);
        switch (e.kind) {
        case Event::ToDevice:
            toDevice(e);
            break;
        case Event::ToPc:
            toPc(e);
            break;
        case Event::EraseStep:
            eraseStep(e);
            break;
        case Event::Flood:
            flood();
            break;
        case Event::Arrive:
            m_atAddress = e.device;
            tookAddress(e.device);
            m_devices[size_t(e.device)].present = true;
            trace(QStringLiteral("%1 enters bootloader mode at the address")
                      .arg(m_devices[size_t(e.device)].name));
            break;
        case Event::Announce:
            // Kept apart from m_atAddress so that the device already there stays and toDevice()
            // can see that there are two.
            m_alsoAtAddress = e.device;
            tookAddress(e.device);
            m_devices[size_t(e.device)].present = true;
            m_devices[size_t(e.device)].session = m_session;
            // Put straight in the inbox, with no loss or delay. The last field marks it as
            // foreign: from the moment the client reads it, requests that change memory are
            // counted.
            m_pc.push_back(Datagram{header(kAnnounce, 0, 0), deviceAddress(), kDevicePort, true});
            trace(QStringLiteral("%1 enters bootloader mode at the address too and announces itself")
                      .arg(m_devices[size_t(e.device)].name));
            break;
        case Event::EnterBootloader: {
            Device& d = m_devices[size_t(e.device)];
            d.announcing = true;
            trace(QStringLiteral("%1 enters bootloader mode at its own address").arg(d.name));
            // Due at once, so the first announcement goes out at the moment of entry;
            // announceOwn() keeps the interval from then on.
            Event a(m_now, Event::AnnounceOwn);
            a.device = e.device;
            push(a);
            break;
        }
        case Event::AnnounceOwn:
            announceOwn(e);
            break;
        case Event::ToPcRaw:
            trace(QStringLiteral("PC gets B? from %1").arg(ownAddress(e.device).toString()));
            m_pc.push_back(Datagram{e.bytes, ownAddress(e.device), kDevicePort});
            break;
        case Event::TakeAddress: {
            Device& d = m_devices[size_t(e.device)];
            // Ends the announcements too: the timer event still queued finds this false and does
            // not re-arm.
            d.announcing = false;
            d.present = true;
            d.session = m_session;
            m_alsoAtAddress = e.device;
            tookAddress(e.device);
            trace(QStringLiteral("%1 takes the address unheard").arg(d.name));
            break;
        }
        }
        // Looked at after each event, so events due at the same moment as the delivering one stay
        // queued for the next call.
        if (untilReadable && !m_pc.empty())
            return;
    }
    m_now = qMax(m_now, to);
}

// Returns a bit mask: 1 for a datagram on `first`, 2 for the wake descriptor `second`, 3 for both,
// 0 on timeout. A timeout of zero or less only looks and runs no event.
int World::waitReadable(int first, int second, int timeoutMs)
{
    if (beforeWait)
        beforeWait();
    const qint64 deadline = m_now + qint64(qMax(0, timeoutMs)) * kMs;
    for (;;) {
        // The mailbox's own wake descriptor is real (a stop).
        pollfd wake{second, POLLIN, 0};
        // Polled with a timeout of 0, because waiting here would cost real time while the virtual
        // clock stood still.
        const bool woken = second >= 0 && ::poll(&wake, 1, 0) > 0 && (wake.revents & POLLIN);
        const bool readable = first == kPcSocket && !m_pc.empty();
        if (readable || woken)
            return (readable ? 1 : 0) | (woken ? 2 : 0);
        if (m_now >= deadline)
            return 0;
        // Returns at the first datagram or at the deadline; the loop then looks at both sources
        // again before it gives up, so data that come exactly at the deadline are still reported.
        advance(deadline, true);
    }
}

bool World::receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                            quint16* senderPort)
{
    if (socket != kPcSocket)
        return false;
    if (m_rng.chance(m_lan.stalls)) {
        trace(QStringLiteral("host stalls %1 ms inside a receive").arg(double(m_lan.receiveStallUs) / kMs));
        // Stalling before the datagram is taken lets others queue up behind it, or the first one
        // arrive in an inbox that was empty at the call.
        advance(m_now + m_lan.receiveStallUs, false);
    }
    m_calls = 0;
    if (m_pc.empty())
        return false;
    // What exceeds maxSize is gone with the datagram, as with a UDP receive; the next call gets
    // the next datagram and not the rest.
    const Datagram d = m_pc.front();
    m_pc.pop_front();
    // Holds the time of the first foreign announcement read; later ones do not move it.
    if (m_announcementReadAt < 0 && d.foreign)
        m_announcementReadAt = m_now;
    *bytes = d.bytes.left(maxSize);
    *sender = d.from;
    *senderPort = d.port;
    return true;
}

bool World::sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address, quint16 port)
{
    m_calls = 0;
    // The code is in bytes 6 and 7, high byte first. A datagram too short for a header gets 0 and
    // is turned away below, before le32() reads its parameters.
    const quint16 c =
        datagram.size() < 18 ? 0 : quint16((quint8(datagram.at(6)) << 8) | quint8(datagram.at(7)));
    // "B!" answers an announcement as a broadcast; everything else goes to the shared address.
    const bool toLan = c == kAnswer ? address.isEqual(broadcastAddress()) || address.isEqual(deviceAddress())
                                    : address.isEqual(deviceAddress());
    if (socket != kPcSocket || datagram.size() < 18 || !toLan || port != kDevicePort) {
        trace(QStringLiteral("PC sends elsewhere: %1:%2").arg(address.toString()).arg(port));
        // Reported as sent: UDP tells the sender nothing about whether somebody received it.
        return true;
    }
    // The host stalls inside the send: the datagram leaves only afterwards.
    qint64 replyAt = -1;
    if (stallNextResendUs > 0 && isRead(c)) {
        // The first read request seen becomes the target and leaves without a stall. The stall
        // comes when the same bytes are sent again, which is how a resend is told from a new read,
        // and it happens once.
        if (m_stallTarget.isEmpty()) {
            m_stallTarget = datagram;
        } else if (datagram == m_stallTarget) {
            trace(QStringLiteral("host stalls %1 ms inside the resend, before it leaves")
                      .arg(double(stallNextResendUs) / kMs));
            advance(m_now + stallNextResendUs, false);
            stallNextResendUs = 0;
            stalledSendLeftAt = m_now;
            // Counted from the moment the datagram leaves, after the stall. reply() uses it as the
            // arrival time in place of a drawn trip.
            replyAt = m_now + resendReplyAfterUs;
        }
    } else if (m_lan.sendStallMaxUs > 0 && m_rng.chance(m_lan.sendStalls)) {
        const qint64 stall = m_rng.range(1, m_lan.sendStallMaxUs);
        trace(QStringLiteral("host stalls %1 ms inside a send, before it leaves").arg(double(stall) / kMs));
        advance(m_now + stall, false);
    }
    if (m_announcementReadAt >= 0 && changesMemory(c))
        ++m_changesAfterAnnouncement;
    Send s;
    s.session = m_session;
    s.at = m_now;
    // Fixed now and not on arrival, so a request already under way is not redirected when the
    // entry changes. A "B!" goes to whichever devices wait for one and needs no entry.
    if (m_lan.twoAtAddress == Lan::TwoAtAddress::Entry && c != kAnswer)
        s.takenBy = entryDevice();
    s.replyAt = replyAt;
    s.code = c;
    s.p1 = le32(datagram, 8);
    s.p2 = le32(datagram, 12);
    // Stored before plan() runs, because plan() and the events find the send by its index.
    m_sends.push_back(s);
    if (isRead(s.code))
        ++m_readRequests;
    plan(int(m_sends.size()) - 1, datagram);
    m_lastSendAt = m_now;
    // Called last, when the faults are drawn and the arrivals queued, so the callback finds the
    // send complete.
    if (onSend)
        onSend(s.code, s.p1, s.p2, int(m_sends.size()) - 1);
    return true;
}

qint64 World::lateHold()
{
    // Three picks in ten give 2050 ms, two give 9900 ms and the other five a time spread over the
    // range. The 50 ms kept off H leave room for the trips there and back; without them toPc()
    // would drop the reply as too late.
    const qint64 pick = m_rng.below(10);
    if (pick < 3)
        return 2050 * kMs;
    if (pick < 5)
        return 9900 * kMs;
    return m_rng.range(1500 * kMs, kH - 50 * kMs);
}

void World::plan(int index, const QByteArray& bytes)
{
    Send& s = m_sends[size_t(index)];
    // The release and the bootloader ID are not lost nor copied: a released device answers no second
    // release, and neither proves anything about memories. A release may come late.
    const bool clean = s.code == kRP || s.code == kGM;
    // No request goes unanswered (lost, or later than the client waits) five sends in a row; the
    // QSPI erase, which the client sends twice at most, is not lost twice.
    int& badStreak = m_badStreaks[bytes];
    const int budget = s.code == kQE ? 1 : 4;
    const bool force = badStreak >= budget && m_lan.guard;
    const bool faults = !clean && !force;
    const bool requestLost = faults && m_rng.chance(m_lan.requestLoss);
    qint64 hold = 0;
    bool holdRequest = false;
    if (faults && m_lan.lateReadsUs > 0 && isRead(s.code)) {
        // A fixed delay for reads, on the reply's way since holdRequest stays false. It takes
        // precedence over the drawn delays.
        hold = m_lan.lateReadsUs;
    } else if (faults && m_rng.chance(m_lan.late)) {
        hold = lateHold();
        // A late read is held on its way there or on its way back, with equal chance. For a write
        // or an erase it is the reply that is held here: the memory changes on time and the client
        // learns of it late.
        holdRequest = isRead(s.code) && m_rng.chance(0.5);
    } else if (faults && m_rng.chance(m_lan.lateBeyondH)) {
        hold = kH + m_rng.range(500 * kMs, 4000 * kMs);
        holdRequest = isRead(s.code) && m_rng.chance(0.5);
    }
    // A "B!" changes a device too: its mode and address.
    const bool changes = changesMemory(s.code) || s.code == kRP || s.code == kAnswer;
    // Delays the change itself. The holds a test has set come first, act once, and apply even
    // where the streak rule has switched the drawn faults off.
    qint64 holdChange = 0;
    if (s.code == kRP && holdNextReleaseUs > 0) {
        holdChange = holdNextReleaseUs;
        holdNextReleaseUs = 0;
    } else if (s.code == kQE && holdNextEraseRequestUs > 0) {
        holdChange = holdNextEraseRequestUs;
        holdNextEraseRequestUs = 0;
    } else if (changesMemory(s.code) && holdWriteRequestUs.contains(s.p1)) {
        // take() removes the entry, so a resend of the write to this address is not held again.
        holdChange = holdWriteRequestUs.take(s.p1);
    } else if (!force && changes && s.code != kQE && m_rng.chance(m_lan.lateChanges)) {
        holdChange = m_rng.range(1500 * kMs, kH - 50 * kMs);
    }
    if (holdChange > 0) {
        // Replaces the delay drawn above: a send is held once, either on the way there or on the
        // way back.
        hold = holdChange;
        holdRequest = true;
    }
    if (faults && isRead(s.code) && holdNextReadReplyUs > 0) {
        hold = holdNextReadReplyUs;
        holdNextReadReplyUs = 0;
        holdRequest = false;
        // A marker that tells reply() to store the real arrival time here, which is not known
        // before the device has answered.
        heldReplyArrival = -2; // set when the reply goes out
    }
    // A held request already delays its answer; holding the reply too would count the delay twice
    // and could carry it beyond H.
    s.replyHoldUs = holdRequest ? 0 : hold;
    if (s.code == kQE && holdNextEraseReplyUs > 0) {
        s.replyHoldUs = holdNextEraseReplyUs;
        holdNextEraseReplyUs = 0;
    }
    s.loseOriginalReply = faults && m_rng.chance(m_lan.replyLoss);
    if (faults && isRead(s.code) && s.at < loseReadRepliesBefore)
        s.loseOriginalReply = true;
    if (faults && s.code == kQE && loseNextEraseReply) {
        loseNextEraseReply = false;
        s.loseOriginalReply = true;
    }
    // A reply held over 1900 ms counts as no answer, as a lost one does. For the QSPI erase only a
    // lost request counts, since its reply may take long anyway.
    const bool bad = requestLost || (s.code != kQE && (s.loseOriginalReply || hold > 1900 * kMs));
    badStreak = bad ? badStreak + 1 : 0;
    trace(QStringLiteral("PC sends %1 %2 %3 (send %4)%5%6%7")
              .arg(codeName(s.code))
              .arg(s.p1, 0, 16)
              .arg(s.p2)
              .arg(index)
              .arg(requestLost ? QStringLiteral(", lost") : QString())
              .arg(hold > 0 ? QStringLiteral(", held %1 ms").arg(double(hold) / kMs) : QString())
              .arg(s.loseOriginalReply ? QStringLiteral(", its reply lost") : QString()));
    // A copy may take another way than the original: it comes even when the original is lost.
    Event e(0, Event::ToDevice);
    e.send = index;
    e.bytes = bytes;
    e.original = true;
    // Worked out even when the original is lost, because the copies below are timed from it.
    const qint64 first = m_now + oneWay() + (holdRequest ? hold : 0);
    e.at = first;
    if (!requestLost)
        push(e);
    const bool erase = s.code == kSE || s.code == kQE;
    if (changesMemory(s.code) && copyWriteRequestAfterUs.contains(s.p1)) {
        e.original = false;
        // Tied to the address and used once. The copy is marked as no original, so its reply is
        // lost or kept by a draw of its own and not by the send's plan.
        e.at = first + copyWriteRequestAfterUs.take(s.p1);
        push(e);
    }
    if (s.code == kAnswer && copyNextAnswerAfterUs > 0) {
        // Within H of the send, as every request.
        e.original = false;
        e.at = s.at + copyNextAnswerAfterUs;
        copyNextAnswerAfterUs = 0;
        push(e);
    }
    if (!clean && s.code != kQE && changesMemory(s.code) && m_rng.chance(m_lan.requestCopiesAtTheEdge)) {
        // Answered at the end of the copy window (the reply's way back is one more one-way trip).
        e.original = false;
        // Both trips are taken off the window at their longest. The copy's reply then arrives at
        // least one longest trip before first + W, so less than W after the original's reply, and
        // toPc() lets it through.
        e.at = first + kW - 2 * m_lan.oneWayMaxUs - m_rng.range(1, kMs);
        push(e);
    }
    // Erases are left to their own chance below, so that a mix can copy ordinary requests without
    // repeating an erase.
    if (!clean && !erase && m_rng.chance(m_lan.requestCopies)) {
        e.original = false;
        const int copies = 1 + int(m_rng.below(2));
        for (int i = 0; i < copies; ++i) {
            // A request that changes memory comes within the copy window, or never.
            const qint64 spread =
                changesMemory(s.code) ? qMin(m_lan.requestCopyMaxUs, kW - 20 * kMs) : m_lan.requestCopyMaxUs;
            e.at = first + m_rng.range(0, spread);
            push(e);
        }
    }
    if (!clean && erase && m_rng.chance(m_lan.eraseCopies)) {
        // Behind its reply, as a copy that took another path.
        e.original = false;
        // At least 50 ms behind the original, so an old erase can arrive when the client has its
        // answer and has gone on to write.
        e.at = first + m_rng.range(50 * kMs, kW - 20 * kMs);
        push(e);
    }
}

// The device answers "KO" and changes nothing. `d` has to be an element of m_devices, because its
// index is taken from its address.
void World::refuse(Device& d, int send, quint16 c, const QString& why)
{
    // A request of an earlier session may be one the next device cannot take (its memories are smaller).
    if (m_sends[size_t(send)].session == d.session)
        ++d.refused;
    trace(QStringLiteral("%1 REFUSES %2: %3").arg(d.name, codeName(c), why));
    // The answer to a "WF" carries the code "WR", for a refusal as for a success.
    reply(send, header(c == kWF ? kWR : c, kKo, 0), true, 0, int(&d - m_devices.data()));
}

void World::program(Device& d, int memory, int offset, const QByteArray& data, bool flash, int send)
{
    QByteArray& m = d.memory[memory];
    // The old bytes are saved before they are overwritten, with the time and the send, so the
    // history can say what each request changed. The caller has checked the range.
    d.changes.append(Change{m_now, memory, offset, m.mid(offset, data.size()), send});
    // Programming can only turn ones into zeros: 0x3C written over 0xF0 leaves 0x30. Bytes come
    // out as sent only where the flash was erased before.
    for (int i = 0; i < data.size(); ++i)
        m[offset + i] = flash ? char(quint8(m.at(offset + i)) & quint8(data.at(i))) : data.at(i);
}

// A "B!" goes to every device that is announcing, wherever it is, so one copy can bring several to
// the shared address. The first to find it free becomes m_atAddress and a later one
// m_alsoAtAddress.
void World::answerReaches(const Event& e)
{
    const QByteArray& q = e.bytes;
    const quint32 p1 = le32(q, 8);
    const Send& s = m_sends[size_t(e.send)];
    if (p1 == 0) {
        // The answer to a timeout warning: it names no address, the device at the address stays.
        trace(QStringLiteral("B! without an address (send %1) keeps the device at the address").arg(e.send));
        return;
    }
    bool taken = false;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        Device& d = m_devices[i];
        if (!d.announcing)
            continue;
        taken = true;
        d.announcing = false;
        d.present = true;
        // A device that has left may still be named by m_atAddress; `present` decides whether the
        // place is taken.
        const bool another =
            m_atAddress >= 0 && m_atAddress != int(i) && m_devices[size_t(m_atAddress)].present;
        if (another)
            m_alsoAtAddress = int(i);
        else
            m_atAddress = int(i);
        tookAddress(int(i));
        trace(QStringLiteral("%1 takes B! (send %2%3) and the shared address%4")
                  .arg(d.name)
                  .arg(e.send)
                  .arg(e.original ? QString() : QStringLiteral(", a copy"))
                  .arg(another ? QStringLiteral(", where another device is") : QString()));
        // The "B!" was sent in one session and taken by a device of another: a late copy has moved
        // a device it was not meant for.
        if (s.session != d.session) {
            ++d.foreign;
            trace(QStringLiteral("%1 ACTS ON B! OF ANOTHER SESSION").arg(d.name));
        }
    }
    if (!taken)
        trace(QStringLiteral("no device waits for B! (send %1%2)")
                  .arg(e.send)
                  .arg(e.original ? QString() : QStringLiteral(", a copy")));
}

void World::announceOwn(const Event& e)
{
    Device& d = m_devices[size_t(e.device)];
    // The queued timer cannot be taken back, so it ends here once the device has an address.
    if (!d.announcing)
        return;
    trace(QStringLiteral("%1 announces itself").arg(d.name));
    Event a(m_now + oneWay(), Event::ToPcRaw);
    a.device = e.device;
    a.bytes = header(kAnnounce, 0, 0);
    if (!m_rng.chance(m_lan.replyLoss))
        push(a);
    if (copyNextAnnouncementAfterUs > 0) {
        // Counted from the arrival of the original, and sent even if the original was lost.
        a.at += copyNextAnnouncementAfterUs;
        copyNextAnnouncementAfterUs = 0;
        push(a);
    }
    // Re-armed whether or not this one was lost, so the device goes on until it is answered.
    Event next(m_now + kAnnounceEveryUs, Event::AnnounceOwn);
    next.device = e.device;
    push(next);
}

void World::toDevice(const Event& e)
{
    // Handled before the modes below, because the devices waiting for a "B!" are not at the shared
    // address and would not be found there.
    if (e.bytes.size() >= 18 && quint16((quint8(e.bytes.at(6)) << 8) | quint8(e.bytes.at(7))) == kAnswer) {
        answerReaches(e);
        return;
    }
    // Here each device present takes the request and answers it, so one send can have two replies.
    if (m_lan.twoAtAddress == Lan::TwoAtAddress::Every) {
        bool any = false;
        for (size_t i = 0; i < m_devices.size(); ++i) {
            if (m_devices[i].present) {
                toOneDevice(int(i), e, true);
                any = true;
            }
        }
        if (!any)
            trace(QStringLiteral("no device in bootloader mode takes send %1").arg(e.send));
        return;
    }
    if (m_lan.twoAtAddress == Lan::TwoAtAddress::Entry) {
        // The datagram carries the hardware address the entry named when it was sent.
        const int to = m_sends[size_t(e.send)].takenBy;
        // The device may have left while the request was under way. The request is then lost and
        // does not go to another one at the address.
        if (to < 0 || !m_devices[size_t(to)].present)
            trace(QStringLiteral("no device in bootloader mode takes send %1").arg(e.send));
        else
            toOneDevice(to, e, true);
        return;
    }
    const bool primary = m_atAddress >= 0 && m_devices[size_t(m_atAddress)].present;
    const bool second =
        m_alsoAtAddress >= 0 && m_alsoAtAddress != m_atAddress && m_devices[size_t(m_alsoAtAddress)].present;
    if (!primary && !second) {
        trace(QStringLiteral("no device in bootloader mode takes send %1").arg(e.send));
        return;
    }
    if (primary && second) {
        // Two devices at one address: the PC's ARP cache sends each request to one of them.
        Send& s = m_sends[size_t(e.send)];
        // Drawn at the first arrival and kept in the send, so that a copy reaches the same device
        // while both are there. Once one has left, the other takes what still arrives.
        if (s.takenBy < 0)
            s.takenBy = m_rng.chance(0.5) ? m_alsoAtAddress : m_atAddress;
        toOneDevice(s.takenBy, e, s.takenBy == m_atAddress);
        return;
    }
    if (primary)
        toOneDevice(m_atAddress, e, true);
    if (second)
        toOneDevice(m_alsoAtAddress, e, false);
}

void World::toOneDevice(int device, const Event& e, bool /*primary*/)
{
    Device& d = m_devices[size_t(device)];
    const QByteArray& q = e.bytes;
    // A request with a wrong mark or header CRC gets no answer, so the client sees a timeout and
    // not a refusal.
    if (q.size() < 18 || q.at(0) != 'C' || q.at(1) != 'O' ||
        xmodem(q.constData(), 16) != quint16(quint8(q.at(16)) | (quint16(quint8(q.at(17))) << 8))) {
        trace(QStringLiteral("%1 ignores a damaged request").arg(d.name));
        return;
    }
    const quint16 c = quint16((quint8(q.at(6)) << 8) | quint8(q.at(7)));
    const quint32 p1 = le32(q, 8);
    const quint32 p2 = le32(q, 12);
    ++d.taken;
    trace(QStringLiteral("%1 takes %2 %3 %4 (send %5%6)")
              .arg(d.name, codeName(c))
              .arg(p1, 0, 16)
              .arg(p2)
              .arg(e.send)
              .arg(e.original ? QString() : QStringLiteral(", a copy")));
    // Reads are not counted, since a read that arrives from another session leaves the device as
    // it was.
    if ((changesMemory(c) || c == kRP) && m_sends[size_t(e.send)].session != d.session) {
        ++d.foreign;
        trace(QStringLiteral("%1 ACTS ON %2 OF ANOTHER SESSION").arg(d.name, codeName(c)));
    }
    const int mem = memoryOf(c);
    // Internal flash is addressed from flashStart, the other two memories from 0.
    const quint32 base = mem == 0 ? d.flashStart : 0;
    const quint64 size = quint64(d.memory[mem].size());
    switch (c) {
    case kRF:
    case kRE:
    case kRQ: {
        // p1 is compared with the base first, as the unsigned difference would wrap below it, and
        // the sum is made in 64 bits so that a huge address cannot wrap into range. With 4096
        // bytes, 96 bytes at offset 4000 pass and 97 are refused.
        if (q.size() != 18 || p2 < 1 || p2 > 1024 || p1 < base || quint64(p1 - base) + p2 > size) {
            refuse(d, e.send, c, QStringLiteral("read of %1 bytes at %2").arg(p2).arg(p1, 0, 16));
            return;
        }
        reply(e.send, readReply(c, d.memory[mem].mid(int(p1 - base), int(p2))), e.original, 0, device);
        return;
    }
    case kWF:
    case kWE:
    case kWQ: {
        const int n = int(p2);
        // The length is checked before it is used to work out the datagram's size, so a huge p2 is
        // refused before n enters the sum.
        if (p2 < 1 || p2 > 1024 || q.size() != 18 + n + 2 || p1 < base || quint64(p1 - base) + p2 > size) {
            refuse(d, e.send, c, QStringLiteral("write of %1 bytes at %2").arg(p2).arg(p1, 0, 16));
            return;
        }
        // High byte first, unlike the header's CRC and the data CRC of a read reply.
        const quint16 crc = quint16((quint16(quint8(q.at(18 + n))) << 8) | quint8(q.at(19 + n)));
        if (xmodem(q.constData() + 18, n) != crc) {
            refuse(d, e.send, c, QStringLiteral("data CRC"));
            return;
        }
        // Flash (internal and QSPI) is programmed: a write only clears bits. The EEPROM takes any bytes.
        program(d, mem, int(p1 - base), q.mid(18, n), mem != 1, e.send);
        reply(e.send, header(c == kWF ? kWR : c, kOk, 0), e.original, 0, device);
        return;
    }
    case kSE: {
        // p2 is the address after the last byte to erase. From base to base + 0x800 erases 2048
        // bytes; equal addresses erase nothing and are still answered "OK".
        if (p1 < base || p2 < p1 || quint64(p2 - base) > size) {
            refuse(d, e.send, c, QStringLiteral("erase %1-%2").arg(p1, 0, 16).arg(p2, 0, 16));
            return;
        }
        QByteArray& m = d.memory[0];
        const int from = int(p1 - base);
        const int n = int(p2 - p1);
        d.changes.append(Change{m_now, 0, from, m.mid(from, n), e.send});
        m.replace(from, n, QByteArray(n, char(0xFF)));
        reply(e.send, header(kSE, kOk, 0), e.original, 0, device);
        return;
    }
    case kQE:
        // One erase at a time: a request that comes while it runs is answered when it ends.
        d.eraseWaiters.append(qMakePair(e.send, m_now));
        if (!d.erasing) {
            d.erasing = true;
            d.sectorsLeft.clear();
            // Whole sectors only, and at least one is needed because the first is looked up right
            // below. topDown reverses the order: with four sectors it runs 3, 2, 1, 0.
            const int sectors = d.memory[2].size() / kSector;
            for (int i = 0; i < sectors; ++i)
                d.sectorsLeft.append(d.topDown ? sectors - 1 - i : i);
            Event step(0, Event::EraseStep);
            step.device = device;
            const QByteArray first = d.memory[2].mid(d.sectorsLeft.first() * kSector, kSector);
            // A sector that is blank already has its own time, so the total depends on what the
            // QSPI holds when each sector's turn comes.
            step.at = m_now + (first.count(char(0xFF)) == kSector ? d.blankSectorUs : d.programmedSectorUs);
            push(step);
        }
        return;
    case kRP:
        reply(e.send, header(kRP, kOk, 0), e.original, 0, device);
        // Later copies of the release, or other requests on their way, no longer find this device.
        d.present = false;
        trace(QStringLiteral("%1 leaves bootloader mode").arg(d.name));
        return;
    case kGM:
        // The bootloader ID takes the place that "OK" has in other replies.
        reply(e.send, header(kGM, d.bootloaderId, 0), e.original, 0, device);
        return;
    default:
        refuse(d, e.send, c, QStringLiteral("unknown code"));
        return;
    }
}

void World::eraseStep(const Event& e)
{
    // Runs at the end of a sector's time. In between, the device takes other requests, so a read
    // during the erase sees some sectors blank and others not.
    Device& d = m_devices[size_t(e.device)];
    const int sector = d.sectorsLeft.takeFirst();
    QByteArray& m = d.memory[2];
    d.changes.append(Change{m_now, 2, sector * kSector, m.mid(sector * kSector, kSector),
                            d.eraseWaiters.isEmpty() ? -1 : d.eraseWaiters.first().first});
    m.replace(sector * kSector, kSector, QByteArray(kSector, char(0xFF)));
    if (!d.sectorsLeft.isEmpty()) {
        Event step = e;
        const QByteArray next = m.mid(d.sectorsLeft.first() * kSector, kSector);
        step.at = m_now + (next.count(char(0xFF)) == kSector ? d.blankSectorUs : d.programmedSectorUs);
        push(step);
        return;
    }
    d.erasing = false;
    trace(QStringLiteral("%1: QSPI erase done").arg(d.name));
    const auto waiters = d.eraseWaiters;
    d.eraseWaiters.clear();
    // Only the device present answers (an erase outlives no release here).
    for (const auto& w : waiters)
        reply(w.first, header(kQE, kOk, 0), true, m_now - w.second, e.device);
}

void World::reply(int index, const QByteArray& bytes, bool original, qint64 allowanceUs, int from)
{
    Send& s = m_sends[size_t(index)];
    const bool faults = s.code != kRP && s.code != kGM;
    bool lost = original ? s.loseOriginalReply : faults && m_rng.chance(m_lan.replyLoss);
    // Every device at the address answers: the second answer to one send is lost on its own.
    if (original && m_lan.twoAtAddress == Lan::TwoAtAddress::Every) {
        // loseOriginalReply was planned for one answer. Drawn again here, the second device's
        // reply can arrive although the first one's was lost.
        if (s.secondAnswer)
            lost = faults && m_rng.chance(m_lan.replyLoss);
        s.secondAnswer = true;
    }
    if (from >= 0 && m_repliesLostUntil.value(from, -1) > m_now)
        lost = true;
    if (lost) {
        trace(QStringLiteral("reply to send %1 lost").arg(index));
        // A lost reply has no copies either, unlike a request, whose copies can arrive without the
        // original.
        return;
    }
    Event e(0, Event::ToPc);
    e.send = index;
    e.device = from;
    e.bytes = bytes;
    e.allowanceUs = allowanceUs;
    e.answeredAt = m_now;
    // A reply time set by a stalled resend applies to the original only, and is moved behind the
    // present if it has already passed.
    const qint64 arrival =
        original && s.replyAt >= 0 ? qMax(s.replyAt, m_now + 1) : m_now + oneWay() + s.replyHoldUs;
    if (heldReplyArrival == -2 && s.replyHoldUs > 0) {
        heldReplyArrival = arrival;
    }
    e.at = arrival;
    push(e);
    if (!faults)
        return;
    QVector<qint64> copies;
    // A fixed offset set by the test replaces the drawn copies, zero included; a negative value
    // leaves them to chance.
    if (m_lan.copyAtUs >= 0) {
        copies << m_lan.copyAtUs;
    } else if (m_rng.chance(m_lan.replyCopies)) {
        const int n = 1 + int(m_rng.below(m_lan.maxReplyCopies));
        for (int i = 0; i < n; ++i) {
            if (m_lan.copiesAtTheEdge && m_rng.chance(0.7))
                copies << kW - m_rng.range(1, kMs); // the last millisecond of the window
            else
                copies << m_rng.range(0, kW - 1);
        }
    }
    if (m_rng.chance(m_lan.copiesBeyondW))
        copies << kW + m_rng.range(1000 * kMs, 3000 * kMs);
    if (m_rng.chance(m_lan.moreThan4)) {
        // Four to seven more, enough to pass the limit of toPc() together with the first reply
        // when none is lost.
        const int n = 4 + int(m_rng.below(4));
        for (int i = 0; i < n; ++i)
            copies << m_rng.range(0, kW - 1);
    }
    for (qint64 offset : qAsConst(copies)) {
        if (m_rng.chance(m_lan.replyLoss))
            continue;
        // Offsets count from the first reply's arrival, as W does. An offset up to W - 1 is
        // therefore inside the window.
        e.at = arrival + offset;
        push(e);
    }
}

void World::toPc(const Event& e)
{
    // Held to the model: what one send causes comes within H of it (and of the device's own work),
    // all within W of the first, at most 4 of it. Rows beyond the model let their own fault through.
    Send& s = m_sends[size_t(e.send)];
    const qint64 fromFirst = s.first < 0 ? 0 : m_now - s.first;
    QString dropped;
    // An erase that takes its time: its request within H of the send, its answer within H of the end.
    const qint64 late = e.allowanceUs > 0 ? m_now - e.answeredAt : m_now - s.at;
    // H limits the first arrival. Those after it are measured by W alone, so a copy may come later
    // than H after the send.
    if (s.first < 0 && late > kH && m_lan.lateBeyondH == 0)
        dropped = QStringLiteral("later than H");
    else if (fromFirst >= kW && m_lan.copiesBeyondW == 0)
        dropped = QStringLiteral("outside W");
    else if (s.arrivals >= kMaxPerSend && m_lan.moreThan4 == 0)
        dropped = QStringLiteral("a fifth datagram");
    const int length = e.bytes.size() - 20;
    if (!dropped.isEmpty()) {
        trace(QStringLiteral("a datagram of send %1 would come %2: lost").arg(e.send).arg(dropped));
        return;
    }
    // A dropped datagram does not get this far: it neither opens the window nor counts towards the
    // limit.
    if (s.first < 0)
        s.first = m_now;
    ++s.arrivals;
    trace(QStringLiteral("PC gets %1 of send %2%3, %4 ms after the send%5")
              .arg(codeName(quint16((quint8(e.bytes.at(6)) << 8) | quint8(e.bytes.at(7)))))
              .arg(e.send)
              .arg(length > 0 ? QStringLiteral(" (%1 bytes)").arg(length) : QString())
              .arg(double(m_now - s.at) / kMs, 0, 'f', 3)
              .arg(fromFirst > 0
                       ? QStringLiteral(", %1 ms after its first").arg(double(fromFirst) / kMs, 0, 'f', 3)
                       : QString()));
    // The sender is the shared address whichever device answered, so the client cannot tell two
    // devices there apart by it.
    m_pc.push_back(Datagram{e.bytes, deviceAddress(), kDevicePort});
}

void World::flood()
{
    // Lets an event that is still queued run out when drain() has stopped the flood.
    if (!m_flooding)
        return;
    // A stale reply of a read: any code, any length, bytes of any device's memory.
    const quint16 codes[] = {kRF, kRE, kRQ};
    const quint16 c = codes[m_rng.below(3)];
    const int n = int(m_rng.range(1, 1024));
    const Device& d = m_devices[size_t(m_rng.below(qint64(m_devices.size())))];
    const QByteArray& m = d.memory[memoryOf(c)];
    // Needs at least one device, and memories of at least n bytes, which can be 1024.
    const int at = int(m_rng.below(m.size() - n + 1));
    // Goes to the inbox without passing toPc(): it belongs to no send, so H, W and the limit per
    // send do not apply to it.
    m_pc.push_back(Datagram{readReply(c, m.mid(at, n)), deviceAddress(), kDevicePort});
    trace(QStringLiteral("PC gets a stale %1 of %2 bytes").arg(codeName(c)).arg(n));
    Event next(0, Event::Flood);
    // Between 0.1 ms and twice the set interval, so the mean is about the interval itself.
    next.at = m_now + m_rng.range(100, qint64(2 * m_lan.floodEveryMs * kMs));
    push(next);
}

QString World::lastEvents() const
{
    QStringList lines;
    const int wanted = qEnvironmentVariableIsSet("LUMAQ_READSIM_TRACE")
                           ? qEnvironmentVariableIntValue("LUMAQ_READSIM_TRACE")
                           : 120;
    // Limited to 1..kTraceSize, so a value that is no number, read as 0, still prints one line,
    // and a large one does not read round the ring twice. It is also limited to the lines written
    // so far.
    const quint64 n = qMin<quint64>(m_traceNext, quint64(qBound(1, wanted, kTraceSize)));
    for (quint64 i = m_traceNext - n; i < m_traceNext; ++i) {
        const Trace& t = m_trace[i % kTraceSize];
        // Times are printed less 1,000,000 ms, so a clock of 1,000,250 ms reads 250.000.
        lines << QStringLiteral("  %1 ms  %2").arg(double(t.at) / kMs - 1000000.0, 12, 'f', 3).arg(t.text);
    }
    return lines.join(QLatin1Char('\n'));
}

// Gives the mailbox its link. A null mailbox detaches: act(), restart() and readTurn() then leave
// the mailbox alone. The callbacks keep plain pointers to the mailbox and to this object, so both
// have to live as long as the callbacks can be called.
void SimLink::serve(BootloaderMailbox* mailbox, bool announcements)
{
    m_mailbox = mailbox;
    if (!mailbox)
        return;
    mailbox->SetReadingHandOver(
        [mailbox](bool lend) {
            // Reading is lent as soon as it is asked for, as no other thread here would have to
            // let go of it first.
            if (lend)
                mailbox->SetLent(true);
        },
        [this, mailbox, announcements](const BootloaderMailbox::ForLink& d) {
            BootloaderCommand received;
            if (!received.FromByteArray(d.bytes))
                return;
            if (received.GetCommandArrayCmd() != kAnnounce) {
                mailbox->Deliver(d.bytes, received);
            } else if (announcements) {
                // Replies are delivered at once, but an announcement waits with the number of
                // sends made so far. Unless m_reading is set, act() takes it up when that number
                // has grown.
                m_pending.append(Pending{m_world->sendCount(), d});
                act(m_reading);
            }
        });
    mailbox->SetLinkPath(m_path);
    mailbox->SetLent(true);
}

void SimLink::act(bool all)
{
    // Taken in order of arrival: one that is not yet due holds back those behind it.
    while (m_mailbox && !m_pending.isEmpty() &&
           (all || m_pending.first().sendsBefore < m_world->sendCount())) {
        const BootloaderMailbox::ForLink d = m_pending.takeFirst().d;
        // A verdict already given is kept; judging again now could differ, because the mailbox may
        // have moved on since the announcement came.
        const BootloaderMailbox::Announcement kind =
            d.judged ? d.announcement : m_mailbox->JudgeAnnouncement(d.sender);
        m_world->trace(
            QStringLiteral("the link acts on B? from %1: %2")
                .arg(d.sender.toString())
                .arg(QLatin1String(kind == BootloaderMailbox::Announcement::Opens   ? "it opens the session"
                                   : kind == BootloaderMailbox::Announcement::Again ? "the device again"
                                   : kind == BootloaderMailbox::Announcement::Copy  ? "a copy"
                                                                                    : "another device")));
        // A copy, or another device's announcement, is used up here without an answer and without
        // touching the path.
        if (kind != BootloaderMailbox::Announcement::Opens && kind != BootloaderMailbox::Announcement::Again)
            continue;
        // The path names the announcer before the answer is made, so that the mailbox already
        // works with this device when it answers.
        m_path.announcer = d.sender;
        m_path.locked = true;
        m_mailbox->SetLinkPath(m_path);
        m_mailbox->AnswerAnnouncement(pcAddress().toIPv4Address());
        // 10 ms of virtual time between the answer and the note, in which events of the LAN can
        // run.
        m_world->sleepUs(10 * kMs);
        m_mailbox->NoteAnnouncement();
        m_announced = true;
    }
}

void SimLink::restart()
{
    // Announcements still pending came through the old socket and are dropped with it; the path is
    // unlocked so that another device can be the announcer.
    m_world->newPcSocket();
    m_pending.clear();
    m_path.locked = false;
    m_path.announcer = QHostAddress();
    if (!m_mailbox)
        return;
    m_mailbox->Reset();
    // Set after the reset, so the mailbox starts again with the unlocked path.
    m_mailbox->SetLinkPath(m_path);
}

bool SimLink::readTurn()
{
    // A wait of 1 gives the mailbox a turn to read, in which the callbacks of serve() can run and
    // set m_announced.
    if (m_mailbox)
        m_mailbox->WaitForReply(1, nullptr);
    const bool announced = m_announced;
    // Cleared as it is reported, so an announcement acted on is returned by one turn and not by
    // the next.
    m_announced = false;
    return announced;
}

} // namespace FwSim
