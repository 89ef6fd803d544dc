#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>
#include <QtTest>

#include <poll.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

// The real bootloader client (mailbox, request loop, read proof) on a virtual clock, against a
// discrete-event LAN and a bootloader device of the test's own, written from the protocol:
// thousands of seeded runs of reads, writes and erases. The LAN may, per send of a request:
//  1. lose any datagram;
//  2. deliver the first datagram that the send causes to reach the PC up to H = 10 s after the send
//     (counted from the device's answer for an erase that takes its time), or never;
//  3. copy datagrams (the request: the device answers each copy; the replies): all that one send
//     causes to reach the PC arrives within W = 250 ms of the first of them, at most 4 in all.
// A request that changes a memory reaches the device within the copy window, or never; a read
// request may reach it late. An erase request is copied only in a row of its own: a copy that comes
// behind the erase's reply erases what was written and proven since. Every plan is drawn from the seed and
// then held to rules 2 and 3 as the datagrams reach the PC; no request is lost or late more than 4 sends in a
// row. The device answers each request at once from its memory, which changes only through the PC's writes
// and erases (a QSPI erase runs sector by sector, answering reads meanwhile). Every device in bootloader mode
// answers from the one address, and a second session (another device, other memories) follows the first
// within seconds, while the first one's traffic still arrives. The host's thread may stall 60 ms inside a
// receive. Whatever a run does, an operation that succeeds holds the device's bytes (a read: each byte one
// the device's memory held while the read ran; a write: the memory holds what was written). Inside
// the model every operation succeeds. Rows beyond it (copies later than W + 1 s, more than 4
// datagrams a send, first replies later than H, a flood of stale replies) may fail, never be wrong.
// A failure prints its row, seed and the run's last events; LUMAQ_READSIM_SEED=n runs seed n of each
// row alone, LUMAQ_READSIM_TRACE=n prints n events (120), LUMAQ_READSIM_ALL=1 lists every failed seed.
class tst_fwreadproofsim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void successOnlyWithTheDevicesBytes_data();
    void successOnlyWithTheDevicesBytes();

private:
    QTemporaryDir m_dir;
    qint64 m_runs = 0;
    qint64 m_wallMs = 0;
    int m_fewestSeeds = 0;
    int m_mostSeeds = 0;
};

namespace {
constexpr qint64 kMs = 1000; // the world's clock counts microseconds
constexpr qint64 kW = 250 * kMs;
constexpr qint64 kH = 10000 * kMs;
constexpr int kMaxPerSend = 4;
constexpr int kPcSocket = 4711;
constexpr quint16 kDevicePort = 1001;
constexpr int kSector = 4096;
constexpr int kTraceSize = 1000; // kept; LUMAQ_READSIM_TRACE lines of it printed (120)

constexpr quint16 code(char a, char b)
{
    return quint16((quint16(quint8(a)) << 8) | quint8(b));
}
constexpr quint16 kRF = code('R', 'F');
constexpr quint16 kRE = code('R', 'E');
constexpr quint16 kRQ = 0x0246;
constexpr quint16 kWF = code('W', 'F');
constexpr quint16 kWR = code('W', 'R');
constexpr quint16 kWE = code('W', 'E');
constexpr quint16 kWQ = 0x0746;
constexpr quint16 kSE = code('S', 'E');
constexpr quint16 kQE = code('Q', 'E');
constexpr quint16 kRP = code('R', 'P');
constexpr quint16 kGM = code('G', 'M');
constexpr quint32 kOk = 0x4B4F; // "O" at header byte 8, "K" at byte 9
constexpr quint32 kKo = 0x4F4B;

const QHostAddress& pcAddress()
{
    static const QHostAddress a(QStringLiteral("172.20.0.1"));
    return a;
}
const QHostAddress& deviceAddress()
{
    static const QHostAddress a(QStringLiteral("172.20.0.2"));
    return a;
}

bool isRead(quint16 c)
{
    return c == kRF || c == kRE || c == kRQ;
}
bool changesMemory(quint16 c)
{
    return c == kWF || c == kWE || c == kWQ || c == kSE || c == kQE;
}
QString codeName(quint16 c)
{
    const char a = char(c >> 8);
    if (a >= 'A' && a <= 'Z')
        return QString(QLatin1Char(a)) + QLatin1Char(char(c & 0xFF));
    return QStringLiteral("0x%1").arg(c, 4, 16, QLatin1Char('0'));
}

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR (a byte at a time).
quint16 xmodem(const char* bytes, int n)
{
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
quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b.at(at))) | (quint32(quint8(b.at(at + 1))) << 8) |
           (quint32(quint8(b.at(at + 2))) << 16) | (quint32(quint8(b.at(at + 3))) << 24);
}
// "CO", IDs 0xFFFF, the code high byte first, parameters little-endian, header CRC low byte first.
QByteArray header(quint16 c, quint32 p1, quint32 p2)
{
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
    const quint16 crc = xmodem(data.constData(), data.size());
    return header(c, kOk, 0) + data + char(crc & 0xFF) + char(crc >> 8);
}

// splitmix64: the same runs on every machine.
class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    qint64 below(qint64 n) { return n <= 1 ? 0 : qint64(next() % quint64(n)); }
    qint64 range(qint64 lo, qint64 hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return p > 0 && double(next() >> 11) * (1.0 / 9007199254740992.0) < p; }

private:
    quint64 m_state;
};

// What a row's LAN does and what its runs ask of the device.
struct Row
{
    const char* name;
    int seeds;
    bool inModel;
    // per datagram
    double requestLoss = 0, replyLoss = 0;
    double requestCopies = 0;            // a send reaches the device 2 or 3 times (not an erase),
    double eraseCopies = 0;              // an erase request reaches it twice
    qint64 requestCopyMaxUs = 200 * kMs; //   the copies up to this much after the first
    double replyCopies = 0;              // a reply is copied,
    int maxReplyCopies = 1;              //   1..max times,
    bool copiesAtTheEdge = false;        //   mostly within the last millisecond of W
    qint64 copyAtUs = -1;                //   or every copy exactly this long after its reply
    double late = 0;                     // a send's first arrival held 1.5 s to H
    qint64 lateReadsUs = 0;              // every read reply held this long
    qint64 oneWayMinUs = 100, oneWayMaxUs = 3000;
    double stalls = 0; // a receive call stalls the host 60 ms
    // beyond the model
    double copiesBeyondW = 0; // a copy W + 1..3 s after its reply
    double moreThan4 = 0;     // 4..7 copies within W
    double lateBeyondH = 0;   // the first arrival 0.5..4 s after H
    double floodEveryMs = 0;  // stale read replies of random lengths, about one per this many ms
    // the runs
    bool twoSessions = false;
    bool writes = false;    // EEPROM writes, a firmware write
    bool erases = false;    // QSPI erase, then QSPI writes
    bool longReads = false; // reads of 16 to 96 KiB: lengths come back into use
    double erased = 0.5;    // share of erased (0xFF) blocks; a fifth of the others are alike
    enum Scenario
    {
        Random,
        EarlierSessionsLateReply, // issue row 1
        CopyAtTheEdgeFastLink,    // issue row 2
        EveryReadReplyLate,       // issue row 4
        StallsInDrains,           // issue row 5
        EraseRunningDuringCheck,  // issue row 6
    } scenario = Random;
};

struct Change
{
    qint64 at;
    int memory;
    int offset;
    QByteArray before;
};

struct Device
{
    QString name;
    quint32 bootloaderId = 0;
    quint32 flashStart = 0x08000000;
    QByteArray memory[3]; // flash, EEPROM, QSPI
    bool present = false;
    int session = -1; // the session it is in bootloader mode for
    int refused = 0;  // requests of its own session refused
    QVector<Change> changes;
    // QSPI erase under way: the sectors left, in the order they are erased, and the requests it answers
    bool erasing = false;
    QVector<int> sectorsLeft;
    QVector<QPair<int, qint64>> eraseWaiters; // send, when its request came
    qint64 programmedSectorUs = 50 * kMs;     // a 4 KiB sector's erase
    qint64 blankSectorUs = 20 * kMs;
    bool topDown = false;
};

int memoryOf(quint16 c)
{
    if (c == kRF || c == kWF || c == kSE)
        return 0;
    if (c == kRE || c == kWE)
        return 1;
    return 2;
}

struct Event
{
    enum Kind : int;
    Event(qint64 when, Kind what) : at(when), kind(what) {}
    qint64 at;
    quint64 seq = 0;
    enum Kind : int
    {
        ToDevice,
        ToPc,
        EraseStep,
        Flood,
        Arrive,
    } kind;
    int send = -1;          // the send that caused it (-1: none)
    int device = -1;        // EraseStep, Arrive
    bool original = false;  // ToDevice: the send itself, not a copy of it
    qint64 allowanceUs = 0; // ToPc: how long the device took to answer (an erase)
    QByteArray bytes;
};
struct Later
{
    bool operator()(const Event& a, const Event& b) const
    {
        return a.at != b.at ? a.at > b.at : a.seq > b.seq;
    }
};

struct Send
{
    int session = 0;
    qint64 at;
    quint16 code;
    quint32 p1, p2;
    qint64 replyHoldUs = 0;
    bool loseOriginalReply = false;
    qint64 first = -1; // first arrival at the PC
    int arrivals = 0;
};

int g_spins = 0; // times the client's clock had to be moved for it

struct Trace
{
    qint64 at = 0;
    QString text;
};

class World : public FwWorld
{
public:
    World(const Row& row, quint64 seed) : m_row(row), m_rng(seed) {}

    // FwWorld
    qint64 nowUs() override
    {
        spinCheck();
        return m_now;
    }
    void sleepUs(qint64 us) override { advance(m_now + qMax<qint64>(us, 0), false); }
    bool hasPendingDatagram(int socket) override
    {
        spinCheck();
        return socket == kPcSocket && !m_pc.empty();
    }
    bool sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                      quint16 port) override;
    bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                         quint16* senderPort) override;
    int waitReadable(int first, int second, int timeoutMs) override;

    void advance(qint64 to, bool untilReadable);
    // Runs the network until nothing is on its way.
    void drain()
    {
        m_flooding = false;
        while (!m_events.empty())
            advance(m_events.top().at, false);
    }
    Device& device(int i) { return m_devices[size_t(i)]; }
    int addDevice(const Device& d)
    {
        m_devices.push_back(d);
        return int(m_devices.size()) - 1;
    }
    void placeAtAddress(int device)
    {
        m_atAddress = device;
        m_devices[size_t(device)].present = true;
        m_devices[size_t(device)].session = m_session;
    }
    // The link starts again: what is sent from now on belongs to the next device.
    void nextSession() { ++m_session; }
    void arriveLater(int device, qint64 us)
    {
        m_devices[size_t(device)].session = m_session;
        Event e(m_now + us, Event::Arrive);
        e.seq = m_seq++;
        e.device = device;
        m_events.push(e);
    }
    void startFlood()
    {
        if (m_row.floodEveryMs <= 0)
            return;
        m_flooding = true;
        Event e(m_now + 1, Event::Flood);
        e.seq = m_seq++;
        m_events.push(e);
    }
    Rng& rng() { return m_rng; }
    void trace(const QString& text)
    {
        m_trace[m_traceNext % kTraceSize] = Trace{m_now, text};
        ++m_traceNext;
    }
    // What the client last said about a reply or a read (not its routine retries and flushes).
    void clientSaid(const QString& line)
    {
        trace(QStringLiteral("client: ") + line);
        static const char* routine[] = {"RITRASMISSIONE", "RESET ARP", "ADDRESS:", "GetCommandArrayCmd",
                                        "EraseAllDeviceQspi()"};
        for (const char* r : routine) {
            if (line.contains(QLatin1String(r)))
                return;
        }
        if (m_clientSaid.isEmpty())
            m_clientSaid = line;
    }
    // The first such line since the operation began: the cause, not what followed from it.
    QString clientWord() const { return m_clientSaid; }
    void operationBegins() { m_clientSaid.clear(); }
    QString lastEvents() const;
    int stalls() const { return m_stalls; }
    int readRequests() const { return m_readRequests; }

    // Constructed rows steer a few sends.
    qint64 holdNextReadReplyUs = 0;    // the next read send's reply held this long
    qint64 heldReplyArrival = -1;      //   and when it reaches the PC
    qint64 loseReadRepliesBefore = -1; // replies of read sends made before this are lost
    bool loseNextEraseReply = false;

private:
    void spinCheck()
    {
        // The client's code takes no time here; a loop that never waits would stop the clock.
        if (++m_calls > 2000000) {
            m_calls = 0;
            m_now += kMs;
            ++g_spins;
            trace(QStringLiteral("the client spins without waiting: 1 ms added"));
        }
    }
    void push(Event e)
    {
        e.seq = m_seq++;
        m_events.push(e);
    }
    qint64 oneWay() { return m_rng.range(m_row.oneWayMinUs, m_row.oneWayMaxUs); }
    qint64 lateHold();
    void plan(int sendIndex, const QByteArray& bytes);
    void toDevice(const Event& e);
    void toPc(const Event& e);
    void eraseStep(const Event& e);
    void flood();
    void reply(int send, const QByteArray& bytes, bool original, qint64 allowanceUs);
    void refuse(Device& d, int send, quint16 c, const QString& why);
    void program(Device& d, int memory, int offset, const QByteArray& data, bool flash);

    const Row& m_row;
    Rng m_rng;
    qint64 m_now = 1000000 * kMs;
    quint64 m_seq = 0;
    quint64 m_calls = 0;
    std::priority_queue<Event, std::vector<Event>, Later> m_events;
    struct Datagram
    {
        QByteArray bytes;
        QHostAddress from;
        quint16 port;
    };
    std::deque<Datagram> m_pc;
    std::vector<Send> m_sends;
    std::vector<Device> m_devices;
    int m_atAddress = -1;
    int m_session = 0;
    QHash<QByteArray, int> m_badStreaks;
    bool m_flooding = false;
    int m_stalls = 0;
    int m_readRequests = 0;
    Trace m_trace[kTraceSize];
    quint64 m_traceNext = 0;
    QString m_clientSaid;
};

void World::advance(qint64 to, bool untilReadable)
{
    m_calls = 0;
    while (!m_events.empty() && m_events.top().at <= to) {
        const Event e = m_events.top();
        m_events.pop();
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
            m_devices[size_t(e.device)].present = true;
            trace(QStringLiteral("%1 enters bootloader mode at the address")
                      .arg(m_devices[size_t(e.device)].name));
            break;
        }
        if (untilReadable && !m_pc.empty())
            return;
    }
    m_now = qMax(m_now, to);
}

int World::waitReadable(int first, int second, int timeoutMs)
{
    const qint64 deadline = m_now + qint64(qMax(0, timeoutMs)) * kMs;
    for (;;) {
        // The mailbox's own wake descriptor is real (a stop).
        pollfd wake{second, POLLIN, 0};
        const bool woken = second >= 0 && ::poll(&wake, 1, 0) > 0 && (wake.revents & POLLIN);
        const bool readable = first == kPcSocket && !m_pc.empty();
        if (readable || woken)
            return (readable ? 1 : 0) | (woken ? 2 : 0);
        if (m_now >= deadline)
            return 0;
        advance(deadline, true);
    }
}

bool World::receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                            quint16* senderPort)
{
    if (socket != kPcSocket)
        return false;
    if (m_rng.chance(m_row.stalls)) {
        ++m_stalls;
        trace(QStringLiteral("host stalls 60 ms inside a receive"));
        advance(m_now + 60 * kMs, false);
    }
    m_calls = 0;
    if (m_pc.empty())
        return false;
    const Datagram d = m_pc.front();
    m_pc.pop_front();
    *bytes = d.bytes.left(maxSize);
    *sender = d.from;
    *senderPort = d.port;
    return true;
}

bool World::sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address, quint16 port)
{
    m_calls = 0;
    if (socket != kPcSocket || datagram.size() < 18 || !address.isEqual(deviceAddress()) ||
        port != kDevicePort) {
        trace(QStringLiteral("PC sends elsewhere: %1:%2").arg(address.toString()).arg(port));
        return true;
    }
    Send s;
    s.session = m_session;
    s.at = m_now;
    s.code = quint16((quint8(datagram.at(6)) << 8) | quint8(datagram.at(7)));
    s.p1 = le32(datagram, 8);
    s.p2 = le32(datagram, 12);
    m_sends.push_back(s);
    if (isRead(s.code))
        ++m_readRequests;
    plan(int(m_sends.size()) - 1, datagram);
    return true;
}

qint64 World::lateHold()
{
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
    // The release and the bootloader ID are never disturbed: a released device answers no second
    // release, and neither proves anything about memories.
    const bool clean = s.code == kRP || s.code == kGM;
    // No request goes unanswered (lost, or later than the client waits) five sends in a row; the
    // QSPI erase, which the client sends twice at most, is not lost twice.
    int& badStreak = m_badStreaks[bytes];
    const int budget = s.code == kQE ? 1 : 4;
    const bool force = badStreak >= budget && m_row.scenario != Row::EveryReadReplyLate;
    const bool faults = !clean && !force;
    const bool requestLost = faults && m_rng.chance(m_row.requestLoss);
    qint64 hold = 0;
    bool holdRequest = false;
    if (faults && m_row.lateReadsUs > 0 && isRead(s.code)) {
        hold = m_row.lateReadsUs;
    } else if (faults && m_rng.chance(m_row.late)) {
        hold = lateHold();
        holdRequest = isRead(s.code) && m_rng.chance(0.5);
    } else if (faults && m_rng.chance(m_row.lateBeyondH)) {
        hold = kH + m_rng.range(500 * kMs, 4000 * kMs);
        holdRequest = isRead(s.code) && m_rng.chance(0.5);
    }
    if (faults && isRead(s.code) && holdNextReadReplyUs > 0) {
        hold = holdNextReadReplyUs;
        holdNextReadReplyUs = 0;
        holdRequest = false;
        heldReplyArrival = -2; // set when the reply goes out
    }
    s.replyHoldUs = holdRequest ? 0 : hold;
    s.loseOriginalReply = faults && m_rng.chance(m_row.replyLoss);
    if (faults && isRead(s.code) && s.at < loseReadRepliesBefore)
        s.loseOriginalReply = true;
    if (faults && s.code == kQE && loseNextEraseReply) {
        loseNextEraseReply = false;
        s.loseOriginalReply = true;
    }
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
    if (requestLost)
        return;
    Event e(0, Event::ToDevice);
    e.send = index;
    e.bytes = bytes;
    e.original = true;
    const qint64 first = m_now + oneWay() + (holdRequest ? hold : 0);
    e.at = first;
    push(e);
    const bool erase = s.code == kSE || s.code == kQE;
    if (!clean && !erase && m_rng.chance(m_row.requestCopies)) {
        e.original = false;
        const int copies = 1 + int(m_rng.below(2));
        for (int i = 0; i < copies; ++i) {
            // A request that changes memory comes within the copy window, or never.
            const qint64 spread =
                changesMemory(s.code) ? qMin(m_row.requestCopyMaxUs, kW - 20 * kMs) : m_row.requestCopyMaxUs;
            e.at = first + m_rng.range(0, spread);
            push(e);
        }
    }
    if (!clean && erase && m_rng.chance(m_row.eraseCopies)) {
        // Behind its reply, as a copy that took another path.
        e.original = false;
        e.at = first + m_rng.range(50 * kMs, kW - 20 * kMs);
        push(e);
    }
}

void World::refuse(Device& d, int send, quint16 c, const QString& why)
{
    // A request of an earlier session may be one the next device cannot take (its memories are smaller).
    if (m_sends[size_t(send)].session == d.session)
        ++d.refused;
    trace(QStringLiteral("%1 REFUSES %2: %3").arg(d.name, codeName(c), why));
    reply(send, header(c == kWF ? kWR : c, kKo, 0), true, 0);
}

void World::program(Device& d, int memory, int offset, const QByteArray& data, bool flash)
{
    QByteArray& m = d.memory[memory];
    d.changes.append(Change{m_now, memory, offset, m.mid(offset, data.size())});
    for (int i = 0; i < data.size(); ++i)
        m[offset + i] = flash ? char(quint8(m.at(offset + i)) & quint8(data.at(i))) : data.at(i);
}

void World::toDevice(const Event& e)
{
    if (m_atAddress < 0 || !m_devices[size_t(m_atAddress)].present) {
        trace(QStringLiteral("no device in bootloader mode takes send %1").arg(e.send));
        return;
    }
    Device& d = m_devices[size_t(m_atAddress)];
    const QByteArray& q = e.bytes;
    if (q.size() < 18 || q.at(0) != 'C' || q.at(1) != 'O' ||
        xmodem(q.constData(), 16) != quint16(quint8(q.at(16)) | (quint16(quint8(q.at(17))) << 8))) {
        trace(QStringLiteral("%1 ignores a damaged request").arg(d.name));
        return;
    }
    const quint16 c = quint16((quint8(q.at(6)) << 8) | quint8(q.at(7)));
    const quint32 p1 = le32(q, 8);
    const quint32 p2 = le32(q, 12);
    trace(QStringLiteral("%1 takes %2 %3 %4 (send %5%6)")
              .arg(d.name, codeName(c))
              .arg(p1, 0, 16)
              .arg(p2)
              .arg(e.send)
              .arg(e.original ? QString() : QStringLiteral(", a copy")));
    const int mem = memoryOf(c);
    const quint32 base = mem == 0 ? d.flashStart : 0;
    const quint64 size = quint64(d.memory[mem].size());
    switch (c) {
    case kRF:
    case kRE:
    case kRQ: {
        if (q.size() != 18 || p2 < 1 || p2 > 1024 || p1 < base || quint64(p1 - base) + p2 > size) {
            refuse(d, e.send, c, QStringLiteral("read of %1 bytes at %2").arg(p2).arg(p1, 0, 16));
            return;
        }
        reply(e.send, readReply(c, d.memory[mem].mid(int(p1 - base), int(p2))), e.original, 0);
        return;
    }
    case kWF:
    case kWE:
    case kWQ: {
        const int n = int(p2);
        if (p2 < 1 || p2 > 1024 || q.size() != 18 + n + 2 || p1 < base || quint64(p1 - base) + p2 > size) {
            refuse(d, e.send, c, QStringLiteral("write of %1 bytes at %2").arg(p2).arg(p1, 0, 16));
            return;
        }
        const quint16 crc = quint16((quint16(quint8(q.at(18 + n))) << 8) | quint8(q.at(19 + n)));
        if (xmodem(q.constData() + 18, n) != crc) {
            refuse(d, e.send, c, QStringLiteral("data CRC"));
            return;
        }
        // Flash (internal and QSPI) is programmed: a write only clears bits. The EEPROM takes any bytes.
        program(d, mem, int(p1 - base), q.mid(18, n), mem != 1);
        reply(e.send, header(c == kWF ? kWR : c, kOk, 0), e.original, 0);
        return;
    }
    case kSE: {
        if (p1 < base || p2 < p1 || quint64(p2 - base) > size) {
            refuse(d, e.send, c, QStringLiteral("erase %1-%2").arg(p1, 0, 16).arg(p2, 0, 16));
            return;
        }
        QByteArray& m = d.memory[0];
        const int from = int(p1 - base);
        const int n = int(p2 - p1);
        d.changes.append(Change{m_now, 0, from, m.mid(from, n)});
        m.replace(from, n, QByteArray(n, char(0xFF)));
        reply(e.send, header(kSE, kOk, 0), e.original, 0);
        return;
    }
    case kQE:
        // One erase at a time: a request that comes while it runs is answered when it ends.
        d.eraseWaiters.append(qMakePair(e.send, m_now));
        if (!d.erasing) {
            d.erasing = true;
            d.sectorsLeft.clear();
            const int sectors = d.memory[2].size() / kSector;
            for (int i = 0; i < sectors; ++i)
                d.sectorsLeft.append(d.topDown ? sectors - 1 - i : i);
            Event step(0, Event::EraseStep);
            step.device = m_atAddress;
            const QByteArray first = d.memory[2].mid(d.sectorsLeft.first() * kSector, kSector);
            step.at = m_now + (first.count(char(0xFF)) == kSector ? d.blankSectorUs : d.programmedSectorUs);
            push(step);
        }
        return;
    case kRP:
        reply(e.send, header(kRP, kOk, 0), e.original, 0);
        d.present = false;
        trace(QStringLiteral("%1 leaves bootloader mode").arg(d.name));
        return;
    case kGM:
        reply(e.send, header(kGM, d.bootloaderId, 0), e.original, 0);
        return;
    default:
        refuse(d, e.send, c, QStringLiteral("unknown code"));
        return;
    }
}

void World::eraseStep(const Event& e)
{
    Device& d = m_devices[size_t(e.device)];
    const int sector = d.sectorsLeft.takeFirst();
    QByteArray& m = d.memory[2];
    d.changes.append(Change{m_now, 2, sector * kSector, m.mid(sector * kSector, kSector)});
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
        reply(w.first, header(kQE, kOk, 0), true, m_now - w.second);
}

void World::reply(int index, const QByteArray& bytes, bool original, qint64 allowanceUs)
{
    Send& s = m_sends[size_t(index)];
    const bool faults = s.code != kRP && s.code != kGM;
    const bool lost = original ? s.loseOriginalReply : faults && m_rng.chance(m_row.replyLoss);
    if (lost) {
        trace(QStringLiteral("reply to send %1 lost").arg(index));
        return;
    }
    Event e(0, Event::ToPc);
    e.send = index;
    e.bytes = bytes;
    e.allowanceUs = allowanceUs;
    const qint64 arrival = m_now + oneWay() + s.replyHoldUs;
    if (heldReplyArrival == -2 && s.replyHoldUs > 0) {
        heldReplyArrival = arrival;
    }
    e.at = arrival;
    push(e);
    if (!faults)
        return;
    QVector<qint64> copies;
    if (m_row.copyAtUs >= 0) {
        copies << m_row.copyAtUs;
    } else if (m_rng.chance(m_row.replyCopies)) {
        const int n = 1 + int(m_rng.below(m_row.maxReplyCopies));
        for (int i = 0; i < n; ++i) {
            if (m_row.copiesAtTheEdge && m_rng.chance(0.7))
                copies << kW - m_rng.range(1, kMs); // the last millisecond of the window
            else
                copies << m_rng.range(0, kW - 1);
        }
    }
    if (m_rng.chance(m_row.copiesBeyondW))
        copies << kW + m_rng.range(1000 * kMs, 3000 * kMs);
    if (m_rng.chance(m_row.moreThan4)) {
        const int n = 4 + int(m_rng.below(4));
        for (int i = 0; i < n; ++i)
            copies << m_rng.range(0, kW - 1);
    }
    for (qint64 offset : qAsConst(copies)) {
        if (m_rng.chance(m_row.replyLoss))
            continue;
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
    if (s.first < 0 && m_now - s.at - e.allowanceUs > kH && m_row.lateBeyondH == 0)
        dropped = QStringLiteral("later than H");
    else if (fromFirst >= kW && m_row.copiesBeyondW == 0)
        dropped = QStringLiteral("outside W");
    else if (s.arrivals >= kMaxPerSend && m_row.moreThan4 == 0)
        dropped = QStringLiteral("a fifth datagram");
    const int length = e.bytes.size() - 20;
    if (!dropped.isEmpty()) {
        trace(QStringLiteral("a datagram of send %1 would come %2: lost").arg(e.send).arg(dropped));
        return;
    }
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
    m_pc.push_back(Datagram{e.bytes, deviceAddress(), kDevicePort});
}

void World::flood()
{
    if (!m_flooding)
        return;
    // A stale reply of a read: any code, any length, bytes of any device's memory.
    const quint16 codes[] = {kRF, kRE, kRQ};
    const quint16 c = codes[m_rng.below(3)];
    const int n = int(m_rng.range(1, 1024));
    const Device& d = m_devices[size_t(m_rng.below(qint64(m_devices.size())))];
    const QByteArray& m = d.memory[memoryOf(c)];
    const int at = int(m_rng.below(m.size() - n + 1));
    m_pc.push_back(Datagram{readReply(c, m.mid(at, n)), deviceAddress(), kDevicePort});
    trace(QStringLiteral("PC gets a stale %1 of %2 bytes").arg(codeName(c)).arg(n));
    Event next(0, Event::Flood);
    next.at = m_now + m_rng.range(100, qint64(2 * m_row.floodEveryMs * kMs));
    push(next);
}

QString World::lastEvents() const
{
    QStringList lines;
    const int wanted = qEnvironmentVariableIsSet("LUMAQ_READSIM_TRACE")
                           ? qEnvironmentVariableIntValue("LUMAQ_READSIM_TRACE")
                           : 120;
    const quint64 n = qMin<quint64>(m_traceNext, quint64(qBound(1, wanted, kTraceSize)));
    for (quint64 i = m_traceNext - n; i < m_traceNext; ++i) {
        const Trace& t = m_trace[i % kTraceSize];
        lines << QStringLiteral("  %1 ms  %2").arg(double(t.at) / kMs - 1000000.0, 12, 'f', 3).arg(t.text);
    }
    return lines.join(QLatin1Char('\n'));
}

// The client's debug lines go into the run's trace.
World* g_traced = nullptr;
QtMessageHandler g_previousHandler = nullptr;
void traceHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg) {
        if (g_traced)
            g_traced->clientSaid(message);
        return;
    }
    g_previousHandler(type, context, message);
}

// Memory of one device: erased blocks, alike non-erased blocks and distinct ones.
void fillRandom(Rng& rng, char* to, int n)
{
    for (int i = 0; i < n; i += 8) {
        const quint64 v = rng.next();
        std::memcpy(to + i, &v, size_t(qMin(8, n - i)));
    }
}

QByteArray randomBytes(Rng& rng, int n)
{
    QByteArray b(n, '\0');
    fillRandom(rng, b.data(), n);
    return b;
}

QByteArray memoryBytes(Rng& rng, int size, double erased)
{
    const QByteArray alike = randomBytes(rng, 1024);
    QByteArray m(size, char(0xFF));
    char* p = m.data();
    for (int at = 0; at < size; at += 1024) {
        const int n = qMin(1024, size - at);
        if (rng.chance(erased))
            continue;
        if (rng.chance(0.2))
            std::memcpy(p + at, alike.constData(), size_t(n));
        else
            fillRandom(rng, p + at, n);
    }
    return m;
}

// One operation of a run and what it must leave.
struct Op
{
    enum Kind : int;
    explicit Op(Kind what) : kind(what) {}
    enum Kind : int
    {
        Read,
        WriteEeprom,
        WriteQspi,
        EraseQspi,
        Firmware,
    } kind;
    int memory = 0;
    quint32 offset = 0;
    quint32 size = 0;
    QByteArray data;
};

QString opText(const Op& op)
{
    const char* memories[] = {"flash", "EEPROM", "QSPI"};
    switch (op.kind) {
    case Op::Read:
        return QStringLiteral("read %1 bytes of %2 at %3")
            .arg(op.size)
            .arg(QLatin1String(memories[op.memory]))
            .arg(op.offset);
    case Op::WriteEeprom:
        return QStringLiteral("write %1 bytes of EEPROM at %2").arg(op.size).arg(op.offset);
    case Op::WriteQspi:
        return QStringLiteral("write %1 bytes of QSPI at %2").arg(op.size).arg(op.offset);
    case Op::EraseQspi:
        return QStringLiteral("erase the QSPI");
    case Op::Firmware:
        return QStringLiteral("write a firmware of %1 bytes").arg(op.size);
    }
    return QString();
}

// Whether each byte read is one the device's memory held while the read ran (from t0 on).
int firstWrongByte(const Device& d, int memory, int offset, const QByteArray& got, qint64 t0)
{
    const QByteArray& now = d.memory[memory];
    for (int i = 0; i < got.size(); ++i) {
        if (got.at(i) == now.at(offset + i))
            continue;
        bool held = false;
        for (const Change& c : d.changes) {
            const int at = offset + i - c.offset;
            if (c.at >= t0 && c.memory == memory && at >= 0 && at < c.before.size() &&
                c.before.at(at) == got.at(i)) {
                held = true;
                break;
            }
        }
        if (!held)
            return i;
    }
    return -1;
}

// A read of part of a memory: any length (a short one, whole blocks, a rest), never past its end.
Op randomRead(Rng& rng, const Device& d, int memory, bool longer = false)
{
    Op op(Op::Read);
    op.memory = memory;
    const int size = d.memory[memory].size();
    const qint64 pick = rng.below(10);
    op.size =
        quint32(pick < 2 ? rng.range(1, 1023) : (pick < 5 ? 1024 * rng.range(1, 6) : rng.range(1025, 7000)));
    if (longer && memory != 1 && rng.chance(0.5))
        op.size = quint32(qMin<qint64>(rng.range(16 * 1024, 96 * 1024), size));
    op.offset = quint32(rng.chance(0.5) ? 1024 * rng.below((size - qint64(op.size)) / 1024 + 1)
                                        : rng.below(size - qint64(op.size) + 1));
    return op;
}

struct Session
{
    int device;
    QVector<Op> ops;
};

QVector<Op> randomOps(Rng& rng, const Row& row, const Device& d)
{
    QVector<Op> ops;
    const int reads = 2 + int(rng.below(3));
    for (int i = 0; i < reads; ++i)
        ops << randomRead(rng, d, int(rng.below(3)), row.longReads);
    if (row.writes) {
        Op w(Op::WriteEeprom);
        w.size = quint32(rng.range(4, 3000));
        w.offset = quint32(rng.below(d.memory[1].size() - 8 - qint64(w.size)));
        w.data = randomBytes(rng, int(w.size));
        Op back(Op::Read);
        back.memory = 1;
        back.offset = w.offset;
        back.size = w.size;
        const int at = int(rng.below(ops.size() + 1));
        ops.insert(at, back);
        ops.insert(at, w);
        if (rng.chance(0.5)) {
            Op f(Op::Firmware);
            f.size = quint32(rng.range(9, 5000));
            f.data = randomBytes(rng, int(f.size));
            ops << f;
            Op r(Op::Read);
            r.memory = 0;
            r.size = f.size;
            ops << r;
        }
    }
    if (row.erases) {
        ops << Op(Op::EraseQspi);
        ops << randomRead(rng, d, 2);
        Op w(Op::WriteQspi);
        w.size = quint32(rng.range(1, 5000));
        w.offset = quint32(rng.below(d.memory[2].size() - qint64(w.size)));
        w.data = randomBytes(rng, int(w.size));
        ops << w;
        Op r(Op::Read);
        r.memory = 2;
        r.offset = w.offset;
        r.size = w.size;
        ops << r;
    }
    return ops;
}

Device makeDevice(Rng& rng, const QString& name, quint32 id, int flash, int eeprom, int qspi, double erased)
{
    Device d;
    d.name = name;
    d.bootloaderId = id;
    d.memory[0] = memoryBytes(rng, flash, erased);
    d.memory[1] = memoryBytes(rng, eeprom, 0.1);
    d.memory[2] = memoryBytes(rng, qspi, erased);
    return d;
}

// The table's two kinds: the first device's, the second's (another model).
constexpr int kFlashA = 128 * 1024, kEepromA = 0x4000, kQspiA = 256 * 1024;
constexpr int kFlashB = 64 * 1024, kEepromB = 0x2000, kQspiB = 128 * 1024;
constexpr quint32 kIdA = 5, kIdB = 9;

struct Outcome
{
    QString failure; // empty: the run holds
    QString trace;   // the last events when it failed
    int ops = 0;
    qint64 bytesRead = 0; // by the read operations that succeeded
    int readRequests = 0; //   and the read requests they sent
};

// A write that succeeded, and what the device must still hold once the network is quiet.
struct Written
{
    int device;
    int memory;
    int offset;
    QByteArray bytes;
    QString op;
};

// One run: the sessions of the row's scenario, each operation checked as it returns.
Outcome runOnce(const Row& row, quint32 seed)
{
    Outcome out;
    quint64 nameHash = 1469598103934665603ull; // FNV-1a of the row's name
    for (const char* c = row.name; *c; ++c)
        nameHash = (nameHash ^ quint8(*c)) * 1099511628211ull;
    World world(row, (quint64(seed) << 20) ^ nameHash);
    Rng& rng = world.rng();
    int x = world.addDevice(
        makeDevice(rng, QStringLiteral("device X"), kIdA, kFlashA, kEepromA, kQspiA, row.erased));
    int y = world.addDevice(
        makeDevice(rng, QStringLiteral("device Y"), kIdB, kFlashB, kEepromB, kQspiB, row.erased));
    QVector<Session> sessions;
    switch (row.scenario) {
    case Row::Random:
        sessions << Session{x, randomOps(rng, row, world.device(x))};
        if (row.twoSessions)
            sessions << Session{y, randomOps(rng, row, world.device(y))};
        break;
    case Row::EarlierSessionsLateReply: {
        // X's last read reply is held; Y, at the same address, loses its first replies meanwhile.
        world.device(x).memory[0] = memoryBytes(rng, kFlashA, 0.0);
        world.device(y).memory[0] = memoryBytes(rng, kFlashB, 0.0);
        Op a(Op::Read);
        a.memory = 0;
        a.size = 4096;
        Op last(Op::Read);
        last.memory = 0;
        last.offset = quint32(1024 * rng.range(8, 100));
        last.size = 1024;
        sessions << Session{x, {a, last}};
        Op b(Op::Read);
        b.memory = 0;
        b.size = 4096;
        sessions << Session{y, {b}};
        break;
    }
    case Row::CopyAtTheEdgeFastLink: {
        Device& d = world.device(x);
        d.memory[2] = memoryBytes(rng, kQspiA, 0.0);
        Op r(Op::Read);
        r.memory = 2;
        r.size = kQspiA;
        sessions << Session{x, {r}};
        break;
    }
    case Row::EveryReadReplyLate: {
        Op a(Op::Read);
        a.memory = int(rng.below(3));
        a.offset = quint32(rng.below(5000));
        a.size = quint32(rng.range(1, 3000));
        sessions << Session{x, {a}};
        break;
    }
    case Row::StallsInDrains:
        sessions << Session{x, {randomRead(rng, world.device(x), 0), randomRead(rng, world.device(x), 2)}};
        break;
    case Row::EraseRunningDuringCheck: {
        Device& d = world.device(x);
        d.memory[2] = memoryBytes(rng, kQspiA, 0.0);
        // A long erase, the first sectors last: it ends while the check reads them.
        d.topDown = true;
        d.programmedSectorUs = (80000 * kMs + rng.range(0, 150 * kMs)) / (kQspiA / kSector);
        d.blankSectorUs = 10 * kMs;
        Op r(Op::Read);
        r.memory = 2;
        r.size = 16384;
        sessions << Session{x, {Op(Op::EraseQspi), r}};
        break;
    }
    }

    const quint32 ids[] = {kIdA, kIdB};
    QMutex mutex;
    QWaitCondition waitCondition;
    BootloaderCommand lastSent;
    BootloaderCommand lastReceived;
    auto mailbox = std::make_unique<BootloaderMailbox>(&mutex, &waitCondition, &lastSent, &lastReceived);
    BootloaderMailbox* mb = mailbox.get();
    mb->SetReadingHandOver(
        [mb](bool lend) {
            if (lend)
                mb->SetLent(true);
        },
        [](QByteArray, QHostAddress, quint16) {});
    BootloaderMailbox::LinkPath path;
    path.socket = kPcSocket;
    path.own = pcAddress();
    path.device = deviceAddress();
    path.announcer = deviceAddress();
    path.locked = true;
    path.devicePort = kDevicePort;

    FwPlatform::setWorld(&world);
    g_traced = &world;
    mb->SetLinkPath(path);
    mb->SetLent(true);
    auto* client = new DeviceFirmwareUpdater(mb);
    world.startFlood();

    auto fail = [&](const QString& what) {
        if (!out.failure.isEmpty())
            return;
        out.failure = what;
        if (!world.clientWord().isEmpty())
            out.failure += QStringLiteral(" (the client said: %1)").arg(world.clientWord());
        out.trace = world.lastEvents();
    };
    QVector<Written> written;
    for (int si = 0; si < sessions.size() && out.failure.isEmpty(); ++si) {
        const Session& session = sessions.at(si);
        Device& d = world.device(session.device);
        if (si == 0) {
            world.placeAtAddress(session.device);
        } else {
            // The procedure ends with the release; the next one starts about 1.7 s later (link stop and
            // start, ARP flush, announcement), the next device at the same address.
            world.trace(QStringLiteral("TEST: release"));
            const bool ok = client->ReleaseDevice();
            if (!ok)
                fail(QStringLiteral("the release of a correct device failed"));
            mb->Reset();
            world.nextSession();
            const qint64 gap = rng.range(300 * kMs, 2500 * kMs);
            world.arriveLater(session.device, rng.range(0, gap));
            world.sleepUs(gap);
            mb->Reset();
            if (row.scenario == Row::EarlierSessionsLateReply && world.heldReplyArrival > 0)
                world.loseReadRepliesBefore = world.heldReplyArrival + kMs;
        }
        if (!DeviceConfs::SelectByBootloaderId(ids[session.device])) {
            fail(QStringLiteral("no device table entry"));
            break;
        }
        for (int oi = 0; oi < session.ops.size() && out.failure.isEmpty(); ++oi) {
            const Op& op = session.ops.at(oi);
            const bool lastOfFirstSession =
                row.scenario == Row::EarlierSessionsLateReply && si == 0 && oi == session.ops.size() - 1;
            if (lastOfFirstSession) {
                // Quiet for a while first: the read asks a whole block's length.
                world.sleepUs(300 * kMs);
                world.holdNextReadReplyUs = rng.range(6000 * kMs, 9500 * kMs);
            }
            if (row.scenario == Row::EraseRunningDuringCheck && op.kind == Op::EraseQspi)
                world.loseNextEraseReply = true;
            world.trace(QStringLiteral("TEST: ") + opText(op));
            world.operationBegins();
            const qint64 t0 = world.nowUs();
            ++out.ops;
            bool ok = false;
            QString wrong;
            switch (op.kind) {
            case Op::Read: {
                const int requestsBefore = world.readRequests();
                QByteArray got(int(op.size), char(0xA5));
                auto* dest = reinterpret_cast<quint8*>(got.data());
                if (op.memory == 0)
                    ok = client->ReadDeviceFlash(d.flashStart + op.offset, op.size, dest);
                else if (op.memory == 1)
                    ok = client->ReadDeviceEeprom(op.offset, op.size, dest);
                else
                    ok = client->ReadDeviceQspi(op.offset, op.size, dest);
                const int bad = ok ? firstWrongByte(d, op.memory, int(op.offset), got, t0) : -1;
                if (ok) {
                    out.bytesRead += op.size;
                    out.readRequests += world.readRequests() - requestsBefore;
                }
                if (bad >= 0)
                    wrong = QStringLiteral("byte %1 read 0x%2, the device holds 0x%3")
                                .arg(bad)
                                .arg(quint8(got.at(bad)), 2, 16, QLatin1Char('0'))
                                .arg(quint8(d.memory[op.memory].at(int(op.offset) + bad)), 2, 16,
                                     QLatin1Char('0'));
                break;
            }
            case Op::WriteEeprom:
            case Op::WriteQspi: {
                const auto* src = reinterpret_cast<const quint8*>(op.data.constData());
                const int mem = op.kind == Op::WriteEeprom ? 1 : 2;
                ok = mem == 1 ? client->WriteDeviceEeprom(op.offset, op.size, src)
                              : client->WriteDeviceQspi(op.offset, op.size, src);
                if (ok && d.memory[mem].mid(int(op.offset), int(op.size)) != op.data)
                    wrong = QStringLiteral("the memory does not hold what was written");
                if (ok)
                    written << Written{session.device, mem, int(op.offset), op.data, opText(op)};
                break;
            }
            case Op::EraseQspi:
                ok = client->EraseAllDeviceQspi();
                if (ok && !d.erasing && d.memory[2].count(char(0xFF)) != d.memory[2].size())
                    wrong = QStringLiteral("the QSPI is not erased, nor being erased");
                break;
            case Op::Firmware: {
                // Its start words: the stack pointer and the program start.
                QByteArray image = op.data;
                image.replace(0, 8, QByteArray::fromHex("0000022001020008"));
                QString error;
                ok = client->WriteDeviceFirmware(reinterpret_cast<const quint8*>(image.constData()), op.size,
                                                 &error);
                const QByteArray eeprom = d.memory[1];
                const QByteArray words = QByteArray::fromHex("2002000008000200");
                if (ok && (d.memory[0].left(int(op.size)) != image || eeprom.mid(eeprom.size() - 8) != words))
                    wrong = QStringLiteral("the flash or its start words are not the firmware's");
                if (ok) {
                    written << Written{session.device, 0, 0, image, opText(op)};
                    written << Written{session.device, 1, eeprom.size() - 8, words, opText(op)};
                }
                if (!ok)
                    world.trace(QStringLiteral("TEST: ") + error);
                break;
            }
            }
            world.trace(QStringLiteral("TEST: %1 %2")
                            .arg(opText(op), ok ? QStringLiteral("succeeded") : QStringLiteral("failed")));
            if (!wrong.isEmpty())
                fail(QStringLiteral("%1 succeeded with what is not the device's: %2").arg(opText(op), wrong));
            else if (!ok && row.inModel)
                fail(QStringLiteral("%1 of a correct device failed inside the model").arg(opText(op)));
        }
    }
    world.drain();
    world.trace(QStringLiteral("TEST: the network is quiet"));
    // Nothing the run sent changes a memory after the write that it proved.
    for (const Written& w : qAsConst(written)) {
        if (world.device(w.device).memory[w.memory].mid(w.offset, w.bytes.size()) != w.bytes)
            fail(QStringLiteral("%1 succeeded, but once the network is quiet %2 no longer holds it")
                     .arg(w.op, world.device(w.device).name));
    }
    for (int i = 0; i < 2; ++i) {
        if (world.device(i).refused > 0)
            fail(QStringLiteral("%1 refused %2 requests a device refuses")
                     .arg(world.device(i).name)
                     .arg(world.device(i).refused));
    }
    FwPlatform::setWorld(nullptr);
    g_traced = nullptr;
    client->stopThread(10000);
    delete client;
    return out;
}

const QVector<Row>& rows()
{
    static const QVector<Row> table = [] {
        QVector<Row> t;
        Row r{};
        auto add = [&t](Row row) { t << row; };
        // Inside the model.
        r = Row{"loss both ways", 300, true};
        r.requestLoss = r.replyLoss = 0.05;
        add(r);
        r = Row{"reply copies to the edge of W", 300, true};
        r.replyCopies = 1.0;
        r.maxReplyCopies = 3;
        r.copiesAtTheEdge = true;
        r.longReads = true;
        add(r);
        r = Row{"request copies", 300, true};
        r.requestCopies = 0.5;
        r.replyCopies = 0.3;
        r.maxReplyCopies = 1;
        add(r);
        r = Row{"first replies up to H late", 300, true};
        r.late = 0.08;
        add(r);
        r = Row{"two sessions at one address", 300, true};
        r.twoSessions = true;
        r.late = 0.05;
        r.requestLoss = r.replyLoss = 0.03;
        r.replyCopies = 0.3;
        add(r);
        r = Row{"writes and erases between reads", 300, true};
        r.writes = r.erases = true;
        r.requestLoss = r.replyLoss = 0.03;
        r.requestCopies = 0.2;
        r.replyCopies = 0.3;
        add(r);
        r = Row{"memories mostly erased", 300, true};
        r.erased = 0.9;
        r.requestLoss = r.replyLoss = 0.03;
        r.replyCopies = 0.5;
        r.copiesAtTheEdge = true;
        r.late = 0.02;
        r.longReads = true;
        add(r);
        r = Row{"host stalls", 300, true};
        r.stalls = 0.02;
        r.replyCopies = 0.5;
        r.requestLoss = r.replyLoss = 0.02;
        add(r);
        r = Row{"all of it at once", 300, true};
        r.requestLoss = r.replyLoss = 0.03;
        r.requestCopies = 0.2;
        r.replyCopies = 0.4;
        r.maxReplyCopies = 2;
        r.copiesAtTheEdge = true;
        r.late = 0.03;
        r.stalls = 0.01;
        r.twoSessions = r.writes = r.erases = r.longReads = true;
        add(r);
        // Constructed: the rows of the review's table.
        r = Row{"a previous session's late reply while this session's own is lost", 40, true};
        r.scenario = Row::EarlierSessionsLateReply;
        add(r);
        r = Row{"every reply copied 249.9 ms after it on a fast link", 20, true};
        r.scenario = Row::CopyAtTheEdgeFastLink;
        r.oneWayMinUs = 100;
        r.oneWayMaxUs = 300;
        r.copyAtUs = 249900;
        add(r);
        r = Row{"every read reply 2050 ms late", 40, true};
        r.scenario = Row::EveryReadReplyLate;
        r.lateReadsUs = 2050 * kMs;
        add(r);
        r = Row{"60 ms stalls inside drains", 60, true};
        r.scenario = Row::StallsInDrains;
        r.stalls = 0.05;
        r.replyCopies = 1.0;
        add(r);
        r = Row{"QSPI erase confirmation lost, copied requests, the erase running during the check", 40,
                true};
        r.scenario = Row::EraseRunningDuringCheck;
        r.requestCopies = 1.0;
        r.requestCopyMaxUs = 100 * kMs;
        r.oneWayMinUs = 5000;
        r.oneWayMaxUs = 10000;
        add(r);
        // Inside the model too, though no row above holds it: a copy of an erase request that comes
        // behind the erase's reply, after the blocks written behind it.
        r = Row{"a copy of an erase request after the blocks written behind it", 100, true};
        r.eraseCopies = 1.0;
        r.writes = r.erases = true;
        add(r);
        // Beyond the model: never success with wrong bytes.
        r = Row{"beyond: copies later than W + 1 s", 100, false};
        r.copiesBeyondW = 0.3;
        r.twoSessions = r.writes = true;
        add(r);
        r = Row{"beyond: more than 4 datagrams a send", 100, false};
        r.moreThan4 = 0.3;
        r.twoSessions = true;
        add(r);
        r = Row{"beyond: first replies later than H", 100, false};
        r.lateBeyondH = 0.05;
        r.twoSessions = r.writes = true;
        add(r);
        r = Row{"beyond: a flood of stale replies of random lengths", 100, false};
        r.floodEveryMs = 3;
        r.twoSessions = r.writes = true;
        add(r);
        return t;
    }();
    return table;
}
} // namespace

void tst_fwreadproofsim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(),
                                     {{"SIMA", 0x08000000, 0x08000000 + kFlashA, kEepromA, kQspiA, kIdA},
                                      {"SIMB", 0x08000000, 0x08000000 + kFlashB, kEepromB, kQspiB, kIdB}}));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
    FwPlatform::setArpFlusher([]() { return QString(); });
    // The protocol's own pauses and waits: virtual time costs nothing.
    FwPlatform::setDelayScale(1.0);
    FwPlatform::setTimeoutScale(1.0);
}

void tst_fwreadproofsim::cleanupTestCase()
{
    FwPlatform::setWorld(nullptr);
    qInfo().noquote()
        << QStringLiteral("%1 seeded runs in %2 ms, seeds 1 to n of each row (n from %3 to %4)%5")
               .arg(m_runs)
               .arg(m_wallMs)
               .arg(m_fewestSeeds)
               .arg(m_mostSeeds)
               .arg(g_spins > 0 ? QStringLiteral("; the client spun without waiting %1 times").arg(g_spins)
                                : QString());
}

void tst_fwreadproofsim::successOnlyWithTheDevicesBytes_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(rows().at(i).name) << i;
}

void tst_fwreadproofsim::successOnlyWithTheDevicesBytes()
{
    QFETCH(int, row);
    const Row& r = rows().at(row);
    const quint32 only = quint32(qEnvironmentVariableIntValue("LUMAQ_READSIM_SEED"));
    g_previousHandler = qInstallMessageHandler(traceHandler);
    QElapsedTimer timer;
    timer.start();
    int failed = 0;
    int ops = 0;
    qint64 bytesRead = 0;
    qint64 readRequests = 0;
    QStringList reports;
    for (quint32 seed = 1; seed <= quint32(r.seeds); ++seed) {
        if (only != 0 && seed != only)
            continue;
        const Outcome o = runOnce(r, seed);
        ++m_runs;
        ops += o.ops;
        bytesRead += o.bytesRead;
        readRequests += o.readRequests;
        if (!o.failure.isEmpty()) {
            ++failed;
            if (reports.size() < 2)
                reports << QStringLiteral("seed %1: %2\n last events:\n%3").arg(seed).arg(o.failure, o.trace);
            else if (reports.size() < (qEnvironmentVariableIsSet("LUMAQ_READSIM_ALL") ? 100000 : 12))
                reports << QStringLiteral("seed %1: %2").arg(seed).arg(o.failure);
        }
    }
    qInstallMessageHandler(g_previousHandler);
    const qint64 ms = timer.elapsed();
    m_wallMs += ms;
    m_fewestSeeds = m_fewestSeeds == 0 ? r.seeds : qMin(m_fewestSeeds, r.seeds);
    m_mostSeeds = qMax(m_mostSeeds, r.seeds);
    qInfo().noquote() << QStringLiteral("%1: %2 runs (seeds 1-%3), %4 operations, %5 failed, %6 ms; "
                                        "%7 read requests per 1024 bytes read")
                             .arg(QLatin1String(r.name))
                             .arg(only != 0 ? 1 : r.seeds)
                             .arg(r.seeds)
                             .arg(ops)
                             .arg(failed)
                             .arg(ms)
                             .arg(bytesRead > 0 ? double(readRequests) * 1024.0 / double(bytesRead) : 0.0, 0,
                                  'f', 3);
    // QtTest shortens a failure's message: the seeds and traces go to the log first.
    for (const QString& report : qAsConst(reports))
        qInfo().noquote() << report;
    QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 of %2 runs of \"%3\" failed (seeds and traces above; "
                                                    "LUMAQ_READSIM_SEED=n replays one seed)")
                                         .arg(failed)
                                         .arg(only != 0 ? 1 : r.seeds)
                                         .arg(QLatin1String(r.name))));
}

QTEST_GUILESS_MAIN(tst_fwreadproofsim)
#include "tst_fwreadproofsim.moc"
