#include "fwsimlan.h"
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

#include <cstring>
#include <memory>

// The real bootloader client (mailbox, request loop, read proof) on a virtual clock, against a
// discrete-event LAN and bootloader devices of the test's own, written from the protocol (fwsimlan.h):
// thousands of seeded runs of reads, writes and erases. The LAN may, per send of a request:
//  1. lose any datagram;
//  2. deliver the first datagram that the send causes to reach the PC up to H = 10 s after the send
//     (counted from the device's answer for an erase that takes its time), or never;
//  3. copy datagrams (the request: the device answers each copy; the replies): all that one send
//     causes to reach the PC arrives within W = 250 ms of the first of them, at most 4 in all.
// A request that changes a memory reaches the device within the copy window, or never; a read
// request may reach it late. An erase request is copied only in a row of its own: a copy that comes
// behind the erase's reply erases what was written and proven since. Every plan is drawn from the
// seed, then held to rules 2 and 3 as the datagrams reach the PC; no request is lost or late more
// than 4 sends in a row. The device answers each request at once from its memory, which changes only
// through the PC's writes and erases (a QSPI erase runs sector by sector, answering reads meanwhile).
// Every device in bootloader mode answers from the one address, and a second session (another
// device, other memories) follows the first within seconds, while the first one's traffic still
// arrives. The host's thread may stall 60 ms inside a receive.
// Whatever a run does, an operation that succeeds holds the device's bytes (a read: each byte one the
// device's memory held while the read ran; a write: the memory holds what was written, also once the
// network is quiet). Inside the model every operation succeeds. Rows beyond it (copies later than
// W + 1 s, more than 4 datagrams a send, first replies later than H, a flood of stale replies) may
// fail, never be wrong. A failure prints its row, seed and the run's last events;
// LUMAQ_READSIM_SEED=n runs seed n of each row alone, LUMAQ_READSIM_TRACE=n prints n events (120),
// LUMAQ_READSIM_ALL=1 lists every failed seed, LUMAQ_READSIM_SHOW=1 prints the last events of every run
// (with LUMAQ_READSIM_SEED, of one that holds too). A row's line also counts the runs in which an
// operation or the session's trust failed (a beyond row's runs that noticed what they could).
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

using namespace FwSim;

namespace {
// A row: what its LAN does and what its runs ask of the devices.
struct Row
{
    const char* name;
    int seeds;
    bool inModel;
    Lan lan = Lan();
    bool twoSessions = false;
    // Sessions begun as the host and the link begin them: the host's 590 once the library allows it,
    // the device's announcements from its own address, the link's "B!" through the LAN.
    bool announced = false;
    bool writes = false;    // EEPROM writes, a firmware write
    bool erases = false;    // QSPI erase, then QSPI writes
    bool longReads = false; // reads of 16 to 96 KiB: lengths come back into use
    double erased = 0.5;    // share of erased (0xFF) blocks; a fifth of the others are alike
    enum Scenario
    {
        Random,
        EarlierSessionsLateReply,   // the last session's late reply while this one's own is lost
        CopyAtTheEdgeFastLink,      // copies in the last millisecond of W, the client's clock in ms
        EveryReadReplyLate,         // each reply after the wait it answers, before the resend
        StallsInDrains,             // the host stalls while it reads the socket dry before a send
        EraseRunningDuringCheck,    // the QSPI erase still running while its check reads
        StartHorizon,               // each session starts while an earlier run's replies may still come
        EarlierSessionsLateChanges, // the last session's last write and release reach the next late
        StalledResend,              // a resend that leaves 1 s after its time, answered H - 1 ms later
        CopiedConfirmation,         // a copy's reply credited to the next block, whose request is late
        AnnouncementMidBackup,      // another device comes to the address and announces itself
        AnnouncementMidRestore,
        SlowEraseBehindWrites,     // a QSPI erase from the bottom, upper part blank, outlasting its polls
        SlowEraseLostConfirmation, // the same within the polls, its confirmation lost
        AnswerCopyNextDevice,      // the last session's "B!" copied H - 1 ms late, the next device unheard
        AnswerCopyNextRun,         //   the same, the next session a program started right after
        OwnAnnouncementCopy,       // the session's own announcement copied (ownCopyUs after it)
        LateEraseConfirmation,     // a QSPI erase request and its confirmation both nearly H late
    } scenario = Random;
    qint64 ownCopyUs = 0;
    qint64 eraseFromUs = 0, eraseToUs = 0; // a slow erase's whole time (0: the scenario's own)
    int restMs = 0;                        // a slow erase's session listens this long at its end
};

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
        Listen, // the link reads the socket for `size` ms (a procedure's closing pause)
    } kind;
    int memory = 0;
    quint32 offset = 0;
    quint32 size = 0;
    QByteArray data;
};

Op readOp(int memory, quint32 offset, quint32 size)
{
    Op r(Op::Read);
    r.memory = memory;
    r.offset = offset;
    r.size = size;
    return r;
}

// The read of what a write (EEPROM, QSPI or firmware) put in its memory.
Op readBack(const Op& write)
{
    const int memory = write.kind == Op::WriteEeprom ? 1 : write.kind == Op::WriteQspi ? 2 : 0;
    return readOp(memory, write.offset, write.size);
}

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
    case Op::Listen:
        return QStringLiteral("listen %1 ms").arg(op.size);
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
    bool newRun = false; // in a program started right after the last one ended
};

// A backup's reads of a device: the start of its QSPI, its EEPROM and the start of its flash.
QVector<Op> backupReads(const Device& d, int most)
{
    QVector<Op> ops;
    for (int m = 2; m >= 0; --m)
        ops << readOp(m, 0, quint32(qMin(d.memory[m].size(), most)));
    return ops;
}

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
        const Op back = readBack(w);
        const int at = int(rng.below(ops.size() + 1));
        ops.insert(at, back);
        ops.insert(at, w);
        if (rng.chance(0.5)) {
            Op f(Op::Firmware);
            f.size = quint32(rng.range(9, 5000));
            f.data = randomBytes(rng, int(f.size));
            ops << f << readBack(f);
        }
    }
    if (row.erases) {
        ops << Op(Op::EraseQspi);
        ops << randomRead(rng, d, 2);
        Op w(Op::WriteQspi);
        w.size = quint32(rng.range(1, 5000));
        w.offset = quint32(rng.below(d.memory[2].size() - qint64(w.size)));
        w.data = randomBytes(rng, int(w.size));
        ops << w << readBack(w);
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
    bool someFailed = false; // an operation failed, or a session ended untrusted
    qint64 bytesRead = 0;    // by the read operations that succeeded
    int readRequests = 0;    //   and the read requests they sent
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

// A later write of the run replaces what an earlier one left where they meet (the firmware's start
// words over a restored EEPROM's).
void addWritten(QVector<Written>* written, const Written& w)
{
    QVector<Written> kept;
    for (const Written& e : qAsConst(*written)) {
        const int end = e.offset + e.bytes.size();
        const int wEnd = w.offset + w.bytes.size();
        if (e.device != w.device || e.memory != w.memory || end <= w.offset || wEnd <= e.offset) {
            kept << e;
            continue;
        }
        if (e.offset < w.offset)
            kept << Written{e.device, e.memory, e.offset, e.bytes.left(w.offset - e.offset), e.op};
        if (end > wEnd)
            kept << Written{e.device, e.memory, wEnd, e.bytes.mid(wEnd - e.offset), e.op};
    }
    kept << w;
    *written = kept;
}

// A restore of the whole QSPI of the first kind: its erase, its writes and their read-back, then the
// client listening for `listenMs` (the procedure's closing pause).
QVector<Op> wholeQspiRestore(Rng& rng, int listenMs)
{
    Op q(Op::WriteQspi);
    q.size = quint32(kQspiA);
    q.data = randomBytes(rng, int(q.size));
    Op listen(Op::Listen);
    listen.size = quint32(listenMs);
    return {Op(Op::EraseQspi), q, readBack(q), listen};
}

// One run: the sessions of the row's scenario, each operation checked as it returns.
Outcome runOnce(const Row& row, quint32 seed)
{
    Outcome out;
    quint64 nameHash = 1469598103934665603ull; // FNV-1a of the row's name
    for (const char* c = row.name; *c; ++c)
        nameHash = (nameHash ^ quint8(*c)) * 1099511628211ull;
    World world(row.lan, (quint64(seed) << 20) ^ nameHash);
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
        const Op last = readOp(0, quint32(1024 * rng.range(8, 100)), 1024);
        sessions << Session{x, {readOp(0, 0, 4096), last}};
        sessions << Session{y, {readOp(0, 0, 4096)}};
        break;
    }
    case Row::CopyAtTheEdgeFastLink: {
        Device& d = world.device(x);
        d.memory[2] = memoryBytes(rng, kQspiA, 0.0);
        sessions << Session{x, {readOp(2, 0, quint32(kQspiA))}};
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
        sessions << Session{x, {Op(Op::EraseQspi), readOp(2, 0, 16384)}};
        break;
    }
    case Row::StartHorizon:
        sessions << Session{x, randomOps(rng, row, world.device(x))};
        sessions << Session{y, randomOps(rng, row, world.device(y))};
        break;
    case Row::EarlierSessionsLateChanges: {
        // X's last EEPROM block and its release reach the device late (the resends answered).
        Op w(Op::WriteEeprom);
        w.offset = quint32(1024 * rng.range(0, 8));
        w.size = quint32(1024 * rng.range(2, 5));
        w.data = randomBytes(rng, int(w.size));
        const Op back = readBack(w);
        world.holdWriteRequestUs.insert(w.offset + w.size - 1024, rng.range(6000 * kMs, 9900 * kMs));
        sessions << Session{x, {w, back}};
        QVector<Op> next = randomOps(rng, row, world.device(y));
        Op w2(Op::WriteEeprom);
        w2.offset = quint32(1024 * rng.range(0, 4));
        w2.size = quint32(rng.range(1, 3000));
        w2.data = randomBytes(rng, int(w2.size));
        next << w2;
        sessions << Session{y, next};
        break;
    }
    case Row::StalledResend: {
        world.device(x).memory[2] = memoryBytes(rng, kQspiA, 0.0);
        const Op a = readOp(2, quint32(1024 * rng.range(0, 100)), 1024);
        const Op b = readOp(2, a.offset + quint32(1024 * rng.range(1, 100)), 1024);
        sessions << Session{x, {a, b}};
        break;
    }
    case Row::CopiedConfirmation: {
        // A restore of the EEPROM (its start words the device's own), then a new firmware.
        Device& d = world.device(x);
        Op w(Op::WriteEeprom);
        w.size = quint32(kEepromA);
        w.data = randomBytes(rng, kEepromA);
        w.data.replace(kEepromA - 8, 8, d.memory[1].right(8));
        Op f(Op::Firmware);
        f.size = quint32(rng.range(2000, 5000));
        f.data = randomBytes(rng, int(f.size));
        world.copyWriteRequestAfterUs.insert(quint32(kEepromA - 2048), kW - 1);
        world.holdWriteRequestUs.insert(quint32(kEepromA - 1024), 9994 * kMs);
        sessions << Session{x, {w, readBack(w), f}};
        break;
    }
    case Row::AnnouncementMidBackup: {
        const QVector<Op> ops = backupReads(world.device(x), 64 * 1024);
        world.device(x).memory[2] = memoryBytes(rng, kQspiA, 0.0);
        sessions << Session{x, ops};
        break;
    }
    case Row::AnnouncementMidRestore: {
        Op w(Op::WriteEeprom);
        w.size = quint32(kEepromA - 8);
        w.data = randomBytes(rng, int(w.size));
        Op q(Op::WriteQspi);
        q.size = 48 * 1024;
        q.data = randomBytes(rng, int(q.size));
        sessions << Session{x, {w, readBack(w), Op(Op::EraseQspi), q, readBack(q)}};
        break;
    }
    case Row::AnswerCopyNextDevice:
    case Row::AnswerCopyNextRun: {
        // X's "B!" is copied, the copy H - 1 ms after the send. Y, put into bootloader mode after X's
        // session, announces itself unheard: in one run while the library's search starts (the host's
        // own work between the devices, a discovery of the next one say, ended shortly before), in a
        // program started right after while its session waits for the record.
        world.copyNextAnswerAfterUs = kH - kMs;
        sessions << Session{x, backupReads(world.device(x), 16 * 1024)};
        sessions << Session{y, backupReads(world.device(y), 16 * 1024),
                            row.scenario == Row::AnswerCopyNextRun};
        break;
    }
    case Row::OwnAnnouncementCopy: {
        // A backup of X; its first announcement the link hears (the one the session opens on) is copied
        // ownCopyUs after it.
        sessions << Session{x, backupReads(world.device(x), 128 * 1024)};
        break;
    }
    case Row::LateEraseConfirmation: {
        // A restore of the QSPI: the erase request reaches X H - 10 ms after its send, the erase ends
        // 1.25 s before the writes behind it may go (H + E + W after the send), and its confirmation
        // comes H - 1 ms after it ended, while the client listens in its closing pause.
        Device& d = world.device(x);
        d.memory[2] = memoryBytes(rng, kQspiA, 0.0);
        world.holdNextEraseRequestUs = kH - 10 * kMs;
        world.holdNextEraseReplyUs = kH - kMs;
        const qint64 settles = kH + 80000 * kMs + kW;
        d.programmedSectorUs = d.blankSectorUs =
            (settles - 1250 * kMs - (kH - 10 * kMs)) / (kQspiA / kSector);
        sessions << Session{x, wholeQspiRestore(rng, 12000)};
        break;
    }
    case Row::SlowEraseBehindWrites:
    case Row::SlowEraseLostConfirmation: {
        // A slow chip, erased from the bottom: a quarter programmed, the rest blank; then a restore
        // of the whole QSPI.
        Device& d = world.device(x);
        d.memory[2] = memoryBytes(rng, kQspiA / 4, 0.0) + QByteArray(kQspiA / 4 * 3, char(0xFF));
        const qint64 total = row.eraseToUs > 0 ? rng.range(row.eraseFromUs, row.eraseToUs)
                             : row.scenario == Row::SlowEraseBehindWrites
                                 ? rng.range(90400 * kMs, 93500 * kMs)
                                 : rng.range(40000 * kMs, 79000 * kMs);
        d.programmedSectorUs = d.blankSectorUs = total / (kQspiA / kSector);
        // The rest of the procedure (a restore's EEPROM and flash, its release and pauses) listened to.
        sessions << Session{x, wholeQspiRestore(rng, row.restMs)};
        break;
    }
    }

    const quint32 ids[] = {kIdA, kIdB};
    BootloaderMailbox::LinkPath path;
    path.socket = kPcSocket;
    path.own = pcAddress();
    path.device = deviceAddress();
    path.announcer = deviceAddress();
    path.locked = true;
    path.devicePort = kDevicePort;
    // The link's part, as its thread does it (SimLink); while the device wait runs, the link reads the
    // socket itself and acts at once.
    SimLink link(&world, path);
    BootloaderMailbox* mb = nullptr;
    // One run of the program: its mailbox and client (a program started again has new ones).
    struct Program
    {
        QMutex mutex;
        QWaitCondition waitCondition;
        BootloaderCommand lastSent;
        BootloaderCommand lastReceived;
        std::unique_ptr<BootloaderMailbox> mailbox;
        DeviceFirmwareUpdater* client = nullptr;
    };
    std::unique_ptr<Program> program;
    DeviceFirmwareUpdater* client = nullptr;
    auto endProgram = [&]() {
        if (!program)
            return;
        program->client->stopThread(10000);
        delete program->client;
        program.reset();
        client = nullptr;
        mb = nullptr;
        link.serve(nullptr);
    };
    auto startProgram = [&]() {
        program = std::make_unique<Program>();
        program->mailbox = std::make_unique<BootloaderMailbox>(&program->mutex, &program->waitCondition,
                                                               &program->lastSent, &program->lastReceived);
        mb = program->mailbox.get();
        link.serve(mb, row.announced);
        program->client = new DeviceFirmwareUpdater(mb);
        client = program->client;
    };

    FwPlatform::setWorld(&world);
    g_traced = &world;
    startProgram();
    world.beforeWait = [&]() { link.act(false); };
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
    // A session as the host, the procedure and the link begin it: the host puts the device into
    // bootloader mode (its 590) once the library says no copy of an earlier "B!" can reach it; the
    // session starts once no earlier request can reach a device; the link answers the device's
    // announcement with "B!" (on which the device takes the shared address) and the client asks its
    // bootloader ID, all within the device wait's 50 s.
    auto beginAnnouncedSession = [&](int device) {
        qint64 at = 0;
        while (!mb->BootloaderModeMayBegin(&at))
            world.sleepUs(qMax<qint64>(1, at - world.nowUs()));
        world.trace(
            QStringLiteral("TEST: the host puts %1 into bootloader mode").arg(world.device(device).name));
        const bool quick = row.scenario == Row::AnswerCopyNextDevice;
        world.enterBootloaderLater(device, quick ? rng.range(100 * kMs, 300 * kMs)
                                                 : rng.range(300 * kMs, 1500 * kMs));
        // The host gives its network up and flushes the ARP cache, the library flushes it too, and only
        // then binds the link's socket: what the device says before is not heard.
        world.sleepUs(rng.range(1200 * kMs, 1600 * kMs));
        if (!client->WaitForQuietSession())
            fail(QStringLiteral("the wait for the session's start was stopped"));
        if (row.scenario == Row::OwnAnnouncementCopy)
            world.copyNextAnnouncementAfterUs = row.ownCopyUs;
        link.restart();
        const qint64 deadline = world.nowUs() + 50000 * kMs;
        bool identified = false;
        link.setReading(true);
        while (!identified && world.nowUs() < deadline) {
            if (link.readTurn()) {
                client->OnNorvaDeviceAnnounced();
                identified = client->GetDetectedBootloaderId() == ids[device];
            }
        }
        link.setReading(false);
        if (!identified)
            fail(QStringLiteral(
                "no device found: the device put into bootloader mode was not heard within the "
                "device wait"));
    };
    // A session as the procedures run it: its "B!" waits until no request of an earlier one can reach
    // a device (the device takes the shared address on it), then the device's bootloader ID.
    auto beginSession = [&](int device, bool first) {
        if (row.announced) {
            beginAnnouncedSession(device);
            return;
        }
        if (!(first && row.scenario == Row::StartHorizon) && !client->WaitForQuietSession())
            fail(QStringLiteral("the wait for the session's start was stopped"));
        if (first && row.scenario == Row::StartHorizon)
            mb->SetEarlierRunsQuietAt(world.nowUs() + rng.range(kMs, 3000 * kMs));
        mb->Reset();
        mb->NoteAnnouncementAnswered();
        if (first)
            world.placeAtAddress(device);
        else
            world.arriveLater(device, rng.range(kMs, 50 * kMs));
        world.sleepUs(60 * kMs);
        mb->NoteAnnouncement();
        client->OnNorvaDeviceAnnounced();
        if (client->GetDetectedBootloaderId() != ids[device])
            fail(QStringLiteral("the bootloader ID of a correct device was not had"));
    };
    for (int si = 0; si < sessions.size() && out.failure.isEmpty(); ++si) {
        const Session& session = sessions.at(si);
        Device& d = world.device(session.device);
        if (si == 0) {
            beginSession(session.device, true);
        } else {
            // The procedure ends with the release and the link's stop; the next one starts about 1.7 s
            // later (590, ARP flush, announcement).
            world.trace(QStringLiteral("TEST: release"));
            if (row.scenario == Row::EarlierSessionsLateChanges)
                world.holdNextReleaseUs = rng.range(8500 * kMs, 9900 * kMs);
            const bool ok = client->ReleaseDevice();
            if (!ok)
                fail(QStringLiteral("the release of a correct device failed"));
            client->EndSession();
            mb->Reset();
            world.nextSession();
            if (session.newRun) {
                // The program ends and is started again: the new one has the last one's record (its
                // last send, as the library writes it when the link stops).
                const qint64 record = world.lastSendAt() + BootloaderMailbox::AnswerHorizonUs();
                world.trace(QStringLiteral("TEST: a new program, the record says %1 ms")
                                .arg(double(record) / kMs - 1000000.0));
                endProgram();
                startProgram();
                mb->SetEarlierRunsQuietAt(record);
            }
            world.sleepUs(rng.range(300 * kMs, 2500 * kMs));
            if (row.scenario == Row::AnswerCopyNextDevice) {
                // The host's own work before the next device's 590 ends shortly before H after the
                // last "B!".
                const qint64 until = mb->LastAnswerLeftUs() + kH - rng.range(400 * kMs, 900 * kMs);
                world.sleepUs(qMax<qint64>(0, until - world.nowUs()));
            }
            beginSession(session.device, false);
            if (row.scenario == Row::EarlierSessionsLateReply && world.heldReplyArrival > 0)
                world.loseReadRepliesBefore = world.heldReplyArrival + kMs;
        }
        if (row.scenario == Row::AnnouncementMidBackup || row.scenario == Row::AnnouncementMidRestore)
            world.announceLater(y, rng.range(20 * kMs, 1500 * kMs));
        if (!DeviceConfs::SelectByBootloaderId(ids[session.device])) {
            fail(QStringLiteral("no device table entry"));
            break;
        }
        // What the session's writes left counts once the procedure reports it done: when the session
        // ends trusted (one that ends untrusted fails; what it wrote is no longer held to anything).
        QVector<Written> sessionWritten;
        for (int oi = 0; oi < session.ops.size() && out.failure.isEmpty(); ++oi) {
            const Op& op = session.ops.at(oi);
            const bool lastOfFirstSession =
                row.scenario == Row::EarlierSessionsLateReply && si == 0 && oi == session.ops.size() - 1;
            if (lastOfFirstSession) {
                // Quiet for a while first: the read asks a whole block's length.
                world.sleepUs(300 * kMs);
                world.holdNextReadReplyUs = rng.range(6000 * kMs, 9500 * kMs);
            }
            if ((row.scenario == Row::EraseRunningDuringCheck ||
                 row.scenario == Row::SlowEraseLostConfirmation) &&
                op.kind == Op::EraseQspi)
                world.loseNextEraseReply = true;
            if (row.scenario == Row::StalledResend && oi == 0) {
                // Its first reply comes after the wait; the resend stalls 1 s before it leaves, and its
                // reply comes H - 1 ms after it left.
                world.holdNextReadReplyUs = 2500 * kMs;
                world.stallNextResendUs = 1000 * kMs;
                world.resendReplyAfterUs = kH - kMs;
            }
            if (row.scenario == Row::StalledResend && oi == 1 && world.stalledSendLeftAt > 0) {
                // Just past where the window would end if counted from before the stall; this read's
                // own first reply is lost.
                world.sleepUs(qMax<qint64>(0, world.stalledSendLeftAt + 9300 * kMs - world.nowUs()));
                world.loseReadRepliesBefore = world.nowUs() + 1500 * kMs;
            }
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
                // Beyond the model a write is held to its bytes once its session ends trusted (below).
                if (ok && row.inModel && d.memory[mem].mid(int(op.offset), int(op.size)) != op.data)
                    wrong = QStringLiteral("the memory does not hold what was written");
                if (ok)
                    addWritten(&sessionWritten,
                               Written{session.device, mem, int(op.offset), op.data, opText(op)});
                break;
            }
            case Op::EraseQspi:
                ok = client->EraseAllDeviceQspi();
                if (ok && !d.erasing && d.memory[2].count(char(0xFF)) != d.memory[2].size())
                    wrong = QStringLiteral("the QSPI is not erased, nor being erased");
                break;
            case Op::Listen:
                // As after a message that awaits nothing: every datagram is judged as it comes.
                mb->Arm(0, header(kAnswer, 0, 0));
                mb->WaitForReply(int(op.size), nullptr);
                ok = true;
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
                    addWritten(&sessionWritten, Written{session.device, 0, 0, image, opText(op)});
                    addWritten(&sessionWritten,
                               Written{session.device, 1, eeprom.size() - 8, words, opText(op)});
                }
                if (!ok)
                    world.trace(QStringLiteral("TEST: ") + error);
                break;
            }
            }
            world.trace(QStringLiteral("TEST: %1 %2")
                            .arg(opText(op), ok ? QStringLiteral("succeeded") : QStringLiteral("failed")));
            out.someFailed = out.someFailed || !ok;
            if (!wrong.isEmpty())
                fail(QStringLiteral("%1 succeeded with what is not the device's: %2").arg(opText(op), wrong));
            else if (!ok && row.inModel)
                fail(QStringLiteral("%1 of a correct device failed inside the model").arg(opText(op)));
        }
        // Inside the model a correct device's session keeps its trust to its end (the link has had
        // its turn with what the client handed it).
        link.act(true);
        out.someFailed = out.someFailed || !mb->ReadsTrusted();
        for (const Written& w : qAsConst(sessionWritten)) {
            addWritten(&written, w);
            if (!mb->ReadsTrusted())
                written.removeLast();
        }
        if (row.inModel && out.failure.isEmpty() && !mb->ReadsTrusted())
            fail(QStringLiteral("the session of a correct device lost its trust inside the model"));
        // Another device's announcement: the procedure fails, and writes nothing once it has seen it.
        if (world.announcementReadAt() >= 0 && out.failure.isEmpty()) {
            if (mb->ReadsTrusted())
                fail(QStringLiteral("another device announced itself, and the session is still trusted"));
            else if (world.changesSentAfterAnnouncement() > 0)
                fail(QStringLiteral(
                         "%1 requests that change a device sent after another device's announcement")
                         .arg(world.changesSentAfterAnnouncement()));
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
        if (world.device(i).foreign > 0)
            fail(QStringLiteral("%1 acted on %2 requests of an earlier session that change a device")
                     .arg(world.device(i).name)
                     .arg(world.device(i).foreign));
    }
    FwPlatform::setWorld(nullptr);
    g_traced = nullptr;
    endProgram();
    if (out.trace.isEmpty() && qEnvironmentVariableIsSet("LUMAQ_READSIM_SHOW"))
        out.trace = world.lastEvents();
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
        r.lan.requestLoss = r.lan.replyLoss = 0.05;
        add(r);
        r = Row{"reply copies to the edge of W", 300, true};
        r.lan.replyCopies = 1.0;
        r.lan.maxReplyCopies = 3;
        r.lan.copiesAtTheEdge = true;
        r.longReads = true;
        add(r);
        r = Row{"request copies", 300, true};
        r.lan.requestCopies = 0.5;
        r.lan.replyCopies = 0.3;
        r.lan.maxReplyCopies = 1;
        add(r);
        r = Row{"first replies up to H late", 300, true};
        r.lan.late = 0.08;
        add(r);
        r = Row{"two sessions at one address", 300, true};
        r.twoSessions = true;
        r.lan.late = 0.05;
        r.lan.requestLoss = r.lan.replyLoss = 0.03;
        r.lan.replyCopies = 0.3;
        add(r);
        r = Row{"writes and erases between reads", 300, true};
        r.writes = r.erases = true;
        r.lan.requestLoss = r.lan.replyLoss = 0.03;
        r.lan.requestCopies = 0.2;
        r.lan.replyCopies = 0.3;
        add(r);
        r = Row{"memories mostly erased", 300, true};
        r.erased = 0.9;
        r.lan.requestLoss = r.lan.replyLoss = 0.03;
        r.lan.replyCopies = 0.5;
        r.lan.copiesAtTheEdge = true;
        r.lan.late = 0.02;
        r.longReads = true;
        add(r);
        r = Row{"host stalls", 300, true};
        r.lan.stalls = 0.02;
        r.lan.replyCopies = 0.5;
        r.lan.requestLoss = r.lan.replyLoss = 0.02;
        add(r);
        r = Row{"all of it at once", 300, true};
        r.lan.requestLoss = r.lan.replyLoss = 0.03;
        r.lan.requestCopies = 0.2;
        r.lan.replyCopies = 0.4;
        r.lan.maxReplyCopies = 2;
        r.lan.copiesAtTheEdge = true;
        r.lan.late = 0.03;
        r.lan.stalls = 0.01;
        r.twoSessions = r.writes = r.erases = r.longReads = true;
        add(r);
        // Constructed: each a fault found in review, on its own.
        r = Row{"a previous session's late reply while this session's own is lost", 40, true};
        r.scenario = Row::EarlierSessionsLateReply;
        add(r);
        r = Row{"every reply copied 249.9 ms after it on a fast link", 20, true};
        r.scenario = Row::CopyAtTheEdgeFastLink;
        r.lan.oneWayMinUs = 100;
        r.lan.oneWayMaxUs = 300;
        r.lan.copyAtUs = 249900;
        add(r);
        r = Row{"every read reply 2050 ms late", 40, true};
        r.scenario = Row::EveryReadReplyLate;
        r.lan.lateReadsUs = 2050 * kMs;
        r.lan.guard = false;
        add(r);
        r = Row{"60 ms stalls inside drains", 60, true};
        r.scenario = Row::StallsInDrains;
        r.lan.stalls = 0.05;
        r.lan.replyCopies = 1.0;
        add(r);
        r = Row{"QSPI erase confirmation lost, copied requests, the erase running during the check", 40,
                true};
        r.scenario = Row::EraseRunningDuringCheck;
        r.lan.requestCopies = 1.0;
        r.lan.requestCopyMaxUs = 100 * kMs;
        r.lan.oneWayMinUs = 5000;
        r.lan.oneWayMaxUs = 10000;
        add(r);
        // Inside the model too, though no row above holds it: a copy of an erase request that comes
        // behind the erase's reply, after the blocks written behind it.
        r = Row{"a copy of an erase request after the blocks written behind it", 100, true};
        r.lan.eraseCopies = 1.0;
        r.writes = r.erases = true;
        add(r);
        r = Row{"a slow host: every reading of the clock 1.5 ms after the last, each run started while an "
                "earlier run's replies may come",
                300, true};
        r.scenario = Row::StartHorizon;
        r.lan.hostCostUs = 1500;
        r.lan.requestLoss = r.lan.replyLoss = 0.02;
        add(r);
        r = Row{"a slow host everywhere: clock readings 0.2 ms apart, stalls of up to 3 s in sends and "
                "receives",
                200, true};
        r.lan.hostCostUs = 200;
        r.lan.stalls = 0.003;
        r.lan.receiveStallUs = 3000 * kMs;
        r.lan.sendStalls = 0.003;
        r.lan.sendStallMaxUs = 3000 * kMs;
        r.lan.replyCopies = 0.3;
        r.lan.requestLoss = r.lan.replyLoss = 0.02;
        r.twoSessions = r.writes = true;
        add(r);
        r = Row{"requests that change a device up to H late, sessions in a row", 300, true};
        r.lan.lateChanges = 0.1;
        r.lan.requestLoss = r.lan.replyLoss = 0.02;
        r.lan.replyCopies = 0.2;
        r.twoSessions = r.writes = r.erases = true;
        add(r);
        r = Row{"write and erase requests copied, answered at the end of the copy window", 300, true};
        r.lan.requestCopiesAtTheEdge = 0.3;
        r.lan.requestCopies = 0.3;
        r.lan.requestLoss = 0.05;
        r.lan.replyCopies = 0.2;
        r.twoSessions = r.writes = r.erases = true;
        add(r);
        r = Row{"the last session's last write and release reach the next device's address late", 60, true};
        r.scenario = Row::EarlierSessionsLateChanges;
        add(r);
        r = Row{"a resend that leaves 1 s after its time was taken, answered H - 1 ms after it left", 40,
                true};
        r.scenario = Row::StalledResend;
        add(r);
        r = Row{"a copy's confirmation credited to the next block, whose request is 9.994 s late", 40, true};
        r.scenario = Row::CopiedConfirmation;
        r.lan.oneWayMinUs = r.lan.oneWayMaxUs = kMs;
        add(r);
        r = Row{"a slow QSPI erase from the bottom, three quarters blank, within its polls, its confirmation "
                "lost",
                20, true};
        r.scenario = Row::SlowEraseLostConfirmation;
        add(r);
        r = Row{"sessions begun as the host and the link begin them: the 590 once the library allows it, "
                "announcements, B! lost, copied and late like every request",
                200, true};
        r.announced = r.twoSessions = r.writes = true;
        r.lan.lateChanges = 0.1;
        r.lan.requestCopies = 0.3;
        r.lan.requestLoss = r.lan.replyLoss = 0.03;
        r.lan.replyCopies = 0.2;
        add(r);
        // A scenario whose sessions are begun as the host and the link begin them.
        auto announced = [](const char* name, int seeds, Row::Scenario scenario) {
            Row a{name, seeds, true};
            a.scenario = scenario;
            a.announced = true;
            return a;
        };
        add(announced("the last session's B! copied H - 1 ms after it, the next device put into bootloader "
                      "mode as the library's search starts",
                      40, Row::AnswerCopyNextDevice));
        add(announced("the last session's B! copied H - 1 ms after it, the next device in a program started "
                      "right after, waiting unheard for the record",
                      40, Row::AnswerCopyNextRun));
        r = announced("the session's own announcement copied W - 1 us after it, the link acting after the "
                      "client's next send",
                      50, Row::OwnAnnouncementCopy);
        r.ownCopyUs = kW - 1;
        add(r);
        r = announced("the session's own announcement copied W - 1 ms after it, the link acting after the "
                      "client's next send",
                      50, Row::OwnAnnouncementCopy);
        r.ownCopyUs = kW - kMs;
        add(r);
        r = Row{"a QSPI erase request H - 10 ms late, the erase ending 1.25 s before its writes may go, its "
                "confirmation H - 1 ms after it, behind the writes",
                10, true};
        r.scenario = Row::LateEraseConfirmation;
        r.lan.oneWayMinUs = 100;
        r.lan.oneWayMaxUs = 300;
        add(r);
        // Beyond the model: never success with wrong bytes.
        r = Row{"beyond: another device announces itself at the address during a backup", 60, false};
        r.scenario = Row::AnnouncementMidBackup;
        add(r);
        r = Row{"beyond: another device announces itself at the address during a restore", 60, false};
        r.scenario = Row::AnnouncementMidRestore;
        add(r);
        r = Row{"beyond: a slow QSPI erase from the bottom outlasting its polls, its confirmation behind "
                "the writes",
                20, false};
        r.scenario = Row::SlowEraseBehindWrites;
        r.lan.oneWayMinUs = 5000;
        r.lan.oneWayMaxUs = 10000;
        add(r);
        r = Row{
            "beyond: a slow QSPI erase from the bottom outlasting its polls and what its confirmation may "
            "take, the confirmation behind the writes",
            20, false};
        r.scenario = Row::SlowEraseBehindWrites;
        r.eraseFromUs = 100500 * kMs;
        r.eraseToUs = 108000 * kMs;
        r.restMs = 15000;
        r.lan.oneWayMinUs = 5000;
        r.lan.oneWayMaxUs = 10000;
        add(r);
        // Its confirmation comes within the time its own late one may take, behind the writes and their
        // read-back: it does not show that the erase ended before them, and what was proven before it
        // came is read again.
        r = Row{"beyond: a slow QSPI erase from the bottom ending 91-99 s after its request, on a fast link, "
                "its confirmation within settle + H, behind the writes and their read-back",
                60, false};
        r.scenario = Row::SlowEraseBehindWrites;
        r.eraseFromUs = 91000 * kMs;
        r.eraseToUs = 99000 * kMs;
        r.restMs = 12000;
        r.lan.oneWayMinUs = 100;
        r.lan.oneWayMaxUs = 300;
        add(r);
        r = Row{"beyond: copies later than W + 1 s", 100, false};
        r.lan.copiesBeyondW = 0.3;
        r.twoSessions = r.writes = true;
        add(r);
        r = Row{"beyond: more than 4 datagrams a send", 100, false};
        r.lan.moreThan4 = 0.3;
        r.twoSessions = true;
        add(r);
        r = Row{"beyond: first replies later than H", 100, false};
        r.lan.lateBeyondH = 0.05;
        r.twoSessions = r.writes = true;
        add(r);
        r = Row{"beyond: a flood of stale replies of random lengths", 100, false};
        r.lan.floodEveryMs = 3;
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
    // "B!" goes to the LAN's broadcast, inside the world as every datagram here.
    FwPlatform::setBroadcastAddress(broadcastAddress());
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
               .arg(spins() > 0 ? QStringLiteral("; the client spun without waiting %1 times").arg(spins())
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
    int noticed = 0;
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
        noticed += o.someFailed ? 1 : 0;
        if (o.failure.isEmpty() && qEnvironmentVariableIsSet("LUMAQ_READSIM_SHOW"))
            qInfo().noquote() << QStringLiteral("seed %1 holds\n last events:\n%2").arg(seed).arg(o.trace);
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
    qInfo().noquote() << QStringLiteral(
                             "%1: %2 runs (seeds 1-%3), %4 operations, %5 failed, %6 ms; "
                             "%7 read requests per 1024 bytes read; %8 runs with an operation or a "
                             "session's trust failed")
                             .arg(QLatin1String(r.name))
                             .arg(only != 0 ? 1 : r.seeds)
                             .arg(r.seeds)
                             .arg(ops)
                             .arg(failed)
                             .arg(ms)
                             .arg(bytesRead > 0 ? double(readRequests) * 1024.0 / double(bytesRead) : 0.0, 0,
                                  'f', 3)
                             .arg(noticed);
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
