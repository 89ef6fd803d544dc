#include "fwtestsupport.h"

#include "common/queuedsignalspy.h"

#include "common/testenv.h"
#include "fwskippingclock.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/myudp.h"
#include "fwupdater/norvacrypto.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QAtomicInt>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>
#include <QWaitCondition>

#include <ctime>
#include <functional>

QList<FwStatus> FwStatusRecorder::statuses() const
{
    QMutexLocker lock(&m_mutex);
    return m_statuses;
}

void FwStatusRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_statuses.clear();
}

FwStatus FwStatusRecorder::last() const
{
    QMutexLocker lock(&m_mutex);
    return m_statuses.isEmpty() ? FwStatus() : m_statuses.last();
}

QStringList FwStatusRecorder::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const FwStatus& s : m_statuses)
        out << s.text;
    return out;
}

int FwStatusRecorder::count(const QString& text) const
{
    return texts().count(text);
}

bool FwStatusRecorder::OnUpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                                       int CurrProgressBarValue, QString MessageToShow,
                                                       bool bAskQuestionToUser,
                                                       bool bAskQuestionToUserWithAlert,
                                                       bool bUpdateProcessCompleted,
                                                       bool bUpdateProcessCompleted__Esit)
{
    QMutexLocker lock(&m_mutex);
    m_statuses << FwStatus{MinProgressBarValue,     MaxProgressBarValue,          CurrProgressBarValue,
                           MessageToShow,           bAskQuestionToUser,           bAskQuestionToUserWithAlert,
                           bUpdateProcessCompleted, bUpdateProcessCompleted__Esit};
    return bAskQuestionToUser ? m_answer : false;
}

FwHost::FwHost()
{
    m_thread.start();
    moveToThread(&m_thread);
}

FwHost::~FwHost()
{
    m_thread.quit();
    m_thread.wait(10000);
}

bool FwHost::runInHostThread(const std::function<bool()>& call, int timeoutMs)
{
    m_timedOut = false;
    QEventLoop loop;
    bool result = false;
    bool finished = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto* context = new QObject;
    context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        context,
        [&, call]() {
            const bool r = call();
            QMetaObject::invokeMethod(
                &loop,
                [&, r]() {
                    result = r;
                    finished = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    guard.start(timeoutMs);
    loop.exec();
    if (!finished) {
        // Still running: keep serving status calls until it ends, so the worker is never left blocked.
        m_timedOut = true;
        QTimer last;
        last.setSingleShot(true);
        QObject::connect(&last, &QTimer::timeout, &loop, &QEventLoop::quit);
        while (!finished) {
            last.start(1000);
            loop.exec();
        }
    }
    context->deleteLater();
    return result;
}

void FwHost::nameDevice(quint16 id, const QString& mac, const QString& model, quint32 settingsImageSize)
{
    m_named = true;
    m_id = id;
    m_mac = mac;
    m_model = model;
    m_imageSize = settingsImageSize;
}

void FwHost::nameTarget()
{
    if (m_named)
        FwPlatform::setProcedureTarget(FwIdentity::makeTarget(m_id, m_mac, m_model, m_imageSize));
}

bool FwHost::update(const QString& path, uint32_t waitSeconds, bool erase, const QString& localIp,
                    int timeoutMs)
{
    nameTarget();
    return runInHostThread(
        [=]() {
            return emit StartDeviceSearchAndUpdateProcess(path, waitSeconds, erase, false, localIp, QString(),
                                                          QStringList());
        },
        timeoutMs);
}

bool FwHost::backup(uint32_t waitSeconds, const QString& localIp, bool flash, QByteArray* flashMap,
                    bool eeprom, QByteArray* eepromMap, bool qspi, QByteArray* qspiMap, int timeoutMs)
{
    nameTarget();
    return runInHostThread(
        [=]() {
            return emit StartDeviceSearchAndBackupProcess(waitSeconds, false, localIp, QString(),
                                                          QStringList(), flash, flashMap, eeprom, eepromMap,
                                                          qspi, qspiMap);
        },
        timeoutMs);
}

bool FwHost::restore(uint32_t waitSeconds, const QString& localIp, bool flash, QByteArray* flashMap,
                     bool eeprom, QByteArray* eepromMap, bool qspi, QByteArray* qspiMap, int timeoutMs)
{
    nameTarget();
    return runInHostThread(
        [=]() {
            return emit StartDeviceSearchAndRestoreProcess(waitSeconds, false, localIp, QString(),
                                                           QStringList(), flash, flashMap, eeprom, eepromMap,
                                                           qspi, qspiMap);
        },
        timeoutMs);
}

bool FwHost::release(uint32_t waitSeconds, const QString& localIp, int timeoutMs)
{
    nameTarget();
    return runInHostThread(
        [=]() {
            return emit SIGNAL_StartDeviceSearchAndReleaseAfterAWhile(waitSeconds, false, localIp, QString(),
                                                                      QStringList());
        },
        timeoutMs);
}

FwSimulatedDevice::FwSimulatedDevice(const BootloaderSimConfig& config)
{
    m_device = new BootloaderPersonality(config);
    m_thread.start();
    m_device->moveToThread(&m_thread);
    QMetaObject::invokeMethod(m_device, &BootloaderPersonality::start, Qt::BlockingQueuedConnection,
                              &m_started);
    m_device->setMemory(BootloaderPersonality::Memory::Eeprom,
                        FwTest::withFactoryMac(m_device->memory(BootloaderPersonality::Memory::Eeprom)));
    m_peer = FwSkippingClock::instance().addPeer([d = m_device]() { return d->idle(); });
}

FwSimulatedDevice::~FwSimulatedDevice()
{
    FwSkippingClock::instance().removePeer(m_peer);
    QMetaObject::invokeMethod(m_device, &BootloaderPersonality::stop, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        m_device, [d = m_device]() { delete d; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait(5000);
}

FwClientRig::FwClientRig(FwStatusRecorder* recorder)
{
    // Kept for the process's life, as the facade keeps its own.
    m_mailbox =
        new BootloaderMailbox(new QMutex, new QWaitCondition, new BootloaderCommand, new BootloaderCommand);
    m_client = new DeviceFirmwareUpdater(m_mailbox);
    m_link = new MyUDP(m_mailbox);
    QObject::connect(m_client, &DeviceFirmwareUpdater::SendData, m_link, &MyUDP::OnSendData,
                     Qt::BlockingQueuedConnection);
    QObject::connect(m_client, &DeviceFirmwareUpdater::StartUdpClient, m_link, &MyUDP::OnStartClient);
    QObject::connect(m_client, &DeviceFirmwareUpdater::StopUdpClient, m_link, &MyUDP::OnStopClient);
    QObject::connect(m_link, &MyUDP::NorvaDeviceAnnounced, m_client,
                     &DeviceFirmwareUpdater::OnNorvaDeviceAnnounced);
    if (recorder)
        QObject::connect(m_client, &DeviceFirmwareUpdater::UpdateDeviceProcess_NewStatus, recorder,
                         &FwStatusRecorder::OnUpdateDeviceProcess_NewStatus, Qt::BlockingQueuedConnection);
}

FwClientRig::~FwClientRig()
{
    disconnectDevice();
}

bool FwClientRig::connectDevice(const QString& pcAddress, int timeoutMs)
{
    QueuedSignalSpy detected(m_link, &MyUDP::NorvaDeviceDetected);
    emit m_client->StartUdpClient(false, pcAddress);
    if (!detected.wait(timeoutMs) && detected.isEmpty())
        return false;
    // Let the client take the detection (it stores the bootloader ID).
    return run([](DeviceFirmwareUpdater*) { return true; }, timeoutMs);
}

void FwClientRig::disconnectDevice()
{
    QMetaObject::invokeMethod(m_link, &MyUDP::OnStopClient, Qt::BlockingQueuedConnection);
}

bool FwClientRig::run(const std::function<bool(DeviceFirmwareUpdater*)>& call, int timeoutMs)
{
    QEventLoop loop;
    bool result = false;
    bool finished = false;
    DeviceFirmwareUpdater* client = m_client;
    QMetaObject::invokeMethod(
        client,
        [&, call, client]() {
            const bool r = call(client);
            QMetaObject::invokeMethod(
                &loop,
                [&, r]() {
                    result = r;
                    finished = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(timeoutMs);
    loop.exec();
    while (!finished) {
        // Overran: keep serving the client until it is done, then report failure.
        guard.start(1000);
        loop.exec();
        result = false;
    }
    return result;
}

namespace FwTest {
const char kPanelMac[] = "02:00:00:00:00:64";

QByteArray panelMacBytes()
{
    return QByteArray::fromHex("020000000064");
}

QByteArray withFactoryMac(QByteArray image, const QByteArray& mac)
{
    if (image.size() >= 128)
        image.replace(image.size() - 128, mac.size(), mac);
    return image;
}
namespace {
QAtomicInt g_arpFlushes(0);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeDeviceTable(const QString& dir, const QList<FwDeviceKind>& kinds)
{
    QByteArray list;
    for (int i = 0; i < kinds.size(); ++i) {
        const FwDeviceKind& k = kinds.at(i);
        list += QByteArray::number(i + 1) + ":" + k.folder.toLatin1() + "\n";
        const QByteArray settings = "FLASH_START_ADDRESS=" + QByteArray::number(k.flashStart, 16) +
                                    "\nFLASH_END_ADDRESS=" + QByteArray::number(k.flashEnd, 16) +
                                    "\nEEPROM_SIZE=" + QByteArray::number(k.eepromSize, 16) +
                                    "\nEXTERNAL_FLASH_SIZE=" + QByteArray::number(k.qspiSize, 16) +
                                    "\nDEVICE_MODEL=" + k.folder.toLatin1() +
                                    "\nBOOTLOADER_ID=" + QByteArray::number(k.bootloaderId) +
                                    "\nHARDWARE_VERSION=1\n";
        if (!writeFile(dir + QStringLiteral("/DEVICES/") + k.folder + QStringLiteral("/SETTINGS.CFG"),
                       settings))
            return false;
    }
    return writeFile(dir + QStringLiteral("/DEVICES.cfg"), list);
}

bool makeKey(const QString& dir)
{
    QByteArray key(32, '\0');
    QByteArray iv(16, '\0');
    for (auto* b : {&key, &iv}) {
        for (int i = 0; i < b->size(); ++i)
            (*b)[i] = char(QRandomGenerator::global()->bounded(256));
    }
    const QByteArray text = "AES_KEY=" + key.toHex() + "\nAES_IV=" + iv.toHex() + "\n";
    return writeFile(dir + QStringLiteral("/UPDATE_PACKAGE_KEY.CFG"), text) && NorvaCrypto::SetKey(key, iv);
}

QByteArray hexText(quint32 address, const QByteArray& data)
{
    QByteArray out;
    auto record = [&out](quint8 type, quint16 offset, const QByteArray& bytes) {
        QByteArray r;
        r.append(char(bytes.size()));
        r.append(char(offset >> 8));
        r.append(char(offset & 0xFF));
        r.append(char(type));
        r.append(bytes);
        quint8 sum = 0;
        for (char c : r)
            sum = quint8(sum + quint8(c));
        r.append(char(quint8(0x100 - sum)));
        out += ":" + r.toHex().toUpper() + "\r\n";
    };
    quint32 upper = 0xFFFFFFFF;
    for (int i = 0; i < data.size(); i += 16) {
        const quint32 a = address + quint32(i);
        if ((a >> 16) != upper) {
            upper = a >> 16;
            record(4, 0, QByteArray(1, char(upper >> 8)) + QByteArray(1, char(upper & 0xFF)));
        }
        const int n = qMin(16, qMin(data.size() - i, int(0x10000 - (a & 0xFFFF))));
        record(0, quint16(a & 0xFFFF), data.mid(i, n));
        if (n < 16)
            i -= 16 - n;
    }
    record(1, 0, QByteArray());
    return out;
}

qint64 monotonicUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QByteArray pattern(int size, quint32 seed)
{
    QByteArray out(size, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x & 0xFF);
    }
    return out;
}

QByteArray firmwareImage(int size, quint32 seed)
{
    QByteArray image = pattern(size, seed);
    image.replace(0, 8, QByteArray::fromHex("0000022001020008"));
    return image;
}

QString configureLoopback(QString* deviceAddress, quint16* hostPort, quint16* devicePort)
{
    const QString pc = TestEnv::uniqueLoopbackAddress();
    const QString device = TestEnv::uniqueLoopbackAddress();
    *deviceAddress = device;
    *hostPort = TestEnv::freeUdpPort(pc);
    *devicePort = TestEnv::freeUdpPort(device);
    FwPlatform::setArpFlusher([]() {
        g_arpFlushes.fetchAndAddRelaxed(1);
        return QString();
    });
    FwPlatform::setHostPort(*hostPort);
    FwPlatform::setDevicePort(*devicePort);
    FwPlatform::setBroadcastAddress(QHostAddress(device));
    FwPlatform::setNetworkCardsProvider([pc]() { return LocalNetworkCardList{LocalNetworkCard{"lo", pc}}; });
    FwPlatform::setDelayScale(0.01);
    return pc;
}

int arpFlushCount()
{
    return g_arpFlushes.loadRelaxed();
}

BootloaderSimConfig loopbackDevice(const QString& deviceAddress, const QString& pcAddress, quint16 hostPort,
                                   quint16 devicePort)
{
    BootloaderSimConfig c;
    c.address = QHostAddress(deviceAddress);
    c.devicePort = devicePort;
    c.pcPort = hostPort;
    c.announceTarget = QHostAddress(pcAddress);
    c.announceIntervalMs = 100;
    c.listenForBroadcasts = false;
    return c;
}
NorvaFirmwareUpdater* programFacade(FwHost* host, FwStatusRecorder* status)
{
    return new NorvaFirmwareUpdater(
        nullptr, host,
        "2StartDeviceSearchAndUpdateProcess(QString,uint32_t,bool,bool,QString,QString,QStringList)",
        "2StartDeviceSearchAndBackupProcess(uint32_t, bool, QString, QString, QStringList, bool, QByteArray "
        "*, bool, "
        "QByteArray *, bool, QByteArray *)",
        "2StartDeviceSearchAndRestoreProcess(uint32_t, bool, QString, QString, QStringList, bool, QByteArray "
        "*, "
        "bool, QByteArray *, bool, QByteArray *)",
        "2SIGNAL_StartDeviceSearchAndReleaseAfterAWhile(uint32_t, bool, QString, QString, QStringList)",
        status, "1OnUpdateDeviceProcess_NewStatus(int,int,int,QString, bool, bool, bool,bool)");
}

QByteArray bootloaderModeFrame(quint16 deviceId, quint32 job)
{
    QByteArray f(18, '\0');
    f[0] = 'C';
    f[1] = 'O';
    f[4] = char(deviceId & 0xFF);
    f[5] = char(deviceId >> 8);
    f[6] = char(590 & 0xFF);
    f[7] = char(590 >> 8);
    for (int i = 0; i < 4; ++i)
        f[8 + i] = char(job >> (8 * i));
    const quint16 crc = BootloaderPersonality::crc16(f.left(16));
    f[16] = char(crc & 0xFF);
    f[17] = char(crc >> 8);
    return f;
}
} // namespace FwTest
