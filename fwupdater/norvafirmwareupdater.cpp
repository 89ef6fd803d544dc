#include "norvafirmwareupdater.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "devicefirmwareupdater.h"
#include "myudp.h"

#include <QByteArray>
#include <QMetaType>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

namespace {
// One client and one link per process; they live until the process ends.
DeviceFirmwareUpdater* g_client = nullptr;
MyUDP* g_link = nullptr;
} // namespace

NorvaFirmwareUpdater::NorvaFirmwareUpdater(QObject* parent, QObject* sender, const char* updateSignal,
                                           const char* backupSignal, const char* restoreSignal,
                                           const char* releaseSignal, QObject* statusReceiver,
                                           const char* statusSlot)
    : QObject(parent)
{
    setParent(nullptr);
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QByteArray*>("QByteArray*");
    qRegisterMetaType<QStringList>("QStringList");

    auto* waitCondition = new QWaitCondition;
    auto* mutex = new QMutex;
    auto* lastSent = new BootloaderCommand;
    auto* lastReceived = new BootloaderCommand;
    auto* mailbox = new BootloaderMailbox(mutex, waitCondition, lastSent, lastReceived);
    g_client = new DeviceFirmwareUpdater(mailbox);
    g_link = new MyUDP(mailbox);

    connect(g_client, &DeviceFirmwareUpdater::SendData, g_link, &MyUDP::OnSendData,
            Qt::BlockingQueuedConnection);
    if (sender) {
        if (updateSignal)
            connect(sender, updateSignal, g_client,
                    SLOT(OnStartDeviceSearchAndUpdateProcess(QString, uint32_t, bool, bool, QString, QString,
                                                             QStringList)),
                    Qt::BlockingQueuedConnection);
        if (backupSignal)
            connect(
                sender, backupSignal, g_client,
                SLOT(OnStartDeviceSearchAndBackupProcess(uint32_t, bool, QString, QString, QStringList, bool,
                                                         QByteArray*, bool, QByteArray*, bool, QByteArray*)),
                Qt::BlockingQueuedConnection);
        if (restoreSignal)
            connect(
                sender, restoreSignal, g_client,
                SLOT(OnStartDeviceSearchAndRestoreProcess(uint32_t, bool, QString, QString, QStringList, bool,
                                                          QByteArray*, bool, QByteArray*, bool, QByteArray*)),
                Qt::BlockingQueuedConnection);
        if (releaseSignal)
            connect(
                sender, releaseSignal, g_client,
                SLOT(OnStartDeviceSearchAndReleaseAfterAWhile(uint32_t, bool, QString, QString, QStringList)),
                Qt::BlockingQueuedConnection);
    }
    if (statusReceiver && statusSlot)
        connect(g_client,
                SIGNAL(UpdateDeviceProcess_NewStatus(int, int, int, QString, bool, bool, bool, bool)),
                statusReceiver, statusSlot, Qt::BlockingQueuedConnection);
    connect(g_client, &DeviceFirmwareUpdater::StartUdpClient, g_link, &MyUDP::OnStartClient,
            Qt::AutoConnection);
    connect(g_client, &DeviceFirmwareUpdater::StopUdpClient, g_link, &MyUDP::OnStopClient,
            Qt::AutoConnection);
    // The client asks the announced device for its bootloader ID itself, with retries.
    connect(g_link, &MyUDP::NorvaDeviceAnnounced, g_client, &DeviceFirmwareUpdater::OnNorvaDeviceAnnounced,
            Qt::AutoConnection);
}

NorvaFirmwareUpdater::~NorvaFirmwareUpdater() = default;

bool NorvaFirmwareUpdater::CheckDevicesConfigurationFilePresence()
{
    const int result = DeviceConfs::LoadDevicesConfiguration();
    return result != 1 && result != 2;
}

QString NorvaFirmwareUpdater::GetNorvaFirmwareUpdater_Version_Str()
{
    return QStringLiteral("2.0.8");
}
