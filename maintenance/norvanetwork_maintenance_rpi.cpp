// Firmware update of the Raspberry-Pi-based models (8116, 8117): command 590, the file by FTP, and
// command 600 naming the file for the device to apply. The 590 and 600 exchanges serve the backup
// and restore of these models as well.
#include "network/norvanetwork.h"

#include "network/command.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

namespace {

constexpr unsigned long kModeWaitMs = 3000;
constexpr unsigned long kSingleApplyWaitMs = 90000;
constexpr unsigned long kBatchApplyWaitMs = 30000;

void logTime()
{
    qDebug() << QDateTime::currentSecsSinceEpoch();
}

} // namespace

QByteArray NorvaNetwork::BuildApplyFileDatagram(unsigned short DeviceID, const QString& fileName)
{
    QByteArray block;
    if (!BuildFileNameBlock(fileName, &block))
        return QByteArray();
    Command frame;
    frame.SetSourceDeviceID(0);
    frame.SetDestinationDeviceID(DeviceID);
    frame.SetCommandCode(600);
    frame.SetParam1(0);
    frame.SetParam2(0);
    return frame.ToByteArray() + block;
}

bool NorvaNetwork::RpiBootloaderMode(unsigned short DeviceID, const QString& address, uint32_t job,
                                     unsigned long waitMs, int tries)
{
    Request request = deviceRequest(BootloaderModeFrame(DeviceID, job), address, 590, waitMs,
                                    [DeviceID, job](const Command& answer) {
                                        return answer.GetSourceDeviceID() == DeviceID &&
                                               answer.GetParam1() == job && answer.GetParam2() == 0;
                                    });
    request.tries = tries;
    return RunRequest(request);
}

bool NorvaNetwork::RpiApplyFile(unsigned short DeviceID, const QString& address, const QByteArray& datagram,
                                unsigned long waitMs, int tries, const QString& progressLabel)
{
    Request request = deviceRequest(datagram, address, 600, waitMs, [DeviceID](const Command& answer) {
        return answer.GetSourceDeviceID() == DeviceID && answer.GetParam1() == 0 && answer.GetParam2() == 0;
    });
    request.tries = tries;
    request.beforeTry = [this, progressLabel](int) {
        logTime();
        if (!progressLabel.isEmpty())
            emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                                       progressLabel, 0, 0, 0);
    };
    request.afterFailedTry = [](int) { logTime(); };
    const bool applied = RunRequest(request);
    if (applied)
        logTime();
    return applied;
}

void NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcessRPI(unsigned short DeviceID,
                                                                       QString FirmwareFilePathName)
{
    auto ending = [this]() { ResetAndShutdown(); };
    // Refused before anything reaches the device (a name that cannot travel whole, or no file): the
    // device network stays as it was.
    const QString problem =
        FirmwareFileProblem(m_devices->GetDeviceParameterModelID(DeviceID), FirmwareFilePathName);
    if (!problem.isEmpty()) {
        emit ViewMessageBox(problem, 3);
        return;
    }
    const QString name = QFileInfo(FirmwareFilePathName).fileName();
    const QString address = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    emit ResetMainWindow();
    if (!RpiBootloaderMode(DeviceID, address, 0, kModeWaitMs, 1)) {
        emit ViewMessageBox(tr("FIRMWARE UPDATE FAILED: FAILURE ENTERING BOOT MODE"), 3);
        return ending();
    }
    qDebug()
        << "void NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcessRPI(unsigned short, QString)";
    if (!emit UploadFile_ViaFtp(address, QString(), QString(), ftpPort(), FirmwareFilePathName, 0, false)) {
        emit ViewMessageBox(tr("Error Uploading Firmware"), 3);
        return ending();
    }
    const bool applied = RpiApplyFile(DeviceID, address, BuildApplyFileDatagram(DeviceID, name),
                                      kSingleApplyWaitMs, 1, tr("WAIT..."));
    HideMainProgress();
    if (applied)
        emit ViewMessageBox(tr("The firmware update has been successfully completed"), 1);
    else
        emit ViewMessageBox(tr("FIRMWARE UPDATE FAILED: check if selected file is valid"), 2);
    ending();
}

bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateBatchProcessRPI(unsigned short DeviceID,
                                                                            QString FirmwarePath,
                                                                            int position, int count)
{
    if (!FirmwareFileProblem(m_devices->GetDeviceParameterModelID(DeviceID), FirmwarePath).isEmpty()) {
        ResetAndShutdown();
        return false;
    }
    const QString address = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    if (address == QLatin1String("0.0.0.0"))
        return false;
    if (!RpiBootloaderMode(DeviceID, address, 0, kModeWaitMs, MaxTries))
        return false;
    qDebug() << "bool NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateBatchProcessRPI(unsigned short, "
                "QString, int, int)";
    if (!emit UploadFile_ViaFtp(address, QString(), QString(), ftpPort(), FirmwarePath, 0, false))
        return false;
    const QString label = tr("Wait...") + QStringLiteral("\n") + tr("Device: ") + QString::number(position) +
                          QStringLiteral("/") + QString::number(count);
    return RpiApplyFile(DeviceID, address,
                        BuildApplyFileDatagram(DeviceID, QFileInfo(FirmwarePath).fileName()),
                        kBatchApplyWaitMs, MaxTries, label);
}
