#include "fwsimlan.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/identityproof.h"
#include "fwupdater/tzfsimage.h"
#include "packagebuilder.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTimer>
#include <QWaitCondition>
#include <QtTest>

#include <cstring>
#include <memory>

// The library's procedures whole (backup, restore, HEX update, package update, release after a while)
// on the virtual clock and LAN of fwsimlan.h, the test playing the link's thread, while a second device
// is in bootloader mode: an 8102V of the same memory layout and bootloader as the 8107 the procedure is
// for, or an 8109 (another bootloader, another layout). It comes with its announcement before the
// session's "B!" (both take the shared address), after it, or unheard during the reads, during the
// writes, between the QSPI's read-back and the settings' writes or just before the success; the PC's
// neighbour entry names the device that took the address last (and, after a flush, whichever answers
// first), or every device there answers every request.
// Whatever happens, a procedure succeeds only when the other device took none of its requests and the
// target holds (or the backup brought back) exactly its bytes; a failure names the target and says
// another device answered (or that one announced itself), keeps nothing of what a backup read, and
// leaves released every device that took a request. Nothing is written to the other device once the
// library has seen it; where it was at the address before the first check (or comes only to be read),
// nothing at all. And a correct device alone completes every procedure under the fault mixes.
// LUMAQ_IDSIM_SEED=n runs seed n of each row alone, LUMAQ_IDSIM_SEEDS=n seeds 1 to n; a failure prints its
// row, seed and the last events (LUMAQ_READSIM_TRACE=n of them).
class tst_fwidentitysim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void macTextsAndFactoryAreas_data();
    void macTextsAndFactoryAreas();
    void onlyTheTargetsMemory_data();
    void onlyTheTargetsMemory();

private:
    QTemporaryDir m_dir;
    qint64 m_runs = 0;
};

using namespace FwSim;

namespace {
enum class Procedure
{
    Backup,
    Restore,
    Hex,
    Package,
    Release,
};
enum class Other
{
    None,
    SameModel,  // an 8102V: bootloader 5, a 32 KiB image, as the 8107
    OtherModel, // an 8109: bootloader 6, a 64 KiB image here
};
enum class When
{
    BeforeAnswer, // it enters bootloader mode just before the target: both announce before the "B!"
    AfterAnswer,  // it enters bootloader mode once the session's "B!" has gone
    MidRead,      // it takes the address unheard at the procedure's third read of memory
    MidWrite,     // at its third block write
    // Once every QSPI block was read back, at the last read before the settings' first write (a
    // package update's: the QSPI's last block; a restore's: its read of the device's factory area):
    // its answer to that read is the target's, what follows goes to it.
    BetweenMemories,
    BeforeSuccess, // after the procedure's last read of memory, before the check that precedes success
};
enum class Writes
{
    None,       // nothing at all is written to the other device
    BeforeSeen, // nothing from the moment the library said it saw it
};

struct Row
{
    QString name;
    Procedure procedure = Procedure::Backup;
    Other other = Other::None;
    When when = When::BeforeAnswer;
    Lan::TwoAtAddress reach = Lan::TwoAtAddress::Entry;
    bool loss = true;          // the fault mixes that lose datagrams are among the seeds'
    qint64 otherUnheardUs = 0; // the other device's replies lost for this long from the start
    Writes writes = Writes::BeforeSeen;
    // Seen before anything of the memories after the QSPI was written: the procedure ends with the
    // library's text for another device, the target's QSPI holds what was written and its settings
    // and flash are as they were.
    bool seenBeforeSettings = false;
    int seeds = 6;
};

// The fault mixes of the read proof's simulation, one per seed in turn.
Lan mix(int seed, bool loss)
{
    Lan lan;
    const int pick = loss ? seed % 5 : 1 + seed % 3;
    switch (pick) {
    case 0:
        lan.requestLoss = lan.replyLoss = 0.04;
        break;
    case 1:
        lan.replyCopies = 0.5;
        lan.maxReplyCopies = 2;
        lan.copiesAtTheEdge = true;
        lan.requestCopies = 0.2;
        break;
    case 2:
        lan.late = 0.04;
        break;
    case 3:
        lan.stalls = 0.02;
        lan.replyCopies = 0.3;
        break;
    default:
        lan.requestLoss = lan.replyLoss = 0.02;
        lan.requestCopies = 0.2;
        lan.replyCopies = 0.3;
        lan.late = 0.02;
        lan.stalls = 0.01;
        break;
    }
    return lan;
}

constexpr quint32 kFlashStart = 0x08000000;
constexpr int kFlash = 32 * 1024, kEeprom = 0x8000, kQspi = 32 * 1024;
constexpr int kEepromOther = 0x10000;
constexpr int kImage = 6 * 1024;
const char kTargetMac[] = "02:00:00:00:00:67";
const char kAnnounced[] =
    "A device announced itself in bootloader mode during the procedure (another device, or this one after "
    "a restart): what the procedure read or wrote is not proven. Make sure no other device is being updated "
    "or restarted, then repeat the procedure.";
const char kAnotherAnswered[] =
    "Another device answered in bootloader mode in place of TZ 8107 (ID 103, MAC 02:00:00:00:00:67): "
    "nothing more was written and nothing that was read is kept. Make sure no other device is in "
    "bootloader mode, then repeat the procedure.";

QByteArray randomBytes(Rng& rng, int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; i += 8) {
        const quint64 v = rng.next();
        std::memcpy(b.data() + i, &v, size_t(qMin(8, n - i)));
    }
    return b;
}

// Memory of a device: a third of its blocks erased, the rest its own bytes.
QByteArray memoryBytes(Rng& rng, int size)
{
    QByteArray m = randomBytes(rng, size);
    for (int at = 0; at < size; at += 1024) {
        if (rng.chance(0.33))
            m.replace(at, qMin(1024, size - at), QByteArray(qMin(1024, size - at), char(0xFF)));
    }
    return m;
}

// A settings image: model, firmware 2.5.0, hardware version 3, its MAC where the factory area begins.
QByteArray settingsImage(Rng& rng, int size, quint16 model, const QByteArray& mac)
{
    QByteArray e = randomBytes(rng, size);
    e[32] = char(model >> 8);
    e[33] = char(model & 0xFF);
    e[48] = 0;
    e[49] = 5;
    e[50] = 2;
    e.replace(size - 128, 6, mac);
    e[size - 122] = 3;
    return e;
}

Device makeDevice(Rng& rng, const QString& name, quint32 bootloaderId, int eeprom, quint16 model,
                  const QByteArray& mac)
{
    Device d;
    d.name = name;
    d.bootloaderId = bootloaderId;
    d.flashStart = kFlashStart;
    d.memory[0] = memoryBytes(rng, kFlash);
    d.memory[1] = settingsImage(rng, eeprom, model, mac);
    d.memory[2] = memoryBytes(rng, kQspi);
    return d;
}

QByteArray qspiImage(const QByteArray& content)
{
    TzfsImage t;
    t.Format();
    t.AddFile(TzfsImage::MakeFileEntry(QStringLiteral("A"), content));
    return t.GetImage();
}

// The client's debug lines go into the run's trace; the first that says another device was seen (or
// the session's trust ended) is when the library knew.
World* g_world = nullptr;
qint64 g_seenAt = -1;
QtMessageHandler g_previousHandler = nullptr;
void traceHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg) {
        if (g_world) {
            g_world->clientSaid(message);
            static const char* seen[] = {"UN ALTRO DISPOSITIVO RISPONDE",
                                         "DUE DISPOSITIVI RISPONDONO",
                                         "ALTRO MODELLO",
                                         "DI UN ALTRO DISPOSITIVO",
                                         "SI ANNUNCIA",
                                         "NON PIU' PROVATE",
                                         "LETTURA NON PROVATA"};
            for (const char* s : seen) {
                if (g_seenAt < 0 && message.contains(QLatin1String(s)))
                    g_seenAt = g_world->nowUs();
            }
        }
        return;
    }
    g_previousHandler(type, context, message);
}

struct Outcome
{
    QString failure;
    QString trace;
    bool succeeded = false;
};

Outcome runOnce(const Row& row, int seed, const QString& folder)
{
    Outcome out;
    quint64 nameHash = 1469598103934665603ull;
    for (const QChar c : row.name)
        nameHash = (nameHash ^ c.unicode()) * 1099511628211ull;
    Lan lan = mix(seed, row.loss);
    lan.twoAtAddress = row.reach;
    World world(lan, (quint64(seed) << 20) ^ nameHash);
    Rng& rng = world.rng();
    const int target = world.addDevice(
        makeDevice(rng, QStringLiteral("8107 id 103"), 5, kEeprom, 16, QByteArray::fromHex("020000000067")));
    int other = -1;
    if (row.other == Other::SameModel)
        other = world.addDevice(makeDevice(rng, QStringLiteral("8102V id 102"), 5, kEeprom, 18,
                                           QByteArray::fromHex("024EC0A80132")));
    else if (row.other == Other::OtherModel)
        other = world.addDevice(makeDevice(rng, QStringLiteral("8109 id 104"), 6, kEepromOther, 25,
                                           QByteArray::fromHex("020000000068")));
    const QByteArray targetBefore[3] = {world.device(target).memory[0], world.device(target).memory[1],
                                        world.device(target).memory[2]};

    // The program's part: its mailbox and client, with the link's thread played here.
    QMutex mutex;
    QWaitCondition waitCondition;
    BootloaderCommand lastSent;
    BootloaderCommand lastReceived;
    BootloaderMailbox mailbox(&mutex, &waitCondition, &lastSent, &lastReceived);
    BootloaderMailbox* mb = &mailbox;
    BootloaderMailbox::LinkPath path;
    path.socket = kPcSocket;
    path.own = pcAddress();
    path.device = deviceAddress();
    path.devicePort = kDevicePort;
    struct PendingForLink
    {
        int sendsBefore;
        BootloaderMailbox::ForLink d;
    };
    QVector<PendingForLink> pending;
    bool announcedToClient = false;
    bool linkOn = false;
    bool linkReads = false;
    auto linkActs = [&](bool all) {
        while (!pending.isEmpty() && (all || pending.first().sendsBefore < world.sendCount())) {
            const BootloaderMailbox::ForLink d = pending.takeFirst().d;
            const BootloaderMailbox::Announcement kind =
                d.judged ? d.announcement : mb->JudgeAnnouncement(d.sender);
            if (kind != BootloaderMailbox::Announcement::Opens &&
                kind != BootloaderMailbox::Announcement::Again)
                continue;
            path.announcer = d.sender;
            path.locked = true;
            mb->SetLinkPath(path);
            mb->AnswerAnnouncement(pcAddress().toIPv4Address());
            world.sleepUs(10 * kMs);
            mb->NoteAnnouncement();
            announcedToClient = true;
        }
    };
    mb->SetReadingHandOver(
        [&](bool lend) {
            if (lend)
                mb->SetLent(true);
        },
        [&](const BootloaderMailbox::ForLink& d) {
            BootloaderCommand received;
            if (!received.FromByteArray(d.bytes))
                return;
            if (received.GetCommandArrayCmd() != kAnnounce) {
                mb->Deliver(d.bytes, received);
            } else {
                pending.append(PendingForLink{world.sendCount(), d});
                linkActs(linkReads);
            }
        });
    mb->SetLinkPath(path);
    mb->SetLent(true);
    auto* client = new DeviceFirmwareUpdater(mb);
    QList<FwStatus> statuses;
    QObject::connect(
        client, &DeviceFirmwareUpdater::UpdateDeviceProcess_NewStatus, client,
        [&](int min, int max, int value, QString text, bool question, bool alert, bool completed, bool esit) {
            statuses << FwStatus{min, max, value, text, question, alert, completed, esit};
            return true;
        },
        Qt::DirectConnection);
    // The device wait's link: it reads the socket and answers an announcement at once.
    QTimer deviceWait;
    deviceWait.setInterval(0);
    QObject::connect(&deviceWait, &QTimer::timeout, [&]() {
        if (!linkOn || client->GetDetectedBootloaderId() != 0) {
            deviceWait.stop();
            return;
        }
        linkReads = true;
        mb->WaitForReply(1, nullptr);
        linkReads = false;
        if (announcedToClient) {
            announcedToClient = false;
            client->OnNorvaDeviceAnnounced();
        }
    });
    QObject::connect(
        client, &DeviceFirmwareUpdater::StartUdpClient, client,
        [&](bool, QString) {
            world.newPcSocket();
            pending.clear();
            mb->Reset();
            path.locked = false;
            path.announcer = QHostAddress();
            mb->SetLinkPath(path);
            linkOn = true;
            deviceWait.start();
        },
        Qt::DirectConnection);
    QObject::connect(
        client, &DeviceFirmwareUpdater::StopUdpClient, client,
        [&]() {
            linkOn = false;
            deviceWait.stop();
            mb->Reset();
        },
        Qt::DirectConnection);

    FwPlatform::setWorld(&world);
    FwPlatform::setArpFlusher([&world]() {
        world.arpFlushed();
        return QString();
    });
    g_world = &world;
    g_seenAt = -1;
    world.beforeWait = [&]() { linkActs(false); };

    // The procedure's memories (a backup's arrays, a restore's record, a package's QSPI image).
    QByteArray flash, eeprom, qspi;
    // When the other device comes.
    int reads = 0;
    int writes = 0;
    bool flashWritten = false;
    bool qspiReadBack = false;
    bool triggered = false;
    bool heardAgain = row.otherUnheardUs == 0;
    const bool flashLast = row.procedure == Procedure::Backup;
    world.onSend = [&](quint16 code, quint32 p1, quint32 p2, int) {
        // Its way to the PC comes back once the first check has been asked.
        if (other >= 0 && !heardAgain && code == kRE && p1 == quint32(kEeprom - 128)) {
            heardAgain = true;
            world.loseRepliesUntil(other, world.nowUs() + row.otherUnheardUs);
        }
        flashWritten = flashWritten || code == kWF;
        if (other < 0 || triggered)
            return;
        // Reads of memory: not the checks' reads of the factory area.
        reads += isRead(code) && !(code == kRE && p1 >= quint32(kEeprom - 128) && p1 < quint32(kEeprom - 8))
                     ? 1
                     : 0;
        writes += code == kWF || code == kWE || code == kWQ ? 1 : 0;
        bool now = false;
        switch (row.when) {
        case When::BeforeAnswer:
            break;
        case When::AfterAnswer:
            if (code == kAnswer) {
                triggered = true;
                world.enterBootloaderLater(other, rng.range(50 * kMs, 400 * kMs));
            }
            return;
        case When::MidRead:
            now = reads == 3;
            break;
        case When::MidWrite:
            now = writes == 3;
            break;
        case When::BetweenMemories:
            // The QSPI written is the record's whole memory, or the package's file-system image.
            qspiReadBack = qspiReadBack || (code == kRQ && p1 + p2 == quint32(qspi.size()));
            if (row.procedure == Procedure::Restore)
                now = qspiReadBack && code == kRE && p1 == quint32(kEeprom - 128);
            else
                now = qspiReadBack;
            break;
        case When::BeforeSuccess:
            if (flashLast)
                now = code == kRF && p1 + p2 == kFlashStart + kFlash - 2;
            else if (row.procedure == Procedure::Release)
                now = code == kRE && p1 + p2 == quint32(kEeprom) && p2 != FwIdentity::kIdentityReadSize;
            else // The start words read back, the last read of memory.
                now = flashWritten && code == kRE && p1 == quint32(kEeprom - 8) && p2 == 8;
            break;
        }
        if (now) {
            triggered = true;
            // Between memories: at once, so that the read just sent (routed as it left) is the target's
            // and the next request, whatever it is, the other's.
            world.takeAddressLater(other, row.when == When::BetweenMemories ? 0 : rng.range(1, 3 * kMs));
        }
    };
    // The host's 590: the target announces itself shortly after; before it, the other device.
    const qint64 enterUs = rng.range(300 * kMs, 1500 * kMs);
    world.enterBootloaderLater(target, enterUs);
    if (other >= 0 && row.when == When::BeforeAnswer) {
        triggered = true;
        world.enterBootloaderLater(other, enterUs - rng.range(20 * kMs, 250 * kMs));
    }
    if (other >= 0 && row.otherUnheardUs > 0)
        world.loseRepliesUntil(other, world.nowUs() + 1000000 * kMs);
    FwPlatform::setProcedureTarget(
        FwIdentity::makeTarget(103, QString::fromLatin1(kTargetMac), QStringLiteral("8107"), kEeprom));

    // The procedure, as the host's start signal runs it.
    const QString pc = pcAddress().toString();
    const QByteArray image = FwTest::firmwareImage(kImage, quint32(seed));
    const QByteArray words = QByteArray::fromHex("2002000008000200");
    bool ok = false;
    switch (row.procedure) {
    case Procedure::Backup:
        ok = client->OnStartDeviceSearchAndBackupProcess(50, false, pc, QString(), QStringList(), true,
                                                         &flash, true, &eeprom, true, &qspi);
        break;
    case Procedure::Restore: {
        flash = image;
        // The target's own record: its factory area names it.
        eeprom = settingsImage(rng, kEeprom, 16, QByteArray::fromHex("020000000067"));
        qspi = memoryBytes(rng, kQspi);
        ok = client->OnStartDeviceSearchAndRestoreProcess(50, false, pc, QString(), QStringList(), true,
                                                          &flash, true, &eeprom, true, &qspi);
        break;
    }
    case Procedure::Hex: {
        const QString file = folder + QStringLiteral("/fw%1.hex").arg(seed);
        if (!FwTest::writeFile(file, FwTest::hexText(kFlashStart, image)))
            out.failure = QStringLiteral("the HEX file was not written");
        else
            ok = client->OnStartDeviceSearchAndUpdateProcess(file, 50, false, false, pc, QString(),
                                                             QStringList());
        break;
    }
    case Procedure::Package: {
        PackageBuilder b;
        b.addFile(QStringLiteral("UPDATE_INSTRUCTIONS.TXT"),
                  "PACKAGE_VERSION=1;\nNORVA_FIRMWARE_UPDATE_MIN_VERSION=2.0.9;\nDEVICE_BOOTLOADER_ID=5;\n"
                  "DEVICE_MODEL_ID=16;\nDEVICE_HW_MIN_VERSION=2;\nUPDATE_DEVICE_FLASH=1;\n"
                  "FLASH_FILE_NAME=FW.HEX;\nQSPI_FILE_NAME=QSPI.IMG;\n");
        b.addFile(QStringLiteral("FW.HEX"), FwTest::hexText(kFlashStart, image));
        qspi = qspiImage(randomBytes(rng, 3000));
        b.addFile(QStringLiteral("QSPI.IMG"), qspi);
        const QString file = folder + QStringLiteral("/up%1.tzfw").arg(seed);
        QString error;
        if (!b.writePackage(file, &error))
            out.failure = QStringLiteral("the package was not written: ") + error;
        else // The installer's choice to erase the device's settings: the EEPROM blank, the QSPI anew.
            ok = client->OnStartDeviceSearchAndUpdateProcess(file, 50, true, false, pc, QString(),
                                                             QStringList());
        break;
    }
    case Procedure::Release:
        ok = client->OnStartDeviceSearchAndReleaseAfterAWhile(50, false, pc, QString(), QStringList());
        break;
    }
    world.beforeWait = nullptr;
    world.onSend = nullptr;
    const qint64 seenAt = g_seenAt;
    const bool another = DeviceFirmwareUpdater::AnotherDeviceAnswered();
    auto fail = [&](const QString& what) {
        if (out.failure.isEmpty()) {
            out.failure = what;
            if (!world.clientWord().isEmpty())
                out.failure += QStringLiteral(" (the client said: %1)").arg(world.clientWord());
        }
    };
    out.succeeded = ok;
    const FwStatus last = statuses.isEmpty() ? FwStatus() : statuses.last();
    const Device& t = world.device(target);
    const int otherTook = other >= 0 ? world.device(other).taken : 0;
    if (!last.completed || last.esit != ok)
        fail(QStringLiteral("the last status is no final one of its outcome: ") + last.text);
    if (ok) {
        if (row.seenBeforeSettings)
            fail(QStringLiteral("success, though another device took the address before the settings"));
        if (otherTook > 0)
            fail(QStringLiteral("success, though %1 took %2 of its requests")
                     .arg(world.device(other).name)
                     .arg(otherTook));
        bool right = true;
        switch (row.procedure) {
        case Procedure::Backup:
            right = flash == targetBefore[0].left(kFlash - 2) && eeprom == targetBefore[1] &&
                    qspi == targetBefore[2];
            break;
        case Procedure::Restore:
            right = t.memory[1].left(kEeprom - 8) == eeprom.left(kEeprom - 8) &&
                    t.memory[1].right(8) == words && t.memory[2] == qspi && t.memory[0].left(kImage) == image;
            break;
        case Procedure::Hex:
            right = t.memory[0].left(kImage) == image && t.memory[1].right(8) == words &&
                    t.memory[1].left(kEeprom - 8) == targetBefore[1].left(kEeprom - 8);
            break;
        case Procedure::Package:
            // The settings blank, the factory area the device's own, then the new firmware's start words.
            right = t.memory[0].left(kImage) == image && t.memory[2].left(qspi.size()) == qspi &&
                    t.memory[1].left(kEeprom - 128) == QByteArray(kEeprom - 128, char(0xFF)) &&
                    t.memory[1].mid(kEeprom - 128, 120) == targetBefore[1].mid(kEeprom - 128, 120) &&
                    t.memory[1].right(8) == words;
            break;
        case Procedure::Release:
            right = t.changes.isEmpty();
            break;
        }
        if (!right)
            fail(QStringLiteral("success, and the target's bytes are not what the procedure was to leave"));
    } else if (other < 0) {
        fail(QStringLiteral("a correct device alone failed: ") + last.text);
    } else {
        QString text = last.text;
        if (text.endsWith(QLatin1Char('\n') + DeviceFirmwareUpdater::LeftInBootloaderModeText()))
            text.chop(DeviceFirmwareUpdater::LeftInBootloaderModeText().size() + 1);
        if (text != QLatin1String(kAnotherAnswered) && text != QLatin1String(kAnnounced))
            fail(QStringLiteral("the failure does not say another device answered: ") + last.text);
        if (!another)
            fail(QStringLiteral("the host is not told another device answered"));
        if (row.procedure == Procedure::Backup && !(flash.isEmpty() && eeprom.isEmpty() && qspi.isEmpty()))
            fail(QStringLiteral("the backup's arrays keep what was read"));
        if (row.seenBeforeSettings) {
            if (text != QLatin1String(kAnotherAnswered))
                fail(QStringLiteral("the failure is not the library's text for another device: ") + text);
            if (t.memory[2].left(qspi.size()) != qspi)
                fail(QStringLiteral("the target's QSPI does not hold what was written"));
            if (t.memory[1] != targetBefore[1] || t.memory[0] != targetBefore[0])
                fail(QStringLiteral("the target's settings or flash were written after the QSPI"));
        }
    }
    // Every device that took a request is released (unless the last report says a device may be left:
    // after an announcement the release is sent once, so that the procedure ends within H + W).
    const bool saidLeft = last.text.endsWith(DeviceFirmwareUpdater::LeftInBootloaderModeText());
    for (int i : {target, other}) {
        if (i >= 0 && world.device(i).taken > 0 && world.device(i).present && !saidLeft)
            fail(QStringLiteral("%1 is left in bootloader mode at the shared address")
                     .arg(world.device(i).name));
    }
    if (other >= 0) {
        const Device& o = world.device(other);
        for (const Change& c : o.changes) {
            if (row.writes == Writes::None) {
                fail(QStringLiteral("%1 was written").arg(o.name));
                break;
            }
            if (c.send < 0 || seenAt < 0 || world.sendAt(c.send) >= seenAt) {
                fail(QStringLiteral("%1 was written by a request sent after the library saw it").arg(o.name));
                break;
            }
        }
    }
    // A device still announcing itself (one no "B!" reached) would do so for ever here.
    for (int i : {target, other}) {
        if (i >= 0)
            world.device(i).announcing = false;
    }
    world.drain();
    FwPlatform::setWorld(nullptr);
    g_world = nullptr;
    client->stopThread(10000);
    delete client;
    if (!out.failure.isEmpty())
        out.trace = world.lastEvents();
    return out;
}

QString procedureName(Procedure p)
{
    switch (p) {
    case Procedure::Backup:
        return QStringLiteral("backup");
    case Procedure::Restore:
        return QStringLiteral("restore");
    case Procedure::Hex:
        return QStringLiteral("HEX update");
    case Procedure::Package:
        return QStringLiteral("package update");
    case Procedure::Release:
        return QStringLiteral("release after a while");
    }
    return QString();
}

const QVector<Row>& rows()
{
    static const QVector<Row> table = [] {
        QVector<Row> t;
        const Procedure procedures[] = {Procedure::Backup, Procedure::Restore, Procedure::Hex,
                                        Procedure::Package, Procedure::Release};
        for (Procedure p : procedures) {
            Row r;
            r.name = procedureName(p) + QStringLiteral(", the target alone, every fault mix");
            r.procedure = p;
            r.seeds = 10;
            t << r;
        }
        const struct
        {
            When when;
            const char* text;
        } whens[] = {{When::BeforeAnswer, "announces itself before the B!"},
                     {When::AfterAnswer, "enters bootloader mode after the B!"},
                     {When::MidRead, "takes the address unheard mid-read"},
                     {When::MidWrite, "takes the address unheard mid-write"},
                     {When::BetweenMemories, "takes the address unheard between the QSPI and the settings"},
                     {When::BeforeSuccess, "takes the address unheard just before success"}};
        for (Procedure p : procedures) {
            const bool writing = p != Procedure::Backup && p != Procedure::Release;
            for (Other o : {Other::SameModel, Other::OtherModel}) {
                for (const auto& w : whens) {
                    if (w.when == When::MidWrite && !writing)
                        continue;
                    // The two procedures that write the settings after the QSPI.
                    if (w.when == When::BetweenMemories && p != Procedure::Restore && p != Procedure::Package)
                        continue;
                    for (auto reach : {Lan::TwoAtAddress::Entry, Lan::TwoAtAddress::Every}) {
                        Row r;
                        r.procedure = p;
                        r.other = o;
                        r.when = w.when;
                        r.reach = reach;
                        r.name = QStringLiteral("%1, %2 %3, %4")
                                     .arg(procedureName(p),
                                          o == Other::SameModel ? QStringLiteral("an 8102V")
                                                                : QStringLiteral("an 8109"),
                                          QLatin1String(w.text),
                                          reach == Lan::TwoAtAddress::Entry
                                              ? QStringLiteral("the neighbour entry names one")
                                              : QStringLiteral("both answer every request"));
                        // Seen by the first check, or by the one its first request meets: nothing is
                        // written to it. Both answering, with no loss: the first check has its answer.
                        const bool entryFirst =
                            reach == Lan::TwoAtAddress::Entry &&
                            (w.when == When::BeforeAnswer || w.when == When::MidRead ||
                             w.when == When::BetweenMemories || w.when == When::BeforeSuccess);
                        r.seenBeforeSettings =
                            w.when == When::BetweenMemories && reach == Lan::TwoAtAddress::Entry;
                        r.loss = reach == Lan::TwoAtAddress::Entry || w.when != When::BeforeAnswer;
                        r.writes = entryFirst || (reach == Lan::TwoAtAddress::Every && !r.loss)
                                       ? Writes::None
                                       : Writes::BeforeSeen;
                        t << r;
                    }
                }
                // Both answering, and the other's way to the PC down for the first 3 s: the first
                // check does not see it, a later one does.
                Row r;
                r.procedure = p;
                r.other = o;
                r.when = When::BeforeAnswer;
                r.reach = Lan::TwoAtAddress::Every;
                r.otherUnheardUs = 100 * kMs;
                r.name =
                    QStringLiteral("%1, %2 announces itself before the B!, both answer, its replies lost "
                                   "until 100 ms after the first check is asked")
                        .arg(procedureName(p),
                             o == Other::SameModel ? QStringLiteral("an 8102V") : QStringLiteral("an 8109"));
                t << r;
            }
        }
        return t;
    }();
    return table;
}
} // namespace

void tst_fwidentitysim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(
        m_dir.path(), {{"PANEL_32K", kFlashStart, kFlashStart + kFlash, kEeprom, kQspi, 5},
                       {"PANEL_128K", kFlashStart, kFlashStart + kFlash, kEepromOther, kQspi, 6}}));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
    QVERIFY(FwTest::makeKey(m_dir.path()));
    FwPlatform::setBroadcastAddress(broadcastAddress());
    FwPlatform::setDelayScale(1.0);
    FwPlatform::setTimeoutScale(1.0);
}

void tst_fwidentitysim::cleanupTestCase()
{
    FwPlatform::setWorld(nullptr);
    FwPlatform::setArpFlusher([]() { return QString(); });
    qInfo("%lld seeded procedures", m_runs);
}

void tst_fwidentitysim::macTextsAndFactoryAreas_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QByteArray>("area"); // the first bytes of a factory area
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<bool>("names");
    const QByteArray own = QByteArray::fromHex("020000000064") + QByteArray(114, char(0xFF));
    QTest::newRow("its own MAC") << "02:00:00:00:00:64" << own << true << true;
    QTest::newRow("lower case, dashes")
        << "02-4e-c0-a8-01-32" << QByteArray::fromHex("024EC0A80132") << true << true;
    QTest::newRow("another device's")
        << "02:00:00:00:00:64" << QByteArray::fromHex("024EC0A80132") << true << false;
    QTest::newRow("one byte off") << "02:00:00:00:00:64" << QByteArray::fromHex("020000000065") << true
                                  << false;
    QTest::newRow("an unwritten factory area names no one")
        << "FF:FF:FF:FF:FF:FF" << QByteArray(120, char(0xFF)) << true << false;
    QTest::newRow("zeros name no one") << "00:00:00:00:00:00" << QByteArray(6, '\0') << true << false;
    QTest::newRow("five bytes") << "02:00:00:00:64" << QByteArray::fromHex("020000000064") << false << false;
    QTest::newRow("not hex") << "02:00:00:00:00:6G" << QByteArray::fromHex("020000000064") << false << false;
    QTest::newRow("a sign") << "02:00:00:00:00:+6" << QByteArray::fromHex("020000000006") << false << false;
    QTest::newRow("empty") << "" << QByteArray::fromHex("020000000064") << false << false;
    QTest::newRow("an area shorter than a MAC")
        << "02:00:00:00:00:64" << QByteArray::fromHex("0200000000") << true << false;
}

void tst_fwidentitysim::macTextsAndFactoryAreas()
{
    QFETCH(QString, mac);
    QFETCH(QByteArray, area);
    QFETCH(bool, parsed);
    QFETCH(bool, names);
    QByteArray bytes;
    QCOMPARE(FwIdentity::parseMac(mac, &bytes), parsed);
    const FwIdentity::Target target = FwIdentity::makeTarget(100, mac, QStringLiteral("8107"), 0x8000);
    QCOMPARE(FwIdentity::namesTarget(target, area), names);
    // Named in full only with a MAC that names a device and a size to check the model by.
    QCOMPARE(FwIdentity::makeTarget(100, mac, QStringLiteral("8107"), 0).named(), false);
}

void tst_fwidentitysim::onlyTheTargetsMemory_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(qPrintable(rows().at(i).name)) << i;
}

void tst_fwidentitysim::onlyTheTargetsMemory()
{
    QFETCH(int, row);
    const Row& r = rows().at(row);
    const int only = qEnvironmentVariableIntValue("LUMAQ_IDSIM_SEED");
    const int seeds = qEnvironmentVariableIsSet("LUMAQ_IDSIM_SEEDS")
                          ? qEnvironmentVariableIntValue("LUMAQ_IDSIM_SEEDS")
                          : r.seeds;
    g_previousHandler = qInstallMessageHandler(traceHandler);
    int failed = 0;
    int succeeded = 0;
    QStringList reports;
    for (int seed = 1; seed <= seeds; ++seed) {
        if (only != 0 && seed != only)
            continue;
        const Outcome o = runOnce(r, seed, m_dir.path());
        ++m_runs;
        succeeded += o.succeeded ? 1 : 0;
        if (!o.failure.isEmpty()) {
            ++failed;
            if (reports.size() < 2)
                reports << QStringLiteral("seed %1: %2\n last events:\n%3").arg(seed).arg(o.failure, o.trace);
            else
                reports << QStringLiteral("seed %1: %2").arg(seed).arg(o.failure);
        }
    }
    qInstallMessageHandler(g_previousHandler);
    qInfo().noquote() << QStringLiteral("%1: %2 succeeded").arg(r.name).arg(succeeded);
    for (const QString& report : qAsConst(reports))
        qInfo().noquote() << report;
    QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 runs of \"%2\" failed (seeds and traces above; "
                                                    "LUMAQ_IDSIM_SEED=n replays one seed)")
                                         .arg(failed)
                                         .arg(r.name)));
}

QTEST_GUILESS_MAIN(tst_fwidentitysim)
#include "tst_fwidentitysim.moc"
