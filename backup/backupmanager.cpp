// The backup manager's thread and its writing side: the records a backup file can hold, the
// temporary file that collects them, and the backup file made from it (its proof before it is put in
// place: backupmanager_readback.cpp).
#include "backupmanager.h"

#include "backup/backuplimits.h"
#include "backup/backuprecordidentity.h"

#include "platform/filesave.h"
#include "platform/platformdelay.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

namespace {

const char kTemporaryPrefix[] = "temp.o";

QString cannotWrite(const QString& path)
{
    return QCoreApplication::translate("BackupManager", "cannot write %1")
        .arg(QDir::toNativeSeparators(path));
}

QString alreadyInThisBackup()
{
    return QCoreApplication::translate("BackupManager",
                                       "a device with this MAC address is already in this backup");
}

QString imageNotWhole()
{
    return QCoreApplication::translate("BackupManager",
                                       "the settings image read is not whole: whose device it is cannot be told");
}

QString anotherDevicesImage(const QString& factoryMac)
{
    return QCoreApplication::translate("BackupManager",
                                       "the memories read are another device's: the settings image names "
                                       "the MAC address %1")
        .arg(factoryMac);
}

bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    return device.write(bytes) == bytes.size();
}

} // namespace

BackupManager::BackupManager() : QObject(nullptr)
{
    registerInfoDeviceBackupMetaTypes();
    registerBaseDeviceInfoBackupMetaTypes();
    qRegisterMetaType<BackupRecordResult>("BackupRecordResult");

    // Leftovers of a run that was cut short (the program runs once per user), removed as the program's
    // own files: nothing another user put in the folder.
    QDir folder(ProgramFolder::path());
    const QStringList leftovers = folder.entryList(
        {QString::fromLatin1(kTemporaryPrefix), QString::fromLatin1(kTemporaryPrefix) + QStringLiteral(".*")},
        QDir::Files | QDir::NoSymLinks);
    for (const QString& name : leftovers) {
        QString problem;
        FileSave::remove(folder.filePath(name), {QByteArrayLiteral("TZBP"), FileSave::Rights::Program, 0},
                         &problem);
        if (!problem.isEmpty())
            qDebug() << "BackupManager: a leftover not removed:" << problem;
    }

    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("BackupManager"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    m_thread->setPriority(QThread::TimeCriticalPriority);
}

BackupManager::~BackupManager()
{
    dropTemporaryFile();
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

bool BackupManager::stopThread(int timeoutMs)
{
    return PlatformDelay::endThread(m_thread, this, nullptr, timeoutMs);
}

QString BackupManager::TemporaryFilePath() const
{
    return m_tempFile ? m_tempFile->fileName() : QString();
}

void BackupManager::dropTemporaryFile()
{
    // Closing a QTemporaryFile that removes itself deletes the collected records.
    m_tempFile.reset();
    m_written.clear();
}

bool BackupManager::failTemporaryFile(const QString& what)
{
    qDebug() << "ERROR IN BackupManager:" << what;
    // A temporary file that was never opened has no name yet: the folder's file is named instead.
    QString path = m_tempFile ? m_tempFile->fileName() : QString();
    if (path.isEmpty())
        path = QDir(ProgramFolder::path()).filePath(QString::fromLatin1(kTemporaryPrefix));
    dropTemporaryFile();
    emit BackupManagerError(ErrorText, cannotWrite(path));
    return false;
}

bool BackupManager::OnBackupProcessInitHeader(int DeviceNumber)
{
    m_deviceNumber = DeviceNumber;
    WriteInitialHeader();
    m_recordData.clear();
    dropTemporaryFile();
    m_tempFile = std::make_unique<QTemporaryFile>(
        QDir(ProgramFolder::path())
            .filePath(QString::fromLatin1(kTemporaryPrefix) + QStringLiteral(".XXXXXX")));
    if (!m_tempFile->open())
        return failTemporaryFile(QStringLiteral("temporary file not created"));
    if (!writeAll(*m_tempFile, m_headerData) || !m_tempFile->flush())
        return failTemporaryFile(QStringLiteral("header not written"));
    return true;
}

QString BackupManager::refusalOf(const QByteArray& Eeprom, const QByteArray& Qspi,
                                 const QByteArray& Flash) const
{
    using Image = BackupLimits::Image;
    const struct
    {
        Image kind;
        const QByteArray& block;
    } blocks[] = {{Image::Eeprom, Eeprom}, {Image::Qspi, Qspi}, {Image::Flash, Flash}};
    for (const auto& b : blocks) {
        if (BackupLimits::BlockFits(b.kind, b.block))
            continue;
        const uint32_t declared = BackupLimits::DeclaredSize(b.block);
        return BackupLimits::TooLarge(b.kind, declared > BackupLimits::MaxImageSize(b.kind)
                                                  ? quint64(declared)
                                                  : quint64(b.block.size()));
    }
    const quint64 length =
        quint64(RecordOverhead) + quint64(Eeprom.size()) + quint64(Qspi.size()) + quint64(Flash.size());
    if (!BackupLimits::RecordFits(nextRecordStart(), length))
        return BackupLimits::NoRoomLeft();
    return QString();
}

BackupRecordResult BackupManager::OnAddDeviceToSystemBackup(QString MacAddr, bool, QByteArray Flash, bool,
                                                            QByteArray Eeprom, bool, QByteArray Qspi)
{
    qDebug() << "OnAddDeviceToSystemBackup";
    BackupRecordResult result;
    if (!m_tempFile)
        return result; // the backup already failed, or none was started
    result.reason = refusalOf(Eeprom, Qspi, Flash);
    if (!result.reason.isEmpty()) {
        // What the file cannot hold is never written: its reader would refuse the whole file.
        qDebug() << "ERROR IN BackupManager::OnAddDeviceToSystemBackup:" << MacAddr << result.reason;
        result.outcome = BackupRecordResult::Outcome::Refused;
        return result;
    }
    QByteArray record = BuildRecord(MacAddr, Eeprom, Qspi, Flash);
    const QString mac = ParseRecordHeader(record).MacAddr;
    // A record holds the memories of the device of its MAC, or it is not written: the image read at
    // the shared bootloader address may be another device's that answered in its place, and a
    // restore of it would give this device the other's identity.
    QByteArray image;
    if (!UncompressBlock(Eeprom, BackupLimits::MaxImageSize(BackupLimits::Image::Eeprom), &image) ||
        image.size() < BackupRecordIdentity::FactoryAreaSize)
        result.reason = imageNotWhole();
    else if (!BackupRecordIdentity::IsDevicesImage(mac, image))
        result.reason = anotherDevicesImage(BackupRecordIdentity::FactoryMac(image));
    if (!result.reason.isEmpty()) {
        qDebug() << "ERROR IN BackupManager::OnAddDeviceToSystemBackup:" << mac << result.reason;
        result.outcome = BackupRecordResult::Outcome::Refused;
        return result;
    }
    for (const WrittenRecord& w : qAsConst(m_written)) {
        if (w.mac != mac)
            continue;
        // A restore finds a device by its MAC: a second record of one would never be restored, and
        // the file would not read back as written.
        result.reason = alreadyInThisBackup();
        qDebug() << "ERROR IN BackupManager::OnAddDeviceToSystemBackup:" << mac << result.reason;
        result.outcome = BackupRecordResult::Outcome::Refused;
        return result;
    }
    const uint32_t offset = NextRecordOffset();
    AddRecordOffset(offset);
    m_recordData = std::move(record);
    if (!m_tempFile->seek(m_tempFile->size()) || !writeAll(*m_tempFile, m_recordData) ||
        !m_tempFile->flush()) {
        failTemporaryFile(QStringLiteral("record not written"));
        return result;
    }
    m_written.append(WrittenRecord{mac, digestOf(Eeprom), digestOf(Qspi), digestOf(Flash)});
    result.outcome = BackupRecordResult::Outcome::Written;
    return result;
}

void BackupManager::OnBackupModifyInitHeader(int NewDeviceNumber)
{
    m_deviceNumber = NewDeviceNumber;
    if (m_headerData.size() == int(HeaderSize)) {
        m_headerData[6] = char(NewDeviceNumber & 0xFF);
        m_headerData[7] = char((NewDeviceNumber >> 8) & 0xFF);
    }
    if (!m_tempFile)
        return;
    if (!m_tempFile->seek(0) || !writeAll(*m_tempFile, m_headerData) || !m_tempFile->flush())
        failTemporaryFile(QStringLiteral("header not rewritten"));
}

void BackupManager::OnBackupCompleted(QString path)
{
    if (m_headerData.size() != int(HeaderSize))
        qDebug() << "SIZE OF HEADER WRONG!!";
    QString problem = cannotWrite(path);
    const bool saved = m_tempFile && !path.isEmpty() && saveProven(path, &problem);
    if (saved) {
        dropTemporaryFile();
        problem.clear();
    } else {
        qDebug() << "ERROR IN BackupManager::OnBackupCompleted:" << problem;
    }
    emit BackupFileSaved(path, saved, problem);
}

void BackupManager::OnDiscardSystemBackup()
{
    dropTemporaryFile();
}

int BackupManager::OnGetDeviceNum()
{
    return m_deviceNumber;
}

void BackupManager::OnModifyDeviceToRestore(int nDevices)
{
    m_deviceNumber = nDevices;
}
