// The 8116/8117 FTP road: the FTP peer serves a file only once the device has prepared it for a
// download (600 with param1 1, or the backup file in backup mode), one download per preparation;
// and its faults: files that the FTP peer serves with no bytes while the device and the peer's SIZE
// still announce their length (as a peer that drops the data connection does).
#include "simdevice.h"

#include <QDir>
#include <QFile>

namespace {

const QString EmptyPrefix = QStringLiteral("ftpempty:");

} // namespace

QString SimDevice::ftpEmptyListPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("ftp-empty.txt"));
}

QString SimDevice::ftpPreparedPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("ftp-prepared"));
}

bool SimDevice::resetFtpPreparations()
{
    QDir prepared(ftpPreparedPath());
    return prepared.removeRecursively() && QDir().mkpath(prepared.path());
}

void SimDevice::prepareFtpDownload(const QString& name)
{
    // The peer takes the marker away when it serves the file.
    QFile marker(QDir(ftpPreparedPath()).filePath(name));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        log(QStringLiteral("cannot prepare %1 for an FTP download").arg(name));
        return;
    }
    log(QStringLiteral("%1 prepared for an FTP download").arg(name));
}

QStringList SimDevice::ftpPeerArguments(const QHostAddress& address) const
{
    return QStringList{m_site.ftpPeer,
            QStringLiteral("--address"),
            address.toString(),
            QStringLiteral("--port"),
            QString::number(m_site.ftpPort),
            QStringLiteral("--root"),
            m_files.folder(),
            QStringLiteral("--empty-list"),
            ftpEmptyListPath(),
            QStringLiteral("--prepared"),
            ftpPreparedPath()} +
           m_faults.ftpPeerArguments();
}

bool SimDevice::addFault(const QString& spec, QString* error)
{
    if (!spec.startsWith(EmptyPrefix))
        return m_faults.parse(spec, error);
    const QString name = spec.mid(EmptyPrefix.size());
    if (!SimDeviceFiles::isValidName(name)) {
        *error = QStringLiteral("bad file name in %1").arg(spec);
        return false;
    }
    // The peer reads the list at every download, so the fault takes effect at once.
    QFile list(ftpEmptyListPath());
    if (!list.open(QIODevice::WriteOnly | QIODevice::Append) || list.write(name.toUtf8() + '\n') < 0) {
        *error = QStringLiteral("cannot write %1").arg(list.fileName());
        return false;
    }
    log(QStringLiteral("fault: %1 served empty by FTP").arg(name));
    return true;
}

void SimDevice::clearFaults()
{
    m_faults.clear();
    QFile::remove(ftpEmptyListPath());
}
