// Device replacement: the devices the last discovery found, for the replace dialog, and the backup
// record of a broken device written into the new device that takes its place.
#include "network/norvanetwork.h"

#include "backup/backupmanager.h"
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

namespace {

constexpr uint32_t kDeviceWaitSeconds = 50;
constexpr int kRelinkAttempts = 12;

} // namespace

void NorvaNetwork::OnGetDeviceScanned()
{
    QList<BaseDeviceInfoBackup> list;
    QMutexLocker lock(m_devices->GetMutex());
    for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
        BaseDeviceInfoBackup r;
        r.DeviceID = QString::number(d.DeviceID);
        r.IpAddress = d.IpAddress_Str;
        r.MacAddr = d.MacAddress_Str;
        r.Description = d.Description;
        r.ModelName = BackupManager::ModelNameOf(d.ModelID);
        r.TypeOfDevice = d.TypeOfDevice;
        list << r;
    }
    emit GetDeviceScannedCompleted(list);
}

void NorvaNetwork::OnRestoreReplaceSystemBackup(QList<InfoDeviceBackup> DevicesBackup, QByteArray FWVer)
{
    // Whatever ends the procedure ends the countdown of a wait with it.
    const auto countdownEnds = qScopeGuard([this] { EndBootloaderModeCountdown(); });
    const bool fast = m_bRestoreBackupFast;
    const int devicesAtStart = m_devices->GetDeviceList()->size();
    auto endRun = [this](int code, const QString& text) {
        m_bRestoreBackupFast = false;
        HideMainProgress();
        emit BackupError(code, text);
    };

    // The replacement: the first listed device whose MAC an element names.
    NorvaDevice replacement;
    bool matched = false;
    {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            for (const InfoDeviceBackup& e : DevicesBackup) {
                if (e.MacAddr == d.MacAddress_Str) {
                    replacement = d;
                    matched = true;
                    break;
                }
            }
            if (matched)
                break;
        }
    }
    if (!matched) {
        HideMainProgress();
        emit ViewMessageBox(
            tr("The devices present into the selected backup not corresponding with this system."), 3);
        m_bRestoreBackupFast = false;
        emit BackupError(8, QString());
        return;
    }
    const QString model = GENLIB__GetDeviceModelNameFromModelID(replacement.ModelID);
    if (DevicesBackup.size() != 1) {
        emit ViewMessageBox(tr("DEVICE NOT FOUND"), 3);
        m_bRestoreBackupFast = false;
        emit CloseRestoreBackup();
        return;
    }
    // A record of another model is refused before anything reaches the device.
    const QByteArray& recordImage = DevicesBackup.first().Eeprom;
    const uint16_t recordModel =
        recordImage.size() >= 34 ? uint16_t((uchar(recordImage.at(32)) << 8) | uchar(recordImage.at(33))) : 0;
    if (recordModel != replacement.ModelID)
        return endRun(1024,
                      tr("The backup record is not of the model of the replacement device (%1): nothing was "
                         "sent to the device.")
                          .arg(model));

    const unsigned char major = FWVer.size() >= 3 ? uchar(FWVer.at(2)) : 0;
    const unsigned char minor = FWVer.size() >= 3 ? uchar(FWVer.at(1)) : 0;
    const unsigned char patch = FWVer.size() >= 3 ? uchar(FWVer.at(0)) : 0;
    const bool writeFirmware =
        IsRpiModel(replacement.ModelID) ||
        !GENLIB__FirmwareVersionAtLeast(replacement.FirmwareVersion[2], replacement.FirmwareVersion[1],
                                        replacement.FirmwareVersion[0], major, minor, patch, true);
    qDebug() << "------------------------------------------> FLASH DA AGGIORNARE : "
             << (writeFirmware ? "true" : "false");
    emit ModifyDeviceToRestore(1);
    emit CalculateTimeToFinish(RestoreSeconds(model, fast, true) + 2 +
                               BootloaderModeWaitsSeconds({!IsRpiModel(replacement.ModelID)}, -1, false));

    bool relink = false;
    for (int i = 0; i < DevicesBackup.size(); ++i) {
        InfoDeviceBackup& element = DevicesBackup[i];
        const QString mac = element.MacAddr;
        NorvaDevice device;
        if (!LocateReleasingOthers([&mac](const NorvaDevice& d) { return d.MacAddress_Str == mac; },
                                   &device)) {
            GiveUpDeviceNetwork(true);
            continue;
        }
        const QString name = model + tr(" (ID = ") + QString::number(device.DeviceID) + QStringLiteral(")");
        const bool rpi = IsRpiModel(device.ModelID);
        switch (PrepareBackupImage(model, device.DeviceID, &element.Eeprom, false, &relink)) {
        case PreparationOutcome::Prepared:
            break;
        case PreparationOutcome::PresentImageUnreadable:
            if (model == QLatin1String("8106V")) {
                EmitClosingStatus();
                emit BackupError(16, name);
                return;
            }
            emit ViewMessageBox(tr("ERROR READING DEVICE EEPROM"), 3);
            return endRun(16, name);
        case PreparationOutcome::OtherHardware:
            EmitClosingStatus();
            emit BackupError(16, tr("COULDN'T REPLACE BECAUSE DIFFERENT HW VERSION"));
            return;
        case PreparationOutcome::WrongImageSize:
        case PreparationOutcome::NoModel:
            return endRun(1024,
                          tr("The backup record's settings image does not fit the replacement device (%1): "
                             "nothing was sent to the device.")
                              .arg(name));
        }

        // The image names the device it is written into: the replacement's own MAC in its factory area.
        BackupRecordIdentity::PutMac(device.MacAddress_Str, &element.Eeprom);

        bool restored = false;
        bool anotherAnswered = false;
        QString given;
        if (!rpi) {
            const QString localIp = CardInUseAddress();
            // Not while a copy of an earlier device's "B!" may still take this one to the shared
            // address unheard (a close ends the wait, and then nothing is sent).
            const bool waited = WaitForBootloaderModeShown();
            const bool mayEnter = waited && NoteBootloaderModeDevice(device);
            // The record can name no device (the refused note has said why in its box): nothing was
            // sent to the replacement.
            if (waited && !mayEnter)
                return endRun(8, QString());
            // From here to the library's end the device may be half erased: a close waits for it.
            m_firmwareUpdateUnderWay = true;
            if (mayEnter)
                SendWithoutAnswer(BootloaderModeFrame(0xFFFF, 0), device.ConfigurationIpAddress_Str);
            GiveUpDeviceNetwork(true);
            PlatformDelay::sleepMs(10);
            const bool writeQspi = RestoresQspi(model, element.Qspi);
            LogMessageError::GetInstance()->TakeProcedureFailure();
            restored = emit StartDeviceSearchAndRestoreProcess(
                kDeviceWaitSeconds, false, localIp, QString(), QStringList(), writeFirmware && !fast,
                &element.Flash, true, &element.Eeprom, writeQspi, &element.Qspi);
            m_firmwareUpdateUnderWay = false;
            given = LogMessageError::GetInstance()->TakeProcedureFailure();
            anotherAnswered = !restored && AnotherDeviceAnswered();
            // The wait before the next device (of the same model) runs from here: counted down meanwhile.
            if (i + 1 < DevicesBackup.size())
                BeginBootloaderModeCountdown();
        } else {
            restored = OnPutDeviceInBootloaderModeAndStartRestoreProcessRPI(device.DeviceID, &element.Flash);
        }
        element = InfoDeviceBackup{mac, QByteArray(), QByteArray(), QByteArray()};
        if (!restored) {
            qDebug() << "STOOOOP!";
            // The library's own words say that another device answered in the replacement's place.
            if (anotherAnswered)
                emit ViewMessageBox(name + QStringLiteral(": ") + given, 3);
            return endRun(16, name);
        }
        if (i + 1 < DevicesBackup.size()) {
            OnStartDiscoveryProcedure();
            PauseOnWaitCondition(300);
        }
    }

    m_bRestoreBackupFast = false;
    emit ClearReplaceFilePath();
    if (!relink)
        return;
    const bool yes = AskCloudRelink();
    // The replaced device comes back under its new identity; the site is linked only once it is there.
    for (int attempt = 0; attempt < kRelinkAttempts; ++attempt) {
        GiveUpDeviceNetwork(true);
        PlatformDelay::sleepMs(10);
        PauseOnWaitCondition(750);
        OnStartDiscoveryProcedure();
        if (m_devices->GetDeviceList()->size() == devicesAtStart) {
            if (yes)
                emit LinkSiteToNorvaCloud(true);
            else
                emit UnlinkSiteToNorvaCloud(true);
            HideMainProgress();
            return;
        }
    }
    GiveUpDeviceNetwork(true);
    PlatformDelay::sleepMs(10);
    m_bRestoreBackupFast = false;
    HideMainProgress();
    emit ViewMessageBox(tr("General error, please try again.."), 3);
}
