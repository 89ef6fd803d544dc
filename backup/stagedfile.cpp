#include "stagedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kStagingSuffix[] = ".part";

// The process's file-creation mask, read without changing it (umask() would change it for every
// thread for a moment).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

} // namespace

StagedFile::StagedFile(const QString& destination) : m_destination(destination) {}

StagedFile::~StagedFile()
{
    discard();
    if (m_dirFd >= 0)
        ::close(m_dirFd);
}

QString StagedFile::targetPath() const
{
    return m_folder.isEmpty() ? m_destination : m_folder + QLatin1Char('/') + m_name;
}

QString StagedFile::stagingPath() const
{
    return m_stagingName.isEmpty() ? QString() : m_folder + QLatin1Char('/') + m_stagingName;
}

bool StagedFile::fail(Fault fault, int error)
{
    m_fault = fault;
    m_reason = error ? qt_error_string(error) : QString();
    return false;
}

bool StagedFile::open()
{
    QString target = QFileInfo(m_destination).absoluteFilePath();
    struct stat st
    {
    };
    if (::lstat(encoded(target).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The link stays; the file it leads to is the one replaced.
        const QString resolved = QFileInfo(target).canonicalFilePath();
        if (resolved.isEmpty()) {
            m_linkTarget = QFileInfo(target).symLinkTarget();
            return fail(Fault::BrokenLink, 0);
        }
        target = resolved;
    }
    const QFileInfo info(target);
    m_folder = info.absolutePath();
    m_name = info.fileName();
    if (m_name.isEmpty())
        return fail(Fault::NotAFile, 0);
    m_dirFd = ::open(encoded(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        return fail(Fault::FolderRefuses, errno);

    const QByteArray name = encoded(m_name);
    if (::fstatat(m_dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(Fault::NotAFile, 0);
        // As the running user (root passes unless the file system is read-only).
        if (::faccessat(m_dirFd, name.constData(), W_OK, AT_EACCESS) != 0)
            return fail(Fault::WriteProtected, errno);
        m_existed = true;
        m_mode = st.st_mode & 0777;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    } else if (errno != ENOENT) {
        return fail(Fault::FolderRefuses, errno);
    }

    removeLeftovers();
    int error = EEXIST;
    for (int i = 0; i < MaxStagingNames && m_fd < 0; ++i) {
        const QString candidate =
            m_name + QLatin1String(kStagingSuffix) + (i == 0 ? QString() : QString::number(i));
        // Created new or not at all: never through a link, file or folder someone put there.
        m_fd = ::openat(m_dirFd, encoded(candidate).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_stagingName = candidate;
        else if ((error = errno) != EEXIST)
            break;
    }
    if (m_fd < 0)
        return fail(Fault::FolderRefuses, error);
    if (::fstat(m_fd, &st) == 0) {
        m_dev = st.st_dev;
        m_ino = st.st_ino;
    }
    return true;
}

void StagedFile::removeLeftovers()
{
    const int fd = ::dup(m_dirFd);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const QRegularExpression ours(QLatin1Char('^') + QRegularExpression::escape(m_name) +
                                  QRegularExpression::escape(QLatin1String(kStagingSuffix)) +
                                  QStringLiteral("[0-9]*$"));
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!ours.match(QFile::decodeName(entry->d_name)).hasMatch())
            continue;
        struct stat st
        {
        };
        // Only what this user's own staging left: a link or another user's file stays.
        if (::fstatat(m_dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == me)
            ::unlinkat(m_dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool StagedFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(Fault::WriteFailed, n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool StagedFile::finishWriting()
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    if (::fsync(m_fd) != 0)
        return fail(Fault::WriteFailed, errno);
    return true;
}

bool StagedFile::stillOurs() const
{
    struct stat st
    {
    };
    return !m_stagingName.isEmpty() &&
           ::fstatat(m_dirFd, encoded(m_stagingName).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_dev == m_dev && st.st_ino == m_ino;
}

bool StagedFile::commit()
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    // The replaced file's permissions (and owner, which only root can give away); a new file gets
    // those any new file of this user gets.
    if (m_existed && ::geteuid() == 0 && (m_uid != ::geteuid() || m_gid != ::getegid()) &&
        ::fchown(m_fd, m_uid, m_gid) != 0)
        qDebug() << "StagedFile: the owner of" << targetPath() << "not kept:" << qt_error_string(errno);
    const mode_t mode = m_existed ? m_mode : (0666 & ~currentUmask());
    if (::fchmod(m_fd, mode) != 0)
        return fail(Fault::WriteFailed, errno);
    // The name must still be the file written and read back.
    if (!stillOurs())
        return fail(Fault::WriteFailed, ESTALE);
    if (::renameat(m_dirFd, encoded(m_stagingName).constData(), m_dirFd, encoded(m_name).constData()) != 0)
        return fail(Fault::WriteFailed, errno);
    m_committed = true;
    ::close(m_fd);
    m_fd = -1;
    // The new name itself survives a power cut.
    ::fsync(m_dirFd);
    return true;
}

void StagedFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_committed && stillOurs())
        ::unlinkat(m_dirFd, encoded(m_stagingName).constData(), 0);
    m_stagingName.clear();
}
