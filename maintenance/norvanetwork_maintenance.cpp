// Handing a device over to its bootloader: command 590, the release of the program's own hold on
// UDP port 1002, the single-device update through the update library, and the steps the batch
// update, the backup and the restore share (the card addresses, the client restart and release of
// the devices not being worked on, the hand-over of the device network).
#include "network/norvanetwork.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_ip_interface_8128.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "maintenance/bootloadermodecountdown.h"
#include "network/command.h"
#include "network/logmessageerror.h"
#include "network/norvaftpclient.h"
#include "platform/platformdelay.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {

constexpr uint32_t kDeviceWaitSeconds = 50;
// About what the library waits after a bootloader session before the next device may be put into
// bootloader mode; an estimate takes it until a session of its own procedure has shown the real one.
constexpr int kUsualWindowMs = 10000;
// The host's own steps for one device (release, rediscovery, file list): the two seconds of each
// device in the estimates. Between two bootloader sessions they run inside the wait.
constexpr int kHostStepsMs = 2000;

// What a file name may hold to reach an 8116/8117: it travels in the FTP path and, one byte per
// character, in the apply frame, and the device must find the file under the same name.
bool nameTravels(const QString& name)
{
    return name.size() < NorvaNetwork::FileNameBlockSize && NorvaFtpClient::isTransferableRemoteName(name);
}

} // namespace

QString NorvaNetwork::CardInUseAddress() const
{
    if (m_clientNetworkCardIndex < m_networkCards.size())
        return m_networkCards.at(m_clientNetworkCardIndex).ipAddress;
    return ChosenCardAddress();
}

QString NorvaNetwork::ChosenCardAddress() const
{
    if (m_chosenNetworkCardIndex >= 0 && m_chosenNetworkCardIndex < m_networkCards.size())
        return m_networkCards.at(m_chosenNetworkCardIndex).ipAddress;
    return QString();
}

QByteArray NorvaNetwork::BootloaderModeFrame(unsigned short destination, uint32_t param1)
{
    Command frame;
    frame.SetSourceDeviceID(0);
    frame.SetDestinationDeviceID(destination);
    frame.SetCommandCode(590);
    frame.SetParam1(param1);
    frame.SetParam2(0);
    return frame.ToByteArray();
}

QString NorvaNetwork::FirmwareFileProblem(unsigned short modelId, const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return tr("The firmware file %1 cannot be read").arg(path);
    const QString suffix = file.suffix().toLower();
    if (IsRpiModel(modelId)) {
        if (suffix != QLatin1String("tgz"))
            return tr("The file %1 is not a firmware file of this device").arg(file.fileName());
        if (!nameTravels(file.fileName()))
            return tr("Invalid file name %1, firmware update failed").arg(file.fileName());
        return QString();
    }
    if (suffix != QLatin1String("hex") && suffix != QLatin1String("tzfw"))
        return tr("The file %1 is not a firmware file of this device").arg(file.fileName());
    return FirmwareFileRefusal(path);
}

QString NorvaNetwork::FirmwareFileRefusal(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("hex") && suffix != QLatin1String("tzfw"))
        return QString();
    // The update library's own checks of the file, those that need no device.
    QString refusal;
    if (NorvaFirmwareUpdater::CheckFirmwareFile(path, &refusal) == 0)
        return QString();
    return tr("The firmware file %1 was refused: %2").arg(QFileInfo(path).fileName(), refusal);
}

QString NorvaNetwork::LeftInBootloaderModeText(const QStringList& devices)
{
    return tr("These devices did not confirm their release: they may still be in bootloader mode, and then "
              "the next discovery will not find them.") +
           QLatin1Char('\n') + devices.join(QLatin1Char('\n'));
}

bool NorvaNetwork::WaitForBootloaderModeShown()
{
    // Counted since the session before ended, when a procedure began the count then.
    BeginBootloaderModeCountdown();
    const bool may = NorvaFirmwareUpdater::WaitForBootloaderMode(&m_stopRequested);
    EndBootloaderModeCountdown();
    return may;
}

void NorvaNetwork::BeginBootloaderModeCountdown()
{
    // Told from a thread of its own: this one is busy with the steps that fill the wait.
    if (!m_bootloaderModeCountdown)
        m_bootloaderModeCountdown = std::make_unique<BootloaderModeCountdown>(
            [] { return NorvaFirmwareUpdater::BootloaderModeWaitMs(); },
            [this](int seconds) { emit BootloaderModeWait(seconds); });
    m_bootloaderModeCountdown->begin();
}

void NorvaNetwork::EndBootloaderModeCountdown()
{
    if (m_bootloaderModeCountdown)
        m_bootloaderModeCountdown->end();
}

int NorvaNetwork::BootloaderModeWaitsSeconds(QList<bool> bootloaderRoad, int lastWindowMs, bool fillWaits)
{
    const int window = lastWindowMs >= 0 ? lastWindowMs : kUsualWindowMs;
    qint64 due = NorvaFirmwareUpdater::BootloaderModeWaitMs();
    qint64 total = 0;
    while (!bootloaderRoad.isEmpty()) {
        // The order of TakeNextFillingWaits: a file-road device while a wait is due, else the next
        // bootloader-road one, the file-road devices last.
        int next = 0;
        if (fillWaits) {
            const int fileRoad = bootloaderRoad.indexOf(false), bootloader = bootloaderRoad.indexOf(true);
            next = fileRoad >= 0 && (bootloader < 0 || due > 0) ? fileRoad : qMax(0, bootloader);
        }
        if (!bootloaderRoad.takeAt(next)) {
            due -= kHostStepsMs;
            continue;
        }
        total += qMax<qint64>(0, due);
        due = window - kHostStepsMs;
    }
    return int((total + 999) / 1000);
}

int NorvaNetwork::TakeNextFillingWaits(QList<int>* left, const QList<bool>& bootloaderRoad)
{
    int fileRoad = -1, bootloader = -1;
    for (int k = 0; k < left->size(); ++k) {
        int& first = bootloaderRoad.at(left->at(k)) ? bootloader : fileRoad;
        if (first < 0)
            first = k;
    }
    if (fileRoad >= 0 && (bootloader < 0 || NorvaFirmwareUpdater::BootloaderModeWaitMs() > 0))
        return left->takeAt(fileRoad);
    return left->takeAt(qMax(0, bootloader));
}

void NorvaNetwork::PauseOnWaitCondition(unsigned long ms)
{
    QMutexLocker lock(m_mutex);
    m_waitCondition->wait(m_mutex, PlatformDelay::scaled(ms));
}

void NorvaNetwork::ResetAndShutdown()
{
    emit ResetMainWindow();
    PlatformDelay::sleepMs(10);
    OnShutdownNorvaNetwork();
    PlatformDelay::sleepMs(10);
}

void NorvaNetwork::HideMainProgress()
{
    emit Show_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
}

void NorvaNetwork::EmitClosingStatus()
{
    emit UpdateDeviceProcess_NewStatus(0, 1, 1, QString(), false, false, true, true);
}

void NorvaNetwork::GiveUpDeviceNetwork(bool stopClient)
{
    emit ResetMainWindow();
    m_bDevicesJoined = false;
    emit NorvaNetworkConnected(false);
    PlatformDelay::sleepMs(200);
    m_devices->ClearDeviceList();
    if (stopClient)
        emit StopClient();
}

void NorvaNetwork::RestartClientAndRelease(unsigned short DeviceID)
{
    RestartClientAndReleaseAt(m_devices->GetDeviceConfigurationIpAddress_String(DeviceID));
}

void NorvaNetwork::RestartClientAndReleaseAt(const QString& address)
{
    if (m_chosenNetworkCardIndex >= 0 && m_chosenNetworkCardIndex < m_networkCards.size()) {
        m_clientNetworkCardIndex = static_cast<unsigned short>(m_chosenNetworkCardIndex);
        emit StopClient();
        emit StartClient(m_networkCards.at(m_chosenNetworkCardIndex).ipAddress, DevicePort);
    }
    Command release;
    release.Build_Release();
    SendWithoutAnswer(release.ToByteArray(), address);
}

bool NorvaNetwork::LocateReleasingOthers(const std::function<bool(const NorvaDevice&)>& matches,
                                         NorvaDevice* found)
{
    QHash<QString, NorvaDevice> listed;
    {
        QMutexLocker lock(m_devices->GetMutex());
        listed = *m_devices->GetDeviceList();
    }
    bool taken = false;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        if (!taken && matches(it.value())) {
            *found = it.value();
            taken = true;
            continue;
        }
        // Each record is released at its own address, also one that shares the target's ID.
        RestartClientAndReleaseAt(it.value().ConfigurationIpAddress_Str);
    }
    return taken;
}

QString NorvaNetwork::FailureReportLinks(const QString& reportName)
{
    LogMessageError* log = LogMessageError::GetInstance();
    // The paths go into rich text: a quote or bracket in a folder name must stay text.
    auto attribute = [](const QString& path) {
        return path.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    };
    return tr("Some devices failed the procedure.<br>See the log file for know which devices have "
              "problems:<br>") +
           QStringLiteral("<a href='") + attribute(log->GetLogFilePath(reportName, QStringLiteral(".txt"))) +
           QStringLiteral("'>      Txt File<br></a>") + QStringLiteral("\n") + QStringLiteral("<a href='") +
           attribute(log->GetLogFilePath(reportName, QStringLiteral(".csv"))) +
           QStringLiteral("'>      Csv File</a>");
}

namespace {
// The size of the model's settings image, as its image class holds it: the library checks the model
// of the device that answers in bootloader mode by it (0: not a model of ours, nothing is proven).
quint32 settingsImageSizeOf(unsigned short modelId)
{
    switch (modelId) {
    case 16:
        return Eeprom_OutdoorPanel__8107::ImageSize;
    case 17:
    case 19:
    case 21:
        return Eeprom_Intercom::ImageSize;
    case 18:
        return Eeprom_OutdoorPanel__8102::ImageSize;
    case 20:
        return Eeprom_IO_Module_8127::ImageSize;
    case 22:
        return Eeprom_Audio_Intercom::ImageSize;
    case 23:
        return Eeprom_Ip_Interface_8128::ImageSize;
    case 24:
        return Eeprom_Intercom_8117::ImageSize;
    case 25:
        return Eeprom_OutdoorPanel__8109::ImageSize;
    case 26:
        return Eeprom_OutdoorPanel__8106::ImageSize;
    case 27:
        return Eeprom_Intercom_8116::ImageSize;
    case 28:
        return Eeprom_OutdoorPanel__8101::ImageSize;
    default:
        return 0;
    }
}
} // namespace

bool NorvaNetwork::NoteBootloaderModeDevice(const NorvaDevice& device)
{
    QString refusal;
    if (NorvaFirmwareUpdater::NoteBootloaderModeCommand(device.DeviceID, device.MacAddress_Str,
                                                        GENLIB__GetDeviceModelNameFromModelID(device.ModelID),
                                                        device.ConfigurationIpAddress_Str, CardInUseAddress(),
                                                        &refusal, settingsImageSizeOf(device.ModelID)))
        return true;
    emit ViewMessageBox(refusal, 3);
    return false;
}

bool NorvaNetwork::NoteBootloaderModeDevice(unsigned short DeviceID)
{
    return NoteBootloaderModeDevice(
        m_devices->GetDeviceInfo(m_devices->GetDeviceMAC_StringFromDeviceID(DeviceID)));
}

void NorvaNetwork::OnPutDeviceInBootloaderMode(unsigned short DeviceID)
{
    const QByteArray frame = BootloaderModeFrame(DeviceID, 0);
    qDebug() << "OnPutDeviceInBootloaderMode";
    emit ResetMainWindow();
    // Not while a copy of an earlier "B!" may still take it to the shared address unheard.
    if (WaitForBootloaderModeShown() && NoteBootloaderModeDevice(DeviceID))
        SendWithoutAnswer(frame, m_devices->GetDeviceConfigurationIpAddress_String(DeviceID));
    PlatformDelay::sleepMs(200);
    OnShutdownNorvaNetwork();
}

void NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcess(unsigned short DeviceID,
                                                                    QString FirmwareFilePathName)
{
    // The file is judged before the device is touched: a device sent into bootloader mode with a
    // file the library cannot use would wait there for nothing.
    const QString problem =
        FirmwareFileProblem(m_devices->GetDeviceParameterModelID(DeviceID), FirmwareFilePathName);
    if (!problem.isEmpty()) {
        emit ViewMessageBox(problem, 3);
        return;
    }
    unsigned char address[4] = {};
    m_devices->GetDeviceConfigurationIpAddress(DeviceID, address);
    const uint32_t packed = uint32_t(address[0]) | (uint32_t(address[1]) << 8) |
                            (uint32_t(address[2]) << 16) | (uint32_t(address[3]) << 24);
    const QByteArray frame = BootloaderModeFrame(DeviceID, packed);
    const QString configurationIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    const QString ipToAssign =
        ChosenCardAddress() == QLatin1String(ServiceAddress) ? QString() : configurationIp;
    const QString localIp = CardInUseAddress();

    qDebug() << "OnPutDeviceInBootloaderModeAndStartUpdateProcess";
    emit ResetMainWindow();
    // Not while a copy of an earlier "B!" may still take the device to the shared address unheard (a
    // close ends the wait, and then nothing is sent).
    const bool mayEnter = WaitForBootloaderModeShown() && NoteBootloaderModeDevice(DeviceID);
    m_firmwareUpdateUnderWay = true;
    if (mayEnter)
        SendWithoutAnswer(frame, configurationIp);
    PlatformDelay::sleepMs(10);
    OnShutdownNorvaNetwork();
    PlatformDelay::sleepMs(10);
    // No 590 went (a refused note has said why): the library would wait for a device that never comes.
    if (mayEnter)
        emit StartDeviceSearchAndUpdateProcess(FirmwareFilePathName, kDeviceWaitSeconds, false, false,
                                               localIp, ipToAssign, QStringList());
    m_firmwareUpdateUnderWay = false;
}
