// The backup of a whole site: every device's memories fetched one device after the other (the
// update library for most models, the settings image and the device's own backup file by FTP for
// the 8116/8117), compressed and handed to the backup manager, which writes the ".sbk" file.
#include "network/norvanetwork.h"

#include "backup/backuplimits.h"
#include "backup/backuprecordidentity.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/logmessageerror.h"
#include "network/tzfs_file_header_typedef.h"
#include "platform/platformdelay.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

const char kReport[] = "backup_error";
const char kBackupFileName[] = "8117_BACKUP";
constexpr uint32_t kDeviceWaitSeconds = 50;
constexpr unsigned long kRpiModeWaitMs = 10000;

enum class QspiRead
{
    Never,
    Always,
    ByFileCount, // when the device lists at least one file
};

struct BackupRule
{
    const char* model;
    int extraSeconds;
    QspiRead qspi;
};

// Models other than these take no extra seconds and read their QSPI flash by file count.
const BackupRule kRules[] = {
    {"8127", 15, QspiRead::Never},         {"8107", 15, QspiRead::ByFileCount},
    {"8101", 15, QspiRead::ByFileCount},   {"8109", 15, QspiRead::ByFileCount},
    {"8102V", 120, QspiRead::ByFileCount}, {"8113", 120, QspiRead::Always},
    {"8114", 120, QspiRead::Always},       {"8115", 120, QspiRead::Never},
    {"8118", 46, QspiRead::ByFileCount},   {"8117", 0, QspiRead::Never},
    {"8116", 0, QspiRead::Never},
};

BackupRule ruleOf(const QString& model)
{
    for (const BackupRule& rule : kRules) {
        if (model == QLatin1String(rule.model))
            return rule;
    }
    return BackupRule{"", 0, QspiRead::ByFileCount};
}

bool isFileRoad(const QString& model)
{
    return model == QLatin1String("8117") || model == QLatin1String("8116");
}

// Taken into a backup: never an 8128, the 8116/8117 only with a firmware that makes its own backup
// file, and never a device without an ID (it could not be found again by its ID).
bool isBackedUp(const NorvaDevice& d, const QString& model)
{
    const unsigned char major = d.FirmwareVersion[2], minor = d.FirmwareVersion[1],
                        patch = d.FirmwareVersion[0];
    if (model == QLatin1String("8128") || d.DeviceID == NorvaDevice::NotInitializedId)
        return false;
    if (model == QLatin1String("8117"))
        return GENLIB__FirmwareVersionAtLeast(major, minor, patch, 1, 3, 2, true);
    if (model == QLatin1String("8116"))
        return GENLIB__FirmwareVersionAtLeast(major, minor, patch, 1, 2, 0, true);
    return true;
}

QByteArray compressed(const QByteArray& raw)
{
    return raw.isEmpty() ? QByteArray() : qCompress(raw);
}

// Why a device's memories cannot go into a backup file, told before anything is compressed (the
// backup manager checks its records again, with the file's own size).
QString tooLargeForABackup(bool fileRoad, const QByteArray& flash, const QByteArray& eeprom,
                           const QByteArray& qspi)
{
    using Image = BackupLimits::Image;
    if (!BackupLimits::ImageFits(Image::Flash, quint64(flash.size()))) {
        if (!fileRoad)
            return BackupLimits::TooLarge(Image::Flash, quint64(flash.size()));
        // The flash block of an 8116/8117 is the device's own backup file.
        return NorvaNetwork::tr("backup file too large for a system backup (%1 bytes, at most %2)")
            .arg(flash.size())
            .arg(BackupLimits::MaxImageSize(Image::Flash));
    }
    if (!BackupLimits::ImageFits(Image::Eeprom, quint64(eeprom.size())))
        return BackupLimits::TooLarge(Image::Eeprom, quint64(eeprom.size()));
    if (!BackupLimits::ImageFits(Image::Qspi, quint64(qspi.size())))
        return BackupLimits::TooLarge(Image::Qspi, quint64(qspi.size()));
    return QString();
}

} // namespace

bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartBackupProcessRPI(unsigned short DeviceID,
                                                                       QByteArray* System)
{
    const QString address = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    emit ResetMainWindow();
    bool fetched = RpiBootloaderMode(DeviceID, address, 1, kRpiModeWaitMs, 1);
    if (fetched) {
        qDebug() << "bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartBackupProcessRPI(unsigned short, "
                    "QByteArray*)";
        fetched = emit DownloadFile_ViaFtp(address, QString(), QString(), ftpPort(),
                                           QString::fromLatin1(kBackupFileName), System, 0, false, true);
        // The FTP transfer can end "well" with nothing in it when the server drops the connection.
        fetched = fetched && System && !System->isEmpty();
    }
    if (!fetched) {
        ResetAndShutdown();
        return false;
    }
    RestartClientAndRelease(DeviceID);
    return true;
}

void NorvaNetwork::OnCreateSystemBackup()
{
    // Whatever ends the procedure ends the countdown of a wait with it.
    const auto countdownEnds = qScopeGuard([this] { EndBootloaderModeCountdown(); });
    const QString report = QString::fromLatin1(kReport);
    LogMessageError* log = LogMessageError::GetInstance();
    log->DeleteLogFiles(report);
    log->CreateLogFiles(report, true);

    // Selection, in the list's own order: the order of the records in the file.
    QStringList macs;
    QList<unsigned short> ids;
    QList<int> secondsOf;     // each device's share of the estimate
    QList<bool> bootloaderOf; // by its model: read in bootloader mode, or by the device protocol and FTP
    QHash<QString, NorvaDevice> chosen;
    int estimate = 0;
    {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            const QString model = GENLIB__GetDeviceModelNameFromModelID(d.ModelID);
            if (!isBackedUp(d, model))
                continue;
            macs << d.MacAddress_Str;
            ids << d.DeviceID;
            chosen.insert(d.MacAddress_Str, d);
            secondsOf << 2 + ruleOf(model).extraSeconds;
            bootloaderOf << !isFileRoad(model);
            estimate += secondsOf.last();
        }
    }
    if (ids.isEmpty()) {
        m_bDevicesJoined = false;
        emit NorvaNetworkConnected(false);
        PlatformDelay::sleepMs(200);
        m_devices->ClearDeviceList();
        emit StopClient();
        HideMainProgress();
        emit BackupError(0x400,
                         tr("The device/s on the network aren't available for backup. Please update all the "
                            "device/s with last firmware version."));
        return;
    }

    const int n = ids.size();
    // The devices still to do, by their place in the selection. A device of the file road needs no
    // bootloader mode: it is done while a bootloader-road device has to wait for the last session's
    // window, and kept for such a wait while bootloader-road devices remain. Its record, and those
    // done meanwhile, wait for their place in the file.
    QList<int> left;
    for (int i = 0; i < n; ++i)
        left << i;
    auto pickNext = [&]() { return TakeNextFillingWaits(&left, bootloaderOf); };
    // The wait seen right after this backup's last bootloader session (-1: none yet).
    int lastWindowMs = -1;
    auto waitsOf = [&](const QList<int>& order) {
        QList<bool> roads;
        for (const int i : order)
            roads << bootloaderOf.at(i);
        return BootloaderModeWaitsSeconds(roads, lastWindowMs, true);
    };
    emit CalculateTimeToFinish(estimate + waitsOf(left));
    if (!emit BackupProcessInitHeader(n)) {
        // The backup manager could not start its file and has said so.
        HideMainProgress();
        return;
    }
    auto image8117 = std::make_unique<Eeprom_Intercom_8117>();
    auto image8116 = std::make_unique<Eeprom_Intercom_8116>();
    QByteArray flash, eeprom, qspi, deviceFile;
    bool someFailed = false;
    bool module8127Failed = false;
    int records = 0;
    // Devices whose failed backup ended without a confirmed release: the next discovery may miss them.
    QStringList inBootloader;
    // Each failed device with its reason, for the closing box.
    QStringList failures;
    // Devices that another device answered in place of at the shared bootloader address, and those
    // not done because a device then kept announcing itself.
    QStringList answeredByAnother;
    QStringList notDoneForAnnouncements;
    // A backup that cannot go on: its records are dropped and the dialogs reset.
    auto stopBackup = [this](const QString& message) {
        HideMainProgress();
        emit CloseUpdateOneOrMoreDeviceForm();
        if (!message.isEmpty())
            emit ViewMessageBox(message, 3);
        emit DiscardSystemBackup();
        emit BackupError(8, QString());
    };
    struct Row
    {
        QString id, ip, mac, description, label;
    };
    auto failedRow = [&](const Row& row, const QString& reason) {
        log->AppendDeviceRow(report, row.id, row.ip, row.mac, row.description, row.label, reason);
        failures << row.id + QStringLiteral(" - ") + row.description + QStringLiteral(": ") + reason;
        someFailed = true;
    };
    // Fetched devices (their blocks compressed), held until the records before theirs are written.
    struct Held
    {
        Row row;
        bool fileRoad = false;
        QByteArray flash, eeprom, qspi;
        bool readQspi = false;
    };
    QVector<bool> settled(n, false);
    QHash<int, Held> held;
    int nextRecord = 0;
    // Writes the records whose turn in the file has come; false when the file failed: the backup
    // manager has said so, and the backup is dropped.
    auto writeSettled = [&]() {
        while (nextRecord < n && settled.at(nextRecord)) {
            const int at = nextRecord++;
            if (!held.contains(at))
                continue;
            const Held h = held.take(at);
            const BackupRecordResult result =
                emit AddDeviceToSystemBackup(h.row.mac, true, h.flash, true, h.eeprom, h.readQspi, h.qspi);
            if (result.outcome == BackupRecordResult::Outcome::FileFailed) {
                HideMainProgress();
                emit DiscardSystemBackup();
                return false;
            }
            if (result.reason.isEmpty()) {
                ++records;
                continue;
            }
            failedRow(h.row, result.reason);
            // The update library has closed a device of its road with its own final status.
            if (h.fileRoad)
                EmitClosingStatus();
        }
        return true;
    };

    int current = pickNext();
    for (int turn = 0; turn < n; ++turn) {
        const unsigned short id = ids.at(current);
        const QString mac = macs.at(current);
        // The expected end follows the devices still to do, and their waits, from now.
        if (turn > 0) {
            int seconds = secondsOf.at(current);
            for (const int i : qAsConst(left))
                seconds += secondsOf.at(i);
            emit CalculateTimeToFinish(seconds + waitsOf(QList<int>{current} + left));
        }
        NorvaDevice device = chosen.value(mac);
        const bool found =
            LocateReleasingOthers([id](const NorvaDevice& d) { return d.DeviceID == id; }, &device);
        const QString model =
            found ? GENLIB__GetDeviceModelNameFromModelID(device.ModelID) : QStringLiteral("-");
        const QString label = found ? QStringLiteral("TZ ") + model : QStringLiteral("-");
        if (turn == 0)
            emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                                       tr("Please, wait..."), 0, 0, 0);
        const bool fileRoad = isFileRoad(model);
        const bool bootloaderRoad = found && !fileRoad;
        uint32_t fileCount = 0;
        if (bootloaderRoad) {
            QVector<tzfs_file_header_typedef> files;
            GetFileListFromDevice(id, &fileCount, &files);
            const QByteArray frame = BootloaderModeFrame(0xFFFF, 0);
            // Not while a copy of the last device's "B!" may still come: it would take this one to the
            // shared address unheard. The steps above ran meanwhile; a close ends the wait, and then
            // nothing is sent.
            const bool waited = WaitForBootloaderModeShown();
            const bool mayEnter = waited && NoteBootloaderModeDevice(device);
            // The record can name no device (the refused note has said why in its box): nothing was
            // sent, and no further device is asked.
            if (waited && !mayEnter)
                return stopBackup(QString());
            for (int i = 0; mayEnter && i < 3; ++i) {
                SendWithoutAnswer(frame, device.ConfigurationIpAddress_Str);
                PlatformDelay::sleepMs(10);
            }
        }
        const QString localIp = CardInUseAddress();
        emit ResetMainWindow();
        if (bootloaderRoad)
            GiveUpDeviceNetwork(true);
        PlatformDelay::sleepMs(200);
        ResetArpTable();

        const QspiRead qspiRule = ruleOf(model).qspi;
        const bool readQspi =
            qspiRule == QspiRead::Always || (qspiRule == QspiRead::ByFileCount && fileCount > 0);
        enum class Outcome
        {
            Done,
            Failed,
            Skipped8127
        } outcome = Outcome::Failed;
        bool statusFirst = false;
        bool anotherAnswered = false;
        // The library ended the device with a status of success, which counted it already.
        bool countedAsDone = false;
        QString reason = tr("not found on the network");
        flash.clear();
        eeprom.clear();
        qspi.clear();
        deviceFile.clear();
        if (fileRoad) {
            eeprom__base* image = model == QLatin1String("8117")
                                      ? static_cast<eeprom__base*>(image8117.get())
                                      : static_cast<eeprom__base*>(image8116.get());
            const QString address = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(mac);
            if (address == QLatin1String("0.0.0.0")) {
                statusFirst = true;
            } else if (!ReadAllDeviceEEPROM(id, address, image->Get_EepromMapPointer(), false, 0)) {
                reason = tr("settings not read");
            } else {
                // A device whose backup file was not fetched fails: its record would be useless.
                const bool fetched = OnPutDeviceInBootloaderModeAndStartBackupProcessRPI(id, &deviceFile);
                GiveUpDeviceNetwork(true);
                reason = tr("backup file not received");
                if (fetched) {
                    eeprom = QByteArray(reinterpret_cast<const char*>(image->Get_EepromMapPointer()),
                                        int(image->Get_EepromMapSize()));
                    flash = deviceFile;
                    outcome = Outcome::Done;
                }
            }
        } else if (found) {
            // The library's own reason, as the main window showed it, says why (an announcement, a
            // read that failed, a release unconfirmed).
            log->TakeProcedureFailure();
            const bool read = emit StartDeviceSearchAndBackupProcess(kDeviceWaitSeconds, false, localIp,
                                                                     QString(), QStringList(), true, &flash,
                                                                     true, &eeprom, readQspi, &qspi);
            reason = tr("memories not read in bootloader mode");
            const QString given = log->TakeProcedureFailure();
            if (!given.isEmpty())
                reason += QStringLiteral(": ") + given;
            if (read && !BackupRecordIdentity::IsDevicesImage(mac, eeprom)) {
                // What answered at the shared address was not this device: nothing of it is kept. The
                // library has closed the device with its own status.
                anotherAnswered = true;
                countedAsDone = true;
                reason = OtherDevicesMemoriesReason(BackupRecordIdentity::FactoryMac(eeprom));
                flash.clear();
                eeprom.clear();
                qspi.clear();
            } else if (read) {
                outcome = Outcome::Done;
            } else if (AnotherDeviceAnswered()) {
                anotherAnswered = true;
            } else if (model == QLatin1String("8127")) {
                outcome = Outcome::Skipped8127;
            }
            if (outcome != Outcome::Done && NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode())
                inBootloader << QString::number(id) + QStringLiteral(" - ") + device.Description;
            lastWindowMs = NorvaFirmwareUpdater::BootloaderModeWaitMs();
            // The wait before the next bootloader-road device runs from here: counted down meanwhile.
            if (std::any_of(left.cbegin(), left.cend(), [&](int i) { return bootloaderOf.at(i); }))
                BeginBootloaderModeCountdown();
        }

        const Row row{QString::number(id), found ? device.IpAddress_Str : QString(), mac, device.Description,
                      label};
        // The update library has closed a device of its road with its own final status.
        bool statusGiven = countedAsDone;
        if (anotherAnswered)
            answeredByAnother << row.id + QStringLiteral(" - ") + row.description;
        if (outcome == Outcome::Done) {
            statusGiven = bootloaderRoad;
            PlatformDelay::sleepMs(20);
            qDebug() << "DEVICE == " + QString::number(id) << " - " + model;
            // A device whose record the file cannot hold fails with its reason; the others are saved.
            reason = tooLargeForABackup(fileRoad, flash, eeprom, qspi);
            if (reason.isEmpty())
                held.insert(current, Held{row, fileRoad, compressed(flash), compressed(eeprom),
                                          compressed(qspi), readQspi});
            else
                outcome = Outcome::Failed;
        }
        if (outcome == Outcome::Skipped8127) {
            qDebug() << "STOOOOP! 8127 SKIPING PROCEDURE...";
            module8127Failed = true;
        } else if (outcome == Outcome::Failed) {
            if (statusFirst) {
                EmitClosingStatus();
                failedRow(row, reason);
            } else {
                failedRow(row, reason);
                if (!statusGiven)
                    EmitClosingStatus();
            }
        }
        settled[current] = true;
        // A record the file could not take: nothing goes on.
        if (!writeSettled())
            return;
        if (left.isEmpty())
            break;
        // A device that announces itself now (another PC's, a panel restarting, the one that answered
        // in this one's place) would take the next session's "B!" as well: the next device is put into
        // bootloader mode only once none announces any more. Past the wait, the devices of the
        // bootloader road are not done; those of the file road need no bootloader mode.
        const bool bootloaderLeft =
            std::any_of(left.cbegin(), left.cend(), [&](int i) { return bootloaderOf.at(i); });
        if (bootloaderRoad && bootloaderLeft && !WaitUntilNoDeviceAnnouncesShown()) {
            // In the order of the device list, as the file would have held them.
            QList<int> notDone;
            for (const int i : qAsConst(left)) {
                if (bootloaderOf.at(i))
                    notDone << i;
            }
            std::sort(notDone.begin(), notDone.end());
            for (const int i : qAsConst(notDone)) {
                const NorvaDevice d = chosen.value(macs.at(i));
                failedRow(Row{QString::number(d.DeviceID), d.IpAddress_Str, d.MacAddress_Str, d.Description,
                              QStringLiteral("TZ ") + GENLIB__GetDeviceModelNameFromModelID(d.ModelID)},
                          StillAnnouncingReason());
                notDoneForAnnouncements << QString::number(d.DeviceID) + QStringLiteral(" - ") + d.Description;
                EmitClosingStatus();
                settled[i] = true;
                left.removeOne(i);
            }
            if (!writeSettled())
                return;
            if (left.isEmpty())
                break;
        }

        // The next device alone: the one before left the device list empty.
        const int nextDevice = pickNext();
        QString errorText;
        const unsigned short next = ids.at(nextDevice);
        bool rediscovered = DiscoveryProcedure(2, {next}, QString(), QStringList(), false, false, &errorText);
        if (!rediscovered) {
            PlatformDelay::sleepMs(500);
            rediscovered = DiscoveryProcedure(2, {next}, QString(), QStringList(), false, false, &errorText);
        }
        if (!rediscovered) {
            qDebug() << "STOOOOP!";
            return stopBackup(tr("Error on Device id: ") + QString::number(id) + tr("\nDescription: ") +
                              device.Description);
        }
        PlatformDelay::sleepMs(100);
        PauseOnWaitCondition(300);
        if (m_devices->GetDeviceCounter() > 1) {
            qDebug() << "STOOOOP! (2)";
            return stopBackup(tr("General error during the procedure"));
        }
        current = nextDevice;
    }

    QString stranded;
    if (!answeredByAnother.isEmpty())
        stranded += RichParagraph(AnotherDeviceAnsweredText(answeredByAnother));
    if (!notDoneForAnnouncements.isEmpty())
        stranded += RichParagraph(StillAnnouncingText(notDoneForAnnouncements));
    if (!inBootloader.isEmpty())
        stranded += RichParagraph(LeftInBootloaderModeText(inBootloader));
    // Why each device failed, as its row says.
    const QString why = failures.isEmpty() ? QString()
                                           : QStringLiteral("<br><br>") +
                                                 failures.join(QLatin1Char('\n'))
                                                     .toHtmlEscaped()
                                                     .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (records == 0) {
        // Nothing was backed up: the chosen file, which may hold a good backup, is not touched.
        HideMainProgress();
        emit DiscardSystemBackup();
        const QString failed =
            tr("System Backup failed: no device could be backed up, no backup file was written.");
        if (someFailed)
            emit BackupError(0x800,
                             failed + QStringLiteral("<br>") + FailureReportLinks(report) + why + stranded);
        else
            emit BackupError(1024, failed);
    } else {
        emit BackupModifyInitHeader(records);
        HideMainProgress();
        emit BackupProcessSaveFile();
        if (someFailed)
            emit BackupError(0x800, FailureReportLinks(report) + why + stranded);
    }
    if (module8127Failed)
        emit BackupError(0x200, QString());
}
