#include "norvafirmwareupdater.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "devicefirmwareupdater.h"
#include "firmwarefile.h"
#include "myudp.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

namespace {
constexpr int kJoinTimeoutMs = 15000;
} // namespace

// What the constructor makes, owned by the facade.
struct NorvaFirmwareUpdater::Machinery
{
    QWaitCondition waitCondition;
    QMutex mutex;
    BootloaderCommand lastSent;
    BootloaderCommand lastReceived;
    BootloaderMailbox mailbox{&mutex, &waitCondition, &lastSent, &lastReceived};
    DeviceFirmwareUpdater* client = nullptr;
    MyUDP* link = nullptr;
};

NorvaFirmwareUpdater::NorvaFirmwareUpdater(QObject* parent, QObject* sender, const char* updateSignal,
                                           const char* backupSignal, const char* restoreSignal,
                                           const char* releaseSignal, QObject* statusReceiver,
                                           const char* statusSlot)
    : QObject(parent), d(new Machinery)
{
    setParent(nullptr);
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QByteArray*>("QByteArray*");
    qRegisterMetaType<QStringList>("QStringList");

    d->client = new DeviceFirmwareUpdater(&d->mailbox);
    d->link = new MyUDP(&d->mailbox);
    DeviceFirmwareUpdater* client = d->client;
    MyUDP* link = d->link;

    connect(client, &DeviceFirmwareUpdater::SendData, link, &MyUDP::OnSendData,
            Qt::BlockingQueuedConnection);
    if (sender) {
        if (updateSignal)
            connect(sender, updateSignal, client,
                    SLOT(OnStartDeviceSearchAndUpdateProcess(QString, uint32_t, bool, bool, QString, QString,
                                                             QStringList)),
                    Qt::BlockingQueuedConnection);
        if (backupSignal)
            connect(
                sender, backupSignal, client,
                SLOT(OnStartDeviceSearchAndBackupProcess(uint32_t, bool, QString, QString, QStringList, bool,
                                                         QByteArray*, bool, QByteArray*, bool, QByteArray*)),
                Qt::BlockingQueuedConnection);
        if (restoreSignal)
            connect(
                sender, restoreSignal, client,
                SLOT(OnStartDeviceSearchAndRestoreProcess(uint32_t, bool, QString, QString, QStringList, bool,
                                                          QByteArray*, bool, QByteArray*, bool, QByteArray*)),
                Qt::BlockingQueuedConnection);
        if (releaseSignal)
            connect(
                sender, releaseSignal, client,
                SLOT(OnStartDeviceSearchAndReleaseAfterAWhile(uint32_t, bool, QString, QString, QStringList)),
                Qt::BlockingQueuedConnection);
    }
    if (statusReceiver && statusSlot)
        connect(client,
                SIGNAL(UpdateDeviceProcess_NewStatus(int, int, int, QString, bool, bool, bool, bool)),
                statusReceiver, statusSlot, Qt::BlockingQueuedConnection);
    connect(client, &DeviceFirmwareUpdater::StartUdpClient, link, &MyUDP::OnStartClient,
            Qt::AutoConnection);
    connect(client, &DeviceFirmwareUpdater::StopUdpClient, link, &MyUDP::OnStopClient,
            Qt::AutoConnection);
    // The client asks the announced device for its bootloader ID itself, with retries.
    connect(link, &MyUDP::NorvaDeviceAnnounced, client, &DeviceFirmwareUpdater::OnNorvaDeviceAnnounced,
            Qt::AutoConnection);
}

NorvaFirmwareUpdater::~NorvaFirmwareUpdater()
{
    // The client first: its procedure may be sending through the link.
    const bool clientEnded = d->client->stopThread(kJoinTimeoutMs);
    const bool linkEnded = clientEnded && d->link->stopThread(kJoinTimeoutMs);
    if (!clientEnded || !linkEnded) {
        // Still running: what they share stays with the process.
        qWarning() << "NorvaFirmwareUpdater: a library thread did not end in time";
        return;
    }
    delete d->client;
    delete d->link;
    delete d;
}

void NorvaFirmwareUpdater::RequestStop()
{
    d->client->RequestStop();
}

bool NorvaFirmwareUpdater::CheckDevicesConfigurationFilePresence()
{
    const int result = DeviceConfs::LoadDevicesConfiguration();
    return result != 1 && result != 2;
}

int NorvaFirmwareUpdater::CheckFirmwareFile(const QString& FirmwarePathName, QString* ErrorText)
{
    QString failure;
    const int result = FirmwareFile::Check(FirmwarePathName, &failure);
    if (ErrorText)
        *ErrorText = failure;
    return result;
}

bool NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode()
{
    return DeviceFirmwareUpdater::DeviceLeftInBootloaderMode();
}

QString NorvaFirmwareUpdater::GetNorvaFirmwareUpdater_Version_Str()
{
    return QStringLiteral("2.0.8");
}
