// The settings copy: reads one device (the source) and rewrites chosen settings and files of other
// devices of its model (the targets) by the copy rules of the model (copyrules.h). Runs in the
// network thread from start to end; it talks to the installer through the main window's progress,
// message boxes and one question.
#include "network/norvanetwork.h"

#include "copy/copydevicelist.h"
#include "copy/copyrules.h"

#include "common/genlib_address.h"
#include "network/tzfs_file_header_typedef.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QStringList>

using CopyRules::Family;

namespace {

const QString kTitle = QStringLiteral("Lumaq Revura");
// Big enough for the image of any model (128 blocks of 1 KB).
constexpr int kLargestImage = 131072;

// One run of the copy: its working state and its steps.
class CopyRun
{
public:
    CopyRun(NorvaNetwork* net, NorvaDevices* devices, const QString& sourceId,
            const QList<QString>& targetIds, const CHOICE_COPY_DEVICE& options)
        : m_net(net), m_devices(devices), m_sourceId(sourceId), m_targetIds(targetIds), m_options(options)
    {
    }

    void run();

private:
    bool readSource();
    bool readSourcePanel(unsigned short modelId);
    bool readImage(const NorvaDevice& device, QByteArray* image);
    void copyTargets();
    bool copyTarget(const NorvaDevice& target);
    bool writeFiles(const NorvaDevice& target, const QVector<CopyRules::FileWrite>& files);
    void copyIpInterfaces();
    bool writeImage(const NorvaDevice& target, const CopyRules::Plan& plan);

    // Progress of the main window; the answer is a stop request.
    bool showProgress(const QString& label, uint32_t maximum, uint32_t value);
    void closeProgress();
    void stepDone();
    void successEnd();
    void plainEnd();
    void failureEnd(const QString& detail = QString());
    void finish();
    QString targetsReport() const;

    NorvaNetwork* m_net;
    NorvaDevices* m_devices;
    QString m_sourceId;
    QList<QString> m_targetIds;
    CHOICE_COPY_DEVICE m_options;

    Family m_family = Family::None;
    NorvaDevice m_source;
    QVector<NorvaDevice> m_targets;
    QByteArray m_sourceImage;
    QVector<CopyRules::SourceFile> m_sourceFiles;
    bool m_cloudLinked = false;
    quint16 m_errorId = 0;
    bool m_finishEmitted = false;
    int m_copied = 0; // targets written whole, in list order

    // Progress of the copy phase.
    uint32_t m_estimatedSteps = 0;
    int m_estimatedMs = 0;
    uint32_t m_stepsDone = 0;
    QTime m_start;
};

void CopyRun::run()
{
    const QVector<NorvaDevice> list = CopyDeviceListInMacOrder(m_devices);
    bool found = false;
    for (const NorvaDevice& d : list) {
        if (QString::number(d.DeviceID) == m_sourceId) {
            m_source = d;
            found = true;
        }
    }
    for (const NorvaDevice& d : list) {
        for (const QString& id : qAsConst(m_targetIds)) {
            if (QString::number(d.DeviceID) == id)
                m_targets.append(d);
        }
    }
    if (!found) {
        // The list changed since the wizard was filled: nothing to copy from.
        emit m_net->ViewMessageBox(
            NorvaNetwork::tr("The source device (ID %1) is not in the device list any more: nothing "
                             "was copied.")
                .arg(m_sourceId),
            3);
        finish();
        plainEnd();
        return;
    }

    m_errorId = m_source.DeviceID;
    m_family = CopyRules::familyOf(m_source.ModelID);
    if (!readSource())
        return;
    closeProgress();
    m_start = QTime::currentTime();

    if (CopyRules::isOutdoorPanel(m_family) || CopyRules::isIntercom(m_family)) {
        copyTargets();
    } else if (m_family == Family::IpInterface8128) {
        copyIpInterfaces();
    } else {
        finish();
        closeProgress();
        plainEnd();
    }
}

bool CopyRun::readImage(const NorvaDevice& device, QByteArray* image)
{
    const uint32_t size = NorvaNetwork::EepromBlocksForModel(device.ModelID) * NorvaNetwork::EepromBlockSize;
    QByteArray buffer(kLargestImage, '\0');
    const QString ip = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(device.MacAddress_Str);
    if (!m_net->ReadAllDeviceEEPROM(device.DeviceID, ip, reinterpret_cast<unsigned char*>(buffer.data()),
                                    false, 0))
        return false;
    *image = buffer.left(int(size));
    return true;
}

bool CopyRun::readSource()
{
    if (CopyRules::isOutdoorPanel(m_family))
        return readSourcePanel(m_source.ModelID);
    if (m_family == Family::None && m_source.ModelID != 20)
        return true; // an unknown model: nothing to read, nothing to copy
    if (!readImage(m_source, &m_sourceImage)) {
        failureEnd();
        return false;
    }
    if (showProgress(NorvaNetwork::tr("Read Source Device..."), 1, 1)) {
        failureEnd();
        return false;
    }
    return true;
}

bool CopyRun::readSourcePanel(unsigned short modelId)
{
    const bool keypad = m_family == Family::Pdc8102 || m_family == Family::Pdc8106;
    uint32_t announced = 0;
    QVector<tzfs_file_header_typedef> entries;
    if (!m_net->GetFileListFromDevice(m_source.DeviceID, &announced, &entries)) {
        failureEnd(NorvaNetwork::tr("The list of its files could not be read."));
        return false;
    }
    if (!readImage(m_source, &m_sourceImage)) {
        failureEnd();
        return false;
    }
    double remaining = keypad ? 12 : (modelId == 28 ? 6 : 8);
    const uint32_t maximum = uint32_t(entries.size()) + (keypad ? 6 : 1);
    auto label = [&remaining]() {
        return NorvaNetwork::tr("Read Source Device...\n\nRemain about  ") +
               QString::number(remaining, 'g', 6) + NorvaNetwork::tr(" second");
    };
    if (showProgress(label(), maximum, 1)) {
        failureEnd();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 decrementMark = 0;
    uint32_t step = 1;
    // Only the entries received are walked; each name is bounded to its field.
    for (const tzfs_file_header_typedef& entry : qAsConst(entries)) {
        const qint64 currentMark = clock.elapsed();
        const QString name = entry.fileName();
        if (!m_net->ReadFileFromDevice(m_source.DeviceID, name, false, 0)) {
            failureEnd();
            return false;
        }
        m_sourceFiles.append({name, m_net->FileBuffer()});
        if (currentMark - decrementMark > 999) {
            decrementMark = clock.elapsed();
            remaining -= 1;
        }
        ++step;
        if (keypad && remaining < 0)
            remaining = 1;
        if (showProgress(label(), maximum, step)) {
            failureEnd();
            return false;
        }
    }
    return true;
}

void CopyRun::copyTargets()
{
    if (!m_targets.isEmpty()) {
        const CopyRules::Estimate e = CopyRules::estimatePerTarget(m_family, m_options);
        m_estimatedSteps = e.steps * uint32_t(m_targets.size());
        m_estimatedMs = int(e.milliseconds) * m_targets.size();
    }
    for (const NorvaDevice& target : qAsConst(m_targets)) {
        m_errorId = target.DeviceID;
        if (!copyTarget(target))
            return;
        ++m_copied;
    }
    if (m_family == Family::Pdc8102 || m_family == Family::Pdc8106) {
        emit m_net->Show_ProgramMainWindow_ProgressDialog(false, kTitle, true,
                                                          NorvaNetwork::tr("Saving Settings.."), 0, 0, 0);
        closeProgress();
    }
    emit m_net->ViewMessageBox(NorvaNetwork::tr("Copy of devices completed successfully"), 1);
    successEnd();
}

bool CopyRun::copyTarget(const NorvaDevice& target)
{
    const bool keypad = m_family == Family::Pdc8102 || m_family == Family::Pdc8106;
    const bool audio = m_family == Family::AudioIntercom8118;
    auto remainingTime = [this]() {
        m_net->ShowCopyDevicesRemainingTime(m_estimatedMs, m_start, m_estimatedSteps, m_stepsDone);
    };
    if (audio)
        showProgress(NorvaNetwork::tr("Copy Devices..."), m_estimatedSteps, m_stepsDone);
    if (keypad)
        remainingTime();
    if (target.ModelID != m_source.ModelID) {
        failureEnd(NorvaNetwork::tr("It is not a device of the source's model."));
        return false;
    }
    CopyRules::Input input;
    if (!readImage(target, &input.targetImage)) {
        failureEnd();
        return false;
    }
    if (!keypad)
        remainingTime();

    input.sourceImage = m_sourceImage;
    input.options = m_options;
    input.targetId = target.DeviceID;
    input.targetIp = GENLIB__IpAddressToString(target.IpAddress);
    if (CopyRules::isIntercom(m_family)) {
        // The intercoms carry their files straight from the source, for each target.
        for (const QString& name : CopyRules::sourceFilesFor(m_family, m_options, input.targetImage)) {
            if (!m_net->ReadFileFromDevice(m_source.DeviceID, name, false, 0)) {
                failureEnd();
                return false;
            }
            input.sourceFiles.append({name, m_net->FileBuffer()});
        }
    } else {
        input.sourceFiles = m_sourceFiles;
    }

    const CopyRules::Plan plan = CopyRules::planCopy(m_family, input);
    if (!plan.error.isEmpty()) {
        failureEnd(plan.error);
        return false;
    }
    m_cloudLinked = m_cloudLinked || plan.cloudLinked;
    m_estimatedSteps -= qMin(m_estimatedSteps, plan.stepsNotDone);

    if (!writeFiles(target, plan.beforeImage) || !writeImage(target, plan) ||
        !writeFiles(target, plan.afterImage))
        return false;
    stepDone();
    if (audio)
        showProgress(NorvaNetwork::tr("Copy Devices..."), m_estimatedSteps, m_stepsDone);
    return true;
}

bool CopyRun::writeFiles(const NorvaDevice& target, const QVector<CopyRules::FileWrite>& files)
{
    for (const CopyRules::FileWrite& file : files) {
        if (m_net->WriteFileToDevice(target.DeviceID, file.name, file.content, false, 0) != 0) {
            failureEnd();
            return false;
        }
        stepDone();
    }
    return true;
}

bool CopyRun::writeImage(const NorvaDevice& target, const CopyRules::Plan& plan)
{
    QByteArray image = plan.targetImage;
    if (!m_net->WriteAllDeviceEEPROM(target.DeviceID, reinterpret_cast<unsigned char*>(image.data()),
                                     plan.bytesToWrite, false, 0)) {
        emit m_net->Show_DeviceSettingsWindow_ProgressDialog(false, QString(), QString(), 0, 0, 0);
        emit m_net->Write_EepromAndFiles_Esit(target.DeviceID, false);
        finish();
        failureEnd();
        return false;
    }
    if (m_family != Family::IpInterface8128)
        stepDone();
    return true;
}

void CopyRun::copyIpInterfaces()
{
    const uint32_t n = uint32_t(m_targets.size());
    for (uint32_t i = 0; i < n; ++i) {
        const NorvaDevice& target = m_targets.at(int(i));
        m_errorId = target.DeviceID;
        showProgress(NorvaNetwork::tr("Copy Devices..."), 2 * n, 2 * i + 1);
        if (target.ModelID != m_source.ModelID) {
            failureEnd(NorvaNetwork::tr("It is not a device of the source's model."));
            return;
        }
        CopyRules::Input input;
        if (!readImage(target, &input.targetImage)) {
            failureEnd();
            return;
        }
        input.sourceImage = m_sourceImage;
        input.targetId = target.DeviceID;
        const CopyRules::Plan plan = CopyRules::planCopy(m_family, input);
        if (!plan.error.isEmpty()) {
            failureEnd(plan.error);
            return;
        }
        if (!writeImage(target, plan))
            return;
        ++m_copied;
        showProgress(NorvaNetwork::tr("Copy Devices..."), 2 * n, 2 * i + 2);
    }
    emit m_net->ViewMessageBox(NorvaNetwork::tr("Copy of devices completed successfully"), 1);
    finish();
    closeProgress();
    plainEnd();
}

bool CopyRun::showProgress(const QString& label, uint32_t maximum, uint32_t value)
{
    return emit m_net->Show_ProgramMainWindow_ProgressDialog(true, kTitle, true, label, 0, maximum, value);
}

void CopyRun::closeProgress()
{
    emit m_net->Show_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
}

void CopyRun::stepDone()
{
    ++m_stepsDone;
    m_net->ShowCopyDevicesRemainingTime(m_estimatedMs, m_start, m_estimatedSteps, m_stepsDone);
}

void CopyRun::finish()
{
    if (m_finishEmitted)
        return;
    m_finishEmitted = true;
    emit m_net->FinishCopyDevice();
}

void CopyRun::successEnd()
{
    finish();
    closeProgress();
    if (m_cloudLinked) {
        const bool relink = emit m_net->ViewMessageBox_YesOrNo(
            kTitle,
            NorvaNetwork::tr("Site settings have been found on the Norva Cloud, to maintain the correct "
                             "operation please relink "
                             "the device to the cloud.\nPress YES for Relink Site to Norva Cloud otherwise "
                             "will start the Unlink "
                             "procedure (Fail this procedure may Skyvane App not working correctly)"),
            1);
        emit m_net->Show_ProgramMainWindow_ProgressDialog(true, kTitle, true,
                                                          NorvaNetwork::tr("Please wait.."), 0, 0, 0);
        if (relink)
            emit m_net->LinkSiteToNorvaCloud(true);
        else
            emit m_net->UnlinkSiteToNorvaCloud(true);
        closeProgress();
    }
    plainEnd();
}

void CopyRun::plainEnd()
{
    qDebug() << "COPIA DISPOSITIVI CONCLUSA";
}

QString CopyRun::targetsReport() const
{
    QStringList copied;
    QStringList notCopied;
    for (int i = 0; i < m_targets.size(); ++i)
        (i < m_copied ? copied : notCopied) << QString::number(m_targets.at(i).DeviceID);
    QString report;
    if (!copied.isEmpty())
        report += QStringLiteral("\n") + NorvaNetwork::tr("Copied to: ") + copied.join(QStringLiteral(", "));
    if (!notCopied.isEmpty())
        report +=
            QStringLiteral("\n") + NorvaNetwork::tr("Not copied to: ") + notCopied.join(QStringLiteral(", "));
    return report;
}

void CopyRun::failureEnd(const QString& detail)
{
    closeProgress();
    QString text = NorvaNetwork::tr("Error while contacting device (ID ") + QString::number(m_errorId) +
                   QStringLiteral(")");
    if (!detail.isEmpty())
        text += QStringLiteral("\n") + detail;
    emit m_net->ViewMessageBox(text + targetsReport(), 3);
    finish();
}

} // namespace

void NorvaNetwork::OnStartCopyDeviceSettings(QString sourceId, QList<QString> targetIds,
                                             CHOICE_COPY_DEVICE options)
{
    CopyRun(this, m_devices, sourceId, targetIds, options).run();
}

void NorvaNetwork::ShowCopyDevicesRemainingTime(int estimatedTotalMs, QTime start, uint32_t maximum,
                                                uint32_t stepsDone)
{
    const int remainingMs = estimatedTotalMs - start.msecsTo(QTime::currentTime());
    int seconds = remainingMs / 1000;
    if (seconds <= 0)
        seconds = 1;
    emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                               tr("Copy Devices...\n\nRemain about  ") +
                                                   QString::number(seconds) + tr(" seconds"),
                                               0, maximum, stepsDone + 1);
}
