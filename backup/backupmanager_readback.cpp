// The proof of a new backup file before it counts as saved: it is written whole beside its
// destination, read back (every byte as it was written, and every record through the reader that
// each restore uses, found with its MAC and its blocks as they were handed over), and only then put
// in place of an earlier file of that name, in one step. A file that fails the proof is deleted and
// the earlier one is left as it was.
#include "backupmanager.h"

#include "backup/backuplimits.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <zlib.h>

#include <filesystem>
#include <system_error>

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

// A name beside `path` that nothing uses yet.
QString stagingPath(const QString& path)
{
    QString candidate = path + QStringLiteral(".part");
    for (int n = 1; QFileInfo::exists(candidate) && n < 1000; ++n)
        candidate = path + QStringLiteral(".part%1").arg(n);
    return candidate;
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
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
    if (QFileInfo(path).isDir())
        return false;
    const QString staged = stagingPath(path);
    quint32 crc = 0;
    qint64 size = 0;
    if (!writeStaged(staged, &crc, &size)) {
        QFile::remove(staged);
        return false;
    }
    if (g_readBackHook)
        g_readBackHook(staged);
    QElapsedTimer clock;
    clock.start();
    QString why;
    const bool proven = readBack(staged, crc, size, &why);
    const qint64 readBackMs = clock.elapsed();
    m_lastReadBackMs = readBackMs;
    qDebug() << "BackupManager: backup file of" << size << "bytes read back in" << readBackMs << "ms";
    if (!proven) {
        qDebug() << "ERROR IN BackupManager: the backup file does not read back:" << why;
        QFile::remove(staged);
        *problem = notReadBack(path);
        return false;
    }
    // In place of an earlier file in one step, with that file's permissions (as QSaveFile does).
    if (QFileInfo::exists(path))
        QFile::setPermissions(staged, QFile::permissions(path));
    std::error_code error;
    std::filesystem::rename(nativePath(staged), nativePath(path), error);
    if (error) {
        qDebug() << "ERROR IN BackupManager: cannot replace" << path
                 << QString::fromStdString(error.message());
        QFile::remove(staged);
        return false;
    }
    return true;
}

bool BackupManager::writeStaged(const QString& staged, quint32* crc, qint64* size)
{
    QSaveFile out(staged);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    *crc = quint32(crc32(0, nullptr, 0));
    *size = 0;
    auto put = [&](const QByteArray& bytes) {
        *crc = crcOf(*crc, bytes);
        *size += bytes.size();
        return out.write(bytes) == bytes.size();
    };
    bool written = put(m_headerData) && m_tempFile->seek(HeaderSize);
    while (written && !m_tempFile->atEnd()) {
        const QByteArray piece = m_tempFile->read(kCopyPiece);
        written = !piece.isEmpty() && put(piece);
    }
    written = written && out.commit();
    if (!written)
        out.cancelWriting();
    return written;
}

bool BackupManager::readBack(const QString& path, quint32 crc, qint64 size, QString* why)
{
    // Every byte as it was written.
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot be opened");
            return false;
        }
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
    if (!scanBackupFile(path, false, &list, &outcome, &count, same)) {
        *why = mismatch.isEmpty() ? QStringLiteral("the reader refuses it") : mismatch;
        return false;
    }
    if (count != m_written.size()) {
        *why = QStringLiteral("%1 records instead of %2").arg(count).arg(m_written.size());
        return false;
    }
    return true;
}
