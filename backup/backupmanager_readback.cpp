// The proof of a new backup file before it counts as saved: it is written whole in a new file beside
// its destination (StagedFile), read back (every byte as it was written, and every record through the reader
// that each restore uses, found with its MAC and its blocks as they were handed over), and only then put in
// place of an earlier file of that name, in one step. A file that fails the proof is deleted and the earlier
// one is left as it was.
#include "backupmanager.h"

#include "backup/backuplimits.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zlib.h>

#include <unistd.h>

namespace {

constexpr qint64 kCopyPiece = 1024 * 1024;

std::function<void(const QString&)> g_readBackHook;

QString notReadBack(const QString& path)
{
    return QCoreApplication::translate("BackupManager",
                                       "The backup file %1 did not read back as it was written: it was not "
                                       "saved, and an earlier file of that name is left as it was.")
        .arg(QDir::toNativeSeparators(path));
}

// Who besides the running user can change a folder, as a refusal says it.
QString sharedFolder(const FolderSharing& sharing)
{
    auto say = [](const char* text) { return QCoreApplication::translate("BackupManager", text); };
    switch (sharing.why) {
    case FolderSharing::Why::Owner:
        return say(QT_TRANSLATE_NOOP("BackupManager", "a folder of the user %1"))
            .arg(UserFileRights::userName(uid_t(sharing.id)));
    case FolderSharing::Why::AclUser:
        return say(QT_TRANSLATE_NOOP("BackupManager", "a folder that an ACL lets the user %1 write"))
            .arg(UserFileRights::userName(uid_t(sharing.id)));
    case FolderSharing::Why::AclGroup:
        return say(QT_TRANSLATE_NOOP("BackupManager", "a folder that an ACL lets the group %1 write"))
            .arg(UserFileRights::groupName(gid_t(sharing.id)));
    case FolderSharing::Why::GroupWrite:
        return say(QT_TRANSLATE_NOOP("BackupManager", "a folder that the group %1 can write"))
            .arg(UserFileRights::groupName(gid_t(sharing.id)));
    case FolderSharing::Why::OthersWrite:
    case FolderSharing::Why::None:
        break;
    }
    return say(QT_TRANSLATE_NOOP("BackupManager", "a folder that other users can write"));
}

// Why a backup file was not saved at `path`: the file or folder at fault is named.
QString notSaved(const QString& path, const StagedFile& staged)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString target = QDir::toNativeSeparators(staged.targetPath());
    auto say = [](const char* text) { return QCoreApplication::translate("BackupManager", text); };
    switch (staged.fault()) {
    case StagedFile::Fault::NotAFile:
        return say(QT_TRANSLATE_NOOP("BackupManager", "cannot write %1: it is not a file")).arg(target);
    case StagedFile::Fault::BrokenLink:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: it is a link to %2, which is no file"))
            .arg(file, QDir::toNativeSeparators(staged.linkTarget()));
    case StagedFile::Fault::WriteProtected:
        return say(QT_TRANSLATE_NOOP("BackupManager", "cannot write %1: the file is write-protected (%2)"))
            .arg(target, staged.reason());
    case StagedFile::Fault::FolderRefuses:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: no new file can be made in the folder %2 (%3)"))
            .arg(target, QDir::toNativeSeparators(staged.folder()), staged.reason());
    case StagedFile::Fault::WriteFailed:
        return say(QT_TRANSLATE_NOOP("BackupManager", "cannot write %1: %2")).arg(target, staged.reason());
    case StagedFile::Fault::ForeignLink:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: %2 is a link of the user %3 in %4, %5"))
            .arg(file, QDir::toNativeSeparators(staged.faultPath()),
                 UserFileRights::userName(staged.faultOwner()),
                 QDir::toNativeSeparators(staged.faultFolder()), sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::ForeignFile:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: it is a file of the user %2 in %3, %4"))
            .arg(QDir::toNativeSeparators(staged.faultPath()), UserFileRights::userName(staged.faultOwner()),
                 QDir::toNativeSeparators(staged.faultFolder()), sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::LinkedFile:
        return say(QT_TRANSLATE_NOOP(
                       "BackupManager",
                       "cannot write %1: it is a file of the user %2 with %3 names (hard links) "
                       "in %4, %5"))
            .arg(QDir::toNativeSeparators(staged.faultPath()), UserFileRights::userName(staged.faultOwner()),
                 QString::number(staged.linkCount()), QDir::toNativeSeparators(staged.faultFolder()),
                 sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::ForeignPlace:
        return say(QT_TRANSLATE_NOOP(
                       "BackupManager",
                       "cannot write %1: %2 is a link in %3, a folder of the user %4, and leads "
                       "to %5 of the user %6"))
            .arg(file, QDir::toNativeSeparators(staged.faultPath()),
                 QDir::toNativeSeparators(staged.faultFolder()),
                 UserFileRights::userName(staged.faultOwner()), QDir::toNativeSeparators(staged.placePath()),
                 UserFileRights::userName(staged.placeOwner()));
    case StagedFile::Fault::NamesTaken:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: every name a new file could take in the folder %2 is "
                                     "held by a file left there by an earlier save or another program: %3"))
            .arg(target, QDir::toNativeSeparators(staged.folder()),
                 staged.heldNames().join(QStringLiteral(", ")));
    case StagedFile::Fault::Busy:
        return say(QT_TRANSLATE_NOOP("BackupManager", "cannot write %1: another save is writing it"))
            .arg(target);
    case StagedFile::Fault::Moved:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: the new file %2 was moved or replaced by another "
                                     "program before it was put in place"))
            .arg(target, QDir::toNativeSeparators(staged.stagingPath()));
    case StagedFile::Fault::NotInPlace:
        return say(QT_TRANSLATE_NOOP("BackupManager",
                                     "cannot write %1: once put in place, the new file was not found at that "
                                     "name (another program moved or replaced it)"))
            .arg(target);
    case StagedFile::Fault::None:
        break;
    }
    return say(QT_TRANSLATE_NOOP("BackupManager", "cannot write %1")).arg(file);
}

// A failure in a folder where anyone may move or replace what the save made says so.
QString withFolder(const QString& problem, const StagedFile& staged)
{
    const QString folder = staged.unprotectedFolder();
    const StagedFile::Fault fault = staged.fault();
    if (folder.isEmpty() || fault == StagedFile::Fault::ForeignLink ||
        fault == StagedFile::Fault::ForeignFile || fault == StagedFile::Fault::LinkedFile ||
        fault == StagedFile::Fault::ForeignPlace)
        return problem;
    return problem + QLatin1Char('\n') +
           QCoreApplication::translate("BackupManager",
                                       "The folder %1 can be written by other users: any of them can move or "
                                       "replace the files in it.")
               .arg(QDir::toNativeSeparators(folder));
}

quint32 crcOf(quint32 crc, const QByteArray& bytes)
{
    return quint32(crc32(uLong(crc), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

} // namespace

void BackupManager::setReadBackHook(std::function<void(const QString&)> hook)
{
    g_readBackHook = std::move(hook);
}

BackupManager::BlockDigest BackupManager::digestOf(const QByteArray& block)
{
    return BlockDigest{quint32(block.size()), crcOf(quint32(crc32(0, nullptr, 0)), block)};
}

bool BackupManager::saveProven(const QString& path, QString* problem)
{
    // Made, read back and put in place with the rights of the user who started the program (until
    // the staging file is gone).
    const UserFileRights rights;
    if (rights.failed()) {
        *problem = QCoreApplication::translate(
                       "BackupManager",
                       "cannot write %1 with the rights of the user %2, who started the program (%3)")
                       .arg(QDir::toNativeSeparators(path), rights.user().name, rights.error());
        return false;
    }
    StagedFile staged(path, QByteArrayLiteral("TZBP"));
    quint32 crc = 0;
    qint64 size = 0;
    if (!staged.open() || !writeStaged(staged, &crc, &size)) {
        *problem = withFolder(notSaved(path, staged), staged);
        return false;
    }
    if (g_readBackHook)
        g_readBackHook(staged.stagingPath());
    QElapsedTimer clock;
    clock.start();
    QString why;
    // Through the file written: whatever has its name by now is not read.
    const bool proven = readBack(staged.readHandle(), crc, size, &why);
    const qint64 readBackMs = clock.elapsed();
    m_lastReadBackMs = readBackMs;
    qDebug() << "BackupManager: backup file of" << size << "bytes read back in" << readBackMs << "ms";
    if (!proven) {
        qDebug() << "ERROR IN BackupManager: the backup file does not read back:" << why;
        staged.discard();
        *problem = withFolder(notReadBack(path), staged);
        return false;
    }
    // In place of the earlier file in one step, with its permissions.
    if (!staged.commit()) {
        qDebug() << "ERROR IN BackupManager: cannot replace" << staged.targetPath() << staged.reason();
        *problem = withFolder(notSaved(path, staged), staged);
        return false;
    }
    return true;
}

bool BackupManager::writeStaged(StagedFile& out, quint32* crc, qint64* size)
{
    *crc = quint32(crc32(0, nullptr, 0));
    *size = 0;
    auto put = [&](const QByteArray& bytes) {
        *crc = crcOf(*crc, bytes);
        *size += bytes.size();
        return out.write(bytes.constData(), bytes.size());
    };
    bool written = put(m_headerData);
    if (written && !m_tempFile->seek(HeaderSize))
        return false;
    while (written && !m_tempFile->atEnd()) {
        const QByteArray piece = m_tempFile->read(kCopyPiece);
        if (piece.isEmpty())
            return false;
        written = put(piece);
    }
    return written && out.finishWriting();
}

bool BackupManager::readBack(int fd, quint32 crc, qint64 size, QString* why)
{
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        *why = QStringLiteral("cannot be opened");
        return false;
    }
    // Every byte as it was written.
    if (file.size() != size) {
        *why = QStringLiteral("%1 bytes instead of %2").arg(file.size()).arg(size);
        return false;
    }
    quint32 read = quint32(crc32(0, nullptr, 0));
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kCopyPiece);
        if (piece.isEmpty())
            break;
        read = crcOf(read, piece);
    }
    if (read != crc) {
        *why = QStringLiteral("its bytes are not those written");
        return false;
    }
    // The reader of every restore: each record found whole in table order, its CRC right, each
    // block uncompressing to its size; and each the record handed over, which a restore's lookup by
    // MAC finds (a MAC stands once).
    QSet<QString> macs;
    QString mismatch;
    auto same = [&](int i, const CheckedRecord& r) {
        if (i >= m_written.size()) {
            mismatch = QStringLiteral("record %1 was not written").arg(i);
            return false;
        }
        const WrittenRecord& w = m_written.at(i);
        if (r.layout.MacAddr != w.mac || macs.contains(w.mac)) {
            mismatch = QStringLiteral("record %1: MAC %2").arg(i).arg(r.layout.MacAddr);
            return false;
        }
        macs.insert(w.mac);
        if (!(digestOf(r.eeprom) == w.eeprom && r.qspiDigest == w.qspi && r.flashDigest == w.flash)) {
            mismatch = QStringLiteral("record %1: blocks differ").arg(i);
            return false;
        }
        return true;
    };
    QList<BaseDeviceInfoBackup> list;
    ReadOutcome outcome = ReadOutcome::Ok;
    int count = -1;
    if (!scanBackupFile(file, false, &list, &outcome, &count, same)) {
        *why = mismatch.isEmpty() ? QStringLiteral("the reader refuses it") : mismatch;
        return false;
    }
    if (count != m_written.size()) {
        *why = QStringLiteral("%1 records instead of %2").arg(count).arg(m_written.size());
        return false;
    }
    return true;
}
