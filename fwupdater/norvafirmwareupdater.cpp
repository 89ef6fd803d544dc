#include "norvafirmwareupdater.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "devicefirmwareupdater.h"
#include "firmwarefile.h"
#include "fwleftrelease.h"
#include "fwplatform.h"
#include "myudp.h"

#include <QCoreApplication>
#include <QDir>

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QMutex>
#include <QStringList>
#include <QVector>
#include <QWaitCondition>

#include <limits>
#include <mutex>
#include <thread>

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

// The release of what the last run left in bootloader mode: once a process, by the first facade.
struct LastRun
{
    std::mutex mutex;
    bool started = false;
    std::atomic<bool> underWay{false};
    std::atomic<bool> stop{false};
    std::thread thread;
    QString report; // not yet taken
    // The last run's devices not proven out of bootloader mode: named for the next run until then.
    QVector<FwRunState::Device> unproven;
};

LastRun& lastRun()
{
    static LastRun* state = new LastRun; // its thread may outlive the statics
    return *state;
}

QString deviceText(const FwRunState::Device& d)
{
    return QStringLiteral("TZ %1 (ID %2, MAC %3)")
        .arg(QString::fromLatin1(d.model))
        .arg(d.id)
        .arg(QString::fromLatin1(d.mac));
}

QString tr(const char* text)
{
    return QCoreApplication::translate("NorvaFirmwareUpdater", text);
}

// What kept the run-state record from being written, and its cure, in the installer's words.
QString troubleText(FwRunState::Trouble trouble, const QString& record, const QString& detail)
{
    using T = FwRunState::Trouble;
    switch (trouble) {
    case T::NoSpace:
        return tr("no space is left on its disk");
    case T::NoInode:
        return tr("its disk has no room for one more file: no inode is left");
    case T::Quota:
        return tr("the disk quota is used up");
    case T::ReadOnly:
        return tr("its disk is read-only");
    case T::NoRight:
        return tr("the program may not write there");
    case T::NoFolder:
        return tr("the folder cannot be reached");
    case T::Folder:
        return tr("a folder stands at the record's name, %1").arg(record);
    case T::Fifo:
        return tr("a FIFO stands at the record's name, %1").arg(record);
    case T::Link:
        return tr("a link stands at the record's name, %1, and the program never writes through it")
            .arg(record);
    case T::OtherKind:
        return tr("something that is not a file stands at the record's name, %1").arg(record);
    case T::ForeignFile:
        return tr("another user's file stands at the record's name, %1").arg(record);
    case T::LinkedFile:
        return tr("the file at the record's name, %1, has more than one name").arg(record);
    case T::Immutable:
        return tr("the record %1 is immutable or append-only").arg(record);
    case T::None:
    case T::Unnamed:
    case T::Other:
        break;
    }
    return tr("the write failed: %1").arg(detail);
}

QString cureText(FwRunState::Trouble trouble)
{
    using T = FwRunState::Trouble;
    switch (trouble) {
    case T::NoSpace:
    case T::Quota:
        return tr("Make room there, then repeat the procedure.");
    case T::NoInode:
        return tr("Remove files from that disk, then repeat the procedure.");
    case T::ReadOnly:
    case T::NoRight:
    case T::NoFolder:
        return tr("Let the program write in that folder, then repeat the procedure.");
    case T::Folder:
    case T::Fifo:
    case T::Link:
    case T::OtherKind:
    case T::ForeignFile:
    case T::LinkedFile:
        return tr("Remove it, then repeat the procedure: the program makes its record anew.");
    case T::Immutable:
        return tr("Clear that flag (chattr -i -a), then repeat the procedure.");
    case T::None:
    case T::Unnamed:
    case T::Other:
        break;
    }
    return tr("Mend that, then repeat the procedure.");
}

// The devices of this run's record that a procedure's confirmed release may drop: not those the
// last run left and the release has not proven out of bootloader mode.
QVector<FwRunState::Device> droppable()
{
    QVector<FwRunState::Device> devices = FwPlatform::runStateDevices();
    std::lock_guard<std::mutex> lock(lastRun().mutex);
    for (const FwRunState::Device& d : qAsConst(lastRun().unproven))
        devices.removeAll(d);
    return devices;
}

// After a release of the shared address: its sends change devices, so no device is put into bootloader
// mode, nor does a session start, until their window closed (they count as the last run's sends). Its
// devices are forgotten only once proven out of bootloader mode; otherwise the next run's to release.
void settleRelease(const FwLeftRelease::Result& result, const QVector<FwRunState::Device>& devices)
{
    if (result.lastSendUs >= 0) {
        FwPlatform::noteEarlierRunSendsUntil(result.lastSendUs);
        QMutexLocker registry(&answers().mutex);
        answers().retiredLastAnswerUs = qMax(answers().retiredLastAnswerUs, result.lastSendUs);
    }
    if (result.proven)
        FwPlatform::forgetRunStateDevices(devices);
}

QString releaseReport(const FwLeftRelease::Result& result, const FwRunState::Named& named)
{
    const char* const context = "NorvaFirmwareUpdater";
    if (!result.bound)
        return QCoreApplication::translate(
                   context, "The devices that the program's last run may have left in bootloader "
                            "mode were not released: the UDP port %1 of the network card %2 "
                            "cannot be bound (%3). The program will release them at its next "
                            "start.")
            .arg(FwPlatform::hostPort())
            .arg(QString::fromLatin1(named.card), result.error);
    if (!result.proven)
        return QCoreApplication::translate(
            context, "The devices that the program's last run may have left in bootloader "
                     "mode could not all be released: a device kept answering or "
                     "announcing itself. The program will try again at its next start.");
    // Named only those whose own memory was read at the shared address; the other releases counted.
    QStringList lines;
    for (const FwRunState::Device& d : result.identified)
        lines << QCoreApplication::translate(
                     context, "%1 was left in bootloader mode by the program's last run: released")
                     .arg(deviceText(d));
    const int unnamed = result.released - result.identified.size();
    if (unnamed == 1)
        lines << QCoreApplication::translate(context,
                                             "A device in bootloader mode was released (the program's "
                                             "last run may have left it there)");
    else if (unnamed > 1)
        lines << QCoreApplication::translate(context, "%1 devices in bootloader mode were released (the "
                                                      "program's last run may have left them there)")
                     .arg(unnamed);
    return lines.join(QLatin1Char('\n'));
}

QByteArray field(const QString& text)
{
    QByteArray f = text.trimmed().toLatin1();
    f.replace(' ', '_');
    return f;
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
    StartLastRunRelease();
}

void NorvaFirmwareUpdater::StartLastRunRelease()
{
    LastRun& run = lastRun();
    std::lock_guard<std::mutex> lock(run.mutex);
    if (run.started)
        return;
    run.started = true;
    const FwRunState::Named named = FwPlatform::earlierRunLeftovers();
    if (named.isEmpty())
        return;
    run.underWay = true;
    run.unproven = named.devices;
    // What the last run sent may come until its horizon: no confirmation before proves anything, no
    // device can come to the shared address after it but by this run's own "B!".
    const qint64 earlierQuietAt = FwPlatform::earlierRunsQuietAtUs(BootloaderMailbox::AnswerHorizonUs());
    run.thread = std::thread([this, named, earlierQuietAt]() {
        LastRun& r = lastRun();
        const FwLeftRelease::Result result = FwLeftRelease::run(named, &r.stop, earlierQuietAt);
        qCDebug(fwDebug).noquote() << "LAST RUN'S DEVICES IN BOOTLOADER MODE:" << result.why;
        settleRelease(result, named.devices);
        // Its sends have ended: the record says when, not a lease renewed while nothing is sent.
        if (result.bound)
            FwPlatform::noteSendsEnded();
        // Stopped (the program closes): nothing to tell, the names stay.
        const QString text = r.stop.load() && !result.proven ? QString() : releaseReport(result, named);
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            r.report = text;
            if (result.proven)
                r.unproven.clear();
        }
        r.underWay = false;
        if (!text.isEmpty())
            emit LastRunReport(text);
    });
}

NorvaFirmwareUpdater::~NorvaFirmwareUpdater()
{
    {
        // The release of the last run's devices ends first (it is bounded), its report with it.
        LastRun& run = lastRun();
        run.stop = true;
        if (run.thread.joinable() && run.thread.get_id() != std::this_thread::get_id())
            run.thread.join();
    }
    // A device this run put into bootloader mode and saw released is no longer the next run's.
    if (!DeviceFirmwareUpdater::DeviceLeftInBootloaderMode())
        FwPlatform::forgetRunStateDevices(droppable());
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

bool NorvaFirmwareUpdater::DidAnotherDeviceAnswer()
{
    return DeviceFirmwareUpdater::AnotherDeviceAnswered();
}

QString NorvaFirmwareUpdater::AnotherDeviceAnsweredText(unsigned short DeviceID, const QString& Mac,
                                                        const QString& Model)
{
    return FwIdentity::anotherDeviceText(FwIdentity::makeTarget(DeviceID, Mac, Model, 0));
}

int NorvaFirmwareUpdater::BootloaderModeWaitMs()
{
    // Nothing is put into bootloader mode while the last run's devices are being released.
    if (lastRun().underWay.load())
        return 50;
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

bool NorvaFirmwareUpdater::NoteBootloaderModeCommand(unsigned short DeviceID, const QString& Mac,
                                                     const QString& Model, const QString& DeviceIp,
                                                     const QString& LocalNetworkCardIp, QString* Refusal,
                                                     quint32 SettingsImageSize)
{
    // The next procedure is for this device only once it is noted.
    FwPlatform::clearProcedureTarget();
    // Never before the last run's devices are out of bootloader mode (bounded: the release's own
    // limit).
    while (lastRun().underWay.load())
        FwPlatform::pauseMs(20);
    // The device of the procedure before was seen released: the record names it no more.
    if (!DeviceFirmwareUpdater::DeviceLeftInBootloaderMode())
        FwPlatform::forgetRunStateDevices(droppable());
    FwRunState::Device device;
    device.id = DeviceID;
    device.mac = field(Mac);
    device.model = field(Model);
    device.ip = field(DeviceIp);
    QString why;
    FwRunState::Trouble trouble = FwRunState::Trouble::Other;
    if (FwPlatform::noteBootloaderModeDevice(field(LocalNetworkCardIp), device, &why, &trouble)) {
        FwPlatform::setProcedureTarget(FwIdentity::makeTarget(DeviceID, Mac, Model, SettingsImageSize));
        return true;
    }
    qCDebug(fwDebug).noquote() << "590 REFUSED:" << why;
    if (!Refusal)
        return false;
    const QString folder = QDir::toNativeSeparators(FwPlatform::runStateFolder());
    if (trouble == FwRunState::Trouble::Unnamed) {
        *Refusal = tr("The procedure was not started: the program cannot name the device in its record of "
                      "the devices it puts into bootloader mode (its MAC address, model or address is not "
                      "known). Run a discovery, then repeat the procedure.");
        return false;
    }
    const QString record =
        QDir::toNativeSeparators(QDir(FwPlatform::runStateFolder()).filePath(FwRunState::fileName()));
    *Refusal = tr("The procedure was not started: the program cannot write its record of the devices it puts "
                  "into bootloader mode in its folder %1 (%2). %3")
                   .arg(folder, troubleText(trouble, record, why), cureText(trouble));
    return false;
}

QString NorvaFirmwareUpdater::TakeLastRunReport()
{
    LastRun& run = lastRun();
    std::lock_guard<std::mutex> lock(run.mutex);
    QString text;
    text.swap(run.report);
    return text;
}

bool NorvaFirmwareUpdater::LastRunReleaseUnderWay()
{
    return lastRun().underWay.load();
}

bool NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(const QString& LocalNetworkCardIp, int BoundMs,
                                                      const std::atomic<bool>* Stop,
                                                      const std::function<void(int)>& SecondsLeft)
{
    const qint64 end = FwPlatform::nowUs() + qint64(qMax(0, BoundMs)) * 1000;
    int shown = -1;
    auto tell = [&](int left) {
        if (SecondsLeft && left != shown) {
            shown = left;
            SecondsLeft(left);
        }
    };
    // The release holds the host port, and listens until no device announces anyway.
    while (LastRunReleaseUnderWay()) {
        const qint64 now = FwPlatform::nowUs();
        if ((Stop && Stop->load()) || now >= end)
            return false;
        tell(int((end - now + 999999) / 1000000));
        FwPlatform::pauseMs(20);
    }
    const QVector<FwRunState::Device> ours = droppable();
    if (!DeviceFirmwareUpdater::AnotherDeviceAnswered() || ours.isEmpty()) {
        QString why;
        const int left = int(qMax<qint64>(0, (end - FwPlatform::nowUs()) / 1000));
        const bool quiet = FwAnnouncementQuiet::waitUntilQuiet(LocalNetworkCardIp, left, Stop, tell, &why);
        qCDebug(fwDebug).noquote() << "WAIT UNTIL NO DEVICE ANNOUNCES:" << why;
        return quiet;
    }
    // The session's own "B!" may have taken another announcing device to the shared address as well,
    // and its ending sent a release there once, and once after a flush: a lost one leaves that device
    // for the next session to meet. So the shared address is released in turns until no device
    // answers there and none announces, before the next 590; an announcer is not answered.
    FwRunState::Named named;
    named.card = LocalNetworkCardIp.toLatin1();
    named.devices = ours;
    // No copy of this run's "B!" can move a device after this.
    const qint64 quietAt = FwPlatform::nowUs() + qint64(BootloaderModeWaitMs()) * 1000;
    std::atomic<bool> halt{false};
    FwLeftRelease::Result result;
    auto release = [&]() {
        result = FwLeftRelease::run(named, &halt, quietAt, FwLeftRelease::Announcers::LeftAlone);
    };
    if (FwPlatform::virtualClock()) {
        release();
    } else {
        std::atomic<bool> done{false};
        std::thread worker([&]() {
            release();
            done = true;
        });
        while (!done.load()) {
            const qint64 now = FwPlatform::nowUs();
            if ((Stop && Stop->load()) || now >= end)
                halt = true;
            else
                tell(int((end - now + 999999) / 1000000));
            FwPlatform::pauseMs(20);
        }
        worker.join();
    }
    qCDebug(fwDebug).noquote() << "SHARED ADDRESS RELEASED BEFORE THE NEXT DEVICE:" << result.why;
    settleRelease(result, ours);
    return result.proven && !(Stop && Stop->load());
}

QString NorvaFirmwareUpdater::GetNorvaFirmwareUpdater_Version_Str()
{
    return QStringLiteral("2.0.8");
}
