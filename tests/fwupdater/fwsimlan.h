#pragma once

#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/fwplatform.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPair>
#include <QString>
#include <QVector>

#include <deque>
#include <functional>
#include <queue>
#include <vector>

// A LAN and the bootloader devices on it, on a virtual clock, for the firmware library's read proof
// (tst_fwreadproofsim): the library's clock, pauses, waits and link socket go through the world
// (FwPlatform::setWorld), which runs the network's and the devices' events as the client waits.
// Single-threaded: nothing here calls back into the client but the test's stand-in for the link's
// thread (beforeWait), which runs where the client waits on the socket with no lock held. Written
// from the bootloader protocol, not from the client: the devices answer "RF", "RE", 0x0246 (reads),
// "WF", "WE", 0x0746 (block writes, their data CRC high byte first), "SE" (flash erase), "QE" (QSPI
// erase, sector by sector, reads answered meanwhile) and "RP" (release), and refuse what a device
// refuses. A device the host puts into bootloader mode announces itself ("B?", from its own address,
// every 300 ms) until a "B!" reaches it: "B!" is a broadcast, and every device in bootloader mode that
// any copy of one reaches takes the shared address on it, whoever it was meant for (one without an
// address, the answer to a timeout warning, keeps a device where it is).
// Per send of a request the LAN draws a plan from its seed (loss, latency, copies, lateness), then
// holds what reaches the PC to the fault model as it arrives: the first datagram that one send causes
// comes within H of the send (within H of the device's answer, for an erase that takes its time), all
// of it within W of the first, at most 4 (a Lan may let one kind through, beyond the model).
namespace FwSim {
constexpr qint64 kMs = 1000; // the clock counts microseconds
constexpr qint64 kW = 250 * kMs;
constexpr qint64 kH = 10000 * kMs;
constexpr int kMaxPerSend = 4;
constexpr int kPcSocket = 4711; // the link socket's number in the world
constexpr quint16 kDevicePort = 1001;
constexpr int kSector = 4096; // of the QSPI flash
constexpr int kTraceSize = 1000;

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
constexpr quint16 kAnnounce = code('B', '?');
constexpr quint16 kAnswer = code('B', '!');
constexpr qint64 kAnnounceEveryUs = 300 * kMs;
constexpr quint32 kOk = 0x4B4F; // "O" at header byte 8, "K" at byte 9
constexpr quint32 kKo = 0x4F4B;

const QHostAddress& pcAddress();
const QHostAddress& deviceAddress();    // the one address of every device in bootloader mode
const QHostAddress& broadcastAddress(); // the LAN's broadcast (virtual, as every address here)
QHostAddress ownAddress(int device);    // where a device announces itself from
bool isRead(quint16 c);
QString codeName(quint16 c);
// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR.
quint16 xmodem(const char* bytes, int n);
// "CO", IDs 0xFFFF, the code high byte first, parameters little-endian, header CRC low byte first.
QByteArray header(quint16 c, quint32 p1, quint32 p2);
// A read reply: header with "OK", the data, their CRC low byte first.
QByteArray readReply(quint16 c, const QByteArray& data);
// Times the client's clock had to be moved for it (a loop that never waits).
int spins();

// splitmix64: the same runs on every machine.
class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next();
    qint64 below(qint64 n) { return n <= 1 ? 0 : qint64(next() % quint64(n)); }
    qint64 range(qint64 lo, qint64 hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return p > 0 && double(next() >> 11) * (1.0 / 9007199254740992.0) < p; }

private:
    quint64 m_state;
};

// What the LAN does, per datagram.
struct Lan
{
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
    double stalls = 0;                 // a receive call stalls the host
    qint64 receiveStallUs = 60 * kMs;  //   this long
    double sendStalls = 0;             // the host stalls inside a send, before the datagram leaves,
    qint64 sendStallMaxUs = 0;         //   up to this long
    qint64 hostCostUs = 0;             // every reading of the clock finds it this much later
    double lateChanges = 0;            // a request that changes a device (a write, an erase but the
                                       //   QSPI's, a release) reaches it 1.5 s to H late
    double requestCopiesAtTheEdge = 0; // such a request is copied, its copy answered at the end of W
    // No request is lost, or later than the client waits, five sends in a row (the QSPI erase, sent
    // twice at most, not twice): else a correct device cannot complete.
    bool guard = true;
    // Two devices at the address: each send reaches either at random (Either); the device the PC's
    // neighbour entry names, which is the one that took the address last and, after the PC flushes
    // it (World::arpFlushed), whichever the next datagram finds (Entry); every device there (Every).
    enum class TwoAtAddress
    {
        Either,
        Entry,
        Every,
    } twoAtAddress = TwoAtAddress::Either;
    // beyond the model
    double copiesBeyondW = 0; // a copy W + 1..3 s after its reply
    double moreThan4 = 0;     // 4..7 copies within W
    double lateBeyondH = 0;   // the first arrival 0.5..4 s after H
    double floodEveryMs = 0;  // stale read replies of random lengths, about one per this many ms
};

struct Change
{
    qint64 at;
    int memory;
    int offset;
    QByteArray before;
    int send = -1; // the PC's send that caused it
};

struct Device
{
    QString name;
    quint32 bootloaderId = 0;
    quint32 flashStart = 0x08000000;
    QByteArray memory[3]; // flash, EEPROM, QSPI
    bool present = false;
    bool announcing = false; // in bootloader mode at its own address, waiting for a "B!"
    int session = -1;        // the session it is in bootloader mode for
    int refused = 0;         // requests of its own session refused
    int foreign = 0;         // requests that change a device, of another session, acted on
    int taken = 0;           // requests it took at the shared address
    QByteArray mac() const { return memory[1].mid(memory[1].size() - 128, 6); }
    QVector<Change> changes; // every change of a memory, with what it held before
    // QSPI erase under way: the sectors left, in the order they are erased, and the requests it answers
    bool erasing = false;
    QVector<int> sectorsLeft;
    QVector<QPair<int, qint64>> eraseWaiters; // send, when its request came
    qint64 programmedSectorUs = 50 * kMs;     // a sector's erase
    qint64 blankSectorUs = 20 * kMs;
    bool topDown = false;
};

class World : public FwWorld
{
public:
    World(const Lan& lan, quint64 seed) : m_lan(lan), m_rng(seed) {}

    // FwWorld
    qint64 nowUs() override;
    void sleepUs(qint64 us) override { advance(m_now + qMax<qint64>(us, 0), false); }
    bool hasPendingDatagram(int socket) override;
    bool sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                      quint16 port) override;
    bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                         quint16* senderPort) override;
    int waitReadable(int first, int second, int timeoutMs) override;

    // Runs the events up to `to` (or until a datagram is readable on the PC's socket).
    void advance(qint64 to, bool untilReadable);
    // Runs the network until nothing is on its way.
    void drain();
    Rng& rng() { return m_rng; }
    int addDevice(const Device& d);
    Device& device(int i) { return m_devices[size_t(i)]; }
    void placeAtAddress(int device);
    // The link starts again: what is sent from now on belongs to the next device, which comes into
    // bootloader mode at the address `us` from now.
    void nextSession() { ++m_session; }
    void arriveLater(int device, qint64 us);
    // `us` from now the device comes into bootloader mode at the address too (both answer every
    // request from then on) and announces itself ("B?" from the address).
    void announceLater(int device, qint64 us);
    // `us` from now the device is at the address too, unheard (it took a "B!" the PC did not see go
    // or answer: another PC's, a copy of one), and the PC's neighbour entry names it.
    void takeAddressLater(int device, qint64 us);
    // The PC flushed its neighbour cache.
    void arpFlushed();
    // The replies of a device are lost until then (its way to the PC down for a while).
    void loseRepliesUntil(int device, qint64 us) { m_repliesLostUntil[device] = us; }
    // When a send of the PC left, by its index (what the devices' changes name).
    qint64 sendAt(int send) const { return m_sends[size_t(send)].at; }
    // When the PC read that announcement (-1: not yet), and the requests that change a device sent
    // after it.
    qint64 announcementReadAt() const { return m_announcementReadAt; }
    int changesSentAfterAnnouncement() const { return m_changesAfterAnnouncement; }
    // The host's command 590: `us` from now the device is in bootloader mode at its own address,
    // announcing itself, for the session that comes next.
    void enterBootloaderLater(int device, qint64 us);
    // The link's socket is made anew: what waited in the old one is gone.
    void newPcSocket() { m_pc.clear(); }
    // The PC's sends so far, and when the last one left.
    int sendCount() const { return int(m_sends.size()); }
    qint64 lastSendAt() const { return m_lastSendAt; }
    void startFlood();
    int readRequests() const { return m_readRequests; }

    void trace(const QString& text);
    // The client's debug lines; the first that is not a routine retry or flush since the operation
    // began is kept: the cause of a failure, not what followed from it.
    void clientSaid(const QString& line);
    QString clientWord() const { return m_clientSaid; }
    void operationBegins() { m_clientSaid.clear(); }
    // The last events (LUMAQ_READSIM_TRACE of them, 120 unless set).
    QString lastEvents() const;

    // Constructed rows steer a few sends.
    qint64 holdNextReadReplyUs = 0;    // the next read send's reply held this long
    qint64 heldReplyArrival = -1;      //   and when it reaches the PC
    qint64 loseReadRepliesBefore = -1; // replies of read sends made before this are lost
    bool loseNextEraseReply = false;
    QHash<quint32, qint64> holdWriteRequestUs;      // the first write to this address reaches the device late
    QHash<quint32, qint64> copyWriteRequestAfterUs; // the first write to this address copied this much after
    qint64 holdNextReleaseUs = 0;                   // the next release's request reaches the device late
    qint64 stallNextResendUs = 0;     // the next read request's second send: the host stalls this long
    qint64 resendReplyAfterUs = 0;    //   before it leaves, and its reply comes this long after it left
    qint64 stalledSendLeftAt = -1;    //   (when it left)
    qint64 copyNextAnswerAfterUs = 0; // a copy of the next "B!" reaches the LAN this long after its send
    qint64 copyNextAnnouncementAfterUs = 0; // a copy of the next announcement this long after it
    qint64 holdNextEraseRequestUs = 0;      // the next QSPI erase request reaches the device this late
    qint64 holdNextEraseReplyUs = 0;        //   and its answer the PC this long after the erase ended
    // Where the client waits on the socket with no lock held: the test's link acts meanwhile.
    std::function<void()> beforeWait;
    // Each datagram the PC sends to the LAN, once recorded: its code, parameters and index.
    std::function<void(quint16 code, quint32 p1, quint32 p2, int send)> onSend;

private:
    struct Event
    {
        enum Kind : int
        {
            ToDevice,
            ToPc,
            EraseStep,
            Flood,
            Arrive,
            Announce,
            EnterBootloader,
            AnnounceOwn, // a device's own announcement, every 300 ms while it waits for a "B!"
            ToPcRaw,     // a datagram no send of the PC caused (an announcement) reaches the PC
            TakeAddress, // a device comes to the address unheard
        };
        Event(qint64 when, Kind what) : at(when), kind(what) {}
        qint64 at;
        quint64 seq = 0;
        Kind kind;
        int send = -1;          // the send that caused it (-1: none)
        int device = -1;        // EraseStep, Arrive
        bool original = false;  // ToDevice: the send itself, not a copy of it
        qint64 allowanceUs = 0; // ToPc: how long the device took to answer (an erase)
        qint64 answeredAt = 0;  // ToPc: when the device answered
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
        qint64 at = 0;
        quint16 code = 0;
        quint32 p1 = 0, p2 = 0;
        qint64 replyHoldUs = 0;
        bool loseOriginalReply = false;
        qint64 first = -1; // first arrival at the PC
        int arrivals = 0;
        qint64 replyAt = -1; // the original reply reaches the PC then (a constructed row)
        int takenBy = -1;    // with two devices at the address, the one its datagrams reach (the ARP cache's)
        bool secondAnswer = false; // a device answered the send itself already
    };
    struct Trace
    {
        qint64 at = 0;
        QString text;
    };
    struct Datagram
    {
        QByteArray bytes;
        QHostAddress from;
        quint16 port;
        bool foreign = false; // another device's announcement (Announce)
    };

    void spinCheck();
    void push(Event e);
    qint64 oneWay() { return m_rng.range(m_lan.oneWayMinUs, m_lan.oneWayMaxUs); }
    qint64 lateHold();
    void plan(int sendIndex, const QByteArray& bytes);
    void toDevice(const Event& e);
    void answerReaches(const Event& e);
    void announceOwn(const Event& e);
    void toOneDevice(int device, const Event& e, bool primary);
    void toPc(const Event& e);
    void eraseStep(const Event& e);
    void flood();
    void reply(int send, const QByteArray& bytes, bool original, qint64 allowanceUs, int from = -1);
    // Entry: the device the neighbour entry names now (-1: none at the address).
    int entryDevice();
    // A device took the address: the entry names it.
    void tookAddress(int device);
    void refuse(Device& d, int send, quint16 c, const QString& why);
    void program(Device& d, int memory, int offset, const QByteArray& data, bool flash, int send);

    const Lan m_lan;
    Rng m_rng;
    qint64 m_now = 1000000 * kMs;
    quint64 m_seq = 0;
    quint64 m_calls = 0;
    std::priority_queue<Event, std::vector<Event>, Later> m_events;
    std::deque<Datagram> m_pc;
    std::vector<Send> m_sends;
    std::vector<Device> m_devices;
    int m_atAddress = -1;
    int m_alsoAtAddress = -1; // a second device at the address (an announcement mid-session)
    int m_entry = -1;         // Entry, Every: the device the PC's neighbour entry names (-1: to find)
    QHash<int, qint64> m_repliesLostUntil;
    qint64 m_announcementReadAt = -1;
    int m_changesAfterAnnouncement = 0;
    qint64 m_lastSendAt = 0;
    QByteArray m_stallTarget; // the read request whose resend stalls
    int m_session = 0;
    QHash<QByteArray, int> m_badStreaks;
    bool m_flooding = false;
    int m_readRequests = 0;
    Trace m_trace[kTraceSize];
    quint64 m_traceNext = 0;
    QString m_clientSaid;
};
// The link's thread as the tests on the world play it: a reply the client read and handed over is
// delivered at once; an announcement it handed over is acted on later, once the client has sent again
// (the link's thread takes its turn meanwhile), on what the client's reading judged it to be: one that
// opens the session, or the session's device again, is answered with "B!" and the client is to ask the
// bootloader ID. While the link reads the socket itself (the device wait) it acts at once.
class SimLink
{
public:
    SimLink(World* world, const BootloaderMailbox::LinkPath& path) : m_world(world), m_path(path) {}
    BootloaderMailbox::LinkPath& path() { return m_path; }
    // The mailbox of the program that runs now (one started again has a new one; nullptr: none): its
    // reading handed over here, the path set, the socket lent. `announcements` false: those the
    // client hands over are dropped.
    void serve(BootloaderMailbox* mailbox, bool announcements = true);
    // Acts on the announcements handed over: all of them, or those the client has sent behind.
    void act(bool all);
    // The link starts again: a new socket, nothing handed over kept, the mailbox reset, the path
    // open to the next announcer.
    void restart();
    // The link reads the socket itself: what it is handed is acted on at once.
    void setReading(bool reading) { m_reading = reading; }
    // One turn of the device wait's reading (1 ms of the socket); true when an announcement was
    // answered since the last turn (the client is then to ask the bootloader ID).
    bool readTurn();

private:
    struct Pending
    {
        int sendsBefore;
        BootloaderMailbox::ForLink d;
    };
    World* m_world;
    BootloaderMailbox::LinkPath m_path;
    BootloaderMailbox* m_mailbox = nullptr;
    QVector<Pending> m_pending;
    bool m_announced = false;
    bool m_reading = false;
};
} // namespace FwSim
