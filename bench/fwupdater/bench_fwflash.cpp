// Flashing throughput of the bootloader client against the simulated bootloader on loopback, as a
// ratio to the lockstep bound measured in the same run: blocks x the raw round trip of one full block
// (a 1044-byte write answered by its reply, over a bare socket to the same peer).
//
//   bench_fwflash [kilobytes=256] [raw-round-trips=200] [nostatus]
//
// With "nostatus" the client's per-block progress reports go nowhere (no hop to the host's thread).
#include "bootloaderpersonality.h"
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
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QWaitCondition>

#include <algorithm>
#include <cstdio>

namespace {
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int kilobytes = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 256;
    const int rawTrips = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 200;
    const QString pc = QStringLiteral("127.0.77.2");
    const QString device = QStringLiteral("127.0.77.3");
    const quint16 hostPort = freePort(pc);
    const quint16 devicePort = freePort(device);

    FwPlatform::setArpFlusher([]() { return QString(); });
    FwPlatform::setHostPort(hostPort);
    FwPlatform::setDevicePort(devicePort);
    FwPlatform::setBroadcastAddress(QHostAddress(device));
    QTemporaryDir dir;
    FwPlatform::setDataFolder(dir.path());
    const quint32 flashSize = quint32(kilobytes) * 1024 + 4096;
    {
        QDir().mkpath(dir.filePath("DEVICES/BENCH"));
        QFile list(dir.filePath("DEVICES.cfg"));
        list.open(QIODevice::WriteOnly);
        list.write("1:BENCH\n");
        QFile settings(dir.filePath("DEVICES/BENCH/SETTINGS.CFG"));
        settings.open(QIODevice::WriteOnly);
        settings.write("FLASH_START_ADDRESS=08000000\nFLASH_END_ADDRESS=" +
                       QByteArray::number(0x08000000u + flashSize, 16) +
                       "\nEEPROM_SIZE=8000\nEXTERNAL_FLASH_SIZE=0\nDEVICE_MODEL=BENCH\nBOOTLOADER_ID=5\n"
                       "HARDWARE_VERSION=1\n");
    }
    if (DeviceConfs::LoadDevicesConfiguration() != 0 || !DeviceConfs::SelectByBootloaderId(5)) {
        std::fprintf(stderr, "device table not loaded\n");
        return 1;
    }

    BootloaderSimConfig config;
    config.address = QHostAddress(device);
    config.devicePort = devicePort;
    config.pcPort = hostPort;
    config.announceTarget = QHostAddress(pc);
    config.announceIntervalMs = 50;
    config.flashSize = flashSize;
    QThread simThread;
    auto* sim = new BootloaderPersonality(config);
    simThread.start();
    sim->moveToThread(&simThread);
    bool started = false;
    QMetaObject::invokeMethod(sim, &BootloaderPersonality::start, Qt::BlockingQueuedConnection, &started);
    if (!started)
        return 1;

    auto* mailbox =
        new BootloaderMailbox(new QMutex, new QWaitCondition, new BootloaderCommand, new BootloaderCommand);
    auto* client = new DeviceFirmwareUpdater(mailbox);
    auto* link = new MyUDP(mailbox);
    StatusSink sink;
    QObject::connect(client, &DeviceFirmwareUpdater::SendData, link, &MyUDP::OnSendData,
                     Qt::BlockingQueuedConnection);
    QObject::connect(client, &DeviceFirmwareUpdater::StartUdpClient, link, &MyUDP::OnStartClient);
    const bool withStatus = !(argc > 3 && QByteArray(argv[3]) == "nostatus");
    if (withStatus)
        QObject::connect(client, &DeviceFirmwareUpdater::UpdateDeviceProcess_NewStatus, &sink,
                         &StatusSink::status, Qt::BlockingQueuedConnection);
    QEventLoop wait;
    QObject::connect(link, &MyUDP::NorvaDeviceDetected, &wait, &QEventLoop::quit);
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    emit client->StartUdpClient(false, pc);
    wait.exec();
    QThread::msleep(200);

    // Raw round trip of one full block over a bare socket to the same peer.
    QUdpSocket raw;
    raw.bind(QHostAddress(pc), 0);
    const QByteArray block(1024, char(0x5A));
    BootloaderCommand h;
    h.SetCommandCode(BootloaderCommand::Code('W', 'F'));
    h.SetParam1(0x08000000);
    h.SetParam2(1024);
    const quint16 crc = BootloaderCommand::Crc16(block);
    const QByteArray datagram =
        h.ToByteArray() + block + QByteArray(1, char(crc >> 8)) + QByteArray(1, char(crc & 0xFF));
    QVector<qint64> trips;
    for (int i = 0; i < rawTrips; ++i) {
        QElapsedTimer t;
        t.start();
        raw.writeDatagram(datagram, QHostAddress(device), devicePort);
        if (!raw.waitForReadyRead(2000))
            continue;
        raw.receiveDatagram();
        trips << t.nsecsElapsed();
    }
    std::sort(trips.begin(), trips.end());
    const double rttUs = trips.isEmpty() ? 0.0 : trips.at(trips.size() / 2) / 1000.0;

    const QByteArray image(kilobytes * 1024, char(0xA5));
    QElapsedTimer timer;
    timer.start();
    const bool ok = runInClient(client, [&](DeviceFirmwareUpdater* c) {
        return c->WriteDeviceFlash(reinterpret_cast<const quint8*>(image.constData()), quint32(image.size()));
    });
    const double ms = timer.nsecsElapsed() / 1e6;
    const int blocks = kilobytes;
    const double boundMs = blocks * rttUs / 1000.0;
    std::printf("progress reports to a host thread: %s\n", withStatus ? "yes" : "no");
    std::printf("flash write: %s, %d blocks of 1024 bytes in %.1f ms (%.0f KiB/s)\n", ok ? "ok" : "FAILED",
                blocks, ms, kilobytes / (ms / 1000.0));
    std::printf("raw round trip of one block (median of %d): %.1f us; lockstep bound %.1f ms\n",
                int(trips.size()), rttUs, boundMs);
    std::printf("ratio to the lockstep bound (bound time / measured time): %.2f\n",
                ms > 0 ? boundMs / ms : 0.0);
    QMetaObject::invokeMethod(sim, &BootloaderPersonality::stop, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}
