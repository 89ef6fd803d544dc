// The proof of a new backup file before it counts as saved: it is written whole in a new file beside
// its destination (StagedFile), read back (every byte as it was written, by the writer's own proof, and
// every record through the reader that each restore uses, found with its MAC and its blocks as they
// were handed over), and only then put in place of an earlier file of that name, in one step. A file that
// fails the proof is deleted and the earlier one is left as it was.
#include "backupmanager.h"

#include "backup/backuplimits.h"
#include "platform/filesave.h"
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
        *problem = FileSave::rightsRefusal(path, rights);
        return false;
    }
    StagedFile staged(path, QByteArrayLiteral("TZBP"));
    qint64 size = 0;
    if (!staged.open() || !writeStaged(staged, &size)) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    if (g_readBackHook)
        g_readBackHook(staged.stagingPath());
    QElapsedTimer clock;
    clock.start();
    QString why;
    // Every byte as it was written (the writer's proof), then every record through the reader, both
    // through the file written: whatever has its name by now is not read.
    const bool bytes = staged.prove();
    if (!bytes)
        why = staged.reason();
    const bool proven = bytes && readBack(staged.readHandle(), &why);
    const qint64 readBackMs = clock.elapsed();
    m_lastReadBackMs = readBackMs;
    qDebug() << "BackupManager: backup file of" << size << "bytes read back in" << readBackMs << "ms";
    if (!proven) {
        qDebug() << "ERROR IN BackupManager: the backup file does not read back:" << why;
        staged.discard();
        *problem = FileSave::withFolder(notReadBack(path), staged);
        return false;
    }
    // In place of the earlier file in one step, with its permissions.
    if (!staged.commit()) {
        qDebug() << "ERROR IN BackupManager: cannot replace" << staged.targetPath() << staged.reason();
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    return true;
}

bool BackupManager::writeStaged(StagedFile& out, qint64* size)
{
    *size = 0;
    auto put = [&](const QByteArray& bytes) {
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

bool BackupManager::readBack(int fd, QString* why)
{
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        *why = QStringLiteral("cannot be opened");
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
