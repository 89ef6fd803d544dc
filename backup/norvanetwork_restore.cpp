// The restore of a system backup into the site's devices (the whole site or chosen devices): each
// device found again, its backup image prepared against its present one and written through the
// update library, or, for the 8116/8117, its backup file uploaded by FTP and applied.
#include "network/norvanetwork.h"

#include "backup/backuprecordidentity.h"
#include "common/genlib_firmware.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/logmessageerror.h"
#include "platform/platformdelay.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

const char kReport[] = "restore_error";
const char kBackupFileName[] = "8117_BACKUP";
constexpr uint32_t kDeviceWaitSeconds = 50;
constexpr unsigned long kRpiModeWaitMs = 3000;
constexpr unsigned long kRpiApplyWaitMs = 30000;
constexpr int kListedMissing = 8;

struct DeviceSeconds
{
    const char* model;
    int normal;
    int fast;
    bool replacementOnly;
};
const DeviceSeconds kRestoreSeconds[] = {
    {"8127", 46, 12, false},    {"8107", 46, 16, false},   {"8109", 46, 16, false},   {"8101", 46, 16, false},
    {"8102V", 240, 200, false}, {"8106V", 240, 200, true}, {"8113", 180, 140, false}, {"8128", 46, 12, false},
    {"8118", 46, 16, false},    {"8114", 46, 16, false},   {"8115", 46, 16, false},
};

// A row of the "restore_error" report.
struct ReportRow
{
    QString id = QStringLiteral("-");
    QString ip = QStringLiteral("-");
    QString mac = QStringLiteral("-");
    QString description = QStringLiteral("-");
    QString model = QStringLiteral("-");
};

ReportRow rowOf(const NorvaDevice& d)
{
    return {QString::number(d.DeviceID), d.IpAddress_Str, d.MacAddress_Str, d.Description,
            QStringLiteral("TZ ") + GENLIB__GetDeviceModelNameFromModelID(d.ModelID)};
}

} // namespace

bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartRestoreProcessRPI(unsigned short deviceId,
                                                                        QByteArray* archive)
{
    if (!archive || archive->isEmpty()) {
        emit ViewMessageBox(tr("Invalid restore file, firmware update failed"), 3);
        ResetAndShutdown();
        return false;
    }
    const QString address = m_devices->GetDeviceConfigurationIpAddress_String(deviceId);
    emit ResetMainWindow();
    bool applied = RpiBootloaderMode(deviceId, address, 2, kRpiModeWaitMs, 1);
    if (applied) {
        qDebug().noquote()
            << "bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartRestoreProcessRPI(short unsigned int, "
               "QByteArray*)"
            << address;
        applied =
            emit UploadFile_ViaFtp_FromBuffer(address, QString(), QString(), ftpPort(),
                                              QString::fromLatin1(kBackupFileName), *archive, 0, false, true);
    }
    applied = applied && RpiApplyFile(deviceId, address,
                                      BuildApplyFileDatagram(deviceId, QString::fromLatin1(kBackupFileName)),
                                      kRpiApplyWaitMs, 1, QString());
    if (!applied) {
        ResetAndShutdown();
        return false;
    }
    RestartClientAndRelease(deviceId);
    return true;
}

int NorvaNetwork::RestoreSeconds(const QString& model, bool fast, bool replacement)
{
    for (const DeviceSeconds& s : kRestoreSeconds) {
        if (model == QLatin1String(s.model) && (replacement || !s.replacementOnly))
            return fast ? s.fast : s.normal;
    }
    return 0;
}

bool NorvaNetwork::RestoresQspi(const QString& model, const QByteArray& qspiBlock)
{
    // A record without QSPI data has nothing for the QSPI flash; asking for it would fail the restore.
    static const QStringList withoutQspi{"8127", "8128", "8118", "8115"};
    return !withoutQspi.contains(model) && !qspiBlock.isEmpty();
}

bool NorvaNetwork::AskCloudRelink()
{
    HideMainProgress();
    const bool relink =
        emit ViewMessageBox_YesOrNo(QStringLiteral("Lumaq Revura"),
                                    tr("Site settings have been found on the Norva Cloud, to maintain the "
                                       "correct operation please relink the "
                                       "device to the cloud.") +
                                        QStringLiteral("\n") +
                                        tr("Press YES for Relink Site to Norva Cloud otherwise will start "
                                           "the Unlink procedure (Fail this "
                                           "procedure may Skyvane App not working correctly)"),
                                    1);
    emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                               tr("Please wait.."), 0, 0, 0);
    return relink;
}

void NorvaNetwork::OnRestoreSystemBackup(QList<InfoDeviceBackup> DevicesBackup)
{
    // Whatever ends the procedure ends the countdown of a wait with it.
    const auto countdownEnds = qScopeGuard([this] { EndBootloaderModeCountdown(); });
    const QString report = QString::fromLatin1(kReport);
    LogMessageError* log = LogMessageError::GetInstance();
    log->DeleteLogFiles(report);
    log->CreateLogFiles(report, true);
    const bool fast = m_bRestoreBackupFast;

    // Matching by MAC text against the devices of the last discovery.
    QHash<QString, NorvaDevice> snapshot;
    {
        QMutexLocker lock(m_devices->GetMutex());
        snapshot = *m_devices->GetDeviceList();
    }
    int matches = 0;
    QSet<QString> matched;
    int estimate = 0;
    for (const NorvaDevice& d : snapshot) {
        for (const InfoDeviceBackup& e : DevicesBackup) {
            if (e.MacAddr != d.MacAddress_Str)
                continue;
            ++matches;
            matched.insert(d.MacAddress_Str);
            estimate += RestoreSeconds(GENLIB__GetDeviceModelNameFromModelID(d.ModelID), fast, false) +
                        (fast ? 0 : 2);
        }
    }
    if (matches == 0) {
        HideMainProgress();
        emit ViewMessageBox(
            tr("The devices present into the selected backup not corresponding with this system."), 3);
        m_bRestoreBackupFast = false;
        emit BackupError(8, QString());
        return;
    }
    if (matches != DevicesBackup.size()) {
        QStringList missing;
        for (const InfoDeviceBackup& e : DevicesBackup) {
            if (!matched.contains(e.MacAddr) && !missing.contains(e.MacAddr))
                missing << e.MacAddr;
        }
        QString text = tr("Attention please, there's a trouble. The following devices wasn't found: \n");
        for (const QString& mac : missing.mid(0, kListedMissing))
            text += QStringLiteral("- ") + mac + QStringLiteral("\n");
        if (missing.size() > kListedMissing)
            text += tr("And more... \n");
        text += tr("Do you want continue to restore backup (YES) or do you want abort all (NO)?");
        if (!emit ViewMessageBox_YesOrNo(QStringLiteral("Lumaq Revura"), text, 2)) {
            m_bRestoreBackupFast = false;
            emit CloseRestoreBackup();
            return;
        }
        DevicesBackup.erase(
            std::remove_if(DevicesBackup.begin(), DevicesBackup.end(),
                           [&](const InfoDeviceBackup& e) { return missing.contains(e.MacAddr); }),
            DevicesBackup.end());
    }
    // Never more turns than records: a MAC listed twice must not run past the list.
    const int toRestore = std::min(matches, int(DevicesBackup.size()));
    emit ModifyDeviceToRestore(toRestore);
    // Each turn's share of the estimate and its road; the waits before the bootloader sessions count too.
    QList<int> turnSeconds;
    QList<bool> turnBootloader;
    for (int i = 0; i < toRestore; ++i) {
        const NorvaDevice d = snapshot.value(DevicesBackup.at(i).MacAddr);
        turnSeconds << RestoreSeconds(GENLIB__GetDeviceModelNameFromModelID(d.ModelID), fast, false) +
                           (fast ? 0 : 2);
        turnBootloader << !IsRpiModel(d.ModelID);
    }
    int lastWindowMs = -1;
    emit CalculateTimeToFinish(estimate + BootloaderModeWaitsSeconds(turnBootloader, lastWindowMs, false));

    bool someFailed = false;
    bool relink = false;
    // The failures whose reason is known, for the closing box; the devices that another device
    // answered in place of, and those not done because a device then kept announcing itself.
    QStringList failures;
    QStringList answeredByAnother;
    QStringList notDoneForAnnouncements;
    auto fail = [&](const ReportRow& row, bool withStatus, const QString& reason = QString()) {
        log->AppendDeviceRow(report, row.id, row.ip, row.mac, row.description, row.model, reason);
        if (!reason.isEmpty())
            failures << row.id + QStringLiteral(" - ") + row.description + QStringLiteral(": ") + reason;
        if (withStatus)
            EmitClosingStatus();
        someFailed = true;
    };
    auto endRun = [this](const QString& text) {
        m_bRestoreBackupFast = false;
        HideMainProgress();
        emit BackupError(16, text);
    };

    // Turns given up because a device kept announcing itself in bootloader mode.
    QSet<int> notDone;
    for (int i = 0; i < toRestore; ++i) {
        if (notDone.contains(i))
            continue;
        const QString mac = DevicesBackup.at(i).MacAddr;
        const NorvaDevice known = snapshot.value(mac);
        if (i > 0) {
            // The device before was left in bootloader mode and the list emptied: find this one alone.
            const unsigned short id = known.DeviceID;
            qDebug() << "IDS TO DISCOVER: " << id;
            QString errorText;
            bool ok = DiscoveryProcedure(2, {id}, QString(), QStringList(), false, false, &errorText);
            if (!ok) {
                PlatformDelay::sleepMs(500);
                ok = DiscoveryProcedure(2, {id}, QString(), QStringList(), false, false, &errorText);
            }
            if (!ok)
                return endRun(tr("General error (E)"));
            PlatformDelay::sleepMs(100);
            PauseOnWaitCondition(300);
            const int listed = m_devices->GetDeviceList()->size();
            if (listed > 1)
                return endRun(tr("General error (M|L)"));
            if (listed == 0) {
                fail(rowOf(known), true);
                continue;
            }
        }

        NorvaDevice device;
        if (!LocateReleasingOthers([&mac](const NorvaDevice& d) { return d.MacAddress_Str == mac; },
                                   &device)) {
            GiveUpDeviceNetwork(true);
            EmitClosingStatus();
            fail({QStringLiteral("-1"), QStringLiteral("0.0.0.0"), QStringLiteral("00:00:00:00:00:00"),
                  QStringLiteral("DISPOSITIVO NON TROVATO IN RETE"), QStringLiteral("NONE")},
                 false);
            continue;
        }
        const QString model = GENLIB__GetDeviceModelNameFromModelID(device.ModelID);
        const ReportRow row = rowOf(device);
        const bool rpi = IsRpiModel(device.ModelID);
        // Nothing is restored from a record that is missing or damaged, nor from one that holds
        // another device's memories (an earlier version may have written such a record): the device
        // would take the other's identity.
        InfoDeviceBackup record = emit GetAllDataFromMac(mac, QString());
        if (!record.isValid()) {
            fail(row, true);
            continue;
        }
        if (!BackupRecordIdentity::IsDevicesImage(mac, record.Eeprom)) {
            fail(row, true,
                 tr("its backup record (MAC %1) holds another device's memories (the record's settings image "
                    "names the MAC address %2): nothing was written to the device")
                     .arg(mac, BackupRecordIdentity::FactoryMac(record.Eeprom).isEmpty()
                                   ? QStringLiteral("-")
                                   : BackupRecordIdentity::FactoryMac(record.Eeprom)));
            continue;
        }
        switch (PrepareBackupImage(model, device.DeviceID, &record.Eeprom, rpi, &relink)) {
        case PreparationOutcome::Prepared:
            break;
        case PreparationOutcome::OtherHardware: {
            ReportRow hardware = row;
            hardware.description = tr("COULDN'T REPLACE BECAUSE DIFFERENT HW VERSION");
            fail(hardware, true);
            continue;
        }
        case PreparationOutcome::PresentImageUnreadable:
        case PreparationOutcome::WrongImageSize:
        case PreparationOutcome::NoModel:
            fail(row, true);
            continue;
        }

        const QString localIp = CardInUseAddress();
        if (!rpi) {
            if (i > 0 && NorvaFirmwareUpdater::BootloaderModeWaitMs() > 0)
                emit CalculateTimeToFinish(
                    std::accumulate(turnSeconds.cbegin() + i, turnSeconds.cend(), 0) +
                    BootloaderModeWaitsSeconds(turnBootloader.mid(i), lastWindowMs, false));
            // Not while a copy of an earlier device's "B!" may still take this one to the shared address
            // unheard (a close ends the wait, and then nothing is sent).
            const bool waited = WaitForBootloaderModeShown();
            const bool mayEnter = waited && NoteBootloaderModeDevice(device);
            // The record can name no device (the refused note has said why in its box): nothing was
            // sent to this one, and no further device is asked.
            if (waited && !mayEnter) {
                fail(row, false);
                m_bRestoreBackupFast = false;
                HideMainProgress();
                emit BackupError(8, QString());
                return;
            }
            // From here to the library's end the device may be half erased: a close waits for it.
            m_firmwareUpdateUnderWay = true;
            if (mayEnter)
                SendWithoutAnswer(BootloaderModeFrame(0xFFFF, 0), device.ConfigurationIpAddress_Str);
            GiveUpDeviceNetwork(true);
            PlatformDelay::sleepMs(10);
        }
        if (fast)
            qDebug() << "#######################   FAST BACKUP   #######################";
        qDebug() << "----> CHECKSUM FLASH: "
                 << GENLIB__Crc16(static_cast<unsigned short>(record.Flash.size() & 0xFFFF), 0,
                                  record.Flash.constData());
        bool restored = false;
        bool anotherAnswered = false;
        QString given;
        if (!rpi) {
            const bool writeQspi = RestoresQspi(model, record.Qspi);
            log->TakeProcedureFailure();
            restored = emit StartDeviceSearchAndRestoreProcess(kDeviceWaitSeconds, false, localIp, QString(),
                                                               QStringList(), !fast, &record.Flash, true,
                                                               &record.Eeprom, writeQspi, &record.Qspi);
            m_firmwareUpdateUnderWay = false;
            lastWindowMs = NorvaFirmwareUpdater::BootloaderModeWaitMs();
            given = log->TakeProcedureFailure();
            anotherAnswered = !restored && AnotherDeviceAnswered();
            // The wait before the next bootloader-road device runs from here: counted down meanwhile.
            if (std::find(turnBootloader.cbegin() + i + 1, turnBootloader.cend(), true) !=
                turnBootloader.cend())
                BeginBootloaderModeCountdown();
        } else {
            if (m_devices->GetDeviceConfigurationIpAddress_StringFromMac(device.MacAddress_Str) ==
                QLatin1String("0.0.0.0")) {
                fail(row, false);
                continue;
            }
            PlatformDelay::sleepMs(200);
            restored = OnPutDeviceInBootloaderModeAndStartRestoreProcessRPI(device.DeviceID, &record.Flash);
            PlatformDelay::sleepMs(200);
        }
        if (!restored) {
            qDebug() << "STOOOOP!";
            fail(row, true, given);
        }
        if (anotherAnswered)
            answeredByAnother << row.id + QStringLiteral(" - ") + row.description;
        // A device that announces itself now would take the next session's "B!" as well: the next
        // device is put into bootloader mode only once none announces any more. Past the wait, the
        // devices restored through the update library are not done; the 8116/8117 need no bootloader
        // mode.
        bool bootloaderLeft = false;
        for (int k = i + 1; k < toRestore; ++k)
            bootloaderLeft = bootloaderLeft || (!notDone.contains(k) && turnBootloader.at(k));
        if (!rpi && bootloaderLeft && !WaitUntilNoDeviceAnnouncesShown()) {
            for (int k = i + 1; k < toRestore; ++k) {
                if (!turnBootloader.at(k) || notDone.contains(k))
                    continue;
                const NorvaDevice d = snapshot.value(DevicesBackup.at(k).MacAddr);
                fail(rowOf(d), true, StillAnnouncingReason());
                notDoneForAnnouncements << QString::number(d.DeviceID) + QStringLiteral(" - ") + d.Description;
                notDone.insert(k);
            }
        }
    }

    m_bRestoreBackupFast = false;
    emit ClearReplaceFilePath();
    if (someFailed) {
        QString text = FailureReportLinks(report);
        if (!failures.isEmpty())
            text += RichParagraph(failures.join(QLatin1Char('\n')));
        if (!answeredByAnother.isEmpty())
            text += RichParagraph(AnotherDeviceAnsweredText(answeredByAnother));
        if (!notDoneForAnnouncements.isEmpty())
            text += RichParagraph(StillAnnouncingText(notDoneForAnnouncements));
        emit BackupError(2048, text);
    }
    if (!relink)
        return;
    const bool yes = AskCloudRelink();
    GiveUpDeviceNetwork(true);
    PlatformDelay::sleepMs(10);
    PauseOnWaitCondition(750);
    OnStartDiscoveryProcedure();
    if (yes)
        emit LinkSiteToNorvaCloud(true);
    else
        emit UnlinkSiteToNorvaCloud(true);
    HideMainProgress();
}
