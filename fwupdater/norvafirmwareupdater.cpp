#include "norvafirmwareupdater.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "devicefirmwareupdater.h"
#include "firmwarefile.h"
#include "fwplatform.h"
#include "myudp.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QMutex>
#include <QStringList>
#include <QVector>
#include <QWaitCondition>

#include <limits>

namespace {
constexpr int kJoinTimeoutMs = 15000;

// The mailboxes of the facades alive, and the last "B!" of those already gone: the library's own
// sends of this run, whichever facade made them.
struct AnswerRegistry
{
    QMutex mutex;
    QVector<BootloaderMailbox*> live;
    qint64 retiredLastAnswerUs = -1;
};

AnswerRegistry& answers()
{
    static AnswerRegistry registry;
    return registry;
}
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

    {
        QMutexLocker lock(&answers().mutex);
        answers().live.append(&d->mailbox);
    }
    d->client = new DeviceFirmwareUpdater(&d->mailbox);
    d->link = new MyUDP(&d->mailbox);
    DeviceFirmwareUpdater* client = d->client;
    MyUDP* link = d->link;

    connect(client, &DeviceFirmwareUpdater::SendData, link, &MyUDP::OnSendData, Qt::BlockingQueuedConnection);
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
        connect(client, SIGNAL(UpdateDeviceProcess_NewStatus(int, int, int, QString, bool, bool, bool, bool)),
                statusReceiver, statusSlot, Qt::BlockingQueuedConnection);
    connect(client, &DeviceFirmwareUpdater::StartUdpClient, link, &MyUDP::OnStartClient, Qt::AutoConnection);
    connect(client, &DeviceFirmwareUpdater::StopUdpClient, link, &MyUDP::OnStopClient, Qt::AutoConnection);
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
    {
        QMutexLocker lock(&answers().mutex);
        answers().live.removeAll(&d->mailbox);
        answers().retiredLastAnswerUs = qMax(answers().retiredLastAnswerUs, d->mailbox.LastAnswerLeftUs());
    }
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

int NorvaFirmwareUpdater::BootloaderModeWaitMs()
{
    const qint64 horizon = BootloaderMailbox::AnswerHorizonUs();
    qint64 at = FwPlatform::earlierRunsQuietAtUs(horizon);
    {
        QMutexLocker lock(&answers().mutex);
        if (answers().retiredLastAnswerUs >= 0)
            at = qMax(at, answers().retiredLastAnswerUs + horizon);
        for (BootloaderMailbox* mailbox : qAsConst(answers().live)) {
            qint64 quietAt = 0;
            if (!mailbox->BootloaderModeMayBegin(&quietAt))
                at = qMax(at, quietAt);
        }
    }
    const qint64 now = FwPlatform::nowUs();
    return at <= now ? 0 : int(qMin<qint64>((at - now + 999) / 1000, std::numeric_limits<int>::max()));
}

bool NorvaFirmwareUpdater::WaitForBootloaderMode(const std::atomic<bool>* stop)
{
    // Each step asks again: the time only ever comes nearer, unless another "B!" goes meanwhile.
    for (;;) {
        if (stop && stop->load())
            return false;
        const int ms = BootloaderModeWaitMs();
        if (ms == 0)
            return true;
        FwPlatform::pauseMs(ulong(qMin(ms, 20)));
    }
}

QString NorvaFirmwareUpdater::GetNorvaFirmwareUpdater_Version_Str()
{
    return QStringLiteral("2.0.8");
}
