#include "singleinstanceguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("SingleInstanceGuard", text);
}

// A folder where nobody but root can put, rename or remove another's file: root's, and either
// written by root alone or sticky.
bool isSystemFolder(const char* path)
{
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != 0)
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& key, const QString& lockFolder)
{
    const QString folder = lockFolder.isEmpty() ? defaultLockFolder() : lockFolder;
    m_path = QDir(folder).filePath(key + QStringLiteral(".lock"));
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    closeFile(); // frees the lock
}

QString SingleInstanceGuard::defaultLockFolder()
{
    for (const char* folder : {"/run/lock", "/var/lock", "/tmp"}) {
        if (isSystemFolder(folder))
            return QString::fromLatin1(folder);
    }
    return QStringLiteral("/tmp");
}

void SingleInstanceGuard::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_held = false;
}

bool SingleInstanceGuard::open()
{
    const QByteArray path = QFile::encodeName(m_path);
    // Read only: the file is never written. No link is followed, and a FIFO planted at the name does
    // not block the open; the descriptor stays out of the programs this one starts.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The existing file first: a sticky folder lets nobody, root included, make a file over
        // another user's (fs.protected_regular), but anyone may open it.
        int fd = ::open(path.constData(), flags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST)
                continue; // made meanwhile by another program: open that one
            // Whatever the umask: every user must be able to open it to lock.
            if (fd >= 0)
                ::fchmod(fd, 0644);
        }
        if (fd < 0) {
            const int error = errno;
            m_problem = error == ELOOP
                            ? translated(QT_TRANSLATE_NOOP("SingleInstanceGuard",
                                                           "%1 is a link, which is not followed"))
                                  .arg(QDir::toNativeSeparators(m_path))
                            : translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "cannot open %1: %2"))
                                  .arg(QDir::toNativeSeparators(m_path), qt_error_string(error));
            return false;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is not a file"))
                            .arg(QDir::toNativeSeparators(m_path));
            return false;
        }
        m_fd = fd;
        return true;
    }
    m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 keeps being replaced"))
                    .arg(QDir::toNativeSeparators(m_path));
    return false;
}

bool SingleInstanceGuard::tryAcquire()
{
    if (m_held)
        return true;
    m_problem.clear();
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (m_fd < 0 && !open())
            return false;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR)
                return false; // another program holds it
            m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "cannot lock %1: %2"))
                            .arg(QDir::toNativeSeparators(m_path), qt_error_string(errno));
            closeFile();
            return false;
        }
        // The lock counts only on the file that the name still gives: a file removed or replaced
        // meanwhile is one that the next program would not lock.
        struct stat locked;
        struct stat named;
        if (::fstat(m_fd, &locked) == 0 && ::lstat(path.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            m_held = true;
            return true;
        }
        closeFile();
    }
    m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 keeps being replaced"))
                    .arg(QDir::toNativeSeparators(m_path));
    return false;
}

bool SingleInstanceGuard::acquire(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!tryAcquire()) {
        if (!m_problem.isEmpty() || clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool SingleInstanceGuard::isHeld() const
{
    return m_held;
}
