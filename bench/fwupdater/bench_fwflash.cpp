// Flashing speed of the bootloader client against the simulated bootloader, as measured / bound
// (1.0 = the bound). The bound of a figure is measured in the same run: the raw UDP round trip of
// one request to the same peer (median over a bare socket) times the requests of the figure, plus
// every pause the protocol mandates in it.
//
//   bench_fwflash [kilobytes=256] [runs=15] [raw-samples=200] [nostatus] [firmware]
//   tools/sitens-run.sh <build>/bin/bench_fwflash --site [same arguments]
//
// Loopback tier: the simulated bootloader runs in this process, on 127.0.77.3. Site tier: the
// library keeps its real defaults (PC port 1002, device port 1001, the limited broadcast, the card
// 172.20.0.1) and the standalone simulated bootloader runs in the site namespace.
//
// "WF blocks and their read-back" is WriteDeviceFlash: one "WF" block after the other, each answered
// by "WR", then the proof that reads them back; the protocol mandates no pause in it, so its bound is
// one raw "WF" and one raw "RF" round trip per block. "RF proven read" is ReadDeviceFlash of the same
// bytes (distinct blocks: each reply unlike any before it is taken at once) against the lockstep bound
// of one read, raw "RF" round trips; on loopback it is measured again over erased blocks, whose
// replies are all alike (each taken from its first reply too, but a link faster than the proof's pool
// of lengths allows waits for a free length). From these per-block costs the proof's share of a
// whole backup of a panel is worked out (what an erased block costs beyond a distinct one) (flash 1 MiB with
// 256 KiB of firmware, EEPROM 128 KiB of settings, QSPI 1 MiB with 64 KiB of files, and the 1.9 s of pauses
// the backup mandates: two ARP flushes, 200 ms and 500 ms), against its bound of 10 %. With "nostatus" the
// per-block progress reports go nowhere (no hop to the host's thread). With "firmware" the whole firmware
// write is measured once more (erase, blocks, their read-back, the two start words and their read-back, and
// the three pauses of 1500 ms, all in its bound). "90 % erased memories" (loopback) reads a device's
// flash, EEPROM and QSPI flash, each with only its first tenth distinct, once on a clean link and once
// with every read reply copied: read requests per 1024-byte block, and time against the lockstep bound;
// on loopback and with every reply 2 ms late (its bound's raw round trips then meet the same 2 ms).
#include "bootloaderpersonality.h"
#include "common/sitenetns.h"
#include "common/testenv.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/myudp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QWaitCondition>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr quint32 kFlashStart = 0x08000000;
constexpr quint16 kWriteFlash = BootloaderCommand::Code('W', 'F');
constexpr quint16 kWriteFlashReply = BootloaderCommand::Code('W', 'R');
constexpr quint16 kReadFlash = BootloaderCommand::Code('R', 'F');

class StatusSink : public QObject
{
public:
    bool status(int, int, int, QString, bool, bool, bool, bool) { return false; }
};

quint16 freePort(const QString& address)
{
    QUdpSocket s;
    return s.bind(QHostAddress(address), 0) ? s.localPort() : 0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The worst run (its time or ratio): a rare slow one, which a median leaves out.
double worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

QByteArray writeBlock(quint32 address, const QByteArray& data)
{
    BootloaderCommand h;
    h.SetSourceDeviceID(0xFFFF);
    h.SetDestinationDeviceID(0xFFFF);
    h.SetCommandCode(kWriteFlash);
    h.SetParam1(address);
    h.SetParam2(quint32(data.size()));
    const quint16 crc = BootloaderCommand::Crc16(data);
    return h.ToByteArray() + data + QByteArray(1, char(crc >> 8)) + QByteArray(1, char(crc & 0xFF));
}

QByteArray readBlock(quint32 address, quint32 length)
{
    BootloaderCommand h;
    h.SetSourceDeviceID(0xFFFF);
    h.SetDestinationDeviceID(0xFFFF);
    h.SetCommandCode(kReadFlash);
    h.SetParam1(address);
    h.SetParam2(length);
    return h.ToByteArray();
}

// Round trips, in microseconds, of `request` over a bare socket on `from`, each answered by a
// datagram whose code is `answer`: their median, and their mean (a lockstep run's time per exchange,
// long waits of the peer included).
struct RawTrips
{
    double median = 0;
    double mean = 0;
};
RawTrips rawRoundTrips(const QString& from, const QString& to, quint16 port, const QByteArray& request,
                       quint16 answer, int samples);

double rawRoundTripUs(const QString& from, const QString& to, quint16 port, const QByteArray& request,
                      quint16 answer, int samples)
{
    return rawRoundTrips(from, to, port, request, answer, samples).median;
}

RawTrips rawRoundTrips(const QString& from, const QString& to, quint16 port, const QByteArray& request,
                       quint16 answer, int samples)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(from), 0))
        return RawTrips();
    std::vector<double> us;
    QElapsedTimer t;
    for (int i = 0; i < samples; ++i) {
        t.start();
        socket.writeDatagram(request, QHostAddress(to), port);
        bool answered = false;
        while (!answered && socket.waitForReadyRead(2000)) {
            while (socket.hasPendingDatagrams()) {
                const QByteArray d = socket.receiveDatagram().data();
                answered =
                    answered || (d.size() >= 8 && ((quint8(d.at(6)) << 8) | quint8(d.at(7))) == answer);
            }
        }
        if (answered)
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    RawTrips trips;
    trips.median = median(us);
    for (double v : us)
        trips.mean += v / double(us.size());
    return trips;
}

bool runInClient(DeviceFirmwareUpdater* client, const std::function<bool(DeviceFirmwareUpdater*)>& call)
{
    QEventLoop loop;
    bool result = false;
    QMetaObject::invokeMethod(
        client,
        [&]() {
            const bool r = call(client);
            QMetaObject::invokeMethod(
                &loop,
                [&, r]() {
                    result = r;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    loop.exec();
    return result;
}

// Median round trip, in microseconds, of one blocking call from the client's thread to the host's
// status slot (what every block's progress report costs the client when nothing overlaps it).
double statusRoundTripUs(DeviceFirmwareUpdater* client, int samples)
{
    std::vector<double> us;
    runInClient(client, [&](DeviceFirmwareUpdater* c) {
        QElapsedTimer t;
        for (int i = 0; i < samples; ++i) {
            t.start();
            emit c->UpdateDeviceProcess_NewStatus(0, samples, i, QStringLiteral("Updating Firmware..."),
                                                  false, false, false, false);
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        return true;
    });
    return median(us);
}

bool writeDeviceTable(const QString& dir, quint32 flashSize, quint32 qspiSize)
{
    QDir().mkpath(dir + "/DEVICES/BENCH");
    QFile list(dir + "/DEVICES.cfg");
    QFile settings(dir + "/DEVICES/BENCH/SETTINGS.CFG");
    if (!list.open(QIODevice::WriteOnly) || !settings.open(QIODevice::WriteOnly))
        return false;
    list.write("1:BENCH\n");
    settings.write(
        "FLASH_START_ADDRESS=08000000\nFLASH_END_ADDRESS=" + QByteArray::number(kFlashStart + flashSize, 16) +
        "\nEEPROM_SIZE=8000\nEXTERNAL_FLASH_SIZE=" + QByteArray::number(qspiSize, 16) +
        "\nDEVICE_MODEL=BENCH\nBOOTLOADER_ID=5\nHARDWARE_VERSION=1\n");
    return true;
}

void printFigure(const char* name, double ms, double boundMs)
{
    std::printf("%-52s %9.1f ms   bound %9.1f ms   ratio %5.2f\n", name, ms, boundMs,
                boundMs > 0 ? ms / boundMs : 0.0);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The library's debug lines would only add their own cost to the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QStringList args = app.arguments().mid(1);
    const bool site = args.removeAll(QStringLiteral("--site")) > 0;
    const bool withStatus = args.removeAll(QStringLiteral("nostatus")) == 0;
    const bool firmware = args.removeAll(QStringLiteral("firmware")) > 0;
    const int kilobytes = args.isEmpty() ? 256 : qMax(1, args.takeFirst().toInt());
    const int runs = args.isEmpty() ? 15 : qMax(1, args.takeFirst().toInt());
    const int rawSamples = args.isEmpty() ? 200 : qMax(10, args.takeFirst().toInt());
    // Room for the 1 MiB read of the fast links too.
    const quint32 flashSize = quint32(qMax(kilobytes, 1024)) * 1024 + 4096;
    const quint32 qspiSize = quint32(kilobytes) * 1024;
    const quint32 eepromSize = 0x8000;

    QTemporaryDir dir;
    FwPlatform::setDataFolder(dir.path());
    if (!writeDeviceTable(dir.path(), flashSize, qspiSize) || DeviceConfs::LoadDevicesConfiguration() != 0 ||
        !DeviceConfs::SelectByBootloaderId(5)) {
        std::fprintf(stderr, "bench_fwflash: device table not loaded\n");
        return 1;
    }

    QString pc;
    QString device;
    quint16 devicePort = 0;
    QThread simThread;
    BootloaderPersonality* sim = nullptr;
    QScopedPointer<QProcess> siteSim;
    if (site) {
        QString why;
        if (!SiteNetns::available(&why)) {
            std::fprintf(stderr,
                         "bench_fwflash: %s\n(run it with tools/sitens-run.sh, or leave out --site)\n",
                         qPrintable(why));
            return 2;
        }
        // The device's own address, and the one it takes after the PC's answer (one above the PC's).
        if (!SiteNetns::addSiteAddresses({QStringLiteral("172.20.1.10/16"), QStringLiteral("172.20.0.2/16")},
                                         &why)) {
            std::fprintf(stderr, "bench_fwflash: %s\n", qPrintable(why));
            return 2;
        }
        pc = SiteNetns::pcAddress();
        device = QStringLiteral("172.20.0.2");
        devicePort = FwPlatform::devicePort();
        siteSim.reset(
            SiteNetns::startInSite(TestEnv::toolPath(QStringLiteral("bootloadersim")),
                                   {"--quiet", "--address", "172.20.1.10", "--flash-size",
                                    QString::number(flashSize), "--qspi-size", QString::number(qspiSize)}));
        if (static_cast<ScopedProcess*>(siteSim.data())->waitForLine("READY", 10000).isEmpty()) {
            std::fprintf(stderr, "bench_fwflash: the simulated bootloader did not start\n");
            return 1;
        }
    } else {
        pc = QStringLiteral("127.0.77.2");
        device = QStringLiteral("127.0.77.3");
        const quint16 hostPort = freePort(pc);
        devicePort = freePort(device);
        FwPlatform::setArpFlusher([]() { return QString(); });
        FwPlatform::setHostPort(hostPort);
        FwPlatform::setDevicePort(devicePort);
        FwPlatform::setBroadcastAddress(QHostAddress(device));
        BootloaderSimConfig config;
        config.address = QHostAddress(device);
        config.devicePort = devicePort;
        config.pcPort = hostPort;
        config.announceTarget = QHostAddress(pc);
        config.announceIntervalMs = 50;
        config.listenForBroadcasts = false;
        config.flashSize = flashSize;
        config.eepromSize = eepromSize;
        config.qspiSize = qspiSize;
        sim = new BootloaderPersonality(config);
        simThread.start();
        sim->moveToThread(&simThread);
        bool started = false;
        QMetaObject::invokeMethod(sim, &BootloaderPersonality::start, Qt::BlockingQueuedConnection, &started);
        if (!started) {
            std::fprintf(stderr, "bench_fwflash: the simulated bootloader did not start\n");
            return 1;
        }
    }

    // The client and the link wired as the facade wires them.
    auto* mailbox =
        new BootloaderMailbox(new QMutex, new QWaitCondition, new BootloaderCommand, new BootloaderCommand);
    auto* client = new DeviceFirmwareUpdater(mailbox);
    auto* link = new MyUDP(mailbox);
    StatusSink sink;
    QObject::connect(client, &DeviceFirmwareUpdater::SendData, link, &MyUDP::OnSendData,
                     Qt::BlockingQueuedConnection);
    QObject::connect(client, &DeviceFirmwareUpdater::StartUdpClient, link, &MyUDP::OnStartClient);
    QObject::connect(link, &MyUDP::NorvaDeviceAnnounced, client,
                     &DeviceFirmwareUpdater::OnNorvaDeviceAnnounced);
    if (withStatus)
        QObject::connect(client, &DeviceFirmwareUpdater::UpdateDeviceProcess_NewStatus, &sink,
                         &StatusSink::status, Qt::BlockingQueuedConnection);
    QEventLoop wait;
    bool detected = false;
    QObject::connect(link, &MyUDP::NorvaDeviceDetected, &wait, [&]() {
        detected = true;
        wait.quit();
    });
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    emit client->StartUdpClient(false, pc);
    wait.exec();
    if (!detected) {
        std::fprintf(stderr, "bench_fwflash: no device in bootloader mode\n");
        return 1;
    }
    QThread::msleep(200);
    // What ran before the client started is not known to it: no length is quiet until the late-reply
    // horizon from the clock's start has passed. Waited out here, so that no figure holds it.
    for (qint64 quietAt = 0; mailbox->PickReadLength(kReadFlash, 1024, &quietAt) == 0;)
        QThread::msleep(20);
    // A new session starts as a procedure's does, once no request of an earlier one can still act
    // (the runs write the same blocks again, sessions apart): that wait is the gap between
    // procedures, not part of a figure.
    auto newSession = [mailbox]() {
        for (qint64 quietAt = 0; !mailbox->SessionMayStart(&quietAt);)
            QThread::msleep(20);
        mailbox->Reset();
    };

    const int blocks = kilobytes;
    // Distinct blocks, as firmware is.
    QByteArray image(blocks * 1024, '\0');
    for (quint32 i = 0, x = 2463534242u; i < quint32(image.size()); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        image[int(i)] = char(x & 0xFF);
    }
    // The raw writes go to the spare block past the image: flash is programmed, never overwritten, so
    // they would spoil the bytes that the read-back compares.
    const QByteArray rawRequest =
        writeBlock(kFlashStart + quint32(image.size()), QByteArray(1024, char(0x5A)));
    const QByteArray rawRead = readBlock(kFlashStart, 1024);
    QByteArray back(image.size(), '\0');
    std::printf("bench_fwflash: %s tier, %d blocks of 1024 bytes, %d runs, %d raw round trips per run, "
                "progress reports to a host thread: %s\n",
                site ? "site" : "loopback", blocks, runs, rawSamples, withStatus ? "yes" : "no");
    std::vector<double> measured;
    std::vector<double> bounds;
    std::vector<double> ratios;
    std::vector<double> readMeasured;
    std::vector<double> readBounds;
    std::vector<double> readRatios;
    // Two writes first that are not counted (printed apart): the first writes after the start run up
    // to twice as long as the later ones, on loopback as on the site tier, while the raw round trips
    // beside them do not change.
    bool ok = true;
    auto rawUs = [&]() {
        return rawRoundTripUs(pc, device, devicePort, rawRequest, kWriteFlashReply, rawSamples);
    };
    // Each timed call is a session of its own, as each procedure is: what an earlier run read proves
    // nothing of this one's replies.
    auto timedWriteMs = [&]() {
        newSession();
        QElapsedTimer timer;
        timer.start();
        ok = runInClient(client, [&](DeviceFirmwareUpdater* c) {
            return c->WriteDeviceFlash(reinterpret_cast<const quint8*>(image.constData()),
                                       quint32(image.size()));
        });
        return double(timer.nsecsElapsed()) / 1e6;
    };
    auto rawReadUs = [&]() {
        return rawRoundTripUs(pc, device, devicePort, rawRead, kReadFlash, rawSamples);
    };
    auto timedReadMs = [&](const QByteArray& expected) {
        newSession();
        QElapsedTimer timer;
        timer.start();
        ok = runInClient(client,
                         [&](DeviceFirmwareUpdater* c) {
                             return c->ReadDeviceFlash(kFlashStart, quint32(back.size()),
                                                       reinterpret_cast<quint8*>(back.data()));
                         }) &&
             back == expected;
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (int warmUp = 1; warmUp <= 2 && ok; ++warmUp) {
        const double beforeUs = rawUs();
        const double ms = timedWriteMs();
        const double boundMs = blocks * (beforeUs + rawReadUs()) / 1000.0;
        std::printf("uncounted write %d: raw round trip %6.1f us, WF and read-back %8.1f ms, ratio %5.2f%s\n",
                    warmUp, beforeUs, ms, boundMs > 0 ? ms / boundMs : 0.0, ok ? "" : "  FAILED");
    }
    for (int run = 0; run < runs && ok; ++run) {
        // The bound of each run is measured next to it, against the same peer: raw round trips just
        // before and just after it (the machine's own speed drifts from one run to the next).
        const double beforeUs = rawUs();
        const double ms = timedWriteMs();
        const double afterUs = rawUs();
        const double rttUs = (beforeUs + afterUs) / 2;
        const double readRttNowUs = rawReadUs();
        const double boundMs = blocks * (rttUs + readRttNowUs) / 1000.0;
        std::printf(
            "run %d: raw round trip %6.1f us (before %6.1f, after %6.1f), WF and read-back %8.1f ms, bound "
            "%8.1f ms, ratio %5.2f%s\n",
            run + 1, rttUs, beforeUs, afterUs, ms, boundMs, boundMs > 0 ? ms / boundMs : 0.0,
            ok ? "" : "  FAILED");
        measured.push_back(ms);
        bounds.push_back(boundMs);
        ratios.push_back(boundMs > 0 ? ms / boundMs : 0.0);
        if (!ok)
            break;
        // The read-back of what was just written, against raw "RF" round trips beside it.
        const double readBeforeUs = rawReadUs();
        const double readMs = timedReadMs(image);
        const double readAfterUs = rawReadUs();
        const double readRttUs = (readBeforeUs + readAfterUs) / 2;
        const double readBoundMs = blocks * readRttUs / 1000.0;
        std::printf(
            "run %d: raw RF round trip %6.1f us (before %6.1f, after %6.1f), RF proven read %8.1f ms, "
            "bound %8.1f ms, ratio %5.2f%s\n",
            run + 1, readRttUs, readBeforeUs, readAfterUs, readMs, readBoundMs,
            readBoundMs > 0 ? readMs / readBoundMs : 0.0, ok ? "" : "  FAILED");
        readMeasured.push_back(readMs);
        readBounds.push_back(readBoundMs);
        readRatios.push_back(readBoundMs > 0 ? readMs / readBoundMs : 0.0);
    }
    // Over erased blocks (loopback only: the simulated flash is set directly): every reply alike.
    std::vector<double> erasedMeasured;
    std::vector<double> erasedBounds;
    std::vector<double> erasedRatios;
    if (sim && ok) {
        QMetaObject::invokeMethod(
            sim,
            [sim, flashSize]() {
                sim->setMemory(BootloaderPersonality::Memory::Flash, QByteArray(int(flashSize), char(0xFF)));
            },
            Qt::BlockingQueuedConnection);
        const QByteArray erased(image.size(), char(0xFF));
        for (int run = 0; run < runs && ok; ++run) {
            const double beforeUs = rawReadUs();
            const double readMs = timedReadMs(erased);
            const double boundMs = blocks * (beforeUs + rawReadUs()) / 2 / 1000.0;
            erasedMeasured.push_back(readMs);
            erasedBounds.push_back(boundMs);
            erasedRatios.push_back(boundMs > 0 ? readMs / boundMs : 0.0);
        }
    }
    std::printf("measured / bound (1.0 = the bound); the bound is blocks x the raw round trips, no mandated "
                "pause; medians of the runs after the two uncounted writes\n");
    if (withStatus)
        std::printf(
            "(for comparison: one progress report's round trip to the host thread, median: %.1f us)\n",
            statusRoundTripUs(client, rawSamples));
    // The figure: the median of the runs' own ratios (each run against its own bound).
    // Beside each median, the worst run.
    std::printf("%-52s %9.1f ms   bound %9.1f ms   ratio %5.2f   worst run %9.1f ms, ratio %5.2f\n",
                "WF blocks and their read-back", median(measured), median(bounds), median(ratios),
                worst(measured), worst(ratios));
    std::printf("%-52s %9.1f ms   bound %9.1f ms   ratio %5.2f   worst run %9.1f ms, ratio %5.2f\n",
                "RF proven read, distinct blocks", median(readMeasured), median(readBounds),
                median(readRatios), worst(readMeasured), worst(readRatios));
    if (!erasedMeasured.empty()) {
        std::printf("%-52s %9.1f ms   bound %9.1f ms   ratio %5.2f   worst run %9.1f ms, ratio %5.2f\n",
                    "RF proven read, erased blocks (all alike)", median(erasedMeasured), median(erasedBounds),
                    median(erasedRatios), worst(erasedMeasured), worst(erasedRatios));
        // Per block, as measured: what a block costs beyond its lockstep bound is the proof's (on
        // loopback, the wait for a free length of the proof's pool).
        const double distinctMs = median(readMeasured) / blocks;
        const double erasedMs = median(erasedMeasured) / blocks;
        const int distinct = 256 + 128 + 64;
        const int erasedBlocks = 768 + 960;
        const double proofMs = distinct * qMax(0.0, distinctMs - median(readBounds) / blocks) +
                               erasedBlocks * qMax(0.0, erasedMs - median(erasedBounds) / blocks);
        const double backupMs =
            distinct * distinctMs + erasedBlocks * erasedMs + 1900.0 * FwPlatform::delayScale();
        const double share = backupMs > 0 ? proofMs / backupMs : 0.0;
        std::printf("%-52s %9.1f ms   of %9.1f ms  = %4.1f %%, bound 10 %%, ratio %5.2f\n",
                    "proof in a whole panel backup (worked out)", proofMs, backupMs, 100.0 * share,
                    share / 0.10);
    }

    // A device whose three memories are 90 % erased, as most are (loopback only: the memories are set
    // directly): its first tenth distinct, the rest erased. Read requests per 1024-byte block and the
    // time of reading all three, against the lockstep bound of one raw "RF" round trip per block; on
    // a clean link and with every read reply copied once.
    struct ErasedFigure
    {
        double ms = 0;
        double boundMs = 0;
        double ratio = 0;
        double requestsPerBlock = 0;
        double worstMs = 0;
        double worstRatio = 0;
    };
    QList<QPair<QString, ErasedFigure>> mostlyErased;
    int erasedBlocksRead = 1;
    if (sim && ok) {
        auto tenthDistinct = [](quint32 size, quint32 seed) {
            const int distinct = int(size / 10 / 1024 * 1024);
            QByteArray bytes(int(size), char(0xFF));
            for (quint32 i = 0, x = seed; i < quint32(distinct); ++i) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                bytes[int(i)] = char(x & 0xFF);
            }
            return bytes;
        };
        const QByteArray flashBytes = tenthDistinct(quint32(image.size()), 11u);
        const QByteArray eepromBytes = tenthDistinct(eepromSize, 12u);
        const QByteArray qspiBytes = tenthDistinct(qspiSize, 13u);
        QMetaObject::invokeMethod(
            sim,
            [&]() {
                sim->setMemory(BootloaderPersonality::Memory::Flash, flashBytes);
                sim->setMemory(BootloaderPersonality::Memory::Eeprom, eepromBytes);
                sim->setMemory(BootloaderPersonality::Memory::Qspi, qspiBytes);
            },
            Qt::BlockingQueuedConnection);
        const QList<quint16> readCodes{kReadFlash, BootloaderCommand::Code('R', 'E'), quint16(0x0246)};
        auto copyReplies = [&](int copies, int paceMs) {
            QMetaObject::invokeMethod(
                sim,
                [&]() {
                    for (quint16 code : readCodes) {
                        BootloaderFault fault;
                        fault.copies = copies;
                        fault.paceMs = paceMs;
                        sim->setFault(code, fault);
                    }
                },
                Qt::BlockingQueuedConnection);
        };
        auto readRequests = [&]() {
            int n = 0;
            for (quint16 code : readCodes)
                n += sim->requestCount(code);
            return n;
        };
        const int erasedBlocks = (flashBytes.size() + eepromBytes.size() + qspiBytes.size()) / 1024;
        erasedBlocksRead = erasedBlocks;
        QByteArray flashBack(flashBytes.size(), '\0');
        QByteArray eepromBack(eepromBytes.size(), '\0');
        QByteArray qspiBack(qspiBytes.size(), '\0');
        // On loopback, and with each reply 2 ms on its way as from a device on a LAN (the raw round
        // trips of the bound are then measured with those 2 ms too, as the simulator's timers keep
        // them): a loopback round trip is faster than the proof's pool of lengths lets requests go
        // (all its lengths used within the copy window).
        const QList<QPair<int, int>> links{{0, 0}, {1, 0}, {0, 2}, {1, 2}};
        for (const auto& link : links) {
            const int copies = link.first;
            const int paceMs = link.second;
            std::vector<double> ms, bounds, ratios, perBlock;
            for (int run = 0; run < runs && ok; ++run) {
                // The raw round trips without copies: a copy would answer the next raw request.
                copyReplies(0, paceMs);
                const double beforeUs = rawReadUs();
                copyReplies(copies, paceMs);
                const int requestsBefore = readRequests();
                newSession();
                QElapsedTimer timer;
                timer.start();
                ok = runInClient(client, [&](DeviceFirmwareUpdater* c) {
                    return c->ReadDeviceFlash(kFlashStart, quint32(flashBack.size()),
                                              reinterpret_cast<quint8*>(flashBack.data())) &&
                           c->ReadDeviceEeprom(0, quint32(eepromBack.size()),
                                               reinterpret_cast<quint8*>(eepromBack.data())) &&
                           c->ReadDeviceQspi(0, quint32(qspiBack.size()),
                                             reinterpret_cast<quint8*>(qspiBack.data()));
                });
                const double readMs = double(timer.nsecsElapsed()) / 1e6;
                ok = ok && flashBack == flashBytes && eepromBack == eepromBytes && qspiBack == qspiBytes;
                const int requests = readRequests() - requestsBefore;
                copyReplies(0, paceMs);
                const double afterUs = rawReadUs();
                copyReplies(0, 0);
                const double boundMs = erasedBlocks * (beforeUs + afterUs) / 2 / 1000.0;
                ms.push_back(readMs);
                bounds.push_back(boundMs);
                ratios.push_back(boundMs > 0 ? readMs / boundMs : 0.0);
                perBlock.push_back(double(requests) / erasedBlocks);
            }
            const QString name = QStringLiteral("%1%2").arg(
                QLatin1String(copies ? "every read reply copied once" : "clean link"),
                paceMs ? QStringLiteral(", replies %1 ms late").arg(paceMs) : QStringLiteral(", loopback"));
            if (!ok)
                std::printf("90 %% erased memories, %s: FAILED\n", qPrintable(name));
            ErasedFigure figure;
            figure.ms = median(ms);
            figure.boundMs = median(bounds);
            figure.ratio = median(ratios);
            figure.requestsPerBlock = median(perBlock);
            figure.worstMs = worst(ms);
            figure.worstRatio = worst(ratios);
            mostlyErased << qMakePair(name, figure);
        }
    }
    for (const auto& f : mostlyErased) {
        std::printf(
            "%-75s %9.1f ms   bound %9.1f ms   ratio %5.2f   %.3f read requests per block   worst run "
            "%9.1f ms, ratio %5.2f\n",
            qPrintable(QStringLiteral("90 % erased memories, ") + f.first), f.second.ms, f.second.boundMs,
            f.second.ratio, f.second.requestsPerBlock, f.second.worstMs, f.second.worstRatio);
        // The same share of a whole panel backup, from this link's figure.
        const double perBlock = f.second.ms - f.second.boundMs;
        const int panelBlocks = 1024 + 128 + 1024;
        const double proofMs = panelBlocks * qMax(0.0, perBlock) / erasedBlocksRead;
        const double backupMs =
            panelBlocks * f.second.ms / erasedBlocksRead + 1900.0 * FwPlatform::delayScale();
        const double share = backupMs > 0 ? proofMs / backupMs : 0.0;
        std::printf("%-75s %9.1f ms   of %9.1f ms  = %4.1f %%, bound 10 %%, ratio %5.2f\n",
                    qPrintable(QStringLiteral("  proof in a whole panel backup so, worked out")), proofMs,
                    backupMs, 100.0 * share, share / 0.10);
    }

    // Fast links: every reply leaves 0.5, 1, 2 or 5 ms after its request (the device busy meanwhile, and
    // the raw round trips of the bound meet the same delay). A length stays busy for the copy window
    // after its answer, so a read this fast runs through hundreds of them: a 1 MiB read of distinct
    // blocks, and a 256-block flash write with its read-back (the flash erased before each run). The
    // bound is the lockstep time itself, the mean raw round trip per exchange: the device's delay has
    // a long tail (a sleep that overshoots), which a median leaves out.
    struct FastFigure
    {
        QString name;
        double ms = 0;
        double boundMs = 0;
        double ratio = 0;
        double requestsPerBlock = 0;
        double worstMs = 0;
        double worstRatio = 0;
    };
    QList<FastFigure> fast;
    if (sim && ok) {
        const int fastRuns = qMin(runs, 5);
        const int readBlocks = 1024;
        const int writeBlocks = 256;
        QByteArray distinct(readBlocks * 1024, '\0');
        for (quint32 i = 0, x = 88172645u; i < quint32(distinct.size()); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            distinct[int(i)] = char(x & 0xFF);
        }
        const QByteArray written = distinct.left(writeBlocks * 1024);
        // The raw writes of the bound go to the spare block past the 1 MiB.
        const QByteArray spareWrite =
            writeBlock(kFlashStart + quint32(distinct.size()), QByteArray(1024, char(0x5A)));
        auto rawWriteUs = [&]() {
            return rawRoundTrips(pc, device, devicePort, spareWrite, kWriteFlashReply, rawSamples).mean;
        };
        auto lockstepReadUs = [&]() {
            return rawRoundTrips(pc, device, devicePort, rawRead, kReadFlash, rawSamples).mean;
        };
        QByteArray readBack(distinct.size(), '\0');
        auto setDelayUs = [&](int us) {
            QMetaObject::invokeMethod(
                sim,
                [&, us]() {
                    for (quint16 code : {kReadFlash, kWriteFlash}) {
                        BootloaderFault fault;
                        fault.delayUs = us;
                        sim->setFault(code, fault);
                    }
                },
                Qt::BlockingQueuedConnection);
        };
        auto setFlash = [&](const QByteArray& bytes) {
            QMetaObject::invokeMethod(
                sim, [&]() { sim->setMemory(BootloaderPersonality::Memory::Flash, bytes); },
                Qt::BlockingQueuedConnection);
        };
        auto readRequests = [&]() {
            int n = 0;
            QMetaObject::invokeMethod(
                sim, [&]() { n = sim->requestCount(kReadFlash); }, Qt::BlockingQueuedConnection);
            return n;
        };
        for (int delayUs : {500, 1000, 2000, 5000}) {
            const QString late = QStringLiteral("replies %1 ms late").arg(double(delayUs) / 1000.0);
            setDelayUs(delayUs);
            std::vector<double> ms, bounds, ratios, perBlock;
            setFlash(distinct);
            for (int run = 0; run < fastRuns && ok; ++run) {
                const double beforeUs = lockstepReadUs();
                const int requestsBefore = readRequests();
                newSession();
                QElapsedTimer timer;
                timer.start();
                ok = runInClient(client,
                                 [&](DeviceFirmwareUpdater* c) {
                                     return c->ReadDeviceFlash(kFlashStart, quint32(readBack.size()),
                                                               reinterpret_cast<quint8*>(readBack.data()));
                                 }) &&
                     readBack == distinct;
                const double readMs = double(timer.nsecsElapsed()) / 1e6;
                const int requests = readRequests() - requestsBefore;
                const double boundMs = readBlocks * (beforeUs + lockstepReadUs()) / 2 / 1000.0;
                ms.push_back(readMs);
                bounds.push_back(boundMs);
                ratios.push_back(boundMs > 0 ? readMs / boundMs : 0.0);
                perBlock.push_back(double(requests) / readBlocks);
            }
            // The figure of the runs measured so far, which are then forgotten.
            auto figure = [&](const QString& what) {
                fast << FastFigure{what + late + (ok ? QString() : QStringLiteral(": FAILED")),
                                   median(ms),
                                   median(bounds),
                                   median(ratios),
                                   median(perBlock),
                                   worst(ms),
                                   worst(ratios)};
                ms.clear();
                bounds.clear();
                ratios.clear();
                perBlock.clear();
            };
            figure(QStringLiteral("1 MiB proven read, "));
            for (int run = 0; run < fastRuns && ok; ++run) {
                setFlash(QByteArray(int(flashSize), char(0xFF)));
                const double beforeUs = rawWriteUs() + lockstepReadUs();
                const int requestsBefore = readRequests();
                newSession();
                QElapsedTimer timer;
                timer.start();
                ok = runInClient(client, [&](DeviceFirmwareUpdater* c) {
                    return c->WriteDeviceFlash(reinterpret_cast<const quint8*>(written.constData()),
                                               quint32(written.size()));
                });
                const double writeMs = double(timer.nsecsElapsed()) / 1e6;
                const int requests = readRequests() - requestsBefore;
                const double boundMs =
                    writeBlocks * (beforeUs + rawWriteUs() + lockstepReadUs()) / 2 / 1000.0;
                ms.push_back(writeMs);
                bounds.push_back(boundMs);
                ratios.push_back(boundMs > 0 ? writeMs / boundMs : 0.0);
                perBlock.push_back(double(requests) / writeBlocks);
            }
            figure(QStringLiteral("256 blocks written and read back, "));
        }
        setDelayUs(0);
    }
    for (const FastFigure& f : fast)
        std::printf(
            "%-75s %9.1f ms   bound %9.1f ms   ratio %5.2f   %.3f read requests per block   worst run "
            "%9.1f ms, ratio %5.2f\n",
            qPrintable(f.name), f.ms, f.boundMs, f.ratio, f.requestsPerBlock, f.worstMs, f.worstRatio);

    if (firmware && ok) {
        // Erase, blocks, two start words and their 8-byte read: one round trip each; the blocks' read-back:
        // one "RF" round trip each; and three mandated pauses of 1500 ms.
        const double rttUs = rawRoundTripUs(pc, device, devicePort, rawRequest, kWriteFlashReply, rawSamples);
        const double readRttUs = rawReadUs();
        QString error;
        QElapsedTimer timer;
        timer.start();
        ok = runInClient(client, [&](DeviceFirmwareUpdater* c) {
            return c->WriteDeviceFirmware(reinterpret_cast<const quint8*>(image.constData()),
                                          quint32(image.size()), &error);
        });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        printFigure("firmware write (erase, blocks, read-back, start words)", ms,
                    ((blocks + 4) * rttUs + blocks * readRttUs) / 1000.0 +
                        3 * 1500.0 * FwPlatform::delayScale());
    }
    if (sim) {
        QMetaObject::invokeMethod(sim, &BootloaderPersonality::stop, Qt::BlockingQueuedConnection);
        simThread.quit();
        simThread.wait();
    }
    siteSim.reset(); // ends the simulated bootloader's process
    std::fflush(stdout);
    // The library's threads live on to the end of the process, as they do in the program.
    std::_Exit(ok ? 0 : 1);
}
