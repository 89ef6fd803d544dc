// Firmware update of several devices, one after the other: one file for chosen devices of one model
// (with the "update_batch_error" report), or one file per model. Each device is found again after the
// one before, whose update took the device network over.
#include "network/norvanetwork.h"

#include "common/genlib_firmware.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/logmessageerror.h"
#include "platform/platformdelay.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <QScopeGuard>

#include <algorithm>

namespace {

const char kReport[] = "update_batch_error";
constexpr uint32_t kDeviceWaitSeconds = 50;

// What the installer chose that may be updated: device IDs, never a device not yet initialised.
QList<unsigned short> chosenIds(const QList<unsigned short>& ids)
{
    QList<unsigned short> out;
    for (const unsigned short id : ids) {
        if (id != NorvaDevice::NotInitializedId)
            out << id;
    }
    return out;
}

} // namespace

bool NorvaNetwork::UpdateBatchDevice(const NorvaDevice& device, const QString& path, bool erase, int position,
                                     int count, bool* leftInBootloaderMode, bool* anotherAnswered,
                                     QString* failure, bool* refused)
{
    *leftInBootloaderMode = false;
    *anotherAnswered = false;
    *refused = false;
    failure->clear();
    const unsigned short id = device.DeviceID;
    if (IsRpiModel(device.ModelID)) {
        qDebug() << "ID: " << id;
        emit ResetMainWindow();
        const bool ok = OnPutDeviceInBootloaderModeAndStartUpdateBatchProcessRPI(id, path, position, count);
        GiveUpDeviceNetwork(false);
        PlatformDelay::sleepMs(10);
        ResetArpTable();
        PlatformDelay::sleepMs(2000);
        return ok;
    }
    const QByteArray frame = BootloaderModeFrame(id, 0);
    const QString address = device.ConfigurationIpAddress_Str;
    ResetArpTable();
    // Not while a copy of the last device's "B!" may still take this one to the shared address
    // unheard (a close ends the wait, and then nothing is sent).
    const bool waited = WaitForBootloaderModeShown();
    const bool mayEnter = waited && NoteBootloaderModeDevice(device);
    // No 590 goes (the refused note has said why): no device to wait for.
    if (waited && !mayEnter) {
        *refused = true;
        return false;
    }
    m_firmwareUpdateUnderWay = true;
    for (int i = 0; mayEnter && i < 3; ++i) {
        SendWithoutAnswer(frame, address);
        PlatformDelay::sleepMs(10);
    }
    const QString localIp = CardInUseAddress();
    GiveUpDeviceNetwork(true);
    qDebug() << "ID = " + QString::number(id);
    qDebug() << "IP = " + address;
    ResetArpTable();
    PlatformDelay::sleepMs(250);
    LogMessageError* log = LogMessageError::GetInstance();
    log->TakeProcedureFailure();
    const bool updated = emit StartDeviceSearchAndUpdateProcess(path, kDeviceWaitSeconds, erase, false,
                                                                localIp, QString(), QStringList());
    m_firmwareUpdateUnderWay = false;
    *failure = log->TakeProcedureFailure();
    *leftInBootloaderMode = !updated && NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode();
    *anotherAnswered = !updated && AnotherDeviceAnswered();
    return updated;
}

bool NorvaNetwork::FindNextBatchDevice(unsigned short id, const QString& description)
{
    QString errorText;
    bool found = DiscoveryProcedure(2, {id}, QString(), QStringList(), false, false, &errorText);
    if (!found) {
        PlatformDelay::sleepMs(500);
        found = DiscoveryProcedure(2, {id}, QString(), QStringList(), false, false, &errorText);
    }
    if (!found) {
        qDebug() << "STOOOOP!";
        HideMainProgress();
        emit CloseUpdateOneOrMoreDeviceForm();
        emit ViewMessageBox(
            tr("Error on Device id: ") + QString::number(id) + tr("\nDescription: ") + description, 3);
        return false;
    }
    PlatformDelay::sleepMs(100);
    PauseOnWaitCondition(300);
    if (m_devices->GetDeviceList()->size() > 1) {
        qDebug() << "STOOOOP! (2)";
        HideMainProgress();
        emit CloseUpdateOneOrMoreDeviceForm();
        emit ViewMessageBox(tr("General error during the update procedure"), 3);
        return false;
    }
    return true;
}

void NorvaNetwork::OnUpdateDevicesEmitted(QList<QString> devices, QString path, bool erase_device)
{
    // Whatever ends the procedure ends the countdown of a wait with it.
    const auto countdownEnds = qScopeGuard([this] { EndBootloaderModeCountdown(); });
    const QString report = QString::fromLatin1(kReport);
    LogMessageError* log = LogMessageError::GetInstance();
    log->DeleteLogFiles(report);
    log->CreateLogFiles(report, true);
    if (path.isEmpty()) {
        emit CloseUpdateOneOrMoreDeviceForm();
        return;
    }
    QList<unsigned short> ids;
    for (const QString& text : devices) {
        bool ok = false;
        const uint id = text.trimmed().toUInt(&ok, 10);
        if (ok && id < NorvaDevice::NotInitializedId)
            ids << static_cast<unsigned short>(id);
    }
    if (ids.isEmpty()) {
        emit ViewMessageBox(tr("No device was chosen: nothing was updated."), 2);
        emit CloseUpdateOneOrMoreDeviceForm();
        return;
    }
    // A file the library would refuse sends no device into bootloader mode.
    const QString refusal = FirmwareFileRefusal(path);
    if (!refusal.isEmpty()) {
        emit ViewMessageBox(refusal, 3);
        emit CloseUpdateOneOrMoreDeviceForm();
        return;
    }
    const QString name = path.split(QLatin1Char('/')).last();
    if (!emit ViewMessageBox_YesOrNo(QStringLiteral("Lumaq Revura"),
                                     tr("The device will be upgrade with FW Version : ") + name +
                                         tr(", are you sure to continue?"),
                                     2)) {
        emit CloseUpdateOneOrMoreDeviceForm();
        return;
    }

    // What the list says of each chosen device now; the devices are found again one by one.
    QHash<unsigned short, NorvaDevice> known;
    {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            if (!known.contains(d.DeviceID))
                known.insert(d.DeviceID, d);
        }
    }
    QStringList failed;
    QStringList inBootloader;
    QStringList answeredByAnother;
    QStringList notDoneForAnnouncements;
    auto failedRow = [&](unsigned short target, const NorvaDevice& device, bool found, const QString& reason) {
        const QString idText = QString::number(target);
        const QString dash = QStringLiteral("-");
        failed << idText + QStringLiteral(" - ") + device.Description;
        log->AppendDeviceRow(report, idText, found ? device.IpAddress_Str : dash, found ? device.MacAddress_Str : dash,
                             device.Description,
                             QStringLiteral("TZ ") + GENLIB__GetDeviceModelNameFromModelID(device.ModelID), reason);
    };
    const int count = ids.size();
    for (int position = 1;; ++position) {
        const unsigned short target = ids.takeFirst();
        NorvaDevice device = known.value(target);
        const bool found =
            LocateReleasingOthers([target](const NorvaDevice& d) { return d.DeviceID == target; }, &device);
        // The file is decided before the device is touched.
        const QString problem = found ? FirmwareFileProblem(device.ModelID, path) : tr("device not found");
        bool updated = false;
        bool left = false;
        bool anotherAnswered = false;
        bool refused = false;
        QString failure = problem;
        if (problem.isEmpty())
            updated = UpdateBatchDevice(device, path, erase_device, position, count, &left, &anotherAnswered,
                                        &failure, &refused);
        else
            qDebug() << "ERROR IN NorvaNetwork::OnUpdateDevicesEmitted: device" << target << problem;
        // The wait before the next bootloader-road device runs from here: counted down meanwhile.
        if (problem.isEmpty() && !IsRpiModel(device.ModelID) &&
            std::any_of(ids.cbegin(), ids.cend(), [&](unsigned short id) {
                return known.contains(id) && !IsRpiModel(known.value(id).ModelID);
            }))
            BeginBootloaderModeCountdown();
        if (left)
            inBootloader << QString::number(target) + QStringLiteral(" - ") + device.Description;
        if (!updated)
            failedRow(target, device, found, failure);
        if (anotherAnswered)
            answeredByAnother << QString::number(target) + QStringLiteral(" - ") + device.Description;
        // The record can name no device: none further is asked, and the refusal's box is the batch's
        // last word (nothing "completed").
        if (refused) {
            HideMainProgress();
            emit CloseUpdateOneOrMoreDeviceForm();
            return;
        }
        if (ids.isEmpty())
            break;
        // A device that announces itself now would take the next session's "B!" as well: the next
        // device goes into bootloader mode only once none announces any more. Past the wait, the
        // devices of the update library are not done; the 8116/8117 need no bootloader mode.
        auto bootloaderRoad = [&](unsigned short rest) { return !IsRpiModel(known.value(rest).ModelID); };
        const bool libraryRan = found && problem.isEmpty() && !IsRpiModel(device.ModelID);
        if (libraryRan && std::any_of(ids.cbegin(), ids.cend(), bootloaderRoad) &&
            !WaitUntilNoDeviceAnnouncesShown()) {
            for (const unsigned short rest : qAsConst(ids)) {
                if (!bootloaderRoad(rest))
                    continue;
                const NorvaDevice d = known.value(rest);
                failedRow(rest, d, known.contains(rest), StillAnnouncingReason());
                notDoneForAnnouncements << QString::number(rest) + QStringLiteral(" - ") + d.Description;
            }
            ids.erase(std::remove_if(ids.begin(), ids.end(), bootloaderRoad), ids.end());
            if (ids.isEmpty())
                break;
        }
        if (!FindNextBatchDevice(ids.first(), known.value(ids.first()).Description))
            return;
    }

    HideMainProgress();
    emit ViewMessageBox(tr("Update Device(s) completed!"), 1);
    if (!failed.isEmpty()) {
        QString links = FailureReportLinks(report);
        if (!answeredByAnother.isEmpty())
            links += RichParagraph(AnotherDeviceAnsweredText(answeredByAnother));
        if (!notDoneForAnnouncements.isEmpty())
            links += RichParagraph(StillAnnouncingText(notDoneForAnnouncements));
        if (!inBootloader.isEmpty())
            links += RichParagraph(LeftInBootloaderModeText(inBootloader));
        emit ViewMessageBox(links, 5);
    }
    emit CloseUpdateOneOrMoreDeviceForm();
}

void NorvaNetwork::OnUpdateMultiDevicesEmitted(QList<unsigned short> devices,
                                               QMap<unsigned short, QString> paths, bool erase_device)
{
    // Whatever ends the procedure ends the countdown of a wait with it.
    const auto countdownEnds = qScopeGuard([this] { EndBootloaderModeCountdown(); });
    const QList<unsigned short> ids = chosenIds(devices);
    if (ids.isEmpty() || paths.isEmpty()) {
        emit ViewMessageBox(tr("No device was chosen: nothing was updated."), 2);
        emit CloseUpdateOneOrMoreDeviceForm();
        return;
    }
    for (const QString& file : paths) {
        const QString refusal = FirmwareFileRefusal(file);
        if (!refusal.isEmpty()) {
            emit ViewMessageBox(refusal, 3);
            emit CloseUpdateOneOrMoreDeviceForm();
            return;
        }
    }
    QHash<unsigned short, QString> descriptions;
    QHash<unsigned short, unsigned short> models;
    {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            descriptions.insert(d.DeviceID, d.Description);
            models.insert(d.DeviceID, d.ModelID);
        }
    }
    // Devices not done because a device kept announcing itself in bootloader mode.
    QSet<unsigned short> given;
    const QString title = QStringLiteral("Lumaq Revura");
    QStringList failed;
    QStringList inBootloader;
    QStringList notDoneForAnnouncements;
    const int count = ids.size();
    for (int i = 0; i < count; ++i) {
        if (given.contains(ids.at(i)))
            continue;
        emit Show_ProgramMainWindow_ProgressDialog(true, title, true, tr("Please, wait..."), 0, 0, 0);
        if (i > 0) {
            OnStartDiscoveryProcedure();
            emit Show_ProgramMainWindow_ProgressDialog(true, title, true, tr("Please, wait..."), 0, 0, 0);
            PlatformDelay::sleepMs(100);
            PauseOnWaitCondition(300);
        }
        const unsigned short target = ids.at(i);
        NorvaDevice device;
        const bool found =
            LocateReleasingOthers([target](const NorvaDevice& d) { return d.DeviceID == target; }, &device);
        const QString file = found ? paths.value(device.ModelID) : QString();
        // A device without a usable file is not touched, and not counted as updated.
        QString problem = found ? FirmwareFileProblem(device.ModelID, file) : tr("device not found");
        if (found && file.isEmpty())
            problem = tr("no firmware file for this model");
        bool updated = false;
        bool left = false;
        bool anotherAnswered = false;
        bool refused = false;
        QString failure;
        if (problem.isEmpty())
            updated = UpdateBatchDevice(device, file, erase_device, i + 1, count, &left, &anotherAnswered,
                                        &failure, &refused);
        else
            qDebug() << "ERROR IN NorvaNetwork::OnUpdateMultiDevicesEmitted: device" << target << problem;
        // The wait before the next bootloader-road device runs from here: counted down meanwhile.
        if (problem.isEmpty() && !IsRpiModel(device.ModelID) &&
            std::any_of(ids.cbegin() + i + 1, ids.cend(), [&](unsigned short id) {
                return models.contains(id) && !IsRpiModel(models.value(id));
            }))
            BeginBootloaderModeCountdown();
        if (left)
            inBootloader << QString::number(target) + QStringLiteral(" - ") + device.Description;
        // The library's own words when another device answered in this one's place.
        if (!updated)
            failed << QString::number(target) + QStringLiteral(" - ") +
                          (found ? device.Description : descriptions.value(target)) +
                          (anotherAnswered && !failure.isEmpty() ? QStringLiteral(": ") + failure : QString());
        // The record can name no device: none further is asked; the refusal's box says why.
        if (refused) {
            HideMainProgress();
            emit CloseUpdateOneOrMoreDeviceForm();
            return;
        }
        // The next device into bootloader mode only once no device announces itself any more.
        QList<int> bootloaderLeft;
        for (int k = i + 1; k < count; ++k) {
            if (!given.contains(ids.at(k)) && !IsRpiModel(models.value(ids.at(k))))
                bootloaderLeft << k;
        }
        const bool libraryRan = found && problem.isEmpty() && !IsRpiModel(device.ModelID);
        if (libraryRan && !bootloaderLeft.isEmpty() && !WaitUntilNoDeviceAnnouncesShown()) {
            for (const int k : qAsConst(bootloaderLeft)) {
                const QString name = QString::number(ids.at(k)) + QStringLiteral(" - ") + descriptions.value(ids.at(k));
                failed << name;
                notDoneForAnnouncements << name;
                given.insert(ids.at(k));
            }
        }
    }

    HideMainProgress();
    if (failed.isEmpty())
        emit ViewMessageBox(tr("Update Device(s) completed!"), 1);
    else
        emit ViewMessageBox(tr("Update Device(s) completed with warning!\nThe following device(s) was not "
                               "updated: \n") +
                                failed.join(QLatin1Char('\n')) +
                                (notDoneForAnnouncements.isEmpty()
                                     ? QString()
                                     : QStringLiteral("\n\n") + StillAnnouncingText(notDoneForAnnouncements)) +
                                (inBootloader.isEmpty()
                                     ? QString()
                                     : QStringLiteral("\n\n") + LeftInBootloaderModeText(inBootloader)),
                            2);
    emit CloseUpdateOneOrMoreDeviceForm();
}
