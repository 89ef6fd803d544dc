// Firmware update procedures of the bootloader client (Intel HEX file and update package) and the
// steps that the backup, restore and release procedures share with them.
#include "devicefirmwareupdater.h"

#include "binaryfile.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "firmwarefile.h"
#include "fwplatform.h"
#include "intel_hex_filedecoder.h"
#include "tzfsimage.h"
#include "update_device_procedure.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');

enum class EepromAction
{
    None,
    Blank,
    LoadFromPackage
};
enum class QspiAction
{
    None,
    EraseAndInit,
    Merge
};

// FLASH_END_ADDRESS is one past the flash (the flash size is end minus start): a byte at it, or
// beyond, has no room, and the file is refused before the flash is erased.
bool fitsTheFlash(const Intel_Hex_FileDecoder& decoder)
{
    return decoder.GetHexFileMinAddress() >= DeviceConfs::GetFlashStartAddress() &&
           decoder.GetHexFileMaxAddress() < DeviceConfs::GetFlashEndAddress();
}
} // namespace

std::atomic<bool> DeviceFirmwareUpdater::s_leftInBootloaderMode{false};

QString DeviceFirmwareUpdater::LeftInBootloaderModeText()
{
    return QStringLiteral("The device did not confirm its release: it may still be in bootloader mode, and "
                          "then the next discovery will not find it.");
}

QString DeviceFirmwareUpdater::AnnouncedDuringSessionText()
{
    return QStringLiteral(
        "A device announced itself in bootloader mode during the procedure (another device, "
        "or this one after a restart): what the procedure read or wrote is not proven. Make sure no other "
        "device is being updated or restarted, then repeat the procedure.");
}

bool DeviceFirmwareUpdater::DeviceWait(uint32_t steps, bool bAutoSearchNetworkCard, const QString& localIp)
{
    // The session's "B!" brings the device to the shared address: not while a request of an earlier
    // session (or run) may still reach whatever device is there.
    qint64 quietAt = 0;
    if (!pMailbox->SessionMayStart(&quietAt)) {
        Report(15, QStringLiteral("Waiting Device.. ") + QString::number(steps), false, false, false, false);
        if (!WaitForQuietSession())
            return false;
    }
    OpenSession();
    DetectedBootloaderId = 0;
    // Another device's announcement counts once the link has begun this session (its start resets it).
    const quint64 sessionsBefore = pMailbox->SessionCount();
    const auto announced = [&]() {
        return pMailbox->SessionCount() > sessionsBefore && pMailbox->AnnouncedDuringSession();
    };
    emit StartUdpClient(bAutoSearchNetworkCard, localIp);
    qint32 n = qint32(steps);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The stop may come from any thread: queued into this one, where the loop below takes it.
    connect(this, &DeviceFirmwareUpdater::StopRequested, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    do {
        disconnect(this, &DeviceFirmwareUpdater::StartDeviceUpdate, &loop, &QEventLoop::quit);
        disconnect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &DeviceFirmwareUpdater::StartDeviceUpdate, &loop, &QEventLoop::quit,
                Qt::DirectConnection);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit, Qt::DirectConnection);
        Report(15, QStringLiteral("Waiting Device.. ") + QString::number(n), false, false, false, false);
        // A device found while the report was shown ends the wait without another second. Once another
        // device announced itself, no device found can be told from it: the wait ends too.
        if (DetectedBootloaderId != 0 || m_stopRequested || announced())
            break;
        timer.start(1000);
        loop.exec();
        --n;
    } while (DetectedBootloaderId == 0 && n > 0 && !m_stopRequested && !announced());
    timer.stop();
    if (DetectedBootloaderId == 0) {
        qDebug() << "----2";
        return false;
    }
    return true;
}

bool DeviceFirmwareUpdater::LookupDevice()
{
    return DeviceConfs::SelectByBootloaderId(DetectedBootloaderId);
}

bool DeviceFirmwareUpdater::FailureEnding(const QString& text, bool ofSession)
{
    // A device that does not confirm the release stays in bootloader mode: the installer is told, as
    // it is gone from the next discovery. (A proven target is proven again after the release's flush:
    // the failure may turn out to be another device's answer.)
    bool released = ReleaseDevice();
    const bool another = AnotherDeviceFound();
    // The target may be at the shared address behind the device that answered (or behind one that
    // announced itself and took the address from a copy of the "B!"): once more, after a flush, with
    // one wait as long as a request's.
    if ((another || (ofSession && pMailbox->AnnouncedDuringSession())) && !m_stopRequested)
        released = ReleaseDevice(1, 2000) || released;
    s_leftInBootloaderMode = DetectedBootloaderId != 0 && !released && !m_stopRequested;
    FwPlatform::sleepMs(500);
    // Asked before the link stops (a new session forgets it): an announcement during the session is
    // why nothing of it is proven, whatever failed first.
    const bool announced = ofSession && pMailbox->AnnouncedDuringSession();
    const QString failure = another     ? FwIdentity::anotherDeviceText(m_target)
                            : announced ? AnnouncedDuringSessionText()
                                        : text;
    s_anotherDeviceAnswered = another || announced;
    const Identity identity = IdentityState();
    m_identityHeld = !another && !announced && identity != Identity::Unreadable;
    EndIdentity();
    EndSession();
    Report(98, s_leftInBootloaderMode ? failure + QLatin1Char('\n') + LeftInBootloaderModeText() : failure,
           false, false, true, false);
    return false;
}

bool DeviceFirmwareUpdater::successEnding(const QString& text, const QString& untrustedText)
{
    // The release's flush is followed by the check before success (identityproof.h, rule P).
    ReleaseDevice();
    FwPlatform::sleepMs(500);
    return finalReport(text, untrustedText);
}

bool DeviceFirmwareUpdater::finalReport(const QString& text, const QString& untrustedText, int pauseMs)
{
    // Asked before the link stops (a new session trusts its reads again), once all the reads may cause
    // has come: the copies of the last check's answer among them.
    const bool trusted = WaitForReadsSettled() && pMailbox->ReadsTrusted();
    const bool announced = pMailbox->AnnouncedDuringSession();
    const Identity identity = IdentityState();
    const bool another = AnotherDeviceFound();
    const bool proven = identity == Identity::Off || identity == Identity::Proven;
    if ((another || announced) && !m_stopRequested) {
        // The release went to the device the entry named; the target, or another device, may be behind
        // it.
        if (ReleaseDevice(1, 2000))
            s_leftInBootloaderMode = false;
    }
    s_anotherDeviceAnswered = another || (!trusted && announced);
    m_identityHeld = !another && proven && !(!trusted && announced);
    EndIdentity();
    EndSession();
    if (pauseMs > 0)
        FwPlatform::sleepMs(ulong(pauseMs));
    if (another) {
        Report(98, FwIdentity::anotherDeviceText(m_target), false, false, true, false);
        return false;
    }
    if (!trusted || !proven) {
        Report(98, announced ? AnnouncedDuringSessionText() : untrustedText, false, false, true, false);
        return false;
    }
    Report(99, text, false, false, true, true);
    return true;
}

bool DeviceFirmwareUpdater::findDevice(uint32_t steps, bool bAutoSearchNetworkCard, const QString& localIp,
                                       const QString& notFoundText, bool checkBootloader,
                                       const QString& unreadText)
{
    // A run that could leave no record of its devices sent no 590 and sends nothing: no device can
    // come, so none is waited for (the host said why).
    if (FwPlatform::runStateUnrecorded())
        return FailureEnding(notFoundText, false);
    if (!DeviceWait(steps, bAutoSearchNetworkCard, localIp))
        return FailureEnding(notFoundText, pMailbox->AnnouncedDuringSession());
    if (!LookupDevice())
        return FailureEnding(
            QStringLiteral("Device type not found, please use a newer version of this software"), false);
    // Whose memory a request reaches is proven by the device's own, before anything else is read.
    if (!m_targetNamed)
        return FailureEnding(FwIdentity::notNamedText(), false);
    if (!StartIdentity() || !ProveIdentity())
        return FailureEnding(unreadText);
    if (checkBootloader && !CheckBootloaderVersion())
        return FailureEnding(IdentityState() == Identity::Proven
                                 ? QStringLiteral("Bootloader version too old, cannot update. Please contact "
                                                  "support")
                                 : unreadText);
    // Nothing is written before every reply to the first check has been judged (rule N).
    if (checkBootloader && !FirstProofSettled())
        return FailureEnding(unreadText);
    return true;
}

void DeviceFirmwareUpdater::BeginProcedure()
{
    s_leftInBootloaderMode = false;
    s_anotherDeviceAnswered = false;
    // The device the host named before its 590: one named for another procedure is no longer there.
    TakeTarget();
}

bool DeviceFirmwareUpdater::OnStartDeviceSearchAndUpdateProcess(
    QString FirmwarePathName, uint32_t SearchDeviceTimeout_InSeconds, bool bForceDeviceErase,
    bool bAutoSearchNetworkCard, QString Local_Ip_ToBind, QString IpToAssign, QStringList OtherParams)
{
    BeginProcedure();
    ResetArpTable();
    if (FirmwarePathName.right(3).compare(QLatin1String("HEX"), Qt::CaseInsensitive) == 0) {
        qDebug() << "AGGIORNAMENTO CON HEX";
        return UpdateDeviceWithHexFile(FirmwarePathName, SearchDeviceTimeout_InSeconds,
                                       bAutoSearchNetworkCard, Local_Ip_ToBind, IpToAssign, OtherParams);
    }
    if (FirmwarePathName.right(4).compare(QLatin1String("TZFW"), Qt::CaseInsensitive) == 0) {
        qDebug() << "AGGIORNAMENTO CON TZFW";
        return UpdateDeviceWithPackage(FirmwarePathName, SearchDeviceTimeout_InSeconds, bForceDeviceErase,
                                       bAutoSearchNetworkCard, Local_Ip_ToBind, IpToAssign, OtherParams);
    }
    qDebug() << "AGGIORNAMENTO CON FILE SCONOSCIUTO";
    return false;
}

bool DeviceFirmwareUpdater::UpdateDeviceWithHexFile(QString FirmwarePathName,
                                                    uint32_t SearchDeviceTimeout_InSeconds,
                                                    bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                                    QString /*IpToAssign*/, QStringList /*OtherParams*/)
{
    const QByteArray file = BinaryFile::ReadFile(FirmwarePathName);
    // The file is decoded whole (checksums, end record, size bound) before the device is contacted.
    Intel_Hex_FileDecoder decoder;
    QString failure;
    if (FirmwareFile::CheckHexFile(file, &decoder, &failure) != 0) {
        Report(98, failure, false, false, true, false);
        return false;
    }
    Report(2, QStringLiteral("Verifying Update Package.."), false, false, false, false);
    FwPlatform::sleepMs(500);

    if (!findDevice(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                    QStringLiteral("No Device Found, Update Process Aborted"), true,
                    QStringLiteral("Error reading device settings (1), update aborted")))
        return false;

    if (!fitsTheFlash(decoder))
        return FailureEnding(QStringLiteral("Corrupted Firmware File! (2)"));
    const QByteArray image = decoder.BuildImage(DeviceConfs::GetFlashStartAddress());

    Report(10, QStringLiteral("Device Found, Updating.."), false, false, false, true);
    qDebug() << "INIZIO: AGGIORNAMENTO FLASH";
    QString error;
    if (!WriteDeviceFirmware(reinterpret_cast<const quint8*>(image.constData()), quint32(image.size()),
                             &error))
        return FailureEnding(error);
    qDebug() << "FINE:   AGGIORNAMENTO FLASH";
    if (!ReleaseDevice())
        return FailureEnding(QStringLiteral("Error writing firmware (5)"));
    FwPlatform::sleepMs(2000);
    FwPlatform::sleepMs(500);
    return finalReport(QStringLiteral("Update Completed!"), QStringLiteral("Error writing firmware (2)"));
}

bool DeviceFirmwareUpdater::UpdateDeviceWithPackage(QString FirmwarePathName,
                                                    uint32_t SearchDeviceTimeout_InSeconds,
                                                    bool bForceDeviceErase, bool bAutoSearchNetworkCard,
                                                    QString Local_Ip_ToBind, QString /*IpToAssign*/,
                                                    QStringList /*OtherParams*/)
{
    auto refuse = [this](const QString& text) {
        Report(98, text, false, false, true, false);
        return false;
    };
    Report(1, QStringLiteral("Starting.."), false, false, false, false);
    const QByteArray file = BinaryFile::ReadFile(FirmwarePathName);

    // Everything the package holds and its instructions name is checked before any contact with the
    // device (the host ran the same checks before it sent the device into bootloader mode).
    QString error;
    TzfsImage image;
    Update_Device_Procedure instructions;
    std::unique_ptr<Intel_Hex_FileDecoder> decoder;
    if (FirmwareFile::CheckPackage(file, &image, &instructions, &decoder, &error) != 0)
        return refuse(error);
    const QString qspiName = instructions.GetQspiFileName();
    const bool hasQspiFile = !qspiName.isEmpty() && image.HasFile(qspiName);

    Report(2, QStringLiteral("Verifying Update Package.."), false, false, false, false);
    FwPlatform::sleepMs(500);
    if (!findDevice(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                    QStringLiteral("No Device Found, Update Process Aborted"), true,
                    QStringLiteral("Error reading device settings (1), update aborted")))
        return false;

    QByteArray flashImage;
    if (decoder) {
        if (!fitsTheFlash(*decoder))
            return FailureEnding(QStringLiteral("Corrupted Firmware File! (5)"));
        flashImage = decoder->BuildImage(DeviceConfs::GetFlashStartAddress());
    }
    const QString wrongDevice = QStringLiteral(
        "This update package is not for the detected device, please retry using the right update "
        "package (1) (%1, %2)");
    if (DetectedBootloaderId != instructions.GetDeviceBootloaderId())
        return FailureEnding(wrongDevice.arg(DetectedBootloaderId).arg(instructions.GetDeviceBootloaderId()));

    QByteArray head(1024, '\0');
    if (!ReadDeviceEeprom(0, 1024, reinterpret_cast<quint8*>(head.data())))
        return FailureEnding(QStringLiteral("Error reading device settings (1), update aborted"));
    const quint16 modelId = quint16((quint16(quint8(head.at(32))) << 8) | quint8(head.at(33)));
    const quint16 packageModel = quint16(instructions.GetDeviceModelId() & 0xFFFF);
    if (modelId != 0xFFFF && modelId != packageModel)
        return FailureEnding(wrongDevice.arg(modelId).arg(packageModel));
    DeviceFirmwareVersion =
        QStringLiteral("%1.%2.%3").arg(quint8(head.at(50))).arg(quint8(head.at(49))).arg(quint8(head.at(48)));
    qDebug().noquote() << "VERSIONE FIRMWARE SUL DISPOSITIVO: " + DeviceFirmwareVersion;

    const quint32 eepromSize = DeviceConfs::GetEepromSize();
    QByteArray tail(64, '\0');
    if (eepromSize < 128 || !ReadDeviceEeprom(eepromSize - 128, 64, reinterpret_cast<quint8*>(tail.data())))
        return FailureEnding(QStringLiteral("Error reading device settings (2), update aborted"));
    const quint8 hw = quint8(tail.at(6));
    const quint8 minHw = quint8(instructions.GetDeviceHwMinVersion() & 0xFF);
    if (minHw != 0 && hw < minHw && hw != 0xFF)
        return FailureEnding(
            QStringLiteral("This update package MUST be used with a newer HW version of this device "
                           "model"));
    Report(10, QStringLiteral("Device Found, Updating.."), false, false, false, true);

    // Plan: nothing is written before every decision and check is done.
    EepromAction eepromAction = EepromAction::None;
    if (instructions.IsForceEepromEraseAndInit())
        eepromAction = EepromAction::LoadFromPackage;
    else if (bForceDeviceErase || instructions.IsForceEepromErase())
        eepromAction = EepromAction::Blank;
    const bool settingsLost = eepromAction != EepromAction::None;

    QspiAction qspiAction = QspiAction::None;
    bool ask = settingsLost;
    if (!instructions.IsQspiUpdateVersionZero() && DeviceConfs::GetExternalFlashSize() != 0) {
        QByteArray start(TzfsImage::HeaderSize, '\0');
        if (!ReadDeviceQspi(0, TzfsImage::HeaderSize, reinterpret_cast<quint8*>(start.data())))
            return FailureEnding(QStringLiteral("Error reading device settings 2, update aborted"));
        const bool validFs = start.startsWith("TZFS") && quint8(start.at(4)) == 1 && quint8(start.at(5)) == 0;
        if (!validFs) {
            qspiAction = QspiAction::EraseAndInit;
        } else if (bForceDeviceErase) {
            qspiAction = QspiAction::EraseAndInit;
            ask = true;
        } else if (instructions.IsQspiEraseAndInitNeeded(DeviceFirmwareVersion)) {
            qspiAction = QspiAction::EraseAndInit;
            ask = true;
        } else if (instructions.IsQspiUpdateNeeded(DeviceFirmwareVersion)) {
            qspiAction = QspiAction::Merge;
        }
    }
    const QByteArray qspiFile = image.FileData(qspiName);
    const QByteArray eepromFile = image.FileData(instructions.GetEepromFileName());
    if (qspiAction != QspiAction::None &&
        (!hasQspiFile || quint32(qspiFile.size()) > DeviceConfs::GetExternalFlashSize()))
        return FailureEnding(QStringLiteral("Corrupted Firmware File! (6)"));
    if (eepromAction == EepromAction::LoadFromPackage && quint32(eepromFile.size()) > eepromSize)
        return FailureEnding(QStringLiteral("Corrupted Firmware File! (6)"));

    if (ask) {
        const bool yes = Report(70,
                                QStringLiteral("One or more device(s) settings will be lost, are you sure to "
                                               "continue?"),
                                true, true, false, true);
        if (!yes) {
            ResetArpTable();
            Send(Request(kRelease, 0, 0).ToByteArray(), kRelease);
            WaitForBootloaderReply(2000);
            FwPlatform::sleepMs(500);
            EndIdentity();
            EndSession();
            Report(98, QStringLiteral("Aborted by the user"), false, false, true, true);
            return false;
        }
        qDebug() << "RISPOSTA AFFERMATIVA, CONTINUO";
    }

    if (qspiAction == QspiAction::EraseAndInit) {
        Report(80, QStringLiteral("Initializing settings (1)..."), false, false, false, true);
        qDebug() << "INIZIO: CANCELLAZIONE QSPI";
        if (!EraseAllDeviceQspi())
            return FailureEnding(QStringLiteral("Error initializing settings (1)"));
        qDebug() << "FINE:   CANCELLAZIONE QSPI";
        qDebug() << "INIZIO: INIZIALIZZAZIONE QSPI CON FILESYSTEM";
        if (!WriteProven(Memory::Qspi, 0, quint32(qspiFile.size()),
                         reinterpret_cast<const quint8*>(qspiFile.constData()),
                         [this]() { return EraseAllDeviceQspi(); }))
            return FailureEnding(QStringLiteral("Error initializing settings (2)"));
        qDebug() << "FINE: INIZIALIZZAZIONE QSPI CON FILESYSTEM";
    } else if (qspiAction == QspiAction::Merge) {
        qDebug() << "INIZIO: AGGIORNAMENTO QSPI";
        if (!UpdateDeviceQspi(reinterpret_cast<const quint8*>(qspiFile.constData()), quint32(qspiFile.size()),
                              &error))
            return FailureEnding(error);
        qDebug() << "FINE:   AGGIORNAMENTO QSPI";
    } else {
        const QString stars(91, QLatin1Char('*'));
        qDebug().noquote() << stars;
        qDebug().noquote()
            << "***************   NESSUN AGGIORNAMENTO DELLA QSPI NECESSARIO  *****************************";
        qDebug().noquote() << stars;
    }

    // The device's factory area (its MAC, hardware version, submodel and start words) is not written,
    // whatever the package gives for it: no write changes a factory area (identityproof.h, rule S).
    const quint32 settings = eepromSize - FwIdentity::kFactoryAreaSize;
    if (eepromAction == EepromAction::Blank) {
        Report(90, QStringLiteral("Initializing settings (3)..."), false, false, false, true);
        QByteArray blank;
        if (!SizeBuffer(&blank, settings, char(0xFF)) ||
            !WriteProven(Memory::Eeprom, 0, settings, reinterpret_cast<const quint8*>(blank.constData()),
                         nullptr))
            return FailureEnding(QStringLiteral("Error Initializing settings (3)"));
    } else if (eepromAction == EepromAction::LoadFromPackage) {
        qDebug() << "INIZIO: INIZIALIZZAZIONE EEPROM CON QUELLA CONTENUTA NEL PACCHETTO DI AGGIORNAMENTO";
        const quint32 length = qMin(quint32(eepromFile.size()), settings);
        if (!WriteProven(Memory::Eeprom, 0, length, reinterpret_cast<const quint8*>(eepromFile.constData()),
                         nullptr))
            return FailureEnding(QStringLiteral("Error initializing settings (4)"));
        qDebug() << "FINE:   INIZIALIZZAZIONE EEPROM CON QUELLA CONTENUTA NEL PACCHETTO DI AGGIORNAMENTO";
    }

    if (instructions.IsUpdateDeviceFlash()) {
        qDebug() << "INIZIO: AGGIORNAMENTO FLASH";
        if (!WriteDeviceFirmware(reinterpret_cast<const quint8*>(flashImage.constData()),
                                 quint32(flashImage.size()), &error))
            return FailureEnding(error);
        qDebug() << "FINE:   AGGIORNAMENTO FLASH";
    }
    if (!ReleaseDevice())
        return FailureEnding(QStringLiteral("Error writing firmware (5)"));
    for (int i = 0; i < 9; ++i) {
        FwPlatform::sleepMs(1000);
        emit UpdateDeviceProcess_NewStatus(0, 9, i, QStringLiteral("Finishing..."), false, false, false,
                                           true);
    }
    FwPlatform::sleepMs(500);
    return finalReport(QStringLiteral("Update Completed!"),
                       instructions.IsUpdateDeviceFlash()
                           ? QStringLiteral("Error writing firmware (2)")
                           : QStringLiteral("Error initializing settings (2)"));
}
